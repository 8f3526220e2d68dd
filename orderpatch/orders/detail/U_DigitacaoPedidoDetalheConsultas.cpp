// The order detail window's other header lookups: sales team, commercial section, port of origin,
// remittance client, the category's tabs and the price tables a search lists.
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {
// Casting to int64_t first drops the fraction, so 1234.0 becomes "1234" instead of the
// "1234.000000" that std::to_string makes of a double. The callers paste the result straight into
// SQL text.
std::string numero(double v) { return std::to_string(int64_t(v)); }
}  // namespace

// Lists just the sales teams linked to the connected database user (U.USERNAME = USER). When the
// search yields no choice the method returns before editaCabecalho, so the header is neither put
// into editing nor changed.
void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick() {
    db::Value escolha;
    if (!pesquisa("SELECT E.CODIGO_EQUIPE_VENDA \"Código\", E.DESCRICAO \"Descrição\" FROM MERIX_VEN.EQUIPE_VENDA E,"
                  " MERIX_VEN.EQUIPE_VENDA_USUARIO U WHERE U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER"
                  " ORDER BY E.DESCRICAO",
                  1, 2, 1, escolha))
        return;
    editaCabecalho();
    H().FieldByName("CODIGO_EQUIPE_VENDA").AsVariant(escolha);
    // The exit handler is called directly so that a team picked from the search gets its id and
    // description by the same route as a typed code.
    dbEquipeVendaExit();
}

// Turns the team code in the header into its id and description. A null code or an unaltered
// header ends it at once, so merely passing through the field writes nothing.
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit() {
    db::Query& m = H();
    if (m.FieldByName("CODIGO_EQUIPE_VENDA").IsNull() || !alterado()) return;
    const auto equipe = Lista->EquipeDoUsuario(m.FieldByName("CODIGO_EQUIPE_VENDA").AsVariant());
    if (equipe) {
        m.FieldByName("ID_EQUIPE_VENDA").AsVariant(equipe->first);
        m.FieldByName("DESCRICAO_EQUIPE_VENDA").AsString(equipe->second);
    } else {
        // The code does not belong to a team of this user: id and description are emptied so that
        // the previous team's id cannot stay paired with the new code.
        m.FieldByName("ID_EQUIPE_VENDA").Clear();
        m.FieldByName("DESCRICAO_EQUIPE_VENDA").Clear();
    }
}

// Offers just the sections linked to the header's client. The description is the first column
// here, so ORDER BY 1 sorts by it, and the column numbers passed to pesquisa are swapped against
// the team search: the chosen value comes from column 2.
void TF_DigitacaoPedidoDetalhe::b_secaoClick() {
    db::Value escolha;
    if (!pesquisa("SELECT S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\" FROM MERIX_VEN.SECAO_COMERCIAL S,"
                  " MERIX_VEN.SECAO_COMERCIAL_CLIENTE C WHERE C.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL"
                  " AND C.CODIGO_CLIENTE = " + numero(H().FieldByName("CODIGO_CLIENTE").AsFloat()) + " ORDER BY 1",
                  2, 1, 3, escolha))
        return;
    editaCabecalho();
    H().FieldByName("ID_SECAO_COMERCIAL").AsVariant(escolha);
    DBEdit9Exit();
}

// Completes the header from the section: its description and the price table tied to this client
// and section pair. The LEFT JOIN keeps a section that has no table of its own, and the table
// number and description then arrive as null.
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit() {
    db::Query& m = H();
    if (m.FieldByName("ID_SECAO_COMERCIAL").IsNull() || !alterado()) return;
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE C"
        " JOIN MERIX_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = C.ID_SECAO_COMERCIAL"
        " LEFT JOIN MERIX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE AND C.ID_SECAO_COMERCIAL = :SECAO");
    q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.ParamByName("SECAO").AsVariant(m.FieldByName("ID_SECAO_COMERCIAL").AsVariant());
    q.Open();
    if (q.Eof()) return;
    m.FieldByName("DESCRICAO_SECAO_COMERCIAL").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
    m.FieldByName("NUMERO_TABELA").AsVariant(q.FieldByName("NUMERO_TABELA").AsVariant());
    m.FieldByName("DESCRICAO_TABELA_PRECO").AsVariant(q.FieldByName("DESCRICAO_TABELA").AsVariant());
    // Both flags are raised only once a row for the client and section was found.
    // Q_ClienteAfterOpen reads TabelaPreco_OK later to decide whether the price table field may be
    // unlocked.
    Secao_OK = true;
    TabelaPreco_OK = true;
}

