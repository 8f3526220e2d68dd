#include "host/print/U_CertificadoInspecaoAvulsaProduto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QString>

#include <stdexcept>

#include "platform/ui/Messages.h"

TF_CertificadoInspecaoAvulsaProduto::TF_CertificadoInspecaoAvulsaProduto(QWidget* parent)
    : ui::TForm(parent, "F_CertificadoInspecaoAvulsaProduto") {
    setCaption("Certificado Inspeção Avulsa Produto");
    EdCodigoProduto = ui::component<ui::TEdit>(this, "EdCodigoProduto");
    EdPeso = ui::component<ui::TEdit>(this, "EdPeso");
    EdVolume = ui::component<ui::TEdit>(this, "EdVolume");
    EdNatureza = ui::component<ui::TEdit>(this, "EdNatureza");
    EdNatureza->setCharCase(ui::TEditCharCase::ecUpperCase);
    B_Confirma = ui::component<ui::TButton>(this, "B_Confirma");
    B_Confirma->setCaption("Confirma");
    B_Confirma->ModalResult = ui::mrOk;
    B_Cancela = ui::component<ui::TButton>(this, "B_Cancela");
    B_Cancela->setCaption("Cancela");
    B_Cancela->ModalResult = ui::mrCancel;
    // A small dialog: its rows in code.
    auto* campos = new QFormLayout(this);
    campos->addRow("&Código do produto:", EdCodigoProduto);
    campos->addRow("&Peso:", EdPeso);
    campos->addRow("&Volume:", EdVolume);
    campos->addRow("&Natureza:", EdNatureza);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_Confirma);
    botoes->addWidget(B_Cancela);
    campos->addRow(botoes);
    DoCreate();
}

std::optional<host::ItemAvulso> TF_CertificadoInspecaoAvulsaProduto::Item() {
    // The same reading as an items file's line.
    const std::string linha = EdCodigoProduto->Text() + ";" + EdPeso->Text() + ";" + EdVolume->Text() + ";" +
                              EdNatureza->Text();
    try {
        auto itens = host::LeItensAvulsos(linha);
        if (itens.size() == 1) return itens[0];
    } catch (const std::invalid_argument&) {
    }
    ui::Messages::MessageDlg("Informe o código do produto, o peso, o volume e a natureza.", ui::MsgDlgType::mtWarning,
                             ui::mbOK);
    return std::nullopt;
}

void TF_CertificadoInspecaoAvulsaProduto::setItem(const host::ItemAvulso& item) {
    EdCodigoProduto->setText(std::to_string(item.codigoProduto));
    EdPeso->setText(QString::number(item.peso, 'f', 3).replace('.', ',').toStdString());
    EdVolume->setText(QString::number(item.volume, 'f', 2).replace('.', ',').toStdString());
    EdNatureza->setText(item.natureza);
}
