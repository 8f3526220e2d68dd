/*
 * Builds the small dialog in which one item is typed, and turns its edits into a host::ItemAvulso
 * and back. The caller may fill it with setItem, shows it modally and, after mrOk, calls Item(),
 * which joins the edits into one line and has host::LeItensAvulsos read it, so dialog and text
 * input follow the same rules. The product search writes only the code edit.
 */
#include "host/print/U_CertificadoInspecaoAvulsaProduto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>

#include <stdexcept>

#include "host/print/PesquisaHost.h"
#include "platform/ui/Messages.h"

TF_CertificadoInspecaoAvulsaProduto::TF_CertificadoInspecaoAvulsaProduto(QWidget* parent,
                                                                         std::shared_ptr<db::Connection> conexao)
    : ui::TForm(parent, "F_CertificadoInspecaoAvulsaProduto"), conexao_(std::move(conexao)) {
    setCaption("Certificado Inspeção Avulsa Produto");
    EdCodigoProduto = ui::component<ui::TEdit>(this, "EdCodigoProduto");
    B_PesquisaProduto = ui::component<ui::TButton>(this, "B_PesquisaProduto");
    B_PesquisaProduto->setCaption("...");
    B_PesquisaProduto->setToolTip("Pesquisar o produto");
    B_PesquisaProduto->setMaximumWidth(28);
    // Hidden rather than disabled when there is no connection; the code can still be typed.
    B_PesquisaProduto->setVisible(conexao_ != nullptr);
    QObject::connect(B_PesquisaProduto, &QPushButton::clicked, this, [this] { PesquisaProduto(); });
    EdPeso = ui::component<ui::TEdit>(this, "EdPeso");
    EdVolume = ui::component<ui::TEdit>(this, "EdVolume");
    EdNatureza = ui::component<ui::TEdit>(this, "EdNatureza");
    EdNatureza->setCharCase(ui::TEditCharCase::ecUpperCase);
    B_Confirma = ui::component<ui::TButton>(this, "B_Confirma");
    B_Confirma->setCaption("Confirma");
    // The button closes the dialog with this result and checks nothing itself. The edits are read
    // only when the caller then asks for Item(), so a message about bad input appears after the
    // dialog has closed.
    B_Confirma->ModalResult = ui::mrOk;
    B_Cancela = ui::component<ui::TButton>(this, "B_Cancela");
    B_Cancela->setCaption("Cancela");
    B_Cancela->ModalResult = ui::mrCancel;
    // A small dialog: its rows in code.
    auto* campos = new QFormLayout(this);
    auto* codigo = new QHBoxLayout;
    codigo->setSpacing(4);
    codigo->addWidget(EdCodigoProduto, 1);
    codigo->addWidget(B_PesquisaProduto);
    // A row of a layout gets no buddy of its own: the label names the code edit, so its "&" is the
    // Alt letter that goes there instead of a character shown.
    auto* rotuloCodigo = new QLabel("&Código do produto:", this);
    rotuloCodigo->setObjectName("LbCodigoProduto");
    rotuloCodigo->setBuddy(EdCodigoProduto);
    campos->addRow(rotuloCodigo, codigo);
    // For a row given as text and a widget, QFormLayout makes the label and its buddy itself, so
    // Alt+P reaches the weight with no further code.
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

// With all edits empty the line is ";;;", which is not blank, so the reader refuses it and the
// message appears. A semicolon typed in an edit makes a fifth part and is refused the same way.
std::optional<host::ItemAvulso> TF_CertificadoInspecaoAvulsaProduto::Item() {
    // The same reading as an items file's line.
    const std::string linha = EdCodigoProduto->Text() + ";" + EdPeso->Text() + ";" + EdVolume->Text() + ";" +
                              EdNatureza->Text();
    try {
        auto itens = host::LeItensAvulsos(linha);
        // Readable is all this promises: a code that belongs to no product passes here and throws
        // std::invalid_argument when the item is inserted.
        if (itens.size() == 1) return itens[0];
    } catch (const std::invalid_argument&) {
    }
    ui::Messages::MessageDlg("Informe o código do produto, o peso, o volume e a natureza.", ui::MsgDlgType::mtWarning,
                             ui::mbOK);
    return std::nullopt;
}

// Writes the numbers with the decimal comma that Item() accepts: a weight of 12.5 shows as
// "12,500" and a volume of 3 as "3,00". Finer decimals are rounded to what is shown, and that is
// what Item() reads back. sequencialProduto is not kept, so the item read back has 0 there.
void TF_CertificadoInspecaoAvulsaProduto::setItem(const host::ItemAvulso& item) {
    EdCodigoProduto->setText(std::to_string(item.codigoProduto));
    EdPeso->setText(QString::number(item.peso, 'f', 3).replace('.', ',').toStdString());
    EdVolume->setText(QString::number(item.volume, 'f', 2).replace('.', ',').toStdString());
    EdNatureza->setText(item.natureza);
}

void TF_CertificadoInspecaoAvulsaProduto::PesquisaProduto() {
    // The method is public, so the hidden button alone does not keep it from being called without
    // a connection.
    if (!conexao_) return;
    // By a part of the description or the start of the code.
    TF_PesquisaHost pesquisa(conexao_, "Pesquisa de Produtos",
                             "SELECT P.CODIGO_PRODUTO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) DESCRICAO\n"
                             "  FROM MERIX_VEN.PRODUTO P\n"
                             " WHERE UPPER(NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)) LIKE '%' || :TEXTO || '%'\n"
                             "    OR TO_CHAR(P.CODIGO_PRODUTO) LIKE :TEXTO || '%'\n"
                             " ORDER BY 2",
                             {{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Descrição"}},
                             this);
    const db::Value codigo = pesquisa.Abre();
    // Null means that no product was chosen; a code already typed stays.
    if (codigo.isNull()) return;
    EdCodigoProduto->setText(codigo.asString());
}
