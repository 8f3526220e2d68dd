// The order detail window's category, price table, payment condition, payment species and minimum
// order value: their searches, the checks on leaving their edits, and the automatic first item.
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "framework/PaginasSobDemanda.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// Cuts the decimals so that a code can stand inside SQL text: 12.0 gives "12", where
// std::to_string on the double itself would give "12.000000".
std::string numero(double v) { return std::to_string(int64_t(v)); }

// Reads the text of an edit as a whole number and falls back to 0 instead of throwing: "12" gives
// 12, while an empty text makes std::stod throw and so gives 0. A result of 0 therefore means
// either a real zero or a text that is not a number, and callers that care must tell the two
// apart.
double comoNumero(const std::string& s) {
    try {
        size_t fim = 0;
        const double v = std::stod(s, &fim);
        // The whole text has to be consumed, otherwise "12a" would pass as 12; here fim is 2 and
        // the size 3, so the result is 0.
        return fim == s.size() ? double(int64_t(v)) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void aviso(const std::string& texto, ui::MsgDlgType tipo = ui::MsgDlgType::mtWarning) {
    ui::Messages::MessageDlg(texto, tipo, ui::mbOK);
}

// Hidden or disabled widgets are passed over, and a null pointer is accepted, so callers can ask
// for the focus without testing the state of the panel first.
void foca(QWidget* w) {
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

// True when the column is present, not null and equal to valor. A closed or empty parameter query
// gives false for whatever value is asked, so a test against 0 means "explicitly 0" and not
// "anything but 1". Callers that treat a missing parameter like 0 have to test for that
// separately, as DBEdit11Exit does.
bool parametro(TF_DigitacaoPedido* lista, const char* campo, double valor) {
    db::Query& p = lista->Q_Parametros;
    db::Field* f = p.Active() && !p.IsEmpty() ? p.FindField(campo) : nullptr;
    return f && !f->IsNull() && f->AsFloat() == valor;
}

// The amount is shown only when the species has its minimum check switched on; a stored amount
// with the flag off still reads "Não há".
std::string minimoParcela(const db::Value& valida, const db::Value& valor) {
    if (valida.asString() != "1") return "Não há";
    return db::formatFloat(",0.00", valor.asFloat());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Automatic first item

bool TF_DigitacaoPedidoDetalhe::ItemAutomaticoPronto() const {
    // Each flag is raised by the check of its own field, for instance Categoria_OK in DBEdit3Exit
    // and TabelaPreco_OK in DBEdit5Exit, so the fields can be filled in whatever order. The insert
    // state keeps an order reopened for editing from getting an automatic item.
    return H().State() == db::dsInsert && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK &&
           CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK;
}

// The exit checks of category, price table, condition and species call this once their own field
// is accepted. The calls made while another flag is still down return at once, and the check that
// completes the set opens the first item.
void TF_DigitacaoPedidoDetalhe::ItemAutomatico() {
    db::Query& m = H();
    if (!ItemAutomaticoPronto()) return;
    // Raised before the click, so the handlers behind the button already see the new count.
    ++cliquesItemAutomatico;
    B_Adiciona->click();
    // Orders of this origin also get the group for adding items by bulletin or composition. The
    // group is shown in all cases but stays disabled when the order is already "Faturado".
    if (Lista->origem == "BO") {
        gbAdicionaItensBO->setVisible(true);
        IncluirBoletim5->setVisible(true);
        IncluirComposicao5->setVisible(true);
        U_MERIX::HabilitaControles(gbAdicionaItensBO, m.FieldByName("SITUACAO_PED").AsString() != "Faturado");
    }
}

// ---------------------------------------------------------------------------------------------
// Category

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick() {
    db::Query& m = H();
    foca(DBEdit3);
    const std::string empresa = numero(m.FieldByName("CODIGO_EMPRESA").AsFloat());
    // A category must be active and either open to all companies (PERMISSAO_EMPRESA null or 0) or
    // restricted (1) with a row for this company. AND binds tighter than OR in SQL, so the EXISTS
    // belongs to the value 1 alone, and the outer parentheses keep the OR from loosening the link
    // condition it is appended to.
    const std::string permitida =
        " AND CP.ATIVA = 1 AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR NVL(CP.PERMISSAO_EMPRESA, 0) = 1 AND EXISTS (SELECT 1"
        " FROM MERIX_VEN.CATEGORIA_PEDIDO_EMPRESA PE WHERE PE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
        " AND PE.CODIGO_EMPRESA = " + empresa + "))";
    const std::string agente = numero(m.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
    const std::string cliente = numero(m.FieldByName("CODIGO_CLIENTE").AsFloat());
    // Builds the select for one kind of link, agent or client. The column order matters because
    // the callers sort by position: 3 is the default mark of the link, and with extras 4 is the
    // category's own default mark and 5 the letter of the link, R or C.
    auto ramo = [&](bool deAgente, bool extras) {
        return std::string("SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", NVL(L.PADRAO, 0)"
                           " \"Padrão\"") +
               (extras ? std::string(", NVL(CP.CATEGORIA_DEFAULT, 0) \"Principal\", '") + (deAgente ? "R" : "C") + "' \"Tipo\"" : "") +
               " FROM MERIX_VEN.CATEGORIA_PEDIDO CP, " +
               (deAgente ? "MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE L" : "MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE L") +
               " WHERE L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND " +
               (deAgente ? "L.CODIGO_REPRESENTANTE = " + agente : "L.CODIGO_CLIENTE = " + cliente) + permitida;
    };
    std::string sql;
    // Modes 0 and 1 list the categories of the agent or of the client. Modes 2 and 3 list both and
    // differ in which comes first: column 5 descending puts R before C, ascending puts C before R.
    // DISTINCT compares that letter too, so a category linked to both the agent and the client
    // appears twice. With other modes no search opens.
    switch (vFiltroCategoriaVenda) {
        case 0: sql = ramo(true, false) + " ORDER BY 3 DESC"; break;
        case 1: sql = ramo(false, false) + " ORDER BY 3 DESC"; break;
        case 2: sql = "SELECT DISTINCT * FROM (" + ramo(true, true) + " UNION ALL " + ramo(false, true) + ") ORDER BY 5 DESC, 3 DESC, 4 DESC"; break;
        case 3: sql = "SELECT DISTINCT * FROM (" + ramo(true, true) + " UNION ALL " + ramo(false, true) + ") ORDER BY 5, 3 DESC, 4 DESC"; break;
        default: return;
    }
    db::Value escolha;
    // Leaving the search without a choice returns here, before the header is put in edit or
    // changed.
    if (!pesquisa(sql, 1, 2, 3, escolha)) return;
    editaCabecalho();
    m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant(escolha);
    // The exit check is called directly, so a category picked from the list passes the same
    // validation and follow-up steps as a typed one.
    DBEdit3Exit();
}

// Validates the category and refreshes what depends on it: the tabs, the return-note panel, the
// credit figures, the SEFAZ group and, where the parameter asks for it, the payment species. An
// emptied field just loses its description. A refused category ends in an abort, after the flags
// and the note panel have been brought in line with the refusal.
void TF_DigitacaoPedidoDetalhe::DBEdit3Exit() {
    db::Query& m = H();
    db::Field& categoria = m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (categoria.IsNull() || categoria.AsString().empty()) {
        if (editando()) m.FieldByName("DESCRICAO_CATEGORIA").AsString("");
        return;
    }
    if (categoria.AsFloat() != 0 && alterado()) {
        HabilitaAbasCategoria();
        m.FieldByName("DESCRICAO_CATEGORIA")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "ativa = 1",
                                           categoria.AsVariant()));
        // The same link rule as in the search, written as a condition on a single category. An
        // unknown mode becomes "1 = 0", which finds no row, so a typed code is refused there just
        // as the search offers none.
        std::string vinculo;
        const std::string agente =
            "EXISTS (SELECT 1 FROM MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R WHERE R.SEQUENCIAL_CATEGORIA_PEDIDO ="
            " C.SEQUENCIAL_CATEGORIA_PEDIDO AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE)";
        const std::string cliente =
            "EXISTS (SELECT 1 FROM MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE L WHERE L.SEQUENCIAL_CATEGORIA_PEDIDO ="
            " C.SEQUENCIAL_CATEGORIA_PEDIDO AND L.CODIGO_CLIENTE = :CLIENTE)";
        switch (vFiltroCategoriaVenda) {
            case 0: vinculo = agente; break;
            case 1: vinculo = cliente; break;
            case 2:
            case 3: vinculo = "(" + agente + " OR " + cliente + ")"; break;
            default: vinculo = "1 = 0"; break;
        }
        db::Query v("Data_Base");
        v.SQL.setText("SELECT NVL(C.FATURAMENTO_PRODUTO_FALTA, 0) FROM MERIX_VEN.CATEGORIA_PEDIDO C"
                      " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :PEDIDO AND C.ATIVA = 1 AND " +
                      vinculo);
        v.ParamByName("PEDIDO").AsFloat(categoria.AsFloat());
        // The parameters bound must match the text chosen above: mode 0 contains just
        // :REPRESENTANTE, mode 1 just :CLIENTE, modes 2 and 3 both. A new mode needs no change
        // here as long as it keeps these two names.
        if (vinculo.find(":REPRESENTANTE") != std::string::npos)
            v.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
        if (vinculo.find(":CLIENTE") != std::string::npos)
            v.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
        v.Open();
        // Set from the result before the possible abort below, so a refused category also
        // withdraws an earlier acceptance and holds back the automatic item.
        Categoria_OK = !v.Eof();
        AtualizaCreditoCliente();
        // The query's single column tells whether the category requires a return note. If it does,
        // the panel is shown and NotaDevolucao_Ok goes down, which stops ItemAutomatico until the
        // note is accepted. If not, or if no category was found, the note is cleared and counts as
        // settled. Eof is tested first so that no column is read without a row.
        if (v.Eof() || v.Fields(0).AsInteger() != 1) {
            m.FieldByName("NOTA_DEVOLUCAO").Clear();
            Paineis->Mostra(pnlNotaDevolucao, false);
            NotaDevolucao_Ok = true;
        } else {
            Paineis->Mostra(pnlNotaDevolucao, true);
            NotaDevolucao_Ok = false;
        }
        // Refused only now, so that the note panel already matches the refusal; the abort keeps
        // Q_Categoria from being reopened with a category that was not accepted.
        if (v.Eof()) {
            aviso("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!");
            foca(DBEdit3);
            ui::Abort();
        }
        Q_Categoria.Close();
        Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat(categoria.AsFloat());
        Q_Categoria.Open();
        gbConsultaSefaz->setVisible(ativaConsultaSEFAZ(categoria.AsFloat()));
        ItemAutomatico();
    }
    // These two run for an unchanged category as well; just an empty one returns before reaching
    // them.
    ExibeNumeroReservado();
    AjustaAlturaPaineis();
    // With the parameter at 1 the species is not chosen by the user: it is looked up from company,
    // client, category and condition, and its edit and search button are locked. DBEdit11Exit
    // applies the matching rule and drops its ownership check in this case.
    if (parametro(Lista, "BUSCA_ESPECIE_COBRANCA_VENDA", 1) && alterado()) {
        // The second and third arguments come from the text of the edits, so an empty or
        // non-numeric text is passed as 0.
        const double id = buscaEspecieCobrancaPadrao(m.FieldByName("CODIGO_EMPRESA").AsFloat(), comoNumero(DBEdit4->Text()),
                                                     comoNumero(DBEdit3->Text()),
                                                     m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat());
        m.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(id);
        const db::Value d = U_MERIX::BuscaCampo("MERIX_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "", db::Value(id));
        m.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString(d.asString());
        DBEdit11->setReadOnly(true);
        B_EspeciePagamento->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Price table

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick() {
    foca(DBEdit5);
    db::Value escolha;
    if (!pesquisa(alimentaSqlTabelaPreco("L"), 2, 1, 3, escolha)) return;
    editaCabecalho();
    H().FieldByName("NUMERO_TABELA").AsVariant(escolha);
    DBEdit5Exit();
}

// Accepts a price table in steps: it must not be blocked, it must belong to the client or the
// agent, and then its price type, quantity settings and description are copied to the header. Both
// refusals come before the first write, so after an abort the header keeps its previous price type
// and description. TabelaPreco_OK is raised at the very end.
void TF_DigitacaoPedidoDetalhe::DBEdit5Exit() {
    db::Query& m = H();
    db::Field& tabela = m.FieldByName("NUMERO_TABELA");
    if (tabela.IsNull() || tabela.AsString().empty()) {
        if (editando()) m.FieldByName("DESCRICAO_TABELA_PRECO").AsString("");
        return;
    }
    const std::string numeroTabela = tabela.AsString();
    // comoNumero also gives 0 for a text that is not a number, so the second test looks at the
    // characters: "000" and blanks count as no table and end here, while "A1" goes on to be looked
    // up. From here on the table number is handled as text.
    if (comoNumero(numeroTabela) == 0 && numeroTabela.find_first_not_of("0 ") == std::string::npos) return;
    if (!alterado()) return;
    // When tables are kept per company the same number can exist in several of them, so the
    // queries below add the order's company to the number.
    const bool descentralizada = parametro(Lista, "TABELA_PRECO_DESCENTRALIZADA", 1);
    // 1: the table's latest history row.
    {
        db::Query q("Data_Base");
        q.SQL.setText(
            "SELECT O.SITUACAO FROM MERIX_VEN.OCORRENCIA_TABELA_PRECO O, MERIX_VEN.TABELA_PRECO T"
            " WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :NUMERO" +
            std::string(descentralizada ? " AND T.CODIGO_EMPRESA = :EMPRESA" : "") + " ORDER BY O.DATA DESC");
        q.ParamByName("NUMERO").AsString(numeroTabela);
        if (descentralizada) q.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        q.Open();
        // Rows come newest first and just the first is read, so an old block followed by a later
        // release does not count. A table with no history at all passes.
        if (!q.Eof() && q.Fields(0).AsString() == "B") {
            aviso("Não é possível realizar esta operação com uma Tabela Bloqueada!");
            foca(DBEdit5);
            ui::Abort();
        }
    }
    // 2: an agent table while the client has none of its own, or one of the client's tables.
    const std::string empresa = descentralizada ? " AND T.CODIGO_EMPRESA = :EMPRESA" : "";
    // Suppose the agent has tables 10 and 20. A client without tables of its own may use both.
    // Once the client is linked to 20, table 10 is refused, because the agent's branch requires
    // that the client has no row at all, and 20 passes through the client's branch.
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,"
        " NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA FROM MERIX_VEN.TABELA_PRECO T"
        " WHERE T.NUMERO_TABELA = :NUMERO" + empresa +
        " AND (EXISTS (SELECT 1 FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE R WHERE R.SEQUENCIAL_TABELA_PRECO ="
        " T.SEQUENCIAL_TABELA_PRECO AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE) AND NOT EXISTS (SELECT 1"
        " FROM MERIX_FIN.CLIENTE_TABELA_PRECO X WHERE X.CODIGO_CLIENTE = :CLIENTE)"
        " OR EXISTS (SELECT 1 FROM MERIX_FIN.CLIENTE_TABELA_PRECO C WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
        " AND C.CODIGO_CLIENTE = :CLIENTE))");
    q.ParamByName("NUMERO").AsString(numeroTabela);
    if (descentralizada) q.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    q.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.Open();
    if (q.Eof()) {
        aviso("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
        foca(DBEdit5);
        ui::Abort();
    }
    // 3
    m.FieldByName("TIPO_PRECO").AsString(q.FieldByName("TIPO_PRECO").AsString());
    // First pass, with the settings of the row that proved ownership. The country branch below
    // repeats the call with the row of the list's company when it finds one.
    AplicaTabela(q.FieldByName("TIPO_QTDE_NEGOCIADA").AsString(), q.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat());
    // 4
    const bool pais = v_codigo_pais_empresa == 5860 || pedido::item::Configuracao("CODIGO_PAIS_EMPRESA").asString() == "5860";
    // Falls back to the order's own company when the list's company query is closed or empty.
    const db::Value empresaLista = Lista->Q_Empresa.Active() && !Lista->Q_Empresa.IsEmpty()
                                       ? Lista->Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant()
                                       : m.FieldByName("CODIGO_EMPRESA").AsVariant();
    // Left empty when tables are not kept per company, so the number alone identifies the table;
    // otherwise company 3 gives "CODIGO_EMPRESA = 3".
    const std::string condicao = (descentralizada || pais) ? "CODIGO_EMPRESA = " + numero(empresaLista.asFloat()) : "";
    m.FieldByName("DESCRICAO_TABELA_PRECO")
        .AsString(U_MERIX::BuscaCampo("MERIX_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", condicao, db::Value(numeroTabela))
                      .asString());
    // In this configuration the table also carries an index. Its code is kept in
    // CodigoIndiceTabelaPreco, with 0 for none, and its name is appended to the description:
    // "Varejo" with an index "Dólar" reads "Varejo - Dólar". The description must therefore have
    // been written before this block.
    if (pais) {
        db::Query i("Data_Base");
        i.SQL.setText(
            "SELECT I.DESCRICAO, I.CODIGO_INDICE, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,"
            " NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA FROM MERIX_VEN.TABELA_PRECO T, MERIX_FIN.INDICE I"
            " WHERE I.CODIGO_INDICE = T.CODIGO_INDICE AND T.NUMERO_TABELA = :NUMERO AND T.CODIGO_EMPRESA = :EMPRESA");
        i.ParamByName("NUMERO").AsString(numeroTabela);
        i.ParamByName("EMPRESA").AsVariant(empresaLista);
        i.Open();
        CodigoIndiceTabelaPreco = i.Eof() ? 0 : i.FieldByName("CODIGO_INDICE").AsFloat();
        if (!i.Eof()) {
            m.FieldByName("DESCRICAO_TABELA_PRECO")
                .AsString(m.FieldByName("DESCRICAO_TABELA_PRECO").AsString() + " - " + i.FieldByName("DESCRICAO").AsString());
            AplicaTabela(i.FieldByName("TIPO_QTDE_NEGOCIADA").AsString(), i.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat());
        } else {
            // Without a table and index row for this company the negotiated-quantity settings are
            // undone, both the list's flags and the header fields, overriding what the first
            // AplicaTabela call set. The two grid columns that depend on them are hidden as well.
            Lista->vExibirQtdeNegociadaMixProduto = false;
            Lista->vQtdeNegociadaPorItem = false;
            m.FieldByName("VARIACAO_UNIDADE_VENDIDA").Clear();
            m.FieldByName("TIPO_QTDE_NEGOCIADA").Clear();
            for (auto& c : cxGridItens->Columns())
                if (c.FieldName == "QUANTIDADE_ITEM_FATOR" || c.FieldName == "PRECO_MINIMO") c.Visible = false;
        }
    }
    // 5
    TabelaPreco_OK = true;
    // The flag has to be up before ItemAutomatico is called, since that call reads it.
    AtualizaQuadroMix();
    ItemAutomatico();
}

// True only for a setting equal to 1. A missing setting, or one whose conversion to a number
// throws, counts as off rather than stopping the caller.
bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
    const db::Value v = U_MERIX::BuscaConfig("UTILIZA_TABELA_PRECO");
    if (v.isNull()) return false;
    try {
        return v.asFloat() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Payment condition

namespace {

// The conditions a table admits by its price type.
std::string admitidaPelaTabela(const std::string& tabela, const std::string& condicao) {
    // The price type decides: UN admits all conditions, CA those linked to the table, CO those for
    // which the table has at least one item price. Both arguments are pasted in as SQL, so the
    // caller passes a quoted literal, a column or a bind name, not a raw value. This lets the
    // search and the exit check share one rule.
    return "EXISTS (SELECT 1 FROM MERIX_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = " + tabela +
           " AND (T.TIPO_PRECO = 'UN' OR T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM MERIX_VEN.TABELA_PRECO_CONDICAO TC"
           " WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = " +
           condicao +
           ") OR T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_PRECO IP"
           " WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = " +
           condicao + ")))";
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick() {
    db::Query& m = H();
    foca(DBEdit6);
    // Offers what DBEdit6Exit would accept: conditions allowed for the client's situation, valid
    // for all companies or for this one, having instalments, and admitted by the price table. A
    // rule changed here has to be changed there too, or the list will offer conditions that are
    // then refused. Client and company are compared as text, which is why numero must drop the
    // decimals: TO_CHAR yields '12', not '12.000000'.
    const std::string sql =
        "SELECT DISTINCT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\""
        " FROM MERIX_VEN.CONDICAO_PAGAMENTO CP, MERIX_FIN.CONDICAO_SITUACAO S, MERIX_FIN.CLIENTE C"
        " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
        " AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND TO_CHAR(C.CODIGO_CLIENTE) = " +
        pedido::TextoSQL(numero(m.FieldByName("CODIGO_CLIENTE").AsFloat())) +
        " AND (S.CODIGO_EMPRESA IS NULL OR TO_CHAR(S.CODIGO_EMPRESA) = " +
        pedido::TextoSQL(numero(m.FieldByName("CODIGO_EMPRESA").AsFloat())) +
        ") AND EXISTS (SELECT 1 FROM MERIX_VEN.PARCELA_CONDICAO PC WHERE PC.CODIGO_CONDICAO_PAGAMENTO ="
        " CP.CODIGO_CONDICAO_PAGAMENTO) AND " +
        admitidaPelaTabela(pedido::TextoSQL(m.FieldByName("NUMERO_TABELA").AsString()), "CP.SEQUENCIAL_CONDICAO_PAGAMENTO") +
        " ORDER BY 1";
    db::Value escolha;
    if (!pesquisa(sql, 2, 1, 3, escolha)) return;
    editaCabecalho();
    m.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsVariant(escolha);
    DBEdit6Exit();
}

// The user works with CODIGO_CONDICAO_PAGAMENTO, while the link tables and the species check use
// SEQUENCIAL_CONDICAO_PAGAMENTO. This handler translates one into the other, so the two must be
// set and cleared together.
void TF_DigitacaoPedidoDetalhe::DBEdit6Exit() {
    db::Query& m = H();
    db::Field& codigo = m.FieldByName("CODIGO_CONDICAO_PAGAMENTO");
    if (codigo.IsNull() || codigo.AsString().empty()) {
        if (editando()) {
            m.FieldByName("DESCRICAO_CONDICAO_PAGAMENTO").Clear();
            m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
        }
        return;
    }
    const db::Value sequencial = U_MERIX::BuscaCampo("MERIX_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                     "CODIGO_CONDICAO_PAGAMENTO", "", db::Value(codigo.AsString()));
    // A "0" that matches no condition is taken as nothing entered and passes quietly; another
    // unknown code goes on and is refused below. An unchanged code is not checked again.
    if ((sequencial.isNull() && codigo.AsString() == "0") || !alterado()) return;
    m.FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "CODIGO_CONDICAO_PAGAMENTO", "",
                                       db::Value(codigo.AsString())));
    m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant(sequencial);
    db::Query c("Data_Base");
    c.SQL.setText(
        "SELECT COUNT(*) FROM MERIX_FIN.CONDICAO_SITUACAO S, MERIX_FIN.CLIENTE C, MERIX_VEN.CONDICAO_PAGAMENTO CP"
        " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL AND C.CODIGO_CLIENTE = :CLIENTE"
        " AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
        " AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO"
        " AND EXISTS (SELECT 1 FROM MERIX_VEN.PARCELA_CONDICAO PC WHERE PC.CODIGO_CONDICAO_PAGAMENTO ="
        " CP.CODIGO_CONDICAO_PAGAMENTO) AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :EMPRESA)");
    c.ParamByName("SEQUENCIAL").AsVariant(sequencial);
    c.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    c.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    c.Open();
    // An unknown code gives a null key and gets the same refusal as a condition the client may not
    // use. COUNT returns one row even when nothing matches, so the column can be read without
    // testing Eof.
    if (sequencial.isNull() || c.Fields(0).AsInteger() == 0) {
        aviso("Esta Condição de Pagamento não é autorizada para este Cliente!", ui::MsgDlgType::mtError);
        ui::Abort();
    }
    db::Query p("Data_Base");
    p.SQL.setText("SELECT COUNT(*) FROM MERIX_VEN.PARCELA_CONDICAO WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO");
    p.ParamByName("CODIGO").AsString(codigo.AsString());
    p.Open();
    if (p.Fields(0).AsInteger() == 0) {
        aviso("Esta Condição de Pagamento não possui parcelas cadastradas !");
        ui::Abort();
    }
    db::Query t("Data_Base");
    // DUAL has a single row, so the count is 1 when the table admits the condition and 0 when it
    // does not. The condition's bind occurs twice in the text but is set once by name.
    t.SQL.setText("SELECT COUNT(*) FROM DUAL WHERE " + admitidaPelaTabela(":TABELA", ":SEQUENCIAL"));
    t.ParamByName("TABELA").AsString(m.FieldByName("NUMERO_TABELA").AsString());
    t.ParamByName("SEQUENCIAL").AsVariant(sequencial);
    t.Open();
    if (t.Fields(0).AsInteger() == 0) {
        aviso("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
        ui::Abort();
    }
    // Reached after all the refusals above, so the flag means that the client, the instalments and
    // the price table all agree with the condition. It is raised before ItemAutomatico, which
    // reads it.
    CondicaoPagamento_OK = true;
    ItemAutomatico();
    Visualiza_Descontos();
    AtualizaCreditoCliente();
}

// Counts the stored rows, not those in the grid, so an item still being typed is not included.
double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double seqPedido) {
    db::Query q("Data_Base");
    q.SQL.setText("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P");
    q.ParamByName("P").AsFloat(seqPedido);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0).AsFloat();
}

// The condition may be changed only while the order has no stored items. The count is taken at the
// moment of the call, so this must be called again after an item is added or removed for the lock
// to follow.
void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    const bool livre = QuantidadeItensPedido(H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat()) <= 0;
    pedido::CorHabilitado(DBEdit6, livre);
    B_CondicaoPagamento->setEnabled(livre);
}

// ---------------------------------------------------------------------------------------------
// Payment species

namespace {

// The text refers to the alias E, so the query that includes it must give that name to the species
// table. Types without a caption are shown by their code.
const char* legendaTipo() {
    return "CASE E.TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'"
           " WHEN 'AV' THEN 'À Vista' WHEN 'CT' THEN 'Cartão de Crédito' ELSE E.TIPO END";
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick() {
    db::Query& m = H();
    foca(DBEdit11);
    // The search opens when the parameter is 0, null or not loaded. With another value, such as
    // the 1 that makes DBEdit3Exit fill in the species itself, the click ends here.
    if (!parametro(Lista, "BUSCA_ESPECIE_COBRANCA_VENDA", 0) && Lista->Q_Parametros.Active() &&
        !Lista->Q_Parametros.FieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").IsNull())
        return;
    const std::string condicao = numero(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat());
    // The same switch picks the client's or the agent's species here, in DBEdit11Exit and in the
    // minimum-value check, so the three must keep reading it alike.
    const bool doCliente = especie_pagamento_cliente != 0;
    const std::string sql =
        std::string("SELECT E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\", ") + legendaTipo() +
        " \"Tipo\" FROM MERIX_FIN.ESPECIE_COBRANCA E WHERE MERIX_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA("
        "E.ID_ESPECIE_COBRANCA, " + condicao + ") = 1 AND EXISTS (SELECT 1 FROM " +
        (doCliente ? "MERIX_FIN.ESPECIE_COBRANCA_CLIENTE X WHERE TO_CHAR(X.CODIGO_CLIENTE) = " +
                         pedido::TextoSQL(numero(m.FieldByName("CODIGO_CLIENTE").AsFloat()))
                   : "MERIX_FIN.ESPECIE_COBRANCA_REPRES X WHERE TO_CHAR(X.CODIGO_REPRESENTANTE) = " +
                         pedido::TextoSQL(numero(m.FieldByName("CODIGO_REPRESENTANTE").AsFloat()))) +
        " AND X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA) ORDER BY 1";
    // The query is run once before the search so that an empty result gets a message explaining
    // what is not registered, in place of an empty list.
    db::Query q("Data_Base");
    q.SQL.setText(sql);
    q.Open();
    if (q.Eof()) {
        aviso(doCliente ? "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!"
                        : "As Espécies de Cobrança permitidas neste Representante não estão cadastradas na Condição, verifique!");
        ui::Abort();
    }
    db::Value escolha;
    if (!pesquisa(sql, 2, 1, 3, escolha)) return;
    editaCabecalho();
    m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant(escolha);
    DBEdit11Exit();
}

// Accepts a species in two checks: the condition must permit it and, when it is chosen by hand, it
// must be registered for the client or the agent. EspeciePagamento_OK goes up after both. An
// emptied field takes the description, type and minimum instalment with it.
void TF_DigitacaoPedidoDetalhe::DBEdit11Exit() {
    db::Query& m = H();
    db::Field& especie = m.FieldByName("ID_ESPECIE_COBRANCA");
    if (especie.IsNull() || especie.AsString().empty()) {
        if (editando()) {
            m.FieldByName("DESCRICAO_ESPECIE_COBRANCA").Clear();
            m.FieldByName("TIPO_ESPECIE_COBRANCA").Clear();
            m.FieldByName("DESCR_VALOR_MIN_PARCELA").Clear();
        }
        return;
    }
    if (especie.AsFloat() == 0 || !alterado()) return;
    const double condicao = m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat();
    // The permission depends on the condition, so with none chosen yet this block is passed over
    // and the description and type stay as they are.
    if (condicao > 0) {
        db::Query q("Data_Base");
        q.SQL.setText(
            "SELECT DESCRICAO, TIPO, VERIFICA_VALOR_MINIMO_PARCELA, VALOR_MINIMO_PARCELA FROM MERIX_FIN.ESPECIE_COBRANCA"
            " WHERE ID_ESPECIE_COBRANCA = :ESPECIE"
            " AND MERIX_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, :CONDICAO) = 1");
        q.ParamByName("ESPECIE").AsVariant(especie.AsVariant());
        q.ParamByName("CONDICAO").AsFloat(condicao);
        q.Open();
        // One query covers both cases, an unknown species and one the condition does not permit,
        // hence the joint message. The description and minimum are cleared before the abort so
        // that they do not describe another species.
        if (q.Eof()) {
            aviso("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!");
            m.FieldByName("DESCRICAO_ESPECIE_COBRANCA").Clear();
            m.FieldByName("DESCR_VALOR_MIN_PARCELA").Clear();
            ui::Abort();
        }
        m.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
        m.FieldByName("TIPO_ESPECIE_COBRANCA").AsVariant(q.FieldByName("TIPO").AsVariant());
        m.FieldByName("DESCR_VALOR_MIN_PARCELA")
            .AsString(minimoParcela(q.FieldByName("VERIFICA_VALOR_MINIMO_PARCELA").AsVariant(),
                                    q.FieldByName("VALOR_MINIMO_PARCELA").AsVariant()));
    }
    // The ownership check applies to a species chosen by hand, that is with the parameter at 0,
    // null or without a row. One looked up automatically is not held to these lists. IsEmpty is
    // tested before the field is read.
    if (parametro(Lista, "BUSCA_ESPECIE_COBRANCA_VENDA", 0) || Lista->Q_Parametros.IsEmpty() ||
        Lista->Q_Parametros.FieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").IsNull()) {
        db::Query q("Data_Base");
        if (especie_pagamento_cliente != 0) {
            q.SQL.setText("SELECT COUNT(*) FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :E"
                          " AND CODIGO_CLIENTE = :C");
            q.ParamByName("C").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
        } else {
            q.SQL.setText("SELECT COUNT(*) FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :E"
                          " AND CODIGO_REPRESENTANTE = :C");
            q.ParamByName("C").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
        }
        q.ParamByName("E").AsVariant(especie.AsVariant());
        q.Open();
        if (q.Fields(0).AsInteger() == 0) {
            aviso(especie_pagamento_cliente != 0 ? "Essa Espécie Cobrança não é autorizada para este Cliente!"
                                                 : "Essa Espécie Cobrança não é deste Representante!");
            ui::Abort();
        }
    }
    EspeciePagamento_OK = true;
    // Relies on the type written to the header by the first block, so it has to come after it.
    const bool cartao = m.FieldByName("TIPO_ESPECIE_COBRANCA").AsString() == "CT";
    pnlSituacaoPagamento->setVisible(cartao);
    // The initial text is set only while there is none, so a card status already recorded is not
    // overwritten.
    if (cartao && editando() && m.FieldByName("DESCRICAO_CARTAO_SITUACAO").IsNull())
        m.FieldByName("DESCRICAO_CARTAO_SITUACAO").AsString("Aguardando geração do link.");
    AjustaPainelSituacaoCliente();
    ItemAutomatico();
    foca(CheckBox1);
}

// For the orders this applies to, the client's order number goes straight to the stored row
// instead of waiting for the header to be saved. A header with no number leaves the row untouched.
// The value written is the text of the edit, while the null test looks at the field.
void TF_DigitacaoPedidoDetalhe::DBEdit12Exit() {
    db::Query& m = H();
    if (!PedidoOrigemSemNotaAutorizada() || m.FieldByName("PEDIDO_CLIENTE").IsNull()) return;
    db::Query q("Data_Base");
    q.SQL.setText("UPDATE MERIX_VEN.PEDIDO SET PEDIDO_CLIENTE = :PEDIDO_CLIENTE WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    q.ParamByName("PEDIDO_CLIENTE").AsString(DBEdit12->Text());
    q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    q.ExecSQL();
}

// ---------------------------------------------------------------------------------------------
// Minimum order value

void TF_DigitacaoPedidoDetalhe::ValidaValorMinimoPedido() {
    // Runs before a save or a close and has three outcomes: it returns and the caller goes on, it
    // aborts so that the user keeps typing, or, when the user leaves an order below the minimum,
    // it deletes the items and allows the close. B_GravaClick and B_NovoClick call it before the
    // inherited click, so an abort here prevents that save.
    db::Query& m = H();
    qtd_item_expedido = 0;
    exibeMensagem = true;
    // The minimum is stored per agent and species, so nothing is checked when species are kept per
    // client.
    if (especie_pagamento_cliente != 0) return;
    {
        // Counts items marked as shipped whose shipped quantity is null or 0. A single one
        // suspends the minimum: the early return and the comparison below both require this count
        // to be 0.
        db::Query q("Data_Base");
        q.SQL.setText("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND EXPEDIDO = 1"
                      " AND NVL(QUANTIDADE_EXPEDIDO, 0) = 0");
        q.ParamByName("P").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        q.Open();
        qtd_item_expedido = q.Fields(0).AsInteger();
    }
    db::Query r("Data_Base");
    r.SQL.setText("SELECT NVL(PEDIDO_MINIMO, 0) FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :E"
                  " AND CODIGO_REPRESENTANTE = :R");
    r.ParamByName("E").AsVariant(m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
    r.ParamByName("R").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    r.Open();
    const bool semItens = !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty();
    // Without such items, an agent with no row for this species has no minimum, and an order
    // without items has nothing to compare. With such items the method goes on to the save below
    // even then, which is why a missing row is read as 0 next.
    if (qtd_item_expedido == 0 && (r.Eof() || semItens)) return;
    const double minimo = r.Eof() ? 0 : r.Fields(0).AsFloat();
    double total = 0;
    // The running total carried by the item rows is preferred. A closed item query leaves the
    // total at 0.
    if (db::Field* f = Q_Item_Pedido.Active() ? Q_Item_Pedido.FindField("VALOR_TOTAL_GERAL_PEDIDO") : nullptr) {
        total = f->AsFloat();
    } else if (Q_Item_Pedido.Active()) {
        // Without the item rows' running total: the sum of the rows shown.
        db::Query t("Data_Base");
        // Wraps the item query's own text, so that query must keep a VALOR_TOTAL column and the
        // :SEQUENCIAL_PEDIDO parameter, and must remain valid as a subquery.
        t.SQL.setText("SELECT NVL(SUM(VALOR_TOTAL), 0) FROM (" + Q_Item_Pedido.SQL.Text() + ")");
        t.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        t.Open();
        total = t.Fields(0).AsFloat();
    }
    // A total equal to the minimum passes: with a minimum of 500.00, a total of 499.99 is stopped
    // and 500.00 is not. The comparison counts only during a save or a close, as told by the two
    // flags.
    if (minimo > total && qtd_item_expedido == 0 && (GravandoPedido || FechandoPedido)) {
        const std::string texto = "O Valor do pedido está abaixo do valor mínimo ( " + db::formatFloat("##,###,##0.00", minimo) +
                                  " ) para a Espécie Pagamento ( " + m.FieldByName("ID_ESPECIE_COBRANCA").AsString() + " )!";
        if (!sair) {
            aviso(texto, ui::MsgDlgType::mtError);
            // The flags are lowered before the abort, because the lines after it are not reached
            // and a leftover FechandoPedido would make a later call act as if a close were under
            // way.
            GravandoPedido = permiteFechar = FechandoPedido = false;
            ui::Abort();
        }
        // When the user is leaving, OK means to stay and go on typing, so sair is lowered too and
        // the next check does not offer to drop the items. Another answer goes on to the deletion.
        if (ui::Messages::MessageDlg(texto + "\rDeseja continuar digitando o pedido?", ui::MsgDlgType::mtError,
                                     ui::mbOKCancel) == ui::mrOk) {
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            ui::Abort();
        }
        db::Query x("Data_Base");
        // The items go with what hangs on them (their export and store-distribution rows), so no
        // row is left pointing at an item that is gone.
        x.SQL.setText(
            "BEGIN DELETE FROM MERIX_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO IN"
            " (SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P);"
            " DELETE FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN"
            " (SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P);"
            " DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P; COMMIT; END;");
        // The block deletes the dependent rows first, then the items, and commits by itself, so
        // cancelling the header afterwards does not bring them back. The order's own row is kept.
        // :P occurs three times in the text and is set once by name.
        x.ParamByName("P").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        x.ExecSQL();
        permiteFechar = true;
        FechandoPedido = false;
    } else {
        // The header is saved and put back in edit so that typing can continue. On the way out the
        // save is skipped, while the close is allowed in both cases.
        if (editando() && !sair) {
            Grava();
            editaCabecalho();
        }
        permiteFechar = true;
    }
    // Lowered only when the check runs to its end; after an early return or an abort it keeps the
    // true set at the start.
    exibeMensagem = false;
}
