// The export-note dialog: the entry-invoice search with each invoice's balance, and the invoice
// exit that fills the invoice's data.
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "framework/C_PesquisaGlobal5.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Links an export record of the order item to the entry invoice it draws on. The invoice key
// arrives either typed into DBEditnota or picked in the search that btnNEClick opens with
// SqlNotasEntrada. Both routes end in DBEditnotaExit, which looks the invoice up and copies its
// number, date, series and supplier into the record. The record lives in the item window's
// Q_ItemPedidoExportacao, which the bound controls and both handlers share.
TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;

namespace {


// Strips spaces at both ends but no other blanks; text of spaces alone gives an empty string. For
// " A1 " the first kept position is 1 and the last is 2, so substr(1, 2) returns "A1".
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The balance of an entry invoice's material: purchased, less what printed service invoices
// exported, less what items of orders not cancelled reference.
const char* kSaldo =
    "IE.QUANTIDADE - NVL((SELECT SUM(X.QUANTIDADE_EXPORTADA) FROM MERIX_MAT.ITEM_NOTA_EXPORTACAO X,"
    " MERIX_MAT.ITEM_NOTA_SERVICO S, MERIX_MAT.NOTA_SAIDA NS WHERE X.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
    " AND X.CODIGO_MATERIAL = IE.CODIGO_MATERIAL AND S.SEQUENCIAL_ITEM_SERVICO = X.SEQUENCIAL_ITEM_SERVICO"
    " AND NS.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I'), 0)"
    " - NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM MERIX_VEN.ITEM_PEDIDO_EXPORTACAO E, MERIX_VEN.ITEM_PEDIDO IT,"
    " MERIX_VEN.PEDIDO P WHERE E.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND E.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"
    " AND IT.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO AND P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO"
    " AND P.SITUACAO <> 'C'), 0)";

}  // namespace

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DetailGrid5(item, "F_DigitacaoPedidoDetalheProdutoExportacao"), Item(item) {
    setCaption(QStringLiteral("Detalhe Itens Exportação"));
    ui::TDataSource* ds = item->DS_ItemPedidoExportacao;
    auto* box = new QWidget(ClientArea);
    ClientLayout->addWidget(box);
    auto* f = new QFormLayout(box);
    // Every control made by this lambda and the next shares one data source, so they all follow
    // the same export record.
    auto edit = [&](const char* nome, const char* campo) {
        auto* e = ui::component<ui::TDBEdit>(box, nome);
        e->setDataSource(ds);
        e->setDataField(campo);
        return e;
    };
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = ui::component<ui::TDBText>(box, nome);
        t->setDataSource(ds);
        t->setDataField(campo);
        return t;
    };
    DBEditRE = edit("DBEditRE", "NUMERO_RE");
    f->addRow(QStringLiteral("Número R.E."), DBEditRE);
    DBEditnota = edit("DBEditnota", "SEQUENCIAL_NOTA_ENTRADA");
    btnNE = ui::component<ui::TSpeedButton>(box, "btnNE");
    btnNE->setText("...");
    auto* linha = new QWidget(box);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(DBEditnota);
    h->addWidget(btnNE);
    f->addRow(QStringLiteral("Chave Nota de Entrada"), linha);
    DBTextNota = texto("DBTextNota", "NOTA_ENTRADA");
    f->addRow(QStringLiteral("Nota de Entrada"), DBTextNota);
    DBTextSerie = texto("DBTextSerie", "SERIE");
    f->addRow(QStringLiteral("Série"), DBTextSerie);
    DBTextDataEntrada = texto("DBTextDataEntrada", "DATA_ENTRADA");
    f->addRow(QStringLiteral("Data de Entrada"), DBTextDataEntrada);
    DBTextFornecedor = texto("DBTextFornecedor", "FORNECEDOR");
    f->addRow(QStringLiteral("Fornecedor"), DBTextFornecedor);
    DBEditqtd = edit("DBEditqtd", "QUANTIDADE_EXPORTADA");
    f->addRow(QStringLiteral("Quantidade Exportada"), DBEditqtd);
    btnNE->OnClick = [this] { btnNEClick(); };
    DBEditnota->OnExit = [this] { DBEditnotaExit(); };
    // F3 in the key edit goes through the button's click, so keyboard and mouse run the same
    // search.
    DBEditnota->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) btnNE->click();
    };
}

