// "Informações Comerciais": the client's commercial classification. The service type's items tie
// floor area, staff size, level and "Bandejado" together; the sales channel follows from client
// type and service type. Every field is a column of the client row, written by its save; the
// save checks the combination (ValidaInfoComerciais).
#include "framework/Telas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

#include "ui_U_Entidade2_Cliente_InfoComerciais.h"

namespace {

// The box has only an OK button and decides nothing. A caller that must also stop the operation in
// progress calls ui::Abort after it, as SaidaComercial and the two exit methods do.
void aviso(const char* texto) {
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
}

// One text for both ways into a field that depends on the service type: the search button
// (exigeAtendimento) and the typed code (SaidaComercial).
const char* const kSemAtendimento = "É Necessário Informar o Tipo de Atendimento!";

// Entries used by some item of the client's service type (floor area and staff size).
std::string usadoPeloAtendimento(const char* coluna, const std::string& alvo) {
    // The column and the target are pasted into the statement, so they must be names written in
    // this code, not typed text; the service type travels as a parameter that the caller has to
    // bind. For "ID_CLIENTE_METRAGEM" and "R.ID_CLIENTE_METRAGEM" the test ends in
    // "TAI.ID_CLIENTE_METRAGEM = R.ID_CLIENTE_METRAGEM", where R is the alias both users give the
    // table they look up.
    return std::string("EXISTS (SELECT 1 FROM MERIX_VEN.TIPO_ATENDIMENTO_ITEM TAI WHERE TAI.ID_TIPO_ATENDIMENTO = "
                       ":ID_TIPO_ATENDIMENTO AND TAI.") +
           coluna + " = " + alvo + ")";
}

}  // namespace

// Only gives the two kept queries their text; BuscaCanalVendas and ConfereInfoComerciais bind and
// open them on each use. SQL.Add appends, so a second run would join each statement to itself.
void TF_Entidade2_Cliente::montaInfoComerciais() {
    Q_BuscaCanalVendas.Name = "Q_BuscaCanalVendas";
    // A channel set for the pair of client type and service type wins over the client type's own.
    // With 3 on the client type and 7 on the pair the answer is 7; without a row for the pair it
    // is 3. The service type is tested in the ON clause because in the WHERE it would drop client
    // types that have no such row. The last condition removes a row with no channel at all, so an
    // empty result means "not found".
    Q_BuscaCanalVendas.SQL.Add(
        "SELECT /*PRG#4358*/ NVL(IC.ID_CANAL_VENDAS, TP.ID_CANAL_VENDAS) ID_CANAL_VENDAS, "
        "NVL(CI.DESCRICAO, CT.DESCRICAO) DESCRICAO_CANAL_VENDAS, TP.CODIGO_TIPO_CLIENTE, "
        "IC.ID_TIPO_ATENDIMENTO "
        "FROM MERIX_FIN.TIPO_CLIENTE TP "
        "LEFT JOIN MERIX_FIN.TIPO_CLIENTE_CANAL IC ON IC.SEQUENCIAL_TIPO_CLIENTE = TP.SEQUENCIAL_TIPO_CLIENTE "
        "AND IC.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO "
        "LEFT JOIN MERIX_VEN.CANAL_VENDAS CI ON CI.ID_CANAL_VENDAS = IC.ID_CANAL_VENDAS "
        "LEFT JOIN MERIX_VEN.CANAL_VENDAS CT ON CT.ID_CANAL_VENDAS = TP.ID_CANAL_VENDAS "
        "WHERE TP.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE "
        "AND NVL(IC.ID_CANAL_VENDAS, TP.ID_CANAL_VENDAS) IS NOT NULL");
    Q_ValidaTipoAtendimento.Name = "Q_ValidaTipoAtendimento";
    // In the three NVL pairs an empty item column counts as 0, and a null parameter compares the
    // column with itself and so accepts it. A parameter of 0 therefore matches an item whose floor
    // area is empty or 0 but not one with 2, while null would match all three. BANDEJADO has no
    // such escape and must be equal.
    Q_ValidaTipoAtendimento.SQL.Add(
        "SELECT /*PRG#4358*/ 1 FROM MERIX_VEN.TIPO_ATENDIMENTO_ITEM TM "
        "WHERE TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO AND TM.BANDEJADO = :BANDEJADO "
        "AND NVL(TM.ID_CLIENTE_METRAGEM, 0) = NVL(:ID_CLIENTE_METRAGEM, NVL(TM.ID_CLIENTE_METRAGEM, 0)) "
        "AND NVL(TM.ID_CLIENTE_FUNCIONARIOS, 0) = NVL(:ID_CLIENTE_FUNCIONARIOS, NVL(TM.ID_CLIENTE_FUNCIONARIOS, 0)) "
        "AND NVL(TM.ID_CLIENTE_NIVEIS, 0) = NVL(:ID_CLIENTE_NIVEIS, NVL(TM.ID_CLIENTE_NIVEIS, 0))");
}

