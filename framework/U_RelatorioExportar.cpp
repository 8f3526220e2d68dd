/*
 * Lets the user choose a path and a format, then hands the report (PDF) or the query (Excel) to a
 * TF_Print_Form5 that writes the file. Neither Q_Registro nor ppRelatorio is set here: whoever
 * opens the dialog fills in the one its format needs, and a null pointer means that nothing is
 * written. The TF_Print_Form5 is created in the constructor and deleted in the destructor.
 */
#include "framework/U_RelatorioExportar.h"

#include <QGridLayout>

#include <filesystem>

#include "framework/C_Print_Form5.h"
#include "platform/ui/Messages.h"

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent, "F_RelatorioExportar") {
    setCaption(QStringLiteral("Exportar"));
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    mostraBotao(b_detalhe, false);
    mostraBotao(b_imprime, false);

    auto* grade = new QGridLayout();
    ClientLayout->addLayout(grade);
    Label1 = ui::component<ui::TLabel>(ClientArea, "Label1");
    Label1->setText(QStringLiteral("Caminho"));
    caminho = ui::component<ui::TEdit>(ClientArea, "caminho");
    b_arquivo = ui::component<ui::TButton>(ClientArea, "b_arquivo");
    b_arquivo->setText(QStringLiteral("..."));
    Label2 = ui::component<ui::TLabel>(ClientArea, "Label2");
    Label2->setText(QStringLiteral("Formato"));
    cxComboFormaExportar = ui::component<ui::TComboBox>(ClientArea, "cxComboFormaExportar");
    cxComboFormaExportar->setStyle(ui::TComboBox::csDropDownList);
    cxComboFormaExportar->setItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(caminho, 0, 1);
    grade->addWidget(b_arquivo, 0, 2);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(cxComboFormaExportar, 1, 1);
    b_arquivo->OnClick = [this] { b_arquivoClick(); };

    F_Print_Form5 = new TF_Print_Form5();
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    delete F_Print_Form5;
    F_Print_Form5 = nullptr;
}

void TF_RelatorioExportar::FormShow() {
    TF_Consult_Form5::FormShow();
    // Each showing starts again on item 0, "Excel", whatever format was chosen before.
    cxComboFormaExportar->setItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick() {
    auto escolhido = ui::Messages::SaveFileName("Exportar", "Excel (*.xlsx)|*.xlsx|PDF (*.pdf)|*.pdf");
    // A cancelled dialog leaves the path already in the box untouched.
    if (!escolhido || escolhido->empty()) return;
    std::string nome = *escolhido;
    // The save dialog's default extension.
    if (std::filesystem::path(nome).extension().empty()) nome += ".xlsx";
    caminho->setText(nome);
}

void TF_RelatorioExportar::B_LocalizaClick() {
    setActiveControl(nullptr);
    const std::string destino = caminho->Text();
    if (destino.empty()) {
        ui::Messages::MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!",
                                 ui::MsgDlgType::mtInformation, ui::mbOK);
        caminho->setFocus();
        return;
    }
    // The choice is compared by its text, so this literal must stay equal to the item given to
    // setItems in the constructor. Text other than "PDF" takes the Excel branch.
    if (cxComboFormaExportar->Text() == "PDF") {
        if (ppRelatorio) F_Print_Form5->exportar_pdf(*ppRelatorio, destino + ".pdf");
    } else if (Q_Registro) {
        F_Print_Form5->exportar_excel2(*Q_Registro, destino);
    }
}
