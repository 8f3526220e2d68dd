// The order item window's price table in multi-table mode (the offer, the choice and its three
// checks), whether the table lets the price be changed, and the item's commission: its proposal
// and the user's right to raise or lower it.
#include "framework/U_MERIX.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// Only shows the message; it does not stop the caller. Where the operation must end, ui::Abort
// follows it.
void aviso(const std::string& texto, ui::MsgDlgType tipo = ui::MsgDlgType::mtWarning) {
    ui::Messages::MessageDlg(texto, tipo, ui::mbOK);
}

// Runs a counting query and reads a null result as 0, so callers can compare the count directly.
double contagem(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> binds) {
    const db::Value v = pedido::ValorSQL(sql, binds);
    return v.isNull() ? 0 : v.asFloat();
}

}  // namespace

// Fills the table combo with the price tables offered for the order and ties it to the item's
// SEQUENCIAL_TABELA_PRECO. On insert it also proposes a table; on an existing item the table is
// fixed and the combo is only positioned on it.
void TF_DigitacaoPedidoDetalheProduto::MontaTabelasPreco() {
    db::Query& m = H();
    Q_TabelaPreco.Close();
    std::string sql = "SELECT TMP.* FROM (" + Detalhe->alimentaSqlTabelaPreco("P") +
                      ") TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA";
    // The same flag decides whether the extra filter enters the SQL and whether its parameter is
    // bound. The two must stay together, as the parameter exists only when the filter does.
    const bool variacao = m.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat() == 1;
    if (variacao) sql += " AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA";
    Q_TabelaPreco.SQL.setText(sql);
    if (variacao) Q_TabelaPreco.ParamByName("TIPO_QTDE_NEGOCIADA").AsString(m.FieldByName("TIPO_QTDE_NEGOCIADA").AsString());
    Q_TabelaPreco.ParamByName("VARIACAO_UNIDADE_VENDIDA").AsFloat(m.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat());
    Q_TabelaPreco.Open();
    cmbTabelaPreco->KeyField = "SEQUENCIAL_TABELA_PRECO";
    cmbTabelaPreco->ListField = "DESCRICAO";
    cmbTabelaPreco->setListSource(dsTabelaPreco);
    cmbTabelaPreco->setDataSource(Detalhe->DS_Item_Pedido);
    cmbTabelaPreco->setDataField("SEQUENCIAL_TABELA_PRECO");
    if (inserindoItem()) {
        cmbTabelaPreco->setEnabled(true);
        // Prefers the order's own table and takes the first one offered when that table is not in
        // the list. With an empty offer the item's table field is left untouched.
        if (!Q_TabelaPreco.Locate("SEQUENCIAL_TABELA_PRECO", m.FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant()))
            Q_TabelaPreco.First();
        if (!Q_TabelaPreco.IsEmpty())
            I().FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant(Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant());
    } else {
        cmbTabelaPreco->setEnabled(false);
        Q_TabelaPreco.Locate("SEQUENCIAL_TABELA_PRECO", I().FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant());
    }
}

// Tells whether the price may be changed under this table. Permission is the default: a table
// without a type (hence the outer join), a type with a null setting and a table that is not found
// all give true. Only a type whose setting is something other than 1 forbids it.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double tabela) {
    db::Query q("Data_Base");
    q.SQL.setText("SELECT NVL(TT.PERMITIR_ALTERAR_PRECO, 1) FROM MERIX_VEN.TABELA_PRECO T, MERIX_VEN.TIPO_TABELA TT"
                  " WHERE T.SEQUENCIAL_TABELA_PRECO = :T AND TT.ID_TIPO_TABELA(+) = T.ID_TIPO_TABELA");
    q.ParamByName("T").AsFloat(tabela);
    q.Open();
    return q.Eof() || q.Fields(0).AsFloat() == 1;
}