// Must tolerate repeated runs, since the client query is reopened during an edit. The section
// panel and the price table lock are touched only while editing.
void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen() {
    const bool comLinha = !Q_Cliente.IsEmpty();
    if (editando()) {
        const bool secoes = comLinha && Q_Cliente.FieldByName("TEM_SECAO").AsInteger() > 0;
        Panel_Secao->setVisible(secoes);
        // On an insert, a client with sections locks the table field whatever the flag says. One
        // without sections unlocks it only while TabelaPreco_OK is false; with the flag true the
        // current state stays.
        if (H().State() == db::dsInsert && (secoes || !TabelaPreco_OK)) {
            // A client with sections takes its price table from the section. A table the client
            // defaults already settled keeps its lock: the credit refresh reopens this query
            // after the defaults.
            pedido::CorHabilitado(DBEdit5, !secoes);
            B_TabelaPreco->setEnabled(!secoes);
        }
    }
    // Set outside the editing test, so it also follows the client when an order is only viewed. An
    // empty result gives 0, which keeps the previous client's requirement from lingering.
    vExigeInfPedidoCompraXML = comLinha ? Q_Cliente.FieldByName("EXIGE_INF_PEDIDO_COMPRA_XML").AsInteger() : 0;
}

// Rereads the category from the header and shows or hides the export and remittance tabs to match.
// Data belonging to a hidden tab is emptied too, so the order does not keep values the user can no
// longer see.
void TF_DigitacaoPedidoDetalhe::HabilitaAbasCategoria() {
    db::Query& m = H();
    Q_Categoria.Close();
    Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant(m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant());
    Q_Categoria.Open();
    // Shared by both paths that hide the export tab. It writes only while editing and only over a
    // filled port, so viewing an order leaves its header alone.
    auto limpaPorto = [&] {
        if (editando() && !m.FieldByName("SEQUENCIAL_PORTO").IsNull()) m.FieldByName("SEQUENCIAL_PORTO").Clear();
    };
    if (Q_Categoria.IsEmpty()) {
        Tab_Exp->setTabVisible(false);
        limpaPorto();
        return;
    }
    // The tab disappears only when both tests fail. A client with UF "SP" needs a category whose
    // SUB_OPERACAO is "EXP" to see it, while a client with UF "EX" sees it under whatever category
    // was found.
    if (Q_Categoria.FieldByName("SUB_OPERACAO").AsString() != "EXP" && UFCliente != "EX") {
        Tab_Exp->setTabVisible(false);
        limpaPorto();
    } else {
        Tab_Exp->setTabVisible(true);
    }
    if (Q_Categoria.FieldByName("GERAR_NOTA_REMESSA").AsInteger() != 1) {
        tabRemessaContaOrdem->setTabVisible(false);
        if (editando() && !m.FieldByName("CODIGO_CLIENTE_REMESSA").IsNull()) m.FieldByName("CODIGO_CLIENTE_REMESSA").Clear();
        db::Query& obs = Lista->Q_Observacoes;
        if (obs.Active() && !obs.IsEmpty()) {
            std::string nota = obs.FieldByName("OBSERVACAO_NOTA_REMESSA").AsString();
            // A note made only of blanks, tabs or line breaks counts as empty, so the observations
            // are not put into editing just to clear it.
            if (nota.find_first_not_of(" \t\r\n") != std::string::npos) {
                // Edit is needed only from browse; in edit or insert state the row already accepts
                // the change.
                if (obs.State() == db::dsBrowse) obs.Edit();
                obs.FieldByName("OBSERVACAO_NOTA_REMESSA").Clear();
            }
        }
    } else {
        tabRemessaContaOrdem->setTabVisible(true);
    }
}

void TF_DigitacaoPedidoDetalhe::b_portoClick() {
    db::Value escolha;
    if (!pesquisa("SELECT SEQUENCIAL_PORTO \"Código\", DESCRICAO \"Descrição\", UF \"UF\" FROM MERIX_VEN.PORTO ORDER BY 2", 1, 2,
                  1, escolha))
        return;
    editaCabecalho();
    H().FieldByName("SEQUENCIAL_PORTO").AsVariant(escolha);
    DBEdit14Exit();
}

// Looks the description up by the port's key. Unlike the team and section handlers it makes no
// alterado() test, so each call with a filled port fetches the description again.
void TF_DigitacaoPedidoDetalhe::DBEdit14Exit() {
    db::Query& m = H();
    if (m.FieldByName("SEQUENCIAL_PORTO").IsNull()) return;
    m.FieldByName("DESCRICAO_PORTO")
        .AsString(U_MERIX::BuscaCampo("MERIX_VEN.PORTO", "DESCRICAO", "SEQUENCIAL_PORTO", "",
                                      m.FieldByName("SEQUENCIAL_PORTO").AsVariant())
                      .asString());
}

