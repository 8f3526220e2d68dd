/*
 * Modal form that collects a written reason and reports through ok whether it was confirmed. The
 * two buttons set ok and call Close, and FormClose then decides from ok and Memo1 whether the
 * window may go. Captions are set in Portuguese first and handed to LangDispatcher under the class
 * key.
 */
#include "framework/U_MotivoSintegra.h"

#include "platform/ui/Lang.h"
#include "platform/ui/Messages.h"

TF_MotivoSintegra* F_MotivoSintegra = nullptr;

namespace {

const char* const kClass = "TF_MotivoSintegra";

// Runs its body once per process, however many forms are created. The form's own texts are
// appended to those of the base form, so both go under one class key.
void registerTexts() {
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<ui::Translation> t = TF_Single_Form5::baseTranslations();
    std::vector<ui::Translation> own = {
        {"", "Caption",
         {"Motivo para Liberação do Pedido", "Motivo para Liberación del Pedido", "Reason for Releasing the Order"}},
        {"B_Sair", "Caption", {"&Ok", "&Ok", "&Ok"}},
        {"B_Sair", "Hint", {"Ok e Fechar a tela", "Ok y Cerrar la pantalla", "Ok and Close the window"}},
        {"SpeedButton1", "Caption", {"&Cancelar", "&Cancelar", "&Cancel"}},
        {"SpeedButton1", "Hint", {"Cancelar", "Cancelar", "Cancel"}},
        {"MSG_MOTIVO", "", {"Informe um Motivo!", "¡Informe un Motivo!", "Enter a Reason!"}},
    };
    t.insert(t.end(), own.begin(), own.end());
    ui::LangDispatcher::instance().registerClass(kClass, std::move(t));
}

}  // namespace

TF_MotivoSintegra::TF_MotivoSintegra(QWidget* parent) : TF_Single_Form5(parent, "F_MotivoSintegra") {
    registerTexts();
    setCaption(QStringLiteral("Motivo para Liberação do Pedido"));
    resize(460, 260);
    B_Sair->setText(QStringLiteral("&Ok"));
    B_Sair->setToolTip(QStringLiteral("Ok e Fechar a tela"));
    SpeedButton1 = addToolButton("SpeedButton1", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    Memo1 = ui::component<ui::TMemo>(ClientArea, "Memo1");
    ClientLayout->addWidget(Memo1);
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
    // Attached after the widgets exist; the destructor undoes it.
    ui::LangDispatcher::instance().attach(this, kClass);
    DoCreate();
}

TF_MotivoSintegra::~TF_MotivoSintegra() { ui::LangDispatcher::instance().detach(this); }

void TF_MotivoSintegra::FormShow() {
    TF_Single_Form5::FormShow();
    // Clears the answer of an earlier show, so a reused form cannot report an old confirmation.
    // Memo1 is not cleared here.
    ok = false;
    Memo1->setFocus();
}

void TF_MotivoSintegra::B_SairClick() {
    // ok has to be set before Close, because FormClose reads it.
    ok = true;
    Close();
}

void TF_MotivoSintegra::SpeedButton1Click() {
    ok = false;
    Close();
}

void TF_MotivoSintegra::FormClose(ui::CloseAction& Action) {
    // Confirming needs a reason; cancelling does not. After the warning, caNone keeps the window
    // open and ok goes back to false, so closing it next by the window frame is a plain cancel.
    if (ok && Memo1->Text().empty()) {
        ui::Messages::MessageDlg(ui::LangDispatcher::instance().text(kClass, "MSG_MOTIVO"), ui::MsgDlgType::mtWarning,
                                 ui::mbOK);
        ok = false;
        Action = ui::CloseAction::caNone;
    }
}