// Runs three checks in turn and either returns true or warns and aborts; it never returns false,
// so callers need not test the result.
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem(QObject*) {
    db::Query& m = H();
    db::Value numero;
    // The number comes from the current row of the offered tables, which is the one chosen in the
    // combo. Without such a row it is looked up from the table stored in the item. The checks go
    // by this number, not by the table's sequence.
    if (Q_TabelaPreco.Active() && !Q_TabelaPreco.IsEmpty() && Q_TabelaPreco.FindField("NUMERO_TABELA"))
        numero = Q_TabelaPreco.FieldByName("NUMERO_TABELA").AsVariant();
    else
        numero = U_MERIX::BuscaCampo("MERIX_VEN.TABELA_PRECO", "NUMERO_TABELA", "SEQUENCIAL_TABELA_PRECO", "",
                                     I().FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant());
    const db::Value condicao = m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant();
    // 1. The order's payment condition must be one of the table's.
    if (contagem("SELECT COUNT(*) FROM MERIX_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :N AND (T.TIPO_PRECO = 'UN'"
                 " OR T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM MERIX_VEN.TABELA_PRECO_CONDICAO C"
                 " WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = :C)"
                 " OR T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_PRECO I"
                 " WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :C))",
                 {{"N", numero}, {"C", condicao}}) == 0) {
        aviso("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço informada neste Item !");
        ui::Abort();
    }
    // 2. The table's latest occurrence must not block it.
    {
        db::Query q("Data_Base");
        // Only the first row is read. When several occurrences share the latest date, the
        // descending id makes the last one registered decide: ids 8 and 9 on the same date give
        // the status of 9. A table without occurrences passes.
        q.SQL.setText("SELECT O.SITUACAO FROM MERIX_VEN.OCORRENCIA_TABELA_PRECO O, MERIX_VEN.TABELA_PRECO T"
                      " WHERE T.NUMERO_TABELA = :N AND O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                      " AND O.DATA = (SELECT MAX(O2.DATA) FROM MERIX_VEN.OCORRENCIA_TABELA_PRECO O2, MERIX_VEN.TABELA_PRECO T2"
                      " WHERE T2.NUMERO_TABELA = :N AND O2.SEQUENCIAL_TABELA_PRECO = T2.SEQUENCIAL_TABELA_PRECO)"
                      " ORDER BY O.ID_OCORRENCIA_TABELA_PRECO DESC");
        q.ParamByName("N").AsVariant(numero);
        q.Open();
        if (!q.Eof() && q.Fields(0).AsString() == "B") {
            aviso("Não é possível realizar esta operação com uma Tabela Bloqueada!");
            ui::Abort();
        }
    }
    // 3. The table belongs to the client, or to the agent of a client without tables of its own.
    db::Query& par = Detalhe->Lista->Q_Parametros;
    db::Field* f = par.Active() && !par.IsEmpty() ? par.FindField("TABELA_PRECO_DESCENTRALIZADA") : nullptr;
    // When tables are kept per company, both branches of the query below are limited to the
    // order's company. The parameter E exists only then, which is why its binding tests this same
    // string.
    const std::string daEmpresa = f && !f->IsNull() && f->AsFloat() == 1 ? " AND T.CODIGO_EMPRESA = :E" : "";
    // A single table linked to the client shuts out the agent's tables. If the client has table 12
    // and the agent table 30, an item with 30 is refused; once the client has none, 30 is
    // accepted.
    const std::string sql =
        "SELECT COUNT(*) FROM MERIX_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :N AND ((EXISTS (SELECT 1"
        " FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE R WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
        " AND R.CODIGO_REPRESENTANTE = :R) AND NOT EXISTS (SELECT 1 FROM MERIX_FIN.CLIENTE_TABELA_PRECO CT"
        " WHERE CT.CODIGO_CLIENTE = :CL)" + daEmpresa + ") OR (EXISTS (SELECT 1 FROM MERIX_FIN.CLIENTE_TABELA_PRECO CT"
        " WHERE CT.CODIGO_CLIENTE = :CL AND CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO)" + daEmpresa + "))";
    db::Query q("Data_Base");
    q.SQL.setText(sql);
    q.ParamByName("N").AsVariant(numero);
    q.ParamByName("R").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    q.ParamByName("CL").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    if (!daEmpresa.empty()) q.ParamByName("E").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    q.Open();
    // COUNT returns one row even when nothing matches, so the value can be read without an
    // end-of-data test.
    if (q.Fields(0).AsFloat() == 0) {
        aviso("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
        ui::Abort();
    }
    return true;
}

namespace {

// Takes the table chosen in the combo when it differs from the one pricing the item: the item
// loses its product (priced by the old table) and the new table is checked; `saidaProduto` runs
// the product exit first, with the now empty product.
void trocaTabela(TF_DigitacaoPedidoDetalheProduto* j, bool saidaProduto) {
    db::Query& tabelas = j->Q_TabelaPreco;
    if (!tabelas.Active() || tabelas.IsEmpty()) return;
    const double escolhida = tabelas.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat();
    // Makes a repeated event harmless: after a close-up has taken the table, leaving the combo
    // finds the same value and does nothing, so the product is not cleared a second time.
    if (escolhida == j->vSequencialTabelaPreco) return;
    // BuscaPrecoItem prices by this member, so from here on prices come from the new table.
    j->vSequencialTabelaPreco = escolhida;
    // The fields cleared below can only be written while the item is being edited or inserted.
    if (!j->editandoItem()) j->I().Edit();
    j->I().FieldByName("CODIGO_PRODUTO").Clear();
    j->I().FieldByName("NOME").Clear();
    if (saidaProduto) j->Codigo_ProdutoExit();
    j->validaTabelaPrecoItem(j->cmbTabelaPreco);
}

}  // namespace

// Closing the list also runs the product exit, which then sees the emptied code.
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp() { trocaTabela(this, true); }

// Covers a table changed without opening the list; the product exit is not run here.
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit() { trocaTabela(this, false); }

// Shows the commission box and its labels only when both the order's settings allow changing the
// commission and the employee may see it. The box's visibility also steers saving: while DBEdit1
// is visible, DBEdit3Exit and DBEdit5Exit leave the item for its exit to complete.
void TF_DigitacaoPedidoDetalheProduto::ExibeComissao() {
    Q_Comissao.Close();
    Q_Comissao.ParamByName("SEQUENCIAL_PEDIDO").AsVariant(H().FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    Q_Comissao.Open();
    const bool mostra = !Q_Comissao.IsEmpty() && Q_Comissao.FieldByName("ALTERA_COMISSAO_ITEM_PEDIDO").AsFloat() == 1 &&
                        !Q_Parametro_Funcionario.IsEmpty() &&
                        Q_Parametro_Funcionario.FieldByName("PERMITE_VISUALIZAR_COMISSAO").AsFloat() == 1;
    DBEdit1->setVisible(mostra);
    lblComissao->setVisible(mostra);
    lblPercentualComissao->setVisible(mostra);
}

// Computes the commission for the order, product and table, fills it in where the item has none
// and shows the box. The item's product code and table must already be set. If the settings do not
// allow it, the method returns without changing the item or the box's visibility.
void TF_DigitacaoPedidoDetalheProduto::PropoeComissao() {
    db::Query& i = I();
    Q_Comissao.Close();
    Q_Comissao.ParamByName("SEQUENCIAL_PEDIDO").AsVariant(H().FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    Q_Comissao.Open();
    if (!Q_Parametro_Funcionario.Active()) Q_Parametro_Funcionario.Open();
    if (Q_Comissao.IsEmpty() || Q_Comissao.FieldByName("ALTERA_COMISSAO_ITEM_PEDIDO").AsFloat() != 1 ||
        Q_Parametro_Funcionario.IsEmpty() || Q_Parametro_Funcionario.FieldByName("PERMITE_VISUALIZAR_COMISSAO").AsFloat() != 1)
        return;
    db::Query c("Data_Base");
    c.SQL.setText("SELECT MERIX_VEN.PKG_PEDIDO.COMISSAO(:PEDIDO, P.SEQUENCIAL_PRODUTO, :TABELA) FROM MERIX_VEN.PRODUTO P"
                  " WHERE P.CODIGO_PRODUTO = :CODIGO");
    c.ParamByName("PEDIDO").AsVariant(H().FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    c.ParamByName("TABELA").AsVariant(i.FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant());
    c.ParamByName("CODIGO").AsVariant(i.FieldByName("CODIGO_PRODUTO").AsVariant());
    c.Open();
    const bool nulo = c.Eof() || c.Fields(0).IsNull();
    // A missing commission is an error only if the order does not use its own commission, a
    // commission type is set and its COMPOSICAO is not "R". In other cases the proposal is simply
    // 0.
    if (nulo && Q_Comissao.FieldByName("UTILIZA_COMISSAO_PEDIDO").AsFloat() == 0 &&
        !Q_Comissao.FieldByName("ID_TIPO_COMISSAO").IsNull() && Q_Comissao.FieldByName("COMPOSICAO").AsString() != "R") {
        aviso("Verifique a configuração do Tipo de Comissão do Agente: !");
        ui::Abort();
    }
    const double proposta = nulo ? 0 : c.Fields(0).AsFloat();
    editaItem();
    // An existing item keeps the commission it already has; only a new item or a null one receives
    // the proposal.
    if (inserindoItem() || i.FieldByName("COMISSAO").IsNull()) i.FieldByName("COMISSAO").AsFloat(proposta);
    // The baseline for ValidaPermissaoUsuario is the proposal, not the stored value. With 4 stored
    // and 5 proposed, a change is judged against 5.
    OldComissao = proposta;
    DBEdit1->setVisible(true);
    lblComissao->setVisible(true);
    lblPercentualComissao->setVisible(true);
}

// Last box of the item, so its exit saves without checking for further visible boxes. The total is
// brought up to date first.
void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit() {
    Valor_Total();
    Codigo_Produto->setEnabled(true);
    GravaENovo(true);
}

// Decides whether the user may set this commission percentage, measured against OldComissao, so
// PropoeComissao must have run for the item first. Users without a settings row, without the right
// to see commissions or with a null mode are not restricted.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double percentual) {
    if (!Q_Parametro_Funcionario.Active()) Q_Parametro_Funcionario.Open();
    if (Q_Parametro_Funcionario.IsEmpty() || Q_Parametro_Funcionario.FieldByName("PERMITE_VISUALIZAR_COMISSAO").AsFloat() != 1)
        return true;
    db::Field& modo = Q_Parametro_Funcionario.FieldByName("MODO_ALTERACAO_COMISSAO");
    if (modo.IsNull()) return true;
    // Mode 0 forbids lowering and mode 1 forbids raising; an equal value passes in both. With a
    // baseline of 5, mode 0 refuses 4.5 and takes 6, while mode 1 does the reverse. Any other mode
    // allows both.
    if (modo.AsFloat() == 0 && percentual < OldComissao) {
        aviso("Usuário não possui permissão para reduzir o percentual de comissão!", ui::MsgDlgType::mtInformation);
        return false;
    }
    if (modo.AsFloat() == 1 && percentual > OldComissao) {
        aviso("Usuário não possui permissão para aumentar o percentual de comissão!", ui::MsgDlgType::mtInformation);
        return false;
    }
    return true;
}
