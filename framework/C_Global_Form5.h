#pragma once
// TF_Global_Form5: the bare window of the fifth generation, a white toolbar strip on top and the
// client area below it, where descendants put their controls. Also the pieces every base window
// shares: its toolbar strip, the user's rights for the window and the title-click sort of the
// fifth generation.
#include <QToolBar>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace fw {

// The white strip with a toolbar at the top of `form`, and the client area under it.
struct BarraJanela {
    ui::TPanel* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QWidget* ClientArea = nullptr;
    QVBoxLayout* ClientLayout = nullptr;
    QVBoxLayout* top = nullptr;  // the window's own layout
};
BarraJanela MontaBarra(ui::TForm* form, QWidget* stripParent = nullptr);
// A toolbar button of the strip's size (height 26, width 70).
ui::TSpeedButton* BotaoBarra(QToolBar* bar, const char* name, const QString& caption, const QString& hint);

// The user's rights for a window (true = forbidden).
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
// Reads the three rights of the connected user for the window named `form` (its component name),
// passed to the rights package as an argument: the session's current window is never changed.
// An empty name reads the rights of the window the session names (the host's choice).
Direitos LeDireitos(const std::string& form);

// The browse window whose rights bind the detail windows opened on its main query: a browse
// window links its query to its name when it reads its rights, and unlinks when it goes away.
void LigaDireitosTabela(const void* tabela, const void* janela, const std::string& form);
void DesligaDireitosTabela(const void* janela);
// The rights of a detail window: what its own name forbids, and everything the browse window
// linked to `tabela` forbids, so a detail window never allows what its browse window does not.
Direitos LeDireitosDetalhe(const std::string& form, const void* tabela);

// A window kept in its global pointer only while one action uses it: the pointer is set on
// construction and the window released and the pointer cleared when the action ends, also when
// it throws. `Free` releases through the window's Free (its OnDestroy runs), otherwise delete.
enum class Liberacao { Delete, Free };
template <class T, Liberacao L = Liberacao::Delete>
class JanelaTemporaria {
public:
    JanelaTemporaria(T*& global, T* janela) : global_(global) { global_ = janela; }
    ~JanelaTemporaria() {
        if constexpr (L == Liberacao::Free)
            global_->Free();
        else
            delete global_;
        global_ = nullptr;
    }
    JanelaTemporaria(const JanelaTemporaria&) = delete;
    JanelaTemporaria& operator=(const JanelaTemporaria&) = delete;

private:
    T*& global_;
};

// The buttons and the popup menu a browse window of either generation shares: B_Novo, B_Altera,
// B_Exclui, B_Filtro, B_Print and B_Sair call their Click handlers, and PopupMenu1 gets the six
// items that click those buttons. The window attaches the menu itself (after any items of its own).
template <class W>
void LigaAcoesCadastro(W* w) {
    w->B_Novo->OnClick = [w] { w->B_NovoClick(); };
    w->B_Altera->OnClick = [w] { w->B_AlteraClick(); };
    w->B_Exclui->OnClick = [w] { w->B_ExcluiClick(); };
    w->B_Filtro->OnClick = [w] { w->B_FiltroClick(); };
    w->B_Print->OnClick = [w] { w->B_PrintClick(); };
    w->B_Sair->OnClick = [w] { w->B_SairClick(); };

    w->PopupMenu1 = ui::component<ui::TPopupMenu>(w, "PopupMenu1");
    ui::TPopupMenu* m = w->PopupMenu1;
    w->Novo1 = m->add("Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), [w] { w->B_Novo->Click(); });
    w->Altera1 = m->add("Altera1", QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return),
                        [w] { w->B_Altera->Click(); });
    w->Exclui1 = m->add("Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        [w] { w->B_Exclui->Click(); });
    w->Filtro1 = m->add("Filtro1", QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F),
                        [w] { w->B_Filtro->Click(); });
    w->Imprime1 = m->add("Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P),
                         [w] { w->B_Print->Click(); });
    w->Sair1 = m->add("Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4), [w] { w->B_Sair->Click(); });
}

// The fifth generation's title-click sort: everything from the last ORDER BY marker on is
// replaced by an ascending ORDER BY of the field; the WHERE marker is written when missing.
void OrdenaQueryPorCampo(db::Query& query, const std::string& campo);

}  // namespace fw

class TF_Global_Form5 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr, const char* name = "F_Global_Form5");

    ui::TPanel* Panel_ToolBar;
    QFrame* Bevel_Panel;
    ui::TPanel* Panel_TopToolBar;
    QToolBar* ToolBar1;
    ui::TPanel* Panel_Separator_1;
    QWidget* ClientArea;          // the window's body
    QVBoxLayout* ClientLayout;    // layout of ClientArea

    // Adds a toolbar button of the strip's size.
    ui::TSpeedButton* addToolButton(const char* name, const QString& caption, const QString& hint);
    // Lays the toolbar out again, left to right, as `ordem` lists its buttons; a null entry is a
    // separator. Buttons not listed keep their place before the listed ones.
    void OrdenaBotoes(const std::vector<QWidget*>& ordem);
};
