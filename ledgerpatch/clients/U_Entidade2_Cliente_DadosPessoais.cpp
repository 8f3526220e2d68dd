// "Dados pessoais": the controls bound to the client row, the four code look-ups and the rules
// that decide whether the region and the situation may change.
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

// The control pointers in these tables are dereferenced without a check, so the controls and
// dsCliente must exist before this runs. The second half builds five code look-ups whose handlers
// capture this; they run later and read qryCliente as it is at that moment.
void TF_Entidade2_Cliente::ligaDadosPessoais() {
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {DBEdit5, "CGC"},
        {DBEdit6, "INSCRICAO_ESTADUAL"},
        {dbeCNPJMatriz, "CGC_MATRIZ"},
        {dbeRegiaoVenda, "SEQUENCIAL_REGIAO_VENDA"},
        {DBEdit19, "CODIGO_SETOR_ENTREGA"},
        {DBESEQUENCIAENTREGA, "SEQUENCIA_ENTREGA"},
        {edtRota, "ID_CIDADE_REGIAO"},
        {dbeSuframa, "SUFRAMA"},
        {DBESITUACAO, "CODIGO_SITUACAO"},
        {dbeContato, "CONTATO"},
        {dbeCargoContato, "CARGO_CONTATO"},
        {DBEdit20, "CODIGO_TIPO_CADASTRO"},
        {DBEdit21, "INSCRICAO_MUNICIPAL"},
        {DBEdit22, "CODIGO_EAN"},
    };
    for (const auto& [e, campo] : edits) {
        e->setDataSource(dsCliente);
        e->setDataField(campo);
    }
    cxDBDateEdit1->setDataSource(dsCliente);
    cxDBDateEdit1->setDataField("DATA_VALIDADE_SUFRAMA");
    // The descriptions are fields of the client row too. That is why edtRotaExit can change what
    // DBTextRota shows by writing DESCRICAO_CIDADE_REGIAO, without touching the control.
    const std::pair<ui::TDBText*, const char*> textos[] = {{DBTextRegiao, "DESCRICAO_REGIAO"},
                                                           {DBTextSetor, "DESCRICAO_SETOR_ENTREGA"},
                                                           {DBTextRota, "DESCRICAO_CIDADE_REGIAO"},
                                                           {DBText4, "DESCRICAO_SITUACAO"},
                                                           {DBTextTipoCadastro, "DESCRICAO_TIPO_CADASTRO"}};
    for (const auto& [t, campo] : textos) {
        t->setDataSource(dsCliente);
        t->setDataField(campo);
    }
    DBCkbOrgaoPublico->setDataSource(dsCliente);
    DBCkbOrgaoPublico->setDataField("ORGAO_PUBLICO");
    DBCkbOrgaoPublico->ValueChecked = "1";
    DBCkbOrgaoPublico->ValueUnchecked = "0";
    // The CGC and the state registration start disabled: they are bound for display, and nothing
    // in this unit enables them again.
    DBEdit5->setEnabled(false);
    DBEdit6->setEnabled(false);
    for (ui::TDBEdit* e : {dbeCNPJMatriz, dbeRegiaoVenda, DBESEQUENCIAENTREGA, dbeSuframa, dbeContato, dbeCargoContato,
                           DBEdit21, DBEdit22})
        e->setCharCase(ui::TEditCharCase::ecUpperCase);

    using F3 = fw::CampoCodigo::F3;
    // The entity's id is read inside aoEditar, on each call, so the situation rule is applied to
    // the row current at that time and not to the one present when the look-up was built.
    Regiao = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = dbeRegiaoVenda, .botao = sbPesquisaRegiao, .descricao = "DESCRICAO_REGIAO",
        .tabela = "MERIX_FIN.REGIAO_VENDA", .coluna = "NOME", .chave = "SEQUENCIAL_REGIAO_VENDA",
        .pesquisa = [] {
            // In the five searches the first number after the SQL equals the position of the code
            // column: 2 here, 1 in Rota, whose select begins with the code. Look at that number
            // again when reordering a select list.
            return entidade::PesquisaGlobal(
                "SELECT /*PRG#4358*/ NOME \"Nome\", SEQUENCIAL_REGIAO_VENDA \"Código\" FROM MERIX_FIN.REGIAO_VENDA "
                "WHERE (NOME LIKE :wordsearch)",
                2, true);
        },
        .aoEditar = [this] { HabilitaSituacao(qryCliente.FieldByName("ID_ENTIDADE").AsFloat()); },
        .converte = fw::ComoInteiro});
    // No rule is attached here. HabilitaSituacao closes the edit and the search button of this
    // look-up together.
    Situacao = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBESITUACAO, .botao = sbPesquisaSituacao, .descricao = "DESCRICAO_SITUACAO",
        .tabela = "MERIX_FIN.SITUACAO_CLIENTE", .coluna = "Descricao", .chave = "CODIGO_SITUACAO",
        .pesquisa = [] {
            return entidade::PesquisaGlobal(
                "SELECT /*PRG#4358*/ DESCRICAO \"Descrição\",        CODIGO_SITUACAO \"Código\" FROM "
                "MERIX_FIN.SITUACAO_CLIENTE WHERE (DESCRICAO LIKE :wordsearch)",
                2, true);
        },
        .converte = fw::ComoInteiro});
    Setor = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit19, .botao = b_Setor, .descricao = "DESCRICAO_SETOR_ENTREGA",
        .tabela = "MERIX_VEN.SETOR_ENTREGA", .coluna = "Descricao", .chave = "Codigo_Setor_Entrega",
        .pesquisa = [] {
            return entidade::PesquisaGlobal5(
                "SELECT /*PRG#4358*/ Descricao \"Descrição\", Codigo_Setor_Entrega \"Código\" FROM MERIX_VEN.Setor_Entrega ",
                2, 1, 1, "");
        }});
    // A type linked to the user by several tipo_cadastro_usuario rows would be listed once for
    // each of them; DISTINCT brings it down to one line.
    TipoCadastro = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit20, .botao = b_tipo_cadastro, .descricao = "DESCRICAO_TIPO_CADASTRO",
        .tabela = "MERIX_FIN.TIPO_CADASTRO", .coluna = "Descricao", .chave = "Codigo",
        .pesquisa = [] {
            // Only the types the connected user may give (USER is the connected user).
            return entidade::PesquisaGlobal5(
                "SELECT DISTINCT T.DESCRICAO \"Descrição\", T.CODIGO \"Código\" FROM MERIX_FIN.TIPO_CADASTRO T, "
                "merix_fin.tipo_cadastro_usuario U WHERE U.ID_TIPO_CADASTRO = T.ID_TIPO_CADASTRO AND U.usuario = USER "
                "ORDER BY T.CODIGO",
                2, 1, 1, "");
        },
        .f3 = F3::Sempre});
    // A route's text is put together from two tables, so no single table and column can be named
    // here as in the other look-ups. The exit handler edtRotaExit finds the text instead.
    Rota = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = edtRota, .botao = btnRota,
        .saida = [this] { edtRotaExit(); },
        .pesquisa = [] {
            return entidade::PesquisaGlobal5(
                "SELECT CR.ID_CIDADE_REGIAO \"Código\",               C.DESCRICAO \"Cidade\",                       "
                "C.UF \"UF\",                                  CR.KM_ROTA \"Km Rota\"                   FROM "
                "MERIX_FIN.CIDADE_REGIAO CR,                 MERIX_FIN.CIDADE C                    WHERE C.ID_CIDADE "
                "= CR.ID_CIDADE           ",
                1, 2, 3, "");
        }});
}

