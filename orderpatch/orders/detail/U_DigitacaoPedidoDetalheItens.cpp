// The order detail window's item rows: the item statement with its computed columns, the write
// statements, the dataset events that keep the header's total, weight, credit and store
// distribution in step, and the add and delete buttons that open the order item window.
#include <cmath>

#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

using pedido::item::Configuracao;


// A closed dataset, a missing field and a null all read as 0, so the handlers below can query the
// header or the items without first checking that they are open.
double numero(db::Dataset& d, const char* campo) {
    db::Field* f = d.Active() ? d.FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Same leniency for text: absent data reads as an empty string and so matches none of the state
// codes tested below.
std::string textoCampo(db::Dataset& d, const char* campo) {
    db::Field* f = d.Active() ? d.FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// Every column a change writes; the commission change writes the same and COMISSAO and
// QUANTIDADE_ORIGINAL besides (it used to drop the observation, the auxiliary quantity, the item's
// table, the client's codes, the stock weight, the drawback number and the shipped quantities).
// The insert's columns. Kept as lists so the statements and their tests read the same names.
const char* const kAlteracao[] = {
    "SEQUENCIAL_PRODUTO", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_UNITARIO_TABELA", "ACRESCIMO_FINANCEIRO", "DESCONTO",
    "TIPO_UNIDADE_MEDIDA", "DATA_VALIDADE", "MODO_EMBARQUE", "PRECO_CUSTO", "EXPEDIDO", "PESO_MINIMO_EXPEDICAO",
    "PERMITE_CARREGAR_PRODUCAO_DIA", "PESO_BRUTO", "SEQUENCIAL_PRODUTO_FATURAMENTO", "UNIDADE_MEDIDA_FATURAMENTO",
    "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO", "DESATIVAR_CONTRATO", "ID_ORDEM_VENDA",
    "LIMITE_CREDITO_CLIENTE", "ID_DESTINO_ABATE", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO",
    "PESO_MINIMO_NEGOCIADO", "VALOR_UNITARIO_MINIMO", "CODIGO_ITEM_PEDIDO_CLIENTE", "CODIGO_PRODUTO_CLIENTE",
    "QUANTIDADE_AUXILIAR", "OBSERVACAO", "PESO_MEDIO_ESTOQUE", "NUMERO_DRAWNBACK", "SEQUENCIAL_TABELA_PRECO"};
// The key, the order, the commission, the original quantity and ID_CAMPANHA_FIFO are written on
// insert, and of these the plain change statement writes none. The campaign is in neither change
// statement, so it stays as inserted. DATA_VALIDADE and the shipped quantities are the reverse:
// they are written on a change but not on an insert.
const char* const kInsercao[] = {
    "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO", "SEQUENCIAL_PEDIDO", "QUANTIDADE", "VALOR_UNITARIO",
    "VALOR_UNITARIO_TABELA", "ACRESCIMO_FINANCEIRO", "DESCONTO", "TIPO_UNIDADE_MEDIDA", "MODO_EMBARQUE", "PRECO_CUSTO",
    "EXPEDIDO", "PESO_MINIMO_EXPEDICAO", "COMISSAO", "QUANTIDADE_ORIGINAL", "PERMITE_CARREGAR_PRODUCAO_DIA",
    "PESO_BRUTO", "SEQUENCIAL_PRODUTO_FATURAMENTO", "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO",
    "VALOR_UNITARIO_FATURAMENTO", "DESATIVAR_CONTRATO", "ID_ORDEM_VENDA", "LIMITE_CREDITO_CLIENTE", "ID_DESTINO_ABATE",
    "PESO_MINIMO_NEGOCIADO", "VALOR_UNITARIO_MINIMO", "CODIGO_ITEM_PEDIDO_CLIENTE", "CODIGO_PRODUTO_CLIENTE",
    "QUANTIDADE_AUXILIAR", "OBSERVACAO", "PESO_MEDIO_ESTOQUE", "NUMERO_DRAWNBACK", "ID_CAMPANHA_FIFO",
    "SEQUENCIAL_TABELA_PRECO"};

// The bind a column takes from the row: the stored flag EXPEDIDO comes from EXPEDIDO_ITEM (the
// row's EXPEDIDO counts lots), the original quantity is the new quantity, the unit code goes back
// to its stored letter, and two flags are written as 0 when empty.
std::string bind(const std::string& c) {
    if (c == "EXPEDIDO") return ":EXPEDIDO_ITEM";
    if (c == "QUANTIDADE_ORIGINAL") return ":QUANTIDADE";
    // 'KG' is stored as 'P' and 'UN' as 'U'; any other value passes through. The save already puts
    // the letters in the row, and those pass unchanged.
    if (c == "TIPO_UNIDADE_MEDIDA") return "DECODE(:TIPO_UNIDADE_MEDIDA, 'KG', 'P', 'UN', 'U', :TIPO_UNIDADE_MEDIDA)";
    if (c == "ACRESCIMO_FINANCEIRO" || c == "DESATIVAR_CONTRATO") return "NVL(:" + c + ", 0)";
    return ":" + c;
}

// Builds the UPDATE from a column list, with the extra columns appended after it. The array's
// length is deduced from the argument, so a name added to the list enters the statement with no
// count to adjust. The row is found by the OLD_ value of its key.
template <size_t N>
std::string alteracao(const char* const (&colunas)[N], std::initializer_list<const char*> extras) {
    std::string s = "UPDATE MERIX_VEN.ITEM_PEDIDO SET ";
    bool primeiro = true;
    auto junta = [&](const std::string& c) {
        // Each column adds a pair such as "QUANTIDADE = :QUANTIDADE", with a comma before all but
        // the first.
        s += (primeiro ? "" : ", ") + c + " = " + bind(c);
        primeiro = false;
    };
    for (const char* c : colunas) junta(c);
    for (const char* c : extras) junta(c);
    return s + " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";
}

// Column names and values are collected in the same pass over one list, so each value stays in the
// position of its column.
std::string insercao() {
    std::string cols, vals;
    for (const char* c : kInsercao) {
        cols += std::string(cols.empty() ? "" : ", ") + c;
        vals += (vals.empty() ? "" : ", ") + bind(c);
    }
    return "INSERT INTO MERIX_VEN.ITEM_PEDIDO (" + cols + ") VALUES (" + vals + ")";
}

// Runs `passo` with the button's click handler detached, reattached on every way out.
template <class F>
void semClique(ui::TButton* b, F&& passo) {
    // The handler is moved out for as long as the step runs, so another click on the button while
    // the item window is open does not start the action again.
    auto clique = std::move(b->OnClick);
    b->OnClick = nullptr;
    // The restoring is done by a destructor so that it also happens when the step ends in an
    // exception or an abort. It holds the handler by reference, so clique must be declared before
    // devolve and thus outlive it.
    struct Devolve {
        ui::TButton* b;
        std::function<void()>& c;
        ~Devolve() { b->OnClick = std::move(c); }
    } devolve{b, clique};
    passo();
}

// The item window of one action: created into its global, freed and cleared on every way out.
struct JanelaItem {
    // The window is published in a global because the dataset events reach it there: the
    // before-post rules and the stock warning read it to know whether an item window exists.
    explicit JanelaItem(TF_DigitacaoPedidoDetalhe* d) {
        F_DigitacaoPedidoDetalheProduto = new TF_DigitacaoPedidoDetalheProduto(d);
    }
    // The global is cleared before the delete, so code that runs during the window's destruction
    // finds no window instead of one half destroyed.
    ~JanelaItem() {
        TF_DigitacaoPedidoDetalheProduto* j = F_DigitacaoPedidoDetalheProduto;
        F_DigitacaoPedidoDetalheProduto = nullptr;
        delete j;
    }
};

}  // namespace

// Assembles the item SELECT from SQL fragments shared by several columns, so that the total, the
// weight and the counts use the same notion of unit weight and quantity. Changing a fragment
// changes each column built from it.
std::string TF_DigitacaoPedidoDetalhe::SqlItens() {
    // The inner query reads each row with its product and units; the outer one adds what needs
    // the row's totals (all rounding is the database's, halves away from zero).
    const std::string pesoUnitario = "NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)";
    // The quantity is rounded to three places only for country code 5860 with the foreign currency
    // in use, which is decided by the V_INDICE_DOLAR value bound just before the query opens.
    const std::string quantidade =
        "CASE WHEN CF_.CODIGO_PAIS_EMPRESA = 5860 AND :V_INDICE_DOLAR = CF_.MOEDA_ESTRANGEIRA1 THEN ROUND(IT.QUANTIDADE, 3)"
        " ELSE IT.QUANTIDADE END";
    // The product's weight unit takes precedence; the general unit serves only when it is null.
    const std::string unidadeProduto = "NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)";
    // An unshipped item of 10 units, on a product measured in KG at 2.5 each and priced at 8.00,
    // totals 10 * 2.5 * 8.00 = 200.00. Once shipped with a weight of 24.8 it totals 198.40. A
    // shipped item whose shipped figure is null or zero falls back to the ordered quantity, and a
    // null result becomes 0.
    const std::string total =
        "NVL(ROUND(CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN"
        "   CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND " + unidadeProduto + " = 'KG' THEN"
        "     (CASE WHEN NVL(IT.QUANTIDADE_PESO, 0) <> 0 THEN ROUND(IT.QUANTIDADE_PESO, 3) ELSE " + quantidade +
        " * PR.PESO_LIQUIDO END) * IT.VALOR_UNITARIO"
        "   WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN"
        "     (CASE WHEN NVL(IT.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN IT.QUANTIDADE_EXPEDIDO ELSE " + quantidade +
        " END) * IT.VALOR_UNITARIO"
        "   ELSE (CASE WHEN NVL(IT.QUANTIDADE_PESO, 0) <> 0 THEN ROUND(IT.QUANTIDADE_PESO, 3) ELSE " + quantidade +
        " END) * IT.VALOR_UNITARIO END"
        " ELSE CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND " + unidadeProduto + " = 'KG' THEN " + quantidade + " * " +
        pesoUnitario + " * IT.VALOR_UNITARIO ELSE " + quantidade + " * IT.VALOR_UNITARIO END END, 2), 0)";
    // A zero or missing unit weight becomes null, so the divisions that use it yield null, which
    // the callers turn into 0, instead of failing the whole query.
    const std::string divisor = "NULLIF(NVL(" + pesoUnitario + ", 0), 0)";
    // Units for display, never below 1 for an unshipped item sold by weight: 25 kg at 10 each is
    // 2.5 and shows 3, while 4 kg is 0.4 and shows 1.
    const std::string quantidadeItem =
        "CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN CASE WHEN NVL(IT.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN IT.QUANTIDADE_EXPEDIDO"
        " ELSE IT.QUANTIDADE END"
        " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 1)"
        " WHEN NVL(IT.QUANTIDADE / " + divisor + ", 0) >= 1 THEN ROUND(IT.QUANTIDADE / " + divisor + ") ELSE 1 END";
    // Same cases as the displayed quantity, but neither rounded nor raised to 1, because this
    // value feeds the factor calculation: 4 kg at 10 each stays 0.4.
    const std::string baseFator =
        "CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN CASE WHEN NVL(IT.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN IT.QUANTIDADE_EXPEDIDO"
        " ELSE IT.QUANTIDADE END"
        " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 0)"
        " ELSE NVL(IT.QUANTIDADE / " + divisor + ", 0) END";
    // The window sums repeat the same order total on every row and leave out cancelled items,
    // although those rows are still listed. The insert handler relies on that repetition when it
    // copies the total from another row. NUM_LINHA starts at 0.
    return "SELECT X.*,"
           " SUM(CASE WHEN X.ROTULO = 'CANCELADO' THEN 0 ELSE X.VALOR_TOTAL END) OVER () VALOR_TOTAL_GERAL_PEDIDO,"
           " SUM(CASE WHEN X.ROTULO = 'CANCELADO' THEN 0 ELSE X.QUANTIDADE_ITEM_FATOR END) OVER () TOTAL_QUANTIDADE_ITEM,"
           " ROW_NUMBER() OVER (ORDER BY X.SEQUENCIAL_ITEM_PEDIDO) - 1 NUM_LINHA\n"
           "FROM (SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PRODUTO, IT.SEQUENCIAL_PEDIDO, IT.VALOR_UNITARIO,"
           " IT.VALOR_UNITARIO_TABELA, IT.ACRESCIMO_FINANCEIRO, IT.DESCONTO, IT.DATA_VALIDADE, IT.MODO_EMBARQUE,"
           " IT.PRECO_CUSTO, IT.ROTULO, IT.PESO_MINIMO_EXPEDICAO, IT.ID_CONTRATO, IT.ID_TABELA_PCP, IT.COMISSAO,"
           " IT.SEQUENCIAL_PRODUTO_FATURAMENTO, IT.UNIDADE_MEDIDA_FATURAMENTO, IT.PERMITE_CARREGAR_PRODUCAO_DIA,"
           " IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO, IT.QUANTIDADE_PESO_BRUTO, IT.QUANTIDADE_FATURAMENTO,"
           " IT.VALOR_UNITARIO_FATURAMENTO, IT.ID_ORDEM_VENDA, IT.ID_DESTINO_ABATE, IT.LIMITE_CREDITO_CLIENTE,"
           " IT.PESO_MINIMO_NEGOCIADO, IT.VALOR_UNITARIO_MINIMO, IT.CODIGO_ITEM_PEDIDO_CLIENTE, IT.CODIGO_PRODUTO_CLIENTE,"
           " IT.QUANTIDADE_AUXILIAR, IT.OBSERVACAO, IT.PESO_MEDIO_ESTOQUE, IT.NUMERO_DRAWNBACK,"
           // The item's stored weight and table as they are, beside the columns that show the
           // product's weight and the order's table in their place: the save compares with them.
           " IT.PESO_BRUTO PESO_BRUTO_GRAVADO, IT.SEQUENCIAL_TABELA_PRECO SEQUENCIAL_TABELA_PRECO_GRAVADA,"
           " ROUND(IT.QUANTIDADE, 3) QUANTIDADE, ROUND(IT.QUANTIDADE_ORIGINAL, 3) QUANTIDADE_ORIGINAL,"
           " NVL(IT.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE, NVL(IT.DESATIVAR_CONTRATO, 0) DESATIVAR_CONTRATO,"
           " NVL(IT.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO,"
           " NVL(IT.ID_CAMPANHA_FIFO, 0) ID_CAMPANHA_FIFO, IT.EXPEDIDO EXPEDIDO_ITEM,"
           " CASE WHEN IT.PERMITE_CARREGAR_PRODUCAO_DIA = 1 THEN 'Sim' ELSE 'Não' END SITUACAO_PERMITE_CARREGAR,"
           " DA.DESCRICAO DESCRICAO_DESTINO_ABATE, OV.DESCRICAO DESC_ORDEM_VENDA, UF_.DESCRICAO DESC_UNIDADE_MEDIDA_FAT,"
           " PF.CODIGO_PRODUTO CODIGO_PRODUTO_FATURAMENTO, PF.DESCRICAO NOME_PRODUTO_FATURAMENTO,"
           " UP.DESCRICAO DESC_UNIDADE_PRODUTO, CA.DESCRICAO DESCRICAO_CAMPANHA, TP.NUMERO_TABELA,"
           " TP.DESCRICAO DESCRICAO_TABELA, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME, PR.SEQUENCIAL_LINHA,"
           " PR.TIPO_CLASSIFICACAO, PR.QUANTIDADE_EMBALAGEM,"
           " CASE IT.TIPO_UNIDADE_MEDIDA WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' ELSE IT.TIPO_UNIDADE_MEDIDA END"
           " TIPO_UNIDADE_MEDIDA,"
           " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN 'UNIDADE' ELSE 'QUILOS' END DESC_UNIDADE,"
           " " + unidadeProduto + " CODIGO_UNIDADE_MEDIDA,"
           " CASE WHEN " + unidadeProduto + " = 'KG' THEN PR.PESO_LIQUIDO"
           " ELSE PR.PESO_LIQUIDO / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END PESO_BRUTO,"
           " " + pesoUnitario + " PESO_MEDIO,"
           " (SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO)"
           " EXPEDIDO,"
           " " + total + " VALOR_TOTAL,"
           " IT.QUANTIDADE_FATURAMENTO * IT.VALOR_UNITARIO_FATURAMENTO VALOR_TOTAL_FATURAMENTO,"
           " CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 AND NVL(IT.QUANTIDADE_PESO, 0) > 0 THEN IT.QUANTIDADE_PESO"
           " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * NVL(" + pesoUnitario + ", 0)"
           " ELSE NVL(IT.QUANTIDADE, 0) END PESO_ITEM,"
           " " + quantidadeItem + " QUANTIDADE_ITEM,"
           " MERIX_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(NVL(IT.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO),"
           " IT.SEQUENCIAL_PRODUTO, " + baseFator + ") QUANTIDADE_ITEM_FATOR,"
           " TO_CHAR(0, 'FM0D0000') PRECO_MINIMO,"
           " NVL(IT.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO) SEQUENCIAL_TABELA_PRECO\n"
           " FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR, MERIX_VEN.PRODUTO PF, MERIX_VEN.CAMPANHA_FIFO CA,"
           " MERIX_MAT.UNIDADE_MEDIDA UF_, MERIX_MAT.UNIDADE_MEDIDA UP, MERIX_PEC.DESTINO_ABATE DA,"
           " MERIX_VEN.ORDEM_VENDA OV, MERIX.CONFIG_MERIX CF_, MERIX_VEN.PEDIDO P, MERIX_VEN.TABELA_PRECO TP\n"
           " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND IT.SEQUENCIAL_ITEM_PEDIDO > 0"
           " AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND PF.SEQUENCIAL_PRODUTO(+) = IT.SEQUENCIAL_PRODUTO_FATURAMENTO"
           " AND CA.ID_CAMPANHA_FIFO(+) = IT.ID_CAMPANHA_FIFO AND UF_.CODIGO_UNIDADE_MEDIDA(+) = IT.UNIDADE_MEDIDA_FATURAMENTO"
           " AND UP.CODIGO_UNIDADE_MEDIDA(+) = PR.CODIGO_UNIDADE_MEDIDA AND DA.ID_DESTINO_ABATE(+) = IT.ID_DESTINO_ABATE"
           " AND OV.ID_ORDEM_VENDA(+) = IT.ID_ORDEM_VENDA AND P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO"
           " AND TP.SEQUENCIAL_TABELA_PRECO = NVL(IT.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO)) X\n"
           "ORDER BY X.SEQUENCIAL_ITEM_PEDIDO";
}

// Wires the item dataset: its statements, how a row is written, the price query and the events. It
// has to run before the items are first opened, since the open handler binds a parameter of the
// statement set here.
void TF_DigitacaoPedidoDetalhe::ligaItens() {
    Q_Item_Pedido.SQL.setText(SqlItens());
    // Posted rows wait in the dataset's cache until ApplyUpdates, which the after-post and
    // after-delete handlers call straight away.
    Q_Item_Pedido.CachedUpdates = true;
    UpdQ_Item_Pedido.Name = "UpdQ_Item_Pedido";
    UpdQ_Item_Pedido.ModifySQL.setText(alteracao(kAlteracao, {}));
    UpdQ_Item_Pedido.InsertSQL.setText(insercao());
    UpdQ_Item_Pedido.DeleteSQL.setText("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    Q_Item_Pedido.UpdateObject = &UpdQ_Item_Pedido;
    // An item is written only while its order is in the state the window read it in: another
    // workstation may have closed it meanwhile.
    Q_Item_Pedido.OnUpdateRecord = [this](db::Dataset& ds, db::UpdateKind kind, db::UpdateAction& action) {
        // The state check and the write share one transaction; if the check throws, Apply is never
        // reached and the row is not written.
        fw::EmTransacao(ds.database(), [&] {
            ConfereEstadoPedido();
            UpdQ_Item_Pedido.Apply(ds, kind);
        });
        // Tells the dataset that the row has been written here, so it does not try to write it
        // again.
        action = db::UpdateAction::uaApplied;
    };
    Q_UpdateItemPedido.Name = "Q_UpdateItemPedido";
    // This query serves as a holder for the alternative change statement; the before-open handler
    // copies its text when the company lets the commission be changed.
    Q_UpdateItemPedido.SQL.setText(alteracao(kAlteracao, {"COMISSAO", "QUANTIDADE_ORIGINAL"}));
    Q_PPL_TABELA_PRECO.Name = "Q_PPL_TABELA_PRECO";
    // The parameters here are the ones ConsultaPrecoTabela binds by name, so a rename has to be
    // made in both places.
    Q_PPL_TABELA_PRECO.SQL.setText(
        "SELECT * FROM TABLE(MERIX_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,"
        " :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,"
        " :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA,"
        " :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO))");
    // Together these handlers form the life of a row: the before events may refuse by aborting,
    // the after-post and after-delete events write to the database, and the scroll event sets the
    // buttons for the current item.
    Q_Item_Pedido.BeforeOpen = [this](db::Dataset&) { Q_Item_PedidoBeforeOpen(); };
    Q_Item_Pedido.AfterOpen = [this](db::Dataset&) { Q_Item_PedidoAfterOpen(); };
    Q_Item_Pedido.BeforeInsert = [this](db::Dataset&) { Q_Item_PedidoBeforeInsert(); };
    Q_Item_Pedido.AfterInsert = [this](db::Dataset&) { Q_Item_PedidoAfterInsert(); };
    Q_Item_Pedido.AfterScroll = [this](db::Dataset&) { Q_Item_PedidoAfterScroll(); };
    Q_Item_Pedido.BeforePost = [this](db::Dataset&) { Q_Item_PedidoBeforePost(); };
    Q_Item_Pedido.AfterPost = [this](db::Dataset&) { Q_Item_PedidoAfterPost(); };
    Q_Item_Pedido.BeforeDelete = [this](db::Dataset&) { Q_Item_PedidoBeforeDelete(); };
    Q_Item_Pedido.AfterDelete = [this](db::Dataset&) { Q_Item_PedidoAfterDelete(); };
    B_Adiciona->OnClick = [this] { B_AdicionaClick(); };
    B_Exclui->OnClick = [this] { B_ExcluiClick(); };
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen() {
    // The company's switch swaps the change statement for the one that writes the commission.
    db::Query& par = Lista->Q_Parametros;
    db::Field* f = par.Active() && !par.IsEmpty() ? par.FindField("ALTERA_COMISSAO_ITEM_PEDIDO") : nullptr;
    // The statement is set on every open, in both directions, so a switch turned off goes back to
    // the one without the commission. A parameter query that is closed or empty means off.
    UpdQ_Item_Pedido.ModifySQL.setText(f && !f->IsNull() && f->AsFloat() == 1 ? Q_UpdateItemPedido.SQL.Text()
                                                                               : alteracao(kAlteracao, {}));
    // Outside country code 5860 the currency index is forced to 0 before it is bound. The
    // after-open formats compare the same variable, so the number of decimals follows what the
    // query used.
    if (Configuracao("CODIGO_PAIS_EMPRESA").asFloat() != 5860) CodigoIndiceTabelaPreco = 0;
    Q_Item_Pedido.ParamByName("V_INDICE_DOLAR").AsFloat(CodigoIndiceTabelaPreco);
}

// Sets the display formats each time the items open, then refreshes the remaining mix quantity in
// the header and the minimum prices in the grid.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen() {
    auto formato = [this](const char* campo, const char* f) {
        // A column the statement does not return is skipped rather than treated as an error.
        if (db::Field* c = Q_Item_Pedido.FindField(campo)) c->DisplayFormat = f;
    };
    formato("DESCONTO", "#,###,###,##0.00");
    formato("VALOR_UNITARIO", "###,##0.0000");
    formato("VALOR_UNITARIO_FATURAMENTO", "###,##0.0000");
    for (const char* c : {"PRECO_CUSTO", "PESO_MINIMO_EXPEDICAO", "VALOR_TOTAL_FATURAMENTO"}) formato(c, "###,##0.00");
    for (const char* c : {"QUANTIDADE_FATURAMENTO", "QUANTIDADE_AUXILIAR", "QUANTIDADE_EXPEDIDO", "PESO_ITEM"})
        formato(c, "###,###0.000");
    formato("QUANTIDADE_ITEM", "###,##0.#");
    // Totals show three decimals only when both conditions hold, the country code and the foreign
    // currency being the index in use; otherwise they show two.
    const bool estrangeira = Configuracao("CODIGO_PAIS_EMPRESA").asFloat() == 5860 &&
                             Configuracao("MOEDA_ESTRANGEIRA1").asFloat() == CodigoIndiceTabelaPreco;
    formato("VALOR_TOTAL", estrangeira ? "###,###0.000" : "#,###,###,##0.00");
    formato("VALOR_TOTAL_GERAL_PEDIDO", estrangeira ? "###,##0.000" : "###,##0.00");
    if (Lista->vExibirQtdeNegociadaMixProduto) {
        db::Query& m = H();
        if (db::Field* r = m.FindField("RESTANTE_MIX_PRODUTO")) {
            // With 100 expected and 37.6 already on the items the remainder is 62.4, shown as 62.
            // When the items exceed the expected quantity it is held at 0.
            double resta = std::nearbyint(numero(m, "QUANTIDADE_PREVISTA") - numero(Q_Item_Pedido, "TOTAL_QUANTIDADE_ITEM"));
            if (resta < 0) resta = 0;
            // The header must be in edit mode before its field takes a value.
            editaCabecalho();
            r->AsFloat(resta);
        }
    }
    AtualizaPrecoMinimoGrade(false);  // the open scrolls to its first row next
}

// Refuses before the new row exists, so an abort here leaves no half-filled item behind.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert() {
    db::Query& m = H();
    if (textoCampo(m, "SITUACAO_SINTEGRA") == "B") {
        ui::Messages::MessageDlg("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz",
                                 ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    // In the product mix mode the price depends on the order's expected quantity, so no item may
    // be added while that is null, zero or negative.
    if (Lista->vExibirQtdeNegociadaMixProduto && numero(m, "QUANTIDADE_PREVISTA") <= 0) {
        ui::Messages::MessageDlg(
            "Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido (Mix de "
            "Produtos) e não foi informado a Quantidade Prevista!",
            ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
}

// Gives a new row its key, its order and its defaults, then makes the derived total and the credit
// data usable while the item is typed.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert() {
    db::Query& i = Q_Item_Pedido;
    // The key is taken from the sequence now rather than at the insert, because the price query
    // and the store distribution row identify the item by it. A cancelled item therefore leaves a
    // gap in the numbers.
    i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(U_MERIX::ProximoSequencial("merix_ven.SQ_ITEM_PEDIDO"));
    i.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(numero(H(), "SEQUENCIAL_PEDIDO"));
    // Already the stored letter, not the "UN" that rows read from the database show; code that
    // tests the unit has to accept both.
    i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("U");
    i.FieldByName("DESCONTO").AsFloat(0);
    i.FieldByName("PRECO_CUSTO").AsFloat(0);
    i.FieldByName("DESATIVAR_CONTRATO").AsFloat(0);
    // "B" here makes the save mark the item as shipped straight away, except under the manual
    // simplified process, where that step is skipped.
    i.FieldByName("MODO_EMBARQUE").AsString(Lista->ProcessoSimplificadoExpedicaoManual || pnlNotaDevolucao->isVisible() ? "B" : "L");
    i.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").AsFloat(Configuracao("CALCULO_FATURAMENTO").asString() == "METODO_J" ? 1 : 0);
    // The order's total is a sum over the rows as read, which a new row was not read with: it
    // takes the total the other rows show (none: nothing yet), so the new row and its item window
    // show the order's total while the item is typed.
    if (db::Field* total = i.FindField("VALOR_TOTAL_GERAL_PEDIDO")) {
        double pedido = 0;
        for (int r = 0; r < i.fetchedCount(); ++r) {
            // The new row itself is skipped, since its total is still empty.
            if (r == i.currentRow()) continue;
            const db::Value& v = i.cellValue(r, total->Index());
            if (!v.isNull()) {
                // The first non-null value is enough, as the statement puts the same order total
                // on every row it read.
                pedido = v.asFloat();
                break;
            }
        }
        total->AsFloat(pedido);
    }
    Q_Credito_Cliente.Close();
    // Without a statement the credit query is left closed rather than opened on an empty text.
    if (!Q_Credito_Cliente.SQL.Text().empty()) Q_Credito_Cliente.Open();
}

// Sets the add, change, delete and cut buttons and the grid for the current item, from the order's
// state, the origin of the window and whether the item has lots. It runs on every move between
// rows, so a button state set elsewhere lasts only until the next scroll unless the branch taken
// leaves it alone.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll() {
    db::Query& m = H();
    auto cortes = [&](bool on) {
        btnListaCortesProdutos->setEnabled(on);
        btnCortarProdutoPedido->setEnabled(on);
    };
    auto grade = [&](bool on) { U_MERIX::HabilitaControles(cxGridItens, on); };
    // EXPEDIDO here is the count of lots from the item statement, not the stored shipped flag.
    const bool temLotes = numero(Q_Item_Pedido, "EXPEDIDO") > 0;
    // A closed order, or one that came from another order, overrides the rules below: only the
    // change button stays on, and the grid is disabled.
    if (numero(m, "FECHADO") == 1 || !m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) {
        B_Adiciona->setEnabled(false);
        B_Exclui->setEnabled(false);
        cortes(false);
        B_Altera->setEnabled(true);
        grade(false);
        return;
    }
    // With this method the buttons keep whatever state they had.
    if (Configuracao("CALCULO_FATURAMENTO").asString() == "METODO_C") return;
    const std::string origem = Lista->origem;
    const bool faturado = textoCampo(m, "SITUACAO_PED") == "Faturado";
    const bool refaturado = numero(m, "PEDIDO_REFATURADO") == 1;
    // An item without lots opens the panel and the grid; one with lots may only be changed.
    auto porLotes = [&](bool fechaGrade) {
        // Enabling the parent turns on the whole panel with the buttons in it, so in this branch
        // no button needs to be set one by one.
        if (!temLotes) {
            U_MERIX::HabilitaControles(B_Adiciona->parentWidget(), true);
            grade(true);
            return;
        }
        B_Altera->setEnabled(true);
        B_Exclui->setEnabled(false);
        cortes(false);
        // Some callers also lock the grid for an item with lots; the others leave it as it was.
        if (fechaGrade) grade(false);
    };
    // When re-invoicing, existing items may be changed or removed, but none may be added or cut.
    auto reFaturamento = [&] {
        B_Adiciona->setEnabled(false);
        B_Altera->setEnabled(true);
        B_Exclui->setEnabled(true);
        cortes(false);
        grade(true);
    };
    if (Configuracao("FORMA_FATURAMENTO").asString() != "R") {
        // A re-invoiced order is locked here unless the window was opened from "BO", the origin
        // that handles re-invoicing.
        if (textoCampo(m, "CONDICAO_PEDIDO") == "FATURADO" || (refaturado && origem != "BO")) {
            B_Adiciona->setEnabled(false);
            B_Exclui->setEnabled(false);
            cortes(false);
            grade(false);
        } else if (origem != "BO") {
            porLotes(false);
        } else {
            reFaturamento();
        }
    } else if (!textoCampo(m, "NUMERO_LACRE").empty() || origem != "CA") {
        // This branch covers an order with a seal number, or a window opened from an origin other
        // than "CA". The usual rules by lot apply only while the order is neither invoiced nor
        // re-invoiced and its MODO_EMBARQUE is above 0.
        if (numero(m, "MODO_EMBARQUE") > 0 && !faturado && !refaturado) {
            B_Adiciona->setEnabled(true);
            porLotes(true);
        } else if (origem == "BO" && !faturado) {
            reFaturamento();
        } else {
            // In the remaining cases change and cuts are enabled, while add, delete and the grid
            // keep the state they had.
            B_Altera->setEnabled(true);
            cortes(true);
        }
    } else {
        B_Adiciona->setEnabled(true);
        porLotes(true);
    }
    // The early returns above skip this, so for a closed order the calculate button is not touched
    // here.
    if (Lista->vExibirQtdeNegociadaMixProduto) btnCalcular->setEnabled(Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty());
}

// Follows a successful post: writes the row, refreshes the weight and the credit that depend on
// it, warns about stock and makes sure that the item has its store distribution row. The write
// comes first because the steps after it query the database.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost() {
    db::Query& i = Q_Item_Pedido;
    // Applied at once, inside the item window's save when there is one: the buffer never holds
    // more than the row being edited, and the save's own apply finds nothing left to write.
    i.ApplyUpdates();
    // Clears the cached change only after it has been applied, so the same row is not written
    // twice.
    i.CommitUpdates();
    // Closed and opened again so that the weight query reads the item just written.
    Q_Peso.Close();
    Q_Peso.ParamByName("sequencial_pedido").AsFloat(numero(H(), "SEQUENCIAL_PEDIDO"));
    Q_Peso.Open();
    // The flag is cleared before the credit update below; the delete handler does the same.
    vExecutouAtualizacaoLimiteCredCliente = false;
    HabilitaCondicaoPagamento();
    AtualizaCreditoCliente();
    // Stock warning: automatic cuts take what the stock cannot give; the save stands.
    db::Query& par = Lista->Q_Parametros;
    db::Field* corte = par.Active() && !par.IsEmpty() ? par.FindField("CORTE_AUTOMATICO_PEDIDO") : nullptr;
    // The warning needs the item window, because the stock query belongs to it, and concerns items
    // in mode "L" only.
    if (corte && !corte->IsNull() && corte->AsFloat() == 1 && textoCampo(i, "MODO_EMBARQUE") == "L" &&
        F_DigitacaoPedidoDetalheProduto) {
        db::Query& e = F_DigitacaoPedidoDetalheProduto->Q_Estoque_venda;
        const bool unidade = textoCampo(i, "TIPO_UNIDADE_MEDIDA") == "U" || textoCampo(i, "TIPO_UNIDADE_MEDIDA") == "UN";
        // The available stock is taken in boxes for a unit item and in weight otherwise, so that
        // it compares with the typed quantity in the same measure. No stock row means 0 available.
        double disponivel = e.Active() && !e.IsEmpty() ? numero(e, unidade ? "DISPONIVEL_CAIXA" : "DISPONIVEL_PESO") : 0;
        if (modifica_item) {
            const db::Value antes = i.FieldByName("QUANTIDADE").OldValue();
            disponivel += antes.isNull() ? 0 : antes.asFloat();
        }
        if (numero(i, "QUANTIDADE") > disponivel)
            ui::Messages::MessageDlg(
                "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!",
                ui::MsgDlgType::mtInformation, ui::mbOK);
    }
    // Store distribution: the item gets its distribution row, with the stores the order's other
    // items already carry.
    if (numero(H(), "DISTRIBUICAO_REDE") == 1) {
        // Two lists are built side by side: lojas with the fifty store columns and copia with one
        // subquery for each, in the same order, so that columns and values line up in the INSERT.
        std::string copia, lojas;
        for (int n = 1; n <= 50; ++n) {
            const std::string c = pedido::ColunaLojaDistribuicao(n);
            lojas += ", " + c;
            // Each store value is taken from a single row belonging to another item of the same
            // order; when there is none the subquery gives null and the store stays empty.
            copia += ", (SELECT D." + c + " FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D, MERIX_VEN.ITEM_PEDIDO I"
                     " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :PEDIDO"
                     " AND D.SEQUENCIAL_ITEM_PEDIDO <> :ITEM AND ROWNUM = 1)";
        }
        db::Query q("Data_Base");
        // The UPDATE sets the key to itself and serves only to find out whether the row exists. If
        // it touched a row, that row keeps its stores; if it touched none, the INSERT creates it.
        // Saving an item again therefore neither duplicates nor resets its distribution.
        q.SQL.setText("BEGIN\n"
                      "  UPDATE MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE SET SEQUENCIAL_ITEM_PEDIDO = SEQUENCIAL_ITEM_PEDIDO"
                      " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM;\n"
                      "  IF SQL%ROWCOUNT = 0 THEN\n"
                      "    INSERT INTO MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO" +
                      lojas + ") SELECT MERIX_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :ITEM" + copia + " FROM DUAL;\n"
                      "  END IF;\n"
                      "END;");
        q.ParamByName("ITEM").AsFloat(numero(i, "SEQUENCIAL_ITEM_PEDIDO"));
        // PEDIDO appears once for each store in the text but is bound a single time by name.
        q.ParamByName("PEDIDO").AsFloat(numero(H(), "SEQUENCIAL_PEDIDO"));
        q.ExecSQL();
    }
}

// Takes the item out of the header's total and saves the header, then removes the rows that refer
// to the item. The item's own row is deleted afterwards, when the after-delete handler applies the
// cached delete.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete() {
    db::Query& i = Q_Item_Pedido;
    old_sequencial_produto = numero(i, "SEQUENCIAL_PRODUTO");
    editaCabecalho();
    // Must happen while the row is still current, since its total cannot be read once it is gone.
    // An order of 500.00 losing an item of 120.00 becomes 380.00.
    H().FieldByName("Valor_Total").AsFloat(numero(H(), "Valor_Total") - numero(i, "VALOR_TOTAL"));
    Grava();
    // The save ended the header's editing, so it is put back in edit mode for what follows.
    editaCabecalho();
    // The export references and the distribution row go in one transaction with the item's own
    // delete (the header's save above committed what was open; the base window's delete commits
    // this one once the item row is gone, or rolls it all back): they never vanish while the
    // item stays.
    db::Query q("Data_Base");
    // An already open transaction is joined rather than started again; nothing is committed in
    // this method.
    if (!q.database().InTransaction()) q.database().StartTransaction();
    q.SQL.setText("DELETE FROM merix_ven.item_pedido_exportacao WHERE sequencial_item_pedido = :ITEM");
    q.ParamByName("ITEM").AsFloat(numero(i, "SEQUENCIAL_ITEM_PEDIDO"));
    q.ExecSQL();
    // The same query object is reused with a new text, so its parameter is bound again.
    q.SQL.setText("DELETE FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
    q.ParamByName("ITEM").AsFloat(numero(i, "SEQUENCIAL_ITEM_PEDIDO"));
    q.ExecSQL();
}

// Applying the cached delete goes through the same update handler as a save, so the order's state
// is checked there too. The payment condition and the credit are refreshed after the write because
// they depend on the items that remain.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete() {
    Q_Item_Pedido.ApplyUpdates();
    Q_Item_Pedido.CommitUpdates();
    HabilitaCondicaoPagamento();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// Opens the item window for a new item: saves the header first, lets the window run, then reads
// the weight, items and order again. At the end the agent and client fields are locked or released
// according to whether the order has items.
void TF_DigitacaoPedidoDetalhe::B_AdicionaClick() {
    if (Lista->vExibirQtdeNegociadaMixProduto) {
        const std::string prevista = edtQuantidadePrevista->Text();
        // This looks at the text on screen, so the user is told before the item window is created;
        // the before-insert handler checks the header's value again.
        if (prevista.empty() || prevista == "0") {
            ui::Messages::MessageDlg("Por favor Informe a Quantidade Prevista, não pode ser 0",
                                     ui::MsgDlgType::mtInformation, ui::mbOK);
            ui::Abort();
        }
    }
    Visualiza_Descontos();
    semClique(B_Adiciona, [&] {
        // The weight and the items are read again, and the window freed, whatever happened in it.
        auto depois = [this] {
            Q_Peso.Close();
            Q_Peso.Open();
            ReabreItens();
            RelePedidoSeMudou();
        };
        // The follow-up runs on both paths, and on failure the exception goes on afterwards. The
        // window lives inside the try block, so in either case it has been freed before the data
        // is read again.
        try {
            JanelaItem janela(this);
            // The button may be disabled by the time this runs; the window is then created and
            // freed without starting an item.
            if (B_Adiciona->isEnabled()) {
                if (editando()) {
                    modifica_item = false;
                    // The header is saved before the item is started so that the order's row is in
                    // the database when the item refers to it, and editing resumes right after.
                    Grava();
                    editaCabecalho();
                }
                // Drops changes left in the cache, so the new item does not carry leftovers into
                // its own write.
                Q_Item_Pedido.CancelUpdates();
                F_DigitacaoPedidoDetalheProduto->NovoRegistro(Q_Item_Pedido);
            }
        } catch (...) {
            depois();
            throw;
        }
        depois();
    });
    const bool temItens = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty();
    if (temItens) {
        // The item prices were worked out for this client and agent, so both stay fixed while the
        // order has items.
        pedido::CorHabilitado(DBEdit1, false);
        pedido::CorHabilitado(DBEdit4, false);
        LiberaBuscasAgenteCliente(false, false);
        realiza_consulta = 0;
    } else {
        pedido::CorHabilitado(DBEdit1, true);
        pedido::CorHabilitado(DBEdit4, true);
        // With no items the searches open again. The agent search stays limited when the order
        // filter is "E" and a representative is typing: it then opens only for types "S" and "G".
        LiberaBuscasAgenteCliente(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando
                                      ? vTipoRepresentante == "S" || vTipoRepresentante == "G"
                                      : true,
                                  true);
    }
}

// Deletes the current item through the item window. The header's total and the dependent rows are
// handled by the dataset's delete events, not here.
void TF_DigitacaoPedidoDetalhe::B_ExcluiClick() {
    // With nothing to delete it returns before any window is created, and realiza_consulta goes to
    // 1, as opposed to the 0 set when items exist.
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    semClique(B_Exclui, [&] {
        auto depois = [this] {
            Q_Peso.Close();
            Q_Peso.Open();
            RelePedidoSeMudou();
        };
        try {
            JanelaItem janela(this);
            if (B_Exclui->isEnabled()) {
                if (editando()) {
                    // Pending header changes are stored first, so the save inside the
                    // before-delete handler starts from a header already written.
                    Grava();
                    editaCabecalho();
                }
                F_DigitacaoPedidoDetalheProduto->ExcluiRegistro(Q_Item_Pedido, true, 0);
                // Inside the try block, so the items are reopened only when the deletion did not
                // throw; the weight and the order are read again in either case.
                ReabreItens();
            }
        } catch (...) {
            depois();
            throw;
        }
        depois();
    });
}
