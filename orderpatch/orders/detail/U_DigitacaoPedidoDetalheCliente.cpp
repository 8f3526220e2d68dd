// The order detail window's client and sales agent: their searches, the checks on leaving their
// edits, and the defaults the client brings (category, price table, condition, payment species).
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// The cast to int64_t drops decimals, so 12.0 becomes "12", where std::to_string on the double
// would give "12.000000". The result goes straight into SQL text as a number, without quotes.
std::string numero(double v) { return std::to_string(int64_t(v)); }

// The code a text edit holds as a whole number; 0 when it is not one.
double comoNumero(const db::Field& f) {
    if (f.IsNull()) return 0;
    try {
        // A fraction is cut and not rounded: 12.9 gives 12.
        return double(int64_t(f.AsFloat()));
    } catch (const std::exception&) {
        return 0;
    }
}

// Shows the message and returns; it does not stop the caller. Where a failed check must end the
// method, the caller follows it with ui::Abort.
void aviso(const std::string& texto, ui::MsgDlgType tipo = ui::MsgDlgType::mtWarning) {
    ui::Messages::MessageDlg(texto, tipo, ui::mbOK);
}

// A disabled or hidden widget is passed over: w is tried first, then alternativa. When neither can
// take the focus it stays where it is, so no caller may count on the move.
void foca(QWidget* w, QWidget* alternativa = nullptr) {
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
    else if (alternativa && alternativa->isEnabled() && alternativa->isVisible()) alternativa->setFocus(Qt::OtherFocusReason);
}

const char* const kSemRegiao =
    " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou informe uma região "
    "\n na tela de seleção de pedidos.";

// Key 2 of the key table takes the agent's sales regions (0 when it has none); the condition
// keeps the clients of those regions.
std::string regioesDoAgente(const db::Value& agente) {
    // The rows of an earlier call go first, or the regions of the previous agent would still
    // match.
    U_MERIX::LimpaClausulaIn(2);
    db::Query r("Data_Base");
    r.SQL.setText(
        "SELECT RR.SEQUENCIAL_REGIAO_VENDA FROM MERIX_FIN.REGIAO_REPRESENTANTE RR, MERIX_FIN.REPRESENTANTE R"
        " WHERE RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND R.ID_ENTIDADE = :AGENTE");
    r.ParamByName("AGENTE").AsVariant(agente);
    r.Open();
    // Without any region the key still gets one row, 0, so the condition keeps clients of region 0
    // and not those of every region.
    if (r.Eof()) U_MERIX::InsereClausulaIn(2, db::Value(0.0));
    for (; !r.Eof(); r.Next()) U_MERIX::InsereClausulaIn(2, db::Value(r.Fields(0).AsFloat()));
    // The text carries no region numbers, just the reference to key 2. The rows must therefore
    // stay in place until the caller has opened its query, and a second call in between would
    // change what that query finds. The caller's SQL must name the client table C and already have
    // a WHERE.
    return " AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2)";
}

// A client link counts while neither exclusion column is filled.
const char* const kVinculoAtivo = " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL";

}  // namespace

// Returns false when the search ends without a choice. escolha is overwritten either way, and both
// callers leave before changing the order when the result is false.
bool TF_DigitacaoPedidoDetalhe::pesquisa(const std::string& sql, int resultado, int padrao, int operador,
                                         db::Value& escolha) {
    escolha = F_PesquisaGlobal5->Open(sql, resultado, padrao, operador, pgWordSearch);
    return !escolha.isNull();
}

// ---------------------------------------------------------------------------------------------
// Client search and exit

void TF_DigitacaoPedidoDetalhe::B_ClienteClick() {
    // Builds the search from the agent and region already on the order, then hands the chosen
    // client to one of two paths: the full exit check, or the loading of client, region and agent.
    // DISTINCT is needed because a client linked to several agents gives one joined row for each
    // link.
    db::Query& m = H();
    foca(DBEdit4);
    std::string sql =
        "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Fantasia\", E.NOME \"Razão Social\","
        " E.CGC_CPF \"CNPJ\" FROM MERIX_FIN.CLIENTE C, MERIX_FIN.CLIENTE_REPRESENTANTE CR, MERIX_VEN.V_ENTIDADE E"
        " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND C.ID_ENTIDADE = E.ID_ENTIDADE";
    const db::Field& representante = m.FieldByName("CODIGO_REPRESENTANTE");
    bool saidaCompleta = false;
    // Outside filter "R" an agent on the order narrows the list to its active links, and regions
    // play no part. Without an agent the list is left unrestricted.
    if (vFiltro_digitacao_pedido != "R") {
        if (!representante.IsNull())
            sql += std::string(kVinculoAtivo) + " AND CR.CODIGO_REPRESENTANTE = " + numero(comoNumero(representante));
    } else if (m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull()) {
        // every linked client
    } else {
        // Filter "R" with an agent present is the case where the choice can be checked against
        // agent and region at once, so it ends in DBEdit4Exit.
        saidaCompleta = true;
        sql += std::string(kVinculoAtivo) + " AND CR.CODIGO_REPRESENTANTE = " + numero(comoNumero(representante));
        const double regiao = m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsFloat();
        // A region on the order narrows the list to that one. Region 0 means none was given, and
        // then all regions of the agent count.
        if (regiao != 0) {
            sql += " AND C.SEQUENCIAL_REGIAO_VENDA = " + numero(regiao);
        } else {
            sql += regioesDoAgente(m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsVariant());
        }
    }
    sql += " ORDER BY 2";
    db::Value escolha;
    if (!pesquisa(sql, 1, 2, 3, escolha)) return;
    // Comes after the return above, so giving up the search leaves the order untouched, and before
    // the field is written.
    editaCabecalho();
    m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsVariant(escolha);
    if (saidaCompleta) DBEdit4Exit();
    else CarregaClienteRegiaoAgente();
}