// Besides answering, this enables or disables the region edit and its search button. The answer
// depends on the state of qryCliente, so it holds only until that state changes.
bool TF_Entidade2_Cliente::PermiteAlterarRegiao() {
    // The employee window keeps user names in capitals, so the name is first looked up as it is
    // kept, by the names' unique index; only a name kept otherwise is looked for case-blind,
    // which reads every employee row.
    db::Query q("Data_Base");
    q.SQL.Add(" SELECT /*PRG#4358*/ alterar_regiao_venda \"ALTERA_REGIAO\"");
    q.SQL.Add("   FROM merix_rh.funcionario");
    q.SQL.Add("  WHERE username = UPPER(:username)");
    q.ParamByName("username").AsString(U_MERIX::UsuarioAtual());
    q.Open();
    // With the user "ana", the first query compares with "ANA" and misses a name kept as "Ana";
    // the second turns both sides into "ANA" and finds it. The SQL is cleared first because Add
    // appends to the text already there.
    if (q.Eof()) {
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(" SELECT /*PRG#4358*/ alterar_regiao_venda \"ALTERA_REGIAO\"");
        q.SQL.Add("   FROM merix_rh.funcionario");
        q.SQL.Add("  WHERE UPPER(username) = UPPER(:username)");
        q.ParamByName("username").AsString(U_MERIX::UsuarioAtual());
        q.Open();
    }
    // Eof is tested before the field is read, since the user may have no employee row. A client
    // being inserted may take a region whatever the employee row says.
    const bool pode = (!q.Eof() && q.FieldByName("ALTERA_REGIAO").AsFloat() == 1) || qryCliente.State() == db::dsInsert;
    dbeRegiaoVenda->setEnabled(pode);
    sbPesquisaRegiao->setEnabled(pode);
    return pode;
}

