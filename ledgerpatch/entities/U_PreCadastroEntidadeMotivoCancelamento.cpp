#include "ledgerpatch/entities/U_PreCadastroEntidadeMotivoCancelamento.h"

#include <QLabel>

#include "framework/C_ClausulaSQL.h"
#include "ledgerpatch/entities/Registro.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

TF_PreCadastroEntidadeMotivoCancelamento* F_PreCadastroEntidadeMotivoCancelamento = nullptr;

TF_PreCadastroEntidadeMotivoCancelamento::TF_PreCadastroEntidadeMotivoCancelamento(QWidget* owner)
    : TF_Single_Form5(owner, "F_PreCadastroEntidadeMotivoCancelamento") {
    setCaption(QStringLiteral("Motivo Cancelamento Pré Cadastro de Cliente"));
    B_Confirmar = entidade::BotaoAntes(ToolBar1, B_Sair, "B_Confirmar", QStringLiteral("&Confirmar"),
                                       QStringLiteral("Confirma Motivo Cancelamento"));
    B_Confirmar->OnClick = [this] { ConfirmaMotivoCancelamento(); };
    Confirmar1 = PopupMenu3->add("Confirmar1", QStringLiteral("&Confirmar"), {}, [this] { ConfirmaMotivoCancelamento(); });
    ClientLayout->addWidget(new QLabel(QStringLiteral("Motivo Cancelamento"), ClientArea));
    mmMotivoCancelamento = ui::component<ui::TMemo>(ClientArea, "mmMotivoCancelamento");
    ClientLayout->addWidget(mmMotivoCancelamento, 1);
    mmMotivoCancelamento->OnKeyPress = [](QChar& c) {
        if (c >= QChar('a') && c <= QChar('z')) c = c.toUpper();
    };
    EnterMovesFocus = false;
    resize(460, 220);
}

void TF_PreCadastroEntidadeMotivoCancelamento::FormShow() { mmMotivoCancelamento->clear(); }

void TF_PreCadastroEntidadeMotivoCancelamento::ConfirmaMotivoCancelamento() {
    const std::string motivo = ClausulaSQL::Trim(mmMotivoCancelamento->Text());
    const std::string titulo = ui::Application::instance().Title;
    if (motivo.empty()) {
        ui::Messages::MessageBox("ATENÇÃO! O Motivo de Cancelamento deve ser preenchido. Por favor verifique.", titulo,
                                 ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    }
    if (QString::fromStdString(motivo).size() < 10) {
        ui::Messages::MessageBox(
            "ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo 10 (dez) caracteres. Por favor verifique.", titulo,
            ui::MB_OK | ui::MB_ICONERROR);
        ui::Abort();
    }
    if (ui::Messages::MessageDlg("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?",
                                 ui::MsgDlgType::mtConfirmation, ui::mbOKCancel) == ui::mrOk) {
        setModalResult(ui::mrOk);
    } else {
        mmMotivoCancelamento->clear();
        setModalResult(ui::mrCancel);
    }
}
