// The order item window's stock boxes: the commercial stock of the company's default warehouse
// for the shipping date (one of two stock versions) or the sales quota of the order's region.
#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"

namespace {

using pedido::item::Configuracao;


// The stock statement of the configured version: one row per product, the product chosen by code.
std::string sqlEstoque() {
    // Both versions return the same three column names, so whatever reads the query need not know
    // which one ran. Their parameters differ: this one has no :CODIGO_EMPRESA, which is why
    // Estoque_Vendas looks for it before binding.
    if (Configuracao("VERSAO_ESTOQUE_COMERCIAL").asFloat() == 2)
        return "SELECT S.QUANTIDADE_DISPONIVEL DISPONIVEL_CAIXA, S.PESO_DISPONIVEL DISPONIVEL_PESO,"
               " NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA FROM MERIX_VEN.PRODUTO P,"
               " TABLE(MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(:CODIGO_ALMOXARIFADO, P.CODIGO_MATERIAL,"
               " TRUNC(SYSDATE), :DATA_EMBARQUE)) S WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"
               " AND S.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO";
    // Used for a configured value other than 2. The stock function is called by material, so the
    // final join on SEQUENCIAL_PRODUTO is what narrows its rows to the chosen product.
    return "SELECT S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO,"
           " NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA FROM MERIX_VEN.PRODUTO P,"
           " TABLE(MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO,"
           " P.CODIGO_MATERIAL, TRUNC(SYSDATE), :DATA_EMBARQUE)) S WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"
           " AND S.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO";
}

// Cuts off the fraction and prints a plain whole number: 1234 gives "1234", where to_string on the
// double itself would give "1234.000000".
std::string inteiro(double v) { return std::to_string(int64_t(v)); }

}  // namespace

// Shows at most one of the two stock boxes. A stored item whose mode is not "L" shows neither; a
// new item is not tested for its mode.
void TF_DigitacaoPedidoDetalheProduto::ExibeEstoque() {
    db::Query& i = I();
    if (!inserindoItem() && i.FieldByName("MODO_EMBARQUE").AsString() != "L") {
        gbEstoqueVirtual->setVisible(false);
        gbEstoqueDisponibilidade->setVisible(false);
        return;
    }
    // The quota box needs the window's flag, an employee row and a nonzero VERIFICA_ESTOQUE.
    // IsEmpty is tested before the field is read.
    const bool cota = Detalhe->vValidarCotaEstoqueComercial && !Q_Funcionario.IsEmpty() &&
                      Q_Funcionario.FieldByName("VERIFICA_ESTOQUE").AsFloat() != 0;
    gbEstoqueDisponibilidade->setVisible(cota);
    gbEstoqueVirtual->setVisible(!cota);
    // This comes after the boxes are set, because Estoque_Vendas returns at once while
    // gbEstoqueVirtual is hidden. A new item gets its stock from Codigo_ProdutoExit, once a
    // product is entered.
    if (!inserindoItem() && !cota) {
        Estoque_Vendas(i.FieldByName("CODIGO_PRODUTO").AsFloat());
        i.FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000";
    }
}

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(double codigoProduto) {
    // isHidden reports the box's own state; isVisible would also be false while a parent is not
    // shown yet, and the stock would then not load.
    if (gbEstoqueVirtual->isHidden()) return;
    db::Query& m = H();
    Q_Estoque_venda.Close();
    // The text is set before the binding because it determines which parameters exist. It also
    // stays in the query for btnAtualizaEstoqueClick.
    Q_Estoque_venda.SQL.setText(sqlEstoque());
    if (Q_Estoque_venda.Params.FindParam("CODIGO_EMPRESA"))
        Q_Estoque_venda.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    Q_Estoque_venda.ParamByName("CODIGO_ALMOXARIFADO").AsString(inteiro(Codigo_Almoxarifado));
    Q_Estoque_venda.ParamByName("CODIGO_PRODUTO").AsString(inteiro(codigoProduto));
    // The shipping date, else the delivery date, else the server's day.
    db::Value data = m.FieldByName("DATA_EMBARQUE").AsVariant();
    if (data.isNull()) data = m.FieldByName("DATA_ENTREGA").AsVariant();
    // The cast drops the time of day, so 45000.75 becomes 45000, the start of that day.
    if (data.isNull()) data = db::Value(db::DateTime(double(int64_t(U_MERIX::DataHoraServidor()))));
    Q_Estoque_venda.ParamByName("DATA_EMBARQUE").AsVariant(data);
    Q_Estoque_venda.Open();
}

// Opens the quota by the product's internal number, not its code, and for the order's issue date,
// not the shipping date used for stock. Closing first lets the new parameters take effect on
// opening.
void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade(double sequencialProduto) {
    db::Query& m = H();
    Q_Disponibilidade.Close();
    Q_Disponibilidade.ParamByName("P_CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    Q_Disponibilidade.ParamByName("P_SEQUENCIAL_REGIAO_VENDA").AsVariant(m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsVariant());
    // The order's dataset may lack the sales sector; a null is bound then, so the parameter does
    // not keep an earlier value.
    Q_Disponibilidade.ParamByName("P_SEQUENCIAL_SETOR_VENDA")
        .AsVariant(m.FindField("SEQUENCIAL_SETOR_VENDA") ? m.FieldByName("SEQUENCIAL_SETOR_VENDA").AsVariant() : db::Value());
    Q_Disponibilidade.ParamByName("P_DATA").AsVariant(m.FieldByName("DATA_EMISSAO").AsVariant());
    Q_Disponibilidade.ParamByName("P_SEQUENCIAL_PRODUTO").AsFloat(sequencialProduto);
    Q_Disponibilidade.ParamByName("P_ID_CAMPANHA_FIFO").AsVariant(I().FieldByName("ID_CAMPANHA_FIFO").AsVariant());
    Q_Disponibilidade.Open();
}

// With a code in the edit the statement and its parameters are built anew, so a changed shipping
// date counts. Without one the last statement is run again, and if none was built the query stays
// closed.
void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick() {
    Q_Estoque_venda.Close();
    if (!Codigo_Produto->Text().empty()) Estoque_Vendas(std::atof(Codigo_Produto->Text().c_str()));
    else if (!Q_Estoque_venda.SQL.Text().empty()) Q_Estoque_venda.Open();
}

// Reopening fetches the rows again with the parameters that AbreDisponibilidade bound last.
void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click() {
    Q_Disponibilidade.Close();
    Q_Disponibilidade.Open();
}