// The query finds a row when the entity has a relationship of type code 1 and a stored client row.
// Together with a filled situation this closes the field: situation 2 on such a client is locked,
// an empty one stays open. An entity without a stored client row fails the EXISTS and stays open
// as well.
void TF_Entidade2_Cliente::HabilitaSituacao(double idEntidade) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT /*PRG#4358*/ R.* ");
    q.SQL.Add("FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R, ");
    q.SQL.Add(" MERIX_VEN.TIPO_ENTIDADE T ");
    q.SQL.Add(" WHERE R.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE ");
    q.SQL.Add(" AND T.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ENTIDADE ");
    q.SQL.Add(" AND R.ID_ENTIDADE = :ID_ENTIDADE ");
    q.SQL.Add(" AND EXISTS (SELECT 1 FROM MERIX_FIN.CLIENTE C ");
    q.SQL.Add(" WHERE C.ID_ENTIDADE  = R.ID_ENTIDADE) ");
    q.ParamByName("CODIGO_TIPO_ENTIDADE").AsInteger(1);
    q.ParamByName("ID_ENTIDADE").AsFloat(idEntidade);
    q.Open();
    // An old row stored without a situation may still choose one: only a set situation is kept.
    const bool cliente = !q.Eof() && !qryCliente.FieldByName("CODIGO_SITUACAO").IsNull();
    // For a closed situation the label and the description keep the state they have; for an open
    // one they are enabled. The closing itself falls on the edit and the button below.
    lblSituacao->setEnabled(!cliente || lblSituacao->isEnabled());
    DBText4->setEnabled(!cliente || DBText4->isEnabled());
    ui::setLocked(DBESITUACAO, cliente);
    sbPesquisaSituacao->setEnabled(!cliente);
}

// Runs as the exit handler of the Rota look-up. It writes to the client row, so it does nothing
// unless the window is editing.
void TF_Entidade2_Cliente::edtRotaExit() {
    if (!Editando()) return;
    db::Field& descricao = qryCliente.FieldByName("DESCRICAO_CIDADE_REGIAO");
    const db::Field& codigo = qryCliente.FieldByName("ID_CIDADE_REGIAO");
    // An empty code and a 0 both mean "no route": the description is emptied and no message is
    // shown.
    if (codigo.IsNull() || codigo.AsInteger() == 0) {
        descricao.Clear();
        return;
    }
    db::Query q("Data_Base");
    // City "Campinas", UF "SP" and 120 km give "Campinas - SP - Km Rota 120". The joined
    // expression has no alias, so it is read below by position.
    q.SQL.Add(
        "SELECT CD.DESCRICAO || ' - ' || CD.UF || ' - ' || 'Km Rota ' || CR.KM_ROTA FROM MERIX_FIN.CIDADE_REGIAO CR, "
        "MERIX_FIN.CIDADE CD WHERE CR.ID_CIDADE_REGIAO = :ROTA AND CD.ID_CIDADE = CR.ID_CIDADE");
    q.ParamByName("ROTA").AsInteger(codigo.AsInteger());
    q.Open();
    if (!q.Eof()) {
        descricao.AsVariant(q.Fields(0).AsVariant());
        return;
    }
    // Cleared before the message, so that the former route's text does not stand beside a code
    // that was not found.
    descricao.Clear();
    ui::Messages::MessageBox("ATENÇÃO! Rota não localizado, por favor verifique!", ui::Application::instance().Title,
                             ui::MB_OK);
}