// The form object is local, so the widgets needed later are copied into members first. The rest
// depends on that order: the binding table, the exit handlers and the CampoCodigo objects all read
// those members.
void TF_Entidade2_Cliente::criaInfoComerciais() {
    Ui::TF_Entidade2_Cliente_InfoComerciais tela;
    tela.setupUi(TabInfoComerciais);
    fw::RotulosSeguemCampos(TabInfoComerciais);
    edtTipoCliente = tela.edtTipoCliente;
    edtTamanho = tela.edtTamanho;
    edtTipoAtendimento = tela.edtTipoAtendimento;
    edtMetragem = tela.edtMetragem;
    edtFuncionarios = tela.edtFuncionarios;
    edtPublico = tela.edtPublico;
    edtNivel = tela.edtNivel;
    btnTipoCliente = tela.btnTipoCliente;
    btnTamanho = tela.btnTamanho;
    btnTipoAtendimento = tela.btnTipoAtendimento;
    btnMetragem = tela.btnMetragem;
    btnFuncionarios = tela.btnFuncionarios;
    btnPublico = tela.btnPublico;
    btnNivel = tela.btnNivel;
    rdgBandejados = tela.rdgBandejados;
    txtCanalVendas = tela.txtCanalVendas;
    txtCanal = tela.txtCanal;

    // These edits hold the codes the clerk types. The descriptions in the next table are fields of
    // the same row, but they are filled by the exit methods and by BuscaCanalVendas, so each code
    // needs its exit to run for its text to follow.
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {edtTipoCliente, "CODIGO_TIPO_CLIENTE"},   {edtTamanho, "ID_CLIENTE_TAMANHO"},
        {edtTipoAtendimento, "ID_TIPO_ATENDIMENTO"}, {edtMetragem, "ID_CLIENTE_METRAGEM"},
        {edtFuncionarios, "ID_CLIENTE_FUNCIONARIOS"}, {edtPublico, "ID_PUBLICO_VENDAS"},
        {edtNivel, "ID_CLIENTE_NIVEIS"}};
    for (auto [e, campo] : edits) {
        e->setDataSource(dsCliente);
        e->setDataField(campo);
    }
    const std::pair<ui::TDBText*, const char*> textos[] = {
        {tela.txtTipoCliente, "DESCRICAO_TIPO_CLIENTE"},
        {tela.txtDetalheTipoCliente, "DETALHE_TIPO_CLIENTE"},
        {tela.txtTamanho, "DESCRICAO_CLIENTE_TAMANHO"},
        {tela.txtTipoAtendimento, "DESCRICAO_TIPO_ATENDIMENTO"},
        {tela.txtMetragem, "DESCRICAO_CLIENTE_METRAGEM"},
        {tela.txtFuncionarios, "DESCRICAO_CLIENTE_FUNCIONARIO"},
        {tela.txtPublico, "DESCRICAO_PUBLICO_VENDAS"},
        {tela.txtNivel, "NIVEL"},
        {txtCanalVendas, "ID_CANAL_VENDAS"},
        {txtCanal, "DESCRICAO_CANAL_VENDAS"}};
    for (auto [t, campo] : textos) {
        t->setDataSource(dsCliente);
        t->setDataField(campo);
    }
    rdgBandejados->setItems({QStringLiteral("Não"), QStringLiteral("Sim"), QStringLiteral("N/A")});
    // Values pair with the items by position: "Não" stores 0, "Sim" 1 and "N/A" 2.
    // ConfereInfoComerciais compares the stored number with the BANDEJADO of the service type's
    // items, so a new option needs its value in the same position here and in those items.
    rdgBandejados->setValues({"0", "1", "2"});
    rdgBandejados->setColumns(3);
    rdgBandejados->setDataSource(dsCliente);
    rdgBandejados->setDataField("BANDEJADO");


    // The registry searches: code and description, ordered by code.
    auto pesquisa = [this](const char* tabela, const char* chave, std::string condicao = {},
                           std::function<bool()> antes = {}) {
        // The inner function runs long after this method has returned, on a press of the search
        // button, so it holds copies of the condition and the check. Capturing them by reference
        // would leave it reading dead locals. Table and key are kept as plain pointers, which
        // holds because the callers pass literals.
        return [=, this]() -> db::Value {
            // The check has already told the clerk what is missing, so the search ends with an
            // empty value and no second message.
            if (antes && !antes()) return db::Value();
            std::string sql = std::string("SELECT /*PRG#4358*/ ") + chave + " \"Código\", DESCRICAO \"Descrição\" FROM " +
                              tabela + " R";
            std::vector<std::pair<std::string, db::Value>> binds;
            // Condition and parameter go together: a search without a condition has no
            // :ID_TIPO_ATENDIMENTO in its text to bind. The service type is read at the moment of
            // the search, so a type changed after the tab was built is respected.
            if (!condicao.empty()) {
                sql += " WHERE " + condicao;
                binds.emplace_back("ID_TIPO_ATENDIMENTO", qryCliente.FieldByName("ID_TIPO_ATENDIMENTO").AsVariant());
            }
            sql += std::string(" ORDER BY ") + chave;
            return entidade::PesquisaGlobal5(sql, 1, 2, 3, "", binds);
        };
    };
    // Floor area, staff size and level are chosen within a service type.
    auto exigeAtendimento = [this] {
        if (!semCodigo("ID_TIPO_ATENDIMENTO")) return true;
        aviso(kSemAtendimento);
        return false;
    };
    using F3 = fw::CampoCodigo::F3;
    // It captures by reference because it is called only while this method runs; what must outlive
    // the method, the exit and the search, is moved into the CampoCodigo.
    auto campo = [&](ui::TDBEdit* e, ui::TSpeedButton* b, std::function<void()> saida, std::function<db::Value()> p) {
        return std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
            .edit = e, .botao = b, .saida = std::move(saida), .pesquisa = std::move(p), .converte = fw::ComoInteiro,
            .f3 = F3::Sempre});
    };
    // Client type and service type have exits of their own because a new code also changes other
    // fields, the sales channel among them. The other five fields fill only their description and
    // share SaidaComercial.
    TipoCliente = campo(edtTipoCliente, btnTipoCliente, [this] { edtTipoClienteExit(); },
                        pesquisa("MERIX_FIN.TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE"));
    Tamanho = campo(edtTamanho, btnTamanho, [this] { SaidaComercial(Comercial::Tamanho); },
                    pesquisa("MERIX_FIN.CLIENTE_TAMANHO", "ID_CLIENTE_TAMANHO"));
    TipoAtendimento = campo(edtTipoAtendimento, btnTipoAtendimento, [this] { edtTipoAtendimentoExit(); },
                            pesquisa("MERIX_VEN.TIPO_ATENDIMENTO", "ID_TIPO_ATENDIMENTO"));
    // Floor area and staff size offer only the entries that some item of the service type uses.
    // SaidaComercial applies the same test to a typed code, so the list and the keyboard accept
    // the same codes.
    Metragem = campo(edtMetragem, btnMetragem, [this] { SaidaComercial(Comercial::Metragem); },
                     pesquisa("MERIX_FIN.CLIENTE_METRAGEM", "ID_CLIENTE_METRAGEM",
                              usadoPeloAtendimento("ID_CLIENTE_METRAGEM", "R.ID_CLIENTE_METRAGEM"), exigeAtendimento));
    Funcionarios = campo(edtFuncionarios, btnFuncionarios, [this] { SaidaComercial(Comercial::Funcionarios); },
                         pesquisa("MERIX_FIN.CLIENTE_FUNCIONARIOS", "ID_CLIENTE_FUNCIONARIOS",
                                  usadoPeloAtendimento("ID_CLIENTE_FUNCIONARIOS", "R.ID_CLIENTE_FUNCIONARIOS"),
                                  exigeAtendimento));
    Publico = campo(edtPublico, btnPublico, [this] { SaidaComercial(Comercial::Publico); },
                    pesquisa("MERIX_VEN.PUBLICO_VENDAS", "ID_PUBLICO_VENDAS"));
    // The level needs a service type, but its list is not narrowed to that type's items, and
    // SaidaComercial does not narrow it either. A level that does not fit the type is left for
    // ConfereInfoComerciais to refuse.
    Nivel = campo(edtNivel, btnNivel, [this] { SaidaComercial(Comercial::Nivel); },
                  pesquisa("MERIX_FIN.CLIENTE_NIVEIS", "ID_CLIENTE_NIVEIS", {}, exigeAtendimento));
}