// Keeps the client as it was before the edit. DBEdit4Exit compares it with the new code to decide
// whether the region, the freight default and the credit data must be renewed.
void TF_DigitacaoPedidoDetalhe::DBEdit4Enter() { vcodClienteAntigo = H().FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat(); }

// Runs in numbered steps: an empty client clears the dependent fields; a client without an agent
// gets its region; a client with an agent is checked against that agent and then brings its
// defaults; at the end credit is refreshed and an inactive client refused. A failed check ends in
// ui::Abort, and the later steps rely on not being reached then.
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit() {
    db::Query& m = H();
    db::Field& entidade = m.FieldByName("CODIGO_ENTIDADE_CLIENTE");
    // 1
    if (entidade.IsNull() || entidade.AsString().empty()) {
        // Fields are written just while the order is being edited; the client's state is reset in
        // both cases, as it belongs to the window and not to the record.
        if (editando()) {
            m.FieldByName("CODIGO_CLIENTE").Clear();
            m.FieldByName("NOME_CLIENTE").AsString("");
        }
        UFCliente.clear();
        return;
    }
    const bool semAgente = m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull();
    // 2
    if (semAgente && alterado()) CarregaClienteRegiaoAgente();
    // 3
    vcodClienteNovo = entidade.AsFloat();
    // 4
    const int cliquesAntes = cliquesItemAutomatico;
    // The agent field is read again here and not taken from semAgente, because step 2 may have run
    // in between.
    if (!m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() && alterado()) {
        db::Query v("Data_Base");
        std::string sql =
            "SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_REPRESENTANTE CR, MERIX_FIN.CLIENTE C"
            " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND C.ID_ENTIDADE = :ENTIDADE_CLIENTE"
            " AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE" +
            std::string(kVinculoAtivo);
        const double regiao = m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsFloat();
        if (vFiltro_digitacao_pedido == "R") {
            // The region on the order is trusted as a filter just while the client is unchanged.
            // With region 5 on the order and the client going from 10 to 20, region 5 still
            // belongs to client 10, so client 20 is checked against all regions of the agent.
            if (regiao != 0 && vcodClienteAntigo == vcodClienteNovo) {
                sql += " AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO";
            } else {
                sql += regioesDoAgente(m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsVariant());
            }
        }
        v.SQL.setText(sql);
        v.ParamByName("ENTIDADE_CLIENTE").AsFloat(entidade.AsFloat());
        v.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
        // The parameter exists just when the clause above was added, so the finished text is
        // searched for it before it is bound.
        if (sql.find(":REGIAO") != std::string::npos) v.ParamByName("REGIAO").AsFloat(regiao);
        v.Open();
        // COUNT(*) without grouping yields one row even when nothing matches, so the field can be
        // read without testing for the end.
        if (v.Fields(0).AsInteger() == 0) {
            if (vFiltro_digitacao_pedido != "R") {
                aviso("Este Cliente não é deste Representante!");
            } else {
                aviso("Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!");
                // Under filter "R" the rejected code is removed, so leaving the edit again takes
                // the empty path of step 1. Under the other filters the code stays in the edit to
                // be corrected.
                entidade.Clear();
            }
            foca(DBEdit4);
            ui::Abort();
        }
        // While sair is set, the link to the agent is still checked above, but no client data or
        // defaults are loaded.
        if (alterado() && !sair) {
            // The species belonged to the previous client. With the field empty, the species
            // defaults further down start afresh.
            m.FieldByName("ID_ESPECIE_COBRANCA").Clear();
            // Both queries are closed first because a new parameter value takes effect when the
            // query is opened again.
            Q_Entidade.Close();
            Q_Entidade.ParamByName("CODIGO_ENTIDADE").AsFloat(entidade.AsFloat());
            Q_Entidade.Open();
            Q_Cliente.Close();
            Q_Cliente.ParamByName("CODIGO_ENTIDADE").AsFloat(entidade.AsFloat());
            Q_Cliente.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
            Q_Cliente.Open();
            m.FieldByName("CODIGO_CLIENTE").AsVariant(Q_Cliente.FieldByName("CODIGO_CLIENTE").AsVariant());
            m.FieldByName("NOME_CLIENTE").AsVariant(Q_Cliente.FieldByName("NOME").AsVariant());
            UFCliente = Q_Cliente.FieldByName("UF").AsString();
            // The page shows for clients whose UF is "EX" and is hidden again when the next client
            // has another one.
            Tab_Exp->setTabVisible(UFCliente == "EX");
            if (!Q_Cliente.IsEmpty() && !Q_Cliente.FieldByName("CODIGO_CLIENTE").IsNull()) {
                ExibeLimitesRede();
                Label20->setText(Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D"
                                     ? QStringLiteral("Limite p/ Dia")
                                     : QStringLiteral("Limite p/ Pedido"));
            }
            Visualiza_Descontos();
            Cliente_OK = true;
            if (lb_bairro_local_entrega) {  // else the page reads it when made
                AbreLocalEntrega(0, 0);
                MostraLocalEntrega();
            }
            // The opposite of the test used for the link check: an unchanged client with a region
            // keeps it, and any other case reads the region from the client's record. So a region
            // of the previous client is replaced here.
            if (!(regiao != 0 && vcodClienteAntigo == vcodClienteNovo)) {
                const db::Value reg = U_MERIX::BuscaCampo("MERIX_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE", "",
                                                          m.FieldByName("CODIGO_CLIENTE").AsVariant());
                // A client without a region cannot go on, and the method ends before any default
                // is searched.
                if (reg.isNull()) {
                    aviso(kSemRegiao, ui::MsgDlgType::mtInformation);
                    ui::Abort();
                }
                m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsVariant(reg);
                m.FieldByName("REGIAO_VENDA").AsVariant(
                    U_MERIX::BuscaCampo("MERIX_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", "", reg));
            }
            // The order of these calls matters. The condition query takes the price table just
            // chosen, the species query takes the condition, and the species rule takes category
            // and condition. Moving one up would make it work with the previous client's values.
            CategoriaPadrao();
            // A client with sections gets no price table here and Secao_OK is not set, so on a new
            // order the focus can stop at the section edit first.
            if (Q_Cliente.FieldByName("TEM_SECAO").AsInteger() == 0) {
                TabelaPrecoPadrao();
                Secao_OK = true;
            }
            CondicaoPagamentoPadrao();
            // Runs before EspeciePagamentoPadrao, which looks at the species again with the
            // payment condition taken into account and may replace what was set here.
            if (editando()) EspecieUnicaClienteOuAgente();
            EspeciePagamentoPadrao();
            // Can abort, and then neither the automatic item nor the move to the next open field
            // takes place.
            VerificaDadosPostais();
            // Has to follow the species defaults, since these fill TIPO_ESPECIE_COBRANCA.
            pnlSituacaoPagamento->setVisible(m.FieldByName("TIPO_ESPECIE_COBRANCA").AsString() == "CT");
            AjustaPainelSituacaoCliente();
            if (m.State() == db::dsInsert && Agente_OK) {
                // A species exit above may have opened the item window already: once per exit.
                if (Secao_OK && ItemAutomaticoPronto()) {
                    if (cliquesItemAutomatico == cliquesAntes) ItemAutomatico();
                } else {
                    FocaPrimeiroCampoAberto();
                }
            }
        }
        AtualizaQuadroMix();
    }
    // 5-7
    Visualiza_Descontos();
    // Freight default and credit flag are renewed just for a changed client, so leaving the edit
    // with the same code keeps a freight choice already made.
    if (vcodClienteAntigo != vcodClienteNovo) {
        vExecutouAtualizacaoLimiteCredCliente = false;
        ModalidadeFretePadrao();
    }
    AtualizaCreditoCliente();
    // 8
    if (Cliente_OK) {
        const db::Value id = U_MERIX::BuscaCampo("MERIX_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", "",
                                                 m.FieldByName("CODIGO_CLIENTE").AsVariant());
        if (U_MERIX::EntidadeAtiva(id.asFloat()) == 0) {
            aviso("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                  ui::MsgDlgType::mtError);
            ui::Abort();
        }
    }
}

// The table lists the checks in the order in which the fields are to be filled. The first one
// whose flag is false gets the focus: with client and section done but the category open, that is
// DBEdit3.
void TF_DigitacaoPedidoDetalhe::FocaPrimeiroCampoAberto() {
    const std::pair<bool, QWidget*> campos[] = {
        {Cliente_OK, DBEdit4},
        {Secao_OK, DBEdit9},
        {Categoria_OK, DBEdit3},
        {TabelaPreco_OK, DBEdit5},
        {CondicaoPagamento_OK, DBEdit6},
        {EspeciePagamento_OK, DBEdit11},
        {NotaDevolucao_Ok, DBNotaDevolucao},
        {DataEntrega_OK, VuzuzeDBDateTimeEdit1},
        {QuantidadePrevista_OK, edtQuantidadePrevista},
    };
    for (const auto& [ok, w] : campos)
        if (!ok) {
            // The search ends at the first open field even if its widget cannot take the focus;
            // later fields are not tried. With every flag set the focus does not move.
            foca(w);
            return;
        }
}

// Looks for a category among those of the agent, the client or both, as vFiltroCategoriaVenda
// says, and takes one when the choice is clear.
void TF_DigitacaoPedidoDetalhe::CategoriaPadrao() {
    db::Query& m = H();
    const bool semCategoria = m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat() == 0;
    if (!(semCategoria || alterado()) || sair) return;
    // This text and the next must return the same columns in the same order, since they are joined
    // by UNION ALL and sorted by position: 3 is PADRAO, 4 CATEGORIA_DEFAULT and 5 TIPO. A column
    // added in one must be added in the other.
    const std::string agente =
        "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO CODIGO, CP.DESCRICAO, NVL(CR.PADRAO, 0) PADRAO, NVL(CP.CATEGORIA_DEFAULT, 0)"
        " CATEGORIA_DEFAULT, 'R' TIPO FROM MERIX_VEN.CATEGORIA_PEDIDO CP, MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR"
        " WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE";
    const std::string cliente =
        "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO CODIGO, CP.DESCRICAO, NVL(CC.\"DEFAULT\", 0) PADRAO, NVL(CP.CATEGORIA_DEFAULT, 0)"
        " CATEGORIA_DEFAULT, 'C' TIPO FROM MERIX_VEN.CATEGORIA_PEDIDO CP, MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE CC"
        " WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CC.CODIGO_CLIENTE = :CLIENTE";
    std::string sql;
    // With both sources, TIPO decides which comes first. 'R' sorts after 'C', so the descending
    // order of 2 puts the agent's categories first, and the ascending order of 3 the client's. Any
    // other value leaves the text empty and no category is searched.
    switch (vFiltroCategoriaVenda) {
        case 0: sql = agente + " ORDER BY 3 DESC, 4 DESC"; break;
        case 1: sql = cliente + " ORDER BY 3 DESC, 4 DESC"; break;
        case 2: sql = agente + " UNION ALL " + cliente + " ORDER BY 5 DESC, 3 DESC, 4 DESC"; break;
        case 3: sql = agente + " UNION ALL " + cliente + " ORDER BY 5, 3 DESC, 4 DESC"; break;
        default: break;
    }
    if (!sql.empty()) {
        db::Query q("Data_Base");
        // The count needs the rows without their sorting, so the text is cut at ORDER BY. It
        // counts different codes and not rows: category 7 linked to both agent and client gives
        // two rows but a count of 1.
        q.SQL.setText("SELECT L.*, (SELECT COUNT(DISTINCT X.CODIGO) FROM (" + sql.substr(0, sql.find(" ORDER BY")) +
                      ") X) CATEGORIA_PEDIDO FROM (" + sql + ") L");
        // Which parameters exist depends on the sources chosen, so each is looked for in the text
        // before it is bound.
        if (sql.find(":REPRESENTANTE") != std::string::npos)
            q.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
        if (sql.find(":CLIENTE") != std::string::npos)
            q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
        q.Open();
        // Only the first row is considered. It is taken if it is the sole category or marked as
        // default, and an order already saved keeps the category it has. Under filter 2, with
        // agent categories 3 and 4 unmarked and client category 9 marked, the first row is an
        // agent's, the count is 3, and nothing is taken.
        if (!q.Eof() && (q.FieldByName("CATEGORIA_PEDIDO").AsInteger() == 1 || q.FieldByName("PADRAO").AsInteger() == 1) &&
            (m.State() == db::dsInsert || semCategoria)) {
            m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant(q.FieldByName("CODIGO").AsVariant());
            m.FieldByName("DESCRICAO_CATEGORIA").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
            // Sends the category through the same exit as a typed one, once code and description
            // are in place.
            DBEdit3Exit();
        }
    }
    // Set from the field itself, so a category that was there before, or was dropped by the exit,
    // is also judged correctly.
    Categoria_OK = m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat() != 0;
}

// Passes the table's quantity settings on to order, list and item grid. Type "I" with variation 1
// sets vQtdeNegociadaPorItem and "P" with 1 sets the other flag, so both are never true together.
// A variation of 0.5 clears both but still shows the two columns; 0 hides them.
void TF_DigitacaoPedidoDetalhe::AplicaTabela(const std::string& tipoQtde, double variacao) {
    db::Query& m = H();
    m.FieldByName("TIPO_QTDE_NEGOCIADA").AsString(tipoQtde);
    m.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat(variacao);
    Lista->vExibirQtdeNegociadaMixProduto = tipoQtde == "P" && variacao == 1;
    Lista->vQtdeNegociadaPorItem = tipoQtde == "I" && variacao == 1;
    for (auto& c : cxGridItens->Columns())
        if (c.FieldName == "QUANTIDADE_ITEM_FATOR" || c.FieldName == "PRECO_MINIMO") c.Visible = variacao > 0;
}

void TF_DigitacaoPedidoDetalhe::TabelaPrecoPadrao() {
    db::Query& m = H();
    // A price table already on an unaltered order stays as it is.
    if (!(m.FieldByName("NUMERO_TABELA").IsNull() || alterado()) || sair) return;
    // The parameter counts as off when the parameter query is closed or lacks the field.
    db::Field* desc = Lista->Q_Parametros.Active() ? Lista->Q_Parametros.FindField("TABELA_PRECO_DESCENTRALIZADA") : nullptr;
    const bool descentralizada = desc && desc->AsFloat() == 1;
    // The condition and its parameter go together: both queries below bind EMPRESA under this same
    // flag.
    const std::string empresa = descentralizada ? " AND T.CODIGO_EMPRESA = :EMPRESA" : "";
    // Takes the table from the current row of the query given. travar closes both the edit and its
    // search button, so the user cannot replace the table.
    auto toma = [&](db::Query& q, bool travar) {
        m.FieldByName("NUMERO_TABELA").AsVariant(q.FieldByName("NUMERO_TABELA").AsVariant());
        m.FieldByName("DESCRICAO_TABELA_PRECO").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
        m.FieldByName("TIPO_PRECO").AsVariant(q.FieldByName("TIPO_PRECO").AsVariant());
        AplicaTabela(q.FieldByName("TIPO_QTDE_NEGOCIADA").AsString(), q.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat());
        pedido::CorHabilitado(DBEdit5, !travar);
        B_TabelaPreco->setEnabled(!travar);
        TabelaPreco_OK = true;
    };
    db::Query c("Data_Base");
    // COUNT(*) OVER () repeats the total in each row, so the first row alone tells how many tables
    // there are.
    c.SQL.setText(
        "SELECT T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,"
        " NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, COUNT(*) OVER () QTDE"
        " FROM MERIX_FIN.CLIENTE_TABELA_PRECO CT, MERIX_VEN.TABELA_PRECO T"
        " WHERE T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO AND CT.CODIGO_CLIENTE = :CLIENTE"
        " AND NVL(T.CANCELADO, 0) <> 1" + empresa + " ORDER BY NVL(CT.PADRAO, 0) DESC, T.NUMERO_TABELA");
    c.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    if (descentralizada) c.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    c.Open();
    if (!c.Eof()) {
        // The first row is the client's default or, without one, the lowest number. A client with
        // one table gets it locked; a client with three gets the first as a proposal and may
        // change it.
        toma(c, c.FieldByName("QTDE").AsInteger() < 2);
        return;
    }
    // The previous client may have left the edit locked, so it is opened before the agent's tables
    // are tried.
    pedido::CorHabilitado(DBEdit5, true);
    B_TabelaPreco->setEnabled(true);
    db::Query a("Data_Base");
    a.SQL.setText(
        "SELECT T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,"
        " NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, COUNT(*) OVER () QTDE"
        " FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE TR, MERIX_VEN.TABELA_PRECO T"
        " WHERE T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE"
        " AND NVL(T.CANCELADO, 0) <> 1" + empresa + " ORDER BY T.NUMERO_TABELA");
    a.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    if (descentralizada) a.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    a.Open();
    // An agent's table is taken only when it is the sole one, and is then locked. With several
    // nothing is proposed, as this query reads no default mark.
    if (!a.Eof() && a.FieldByName("QTDE").AsInteger() == 1) toma(a, true);
}

namespace {

// Conditions of the client's credit situation that the order's price table admits.
const char* const kCondicoesCandidatas =
    "SELECT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO, CP.SEQUENCIAL_CONDICAO_PAGAMENTO, NVL(S.PRINCIPAL, 0) PRINCIPAL"
    " FROM MERIX_VEN.CONDICAO_PAGAMENTO CP, MERIX_FIN.CONDICAO_SITUACAO S, MERIX_FIN.CLIENTE C, MERIX_VEN.TABELA_PRECO T"
    " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
    " AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :CLIENTE"
    " AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :EMPRESA) AND T.NUMERO_TABELA = :TABELA"
    " AND (T.TIPO_PRECO = 'UN'"
    " OR T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM MERIX_VEN.TABELA_PRECO_CONDICAO TC"
    " WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
    " AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)"
    " OR T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_PRECO IP"
    " WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
    " AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO))";

}  // namespace

// Proposes a payment condition out of those that fit the client's credit situation, the company
// and the price table. It needs NUMERO_TABELA filled, so it comes after TabelaPrecoPadrao.
void TF_DigitacaoPedidoDetalhe::CondicaoPagamentoPadrao() {
    db::Query& m = H();
    if (!(m.FieldByName("CODIGO_CONDICAO_PAGAMENTO").IsNull() || alterado()) || sair) return;
    db::Query q("Data_Base");
    // A table of type 'UN' admits each condition of the situation, 'CA' those linked to the table,
    // and 'CO' those for which it has an item price. The wrapping select adds the total and puts a
    // principal condition first.
    q.SQL.setText(std::string("SELECT X.*, COUNT(*) OVER () QTDE FROM (") + kCondicoesCandidatas +
                  ") X ORDER BY X.PRINCIPAL DESC, X.CODIGO_CONDICAO_PAGAMENTO");
    q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    q.ParamByName("TABELA").AsString(m.FieldByName("NUMERO_TABELA").AsString());
    q.Open();
    auto toma = [&] {
        m.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsVariant(q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsVariant());
        m.FieldByName("DESCRICAO_CONDICAO_PAGAMENTO").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
        m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant(q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
    };
    // A sole candidate leaves nothing to choose, so it is filled in, locked and marked as done.
    if (!q.Eof() && q.FieldByName("QTDE").AsInteger() == 1) {
        toma();
        pedido::CorHabilitado(DBEdit6, false);
        B_CondicaoPagamento->setEnabled(false);
        CondicaoPagamento_OK = true;
        return;
    }
    // Among several, the principal one is just a proposal: the edit stays open and
    // CondicaoPagamento_OK is not set here, so the focus can still stop at this field.
    if (!q.Eof() && q.FieldByName("PRINCIPAL").AsInteger() == 1) toma();
    pedido::CorHabilitado(DBEdit6, true);
    B_CondicaoPagamento->setEnabled(true);
}

// Looks for a species that leaves no choice: first the client's own, then the one given by the
// sales rule if that is switched on, and last the agent's.
void TF_DigitacaoPedidoDetalhe::EspecieUnicaClienteOuAgente() {
    db::Query& m = H();
    // Gives three answers: the id when there is exactly one row, -1 when there is none, and null
    // when there are several. Callers must tell null from -1, because they lead to different
    // steps.
    auto unica = [&](const char* sql, const db::Value& chave) -> db::Value {
        db::Query q("Data_Base");
        q.SQL.setText(sql);
        q.ParamByName("CHAVE").AsVariant(chave);
        q.Open();
        if (q.Eof()) return db::Value(int64_t(-1));
        const db::Value id = q.Fields(0).AsVariant();
        q.Next();
        // The id was copied before Next moved on; reaching the end now proves that the row was the
        // only one.
        return q.Eof() ? id : db::Value();
    };
    auto digita = [&](const db::Value& id) {
        m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant(id);
        // Runs the exit of the species edit as if the user had typed the id, and locks edit and
        // button afterwards.
        DBEdit11Exit();
        DBEdit11->setReadOnly(true);
        B_EspeciePagamento->setEnabled(false);
    };
    const db::Value cliente =
        unica("SELECT ID_ESPECIE_COBRANCA FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CHAVE",
              m.FieldByName("CODIGO_CLIENTE").AsVariant());
    if (!cliente.isNull() && cliente.asFloat() >= 0) {
        digita(cliente);
        return;
    }
    // Null stops the search, while -1 goes on to the rule and the agent: a client with several
    // species must choose among its own.
    if (cliente.isNull()) return;  // several of its own
    db::Field* busca = Lista->Q_Parametros.Active() ? Lista->Q_Parametros.FindField("BUSCA_ESPECIE_COBRANCA_VENDA") : nullptr;
    // With the rule switched on its result is applied and the agent's species are not read.
    if (busca && busca->AsFloat() != 0) {
        const double id = buscaEspecieCobrancaPadrao(m.FieldByName("CODIGO_EMPRESA").AsFloat(),
                                                     m.FieldByName("CODIGO_CLIENTE").AsFloat(),
                                                     comoNumero(m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")),
                                                     m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat());
        AplicaEspecie(id, true);
        return;
    }
    const db::Value agente =
        unica("SELECT ID_ESPECIE_COBRANCA FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :CHAVE",
              m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    if (!agente.isNull() && agente.asFloat() >= 0) digita(agente);
}

// Writes the id together with its description, type and minimum instalment. If the id is not
// found, the id is still written and the three other fields are emptied, so no text of the
// previous species remains.
void TF_DigitacaoPedidoDetalhe::AplicaEspecie(double id, bool travar) {
    db::Query& m = H();
    db::Query q("Data_Base");
    // The format uses a comma for decimals and a point for thousands: 1500 reads "1.500,00". When
    // the species does not check a minimum, the text is 'Não há'.
    q.SQL.setText(
        "SELECT ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CASE WHEN NVL(VERIFICA_VALOR_MINIMO_PARCELA, 0) = 1"
        " THEN TRIM(TO_CHAR(VALOR_MINIMO_PARCELA, '999G999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')) ELSE 'Não há' END MINIMO"
        " FROM MERIX_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID");
    q.ParamByName("ID").AsFloat(id);
    q.Open();
    m.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(id);
    m.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsVariant(q.Eof() ? db::Value() : q.FieldByName("DESCRICAO").AsVariant());
    m.FieldByName("TIPO_ESPECIE_COBRANCA").AsVariant(q.Eof() ? db::Value() : q.FieldByName("TIPO").AsVariant());
    m.FieldByName("DESCR_VALOR_MIN_PARCELA").AsVariant(q.Eof() ? db::Value() : q.FieldByName("MINIMO").AsVariant());
    // Without travar the edit is left as it was and not opened; the caller decides on that.
    if (travar) {
        DBEdit11->setReadOnly(true);
        B_EspeciePagamento->setEnabled(false);
    }
}

// Chooses the species again, now counting only those of the client that the payment condition
// permits, and records the counts in the two members used for the decision.
void TF_DigitacaoPedidoDetalhe::EspeciePagamentoPadrao() {
    db::Query& m = H();
    if (!(m.FieldByName("ID_ESPECIE_COBRANCA").IsNull() || alterado()) || sair) return;
    especie_pagamento_cliente_padrao = 0;
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT C.ID_ESPECIE_COBRANCA, NVL(C.PADRAO, 0) PADRAO, COUNT(*) OVER () QTDE,"
        " SUM(CASE WHEN NVL(C.PADRAO, 0) = 1 THEN 1 ELSE 0 END) OVER () QTDE_PADRAO"
        " FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE"
        " AND MERIX_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(C.ID_ESPECIE_COBRANCA, :CONDICAO) = 1"
        " ORDER BY 2 DESC, 1");
    q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.ParamByName("CONDICAO").AsVariant(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
    q.Open();
    // Both totals come repeated in each row, and the sorting puts a default first, so the current
    // row serves for the counts and for the species to take.
    especie_pagamento_cliente = q.Eof() ? 0 : q.FieldByName("QTDE").AsInteger();
    especie_pagamento_cliente_padrao = q.Eof() ? 0 : q.FieldByName("QTDE_PADRAO").AsInteger();
    db::Field* busca = Lista->Q_Parametros.Active() ? Lista->Q_Parametros.FindField("BUSCA_ESPECIE_COBRANCA_VENDA") : nullptr;
    const bool porRegra = busca && busca->AsFloat() != 0;
    // habilita is the reverse of a lock: false closes edit and button. The species counts as done
    // in both cases.
    auto toma = [&](double id, bool habilita) {
        AplicaEspecie(id, false);
        pedido::CorHabilitado(DBEdit11, habilita);
        B_EspeciePagamento->setEnabled(habilita);
        EspeciePagamento_OK = true;
    };
    // One permitted species is taken and locked. With three permitted and one default, the default
    // is taken and stays open to change, unless the sales rule is on. With two defaults neither is
    // taken.
    if (especie_pagamento_cliente == 1) {
        toma(q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(), false);
    } else if (especie_pagamento_cliente_padrao == 1) {
        toma(q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(), !porRegra);
    }
    // Several species without a default leave the question open, so a sole species of the agent
    // settles it. A client with no permitted species does not get here.
    if (especie_pagamento_cliente > 1 && especie_pagamento_cliente_padrao == 0) {
        db::Query a("Data_Base");
        a.SQL.setText(
            "SELECT R.ID_ESPECIE_COBRANCA FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES R, MERIX_FIN.ESPECIE_COBRANCA E"
            " WHERE E.ID_ESPECIE_COBRANCA = R.ID_ESPECIE_COBRANCA AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE");
        a.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
        a.Open();
        if (!a.Eof()) {
            const double id = a.Fields(0).AsFloat();
            a.Next();
            if (a.Eof()) toma(id, false);
        }
    }
}

// Checks the address data twice, first that of the entity and then that of the client record. The
// first gap found shows its message and aborts, so one message appears at a time.
void TF_DigitacaoPedidoDetalhe::VerificaDadosPostais() {
    db::Query& m = H();
    if (m.FieldByName("CODIGO_CLIENTE").IsNull()) return;
    auto confere = [&](const std::string& sql, const char* semCep, const char* semCidade) {
        db::Query q("Data_Base");
        q.SQL.setText(sql);
        q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
        q.Open();
        if (q.Eof()) return;
        // When the query returns more than one row, the last one is judged.
        q.Last();
        const std::string cep = q.FieldByName("CEP").AsString();
        // The checks follow the chain of the data: postal code, its city, then the city's IBGE
        // code. Each message can thus show what the step before it found.
        if (cep.empty()) {
            aviso(semCep);
            ui::Abort();
        }
        if (q.FieldByName("ID_CIDADE").IsNull()) {
            aviso(std::string(semCidade) + "\nCEP: " + cep);
            ui::Abort();
        }
        if (q.FieldByName("CODIGO_MUNICIPIO_IBGE").IsNull()) {
            aviso("Verifique o cadastro de cidade!\nCódigo do município no IBGE não informado!\nCidade: " +
                  q.FieldByName("ID_CIDADE").AsString() + " - " + q.FieldByName("DESCRICAO").AsString());
            ui::Abort();
        }
    };
    // The LEFT JOINs keep the row when the postal code or city is not registered. With inner joins
    // the row would vanish and the check would return at Eof without a message.
    confere(
        "SELECT E.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE FROM MERIX_FIN.CLIENTE C"
        " JOIN MERIX_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE LEFT JOIN MERIX_FIN.CEP CE ON CE.CEP = E.CEP"
        " LEFT JOIN MERIX_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE WHERE C.CODIGO_CLIENTE = :CLIENTE",
        "Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!",
        "Verifique o cadastro de CEP!\nCidade não informada para o CEP da entidade do cliente!");
    confere(
        "SELECT C.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE FROM MERIX_FIN.CLIENTE C"
        " LEFT JOIN MERIX_FIN.CEP CE ON CE.CEP = C.CEP LEFT JOIN MERIX_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE",
        "Verifique o detalhe do cliente no cadastro de entidade!\nCEP do cliente não informado!",
        "Verifique o cadastro de CEP!\nCidade não informada para o CEP do cliente!");
}

// ---------------------------------------------------------------------------------------------
// Sales agent

namespace {

// USER is the database login. A login without an employee row counts as not allowed to see all
// orders.
bool veTodosPedidos() {
    db::Query q("Data_Base");
    q.SQL.setText("SELECT NVL(VISUALIZAR_PEDIDOS, 0) FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = USER");
    q.Open();
    return !q.Eof() && q.Fields(0).AsInteger() != 0;
}

}  // namespace

// Offers the agents the user may work with: by sales team, or by region under filter "R". The
// order's team, region and client narrow the list when present.
void TF_DigitacaoPedidoDetalhe::b_representanteClick() {
    db::Query& m = H();
    foca(DBEdit1);
    std::string sql;
    if (vFiltro_digitacao_pedido != "R") {
        sql = "SELECT DISTINCT E.ID_ENTIDADE \"Código\", E.NOME_FANTASIA \"Nome Fantasia\", E.NOME \"Razão Social\""
              " FROM MERIX_VEN.ENTIDADE E, MERIX_VEN.EQUIPE_VENDA_MEMBRO M, MERIX_VEN.EQUIPE_VENDA_USUARIO U,"
              " MERIX_VEN.EQUIPE_VENDA EV WHERE M.CODIGO_ENTIDADE = E.ID_ENTIDADE AND U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
              " AND EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USERNAME = USER";
        const std::string equipe = m.FieldByName("CODIGO_EQUIPE_VENDA").AsString();
        // Empty and "0" both mean that no team was given. The code is compared as text, so it goes
        // through TextoSQL to become a literal.
        if (!equipe.empty() && equipe != "0") sql += " AND TO_CHAR(EV.CODIGO_EQUIPE_VENDA) = " + pedido::TextoSQL(equipe);
    } else {
        sql = "SELECT DISTINCT E.ID_ENTIDADE \"Código\", E.NOME_FANTASIA \"Nome Fantasia\""
              " FROM MERIX_VEN.ENTIDADE E, MERIX_FIN.REGIAO_REPRESENTANTE RR, MERIX_FIN.REPRESENTANTE R"
              " WHERE RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND R.ID_ENTIDADE = E.ID_ENTIDADE"
              " AND EXISTS (SELECT 1 FROM MERIX_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA" +
              std::string(veTodosPedidos() ? "" : " AND RU.USUARIO = USER") + ")";
        const double regiao = m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsFloat();
        if (regiao != 0) sql += " AND RR.SEQUENCIAL_REGIAO_VENDA = " + numero(regiao);
        // With a client already on the order, just the agents with an active link to it are
        // offered.
        if (!m.FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull())
            sql += " AND EXISTS (SELECT 1 FROM MERIX_FIN.CLIENTE_REPRESENTANTE CR, MERIX_FIN.CLIENTE C"
                   " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                   " AND C.ID_ENTIDADE = " +
                   numero(m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat()) + kVinculoAtivo + ")";
    }
    sql += " ORDER BY 2";
    db::Value escolha;
    if (!pesquisa(sql, 1, 2, 3, escolha)) return;
    editaCabecalho();
    m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsVariant(escolha);
    // The agent's exit comes first because it fills CODIGO_REPRESENTANTE, which the client's exit
    // then uses to check the link.
    DBEdit1Exit();
    if (vFiltro_digitacao_pedido != "R" || !m.FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull()) DBEdit4Exit();
}

// Checks a changed agent against the user's regions or teams, then fills the agent's fields from
// its entity. The lookups and the test for an inactive agent also run when the agent was not
// changed.
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit() {
    db::Query& m = H();
    db::Field& agente = m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE");
    if (!agente.IsNull() && agente.AsFloat() != 0 && alterado() && !sair) {
        const bool todos = veTodosPedidos();
        const double regiao = m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsFloat();
        db::Query q("Data_Base");
        if (vFiltro_digitacao_pedido == "R") {
            q.SQL.setText(
                "SELECT COUNT(*) FROM MERIX_FIN.REGIAO_REPRESENTANTE RR, MERIX_FIN.REPRESENTANTE R"
                " WHERE RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND R.ID_ENTIDADE = :AGENTE"
                " AND (:REGIAO = 0 OR RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO) AND EXISTS (SELECT 1"
                " FROM MERIX_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
                " AND (:TODOS = 1 OR RU.USUARIO = USER))");
            q.ParamByName("AGENTE").AsFloat(agente.AsFloat());
            q.ParamByName("REGIAO").AsFloat(regiao);
            q.ParamByName("TODOS").AsInteger(todos ? 1 : 0);
            q.Open();
            if (q.Fields(0).AsInteger() == 0) {
                if (regiao != 0)
                    aviso(todos ? "Este representante não está relacionado com a região de venda ou \nnão há permissões na região "
                                  "de venda para o usuário ! "
                                : "Este representante não está relacionado com pelo a região de venda ou \nnão há permissões nas "
                                  "região de venda para o usuário ! ");
                else
                    aviso("Este representante não está relacionado com pelo menos uma região de venda ou \nnão há permissões "
                          "nas regiões de venda para o usuário ! ");
                foca(DBEdit1);
                ui::Abort();
            }
        } else if (vFiltro_digitacao_pedido == "E") {
            const std::string equipe = m.FieldByName("CODIGO_EQUIPE_VENDA").AsString();
            const bool filtraEquipe = !equipe.empty() && equipe != "0";
            q.SQL.setText(std::string(
                              "SELECT COUNT(*) FROM MERIX_VEN.EQUIPE_VENDA_MEMBRO M, MERIX_VEN.EQUIPE_VENDA_USUARIO U,"
                              " MERIX_VEN.EQUIPE_VENDA EV WHERE U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
                              " AND EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USERNAME = USER AND M.CODIGO_ENTIDADE = :AGENTE") +
                          (filtraEquipe ? " AND TO_CHAR(EV.CODIGO_EQUIPE_VENDA) = :EQUIPE" : ""));
            q.ParamByName("AGENTE").AsFloat(agente.AsFloat());
            // Bound under the same flag that added the condition to the text.
            if (filtraEquipe) q.ParamByName("EQUIPE").AsString(equipe);
            q.Open();
            if (q.Fields(0).AsInteger() == 0) {
                aviso("Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !");
                if (!vRepresentanteDigitando) foca(DBEdit1);
                ui::Abort();
            }
        }
    }
    const bool zero = agente.IsNull() || agente.AsFloat() == 0;
    Q_Entidade.Close();
    // An empty agent opens the query with code 0 and not with the previous code, so Agente_OK
    // below does not rest on an agent already removed.
    Q_Entidade.ParamByName("CODIGO_ENTIDADE").AsFloat(zero ? 0 : agente.AsFloat());
    Q_Entidade.Open();
    if (!zero) {
        if (editando()) {
            const db::Value id = Q_Entidade.IsEmpty() ? db::Value() : Q_Entidade.FieldByName("ID_ENTIDADE").AsVariant();
            // The lookups build on each other: the entity gives the agent's code, and that code
            // gives the order form. Changing the order would look up the form with the old code.
            const db::Value codigo = U_MERIX::BuscaCampo("MERIX_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", "", id);
            m.FieldByName("CODIGO_REPRESENTANTE").AsVariant(codigo);
            m.FieldByName("NOME_FANTASIA_REPRESENTANTE")
                .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.ENTIDADE", "NOME_FANTASIA", "ID_ENTIDADE", "", id));
            m.FieldByName("FORMA_PEDIDO")
                .AsVariant(U_MERIX::BuscaCampo("MERIX_FIN.REPRESENTANTE", "VENDA_PADRAO", "CODIGO_REPRESENTANTE", "", codigo));
            // A team already on the order is kept; the agent's default team is sought just when
            // the field is empty.
            if (m.FieldByName("CODIGO_EQUIPE_VENDA").IsNull() && vFiltro_digitacao_pedido == "E") {
                const std::string equipe = EquipeVendaPadrao(codigo.asFloat());
                if (!equipe.empty()) m.FieldByName("CODIGO_EQUIPE_VENDA").AsString(equipe);
                dbEquipeVendaExit();
            }
        }
    } else if (editando()) {
        // Removes what depended on the agent, so code, name and order form do not outlive it.
        m.FieldByName("CODIGO_REPRESENTANTE").Clear();
        m.FieldByName("NOME_FANTASIA_REPRESENTANTE").Clear();
        m.FieldByName("FORMA_PEDIDO").Clear();
    }
    Visualiza_Descontos();
    Agente_OK = !Q_Entidade.IsEmpty();
    if (Agente_OK && U_MERIX::EntidadeAtiva(Q_Entidade.FieldByName("ID_ENTIDADE").AsFloat()) == 0) {
        aviso("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
              ui::MsgDlgType::mtError);
        ui::Abort();
    }
}

// Starts from the client: loads it, takes its region for the order and looks for agents that serve
// it in that region. It ends in an abort when the region or the agent is lacking.
void TF_DigitacaoPedidoDetalhe::CarregaClienteRegiaoAgente() {
    db::Query& m = H();
    db::Field& entidade = m.FieldByName("CODIGO_ENTIDADE_CLIENTE");
    if (!entidade.IsNull() && alterado() && !sair) {
        Q_Entidade.Close();
        Q_Entidade.ParamByName("CODIGO_ENTIDADE").AsFloat(entidade.AsFloat());
        Q_Entidade.Open();
        Q_Cliente.Close();
        Q_Cliente.ParamByName("CODIGO_ENTIDADE").AsFloat(entidade.AsFloat());
        Q_Cliente.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        Q_Cliente.Open();
        m.FieldByName("CODIGO_CLIENTE").AsVariant(Q_Cliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        m.FieldByName("NOME_CLIENTE").AsVariant(Q_Cliente.FieldByName("NOME").AsVariant());
        UFCliente = Q_Cliente.FieldByName("UF").AsString();
    }
    // Searched by CODIGO_CLIENTE, so it must follow the block above. When that block is skipped,
    // the client code already on the order is used.
    const db::Value regiao = U_MERIX::BuscaCampo("MERIX_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE", "",
                                                 m.FieldByName("CODIGO_CLIENTE").AsVariant());
    if (regiao.isNull()) {
        aviso(kSemRegiao, ui::MsgDlgType::mtInformation);
        ui::Abort();
    }
    m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsVariant(regiao);
    m.FieldByName("REGIAO_VENDA").AsVariant(U_MERIX::BuscaCampo("MERIX_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", "", regiao));
    db::Query q("Data_Base");
    // An agent qualifies with an active link to the client and the client's region among its own.
    // DISTINCT merges repeated links, so the test for a single agent counts agents and not links.
    q.SQL.setText(
        "SELECT DISTINCT R.ID_ENTIDADE ENTIDADE_REPRESENTANTE FROM MERIX_FIN.CLIENTE_REPRESENTANTE CR,"
        " MERIX_FIN.REPRESENTANTE R, MERIX_FIN.REGIAO_REPRESENTANTE RR WHERE CR.CODIGO_CLIENTE = :CLIENTE"
        " AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
        " AND RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO" +
        std::string(kVinculoAtivo) +
        " AND EXISTS (SELECT 1 FROM MERIX_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA)");
    q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.ParamByName("REGIAO").AsVariant(regiao);
    q.Open();
    if (q.Eof()) {
        aviso("Não existe Representante relacionado com este cliente!");
        // The panel is the second choice for the focus when the client edit is disabled or hidden.
        foca(DBEdit4, Panel_AgenteCliente);
        ui::Abort();
    }
    // Copied before Next, which moves the query off this row.
    const db::Value unico = q.Fields(0).AsVariant();
    q.Next();
    // Replaces an agent already on the order when the client has exactly one that qualifies. With
    // several, the agent on the order stays and the exits are not run.
    if (!m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() && q.Eof()) {
        m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsVariant(unico);
        DBEdit1Exit();
        // Must follow DBEdit1Exit, which fills the agent's code. Since the agent is present now,
        // DBEdit4Exit does not call this method again, and the two cannot loop.
        DBEdit4Exit();
    }
}
