// The order item save: the ordered rules Q_Item_Pedido's before-post runs on a row the order
// item window posts, the price row of a product (shared with the item grid) and the price
// ceiling. The header's total changes only once every rule has passed.
#include <cmath>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

using pedido::item::Foca;

using pedido::item::Configuracao;

using pedido::item::ArredondaCasas;


// Zero stands for a closed dataset, a missing field and a null alike, so the rules below that test
// for zero or for "not positive" also catch an empty field.
double num(db::Dataset& d, const char* campo) {
    db::Field* f = d.Active() ? d.FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Closed, missing and null come back as an empty string, so a comparison such as == "O" simply
// fails on absent data instead of raising an error.
std::string txt(db::Dataset& d, const char* campo) {
    db::Field* f = d.Active() ? d.FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// Gives the value the field held before the current edit, with null as 0. It backs the value
// change below: a total that went from null to 80.00 counts as a change of 80.00.
double antigo(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    if (!f) return 0;
    const db::Value v = f->OldValue();
    return v.isNull() ? 0.0 : v.asFloat();
}

// Null is kept apart from a value before the texts are compared: null to 0 counts as a change,
// null to null does not, and a field the dataset lacks counts as unchanged.
bool mudou(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    if (!f) return false;
    const db::Value a = f->OldValue(), n = f->AsVariant();
    if (a.isNull() != n.isNull()) return true;
    return !a.isNull() && a.asString() != n.asString();
}

using pedido::ValorSQL;


}  // namespace

// Closes, rebinds and reopens the price query. Nothing is returned: the caller reads the row from
// Q_PPL_TABELA_PRECO afterwards, so a second call replaces the row the first one left there. The
// parameter names must match those in the statement ligaItens sets.
void TF_DigitacaoPedidoDetalhe::ConsultaPrecoTabela(double tabela, double produto, double empresa, double cliente,
                                                     double condicao, double linha, double regiao, double representante,
                                                     double especie, double secao, double peso, double quantidadePrevista,
                                                     double itemPedido, double campanhaFifo, const db::Value& data) {
    db::Query& q = Q_PPL_TABELA_PRECO;
    q.Close();
    q.ParamByName("SEQ_TABELA_PRECO").AsFloat(tabela);
    q.ParamByName("SEQ_PRODUTO").AsFloat(produto);
    q.ParamByName("CODIGO_EMPRESA").AsFloat(empresa);
    q.ParamByName("CODIGO_CLIENTE").AsFloat(cliente);
    q.ParamByName("SEQ_CONDICAO_PAGAMENTO").AsFloat(condicao);
    // A null date has to be bound as null explicitly, or the parameter would keep the date of the
    // previous call.
    if (data.isNull()) q.ParamByName("DATA").Clear();
    else q.ParamByName("DATA").AsDateTime(data.asDate());
    q.ParamByName("SEQUENCIAL_LINHA").AsFloat(linha);
    q.ParamByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(regiao);
    q.ParamByName("CODIGO_REPRESENTANTE").AsFloat(representante);
    q.ParamByName("SEQ_ESPECIE_COBRANCA").AsFloat(especie);
    q.ParamByName("ID_SECAO_COMERCIAL").AsFloat(secao);
    q.ParamByName("PESO").AsFloat(peso);
    q.ParamByName("QUANTIDADE_PREVISTA").AsFloat(quantidadePrevista);
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(itemPedido);
    q.ParamByName("ID_CAMPANHA_FIFO").AsFloat(campanhaFifo);
    q.Open();
}

// Applies the price ceiling to values the caller has already rounded to four places. The decision
// itself comes from the function of the same name in pedido::item; this method gathers its inputs,
// shows its message and stops the post when the verdict is a refusal. It also leaves
// necessitaAprovacao set for the order's category.
void TF_DigitacaoPedidoDetalhe::ValidaPrecoMaximo(double ValorUnitario, double PrecoLiberado, double PrecoMaximo) {
    const db::Value aprovacao =
        ValorSQL("SELECT NECESSITA_APROVACAO FROM MERIX_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
              {{"C", H().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant()}});
    // A category that is not found or has a null flag needs no approval; both "S" and "1" count as
    // yes.
    necessitaAprovacao = !aprovacao.isNull() && (aprovacao.asString() == "S" || aprovacao.asString() == "1");
    const auto r = pedido::item::ValidaPrecoMaximo(ValorUnitario, PrecoLiberado, PrecoMaximo,
                                                   num(Q_Item_Pedido, "ID_CAMPANHA_FIFO") > 0, necessitaAprovacao,
                                                   Configuracao("CALCULO_FATURAMENTO").asString() == "METODO_O");
    // There are three outcomes: Livre passes silently, Recusa warns and aborts, and any other
    // verdict shows the warning but lets the save go on.
    if (r.teto == pedido::item::Teto::Livre) return;
    ui::Messages::MessageDlg(r.mensagem, ui::MsgDlgType::mtWarning, ui::mbOK);
    if (r.teto == pedido::item::Teto::Recusa) ui::Abort();
}

// Runs before the row is posted, so an abort or exception here keeps the row from being posted.
// Rules write into the row as they go, and later rules read what earlier ones wrote, so their
// order matters. A refusal leaves those fields as written; the retry measures the value change
// from the stored value again, and the header is still untouched, so nothing is counted twice.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost() {
    db::Query& i = Q_Item_Pedido;
    db::Query& m = H();
    // The item window may be absent, so its use is guarded throughout; the figures it supplies
    // then fall back to 0.
    TF_DigitacaoPedidoDetalheProduto* janela = F_DigitacaoPedidoDetalheProduto;
    const bool inserindo = i.State() == db::dsInsert;
    const bool visivel = janela && janela->isVisible();
    // Common exit for a failed rule. The rules after each call assume it does not return, because
    // ui::Abort ends the post. Focus moves only when asked for and when the window is visible, and
    // only after the message has been closed.
    auto recusa = [&](const std::string& texto, ui::MsgDlgType tipo = ui::MsgDlgType::mtWarning, bool focaItem = false) {
        ui::Messages::MessageDlg(texto, tipo, ui::mbOK);
        if (focaItem && visivel) janela->FocaEditAposMensagem();
        ui::Abort();
    };
    // Focuses one given control, for rules that can point at the exact field to correct, and does
    // nothing while the item window is hidden.
    auto focaJanela = [&](QWidget* w) {
        if (visivel) Foca(w);
    };
    // 1. Price table: an item keeps a table of its own only when it differs from the order's.
    double T = num(m, "SEQUENCIAL_TABELA_PRECO");
    // With order table 5, an item on table 5 gives T = 5 and its own field goes back to null,
    // while an item on table 7 gives T = 7 and keeps it. The clearing matters because the item
    // statement shows the order's table for an item that has none, and saving that value would pin
    // the item to it.
    if (num(i, "SEQUENCIAL_TABELA_PRECO") != 0) {
        T = num(i, "SEQUENCIAL_TABELA_PRECO");
        if (T == num(m, "SEQUENCIAL_TABELA_PRECO")) i.FieldByName("SEQUENCIAL_TABELA_PRECO").Clear();
        // The field is read again here on purpose: if the line above cleared it, it now reads 0
        // and there is no separate table to validate.
        if (janela && num(i, "SEQUENCIAL_TABELA_PRECO") != 0) janela->validaTabelaPrecoItem(nullptr);
    }
    // 2. The average the item window shows is read as the number it holds (the caption, with its
    // thousands separator, is never parsed back).
    const double media = janela ? janela->ValorMedia : 0;
    // 3.
    if (inserindo || mudou(i, "VALOR_TOTAL")) vExecutouAtualizacaoLimiteCredCliente = false;
    // 4. Item limit.
    if (limite_itens_pedido > 0 && inserindo &&
        QuantidadeItensPedido(num(m, "SEQUENCIAL_PEDIDO")) >= limite_itens_pedido)
        recusa("Quantidade de itens maior que a quantidade permitida.", ui::MsgDlgType::mtWarning, true);
    // 5.
    if (old_sequencial_produto == 0) old_sequencial_produto = num(i, "SEQUENCIAL_PRODUTO");
    // 6. Shipping mode of an item with lots: an ordinary error, for the error window.
    if (!inserindo && mudou(i, "MODO_EMBARQUE") &&
        ValorSQL("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :I",
              {{"I", i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant()}})
                .asFloat() > 0) {
        // The focus call comes first because the throw leaves the method. The change is refused
        // when the item has at least one lot row, whatever the new mode is.
        if (visivel) janela->FocaEditAposMensagem();
        throw std::runtime_error("Existe Expedição efetuada para este item!\nFaça o estorno para poder alterar a "
                                 "\"Forma de Expedição\"!");
    }
    // 7. Quantity.
    if (num(i, "QUANTIDADE") <= 0)
        recusa("Valor inválido para o campo quantidade.\nValor informado: " + txt(i, "QUANTIDADE"),
               ui::MsgDlgType::mtWarning, true);
    // 8. The agent's product lines.
    const db::Value codigoProduto = i.FieldByName("CODIGO_PRODUTO").AsVariant();
    // The count joins the product by its typed code, so a code that matches no product also gives
    // 0 and is refused here, before the product is looked up below.
    if (ValorSQL("SELECT COUNT(*) FROM MERIX_VEN.LINHA_REPRESENTANTE LR, MERIX_VEN.PRODUTO P"
              " WHERE P.CODIGO_PRODUTO = :P AND LR.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"
              " AND LR.CODIGO_REPRESENTANTE = :R",
              {{"P", codigoProduto}, {"R", m.FieldByName("CODIGO_REPRESENTANTE").AsVariant()}})
            .asFloat() == 0)
        recusa("Este produto pertence a uma linha que não está liberada para o agente.\nVerifique as preferências do "
               "cadastro do agente.",
               ui::MsgDlgType::mtWarning, true);
    // 9. Product.
    {
        // Resolves the typed code to the product's key. The price, factor and membership steps
        // below search by that key, so this must run before them.
        db::Query p("Data_Base");
        p.SQL.setText("SELECT P.SEQUENCIAL_PRODUTO, P.PESO_LIQUIDO, M.TIPO_MATERIAL FROM MERIX_VEN.PRODUTO P,"
                      " MERIX_MAT.MATERIAL M WHERE P.CODIGO_PRODUTO = :P AND M.CODIGO_MATERIAL(+) = P.CODIGO_MATERIAL");
        // The outer join keeps a product that has no material; its TIPO_MATERIAL then reads as
        // empty and the weight requirement applies to it.
        p.ParamByName("P").AsVariant(codigoProduto);
        p.Open();
        if (!p.Eof()) {
            i.FieldByName("SEQUENCIAL_PRODUTO").AsVariant(p.FieldByName("SEQUENCIAL_PRODUTO").AsVariant());
            // Net weight must be above zero unless the material type is "S"; a null weight reads
            // as 0 and is refused as well.
            if (num(p, "PESO_LIQUIDO") <= 0 && txt(p, "TIPO_MATERIAL") != "S")
                recusa("Produto sem Peso Líquido Cadastrado!", ui::MsgDlgType::mtWarning, true);
        }
    }
    // 10. Units and weight.
    const std::string tipo = txt(i, "TIPO_UNIDADE_MEDIDA");
    const bool unidade = tipo == "U" || tipo == "UN";
    // The typed quantity is either units or weight, and the other figure comes from the item
    // window. An item of 10 UN gives unidades = 10 and takes peso from MediaPeso; one of 10 KG
    // gives peso = 10 and takes unidades from MediaQuantidade. Both are kept aside and written
    // only at the end.
    const double unidades = unidade ? num(i, "QUANTIDADE") : (janela ? janela->MediaQuantidade : 0);
    const double peso = unidade ? (janela ? janela->MediaPeso : 0) : num(i, "QUANTIDADE");
    // 11-12. The factor quantity of the price.
    double Q;
    if (Lista->vExibirQtdeNegociadaMixProduto) {
        // In this mode the larger of the item's quantity and the order's expected quantity sets
        // the price: 30 on an order expecting 500 is priced as 500.
        Q = std::max(num(i, "QUANTIDADE"), num(m, "QUANTIDADE_PREVISTA"));
    } else if (inserindo || mudou(i, "QUANTIDADE")) {
        // This is a substring search in "KG,P", and an empty text is found in any string, so the
        // separate test for empty keeps an item without a unit from being treated as one sold by
        // weight.
        const bool porPeso = std::string("KG,P").find(tipo) != std::string::npos && !tipo.empty();
        // The factor function expects a count here, so an item sold by weight passes the window's
        // average figure rather than its kilos.
        const double base = porPeso ? media : num(i, "QUANTIDADE");
        Q = ValorSQL("SELECT MERIX_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(:T, :P, :Q) FROM DUAL",
                  {{"T", db::Value(T)}, {"P", i.FieldByName("SEQUENCIAL_PRODUTO").AsVariant()}, {"Q", db::Value(base)}})
                .asFloat();
    } else {
        // With the quantity unchanged, the factor the item statement calculated when the row was
        // read is reused and no further query is made.
        Q = num(i, "QUANTIDADE_ITEM_FATOR");
    }
    // 13. The price row.
    const bool campanha = num(i, "ID_CAMPANHA_FIFO") > 0;
    // Fetches the price row the following rules read. The weight argument is fixed at 0 and Q
    // travels as the expected quantity. The product key must already be the one resolved in step
    // 9, and T the table chosen in step 1.
    ConsultaPrecoTabela(T, num(i, "SEQUENCIAL_PRODUTO"), num(m, "CODIGO_EMPRESA"), num(m, "CODIGO_CLIENTE"),
                        num(m, "SEQUENCIAL_CONDICAO_PAGAMENTO"), sequencial_linha, num(m, "SEQUENCIAL_REGIAO_VENDA"),
                        num(m, "CODIGO_REPRESENTANTE"), num(m, "ID_ESPECIE_COBRANCA"), num(m, "ID_SECAO_COMERCIAL"), 0, Q,
                        num(i, "SEQUENCIAL_ITEM_PEDIDO"), num(i, "ID_CAMPANHA_FIFO"),
                        m.FieldByName("DATA_EMISSAO").AsVariant());
    db::Query& pp = Q_PPL_TABELA_PRECO;
    // A null VENDA_LIBERADA reads as 0, so the sale is refused unless the price row explicitly
    // says 1.
    if (num(pp, "VENDA_LIBERADA") != 1)
        recusa("Este produto não está liberado na tabela de preço ! ", ui::MsgDlgType::mtWarning, true);
    // 14. FIFO floor.
    const double piso = num(i, "SEQUENCIAL_PRODUTO") > 0 && campanha ? num(pp, "PRECO_FIFO") : 0;
    // The floor is 0 outside a FIFO campaign. An empty text from RecusaFifo means that the price
    // is accepted; otherwise the text is the message to show.
    const std::string fifo = pedido::item::RecusaFifo(piso, num(i, "VALOR_UNITARIO"));
    if (!fifo.empty()) {
        // Quantity and price are emptied before the refusal, since nothing after recusa runs; the
        // user has to type both again.
        i.FieldByName("QUANTIDADE").Clear();
        i.FieldByName("VALOR_UNITARIO").Clear();
        recusa(fifo, ui::MsgDlgType::mtWarning, true);
    }
    // 15. Price bands.
    pedido::item::LinhaPreco l;
    // The price row is copied into a plain structure so that FaixaPreco can decide without
    // touching a dataset. Null prices arrive there as 0.
    l.precoFifo = num(pp, "PRECO_FIFO");
    l.precoTabela = num(pp, "PRECO_TABELA");
    l.precoMinimo = num(pp, "PRECO_MINIMO");
    l.precoMinimoTabela = num(pp, "PRECO_MINIMO_TABELA");
    l.precoLiberado = num(pp, "PRECO_LIBERADO");
    l.precoAcordo = num(pp, "PRECO_ACORDO");
    l.precoBase = num(pp, "PRECO_BASE");
    l.precoPromocao = num(pp, "PRECO_PROMOCAO");
    l.precoMaximo = num(pp, "PRECO_MAXIMO");
    l.pesoMinimoNegociado = num(pp, "PESO_MINIMO_NEGOCIADO");
    l.tabelaPrecoBase = num(pp, "TABELA_PRECO_BASE");
    // What counts is whether the product has a base product at all, so the field is tested for
    // null rather than read as a number.
    l.temProdutoBase = !pp.FieldByName("SEQUENCIAL_PRODUTO_BASE").IsNull();
    l.numeroTabelaBase = txt(pp, "NUMERO_TABELA_BASE");
    pedido::item::ContextoFaixa c;
    {
        db::Query& par = Lista->Q_Parametros;
        db::Field* f = par.Active() && !par.IsEmpty() ? par.FindField("ITEM_PEDIDO_ABAIXO_TABELA") : nullptr;
        // Selling below the table needs an explicit nonzero parameter; a closed or empty parameter
        // query, a missing field and a null all leave it off.
        c.abaixoTabela = f && !f->IsNull() && f->AsFloat() != 0;
    }
    c.condicaoAcrescer = num(m, "CONDICAO_DESCONTO_ACRESCER") == 1;
    // The tests short-circuit: ValidaTabelaPreco is called only when neither the below-table
    // parameter nor the surcharge condition has already ruled the table out.
    c.usaTabela = !c.abaixoTabela && !c.condicaoAcrescer && ValidaTabelaPreco();
    c.campanha = campanha;
    c.codigoProduto = txt(i, "CODIGO_PRODUTO");
    // The result carries optional values, and one that is absent means that the row's field stays
    // as it is. The order below is deliberate: the negotiated minimum weight is stored even if the
    // price is then refused, while the table and minimum prices are stored only after it has been
    // accepted.
    const auto faixa = pedido::item::FaixaPreco(c, l, num(i, "VALOR_UNITARIO"));
    if (faixa.pesoMinimoNegociado) i.FieldByName("PESO_MINIMO_NEGOCIADO").AsFloat(*faixa.pesoMinimoNegociado);
    if (!faixa.recusa.empty()) {
        ui::Messages::MessageDlg(faixa.recusa, ui::MsgDlgType::mtWarning, ui::mbOK);
        // The refusal says whether the product or the price is to be corrected. The cast gives
        // both branches the common type QWidget*, which the conditional needs.
        if (janela) focaJanela(faixa.foco == pedido::item::Foco::Produto ? static_cast<QWidget*>(janela->Codigo_Produto)
                                                                         : janela->DBEdit3);
        ui::Abort();
    }
    // A provisional value: the commission step below may overwrite VALOR_UNITARIO_TABELA, so it
    // must stay after this one.
    if (faixa.valorUnitarioTabela) i.FieldByName("VALOR_UNITARIO_TABELA").AsFloat(*faixa.valorUnitarioTabela);
    if (faixa.valorUnitarioMinimo) i.FieldByName("VALOR_UNITARIO_MINIMO").AsFloat(*faixa.valorUnitarioMinimo);
    if (faixa.validaMaximo)
        ValidaPrecoMaximo(ArredondaCasas(4, num(i, "VALOR_UNITARIO")), ArredondaCasas(4, l.precoLiberado),
                          ArredondaCasas(4, l.precoMaximo));
    // 16. Commission composition "O": the table price the commission is composed on.
    {
        // Only a representative whose commission type has composition "O" gets here with a change;
        // for the others the table price set above stands.
        db::Query t("Data_Base");
        t.SQL.setText("SELECT T.COMPOSICAO FROM MERIX_FIN.REPRESENTANTE R, MERIX_FIN.TIPO_COMISSAO T"
                      " WHERE R.CODIGO_REPRESENTANTE = :R AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO");
        t.ParamByName("R").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
        t.Open();
        if (!t.Eof() && txt(t, "COMPOSICAO") == "O") {
            if (Configuracao("VALOR_UNITARIO_TABELA_PRECO").asString() != "T") {
                // Without the "T" setting the price row already in memory is enough: its minimum
                // table price when the price fell in the table band, otherwise 0.
                i.FieldByName("VALOR_UNITARIO_TABELA").AsFloat(faixa.bandaTabela ? l.precoMinimoTabela : 0);
            } else {
                i.FieldByName("VALOR_UNITARIO_TABELA")
                    .AsVariant(ValorSQL("SELECT MERIX_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:T, :P, :L, :C, :CL, :RG)"
                                     " FROM DUAL",
                                     {{"T", db::Value(T)},
                                      {"P", i.FieldByName("SEQUENCIAL_PRODUTO").AsVariant()},
                                      {"L", db::Value(double(sequencial_linha))},
                                      {"C", m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant()},
                                      {"CL", m.FieldByName("CODIGO_CLIENTE").AsVariant()},
                                      {"RG", m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsVariant()}}));
            }
        }
    }
    // 17. The value change.
    const double D = ArredondaCasas(2, inserindo ? num(i, "VALOR_TOTAL") : num(i, "VALOR_TOTAL") - antigo(i, "VALOR_TOTAL"));
    // 18. Credit.
    if (inserindo || D > 0) {
        // An insert is checked always, a change only when it raises the total. Lowering an item
        // from 100.00 to 90.00 gives D = -10.00 and skips these limits, so a client already over
        // the limit can still have an item reduced.
        Q_Credito_Cliente.Close();
        Q_Cliente.Close();
        // The client statement may lack either parameter, so each is looked for before it is
        // bound.
        if (Q_Cliente.Params.FindParam("CODIGO_ENTIDADE")) Q_Cliente.ParamByName("CODIGO_ENTIDADE").AsVariant(m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsVariant());
        if (Q_Cliente.Params.FindParam("CODIGO_EMPRESA")) Q_Cliente.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        Q_Cliente.Open();
        // Same contract as recusa, but with a titled warning box and no change of focus.
        auto advertencia = [&](const char* texto) {
            ui::Messages::MessageBox(texto, ".:: Advertência ::.", ui::MB_ICONWARNING | ui::MB_OK);
            ui::Abort();
        };
        // The general credit limit is tested first; after it exactly one of two limits applies,
        // per day when TIPO_LIMITE_PEDIDO is "D" and per order for any other value, including an
        // empty one.
        if (UltrapassouLimiteCredito(D, true)) advertencia("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        if (txt(Q_Cliente, "TIPO_LIMITE_PEDIDO") != "D") {
            if (UltrapassouLimitePedido(D)) advertencia("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        } else if (UltrapassouLimiteDia(D)) {
            advertencia("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
        }
    }
    // 19 waits for the last rule: the header's total changes only when the row is accepted.
    // 20. Table membership.
    if (ValorSQL("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T AND SEQUENCIAL_PRODUTO = :P",
              {{"T", db::Value(T)}, {"P", i.FieldByName("SEQUENCIAL_PRODUTO").AsVariant()}})
            .asFloat() == 0)
        recusa("Este produto não pertence à esta tabela! ", ui::MsgDlgType::mtWarning, true);
    // 21. Shipping state as stored.
    if (Lista->origem != "BO") {
        // The shipping state is read again from the database rather than taken from the row, which
        // may have been loaded before lots were recorded.
        db::Query e("Data_Base");
        e.SQL.setText("SELECT IT.EXPEDIDO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO, COUNT(L.ID_ITEM_PEDIDO_LOTE) LOTES"
                      " FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.ITEM_PEDIDO_LOTE L"
                      " WHERE IT.SEQUENCIAL_ITEM_PEDIDO = :I AND L.SEQUENCIAL_ITEM_PEDIDO(+) = IT.SEQUENCIAL_ITEM_PEDIDO"
                      " GROUP BY IT.EXPEDIDO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO");
        e.ParamByName("I").AsVariant(i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
        e.Open();
        // Because of the outer join, a stored item without lots still returns one row, with LOTES
        // = 0, and an item not yet inserted returns none. Both cases go to the branch that resets
        // the shipping fields.
        if (!e.Eof() && num(e, "LOTES") >= 1) {
            i.FieldByName("QUANTIDADE_EXPEDIDO").AsVariant(e.FieldByName("QUANTIDADE_EXPEDIDO").AsVariant());
            i.FieldByName("QUANTIDADE_PESO").AsVariant(e.FieldByName("QUANTIDADE_PESO").AsVariant());
            // The stored EXPEDIDO goes into EXPEDIDO_ITEM because the write statements bind the
            // column from there; the row's own EXPEDIDO is a count of lots.
            i.FieldByName("EXPEDIDO_ITEM").AsVariant(e.FieldByName("EXPEDIDO").AsVariant());
        } else {
            i.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(0);
            i.FieldByName("QUANTIDADE_PESO").AsFloat(0);
            i.FieldByName("EXPEDIDO_ITEM").AsFloat(0);
        }
    }
    // 22.
    if (janela && num(i, "QUANTIDADE") != janela->Quantidade && num(i, "QUANTIDADE") > janela->Quantidade)
        i.FieldByName("EXPEDIDO_ITEM").AsFloat(0);
    // 23. Shipping mode.
    if (!Lista->ProcessoSimplificadoExpedicaoManual) {
        // Runs after the two steps above and so has the last word on the flag: "B" marks the item
        // as shipped at once, while "L" clears the mark only when neither quantity nor weight has
        // been shipped.
        if (txt(i, "MODO_EMBARQUE") == "B") i.FieldByName("EXPEDIDO_ITEM").AsFloat(1);
        else if (txt(i, "MODO_EMBARQUE") == "L" && num(i, "QUANTIDADE_EXPEDIDO") == 0 && num(i, "QUANTIDADE_PESO") == 0)
            i.FieldByName("EXPEDIDO_ITEM").AsFloat(0);
    }
    // 24. Unit price.
    if (num(i, "VALOR_UNITARIO") < piso && campanha) {
        // In a campaign a price under the floor is raised to it.
        i.FieldByName("VALOR_UNITARIO").AsFloat(piso);
    } else {
        // The price is cut to four places, not rounded: 12.34569 is saved as 12.3456.
        i.FieldByName("VALOR_UNITARIO")
            .AsVariant(ValorSQL("SELECT TRUNC(:VALOR, 4) FROM DUAL", {{"VALOR", db::Value(num(i, "VALOR_UNITARIO"))}}));
    }
    // 25. Zero price.
    if (num(i, "VALOR_UNITARIO") == 0) {
        // The test comes after the cut on purpose: a typed price of 0.00004 has become 0 by now
        // and is refused too.
        ui::Messages::MessageDlg("O item está com o valor unitário zerado. Verifique!", ui::MsgDlgType::mtError, ui::mbOK);
        if (janela) focaJanela(janela->DBEdit3);
        ui::Abort();
    }
    // 26. Billing product.
    if (i.FieldByName("CODIGO_PRODUTO_FATURAMENTO").IsNull())
        i.FieldByName("SEQUENCIAL_PRODUTO_FATURAMENTO").Clear();
    else
        i.FieldByName("SEQUENCIAL_PRODUTO_FATURAMENTO")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "",
                                           i.FieldByName("CODIGO_PRODUTO_FATURAMENTO").AsVariant()));
    // 27. Billing unit.
    const std::string unidadeFat = txt(i, "UNIDADE_MEDIDA_FATURAMENTO");
    // A unit made up of blanks counts as not informed and skips the check.
    if (!unidadeFat.empty() && unidadeFat.find_first_not_of(' ') != std::string::npos) {
        // The conversion is looked up for the billing product when there is one, otherwise for the
        // item's own product.
        const db::Value produtoFat = txt(i, "CODIGO_PRODUTO_FATURAMENTO").empty()
                                         ? i.FieldByName("CODIGO_PRODUTO").AsVariant()
                                         : i.FieldByName("CODIGO_PRODUTO_FATURAMENTO").AsVariant();
        if (ValorSQL("SELECT COUNT(*) FROM MERIX_MAT.CONVERSAO_UNIDADE C, MERIX_MAT.UNIDADE_MEDIDA U, MERIX_VEN.PRODUTO P"
                  " WHERE P.CODIGO_PRODUTO = :P AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
                  " AND C.UNIDADE_MEDIDA_CONVERSAO = :U AND U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO",
                  {{"P", produtoFat}, {"U", db::Value(unidadeFat)}})
                .asFloat() == 0)
            recusa("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade "
                   "do cadastro de produto.",
                   ui::MsgDlgType::mtWarning, true);
    }
    // 28. Billing criterion.
    if (janela && janela->vVisualizaCriterioFat == 1 && unidadeFat == janela->vUnidadeMedida) {
        ui::Messages::MessageDlg("A unidade de medida do critério de faturamento tem que ser diferente da unidade de "
                                 "medida informada no folder geral opção \"Tipo de Medida\".",
                                 ui::MsgDlgType::mtError, ui::mbOK);
        // The message is shown before the focus moves, and the post ends right after.
        focaJanela(janela->DBEdit6);
        ui::Abort();
    }
    // 29.
    if (janela) janela->VerificaExpedicao();
    // 30. Commission right.
    if (!inserindo && Lista->origem != "BO" && janela && !janela->ValidaPermissaoUsuario(num(i, "COMISSAO")))
        ui::Abort();
    // 31. Order grouping.
    const bool mudouFaturamento = mudou(i, "SEQUENCIAL_PRODUTO_FATURAMENTO") || mudou(i, "UNIDADE_MEDIDA_FATURAMENTO") ||
                                  mudou(i, "QUANTIDADE_FATURAMENTO") || mudou(i, "VALOR_UNITARIO_FATURAMENTO") ||
                                  mudou(i, "SEQUENCIAL_PRODUTO") || mudou(i, "QUANTIDADE");
    // A price change alone matters to the grouping only when the window shows the billing
    // criterion; without a window it does not count.
    const bool soPreco = mudou(i, "VALOR_UNITARIO") && janela && janela->vVisualizaCriterioFat == 1;
    // New items pass without this check; it guards changes to existing ones, and only where the
    // company uses platform orders.
    if (!inserindo && (mudouFaturamento || soPreco) && Configuracao("UTILIZA_PEDIDO_PLATAFORMA").asString() == "1") {
        const db::Value pedidoSeq = m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant();
        if (num(m, "PEDIDO_PLATAFORMA") == 1) {
            // Grouped while any of its grouping rows has no invoice or a standing one (the order's
            // header save reads the grouping the same way).
            db::Query g("Data_Base");
            // The second column counts grouping rows whose invoice is not in state "C", a missing
            // invoice included. Three rows with two at "C" and one without an invoice give 3 and
            // 1, which refuses the change; if all three are at "C" the result is 3 and 0 and the
            // change passes. NVL covers the sum over no rows, which is null.
            g.SQL.setText("SELECT COUNT(*), NVL(SUM(CASE WHEN NVL(N.SITUACAO, 'X') <> 'C' THEN 1 ELSE 0 END), 0)"
                          " FROM MERIX_VEN.ITEM_DISTRIBUICAO_PEDIDO I JOIN MERIX_VEN.DISTRIBUICAO_PEDIDO DP"
                          " ON DP.ID_DISTRIBUICAO_PEDIDO = I.ID_DISTRIBUICAO_PEDIDO"
                          " LEFT JOIN MERIX_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = DP.SEQUENCIAL_NOTA_SAIDA"
                          " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO");
            g.ParamByName("PEDIDO").AsVariant(pedidoSeq);
            g.Open();
            if (g.Fields(0).AsInteger() != 0 && g.Fields(1).AsInteger() >= 1)
                recusa("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!",
                       ui::MsgDlgType::mtError);
        } else if (ValorSQL("SELECT COUNT(*) FROM MERIX_VEN.DISTRIBUICAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", pedidoSeq}})
                       .asFloat() > 0) {
            // An order that is not itself a platform order is refused when it was generated by a
            // grouping, which its own row in DISTRIBUICAO_PEDIDO shows.
            recusa("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário Desfazer o "
                   "Agrupamento para efetuar a alteração!",
                   ui::MsgDlgType::mtError);
        }
    }
    // 32. Invoiced order.
    if (ValorSQL("SELECT SITUACAO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
              {{"P", m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant()}})
            .asString() == "F")
        recusa("Alteração não permitida! O Pedido já foi faturado!", ui::MsgDlgType::mtError);
    // 33. Re-invoicing.
    if (Lista->origem == "BO" && mudou(i, "QUANTIDADE")) {
        // The shipped figures are derived again from the new quantity, replacing what step 21 left
        // alone for this origin.
        const double q = num(i, "QUANTIDADE"), bruto = num(i, "PESO_BRUTO");
        if (tipo != "P" && tipo != "KG") {
            i.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(q);
            const double embalagem = num(i, "QUANTIDADE_EMBALAGEM");
            // With q = 10, bruto = 12 and 4 per package the weight is 10 * 12 / 4 = 30. If the
            // product's unit is "P", or the package quantity is 0, there is no division and the
            // result is 120.
            i.FieldByName("QUANTIDADE_PESO")
                .AsFloat(txt(i, "CODIGO_UNIDADE_MEDIDA") != "P" && embalagem != 0 ? q * bruto / embalagem : q * bruto);
        } else {
            i.FieldByName("QUANTIDADE_PESO").AsFloat(q);
            // For weight items the units come from the division: 100 kg at 12.5 gives 8. A zero
            // unit weight gives 0 units instead of a division by zero.
            i.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(bruto != 0 ? std::nearbyint(q / bruto) : 0);
        }
        const double pesoBruto =
            ValorSQL("SELECT MERIX_VEN.PESO_BRUTO_PRODUTO(:P, :Q, 0, :E) FROM DUAL",
                  {{"P", i.FieldByName("SEQUENCIAL_PRODUTO").AsVariant()},
                   {"Q", db::Value(q)},
                   {"E", i.FieldByName("QUANTIDADE_EXPEDIDO").AsVariant()}})
                .asFloat();
        // A result of 0, which is also what a null from the function reads as, leaves the stored
        // gross weight alone.
        if (pesoBruto > 0) i.FieldByName("QUANTIDADE_PESO_BRUTO").AsFloat(pesoBruto);
    }
    // 34. Items per invoice.
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        // The current item is left out of the count and added back as 1, so inserts and changes
        // are measured alike. With a limit of 20, 19 other items pass and 20 are refused.
        const double outros = ValorSQL("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"
                                    " AND SEQUENCIAL_ITEM_PEDIDO <> :I",
                                    {{"P", m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant()},
                                     {"I", i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant()}})
                                  .asFloat();
        if (outros + 1 > v_total_itens_nota)
            recusa("Este pedido excedeu o total de " + pedido::item::Simples(v_total_itens_nota) +
                       " itens! Por favor, gere um novo pedido! ",
                   ui::MsgDlgType::mtError, true);
    }
    // 35. The client's purchase data.
    if (vExigeInfPedidoCompraXML == 1) {
        // Null, zero and negative item numbers are all refused. The two client fields are checked
        // one after the other, so a row lacking both shows one message per attempt.
        if (num(i, "CODIGO_ITEM_PEDIDO_CLIENTE") <= 0) {
            ui::Messages::MessageDlg("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!",
                                     ui::MsgDlgType::mtWarning, ui::mbOK);
            if (janela) focaJanela(janela->edtItemPedidoCliente);
            ui::Abort();
        }
        if (txt(i, "CODIGO_PRODUTO_CLIENTE").empty()) {
            ui::Messages::MessageDlg("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!",
                                     ui::MsgDlgType::mtWarning, ui::mbOK);
            if (janela) focaJanela(janela->edtCodigoProdutoCliente);
            ui::Abort();
        }
    }
    // 36. Auxiliary quantity.
    if (vExigeInfQtdeAuxiliar == 1 && txt(i, "MODO_EMBARQUE") == "B" && num(i, "QUANTIDADE_AUXILIAR") <= 0) {
        // Required only for items in mode "B"; the other modes may leave it empty.
        ui::Messages::MessageDlg("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!",
                                 ui::MsgDlgType::mtWarning, ui::mbOK);
        if (janela) focaJanela(janela->DBEdit10);
        ui::Abort();
    }
    // 37-39.
    if (tipo == "P" || tipo == "KG") i.FieldByName("PESO_MEDIO_ESTOQUE").AsFloat(janela ? janela->xPeso : 0);
    // The figures worked out in step 10 are stored here, once no rule can refuse the row any more.
    i.FieldByName("QUANTIDADE_ITEM").AsFloat(unidades);
    i.FieldByName("PESO_ITEM").AsFloat(peso);
    // The grid shows "KG" and "UN" while the table stores "P" and "U". The earlier rules used the
    // copy in tipo, so translating the field this late does not affect them.
    if (tipo == "KG") i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("P");
    else if (tipo == "UN") i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("U");
    // 19. Every rule passed: the header's total takes the change.
    editaCabecalho();
    // Adds the difference, not the item's total: an item going from 100.00 to 130.50 gives D =
    // 30.50, and an order of 1000.00 becomes 1030.50. An inserted item adds its whole total. Doing
    // this earlier would leave the header wrong whenever a later rule refused the row.
    m.FieldByName("Valor_Total").AsFloat(num(m, "Valor_Total") + D);
}