// Null and 0 both mean that no code was given, so callers need not tell an emptied field from a
// typed 0.
bool TF_Entidade2_Cliente::semCodigo(const char* coluna) {
    const db::Field& f = qryCliente.FieldByName(coluna);
    return f.IsNull() || f.AsFloat() == 0;
}

// Shared exit of the five simple code fields. An empty code clears the description; otherwise the
// code is looked up and either brings its description or is refused with a warning and an abort.
// edtTipoAtendimentoExit also calls it, to refresh the three fields that depend on the service
// type.
void TF_Entidade2_Cliente::SaidaComercial(Comercial qual) {
    struct Consulta {
        ui::TDBEdit* edit;
        const char* codigo;
        const char* descricao;
        const char* tabela;
        const char* chave;
        const char* naoCadastrado;
        bool exigeAtendimento;
        bool mantemZero;  // "Publico Vendas" keeps a typed 0
        const char* itemDoAtendimento;  // the item column that must use the code, or null
    };
    // The row is chosen by the enumerator's number, so the rows must stand in the order of
    // Comercial; a new enumerator needs its row at the same position. The table is built on each
    // call because it holds the current edit pointers.
    const Consulta consultas[] = {
        {edtTamanho, "ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO", "MERIX_FIN.CLIENTE_TAMANHO", "ID_CLIENTE_TAMANHO",
         "Tamanho Cliente não Cadastrado!", false, false, nullptr},
        {edtMetragem, "ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM", "MERIX_FIN.CLIENTE_METRAGEM",
         "ID_CLIENTE_METRAGEM", "Metragem Cliente não Cadastrada para este Tipo de Atendimento!", true, false,
         "ID_CLIENTE_METRAGEM"},
        {edtFuncionarios, "ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO", "MERIX_FIN.CLIENTE_FUNCIONARIOS",
         "ID_CLIENTE_FUNCIONARIOS", "Funcionário Cliente não Cadastrado!", true, false, "ID_CLIENTE_FUNCIONARIOS"},
        {edtPublico, "ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS", "MERIX_VEN.PUBLICO_VENDAS", "ID_PUBLICO_VENDAS",
         "Publico Vendas não Cadastrado!", false, true, nullptr},
        {edtNivel, "ID_CLIENTE_NIVEIS", "NIVEL", "MERIX_FIN.CLIENTE_NIVEIS", "ID_CLIENTE_NIVEIS",
         "Níveis Cliente não Cadastrado!", true, false, nullptr},
    };
    const Consulta& c = consultas[static_cast<int>(qual)];
    if (qual != Comercial::Nivel && !Editando()) qryCliente.Edit();
    db::Field& codigo = qryCliente.FieldByName(c.codigo);
    db::Field& descricao = qryCliente.FieldByName(c.descricao);
    // The empty code is settled before the service type is asked for. That lets a field be cleared
    // without a warning, and edtTipoAtendimentoExit counts on it when it has emptied the type
    // together with the three codes.
    if (semCodigo(c.codigo)) {
        descricao.Clear();
        // A typed 0 becomes null here, except in the field that keeps it, so the row does not
        // store two forms of "no code".
        if (!c.mantemZero) codigo.Clear();
        return;
    }
    if (c.exigeAtendimento && semCodigo("ID_TIPO_ATENDIMENTO")) {
        aviso(kSemAtendimento);
        ui::Abort();
    }
    // Bound, never pasted: the code and the service type are parameters of the look-up.
    db::Query q("Data_Base");
    q.SQL.Add(std::string("SELECT /*PRG#4358*/ DESCRICAO FROM ") + c.tabela + " R WHERE R." + c.chave + " = :CODIGO");
    // The test on the items adds a second parameter, so the binding below repeats the same
    // condition. Floor area runs with :CODIGO and :ID_TIPO_ATENDIMENTO, client size with :CODIGO
    // alone.
    if (c.itemDoAtendimento)
        q.SQL.Add(" AND " + usadoPeloAtendimento(c.itemDoAtendimento, std::string("R.") + c.chave));
    q.ParamByName("CODIGO").AsVariant(codigo.AsVariant());
    if (c.itemDoAtendimento)
        q.ParamByName("ID_TIPO_ATENDIMENTO").AsVariant(qryCliente.FieldByName("ID_TIPO_ATENDIMENTO").AsVariant());
    q.Open();
    // The focus goes back before the abort, since nothing after the abort runs. The description is
    // not touched on this path: the row keeps the refused code beside the previous text until the
    // clerk corrects it.
    if (q.Eof()) {
        aviso(c.naoCadastrado);
        c.edit->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    descricao.AsVariant(q.Fields(0).AsVariant());
}

// Fills description, details and internal key from the typed client type and then refreshes the
// channel. vCodigoTipoClienteOld holds the last code found, so leaving the field unchanged costs
// no query.
void TF_Entidade2_Cliente::edtTipoClienteExit() {
    if (!Editando()) qryCliente.Edit();
    auto f = [this](const char* c) -> db::Field& { return qryCliente.FieldByName(c); };
    if (semCodigo("CODIGO_TIPO_CLIENTE")) {
        for (const char* c : {"DESCRICAO_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE", "ID_CANAL_VENDAS",
                              "DESCRICAO_CANAL_VENDAS"})
            f(c).Clear();
        // Forgetting the old code matters when the same one is typed again: after 5, empty, 5, a
        // remembered 5 would return at the comparison below and leave the description blank.
        vCodigoTipoClienteOld = 0;
        return;
    }
    const double codigo = f("CODIGO_TIPO_CLIENTE").AsFloat();
    if (codigo == vCodigoTipoClienteOld) return;
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT /*PRG#4358*/ DESCRICAO, SEQUENCIAL_TIPO_CLIENTE, DETALHES FROM MERIX_FIN.TIPO_CLIENTE "
        "WHERE CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE");
    q.ParamByName("CODIGO_TIPO_CLIENTE").AsFloat(codigo);
    q.Open();
    if (q.Eof()) {
        // Not remembered: leaving the field again warns again, and the save refuses the code.
        aviso("Tipo Cliente não Cadastrado!");
        edtTipoCliente->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    vCodigoTipoClienteOld = codigo;
    f("DESCRICAO_TIPO_CLIENTE").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
    f("DETALHE_TIPO_CLIENTE").AsVariant(q.FieldByName("DETALHES").AsVariant());
    f("SEQUENCIAL_TIPO_CLIENTE").AsVariant(q.FieldByName("SEQUENCIAL_TIPO_CLIENTE").AsVariant());
    // The channel depends on both codes. While the service type is still empty the look-up waits,
    // and edtTipoAtendimentoExit makes it once the type is given.
    if (!semCodigo("ID_TIPO_ATENDIMENTO")) BuscaCanalVendas();
}

// A new service type proposes the whole classification: its first item fills floor area, staff
// size, level and BANDEJADO, then their descriptions and the channel follow. An emptied type
// clears the three dependent codes instead.
void TF_Entidade2_Cliente::edtTipoAtendimentoExit() {
    if (!Editando()) qryCliente.Edit();
    auto f = [this](const char* c) -> db::Field& { return qryCliente.FieldByName(c); };
    auto dependentes = [this] {
        for (Comercial c : {Comercial::Metragem, Comercial::Funcionarios, Comercial::Nivel}) SaidaComercial(c);
    };
    if (semCodigo("ID_TIPO_ATENDIMENTO")) {
        f("DESCRICAO_TIPO_ATENDIMENTO").Clear();
        // The codes must be null before the dependents run below. SaidaComercial then takes its
        // empty branch and clears each description; with a code still there and no service type it
        // would warn and abort.
        for (const char* c : {"ID_CLIENTE_NIVEIS", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_TIPO_ATENDIMENTO"})
            f(c).Clear();
        vIdTipoAtendimentoOld = 0;
        // With no service type the query receives 0. Unless a channel row exists for type 0, the
        // answer is the client type's own channel, or none.
        BuscaCanalVendas();
        dependentes();
        return;
    }
    // The channel query is keyed by client type, so the service type is not accepted before one is
    // given.
    if (semCodigo("CODIGO_TIPO_CLIENTE")) {
        aviso("É Necessário informar o Tipo de Cliente!");
        edtTipoCliente->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    const double codigo = f("ID_TIPO_ATENDIMENTO").AsFloat();
    // An unchanged type keeps what the clerk chose afterwards. If the item proposed floor area 1
    // and the clerk changed it to 2, passing through this field again leaves the 2.
    if (codigo == vIdTipoAtendimentoOld) return;
    vIdTipoAtendimentoOld = codigo;
    const db::Value descricao = U_MERIX::BuscaCampo("MERIX_VEN.TIPO_ATENDIMENTO", "DESCRICAO", "ID_TIPO_ATENDIMENTO", "",
                                                    f("ID_TIPO_ATENDIMENTO").AsVariant());
    if (descricao.isNull()) return;
    f("DESCRICAO_TIPO_ATENDIMENTO").AsVariant(descricao);
    db::Query itens("Data_Base");
    // A type may have several items, and only the first row is read. The ordering by key makes
    // that the same item each time.
    itens.SQL.Add(
        "SELECT /*PRG#4358*/ ID_CLIENTE_METRAGEM, ID_CLIENTE_FUNCIONARIOS, ID_CLIENTE_NIVEIS, BANDEJADO "
        "FROM MERIX_VEN.TIPO_ATENDIMENTO_ITEM WHERE ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO "
        "ORDER BY ID_TIPO_ATENDIMENTO_ITEM");
    itens.ParamByName("ID_TIPO_ATENDIMENTO").AsFloat(codigo);
    itens.Open();
    if (itens.Eof()) {
        aviso("Itens do Tipo de Atendimento não Cadastrado!");
        edtTipoAtendimento->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    }
    for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
        f(c).AsVariant(itens.FieldByName(c).AsVariant());
    // The copied values are codes only. This runs after the copy so that each description is
    // looked up for the new code.
    dependentes();
    BuscaCanalVendas();
}

// Uses the two codes in the client row and writes the channel's code and description back to it.
// When nothing is found both are cleared, so a channel from an earlier combination cannot stay,
// and ConfereInfoComerciais then sees a channel of 0.
void TF_Entidade2_Cliente::BuscaCanalVendas() {
    auto f = [this](const char* c) -> db::Field& { return qryCliente.FieldByName(c); };
    Q_BuscaCanalVendas.Close();
    Q_BuscaCanalVendas.ParamByName("CODIGO_TIPO_CLIENTE").AsVariant(f("CODIGO_TIPO_CLIENTE").AsVariant());
    Q_BuscaCanalVendas.ParamByName("ID_TIPO_ATENDIMENTO").AsFloat(f("ID_TIPO_ATENDIMENTO").AsFloat());
    Q_BuscaCanalVendas.Open();
    if (Q_BuscaCanalVendas.Eof()) {
        f("ID_CANAL_VENDAS").Clear();
        f("DESCRICAO_CANAL_VENDAS").Clear();
    } else {
        f("ID_CANAL_VENDAS").AsVariant(Q_BuscaCanalVendas.FieldByName("ID_CANAL_VENDAS").AsVariant());
        f("DESCRICAO_CANAL_VENDAS").AsVariant(Q_BuscaCanalVendas.FieldByName("DESCRICAO_CANAL_VENDAS").AsVariant());
    }
    Q_BuscaCanalVendas.Close();
}

// Shows no box: it puts the reason in mensagem and returns false, and leaves mensagem alone when
// all is well. Type 4, BANDEJADO 1, floor area 2, empty staff size and level 3 are sent as 4, 1,
// 2, 0, 3, so an item must have exactly these, with its staff size empty or 0.
bool TF_Entidade2_Cliente::ConfereInfoComerciais(std::string& mensagem) {
    auto f = [this](const char* c) -> db::Field& { return qryCliente.FieldByName(c); };
    Q_ValidaTipoAtendimento.Close();
    // Empty fields count as 0: a null parameter would match any item.
    for (const char* c : {"ID_TIPO_ATENDIMENTO", "BANDEJADO", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS",
                          "ID_CLIENTE_NIVEIS"})
        Q_ValidaTipoAtendimento.ParamByName(c).AsFloat(f(c).AsFloat());
    Q_ValidaTipoAtendimento.Open();
    // The answer is taken before the query is closed; the query is kept for the next check and its
    // result is gone after Close.
    const bool confere = !Q_ValidaTipoAtendimento.Eof();
    Q_ValidaTipoAtendimento.Close();
    if (!confere) {
        mensagem = "Dados da Aba \"Informações Comerciais\" não Conferem!\nVerifique o Cadastro de Tipo de Atendimento.";
        return false;
    }
    // The channel is not looked up again here. The test relies on the value BuscaCanalVendas last
    // wrote to the row, where a cleared field reads as 0.
    if (f("ID_CANAL_VENDAS").AsFloat() == 0) {
        mensagem =
            "Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, Verifique o Cadastro Tipo "
            "Cliente!";
        return false;
    }
    return true;
}