// The remittance client is chosen and checked by its client code (the search shows client codes),
// so that both sides name the same client.
void TF_DigitacaoPedidoDetalhe::SpeedButton4Click() {
    db::Query& m = H();
    // The join with the representatives yields one row per link, so a client with three links
    // would be listed three times without DISTINCT.
    std::string sql =
        "SELECT DISTINCT C.CODIGO_CLIENTE \"Código\", C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\","
        " C.CGC \"CNPJ\" FROM MERIX_FIN.CLIENTE C, MERIX_FIN.CLIENTE_REPRESENTANTE CR, MERIX_VEN.ENTIDADE E"
        " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE";
    // With a representative on the order, the list narrows to clients linked to that
    // representative whose link carries no exclusion date or user.
    if (!m.FieldByName("CODIGO_REPRESENTANTE").IsNull())
        sql += " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND CR.CODIGO_REPRESENTANTE = " +
               numero(m.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
    sql += " ORDER BY 2";
    db::Value escolha;
    if (!pesquisa(sql, 1, 2, 3, escolha)) return;
    editaCabecalho();
    m.FieldByName("CODIGO_CLIENTE_REMESSA").AsVariant(escolha);
    DBEdit15Exit();
}

// Accepts the remittance client only if it has a link, not excluded, to the order's
// representative, and takes its name as the database package returns it for the order's company.
void TF_DigitacaoPedidoDetalhe::DBEdit15Exit() {
    db::Query& m = H();
    if (m.FieldByName("CODIGO_CLIENTE_REMESSA").IsNull()) return;
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT MERIX_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(C.CODIGO_CLIENTE, :EMPRESA) NOME FROM MERIX_FIN.CLIENTE C,"
        " MERIX_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND C.CODIGO_CLIENTE = :CLIENTE"
        " AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL");
    q.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE_REMESSA").AsVariant());
    q.ParamByName("REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    q.Open();
    if (q.Eof()) {
        ui::Messages::MessageDlg("Cliente não Encontrado", ui::MsgDlgType::mtError, ui::mbOK);
        // A refused client loses its name and its code together, so the order cannot keep a
        // remittance client that failed the check.
        m.FieldByName("RAZAO_CLIENTE_REMESSA").Clear();
        m.FieldByName("CODIGO_CLIENTE_REMESSA").Clear();
        return;
    }
    m.FieldByName("RAZAO_CLIENTE_REMESSA").AsVariant(q.FieldByName("NOME").AsVariant());
}

// Builds SQL text and leaves running it to the caller. "L" gives two titled columns for a search
// list; other values give plain column names plus the table's key and quantity settings.
std::string TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const std::string& pTipo) {
    db::Query& m = H();
    const std::string cliente = numero(m.FieldByName("CODIGO_CLIENTE").AsFloat());
    const std::string colunas = pTipo == "L" ? "T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\""
                                             : "T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO,"
                                               " T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA";
    db::Query c("Data_Base");
    c.SQL.setText("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :CLIENTE");
    c.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    c.Open();
    // A single row in CLIENTE_TABELA_PRECO is enough for the client's own tables to replace the
    // representative's list altogether.
    if (c.Fields(0).AsInteger() > 0)
        return "SELECT " + colunas +
               " FROM MERIX_VEN.TABELA_PRECO T, MERIX_FIN.CLIENTE_TABELA_PRECO CT"
               " WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND CT.CODIGO_CLIENTE = " +
               cliente + " ORDER BY T.NUMERO_TABELA";
    // The parameter counts as off when the parameters are closed or the column does not exist,
    // hence the null test before it is read.
    db::Field* desc = Lista->Q_Parametros.Active() ? Lista->Q_Parametros.FindField("TABELA_PRECO_DESCENTRALIZADA") : nullptr;
    // NVL matters in the cancelled test: in SQL a comparison of null with 1 is not true, so tables
    // with a null CANCELADO would otherwise drop out of the list.
    std::string sql = "SELECT " + colunas +
                      " FROM MERIX_VEN.TABELA_PRECO T, MERIX_VEN.TABELA_PRECO_REPRESENTANTE TR"
                      " WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND TR.CODIGO_REPRESENTANTE = " +
                      numero(m.FieldByName("CODIGO_REPRESENTANTE").AsFloat()) + " AND NVL(T.CANCELADO, 0) <> 1";
    if (desc && desc->AsFloat() == 1) sql += " AND T.CODIGO_EMPRESA = " + numero(m.FieldByName("CODIGO_EMPRESA").AsFloat());
    return sql + " ORDER BY T.NUMERO_TABELA";
}
