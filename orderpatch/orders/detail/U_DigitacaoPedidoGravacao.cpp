// The order header's save rules (MainTableBeforePost) as one ordered list: the first refusal
// shows its message, moves the focus where it says and ends the post with a silent abort, the
// row as typed. Writes that belong to the order wait until every rule passed and run in the
// save's transaction; the registry's answer about the client is recorded at once.
#include <QDate>

#include "framework/PaginasSobDemanda.h"
#include "framework/U_MERIX.h"
#include "framework/U_SEFAZ.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// A lone carriage return, used as the line break inside the message texts below.
const std::string CR = "\r";

// The common end of a refusal. [[noreturn]] relies on ui::Abort leaving by an exception, and
// callers count on it: they go on without a return, as if the refused case could no longer occur.
// The focus moves only after the message is closed, and only to a widget that can take it.
[[noreturn]] void recusa(ui::MsgDlgType tipo, const std::string& texto, QWidget* foco = nullptr) {
    ui::Messages::MessageDlg(texto, tipo, ui::mbOK);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
    ui::Abort();
}
[[noreturn]] void erro(const std::string& t, QWidget* foco = nullptr) { recusa(ui::MsgDlgType::mtError, t, foco); }
[[noreturn]] void aviso(const std::string& t, QWidget* foco = nullptr) { recusa(ui::MsgDlgType::mtWarning, t, foco); }
[[noreturn]] void info(const std::string& t, QWidget* foco = nullptr) {
    recusa(ui::MsgDlgType::mtInformation, t, foco);
}

// A statement with named binds, first column of the first row (Null when none).
db::Value valor(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> binds) {
    return pedido::ValorSQL(sql, binds);
}
// Works because the queries passed here select the constant 1: a column that could be null would
// make a found row look missing.
bool existe(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> binds) {
    return !valor(sql, binds).isNull();
}

// Null equals only null. Two numbers are compared by value, so 5 and 5.0 are the same; any other
// pairing is compared as text. This keeps mudou from reporting a change where only the
// representation differs.
bool igual(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
    return a.asString() == b.asString();
}

}  // namespace

// Runs the writes that MainTableBeforePost queued, in the order in which the rules added them. An
// exception from one of them goes to the caller and the remaining ones do not run.
void TF_DigitacaoPedido::AplicaEfeitosGravacao() {
    // The list is moved out and emptied before the first effect runs, so a failing effect cannot
    // leave entries behind that a later save would repeat.
    auto efeitos = std::move(EfeitosGravacao);
    EfeitosGravacao.clear();
    for (auto& e : efeitos) e();
}

