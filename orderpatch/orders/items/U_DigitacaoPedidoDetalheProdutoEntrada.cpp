// The order item window's product: the exit of the product edit with its checks and defaults,
// the product search, and the rules that enable the shipping-mode group.
#include <QApplication>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

using pedido::item::Foca;


void aviso(const std::string& texto) { ui::Messages::MessageDlg(texto, ui::MsgDlgType::mtWarning, ui::mbOK); }

// A product code as typed: digits only reach a statement's text.
std::string codigoNumerico(const std::string& s) {
    // Keeps the characters '0' to '9' and drops the rest, so "12-A3" gives "123". B_ProdutoClick
    // joins the result straight into SQL text, because the search window takes a finished
    // statement instead of parameters.
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    // Text without a digit gives "0", so the joined condition stays complete; an empty string
    // would leave "=" without an operand.
    return r.empty() ? "0" : r;
}

}  // namespace

// Remembers the product the item had when the edit was entered. Codigo_ProdutoExit compares
// against it to tell a changed code from a mere pass through the edit, so a stale value here would
// make it skip or repeat the product defaults.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter() {
    Old_produto = I().FieldByName("CODIGO_PRODUTO").AsString();
    DBEdit3->setEnabled(true);
}

// Runs the numbered steps in order, each one working on what the earlier ones left in the item. A
// refusal ends the method in one of two ways: ui::Abort, which also stops the caller, or a plain
// return in step 5. With an empty edit the product steps are skipped, but the commission, campaign
// and shipping-mode steps still run.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit() {
    db::Query& i = I();
    db::Query& m = H();
    TF_DigitacaoPedido* lista = Detalhe->Lista;
    // 1.
    Q_Disponibilidade.Close();
    // The edit's text is the key for the lookups below, while New_produto and the later
    // comparisons read the dataset field.
    const std::string codigo = Codigo_Produto->Text();
    if (!codigo.empty()) {
        // 2.
        New_produto = i.FieldByName("CODIGO_PRODUTO").AsString();
        // 3. The product must be in the price table (of the condition, of the returned invoice).
        {
            // Counts the price rows that fit the order. The statement grows by one condition for a
            // "CO" price type and by another for a return, and the parameters are bound under the
            // same two flags, since a parameter may only be set when the text contains it.
            db::Query q("Data_Base");
            std::string sql =
                "SELECT COUNT(*) FROM MERIX_VEN.ITEM_PRECO IP, MERIX_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO"
                " AND IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND IP.SEQUENCIAL_TABELA_PRECO = :TABELA";
            const bool porCondicao = m.FieldByName("TIPO_PRECO").AsString() == "CO";
            // FindField comes first because the order's dataset may not carry NOTA_DEVOLUCAO;
            // without the field the order counts as no return.
            const bool devolucao = m.FindField("NOTA_DEVOLUCAO") && m.FieldByName("NOTA_DEVOLUCAO").AsFloat() > 0;
            if (porCondicao) sql += " AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO";
            if (devolucao)
                sql += " AND P.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL FROM MERIX_MAT.ITEM_ENTRADA IE"
                       " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA)";
            q.SQL.setText(sql);
            q.ParamByName("CODIGO").AsString(codigo);
            q.ParamByName("TABELA").AsFloat(vSequencialTabelaPreco);
            if (porCondicao) q.ParamByName("CONDICAO").AsVariant(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
            if (devolucao) q.ParamByName("NOTA").AsVariant(m.FieldByName("NOTA_DEVOLUCAO").AsVariant());
            q.Open();
            // COUNT(*) yields one row even when nothing matches, so the value can be read without
            // testing Eof.
            if (q.Fields(0).AsFloat() == 0) {
                // The item must be in edit state before its fields are cleared. Code and name go
                // together, so that no name is left beside an empty code. Nothing but ui::Abort
                // stops the steps below, as no return follows it.
                editaItem();
                i.FieldByName("CODIGO_PRODUTO").Clear();
                i.FieldByName("NOME").Clear();
                Foca(Codigo_Produto);
                aviso("Este produto não pertence à tabela de preço selecionada ! ");
                ui::Abort();
            }
        }
        // 4. Product defaults of a new item.
        const bool devolucaoNula = !m.FindField("NOTA_DEVOLUCAO") || m.FieldByName("NOTA_DEVOLUCAO").IsNull();
        // The defaults are meant for a new item whose code changed since the edit was entered.
        // With "" on entry and "100" now they are filled in; on a second pass with "100" both
        // times they are left alone, so shipping mode and unit choices made in between survive.
        // Orders with a return invoice skip them.
        if (inserindoItem() && New_produto != Old_produto && devolucaoNula) {
            db::Query p("Data_Base");
            // The outer joins (+) keep the product's row when its unit or material is missing; an
            // inner join would return nothing and all the defaults would be skipped. NVL prefers
            // the weight unit and falls back to the plain unit of measure.
            p.SQL.setText("SELECT P.TIPO_UNIDADE_EXPEDICAO, U.DESCRICAO DESC_UNIDADE_PRODUTO, P.FORMA_EXPEDICAO_PADRAO,"
                          " NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE, M.TIPO_MATERIAL"
                          " FROM MERIX_VEN.PRODUTO P, MERIX_MAT.UNIDADE_MEDIDA U, MERIX_MAT.MATERIAL M"
                          " WHERE P.CODIGO_PRODUTO = :CODIGO AND U.CODIGO_UNIDADE_MEDIDA(+) = P.CODIGO_UNIDADE_MEDIDA"
                          " AND M.CODIGO_MATERIAL(+) = P.CODIGO_MATERIAL");
            p.ParamByName("CODIGO").AsString(codigo);
            p.Open();
            if (!p.Eof()) {
                editaItem();
                // The order of the three cases matters: material type "S" or the simplified
                // process fixes mode "B" and locks the group, a visible indirect-export group
                // fixes "B" too, and the product's own default counts only after those.
                if (p.FieldByName("TIPO_MATERIAL").AsString() == "S" || lista->ProcessoSimplificadoExpedicaoManual) {
                    VuzuzeDBRadioGroup2->setEnabled(false);
                    i.FieldByName("MODO_EMBARQUE").AsString("B");
                } else if (GroupBoxExp->isVisible() && TabExportacao->TabVisible()) {
                    i.FieldByName("MODO_EMBARQUE").AsString("B");
                } else {
                    // Only "L" is taken over from the product; an empty or other default becomes
                    // "B", so the item ends with one of the two modes.
                    i.FieldByName("MODO_EMBARQUE").AsString(p.FieldByName("FORMA_EXPEDICAO_PADRAO").AsString() == "L" ? "L" : "B");
                }
                i.FieldByName("DESC_UNIDADE_PRODUTO").AsVariant(p.FieldByName("DESC_UNIDADE_PRODUTO").AsVariant());
                const std::string tipo = p.FieldByName("TIPO_UNIDADE_EXPEDICAO").AsString();
                // An empty type is stored as "P", and the description follows the product's raw
                // type: "" gives "P" with "QUILOS", "U" gives "U" with "UNIDADE", and another
                // value is stored as it is with "QUILOS".
                i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(tipo.empty() ? "P" : tipo);
                i.FieldByName("DESC_UNIDADE").AsString(tipo == "U" ? "UNIDADE" : "QUILOS");
                i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsVariant(p.FieldByName("UNIDADE").AsVariant());
            }
        }
        // 5. The agent's product lines.
        {
            // A row here means that the agent may sell the product's line, and its DESCONTO column
            // tells whether a discount may be given. One query therefore serves both the refusal
            // and the discount edit.
            db::Query l("Data_Base");
            l.SQL.setText("SELECT LR.DESCONTO FROM MERIX_VEN.LINHA_REPRESENTANTE LR, MERIX_VEN.PRODUTO P"
                          " WHERE P.CODIGO_PRODUTO = :CODIGO AND LR.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"
                          " AND LR.CODIGO_REPRESENTANTE = :REPRESENTANTE");
            l.ParamByName("CODIGO").AsString(codigo);
            l.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
            l.Open();
            if (l.Eof()) {
                aviso("Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências "
                      "do cadastro do agente.");
                editaItem();
                i.FieldByName("CODIGO_PRODUTO").Clear();
                Foca(Codigo_Produto);
                // A plain return, not ui::Abort: the caller carries on, but the steps after this
                // one, such as price, stock and commission, do not run for the refused product.
                return;
            }
            // 9. The discount edit, when the agent may give a discount on the line.
            const bool desconto = !l.FieldByName("DESCONTO").IsNull() && l.FieldByName("DESCONTO").AsFloat() != 0;
            // A null or zero DESCONTO disables the edit and greys it; a value such as 5 enables it
            // on white. This is set again on each exit, so a change of product cannot keep the
            // previous line's permission.
            DBEdit5->setEnabled(desconto);
            pedido::CorFundo(DBEdit5, desconto ? QColor(Qt::white) : QColor(0xc0, 0xc0, 0xc0));
        }
        // 6. Loading from the day's production and the destination market.
        if (Old_produto != i.FieldByName("CODIGO_PRODUTO").AsString()) {
            // Unlike step 4 this also runs for stored items and returns, since it asks only
            // whether the item's code differs from the one seen on entry.
            db::Query c("Data_Base");
            c.SQL.setText("SELECT PERMITE_CARREGAR_PRODUCAO_DIA, TIPO_CLASSIFICACAO FROM MERIX_VEN.PRODUTO"
                          " WHERE CODIGO_PRODUTO = :CODIGO");
            c.ParamByName("CODIGO").AsString(codigo);
            c.Open();
            if (!c.Eof()) {
                editaItem();
                i.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").AsVariant(c.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").AsVariant());
                const bool cco = c.FieldByName("TIPO_CLASSIFICACAO").AsString() == "CCO";
                for (QWidget* w : std::initializer_list<QWidget*>{Label28, dbedtDestinoAbate, btnDestinoAbate, DBText15})
                    w->setVisible(cco);
                // The destination fields are emptied when their controls are hidden; otherwise a
                // destination chosen for the previous product would be saved with this one, out of
                // the user's sight.
                if (!cco) {
                    i.FieldByName("ID_DESTINO_ABATE").Clear();
                    i.FieldByName("DESCRICAO_DESTINO_ABATE").Clear();
                }
            }
        }
        // 7.
        editaItem();
        // editaItem above also serves the writes of steps 11 and 12, which do not call it
        // themselves.
        i.FieldByName("NOME").AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.Produto", "Descricao", "Codigo_Produto", "",
                                                            db::Value(codigo)));
        // 8. Material block: the rows of the latest date decide.
        {
            const db::Value material =
                U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", "CODIGO_MATERIAL", "CODIGO_PRODUTO", "", db::Value(codigo));
            Q_Verifica.Close();
            Q_Verifica.ParamByName("MATERIAL").AsVariant(material);
            Q_Verifica.Open();
            // Only the first row is looked at, and type "B" in it blocks. A material without rows
            // passes. The block comes before the price and stock steps, so they do not run for it.
            if (!Q_Verifica.Eof() && Q_Verifica.FieldByName("TIPO").AsString() == "B") {
                ui::Messages::MessageBox("Não é possível realizar esta operação com um material bloqueado",
                                         "Material bloqueado", ui::MB_ICONWARNING | ui::MB_OK);
                Foca(Codigo_Produto);
                ui::Abort();
            }
        }
        // 10. The product line the price is looked up by.
        Q_Linha.Close();
        Q_Linha.ParamByName("CODIGO_PRODUTO").AsString(codigo);
        Q_Linha.Open();
        // Without a row the window keeps the line found earlier. This has to precede step 12,
        // where BuscaPrecoItem is called.
        if (!Q_Linha.Eof()) Detalhe->sequencial_linha = int(Q_Linha.FieldByName("SEQUENCIAL_LINHA").AsFloat());
        // 11.
        std::string unidade;
        if (!i.FieldByName("CODIGO_PRODUTO").IsNull()) {
            db::Query s("Data_Base");
            s.SQL.setText("SELECT SEQUENCIAL_PRODUTO, NVL(CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) UNIDADE"
                          " FROM MERIX_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO");
            s.ParamByName("CODIGO").AsVariant(i.FieldByName("CODIGO_PRODUTO").AsVariant());
            s.Open();
            // sequencial_produto becomes 0 for an unknown product, so the previous product's
            // number does not linger. Q_Disponibilidade then stays closed from step 1 instead of
            // showing old quota rows.
            sequencial_produto = s.Eof() ? 0 : s.FieldByName("SEQUENCIAL_PRODUTO").AsFloat();
            if (!s.Eof()) {
                unidade = s.FieldByName("UNIDADE").AsString();
                i.FieldByName("SEQUENCIAL_PRODUTO").AsFloat(sequencial_produto);
                AbreDisponibilidade(sequencial_produto);
            }
        }
        // 12. The proposed price.
        const bool acrescer = m.FieldByName("CONDICAO_DESCONTO_ACRESCER").AsFloat() == 1;
        // A quantity negotiated per item takes the looked-up price on each exit, whatever the
        // other flags say. The branches below protect a price the user may have typed.
        if (lista->vQtdeNegociadaPorItem) {
            i.FieldByName("VALOR_UNITARIO").AsFloat(BuscaPrecoItem(codigo));
        } else if (inserindoItem()) {
            if (Detalhe->vExigeInfQtdeAuxiliar == 1) i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(unidade);
            // A new item gets the price unless AlteraPreco is set and acrescer is not. So
            // AlteraPreco alone leaves the price to the user, while AlteraPreco with acrescer
            // still proposes one.
            if (!(AlteraPreco && !acrescer)) i.FieldByName("VALOR_UNITARIO").AsFloat(BuscaPrecoItem(codigo));
        } else {
            db::Field& c = i.FieldByName("CODIGO_PRODUTO");
            // OldValue is the field's value from before the item's edit, unlike Old_produto, which
            // is the code seen on entering the control. A stored "100" changed to "200" is priced
            // anew even with AlteraPreco; an unchanged code is priced only when the price is null
            // and the flags allow it.
            const bool trocou = c.OldValue().asString() != c.AsString();
            if (trocou || ((!AlteraPreco || acrescer) && i.FieldByName("VALOR_UNITARIO").IsNull()))
                i.FieldByName("VALOR_UNITARIO").AsFloat(BuscaPrecoItem(codigo));
        }
    }
    // 13. The commission, with or without a product.
    PropoeComissao();
    // 14.
    if (!codigo.empty()) Estoque_Vendas(std::atof(codigo.c_str()));
    // 15. The client's own product code of earlier orders.
    if (Detalhe->vExigeInfPedidoCompraXML == 1 && !codigo.empty() && edtCodigoProdutoCliente->Text().empty()) {
        // Reached only while the client's code edit is empty, so a code already entered is not
        // overwritten. The first column of the first row is taken, and without a row the item is
        // not touched.
        Q_CodigoProdutoClienteAnterior.Close();
        Q_CodigoProdutoClienteAnterior.ParamByName("CODIGO_PRODUTO").AsString(codigo);
        Q_CodigoProdutoClienteAnterior.ParamByName("SEQUENCIAL_PEDIDO").AsVariant(m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
        Q_CodigoProdutoClienteAnterior.ParamByName("CODIGO_CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
        Q_CodigoProdutoClienteAnterior.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        Q_CodigoProdutoClienteAnterior.Open();
        if (!Q_CodigoProdutoClienteAnterior.Eof()) {
            editaItem();
            i.FieldByName("CODIGO_PRODUTO_CLIENTE").AsVariant(Q_CodigoProdutoClienteAnterior.Fields(0).AsVariant());
        }
    }
    // 16-17.
    OfertaCampanha();
    HabilitaFormaExpedicao();
    // Handles the pending events before returning, so other handlers of the window may run inside
    // this call.
    QApplication::processEvents();
}

// Offers the products that step 3 and step 5 of Codigo_ProdutoExit would accept, by repeating
// their price table, condition, return and agent line filters. A filter changed in one place has
// to change in the other, or the search would list products that the exit refuses.
void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick() {
    if (!B_Produto->isEnabled()) return;
    db::Query& m = H();
    Foca(Codigo_Produto);
    // The cast to int64_t must precede to_string: a table number 15 held as double would print as
    // "15.000000", and codigoNumerico would turn that into "15000000".
    std::string sql =
        "SELECT SUBSTR(P.DESCRICAO, 1, 70) \"Descrição\", P.CODIGO_PRODUTO \"Código\" FROM MERIX_VEN.PRODUTO P,"
        " MERIX_VEN.ITEM_PRECO IP, MERIX_VEN.LINHA_REPRESENTANTE LR WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
        " AND LR.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA AND LR.CODIGO_REPRESENTANTE = " +
        codigoNumerico(m.FieldByName("CODIGO_REPRESENTANTE").AsString()) +
        " AND IP.SEQUENCIAL_TABELA_PRECO = " + codigoNumerico(std::to_string(int64_t(vSequencialTabelaPreco)));
    if (m.FieldByName("TIPO_PRECO").AsString() == "CO")
        sql += " AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = " + codigoNumerico(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsString());
    if (m.FindField("NOTA_DEVOLUCAO") && m.FieldByName("NOTA_DEVOLUCAO").AsFloat() > 0)
        sql += " AND P.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL FROM MERIX_MAT.ITEM_ENTRADA IE"
               " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = " + codigoNumerico(m.FieldByName("NOTA_DEVOLUCAO").AsString()) + ")";
    // The grouping lists a product once even when several price rows match it, for example one for
    // each payment condition.
    sql += " GROUP BY SUBSTR(P.DESCRICAO, 1, 70), P.CODIGO_PRODUTO ORDER BY 1";
    const db::Value escolha = F_PesquisaGlobal5->Open(sql, 2, 1, 3, pgWordSearch);
    // No choice leaves the item as it was, without putting it in edit state.
    if (escolha.isNull()) return;
    editaItem();
    I().FieldByName("CODIGO_PRODUTO").AsVariant(escolha);
    // Writing the field from code does not leave the edit, so the checks and defaults are run by
    // hand.
    Codigo_ProdutoExit();
}

// Gives 0, meaning no block, both for a company without a parameter row and for a null column.
int TF_DigitacaoPedidoDetalheProduto::BloqueiaFormaExpedicao(double codigoEmpresa) {
    db::Query q("Data_Base");
    q.SQL.setText("SELECT NVL(BLOQUEIA_FORMA_EXPEDICAO, 0) FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E");
    q.ParamByName("E").AsFloat(codigoEmpresa);
    q.Open();
    return q.Eof() ? 0 : int(q.Fields(0).AsFloat());
}

// Two rules apply in turn. With the company's block at 1 the user must be listed for that company,
// names compared without regard to case, and the order's own flag is not consulted. Otherwise the
// order's flag decides, and a missing field, null or 0 allows the change.
bool TF_DigitacaoPedidoDetalheProduto::UsuarioPodeAlterarFormaExpedicao() {
    db::Query& m = H();
    if (BloqueiaFormaExpedicao(m.FieldByName("CODIGO_EMPRESA").AsFloat()) == 1) {
        db::Query q("Data_Base");
        q.SQL.setText("SELECT COUNT(*) FROM MERIX_VEN.USUARIO_FORMA_EXPEDICAO WHERE CODIGO_EMPRESA = :E"
                      " AND UPPER(USUARIO) = UPPER(:U)");
        q.ParamByName("E").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        q.ParamByName("U").AsString(U_MERIX::UsuarioAtual());
        q.Open();
        return q.Fields(0).AsFloat() > 0;
    }
    db::Field* f = m.FindField("BLOQUEIA_FORMA_EXPEDICAO");
    return !f || f->IsNull() || f->AsFloat() == 0;
}

// The simplified process wins over the user's permission, which is not even queried then.
void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao() {
    if (Detalhe->Lista->ProcessoSimplificadoExpedicaoManual) {
        VuzuzeDBRadioGroup2->setEnabled(false);
        return;
    }
    VuzuzeDBRadioGroup2->setEnabled(UsuarioPodeAlterarFormaExpedicao());
}

// Index 0 hides the auxiliary quantity panel. Index 1 shows it when the auxiliary quantity is
// required, except in the simplified process, which locks the group instead. Without a selection
// nothing changes.
void TF_DigitacaoPedidoDetalheProduto::VuzuzeDBRadioGroup2Click() {
    if (VuzuzeDBRadioGroup2->ItemIndex() == 0) {
        pnlItemPedidoQtdeAuxiliar->setVisible(false);
    } else if (VuzuzeDBRadioGroup2->ItemIndex() == 1) {
        if (Detalhe->Lista->ProcessoSimplificadoExpedicaoManual) VuzuzeDBRadioGroup2->setEnabled(false);
        else if (Detalhe->vExigeInfQtdeAuxiliar == 1) pnlItemPedidoQtdeAuxiliar->setVisible(true);
    }
}
