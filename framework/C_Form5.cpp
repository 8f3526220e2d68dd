/*
 * Gives a window its exit button, the matching Esc shortcut and their translations, and routes the
 * create and show events to virtual methods.
 */
#include "framework/C_Form5.h"

#include "platform/ui/Application.h"

TF_Single_Form5::TF_Single_Form5(QWidget* parent, const char* name) : TF_Global_Form5(parent, name) {
    setSizeGripEnabled(true);
    KeyPreview = true;
    EnterMovesFocus = true;
    B_Sair = addToolButton("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    B_Sair->OnClick = [this] { B_SairClick(); };
    PopupMenu3 = ui::component<ui::TPopupMenu>(this, "PopupMenu3");
    // Goes through the button's Click, so replacing B_Sair's OnClick changes Esc as well.
    Sair1 = PopupMenu3->add("Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape), [this] { B_Sair->Click(); });
    ui::setPopupMenu(this, PopupMenu3);
    // Kept as a handler, since a virtual call made directly in this constructor would not reach a
    // descendant's override.
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
}

// Pending events are handled here, possibly before a descendant's own FormCreate code has run.
void TF_Single_Form5::FormCreate() { ui::Application::instance().ProcessMessages(); }

void TF_Single_Form5::B_SairClick() { Close(); }

std::vector<ui::Translation> TF_Single_Form5::baseTranslations() {
    return {
        {"B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"}},
        {"B_Sair", "Hint", {"Fechar a tela", "Cerrar la pantalla", "Close the window"}},
        {"Sair1", "Caption", {"&Sair", "&Salir", "E&xit"}},
    };
}