// Checks and completes the row before it is posted. Each rule may fill fields, queue a write in
// EfeitosGravacao or refuse by an exception. While vSelecao is set nothing is checked;
// MainTableAfterPost then resets that flag.
void TF_DigitacaoPedido::MainTableBeforePost() {
    if (vSelecao) return;
    // A save refused earlier may have left effects queued; without this they would run together
    // with the ones of this save.
    EfeitosGravacao.clear();
    db::Query& m = MainTable;
    // The detail window may not exist. Rules that read its widgets or limits must test d first.
    TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
    const bool insere = m.State() == db::dsInsert;
    auto f = [&](const char* nome) -> db::Field& { return m.FieldByName(nome); };
    auto v = [&](const char* nome) { return m.FieldByName(nome).AsVariant(); };
    // False during an insert, as there is no stored value to compare with. Rules meant for new
    // rows as well therefore ask for insere || mudou(...).
    auto mudou = [&](const char* nome) { return !insere && !igual(f(nome).OldValue(), v(nome)); };
    // The company selected in the list. It serves the category filter parameter and the registry
    // query, while other rules bind the row's own CODIGO_EMPRESA.
    const db::Value empresaLista = ComboEmpresa->KeyValue();
    const bool modoRegiao = vFiltro_digitacao_pedido == "R";
    const bool modoEquipe = vFiltro_digitacao_pedido == "E";
    // A closed or empty permission dataset counts as 0, that is, as not granted.
    auto permissao = [&](const char* c) {
        return Q_VerificaPermissao.Active() && !Q_VerificaPermissao.IsEmpty() ? Q_VerificaPermissao.FieldByName(c).AsInteger()
                                                                             : 0;
    };
    // Carries a result from the category rule to the later rule on the client's entity, so those
    // two must keep their order in the list.
    std::string retornoBeneficiario;
    // The entity of the row's client or agent must be active.
    auto entidadeAtiva = [&](const char* campo, const char* entidadeDe, const char* mensagem) {
        // A null or zero code is passed over here; other rules decide whether the client or agent
        // may be absent.
        if (f(campo).IsNull() || f(campo).AsFloat() == 0) return;
        // The row holds a client or agent code, while EntidadeAtiva is given an entity id, hence
        // the lookup first. The query must name its bind :C.
        if (U_MERIX::EntidadeAtiva(valor(entidadeDe, {{"C", v(campo)}}).asFloat()) != 1) erro(mensagem);
    };

    // The order is part of the logic. Rules that fill SEQUENCIAL_TABELA_PRECO,
    // SEQUENCIAL_CONDICAO_PAGAMENTO and SEQUENCIAL_REGIAO_VENDA stand before the ones that read
    // them. The lambdas capture locals by reference, which holds because they run before this
    // method returns.
    const std::vector<std::pair<const char*, std::function<void()>>> regras = {
        {"categoria ativa",
         [&] {
             // Checked only for a new order or a changed category, so an order whose category was
             // deactivated later can still be saved.
             if ((insere || mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) &&
                 !U_MERIX::CategoriaPedidoAtiva(f("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat())) {
                 if (d && d->DBEdit3->isEnabled() && d->DBEdit3->isVisible()) d->DBEdit3->setFocus();
                 // Ends without a message of its own, unlike the refusals made through erro, aviso
                 // and info.
                 ui::Abort();
             }
         }},
        {"tipo de frete",
         [&] {
             const int modalidade = int(f("CODIGO_MODALIDADE_FRETE").AsFloat());
             // Modalities 1, 2 and 4 give "F"; 0, 3, a null and any other number give "C".
             // TIPO_FRETE is therefore derived on each save, and a value set elsewhere is
             // overwritten here.
             const bool fob = !f("CODIGO_MODALIDADE_FRETE").IsNull() && (modalidade == 1 || modalidade == 2 || modalidade == 4);
             f("TIPO_FRETE").AsString(fob ? "F" : "C");
         }},
        {"grupos de ICMS da categoria",
         [&] {
             // Needed only when a stored order changes to another category: its items were entered
             // under the old one, so each item's tax group must be checked against the new
             // category and the destination.
             if (insere || f("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull() || !mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
             const db::Value destino = v("CODIGO_REGIAO_UF");
             db::Query q("Data_Base");
             q.SQL.setText(
                 "SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_GRUPO_ICMS,"
                 " (SELECT COUNT(*) FROM MERIX_VEN.ITEM_GRUPO_ICMS G WHERE G.CODIGO_GRUPO_ICMS = PR.CODIGO_GRUPO_ICMS"
                 " AND G.DESTINO = :DESTINO AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA) GRUPOS"
                 " FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR"
                 " WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND IT.SEQUENCIAL_PEDIDO = :PEDIDO"
                 " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO");
             q.ParamByName("DESTINO").AsVariant(destino);
             q.ParamByName("CATEGORIA").AsVariant(v("SEQUENCIAL_CATEGORIA_PEDIDO"));
             q.ParamByName("PEDIDO").AsVariant(v("SEQUENCIAL_PEDIDO"));
             q.Open();
             std::string faltam, grupo;
             for (; !q.Eof(); q.Next()) {
                 grupo = q.FieldByName("CODIGO_GRUPO_ICMS").AsString();
                 // GRUPOS counts the entries for this item's group, destination and category; zero
                 // means that the item is missing. The loop goes through the remaining items too,
                 // so one message names them together.
                 if (q.FieldByName("GRUPOS").AsInteger() == 0)
                     faltam += q.FieldByName("CODIGO_PRODUTO").AsString() + " " +
                               QString::fromStdString(q.FieldByName("DESCRICAO").AsString()).left(20).toStdString() + CR;
             }
             if (!faltam.empty()) {
                 ui::Messages::MessageBox("Operação cancelada! Os seguintes itens não possuem grupo de icms informado "
                                          "para a categoria " + f("SEQUENCIAL_CATEGORIA_PEDIDO").AsString() + " e destino " +
                                              destino.asString() + CR + "Grupo ICMS: " + grupo + CR + "Produtos: " + CR +
                                              faltam,
                                          Caption().toStdString(), ui::MB_OK | ui::MB_ICONWARNING);
                 ui::Abort();
             }
         }},
        {"endereço do cliente",
         [&] {
             // Without a client there is no address to check.
             if (f("CODIGO_CLIENTE").IsNull()) return;
             const db::Value cliente = v("CODIGO_CLIENTE");
             // One check for two postal codes, the entity's and the client's. It refuses in turn
             // an empty code, a code without a city and a city without its IBGE municipality code.
             auto confere = [&](const db::Value& cep, const std::string& semCep, const std::string& semCidade) {
                 // Leaves the lambda by exception, so the query below runs only with a filled
                 // code.
                 if (cep.isNull() || cep.asString().empty()) aviso(semCep);
                 db::Query q("Data_Base");
                 q.SQL.setText(
                     "SELECT C.ID_CIDADE, C.DESCRICAO, C.CODIGO_MUNICIPIO_IBGE FROM MERIX_FIN.CEP P, MERIX_FIN.CIDADE C"
                     " WHERE C.ID_CIDADE = P.CODIGO_CIDADE AND P.CEP = :CEP");
                 q.ParamByName("CEP").AsString(cep.asString());
                 q.Open();
                 if (q.Eof()) aviso(semCidade + CR + "CEP: " + cep.asString());
                 if (q.Fields(2).IsNull())
                     aviso("Verifique o cadastro de cidade!" + CR + "Código do município no IBGE não informado!" + CR +
                           "Cidade: " + q.Fields(0).AsString() + " - " + q.Fields(1).AsString());
             };
             db::Query e("Data_Base");
             // The client's own entity (the stand-in's clients do not share their entity's code).
             e.SQL.setText("SELECT E.CEP FROM MERIX_VEN.ENTIDADE E, MERIX_FIN.CLIENTE C"
                           " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND C.CODIGO_CLIENTE = :CLIENTE");
             e.ParamByName("CLIENTE").AsVariant(cliente);
             e.Open();
             // If the client has no entity row this half is skipped; the client's own postal code
             // is checked in any case.
             if (!e.Eof())
                 confere(e.Fields(0).AsVariant(),
                         "Verifique o cadastro de entidade!" + CR + "CEP da entidade do cliente não informado!",
                         "Verifique o cadastro de CEP!" + CR + "Cidade não informada para o CEP da entidade do cliente!");
             confere(valor("SELECT CEP FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE", {{"CLIENTE", cliente}}),
                     "Verifique o detalhe do cliente no cadastro de entidade!" + CR + "CEP do cliente não informado!",
                     "Verifique o cadastro de CEP!" + CR + "Cidade não informada para o CEP do cliente!");
         }},
        {"região de venda",
         [&] {
             // A region already in the row is kept. Only a null or zero one is replaced by the
             // client's region, and the save is refused when the client has none either.
             if (!f("SEQUENCIAL_REGIAO_VENDA").IsNull() && f("SEQUENCIAL_REGIAO_VENDA").AsFloat() != 0) return;
             const db::Value r = valor("SELECT SEQUENCIAL_REGIAO_VENDA FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                       {{"C", v("CODIGO_CLIENTE")}});
             if (r.isNull())
                 info(" Este cliente não tem uma região de venda cadastrada." + CR +
                      " Cadastre uma região para o cliente ou informe uma região " + CR + " na tela de seleção de pedidos.");
             f("SEQUENCIAL_REGIAO_VENDA").AsVariant(r);
         }},
        {"número reservado",
         [&] {
             // Runs only while ExibeNumeroReservado shows the panel. With the panel hidden neither
             // a reservation nor the release of an old one is queued.
             if (!d || !d->pnlNumeroReservado->isVisible()) return;
             // A number without a series is refused, as the search for overlapping reservations
             // compares the series. A number of 0 needs none, since it reserves nothing.
             if (f("NUMERO_RESERVADO_NOTA").AsFloat() > 0 && f("SERIE_RESERVADO_NOTA").AsString().empty())
                 aviso("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor "
                       "Verifique!");
             // Only queues the work; the table of reservations is not touched until
             // AplicaEfeitosGravacao runs.
             geraRegistroNumeroReservado();
         }},
        {"região do usuário",
         [&] {
             if (!modoRegiao) return;
             const db::Value regiao = v("SEQUENCIAL_REGIAO_VENDA");
             // Users with VISUALIZAR_PEDIDOS need only a region that exists; the others must be
             // linked to it in REGIAO_USUARIO. The region was settled by an earlier rule, so a
             // value taken from the client is tested here too.
             const bool ok = permissao("VISUALIZAR_PEDIDOS") != 0
                                 ? existe("SELECT 1 FROM MERIX_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :R",
                                          {{"R", regiao}})
                                 : existe("SELECT 1 FROM MERIX_FIN.REGIAO_VENDA R, MERIX_FIN.REGIAO_USUARIO U"
                                          " WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA"
                                          " AND R.SEQUENCIAL_REGIAO_VENDA = :R AND U.USUARIO = USER",
                                          {{"R", regiao}});
             if (!ok) erro("Região de Venda não permitida para o usuário! ");
         }},
        {"equipe de venda",
         [&] {
             // Outside team mode the id is cleared, so an order first saved with a team loses the
             // link when it is saved in another mode.
             if (!modoEquipe) {
                 f("ID_EQUIPE_VENDA").Clear();
                 return;
             }
             const db::Value codigo = v("CODIGO_EQUIPE_VENDA");
             if (codigo.isNull() || codigo.asString().empty())
                 info("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.");
             const auto equipe = EquipeDoUsuario(codigo);
             // EquipeDoUsuario gives an empty result when the code does not lead to a usable team,
             // so it has to be tested before equipe->first is read below.
             if (!equipe)
                 info("O usuário \"" + U_MERIX::UsuarioAtual() + "\" não possui permissão de cadastro de pedidos" + CR +
                          "na Equipe de Venda informada ou a equipe de venda não existe." + CR + CR +
                          "Informe uma Equipe de Venda válida!",
                      d ? d->dbEquipeVenda : nullptr);
             // The id and description are taken from the lookup on each save, so they match the
             // code the user typed even if the row held older ones.
             f("ID_EQUIPE_VENDA").AsVariant(equipe->first);
             f("DESCRICAO_EQUIPE_VENDA").AsString(equipe->second);
             // Two conditions in one query: the connected user belongs to the team, and the
             // order's agent is a member of it. The agent is compared by entity, not by
             // representative code.
             if (!existe("SELECT 1 FROM MERIX_VEN.EQUIPE_VENDA_MEMBRO M, MERIX_VEN.EQUIPE_VENDA_USUARIO U"
                         " WHERE U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USERNAME = USER"
                         " AND M.ID_EQUIPE_VENDA = :EQUIPE AND M.CODIGO_ENTIDADE = :AGENTE",
                         {{"EQUIPE", equipe->first}, {"AGENTE", v("CODIGO_ENTIDADE_REPRESENTANTE")}}))
                 aviso("Este representante não existe ou não está relacionado" + CR + "com a Equipe de Venda informada !",
                       d ? static_cast<QWidget*>(d->DBEdit1) : nullptr);
         }},
        {"cliente bloqueado",
         [&] {
             const db::Value tipoEspecie = valor("SELECT TIPO FROM MERIX_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                                                 {{"E", v("ID_ESPECIE_COBRANCA")}});
             // Orders whose species has TIPO "CT" skip the block check altogether, so a blocked
             // client can still order that way.
             if (tipoEspecie.asString() == "CT") return;
             // Only the newest entry counts. The id decides between entries of the same date, so a
             // block followed by a release on one day reads as released.
             const db::Value tipo = valor(
                 "SELECT TIPO FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C"
                 " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC",
                 {{"C", v("CODIGO_CLIENTE")}});
             if (tipo.asString() == "B") erro("Não é possível realizar esta operação com um Cliente Bloqueado!");
         }},
        {"cliente do representante",
         [&] {
             // Compares client and representative codes; a later rule makes the same kind of check
             // through the client's entity.
             if (!existe("SELECT 1 FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C AND CODIGO_REPRESENTANTE = :R",
                         {{"C", v("CODIGO_CLIENTE")}, {"R", v("CODIGO_REPRESENTANTE")}}))
                 erro("Esse Cliente não é deste Representante!");
         }},
        {"tabela de preço",
         [&] {
             // With decentralised price tables the same number may exist in several companies, so
             // the company becomes part of the search.
             const bool descentralizada =
                 Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                 Q_Parametros.FieldByName("TABELA_PRECO_DESCENTRALIZADA").AsInteger() == 1;
             const db::Value empresa = Q_Empresa.IsEmpty() ? db::Value() : Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant();
             const std::string sql = "SELECT SEQUENCIAL_TABELA_PRECO FROM MERIX_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO";
             const std::string ordem = " ORDER BY SEQUENCIAL_TABELA_PRECO";
             // Turns the typed table number into its key. With several matches the lowest key is
             // taken. The two rules that follow read this field, so the lookup cannot move below
             // them.
             f("SEQUENCIAL_TABELA_PRECO")
                 .AsVariant(descentralizada ? valor(sql + " AND CODIGO_EMPRESA = :EMPRESA" + ordem,
                                                    {{"NUMERO", v("NUMERO_TABELA")}, {"EMPRESA", empresa}})
                                            : valor(sql + ordem, {{"NUMERO", v("NUMERO_TABELA")}}));
         }},
        {"tabela bloqueada",
         [&] {
             // Ordered by date, so the latest occurrence decides: a table blocked and later given
             // another SITUACAO passes.
             if (valor("SELECT SITUACAO FROM MERIX_VEN.OCORRENCIA_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T"
                       " ORDER BY DATA DESC",
                       {{"T", v("SEQUENCIAL_TABELA_PRECO")}})
                     .asString() == "B")
                 erro("Não é possível realizar esta operação com uma Tabela Bloqueada!");
         }},
        {"tabela do representante",
         [&] {
             // MainTableAfterPost disables this button after a save. The rule thus applies while
             // the table can still be chosen, not on later saves with the button disabled.
             if (!d || !d->B_TabelaPreco->isEnabled()) return;
             // One match in either half is enough: the table belongs to the representative, or it
             // is linked to the client directly.
             if (!existe("SELECT 1 FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO = :T"
                         " AND CODIGO_REPRESENTANTE = :R UNION ALL SELECT 1 FROM MERIX_FIN.CLIENTE_TABELA_PRECO"
                         " WHERE SEQUENCIAL_TABELA_PRECO = :T AND CODIGO_CLIENTE = :C",
                         {{"T", v("SEQUENCIAL_TABELA_PRECO")}, {"R", v("CODIGO_REPRESENTANTE")}, {"C", v("CODIGO_CLIENTE")}}))
                 aviso("Essa Tabela de Preço não pertence a este Representante!");
         }},
        {"condição de pagamento",
         [&] {
             // Resolves the typed code to the key used by the checks below, and by the later rules
             // on the charge species and the commercial agreement.
             f("SEQUENCIAL_CONDICAO_PAGAMENTO")
                 .AsVariant(valor("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM MERIX_VEN.CONDICAO_PAGAMENTO"
                                  " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO",
                                  {{"CODIGO", v("CODIGO_CONDICAO_PAGAMENTO")}}));
             const db::Value condicao = v("SEQUENCIAL_CONDICAO_PAGAMENTO");
             const std::string parcelas =
                 " EXISTS (SELECT 1 FROM MERIX_VEN.CONDICAO_PAGAMENTO CP, MERIX_VEN.PARCELA_CONDICAO PC"
                 " WHERE PC.CODIGO_CONDICAO_PAGAMENTO = CP.CODIGO_CONDICAO_PAGAMENTO"
                 " AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)";
             // The condition must be linked to the client's situation. A link without a company
             // holds for all companies; one with a company holds only for the order's.
             if (!existe("SELECT 1 FROM MERIX_FIN.CONDICAO_SITUACAO CS, MERIX_FIN.CLIENTE C"
                         " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND C.CODIGO_CLIENTE = :CLIENTE"
                         " AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
                         " AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :EMPRESA) AND" + parcelas,
                         {{"CONDICAO", condicao}, {"CLIENTE", v("CODIGO_CLIENTE")}, {"EMPRESA", v("CODIGO_EMPRESA")}}))
                 erro("Esta Condição de Pagamento não é autorizada para este Cliente!");
             if (!existe("SELECT 1 FROM DUAL WHERE" + parcelas, {{"CONDICAO", condicao}}))
                 erro("Esta Condição de Pagamento não possui parcelas cadastradas !");
             // The price type decides where the condition must be listed: 'CA' in the table's
             // conditions, 'CO' in the table's item prices, and 'UN' accepts any condition.
             // Another type finds no row and is refused.
             if (!existe("SELECT 1 FROM MERIX_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO AND ("
                         " (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM MERIX_VEN.TABELA_PRECO_CONDICAO TC"
                         " WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                         " AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO))"
                         " OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_PRECO IP"
                         " WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                         " AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO))"
                         " OR T.TIPO_PRECO = 'UN')",
                         {{"NUMERO", v("NUMERO_TABELA")}, {"CONDICAO", condicao}}))
                 aviso("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
         }},
        {"espécie de cobrança",
         [&] {
             // With this parameter set to anything but 0 the typed species is not checked here.
             if (Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                 Q_Parametros.FieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").AsInteger() != 0)
                 return;
             const db::Value especie = v("ID_ESPECIE_COBRANCA");
             const db::Value condicao = v("SEQUENCIAL_CONDICAO_PAGAMENTO");
             const std::string permitida =
                 " AND MERIX_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(:ESPECIE, :CONDICAO) = 1";
             // The detail window's especie_pagamento_cliente selects the list that must contain
             // the species: the client's when it is not 0, the representative's otherwise or when
             // there is no window. Both ways also require that the species is permitted for the
             // payment condition.
             if (d && d->especie_pagamento_cliente != 0) {
                 if (!existe("SELECT 1 FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"
                             " AND ID_ESPECIE_COBRANCA = :ESPECIE" + permitida,
                             {{"CLIENTE", v("CODIGO_CLIENTE")}, {"ESPECIE", especie}, {"CONDICAO", condicao}})) {
                     // The edit is enabled before the refusal, because recusa moves the focus only
                     // to an enabled widget; a disabled one would leave the user unable to correct
                     // the value.
                     d->DBEdit11->setEnabled(true);
                     pedido::CorFundo(d->DBEdit11, true);
                     erro("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de "
                          "Pagamento!",
                          d->DBEdit11);
                 }
             } else if (!existe("SELECT 1 FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :AGENTE"
                                " AND ID_ESPECIE_COBRANCA = :ESPECIE" + permitida,
                                {{"AGENTE", v("CODIGO_REPRESENTANTE")}, {"ESPECIE", especie}, {"CONDICAO", condicao}})) {
                 erro("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!");
             }
         }},
        {"região: espécie e agente",
         [&] {
             if (!modoRegiao) return;
             const db::Value regiao = v("SEQUENCIAL_REGIAO_VENDA");
             // Closed first so that it is read again for the region of this order.
             Q_EspecieCobranca.Close();
             Q_EspecieCobranca.ParamByName("regiao").AsVariant(regiao);
             Q_EspecieCobranca.ParamByName("id_especie_cobranca").AsFloat(0);
             Q_EspecieCobranca.Open();
             // An empty list means that the region restricts nothing; only a list with rows has to
             // contain the order's species.
             if (!Q_EspecieCobranca.IsEmpty() &&
                 !Q_EspecieCobranca.Locate("ID_ESPECIE_COBRANCA", v("ID_ESPECIE_COBRANCA")))
                 erro("Espécie de Cobrança não permitida para esta Região de Venda! ");
             const bool agenteServe =
                 existe("SELECT 1 FROM MERIX_FIN.REGIAO_REPRESENTANTE RR, MERIX_FIN.REPRESENTANTE A"
                        " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :R AND RR.CODIGO_REPRESENTANTE = A.CODIGO_REPRESENTANTE"
                        " AND A.ID_ENTIDADE = :AGENTE",
                        {{"R", regiao}, {"AGENTE", v("CODIGO_ENTIDADE_REPRESENTANTE")}});
             const bool regiaoDoUsuario =
                 existe("SELECT 1 FROM MERIX_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :R"
                        " AND TRIM(USUARIO) = USER",
                        {{"R", regiao}});
             // With VISUALIZAR_PEDIDOS the agent must serve the region, and the user's own link to
             // it matters only if VISUALIZAR_REGIOES is 0. Without that permission both links are
             // required, and one message covers either failure.
             if (permissao("VISUALIZAR_PEDIDOS") != 0) {
                 if (!agenteServe) info("Este agente não é permitido para a região do cliente!");
                 if (permissao("VISUALIZAR_REGIOES") == 0 && !regiaoDoUsuario)
                     info("Região de Venda não permitida para o usuário!" + CR +
                          "Usuário sem permissão de visualizar todas as regiões de venda");
             } else if (!agenteServe || !regiaoDoUsuario) {
                 info("Este não é um agente válido ou " + CR + "Região de Venda não permitida para o usuário! ");
             }
         }},
        {"categoria do agente ou cliente",
         [&] {
             // The filter comes from the company of the list. The value is compared as text, and
             // the final branch refuses whatever is not 0, 1, 2 or 3.
             const std::string filtro =
                 valor("SELECT FILTRO_CATEGORIA_PEDIDO FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                       {{"E", empresaLista}})
                     .asString();
             // A category with PERMISSAO_EMPRESA 0 is open to all companies; otherwise the order's
             // company must be listed for it.
             const std::string empresa =
                 " AND (C.PERMISSAO_EMPRESA = 0 OR EXISTS (SELECT 1 FROM MERIX_VEN.CATEGORIA_PEDIDO_EMPRESA CE"
                 " WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :EMPRESA))";
             const std::string doAgente =
                 "EXISTS (SELECT 1 FROM MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR"
                 " WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND CR.CODIGO_REPRESENTANTE = :AGENTE)";
             const std::string doCliente =
                 "EXISTS (SELECT 1 FROM MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE CC"
                 " WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND CC.CODIGO_CLIENTE = :CLIENTE)";
             std::string condicao, mensagem;
             if (filtro == "0") {
                 // Filters 0 and 1 look at one side only, yet the query below is given both binds.
                 // The extra test keeps :CLIENTE or :AGENTE present in the statement, so one bind
                 // list serves every filter. The parentheses put around condicao below keep its OR
                 // from escaping the category condition.
                 condicao = doAgente + " AND :CLIENTE IS NOT NULL OR 1 = 0";
                 mensagem = "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!";
             } else if (filtro == "1") {
                 condicao = doCliente + " AND :AGENTE IS NOT NULL OR 1 = 0";
                 mensagem = "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!";
             } else if (filtro == "2" || filtro == "3") {
                 condicao = "(" + doAgente + " OR " + doCliente + ")";
                 mensagem = "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!";
             } else {
                 // No category rule for any other value: the order is not saved until the company's
                 // parameter is set right.
                 info("O parâmetro Filtro Categoria Pedido da empresa " + empresaLista.asString() + " é \"" + filtro +
                      "\"; os valores aceitos são 0, 1, 2 e 3. Verifique os Parâmetros de Vendas da empresa!");
             }
             // NVL makes the selected value non-null, so a null result can only mean that no
             // category passed the filter. A plain 0 is a valid answer and is kept for the next
             // rule.
             const db::Value r = valor("SELECT NVL(C.RETORNO_BENEF_TERCEIRO, 0) FROM MERIX_VEN.CATEGORIA_PEDIDO C"
                                       " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND (" + condicao + ")" + empresa,
                                       {{"CATEGORIA", v("SEQUENCIAL_CATEGORIA_PEDIDO")},
                                        {"AGENTE", v("CODIGO_REPRESENTANTE")},
                                        {"CLIENTE", v("CODIGO_CLIENTE")},
                                        {"EMPRESA", db::Value(v("CODIGO_EMPRESA").asFloat())}});
             if (r.isNull()) info(mensagem);
             retornoBeneficiario = r.asString();
         }},
        {"cliente do agente por entidade",
         [&] {
             const db::Value entidade = v("CODIGO_ENTIDADE_CLIENTE");
             if (!existe("SELECT 1 FROM MERIX_FIN.CLIENTE_REPRESENTANTE CR, MERIX_FIN.CLIENTE C"
                         " WHERE C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE AND C.ID_ENTIDADE = :ENTIDADE"
                         " AND CR.CODIGO_REPRESENTANTE = :AGENTE",
                         {{"ENTIDADE", entidade}, {"AGENTE", v("CODIGO_REPRESENTANTE")}}))
                 info("Este Cliente não pertence ao Agente informado! ");
             // Applies only when the category rule stored "1": such an order needs a warehouse
             // related to the client's entity.
             if (retornoBeneficiario == "1" &&
                 !existe("SELECT 1 FROM MERIX_MAT.V_ALMOXARIFADO WHERE ID_ENTIDADE_RELACIONADA = :ENTIDADE",
                         {{"ENTIDADE", entidade}}))
                 erro("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro " +
                      entidade.asString() + " - " +
                      valor("SELECT NOME FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", entidade}}).asString());
         }},
        {"categoria de pedido em expedição",
         [&] {
             const std::string s = f("SITUACAO_PED").AsString();
             // A stored order with either of these two statuses may change its category only if
             // GERA_CONSISTENCIA_ENTRADA stays the same. From a category with 0 to another with 0
             // passes; from 0 to 1 is refused.
             if (insere || (s != "Expedido" && s != "Em Expedição") || !mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
             const char* sql = "SELECT NVL(GERA_CONSISTENCIA_ENTRADA, 0) FROM MERIX_VEN.CATEGORIA_PEDIDO"
                               " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C";
             // Read from the field's old value, as the field itself already holds the new
             // category.
             const db::Value antiga = f("SEQUENCIAL_CATEGORIA_PEDIDO").OldValue();
             if (!igual(valor(sql, {{"C", antiga}}), valor(sql, {{"C", v("SEQUENCIAL_CATEGORIA_PEDIDO")}})))
                 info("Não é permitido alterar a Categoria Pedido " + antiga.asString() + " para categoria " +
                      f("SEQUENCIAL_CATEGORIA_PEDIDO").AsString() +
                      ", pois divergem no parâmetro Gera Consistência Entrada." + CR +
                      "Informe uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a "
                      "categoria anterior, ou caso " + CR +
                      "seja necessário gere um novo pedido com a categoria desejada, e transfira as caixas expedidas "
                      "pelo programa de \"Exportação Produtos Expedidos\".");
         }},
        {"crédito do cliente",
         [&] {
             if (!d) return;
             // The credit limit is examined only if this save can affect it: for a new order when
             // the total is not zero, for a stored one when total, client or category changed. An
             // order already over the limit can thus still have its other fields edited.
             const bool valorMudou = insere ? f("VALOR_TOTAL").AsFloat() != 0
                                            : mudou("VALOR_TOTAL") || mudou("CODIGO_CLIENTE") ||
                                                  mudou("SEQUENCIAL_CATEGORIA_PEDIDO");
             if (valorMudou && d->UltrapassouLimiteCredito(0, false)) {
                 ui::Messages::MessageBox("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !",
                                          ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
                 ui::Abort();
             }
             // Unlike the credit limit this one is tested on each save with a detail window,
             // whether or not the total changed.
             if (d->UltrapassouLimitePedido(0)) {
                 ui::Messages::MessageBox("Valor do Pedido Ultrapassou o limite por pedido do Cliente !",
                                          ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
                 ui::Abort();
             }
         }},
        {"descontos máximos",
         [&] {
             if (!d) return;
             // A maximum of 0 means no maximum. With 5 as the maximum, 5 passes and 5.01 is
             // refused; the two limits below work the same way.
             if (d->promocional_ate != 0 && f("DESCONTO_PROMOCIONAL").AsFloat() > d->promocional_ate)
                 erro("O desconto promocional informado é maior que o desconto promocional máximo permitido.");
             if (d->especial_ate != 0 && f("DESCONTO_ESPECIAL").AsFloat() > d->especial_ate)
                 erro("O desconto especial informado é maior que o desconto especial máximo permitido.");
             if (d->financeiro_ate != 0 && f("DESCONTO_DUPLICATA").AsFloat() > d->financeiro_ate)
                 erro("O desconto financeiro informado é maior que o desconto financeiro máximo permitido.");
         }},
        {"local de entrega",
         [&] {
             if (!d || !d->DBLookupComboBox2) return;  // the field stands as the page would show it
             const db::Value local = d->DBLookupComboBox2->KeyValue();
             // Once the combo exists it is the source of the value: a chosen key is copied to the
             // row and an empty combo clears it. The null test spares a row that is already empty
             // from being written to.
             if (!local.isNull()) f("SEQUENCIAL_LOCAL_ENTREGA").AsVariant(local);
             else if (!f("SEQUENCIAL_LOCAL_ENTREGA").IsNull()) f("SEQUENCIAL_LOCAL_ENTREGA").Clear();
         }},
        {"seção comercial",
         [&] {
             const db::Value cliente = v("CODIGO_CLIENTE");
             const bool temSecoes =
                 existe("SELECT 1 FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C", {{"C", cliente}});
             // A section counts only for clients that have sections, and then it must be one of
             // theirs. In the other cases, no sections or none chosen, the field is cleared below,
             // which removes a section left over from a previous client.
             if (temSecoes && !f("ID_SECAO_COMERCIAL").IsNull()) {
                 if (!existe("SELECT 1 FROM MERIX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C"
                             " AND ID_SECAO_COMERCIAL = :S",
                             {{"C", cliente}, {"S", v("ID_SECAO_COMERCIAL")}}))
                     erro("Seção inválida para o cliente informado !");
                 return;
             }
             f("ID_SECAO_COMERCIAL").Clear();
         }},
        {"suframa",
         [&] {
             db::Query q("Data_Base");
             q.SQL.setText(
                 "SELECT C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA FROM MERIX_FIN.CLIENTE C, MERIX_VEN.CATEGORIA_PEDIDO CAT"
                 " WHERE C.CODIGO_CLIENTE = :CLIENTE AND CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"
                 " AND NVL(CAT.VALIDA_SUFRAMA, 0) = 1 AND C.SUFRAMA IS NOT NULL");
             q.ParamByName("CLIENTE").AsVariant(v("CODIGO_CLIENTE"));
             q.ParamByName("CATEGORIA").AsVariant(v("SEQUENCIAL_CATEGORIA_PEDIDO"));
             q.Open();
             // No row means that the category does not validate the registration or that the
             // client has none. A registration without an expiry date passes as well.
             if (q.Eof() || q.Fields(1).IsNull()) return;
             // Both moments are cut to whole days, so the registration is still good on its last
             // day: expiry 100 and server time 100.8 compare as 100 <= 100 and pass, while 101.0
             // is refused.
             const double validade = double(int64_t(q.Fields(1).AsFloat()));
             if (double(int64_t(U_MERIX::DataHoraServidor())) <= validade) return;
             // The category must be chosen again: it no longer stands as settled.
             if (d) d->Categoria_OK = false;
             erro("A data de validade SUFRAMA deste cliente venceu dia " +
                  QDate(1899, 12, 30).addDays(qint64(validade)).toString("dd/MM/yyyy").toStdString() + "!" + "\r\n" +
                  "Atualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa.");
         }},
        {"pedido agrupado para plataforma",
         [&] {
             // Leaves out new orders, orders not meant for the platform, and saves made while the
             // detail window has modifica_item set.
             if (insere || (d && d->modifica_item) || f("PEDIDO_PLATAFORMA").AsInteger() != 1) return;
             if (U_MERIX::BuscaConfig("UTILIZA_PEDIDO_PLATAFORMA").asString() != "1") return;
             db::Query q("Data_Base");
             // The first column counts the distributions, the second those whose note is not 'C'.
             // A distribution without a note becomes 'X' and counts as standing: with two 'C'
             // notes and one missing note the result is 3 and 1, and the change is refused.
             q.SQL.setText(
                 "SELECT COUNT(*), NVL(SUM(CASE WHEN NVL(N.SITUACAO, 'X') <> 'C' THEN 1 ELSE 0 END), 0)"
                 " FROM MERIX_VEN.ITEM_DISTRIBUICAO_PEDIDO I JOIN MERIX_VEN.DISTRIBUICAO_PEDIDO DP"
                 " ON DP.ID_DISTRIBUICAO_PEDIDO = I.ID_DISTRIBUICAO_PEDIDO"
                 " LEFT JOIN MERIX_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = DP.SEQUENCIAL_NOTA_SAIDA"
                 " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO");
             q.ParamByName("PEDIDO").AsVariant(v("SEQUENCIAL_PEDIDO"));
             q.Open();
             // Grouped while any of its distribution orders stands (not only exactly one).
             if (q.Fields(0).AsInteger() != 0 && q.Fields(1).AsInteger() >= 1)
                 erro("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!");
         }},
        {"nota transmitida",
         [&] {
             // Concerns only a changed SITUACAO on a stored order. The query reads the status from
             // the table, which still holds the old value because the post has not happened yet.
             if (!mudou("SITUACAO")) return;
             db::Query q("Data_Base");
             q.SQL.setText(
                 "SELECT P.SITUACAO, NF.SITUACAO FROM MERIX_VEN.PEDIDO P, MERIX_MAT.NOTA_SAIDA N, MERIX_NFE.NOTA_FISCAL NF"
                 " WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NF.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA"
                 " AND P.SEQUENCIAL_PEDIDO = :PEDIDO");
             q.ParamByName("PEDIDO").AsVariant(v("SEQUENCIAL_PEDIDO"));
             q.Open();
             if (!q.Eof() && q.Fields(0).AsString() == "F" && q.Fields(1).AsString() != "D")
                 erro("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!");
         }},
        {"porto de exportação",
         [&] {
             // Relevant only while the export tab is shown and the order already has a quantity of
             // items.
             if (!d || !d->Tab_Exp->TabVisible() || f("QUANTIA_ITENS").AsFloat() == 0) return;
             const db::Value indireta = valor("SELECT NVL(VENDA_EXPORTACAO_INDIRETA, 0) FROM MERIX_VEN.CATEGORIA_PEDIDO"
                                              " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                                              {{"C", v("SEQUENCIAL_CATEGORIA_PEDIDO")}});
             if (indireta.asFloat() > 0 && !f("SEQUENCIAL_PORTO").IsNull() &&
                 !existe("SELECT 1 FROM MERIX_VEN.PORTO WHERE SEQUENCIAL_PORTO = :P", {{"P", v("SEQUENCIAL_PORTO")}})) {
                 ui::Messages::MessageDlg("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com "
                                          "um valor válido! Por favor verifique.",
                                          ui::MsgDlgType::mtWarning, ui::mbOK);
                 if (d->PageControl1->PageCount() > 5) d->PageControl1->setActivePageIndex(5);
                 d->PageControl1->setCurrentWidget(d->Tab_Exp);
                 // Garante is called for the tab before DBEdit14 is used, because that pointer is
                 // dereferenced without a test.
                 d->Paginas->Garante(d->Tab_Exp);
                 d->DBEdit14->setFocus();
                 ui::Abort();
             }
         }},
        {"situação na Sefaz",
         [&] {
             // An unchanged client and category keep the answer stored earlier, so saving an order
             // again does not query the registry each time.
             if (!insere && !mudou("CODIGO_CLIENTE") && !mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
             if (!d || !d->ativaConsultaSEFAZ()) {
                 // With the consultation switched off, or no detail window, the order counts as
                 // enabled.
                 f("SITUACAO_SINTEGRA").AsString("H");
                 return;
             }
             // This has effects that outlast a refusal: the answer is recorded, and the client may
             // be blocked, even if a rule further down rejects the order.
             const std::string s = ConsultaSituacaoSefazCliente(f("CODIGO_CLIENTE").AsFloat(), empresaLista.asFloat());
             // The letter is stored and does not refuse the save by itself; the code below shows
             // it as text. "H" is enabled, "B" is blocked, and what remains is reported as not
             // consulted.
             f("SITUACAO_SINTEGRA").AsString(s);
             d->txtSituacaoConsultaSefaz->setText(s == "H"   ? QStringLiteral("HABILITADO")
                                             : s == "B" ? QStringLiteral("NÃO HABILITADO - VENDA BLOQUEADA!")
                                                        : QStringLiteral("Não foi possível consultar..."));
             // Only a failed consultation opens the button for enabling the order by hand; "H"
             // does not need it and "B" does not allow it.
             d->btnHabilitaPedido->setEnabled(s == "N");
         }},
        {"refaturamento",
         [&] {
             // The rule applies when the list was opened with origem "BO"; ORIGEM is then
             // rewritten to "R" on each save, as MainTableAfterInsert does for a new row.
             if (origem != "BO") return;
             f("ORIGEM").AsString("R");
             if (modoEquipe && f("CODIGO_EQUIPE_VENDA").AsString().empty()) aviso("Atenção! Informe a Equipe de Venda!");
         }},
        {"acordo comercial",
         [&] {
             // These are the columns by which AbreAcordoComercial selects an agreement. If a
             // criterion is added to that query, it must be added here too, or a change of it
             // would leave the old discount in the row.
             if (!insere && !mudou("CODIGO_EMPRESA") && !mudou("CODIGO_CLIENTE") && !mudou("CODIGO_REPRESENTANTE") &&
                 !mudou("ID_ESPECIE_COBRANCA") && !mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") && !mudou("ID_SECAO_COMERCIAL"))
                 return;
             AbreAcordoComercial();
             if (Q_AcordoComercial.Eof()) {
                 // Without a matching agreement the two fields are emptied, so that the discount
                 // of an agreement that no longer fits is not kept. Only the first row of the
                 // query is used otherwise.
                 f("CONDICAO_DESCONTO_VALOR").Clear();
                 f("CONDICAO_DESCONTO_ACRESCER").Clear();
             } else {
                 f("CONDICAO_DESCONTO_VALOR").AsVariant(Q_AcordoComercial.FieldByName("VALOR").AsVariant());
                 f("CONDICAO_DESCONTO_ACRESCER").AsVariant(Q_AcordoComercial.FieldByName("ACRESCER").AsVariant());
             }
         }},
        {"nota de devolução",
         [&] {
             // The visible panel is the sign that the chosen category demands a return note, so
             // the check depends on what the window shows.
             if (d && d->pnlNotaDevolucao->isVisible() && f("NOTA_DEVOLUCAO").IsNull())
                 erro("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!",
                      d->DBNotaDevolucao);
         }},
        {"setor de venda",
         [&] {
             // The sector follows the region: it is read again on each save, including when the
             // region was filled in by the earlier rule.
             if (f("SEQUENCIAL_REGIAO_VENDA").AsFloat() == 0) return;
             f("SEQUENCIAL_SETOR_VENDA")
                 .AsVariant(valor("SELECT SEQUENCIAL_SETOR_VENDA FROM MERIX_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :R",
                                  {{"R", v("SEQUENCIAL_REGIAO_VENDA")}}));
         }},
        {"distribuição desligada",
         [&] {
             // A new order has no earlier state, so it counts as 0 and queues nothing.
             const double antes = insere ? 0 : f("DISTRIBUICAO_REDE").OldValue().asFloat();
             // Only the change from 1 to 0 goes on. From 0 to 0 there is nothing to delete, and
             // while the field is not zero the distribution rows are still needed.
             if (f("DISTRIBUICAO_REDE").AsFloat() != 0 || antes != 1) return;
             // Copied because the effect runs after this method has returned; capturing the locals
             // by reference would leave it with dangling references.
             const db::Value pedido = v("SEQUENCIAL_PEDIDO");
             EfeitosGravacao.push_back([pedido] {
                 db::Query q("Data_Base");
                 q.SQL.setText(
                     "DELETE FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN"
                     " (SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO)");
                 q.ParamByName("PEDIDO").AsVariant(pedido);
                 q.ExecSQL();
             });
         }},
        {"data de entrega",
         [&] {
             const double layout = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                       ? Q_Parametros.FieldByName("LAYOUT_EXPORTACAO_DADOS").AsFloat()
                                       : 0;
             // Only these two export layouts demand a delivery date; with closed or empty
             // parameters the layout is 0 and nothing is asked.
             if ((layout == 3 || layout == 5) && f("DATA_ENTREGA").IsNull()) {
                 ui::Messages::MessageDlg("É necessário informar a data de entrega!", ui::MsgDlgType::mtInformation,
                                          ui::mbOK);
                 if (d) {
                     // Ticked before the date edit is tested, then the focus moves there if the
                     // edit can take it.
                     d->CheckBox1->setChecked(true);
                     if (d->VuzuzeDBDateTimeEdit1->isEnabled() && d->VuzuzeDBDateTimeEdit1->isVisible()) d->VuzuzeDBDateTimeEdit1->setFocus();
                 }
                 ui::Abort();
             }
         }},
        {"cliente ativo",
         [&] {
             entidadeAtiva("CODIGO_CLIENTE", "SELECT ID_ENTIDADE FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                           "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
         }},
        {"agente ativo",
         [&] {
             entidadeAtiva("CODIGO_REPRESENTANTE",
                           "SELECT ID_ENTIDADE FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :C",
                           "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
         }},
        {"frete cobrado do cliente",
         [&] {
             // Tested last, on the final field values. A modality of 1 with a charge of 1 is
             // refused, the same modality with a charge of 0 passes, and 0 or 3 pass either way.
             const double modalidade = f("CODIGO_MODALIDADE_FRETE").AsFloat();
             if (modalidade != 0 && modalidade != 3 && f("COBRAR_FRETE_VENDA").AsFloat() == 1)
                 erro("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ");
         }},
    };
    // Stops at the first refusal, since the abort leaves the loop as an exception. Fields written
    // by earlier rules are not undone here. The names only label the rules and take no part in the
    // control flow.
    for (const auto& [nome, regra] : regras) {
        (void)nome;
        regra();
    }
}

// Opens the agreements that fit the current row; the caller reads VALOR and ACRESCER from the
// first one. A null criterion in an agreement matches any order. The client's own and general
// agreements get REDE 0 and sort ahead of those inherited through the head office's CGC_MATRIZ
// with INCLUIR_REDE 1.
void TF_DigitacaoPedido::AbreAcordoComercial() {
    db::Query& m = MainTable;
    Q_AcordoComercial.Close();
    // Amount and ACRESCER flag come from the same pair: a financial discount above 0 wins,
    // otherwise the instruction discount is used. Financial 2 and instruction 3 give 2; financial
    // 0 and instruction 3 give 3.
    Q_AcordoComercial.SQL.setText(
        "SELECT CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO ELSE NVL(D.DESCONTO_INSTRUCAO, 0) END"
        " VALOR, CASE WHEN NVL(D.DESCONTO_FINANCEIRO, 0) > 0 THEN D.DESCONTO_FINANCEIRO_ACRESCIDO"
        " ELSE D.DESCONTO_INSTRUCAO_ACRESCIDO END ACRESCER, D.REDE, D.CODIGO_EMPRESA, D.CODIGO_CLIENTE,"
        " D.CODIGO_REPRESENTANTE, D.SEQUENCIAL_ESPECIE_COBRANCA, D.SEQUENCIAL_CONDICAO_PAGAMENTO"
        " FROM (SELECT 0 REDE, C.* FROM MERIX_VEN.CONDICAO_DESCONTO C"
        "        WHERE (C.CODIGO_CLIENTE IS NULL OR C.CODIGO_CLIENTE = :CODIGO_CLIENTE)"
        "       UNION ALL"
        "       SELECT 1 REDE, C.* FROM MERIX_VEN.CONDICAO_DESCONTO C"
        "        WHERE C.INCLUIR_REDE = 1 AND C.CODIGO_CLIENTE IN (SELECT M.CODIGO_CLIENTE FROM MERIX_FIN.CLIENTE M,"
        "              MERIX_FIN.CLIENTE F WHERE F.CODIGO_CLIENTE = :CODIGO_CLIENTE AND M.CGC = F.CGC_MATRIZ)) D"
        " WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :CODIGO_EMPRESA)"
        "   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)"
        "   AND (D.SEQUENCIAL_ESPECIE_COBRANCA IS NULL OR D.SEQUENCIAL_ESPECIE_COBRANCA = :SEQ_ESPECIE_COBRANCA)"
        "   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQ_CONDICAO_PAGAMENTO)"
        "   AND (:ID_SECAO_COMERCIAL = 0 OR NVL(D.ID_SECAO_COMERCIAL, 0) = :ID_SECAO_COMERCIAL)"
        " ORDER BY D.REDE, D.CODIGO_EMPRESA DESC NULLS FIRST, D.CODIGO_CLIENTE DESC NULLS FIRST,"
        " D.CODIGO_REPRESENTANTE DESC NULLS FIRST, D.SEQUENCIAL_ESPECIE_COBRANCA DESC NULLS FIRST,"
        " D.SEQUENCIAL_CONDICAO_PAGAMENTO DESC NULLS FIRST");
    // These binds keep nulls as nulls. In SQL a comparison with null does not hold, so an order
    // without a payment condition, say, matches only agreements that leave the condition open.
    Q_AcordoComercial.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    Q_AcordoComercial.ParamByName("CODIGO_CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    Q_AcordoComercial.ParamByName("CODIGO_REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    Q_AcordoComercial.ParamByName("SEQ_ESPECIE_COBRANCA").AsVariant(m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
    Q_AcordoComercial.ParamByName("SEQ_CONDICAO_PAGAMENTO")
        .AsVariant(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
    // Bound as a number, because the query tests the section against 0: zero switches the section
    // filter off, another value must equal the agreement's section.
    Q_AcordoComercial.ParamByName("ID_SECAO_COMERCIAL").AsFloat(m.FieldByName("ID_SECAO_COMERCIAL").AsFloat());
    Q_AcordoComercial.Open();
}

// Answers with one letter: "H" for enabled, "B" for blocked and "N" when no usable answer came. It
// also writes: the answer is recorded as an occurrence, and a client found not enabled is blocked.
std::string TF_DigitacaoPedido::ConsultaSituacaoSefazCliente(double cliente, double empresa) {
    db::Query q("Data_Base");
    q.SQL.setText("SELECT CGC, UF, TIPO_PESSOA FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C");
    q.ParamByName("C").AsFloat(cliente);
    q.Open();
    // Only clients of type "J" are looked up in the registry; an unknown client and the other
    // types are answered with "H" without a query.
    if (q.Eof() || q.FieldByName("TIPO_PESSOA").AsString() != "J") return "H";
    const std::string cnpj = q.FieldByName("CGC").AsString();
    // 9 stands for no answer. It is outside the three accepted results, so a missing registry
    // window ends as "N" at the test below.
    int r = 9;
    try {
        r = F_SEFAZ_Lista ? F_SEFAZ_Lista->ConsultaCNPJ(empresa, cnpj, q.FieldByName("UF").AsString()) : 9;
    } catch (...) {
        // An error in the consultation is turned into "N" rather than passed on, so trouble with
        // the service does not stop the order from being saved.
        return "N";
    }
    // This exit also covers a null F_SEFAZ_Lista, which leaves r at 9. The pointer is used right
    // after it without another test, so this check has to stay ahead.
    if (r != 0 && r != 1 && r != -1) return "N";
    const std::string xml = F_SEFAZ_Lista->XMLCadastro.XML;
    // The registry's answer about the client is kept whatever becomes of this order.
    pedido::InsereOcorrenciaCliente(cliente, "Z", "Consulta Automática Sefaz",
                                    cnpj + QDate::currentDate().toString("ddMMyyyy").toStdString() + ".xml", xml);
    // Of the accepted results 0 and -1 mean enabled; only 1 goes on to block the client.
    if (r != 1) return "H";
    // Done here and not queued as an effect, so the block stays in force for later orders too.
    pedido::InsereBloqueioSefazCliente(cliente);
    return "B";
}

void TF_DigitacaoPedido::geraRegistroNumeroReservado() {
    // Recorded once every rule passed, in the save's transaction, under the lock of the
    // reservations so that two workstations cannot reserve the same number. The order's own rows
    // go first, so a number cleared or changed is given back; a refused save rolls that back with
    // the rest, as the stored order still holds its old number.
    db::Query& m = MainTable;
    // Copied now, because the effect runs later and must not depend on the state of MainTable at
    // that moment. The lambda captures these values by copy.
    const db::Value numero = m.FieldByName("NUMERO_RESERVADO_NOTA").AsVariant();
    const db::Value serie = m.FieldByName("SERIE_RESERVADO_NOTA").AsVariant();
    const db::Value pedido = m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant();
    const db::Value empresa = m.FieldByName("CODIGO_EMPRESA").AsVariant();
    // A null, zero or negative number means no reservation. The effect is queued all the same,
    // since it then has an earlier reservation to remove.
    const bool reserva = !numero.isNull() && numero.asFloat() > 0;
    EfeitosGravacao.push_back([=] {
        db::Query l("Data_Base");
        // Must come before the search for overlaps. The database holds the lock until the
        // transaction ends, so what the search finds cannot change before the insert below.
        l.SQL.setText("LOCK TABLE MERIX_MAT.INUTILIZACAO_NFE IN EXCLUSIVE MODE");
        l.ExecSQL();
        // A range from 100 to 110 refuses number 105. Rows without an order get -1 in the
        // comparison and so count as taken, while the order's own row is left out, which lets it
        // be saved again with the same number.
        if (reserva) {
            // Another order's reservation, or a voided range, of the same company and series; its
            // reason goes into the refusal.
            const db::Value motivo = valor(
                "SELECT NVL(MOTIVO, ' ') FROM MERIX_MAT.INUTILIZACAO_NFE WHERE CODIGO_EMPRESA = :EMPRESA"
                " AND SERIE = :SERIE AND :NUMERO BETWEEN NUMERO_INICIAL AND NUMERO_FINAL"
                " AND NVL(SEQUENCIAL_PEDIDO, -1) <> :PEDIDO ORDER BY ID_INUTILIZACAO_NFE",
                {{"EMPRESA", empresa}, {"SERIE", serie}, {"NUMERO", numero}, {"PEDIDO", pedido}});
            // The query replaces a null reason by a blank, so null here means that no range
            // contains the number.
            if (!motivo.isNull()) {
                ui::Messages::MessageDlg("Numeração de Nota Fiscal Reservada não permitida! " + motivo.asString() +
                                             "! Verifique!",
                                         ui::MsgDlgType::mtWarning, ui::mbOK);
                // This refusal comes after all rules have passed. The exception leaves
                // AplicaEfeitosGravacao, so the effects queued behind this one do not run.
                ui::Abort();
            }
        }
        db::Query q("Data_Base");
        q.SQL.setText("DELETE FROM MERIX_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :PEDIDO");
        q.ParamByName("PEDIDO").AsVariant(pedido);
        q.ExecSQL();
        // Without a number the work ends with the deletion.
        if (!reserva) return;
        // The number is both start and end, a range of one. From then on it is found by the same
        // BETWEEN search when another order tries to use it.
        q.SQL.setText(
            "INSERT INTO MERIX_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, CODIGO_EMPRESA, SERIE, NUMERO_INICIAL,"
            " NUMERO_FINAL, MOTIVO, USUARIO_CRIACAO, DATA_CRIACAO, SEQUENCIAL_PEDIDO) VALUES"
            " (MERIX_MAT.SQ_INUTILIZACAO_NFE.NEXTVAL, :EMPRESA, :SERIE, :NUMERO, :NUMERO,"
            " 'Numeração Reservada para o Pedido ' || :PEDIDO, USER, SYSDATE, :PEDIDO)");
        q.ParamByName("EMPRESA").AsVariant(empresa);
        q.ParamByName("SERIE").AsVariant(serie);
        q.ParamByName("NUMERO").AsVariant(numero);
        q.ParamByName("PEDIDO").AsVariant(pedido);
        q.ExecSQL();
    });
}

void TF_DigitacaoPedido::MainTableNewRecord() {
    if (F_DigitacaoPedidoDetalhe) F_DigitacaoPedidoDetalhe->DBEdit1->setEnabled(true);
}

// Prepares a new order: draws its number, takes company, region and team from the list and sets
// the starting values that later code compares with. It ends with the two alerts about the user's
// other orders.
void TF_DigitacaoPedido::MainTableAfterInsert() {
    db::Query& m = MainTable;
    const double empresa = ComboEmpresa->KeyValue().asFloat();
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;
    // One drawn number serves as both the key SEQUENCIAL_PEDIDO and the visible NUMERO_PEDIDO.
    const double chave = pedido::ProximoNumeroPedido(empresa);
    m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(chave);
    m.FieldByName("CODIGO_EMPRESA").AsFloat(empresa);
    m.FieldByName("USUARIO_DIGITACAO").AsString(U_MERIX::UsuarioAtual());
    const std::string regiao = RegVenda();
    // A text with a character other than a digit cannot name a region and becomes 0, while "12"
    // becomes 12. With 0 the save rule later takes the region from the client.
    m.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(regiao.find_first_not_of("0123456789") == std::string::npos
                                                         ? std::stod(regiao)
                                                         : 0);
    const std::string equipe = EqpVenda();
    // In team mode a team chosen in the list is copied to the order; "0" counts as no team. The
    // save rule looks the code up again, so this is only a starting value.
    if (vFiltro_digitacao_pedido == "E" && !equipe.empty() && equipe != "0") {
        m.FieldByName("CODIGO_EQUIPE_VENDA").AsString(equipe);
        m.FieldByName("ID_EQUIPE_VENDA")
            .AsVariant(valor("SELECT ID_EQUIPE_VENDA FROM MERIX_VEN.EQUIPE_VENDA WHERE CODIGO_EQUIPE_VENDA = :C",
                             {{"C", db::Value(equipe)}}));
        m.FieldByName("DESCRICAO_EQUIPE_VENDA").AsString(lblEqpVenda->text().toStdString());
    }
    const double agora = U_MERIX::DataHoraServidor();
    // The time is cut off here so that DATA_CHEGADA and DATA_EMISSAO hold whole days, while
    // DATA_CRIACAO keeps the full server time.
    const double hoje = double(int64_t(agora));
    // Turns the date picked in the list into the same day count the server time uses, so the two
    // can be compared as numbers.
    const double inicio = double(QDate(1899, 12, 30).daysTo(Data->date()));
    m.FieldByName("MERCADO").AsString("I");
    m.FieldByName("SITUACAO").AsString("A");
    m.FieldByName("DATA_CHEGADA").AsDateTime(db::DateTime{hoje});
    m.FieldByName("DATA_CRIACAO").AsDateTime(db::DateTime{agora});
    // The later of the two days: today 100 and a list date of 103 give 103, a list date of 95
    // gives 100. A new order is thus not dated before today.
    m.FieldByName("DATA_EMISSAO").AsDateTime(db::DateTime{hoje >= inicio ? hoje : inicio});
    m.FieldByName("PERCENTUAL_FATURAMENTO").AsFloat(0);
    m.FieldByName("PERCENTUAL_RECEBIMENTO").AsFloat(0);
    m.FieldByName("NUMERO_PEDIDO").AsFloat(chave);
    m.FieldByName("ORDEM_CARREGAMENTO").AsFloat(0);
    m.FieldByName("REGIAO_VENDA").AsString(lbRegiaoVenda->text().toStdString());
    m.FieldByName("TIPO_FRETE").AsString("C");
    // Zeros instead of nulls, because other code compares with numbers. FECHADO at 0, for
    // instance, is what lets the detail window open the freight charge.
    for (const char* c : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
                          "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
        m.FieldByName(c).AsFloat(0);
    m.FieldByName("SITUACAO_PED").AsString("Incompleto");
    // Only a starting value from the company; ModalidadeFretePadrao may replace it during the
    // insert with the client's own default.
    if (!Q_Empresa.IsEmpty())
        m.FieldByName("CODIGO_MODALIDADE_FRETE").AsVariant(Q_Empresa.FieldByName("CODIGO_MODALIDADE_FRETE").AsVariant());
    // When the list was opened with origem "BO", the client is preset if an id above 0 was handed
    // over, and the order is marked "R" from the start.
    if (origem == "BO") {
        if (CODIGO_CLIENTE_REFATURAMENTO > 0) m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat(CODIGO_CLIENTE_REFATURAMENTO);
        m.FieldByName("ORIGEM").AsString("R");
    }
    if (v_controla_numeracao_pedido == 1) {
        // Written at once: it accounts for every number drawn, also for an order abandoned later.
        db::Query q("Data_Base");
        q.SQL.setText(
            "INSERT /*PRG# 0263*/ INTO merix_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido,"
            " codigo_empresa, data_ult_alteracao, status_pedido, usuario_ult_alt_pedido, status_faturamento, data_pedido)"
            " VALUES (MERIX_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :PEDIDO, :EMPRESA, SYSDATE, 0, USER, 0, SYSDATE)");
        q.ParamByName("PEDIDO").AsFloat(chave);
        q.ParamByName("EMPRESA").AsFloat(empresa);
        q.ExecSQL();
    }
    // This order matters: the first check opens Q_Parametros if it is closed, and the second
    // relies on that without opening it.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

namespace {

// The orders of the list's company, open ('E' or 'A') and on no loading list, of an agent whose
// entity is the connected user's.
const char* const kPedidosDoUsuario =
    " FROM MERIX_VEN.PEDIDO P, MERIX_FIN.REPRESENTANTE R, MERIX_VEN.PARAMETROS PAR"
    " WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " AND P.CODIGO_EMPRESA = :EMPRESA AND P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL"
    " AND R.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM MERIX_RH.FUNCIONARIO F WHERE F.USERNAME = USER)";

}  // namespace

// Warns if the user has open orders issued before today, provided the company's parameter asks for
// the alert. It informs only and does not prevent the new order.
void TF_DigitacaoPedido::verificaPedidoPedentes() {
    if (!Q_Parametros.Active()) AbreParametros(ComboEmpresa->KeyValue().asFloat());
    if (Q_Parametros.IsEmpty() || Q_Parametros.FieldByName("EMITIR_ALERTA_PEDIDO_PENDENTE").AsInteger() != 1) return;
    const db::Value empresa = Q_Empresa.IsEmpty() ? ComboEmpresa->KeyValue() : Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant();
    db::Query q("Data_Base");
    // Days left are delivery date, or issue date without one, plus the permitted days, minus
    // today, and not below 0. The agent's own exception goes before the company's number. A date 3
    // days ago with 10 days permitted gives 7; 12 days ago gives 0.
    q.SQL.setText(std::string("SELECT GREATEST(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO) + NVL((SELECT X.DIAS_CANCELAMENTO"
                              " FROM MERIX_VEN.PARAMETROS_EXCECAO_AGENTE_CAN X WHERE X.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                              " AND X.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE), NVL(PAR.DIAS_CANCELAMENTO_PEDIDO, 0))"
                              " - TRUNC(SYSDATE), 0) DIAS") +
                  kPedidosDoUsuario + " AND P.DATA_EMISSAO < TRUNC(SYSDATE)");
    q.ParamByName("EMPRESA").AsVariant(empresa);
    q.Open();
    if (q.Eof()) return;
    std::string texto =
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.";
    // The announcement of a cancellation is added only if the company cancels orders
    // automatically; otherwise the reminder stands alone.
    if (Q_Parametros.FieldByName("CANCELAR_AUT_PEDIDOS").AsInteger() == 1)
        texto += " Não havendo atualizações o pedido será cancelado em " +
                 std::to_string(int64_t(q.FieldByName("DIAS").AsFloat())) + " dias!";
    ui::Messages::MessageDlg(texto, ui::MsgDlgType::mtWarning, ui::mbOK);
}

// Warns about orders created before today whose delivery date is still ahead; one due today does
// not count. It needs Q_Parametros already opened by verificaPedidoPedentes.
void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    if (Q_Parametros.IsEmpty() || Q_Parametros.FieldByName("EMITIR_ALERT_PEDIDO_DT_FUTURA").AsInteger() != 1) return;
    const db::Value empresa = Q_Empresa.IsEmpty() ? ComboEmpresa->KeyValue() : Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant();
    if (existe(std::string("SELECT 1") + kPedidosDoUsuario +
                   " AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE) AND P.DATA_ENTREGA > TRUNC(SYSDATE)",
               {{"EMPRESA", empresa}}))
        ui::Messages::MessageDlg("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, "
                                 "verifique os pedidos para evitar futuros problemas!",
                                 ui::MsgDlgType::mtWarning, ui::mbOK);
}

// After a save it locks what may no longer change and checks the delivery date, or moves the
// focus. A post made under vSelecao only resets the flag, matching the skipped rules in
// MainTableBeforePost.
void TF_DigitacaoPedido::MainTableAfterPost() {
    if (vSelecao) {
        vSelecao = false;
        return;
    }
    Ativa_Desativa_Botoes();
    TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
    if (!d) return;
    d->DBEdit5->setEnabled(false);
    pedido::CorFundo(d->DBEdit5, false);
    // The disabled button also switches off the save rule on the representative's price table for
    // the following saves.
    d->B_TabelaPreco->setEnabled(false);
    if (d->CheckBox1->isChecked()) {
        db::Query& m = MainTable;
        const int dias = Q_Parametros.IsEmpty() ? 0 : int(Q_Parametros.FieldByName("DIAS_MAXIMO_ENTREGA").AsFloat());
        const bool uteis = !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("TIPO_DIAS_ENTREGA").AsString() == "U";
        // Cut to a whole day, so that a time of day in the issue date does not shift the limit.
        const double emissao = double(int64_t(m.FieldByName("DATA_EMISSAO").AsFloat()));
        double limite = emissao + dias;
        // For "U" the calendar limit is discarded and built up again from the issue date in
        // working days.
        if (uteis) {
            limite = emissao;
            // Each round asks the package for the due date of the day after the previous result,
            // so days it jumps over are not counted. If 101 is moved to 103, the next round starts
            // from 104, and the two rounds together use up two days.
            for (int i = 0; i < dias; ++i)
                limite = valor("SELECT merix_fin.pkg_financeiro.vencimento_prorrogado(:EMPRESA, :DATA) FROM DUAL",
                               {{"EMPRESA", m.FieldByName("CODIGO_EMPRESA").AsVariant()},
                                {"DATA", db::Value(db::DateTime{limite + 1})}})
                             .asFloat();
        }
        const double entrega = m.FieldByName("DATA_ENTREGA").AsFloat();
        // Both ends are allowed: with issue day 100 and 5 calendar days, deliveries from 100 to
        // 105 pass, while 99 and 106 are refused. An empty date is not checked.
        if (!m.FieldByName("DATA_ENTREGA").IsNull() && (entrega > limite || emissao > entrega)) {
            ui::Messages::MessageDlg("Data de Entrega ultrapassou o limite permitido de " + std::to_string(dias) +
                                         " dias" + (uteis ? " úteis" : "") +
                                         "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro "
                                         "Comercial!",
                                     ui::MsgDlgType::mtError, ui::mbOK);
            ui::Abort();
        }
    } else {
        // The focus goes to the first of these that exists, is enabled and is visible; the order
        // of the list is the order of preference.
        for (QWidget* w : std::initializer_list<QWidget*>{d->DBEdit1, d->dbEquipeVenda, d->Panel_AgenteCliente,
                                                          d->PageControl1})
            if (w && w->isEnabled() && w->isVisible()) {
                w->setFocus();
                break;
            }
    }
    vSelecao = false;
}