// Builds the statement as finished text, because the search window is handed a string and no
// parameters; the product code and item key therefore go through pedido::TextoSQL.
std::string TF_DigitacaoPedidoDetalheProdutoExportacao::SqlNotasEntrada(const std::string& codigoProduto) const {
    const std::string item = Item->I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsString();
    // The balance is computed in an inner select because Oracle cannot use a column alias in the
    // WHERE of the same select. With 100 bought, 30 exported on printed invoices and 50 referenced
    // by orders, "Saldo" is 20 and the row is listed; at 0 it is dropped. kSaldo refers to the
    // aliases NE and IE, so they must keep these names here. TRUNC cuts decimals off the operation
    // code, so 1501.02 still matches '1501'. The NOT EXISTS leaves out invoices this item already
    // references for the same material.
    return "SELECT * FROM (SELECT NE.SEQUENCIAL_NOTA_ENTRADA \"Código\", NE.DATA_ENTRADA \"Data Entrada\","
           " NVL(NF.MODELO, NE.ESPECIE) \"Espécie\", NE.SERIE \"Série\", NE.NOTA_ENTRADA \"Documento\","
           " F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL \"Fornecedor\", IE.QUANTIDADE \"Quantidade Compra\","
           " IE.CODIGO_UNIDADE_MEDIDA \"Unidade Medida\", " + std::string(kSaldo) + " \"Saldo\""
           " FROM MERIX_MAT.NOTA_ENTRADA NE, MERIX_NFE.NOTA_FISCAL NF, MERIX_MAT.ITEM_ENTRADA IE, MERIX_MAT.FORNECEDOR F,"
           " MERIX_VEN.PRODUTO PR WHERE NF.SEQUENCIAL_NOTA(+) = NE.SEQUENCIAL_NOTA"
           " AND IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND F.CODIGO_FORNECEDOR(+) = NE.CODIGO_FORNECEDOR"
           " AND PR.CODIGO_MATERIAL = IE.CODIGO_MATERIAL AND PR.CODIGO_PRODUTO = " + pedido::TextoSQL(codigoProduto) +
           " AND TO_CHAR(TRUNC(IE.CODIGO_NATUREZA_OPERACAO)) IN ('1501', '2501')"
           " AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_PEDIDO_EXPORTACAO R WHERE R.SEQUENCIAL_ITEM_PEDIDO = " +
           pedido::TextoSQL(item) + " AND R.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
           " AND R.CODIGO_MATERIAL = IE.CODIGO_MATERIAL)) WHERE \"Saldo\" > 0";
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick() {
    const std::string codigo = trim(Item->Codigo_Produto->Text());
    DBEditnota->setFocus(Qt::OtherFocusReason);
    const db::Value escolha = F_PesquisaGlobal5->Open(SqlNotasEntrada(codigo), 1, 1, 3, pgSingle);
    // A null choice leaves the record as it was, without putting it into edit.
    if (escolha.isNull()) return;
    db::Query& e = Item->Q_ItemPedidoExportacao;
    // A record already being inserted or edited keeps its state; only one being browsed has to be
    // opened for editing before the key is written.
    if (e.State() == db::dsBrowse) e.Edit();
    e.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsVariant(escolha);
    // Called directly so that the invoice's data is filled in at once, without waiting for the
    // user to leave the edit.
    DBEditnotaExit();
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit() {
    db::Query& e = Item->Q_ItemPedidoExportacao;
    // A blank key skips the lookup, so the user can pass through the edit without getting the
    // warning.
    if (e.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull()) return;
    db::Query q("Data_Base");
    // EXISTS keeps the result to one row per invoice however many of its items match. The outer
    // join to FORNECEDOR still finds an invoice whose supplier row is missing. The alias
    // FORNECEDOR is needed by the copy loop below, which reads the columns by name.
    q.SQL.setText("SELECT NE.NOTA_ENTRADA, NE.DATA_ENTRADA, NE.SERIE, F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR"
                  " FROM MERIX_MAT.NOTA_ENTRADA NE, MERIX_MAT.FORNECEDOR F WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                  " AND F.CODIGO_FORNECEDOR(+) = NE.CODIGO_FORNECEDOR AND EXISTS (SELECT 1 FROM MERIX_MAT.ITEM_ENTRADA IE"
                  " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
                  " AND TO_CHAR(TRUNC(IE.CODIGO_NATUREZA_OPERACAO)) IN ('1501', '2501'))");
    q.ParamByName("NOTA").AsVariant(e.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsVariant());
    q.Open();
    if (q.Eof()) {
        ui::Messages::MessageDlg("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por "
                                 "favor verifique!",
                                 ui::MsgDlgType::mtWarning, ui::mbOK);
        // Abort leaves before the copy loop, so the fields are not filled from an empty result.
        ui::Abort();
    }
    // The names serve both sides: each is a column of the lookup and a field of the export record.
    // A column added to the copy needs the same name in both.
    for (const char* c : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        e.FieldByName(c).AsVariant(q.FieldByName(c).AsVariant());
}
