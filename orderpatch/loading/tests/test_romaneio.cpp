// Loading lists built over a stand-in for the order list: which orders are candidates, how adds
// number the load positions, the marchant rules, removals, the send with its checks, closing, the
// builder by loading order, the list picker and the clients' registry check.
#include <QApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <map>
#include <set>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/U_MERIX.h"
#include "framework/tests/ModalHelpers.h"
#include "orderpatch/loading/U_Adiciona_Pedido_Romaneio.h"
#include "orderpatch/loading/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/loading/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "orderpatch/orders/dialogs/U_ExpedicaoLogin.h"
#include "orderpatch/orders/dialogs/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "orderpatch/orders/tests/OrdersTest.h"
#include "platform/net/tests/LocalServer.h"

namespace {

// The order list as the builders see it: company 2, today's orders, every region.
class ListaTeste : public romaneio::ListaPedidos {
public:
    double empresa = 2;
    // Day counts that bound the candidate dates; SetUp sets them to yesterday and tomorrow.
    double de = 0, ate = 0;
    std::map<std::string, int> direitos{{"ALTERAR_PEDIDOS", 0}, {"VISUALIZA_PEDIDOS_USUARIO", 0}};
    std::string equipe = "0", regiao = "0";
    int ordemCarregamento = 0;
    std::set<double> inadimplentes;  // clients whose orders the overdue check refuses
    // Clients in the order they were asked about, refused ones included, so a test can tell that
    // the overdue check was reached.
    std::vector<double> consultados;
    bool freteOk = true;
    std::string usuario = "ANA";
    double data = 0;

    double CodigoEmpresa() const override { return empresa; }
    double DataInicialPesquisa() const override { return de; }
    double DataFinalPesquisa() const override { return ate; }
    double DataEdit() const override { return de; }
    double DataFinalEdit() const override { return ate; }
    // operator[] adds a missing right with the value 0, so a right the test never mentions reads
    // as 0.
    int Permissao(const std::string& campo) override { return direitos[campo]; }
    std::string EqpVenda() const override { return equipe; }
    std::string RegVenda() const override { return regiao; }
    int UtilizaOrdemCarregamento() const override { return ordemCarregamento; }
    // Runs inside the overdue check, that is, after the builder has read its candidates and before
    // the order is attached. Tests use this moment to change orders from a second connection.
    std::function<void(double cliente)> durantePergunta;  // what happens elsewhere meanwhile
    bool validaClienteInadimplenteRomaneio(double cliente, double) override {
        consultados.push_back(cliente);
        if (durantePergunta) durantePergunta(cliente);
        // The time is taken afresh at each check and is what DataInclusaoRomaneio returns
        // afterwards. It is set for a refused client as well.
        data = U_MERIX::DataHoraServidor();
        return !inadimplentes.count(cliente);
    }
    std::string UsuarioInclusaoRomaneio() const override { return usuario; }
    double DataInclusaoRomaneio() const override { return data; }
    bool ValidaTipoFretePedidoRomaneio(double) override { return freteOk; }
    // The result of find is dereferenced, so the connection named Data_Base has to be registered
    // before this is called.
    db::Database& BancoPedidos() override { return *db::Database::find("Data_Base"); }
};

[[maybe_unused]] std::vector<std::string> Mensagens() {
    std::vector<std::string> t;
    for (const auto& m : ui::Messages::log()) t.push_back(m.text);
    return t;
}

}  // namespace

class RomaneioTest : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        ui::Messages::script();
        // The floor drops the time of day, so the range runs from the start of yesterday to the
        // start of tomorrow. Orders issued today lie inside it at whatever hour the test runs.
        const double hoje = std::floor(U_MERIX::DataHoraServidor());
        lista.de = hoje - 1;
        lista.ate = hoje + 1;
        // Only this test's orders are candidates of company 2.
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 9002 WHERE CODIGO_EMPRESA = 2"
                    " AND SEQUENCIAL_ROMANEIO IS NULL");
        // The commission type has to exist before agent 90 refers to it further down; its
        // composition 'R' takes part in making that agent's orders marchant.
        owner->exec("INSERT INTO MERIX_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (91, 'REPASSE', 'R')");
        // The registry check has its own test; here the list's category does not ask for it.
        owner->exec("UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        // Agent 90 is client 503's own entity with a pass-through commission: its orders are marchant.
        owner->exec("INSERT INTO MERIX_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME_FANTASIA, ID_TIPO_COMISSAO, ID_ENTIDADE)"
                    " SELECT 90, 'MARCHANT', 91, ID_ENTIDADE FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 503");
    }
    void TearDown() override {
        // Message scripting ends before the base class tears down, the reverse of the order in
        // SetUp.
        ui::Messages::unscript();
        OrdersTest::TearDown();
    }

    // A closed order of company 2 of today with the demo order's two items: 60 kg at 30.00 and 5
    // boxes of 12.5 kg at 10.00 a kg, 2425.00 and 122.5 kg.
    void Pedido(double chave, double cliente, double regiao = 1, double representante = 7, const char* situacao = "A") {
        // Every column starts in a state that makes the order a candidate: closed, registry status
        // 'H', on no list and at position 0. A test then changes the one column it is about, so an
        // order's absence from the candidates has a single cause.
        owner->exec(
            "INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, PEDIDO_CLIENTE, CODIGO_CLIENTE,"
            " CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
            " ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_TABELA_PRECO, DATA_EMISSAO, DATA_CHEGADA, DATA_ENTREGA,"
            " SITUACAO, FECHADO, SITUACAO_SINTEGRA, USUARIO_DIGITACAO, DATA_CRIACAO, USUARIO_CRIACAO, ORDEM_CARREGAMENTO)"
            " VALUES (" + num(chave) + ", 2, " + num(chave) + ", 'S/N', " + num(cliente) + ", " + num(representante) +
            ", 1, 1, 1, 1, " + num(regiao) + ", 1, TRUNC(SYSDATE), TRUNC(SYSDATE), TRUNC(SYSDATE) + 2, '" + situacao +
            "', 1, 'H', 'ANA', SYSDATE, 'ANA', 0)");
        // The items are copied from order 51004 with new keys from the sequence, so several test
        // orders can exist side by side. The original quantity takes the quantity and the table
        // price takes the unit price.
        owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                    " TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA)"
                    " SELECT MERIX_VEN.SQ_ITEM_PEDIDO.NEXTVAL, " + num(chave) + ", SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA,"
                    " QUANTIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO FROM MERIX_VEN.ITEM_PEDIDO"
                    " WHERE SEQUENCIAL_PEDIDO = 51004");
    }
    // Uses the production formatter, so that a key held as a double is written as in the builders'
    // own SQL and messages, 61001 rather than with decimals.
    static std::string num(double v) { return romaneio::ListaChaves({v}); }

    // The mode is set before FormShow because that call already opens the candidates; callers read
    // Q_Pedidos right after getting the builder.
    std::unique_ptr<TF_AdicionaPedidoRomaneio> PorPedido() {
        auto j = std::make_unique<TF_AdicionaPedidoRomaneio>(nullptr, &lista);
        j->vFiltro_digitacao_pedido = "R";
        j->FormShow();
        return j;
    }
    // Same order of calls as in PorPedido: the mode first, then FormShow.
    std::unique_ptr<TF_AdicionaPedidoRomaneioCarregamento> PorCarregamento() {
        auto j = std::make_unique<TF_AdicionaPedidoRomaneioCarregamento>(nullptr, &lista);
        j->vFiltro_digitacao_pedido = "R";
        j->FormShow();
        return j;
    }
    // The keys come back in the query's own order, so comparing with a vector also checks the
    // sorting. The bookmark puts the current row back afterwards; a query that is not open gives
    // an empty result.
    static std::vector<double> Chaves(db::Query& q) {
        std::vector<double> k;
        if (!q.Active()) return k;
        const db::Bookmark b = q.IsEmpty() ? 0 : q.GetBookmark();
        for (q.First(); !q.Eof(); q.Next()) k.push_back(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        if (b) q.GotoBookmark(b);
        return k;
    }
    // Grid rows are chosen by counting the query's rows from 0, so grid and query must show the
    // same rows in the same order. A key that is not in the query is skipped without notice.
    static void Seleciona(TConstrutorRomaneio& j, ui::DBGrid* g, db::Query& q, const std::vector<double>& pedidos) {
        g->clearSelection();
        int linha = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linha)
            for (double p : pedidos)
                if (q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat() == p) g->selectRow(linha);
        // The loop leaves the query past its last row. Going back to the first gives the handlers
        // a current row to take as their reference order.
        q.First();
        (void)j;
    }
    // order key -> (list, position)
    std::map<double, std::pair<double, double>> Situacao(const std::vector<double>& pedidos) {
        // Reads the table itself rather than the builder's datasets, so it shows what was really
        // written. Nulls count as 0: {0, 0} means on no list and without a position.
        std::map<double, std::pair<double, double>> m;
        for (double p : pedidos) {
            db::Query q("Data_Base");
            q.SQL.Add("SELECT NVL(SEQUENCIAL_ROMANEIO, 0), NVL(ORDEM_CARREGAMENTO, 0) FROM MERIX_VEN.PEDIDO"
                      " WHERE SEQUENCIAL_PEDIDO = :P");
            q.ParamByName("P").AsFloat(p);
            q.Open();
            m[p] = {q.Fields(0).AsFloat(), q.Fields(1).AsFloat()};
        }
        return m;
    }
    // Only the silent abort of a refused action is caught. Another kind of exception goes through
    // and fails the test instead of passing for a refusal.
    template <class F>
    static bool Aborta(F f) {
        try {
            f();
        } catch (const ui::EAbort&) {
            return true;
        }
        return false;
    }

    // The builders are given this object's address, so it has to outlive them. As a fixture member
    // it does: those made inside a test body are gone before the fixture is.
    ListaTeste lista;
};

// Which orders are offered: closed, not cancelled, returned or in expedition, on no list, not
// blocked at the registry, of the company, and of the user when only one's own orders are shown.
TEST_F(RomaneioTest, CandidatesByOrder) {
    // 61001 is the plain case. Each of the others differs from it in one respect, set here by an
    // argument or just below by an update.
    Pedido(61001, 501);
    Pedido(61002, 501, 1, 7, "C");
    Pedido(61003, 501, 1, 7, "E");
    Pedido(61004, 504, 2);
    Pedido(61005, 501);
    Pedido(61006, 501);
    Pedido(61007, 501);
    Pedido(61008, 501);
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 61005");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'B' WHERE SEQUENCIAL_PEDIDO = 61006");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 9001 WHERE SEQUENCIAL_PEDIDO = 61007");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET USUARIO_DIGITACAO = 'BRUNO' WHERE SEQUENCIAL_PEDIDO = 61008");
    auto j = PorPedido();
    // Four of the eight fall out for their state or for being open, one for being on a list. 61008
    // belongs to BRUNO and is still offered, because the user has no own-orders restriction at
    // this point.
    EXPECT_EQ(Chaves(j->Q_Pedidos), (std::vector<double>{61001, 61004, 61008}));
    EXPECT_TRUE(j->b_Adiciona_Todos->isEnabled());
    // 60 kg at 30.00 is 1800, and 5 boxes of 12.5 kg at 10.00 a kg is 625, together 2425. The
    // weight is 60 + 62.5 = 122.5.
    EXPECT_DOUBLE_EQ(j->Q_Pedidos.FieldByName("VALOR_TOTAL").AsFloat(), 2425);
    EXPECT_DOUBLE_EQ(j->Q_Pedidos.FieldByName("PESO_TOTAL_PEDIDO").AsFloat(), 122.5);

    // The name switch changes column 5 of both grids.
    j->rdgNomeSocialRazaoSocial->setItemIndex(1);
    for (ui::DBGrid* g : {j->DBGrid1, j->DBGrid2}) {
        EXPECT_EQ(g->Columns()[5].FieldName, "RAZAO_SOCIAL_CLIENTE");
        EXPECT_EQ(g->Columns()[5].Title, "Razão Social");
    }
    j->rdgNomeSocialRazaoSocial->setItemIndex(0);
    EXPECT_EQ(j->DBGrid2->Columns()[5].FieldName, "FANTASIA");

    // Region 2 only.
    lista.regiao = "2";
    j->ReabreCandidatos();
    EXPECT_EQ(Chaves(j->Q_Pedidos), (std::vector<double>{61004}));
    // Back to every region, so that the following part depends on the user's right alone.
    lista.regiao = "0";

    // Own orders only: the box follows the right and cannot be cleared.
    lista.direitos["VISUALIZA_PEDIDOS_USUARIO"] = 1;
    // A new builder is made because the right was changed after the first one had been shown.
    // BRUNO's order 61008 now disappears from the candidates.
    j = PorPedido();
    EXPECT_EQ(Chaves(j->Q_Pedidos), (std::vector<double>{61001, 61004}));
    EXPECT_TRUE(j->chkMeusPedidos->isChecked());
    EXPECT_FALSE(j->chkMeusPedidos->isEnabled());

    // The loading-order builder also offers orders not closed and in expedition, and keeps the
    // own-orders rule of the user's right.
    auto c = PorCarregamento();
    // Compared with the builder by order, 61003 in expedition and 61005 still open come in. The
    // cancelled 61002, the blocked 61006, the listed 61007 and BRUNO's 61008 stay out here too.
    EXPECT_EQ(Chaves(c->Q_Pedidos), (std::vector<double>{61001, 61003, 61004, 61005}));
}

// The order list's selection (key list 2) narrows the candidates of the builder by order and
// lifts the emission-date range; the delivery-date filter brings the range back.
TEST_F(RomaneioTest, SelectionFromTheOrderListAndDeliveryDateFilter) {
    Pedido(61001, 501);
    Pedido(61002, 501);
    // Ten days back lies well outside the range that SetUp gives, so the order can be offered only
    // if the selection lifts that range.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET DATA_EMISSAO = TRUNC(SYSDATE) - 10 WHERE SEQUENCIAL_PEDIDO = 61002");
    // Keys left over from an earlier use of list 2 would widen the selection, so it is emptied
    // first.
    conn->exec("DELETE FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2");
    U_MERIX::InsereClausulaIn(2, db::Value(61002.0));
    auto j = std::make_unique<TF_AdicionaPedidoRomaneio>(nullptr, &lista);
    j->vFiltro_digitacao_pedido = "R";
    const std::string filtro = " AND EXISTS (SELECT 1 FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ";
    // The marker is replaced in the region statement before FormShow, since that is the text the
    // candidates are opened with in mode "R".
    U_MERIX::SubstituiTextoSQL(j->Q_PedidosRegiao, "/*FILTRO_PEDIDOS*/", filtro);
    j->FormShow();
    EXPECT_EQ(Chaves(j->Q_Pedidos), (std::vector<double>{61002}));

    j->CHK_FiltroData->setChecked(true);
    EXPECT_TRUE(j->B_Filtrar->isEnabled());
    // Both orders are due for delivery in two days, inside this range. 61002 drops out through its
    // emission date, and 61001 comes in although it was not selected.
    j->EDT_DataInicial->setDate(QDate::currentDate());
    j->EDT_DataFinal->setDate(QDate::currentDate().addDays(5));
    j->B_FiltrarClick();
    EXPECT_EQ(Chaves(j->Q_Pedidos), (std::vector<double>{61001}));

    // A title click sorts by that column and keeps the bound values.
    j->CliqueTitulo(j->Q_Pedidos, "NUMERO_PEDIDO");
    EXPECT_EQ(Chaves(j->Q_Pedidos), (std::vector<double>{61001}));
}

// ">" on no list creates one (the connected user's, pending) and numbers its orders 1, 2, ... in
// list order with the inclusion stamps; ">>" then adds the rest after the highest position. An
// order the overdue-client check refuses stays off the list and keeps no position.
TEST_F(RomaneioTest, AddsNumberTheListAndStampTheOrders) {
    Pedido(61001, 501);
    Pedido(61002, 504, 2);
    Pedido(61003, 501);
    Pedido(61004, 507);
    // 507 is the client of 61004, so that order is a candidate but is refused when the attach asks
    // about it.
    lista.inadimplentes = {507};
    auto j = PorPedido();
    // Selected with the later order first, on purpose: the positions expected below follow the
    // list's order, 61001 then 61003, not the order of selection.
    Seleciona(*j, j->DBGrid1, j->Q_Pedidos, {61003, 61001});
    j->b_AdicionaClick();
    ASSERT_FALSE(j->sequencial_romaneio.empty());
    // The builder keeps the list number as text; the value read from the database is a number,
    // hence the conversion.
    const double r = std::atof(j->sequencial_romaneio.c_str());
    EXPECT_EQ(Situacao({61001, 61003}), (std::map<double, std::pair<double, double>>{{61001, {r, 1}}, {61003, {r, 2}}}));
    EXPECT_EQ(scalar("SELECT USUARIO_VISTO || '/' || CODIGO_EMPRESA || '/' || EXPEDIDO FROM MERIX_VEN.ROMANEIO"
                     " WHERE SEQUENCIAL_ROMANEIO = " + num(r)).asString(),
              "ANA/2/0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + num(r) +
                     " AND USUARIO_INCLUSAO_ROMANEIO = 'ANA' AND DATA_INCLUSAO_ROMANEIO IS NOT NULL").asInt(),
              2);
    EXPECT_EQ(j->Label4->text(), "2");
    EXPECT_TRUE(j->Label5->text().endsWith(" KG"));
    // With orders on the list, leaving is closed off and sending is open.
    EXPECT_FALSE(j->B_Sair->isEnabled());
    EXPECT_TRUE(j->b_enviar->isEnabled());
    EXPECT_EQ(j->GroupBox2->title().toStdString(), " Romaneio Número - " + j->sequencial_romaneio);
    EXPECT_EQ(Chaves(j->Q_Pedidos), (std::vector<double>{61002, 61004}));

    j->b_Adiciona_TodosClick();
    // 61002 follows the two earlier orders at position 3. 61004 shows {0, 0}: the refusal left
    // neither a list nor a position on it.
    EXPECT_EQ(Situacao({61002, 61004}), (std::map<double, std::pair<double, double>>{{61002, {r, 3}}, {61004, {0, 0}}}));
    // The last client asked about is the refused one, so 61004 was kept off by the check and not
    // by being overlooked.
    EXPECT_EQ(lista.consultados.back(), 507);
    EXPECT_EQ(j->Label4->text(), "3");
}

// The marchant rules of ">>" with no list open, and of adds to a list that holds a marchant order.
TEST_F(RomaneioTest, MarchantOrdersNeedAListOfTheirOwn) {
    // One run of ">>" from scratch: the orders with their agents, the orders expected on the list,
    // and the first message expected. An empty naLista stands for a refused add.
    struct Caso {
        const char* nome;
        std::vector<std::pair<double, double>> pedidos;  // key, agent
        std::vector<double> naLista;
        const char* mensagem;  // null: none
    };
    const Caso casos[] = {
        {"one marchant order alone", {{61001, 90}}, {61001}, nullptr},
        {"two marchant orders", {{61001, 90}, {61002, 90}}, {}, " É necessário criar um Romaneio para cada Pedido de "
                                                               "Representante do tipo Marchant ! "},
        {"marchant among ordinary orders", {{61001, 90}, {61002, 7}, {61003, 7}}, {61002, 61003},
         " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: 61001, não "
         "serão incluidos no romaneio!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Items go before orders because they refer to them. The list headers of earlier cases are
        // not deleted, which is why the case below compares counts before and after.
        owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
        owner->exec("DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
        const double antes = scalar("SELECT COUNT(*) FROM MERIX_VEN.ROMANEIO").asFloat();
        // Agent 90 is paired with client 503 because an order is marchant only when the agent is
        // the client itself; agent 90 with client 501 would give an ordinary order.
        for (const auto& [k, agente] : c.pedidos) Pedido(k, agente == 90 ? 503 : 501, 1, agente);
        auto j = PorPedido();
        // Cleared right before the click, so the first entry in the log belongs to this add.
        ui::Messages::clearLog();
        const bool abortou = Aborta([&] { j->b_Adiciona_TodosClick(); });
        std::vector<double> naLista;
        for (const auto& [k, situacao] : Situacao({61001, 61002, 61003}))
            if (situacao.first != 0) naLista.push_back(k);
        EXPECT_EQ(naLista, c.naLista);
        // An add that puts no order on a list must have aborted, and one that puts some there must
        // not have.
        EXPECT_EQ(abortou, c.naLista.empty());
        // A refused add may not leave a header behind, so the count stays the same; a successful
        // one adds exactly one.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ROMANEIO").asFloat() - antes, c.naLista.empty() ? 0 : 1);
        if (c.mensagem) {
            ASSERT_FALSE(ui::Messages::log().empty());
            EXPECT_EQ(ui::Messages::log().front().text, c.mensagem);
        } else {
            EXPECT_TRUE(ui::Messages::log().empty());
        }
    }
    // The list of the single marchant order takes no other order, in either add.
    owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
    owner->exec("DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
    Pedido(61001, 503, 1, 90);
    auto j = PorPedido();
    j->b_Adiciona_TodosClick();
    ASSERT_TRUE(j->ListaAberta());
    // Created after the list was opened, so the candidates have to be reopened before it can be
    // offered.
    Pedido(61004, 501);
    j->ReabreCandidatos();
    ui::Messages::clearLog();
    // Both buttons are tried against the same list. The message is checked after ">>", and the
    // last expectation shows that neither add attached 61004.
    EXPECT_TRUE(Aborta([&] { j->b_Adiciona_TodosClick(); }));
    EXPECT_EQ(ui::Messages::log().back().text, "O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ");
    Seleciona(*j, j->DBGrid1, j->Q_Pedidos, {61004});
    EXPECT_TRUE(Aborta([&] { j->b_AdicionaClick(); }));
    EXPECT_EQ(Situacao({61004})[61004].first, 0);
}

// With the right to change orders the user may pick a list instead: the picker refuses a sealed
// list, accepts a pending one of the region, and the new orders go after its highest position.
TEST_F(RomaneioTest, AddingToAPickedList) {
    // Three lists that differ in one respect each: 70500 is acceptable, 70501 has a seal number,
    // and 70502 is 91 days old, one day beyond the limit.
    owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA,"
                " USUARIO_VISTO, EXPEDIDO) VALUES (70500, 2, SYSDATE, 1, 'ANA', 0)");
    owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA,"
                " USUARIO_VISTO, EXPEDIDO, NUMERO_LACRE) VALUES (70501, 2, SYSDATE, 1, 'ANA', 0, '123')");
    owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA,"
                " USUARIO_VISTO, EXPEDIDO) VALUES (70502, 2, SYSDATE - 91, 1, 'ANA', 0)");
    Pedido(61009, 501);
    // Gives the acceptable list an order at position 5, so that continuing its numbering can be
    // told from starting again at 1.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 70500, ORDEM_CARREGAMENTO = 5 WHERE SEQUENCIAL_PEDIDO = 61009");
    Pedido(61001, 501);
    Pedido(61002, 501);
    // With this right the add asks a question first; the answer "No" leads to the picker instead
    // of a new list.
    lista.direitos["ALTERAR_PEDIDOS"] = 1;
    auto j = PorPedido();

    // Cancelled picker (also by its close box): nothing happens.
    ui::Messages::answer(ui::mrNo);
    {
        // The click does not return while the picker is open, so the watcher has to be in place
        // before it. This one closes the window without choosing.
        modal::Watch w([](QWidget* p) { static_cast<ui::TForm*>(p)->Close(); });
        j->b_Adiciona_TodosClick();
    }
    // Closing the picker leaves its cancela at true, so the add ends with no list and no order
    // attached.
    EXPECT_FALSE(j->ListaAberta());
    EXPECT_EQ(Situacao({61001})[61001].first, 0);

    ui::Messages::answer(ui::mrNo);
    std::vector<std::string> recusas;
    modal::Watch w([&](QWidget* p) {
        auto* s = qobject_cast<TF_DigitacaoPedidoSelecionaRomaneio*>(p);
        ASSERT_NE(s, nullptr);
        // The sealed list, the one that is too old and a number that does not exist. A refusal
        // keeps the picker open, so all three and then the good number are tried in the same
        // window.
        for (double recusado : {70501.0, 70502.0, 9999.0}) {
            s->NumEdit1->setValue(recusado);
            ui::Messages::clearLog();
            s->B_Sair->Click();
            // An empty string stands in when no message appeared. The comparison further down then
            // fails with a readable difference instead of reading from an empty log.
            recusas.push_back(ui::Messages::log().empty() ? "" : ui::Messages::log().back().text);
        }
        s->NumEdit1->setValue(70500);
        s->B_Sair->Click();
    });
    j->b_Adiciona_TodosClick();
    EXPECT_EQ(recusas, std::vector<std::string>(3, "Atenção! Romaneio não encontrado."));
    EXPECT_TRUE(j->existe_romaneio);
    EXPECT_EQ(j->sequencial_romaneio, "70500");
    // 61009 keeps its 5, and the new orders continue with 6 and 7. A picked list is not
    // renumbered, otherwise they would have become 1, 2 and 3.
    EXPECT_EQ(Situacao({61001, 61002, 61009}),
              (std::map<double, std::pair<double, double>>{{61001, {70500, 6}}, {61002, {70500, 7}}, {61009, {70500, 5}}}));
}

// Another workstation takes an order while the overdue check of the first one waits for the
// supervisor: that order is named and left on the other list.
TEST_F(RomaneioTest, AnOrderTakenByAnotherListMeanwhileIsSkipped) {
    // The two orders have different clients, so the hook can tell which question it is being
    // called from.
    Pedido(61001, 501);
    Pedido(61002, 504);
    // A second connection under another user, as a second workstation would have, changes the
    // order behind the builder's back.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // While client 501 is being asked about, 61002 goes to list 9002. The builder had already read
    // it as free.
    lista.durantePergunta = [&](double cliente) {
        if (cliente == 501) outra->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 9002 WHERE SEQUENCIAL_PEDIDO = 61002");
    };
    auto j = PorPedido();
    ui::Messages::clearLog();
    j->b_Adiciona_TodosClick();
    const auto s = Situacao({61001, 61002});
    // The other workstation's list wins: 61002 stays on 9002 while 61001 is attached as usual.
    EXPECT_EQ(s.at(61002).first, 9002);
    EXPECT_EQ(s.at(61001).first, std::atof(j->sequencial_romaneio.c_str()));
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text, "O pedido (61002) já está em outro romaneio.");
}

// Another desk reopens, cancels or takes an order while the overdue check waits: that order is
// not attached, the message says what became of it, and the other order is attached.
TEST_F(RomaneioTest, AnOrderChangedByAnotherDeskMeanwhileIsRefusedAndNamed) {
    struct Caso {
        const char* nome;
        const char* mudanca;
        const char* mensagem;
    };
    // Three changes to the same order, each with its own message. The update is kept as text so
    // that the hook can run it on the second connection.
    const Caso casos[] = {
        {"reopened", "UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 61002",
         "O pedido (61002) foi reaberto por outro usuário e não foi incluído no romaneio."},
        {"cancelled", "UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 61002",
         "O pedido (61002) foi cancelado por outro usuário e não foi incluído no romaneio."},
        {"on another list", "UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 9002 WHERE SEQUENCIAL_PEDIDO = 61002",
         "O pedido (61002) já está em outro romaneio."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Takes the previous case's orders off their lists, then deletes items and orders in that
        // sequence, so each case starts with the same two fresh orders.
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
        owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
        owner->exec("DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
        Pedido(61001, 501);
        Pedido(61002, 504);
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        // The hook holds references to this pass's case and connection, which end with the pass.
        lista.durantePergunta = [&](double cliente) {
            if (cliente == 501) outra->exec(c.mudanca);
        };
        auto j = PorPedido();
        ui::Messages::clearLog();
        j->b_Adiciona_TodosClick();
        // Removed before those references expire; lista lives on into the next pass, and a call
        // through the old hook would reach objects that are gone.
        lista.durantePergunta = nullptr;
        const auto s = Situacao({61001, 61002});
        EXPECT_EQ(s.at(61001).first, std::atof(j->sequencial_romaneio.c_str()));
        // Compared with the builder's own list instead of with 0, because in the third case the
        // order is on list 9002.
        EXPECT_NE(s.at(61002).first, std::atof(j->sequencial_romaneio.c_str()));
        ASSERT_FALSE(ui::Messages::log().empty());
        EXPECT_EQ(ui::Messages::log().back().text, c.mensagem);
    }
}

// Two builders on the same orders: the second one's attaches are all refused, and the list it made
// for them is given back at once, so nothing empty reaches dispatch; a list left empty by "<<" is
// never sent either. Both builders, both add buttons.
TEST_F(RomaneioTest, NoEmptyListIsKeptOrSent) {
    // Four runs: each builder with each of its add buttons.
    for (const bool carregamento : {false, true}) {
        for (const bool todos : {true, false}) {
            SCOPED_TRACE(std::string(carregamento ? "by loading order" : "by order") + (todos ? ", all" : ", selected"));
            owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
            owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
            owner->exec("DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
            Pedido(61001, 501);
            Pedido(61002, 501);
            // Held through the base class, so the same code drives both builders and the virtual
            // add handlers pick the right one.
            std::unique_ptr<TConstrutorRomaneio> segundo;
            if (carregamento)
                segundo = PorCarregamento();
            else
                segundo = PorPedido();
            // The first workstation takes both orders while the second one's overdue check waits.
            auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
            // The other desk's list is inserted before the lists are counted, so it does not show
            // up in the difference.
            outra->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (9003, 2, 0)");
            // The client does not matter here: the first question already moves both orders to
            // 9003, so no attach can succeed.
            lista.durantePergunta = [&](double) {
                outra->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 9003 WHERE SEQUENCIAL_PEDIDO IN (61001, 61002)");
            };
            const std::string listas = "SELECT COUNT(*) FROM MERIX_VEN.ROMANEIO";
            const auto antes = scalar(listas).asInt();
            ui::Messages::clearLog();
            if (todos) {
                segundo->b_Adiciona_TodosClick();
            } else {
                Seleciona(*segundo, segundo->DBGrid1, segundo->Q_Pedidos, {61001, 61002});
                segundo->b_AdicionaClick();
            }
            // GeraRomaneio had added a header before the attaches were refused. An unchanged count
            // shows that it was removed again.
            EXPECT_EQ(scalar(listas).asInt(), antes);
            // The builder must be back in its state without a list: not open, no number, and
            // nothing that could be sent.
            EXPECT_FALSE(segundo->ListaAberta());
            EXPECT_TRUE(segundo->sequencial_romaneio.empty());
            EXPECT_FALSE(segundo->b_enviar->isEnabled());
            ASSERT_FALSE(ui::Messages::log().empty());
            EXPECT_EQ(ui::Messages::log().back().text, "O pedido (61002) já está em outro romaneio.");
            // The hook refers to this pass's connection and must not outlast it.
            lista.durantePergunta = nullptr;
            // The next pass inserts a list with the same number again.
            owner->exec("DELETE FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9003");
        }
    }
}

// "<" refuses a selection holding an invoiced order and releases nothing; the last order leaving
// deletes the header only when the connected user created it.
TEST_F(RomaneioTest, RemovingOrders) {
    Pedido(61001, 501);
    Pedido(61002, 501);
    Pedido(61003, 501);
    auto j = PorPedido();
    j->b_Adiciona_TodosClick();
    const double r = std::atof(j->sequencial_romaneio.c_str());
    // Invoiced behind the builder's back, so the list is reopened to bring the new state into its
    // rows.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 61003");
    j->AbreLista();
    ui::Messages::clearLog();
    EXPECT_TRUE(Aborta([&] { j->b_RemoveClick(); }));  // nothing selected
    EXPECT_EQ(ui::Messages::log().back().text,
              "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");
    // One removable and one invoiced order together. 61001 still being on the list afterwards
    // shows that the check covers the whole selection before anything is released.
    Seleciona(*j, j->DBGrid2, j->Q_Pedido_Romaneio, {61001, 61003});
    EXPECT_TRUE(Aborta([&] { j->b_RemoveClick(); }));
    EXPECT_EQ(ui::Messages::log().back().text, "Operação não Permitida! O Pedido (61003), está Faturado!");
    EXPECT_EQ(Situacao({61001})[61001].first, r);

    // The remaining orders close the gap: 61002 and 61003 become 1 and 2.
    Seleciona(*j, j->DBGrid2, j->Q_Pedido_Romaneio, {61001});
    // The gap left at position 1 is closed because this list was made here: positions 2 and 3
    // become 1 and 2.
    j->b_RemoveClick();
    EXPECT_EQ(Situacao({61001, 61002, 61003}),
              (std::map<double, std::pair<double, double>>{{61001, {0, 0}}, {61002, {r, 1}}, {61003, {r, 2}}}));
    // Back to the normal state, as an invoiced order could not be removed and the list could not
    // be emptied.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 61003");
    j->AbreLista();
    Seleciona(*j, j->DBGrid2, j->Q_Pedido_Romaneio, {61002, 61003});
    j->b_RemoveClick();
    // ANA created this list, so its header goes with the last order and the builder returns to
    // having no list.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + num(r)).asInt(), 0);
    EXPECT_FALSE(j->ListaAberta());
    EXPECT_TRUE(j->B_Sair->isEnabled());
    EXPECT_EQ(j->Label4->text(), "0");

    // Another user's list keeps its header.
    owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA,"
                " USUARIO_VISTO, EXPEDIDO) VALUES (70600, 2, SYSDATE, 1, 'BRUNO', 0)");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 70600, ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 61001");
    // The number is set directly, without going through the picker, and AbreLista then loads that
    // list.
    j->sequencial_romaneio = "70600";
    j->AbreLista();
    j->b_Remove_TodosClick();
    // The order is released, but the header belongs to BRUNO and therefore stays, even though the
    // list is now empty.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 70600").asInt(), 1);
    EXPECT_EQ(Situacao({61001})[61001].first, 0);
}

// The up and down buttons swap an order with its neighbour; the first cannot go up, the last not down.
TEST_F(RomaneioTest, LoadPositionButtons) {
    Pedido(61001, 501);
    Pedido(61002, 501);
    Pedido(61003, 501);
    auto j = PorPedido();
    j->b_Adiciona_TodosClick();
    const double r = std::atof(j->sequencial_romaneio.c_str());
    // Moving the current row is enough to refresh the buttons: on the first row "up" is disabled,
    // on the last row "down" is.
    j->Q_Pedido_Romaneio.First();
    EXPECT_FALSE(j->b_Sobe->isEnabled());
    j->Q_Pedido_Romaneio.Last();
    EXPECT_FALSE(j->b_Desce->isEnabled());
    // The current row is 61003 at position 3. Moving it up swaps it with 61002, which gives 61003
    // the 2 and 61002 the 3.
    j->b_SobeClick();
    EXPECT_EQ(Situacao({61001, 61002, 61003}),
              (std::map<double, std::pair<double, double>>{{61001, {r, 1}}, {61002, {r, 3}}, {61003, {r, 2}}}));
    // The current row follows the moved order, so pressing the button again would move the same
    // order further.
    EXPECT_EQ(j->Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 61003);
    j->Q_Pedido_Romaneio.First();
    // 61001 goes down from 1 to 2 and trades places with 61003, which had reached 2 in the step
    // before.
    j->b_DesceClick();
    EXPECT_EQ(Situacao({61001, 61003})[61001].second, 2);
}

// Sending: one transaction on the order list's database; the company's parameter may reverse the
// load order; without a parameter row or with mixed freight nothing is sent.
TEST_F(RomaneioTest, SendingTheList) {
    struct Caso {
        const char* nome;
        int ordemEntrega;  // -1: no parameter row
        bool freteOk;
        bool enviado;
        std::vector<double> posicoes;  // of 61001, 61002, 61003
    };
    const Caso casos[] = {
        {"as built", 0, true, true, {1, 2, 3}},
        {"reversed", 1, true, true, {3, 2, 1}},
        {"no parameter row", -1, true, false, {1, 2, 3}},
        {"mixed freight", 0, false, false, {1, 2, 3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
        owner->exec("DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
        for (double k : {61001, 61002, 61003}) Pedido(k, 501);
        lista.freteOk = c.freteOk;
        auto j = PorPedido();
        j->b_Adiciona_TodosClick();
        const double r = std::atof(j->sequencial_romaneio.c_str());
        // The company is changed only after the orders are on the list, because the candidates
        // belong to company 2.
        if (c.ordemEntrega < 0)
            lista.empresa = 99;  // a company without sales parameters
        else
            owner->exec("UPDATE MERIX_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = " + std::to_string(c.ordemEntrega) +
                        " WHERE CODIGO_EMPRESA = 2");
        j->Edit1->setText(std::string("doca 3"));
        ui::Messages::clearLog();
        const bool abortou = Aborta([&] { j->b_EnviarClick(); });
        // Restored at once, since the next pass builds its list for company 2 again.
        lista.empresa = 2;
        EXPECT_EQ(abortou, !c.enviado);
        // Checked for sent and refused cases alike: a refusal in the middle of the send must not
        // leave the transaction open.
        EXPECT_FALSE(lista.BancoPedidos().InTransaction());
        // The remark typed in Edit1 is stored only with a successful send. For a refused one the
        // column is still null, and joining it gives "0/" with nothing after the slash.
        EXPECT_EQ(scalar("SELECT EXPEDIDO || '/' || OBSERVACOES FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                         num(r)).asString(),
                  c.enviado ? "1/doca 3" : "0/");
        const auto s = Situacao({61001, 61002, 61003});
        // In the reversed case 1, 2, 3 has turned into 3, 2, 1. The other cases keep the order in
        // which they were built.
        EXPECT_EQ((std::vector<double>{s.at(61001).second, s.at(61002).second, s.at(61003).second}), c.posicoes);
        EXPECT_EQ(j->ListaAberta(), !c.enviado);
        if (c.ordemEntrega < 0) {
            ASSERT_FALSE(ui::Messages::log().empty());
            EXPECT_EQ(ui::Messages::log().back().text,
                      "É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ");
        }
    }
}

// Closing with a list open asks to send it; "No" gives back the orders without item lots, and an
// order whose items have lots keeps the list, and the window, open until it is sent.
TEST_F(RomaneioTest, ClosingWithAListOpen) {
    Pedido(61001, 501);
    Pedido(61002, 501);
    auto j = PorPedido();
    j->b_Adiciona_TodosClick();
    const double r = std::atof(j->sequencial_romaneio.c_str());
    // Lots are added to the items of 61002 alone. The new keys are derived from the item keys, so
    // each lot row gets its own.
    owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO)"
                " SELECT 880000 + SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO"
                " WHERE SEQUENCIAL_PEDIDO = 61002");
    j->AbreLista();
    // "No" to the question whether the list should be sent, which leads to giving the orders back.
    ui::Messages::answer(ui::mrNo);
    bool pode = true;
    j->FormCloseQuery(pode);
    EXPECT_FALSE(pode);
    // 61001 is released, while 61002 stays on the list and keeps position 2. That one order is why
    // the window is not allowed to close.
    EXPECT_EQ(Situacao({61001, 61002}),
              (std::map<double, std::pair<double, double>>{{61001, {0, 0}}, {61002, {r, 2}}}));
    EXPECT_TRUE(j->ListaAberta());

    ui::Messages::answer(ui::mrYes);
    // Starts as false, so the true expected below can only come from the handler.
    pode = false;
    j->FormCloseQuery(pode);
    EXPECT_TRUE(pode);
    EXPECT_EQ(scalar("SELECT EXPEDIDO FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + num(r)).asInt(), 1);
    // Starts as true this time: without a list the handler returns early and leaves the value as
    // it was.
    pode = true;
    j->FormCloseQuery(pode);  // no list: closes at once
    EXPECT_TRUE(pode);
}

// By loading order: one add gives its orders one common position; a cost object other than the
// list's refuses the whole add; the window does not close while the list has orders.
TEST_F(RomaneioTest, BuilderByLoadingOrder) {
    lista.ordemCarregamento = 1;
    Pedido(61001, 501);
    Pedido(61002, 501);
    Pedido(61003, 501);
    Pedido(61004, 501);
    auto j = PorCarregamento();
    Seleciona(*j, j->DBGrid1, j->Q_Pedidos, {61001, 61002});
    j->b_AdicionaClick();
    const double r = std::atof(j->sequencial_romaneio.c_str());
    // A new list renumbers by list order, ties broken by order number.
    EXPECT_EQ(Situacao({61001, 61002}),
              (std::map<double, std::pair<double, double>>{{61001, {r, 1}}, {61002, {r, 2}}}));
    bool pode = true;
    // This builder asks no question when it is closed; it simply keeps the window while orders are
    // on the list.
    j->FormCloseQuery(pode);
    EXPECT_FALSE(pode);

    // Adding to the open list that was not picked: every new order gets the list's new row count.
    Seleciona(*j, j->DBGrid1, j->Q_Pedidos, {61003});
    j->b_AdicionaClick();
    // The list had two rows and now has three, so the new order gets 3.
    EXPECT_EQ(Situacao({61003})[61003], std::make_pair(r, 3.0));

    // Category 2 gets a cost object of its own and 61004 is moved to it, so it no longer agrees
    // with the list built from category 1 orders.
    owner->exec("UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 77 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 61004");
    Seleciona(*j, j->DBGrid1, j->Q_Pedidos, {61004});
    ui::Messages::clearLog();
    EXPECT_TRUE(Aborta([&] { j->b_AdicionaClick(); }));
    EXPECT_EQ(ui::Messages::log().back().text, "A categoria do pedido (61004) não possui o mesmo objeto de custo do romaneio!");
    // The check comes before the attach, so the refused order is still on no list.
    EXPECT_EQ(Situacao({61004})[61004].first, 0);

    // "<<" gives back every order without item lots; the emptied list's header goes.
    j->b_Remove_TodosClick();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + num(r)).asInt(), 0);
    // The same call that was refused earlier now leaves the flag alone, because the list has been
    // emptied.
    pode = true;
    j->FormCloseQuery(pode);
    EXPECT_TRUE(pode);
}

// ----------------------------------------------------------------------------------------------
// The clients' registry check before sending

class ConsultaSefazRomaneio : public RomaneioTest {
protected:
    // The answer is put together at each request from the current status and resposta, so a test
    // can change them between calls without a new server. The server's port is known only once it
    // runs, hence the update of the parameters afterwards.
    void SetUp() override {
        RomaneioTest::SetUp();
        registro = std::make_unique<nettest::LocalServer>([this](const nettest::Received&) {
            nettest::Answer a;
            a.status = status;
            a.reason = status == 200 ? "OK" : "Internal Server Error";
            a.body = QByteArray::fromStdString(resposta);
            return a;
        });
        owner->exec("UPDATE MERIX_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = " +
                    std::to_string(registro->serverPort()) +
                    ", EDOC_GRUPO = 'FRIGO', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'pw' WHERE CODIGO_EMPRESA = 1");
        // A pending list of the connected user; the tests put their orders on it with NaLista.
        owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA,"
                    " USUARIO_VISTO, EXPEDIDO) VALUES (70700, 2, SYSDATE, 1, 'ANA', 0)");
    }
    // Category 15 is the default because the outer SetUp switched the registry check off for
    // category 1. An order left in category 1 would not be looked up.
    void NaLista(double pedido, double cliente, double categoria = 15) {
        Pedido(pedido, cliente);
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 70700, SEQUENCIAL_CATEGORIA_PEDIDO = " +
                    num(categoria) + " WHERE SEQUENCIAL_PEDIDO = " + num(pedido));
    }
    // A null cSit leaves out the whole client block, which is how the "not found" answer differs
    // from the others. The remaining data is the same in each answer.
    static std::string cadastro(const char* cStat, const char* cSit) {
        return std::string("<retConsCad><infCons><cStat>") + cStat + "</cStat><xMotivo>ok</xMotivo>" +
               (cSit ? std::string("<infCad><IE>1</IE><CNPJ>22333444000181</CNPJ><UF>SP</UF><cSit>") + cSit +
                           "</cSit><xNome>REDE</xNome></infCad>"
                     : std::string()) +
               "</infCons></retConsCad>";
    }
    // The table's order lines: text and colour.
    static std::vector<std::pair<std::string, QColor>> Linhas(QTextEdit* t) {
        // Rows of the table start with a bar; the heading also does, so it is excluded by its
        // first word. The colour is taken from the first piece of text in the row.
        std::vector<std::pair<std::string, QColor>> l;
        for (QTextBlock b = t->document()->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith("|") && !b.text().startsWith("| PEDIDO"))
                l.emplace_back(b.text().toStdString(), b.begin().fragment().charFormat().foreground().color());
        return l;
    }
    std::unique_ptr<nettest::LocalServer> registro;
    std::string resposta;
    int status = 200;
};

// Each registry outcome gives the order's column, the table cell and colour, and the counters.
TEST_F(ConsultaSefazRomaneio, OutcomesOfTheRegistry) {
    const QColor verde(0, 128, 0), vermelho(Qt::red), preto(Qt::black);
    // One registry answer and everything it must lead to: the row's text and colour, the order's
    // column, the window's flags, and the rows written for the client. The two last counters are
    // totals for client 503 after the run.
    struct Caso {
        const char* nome;
        std::string resposta;
        int status;
        bool jaBloqueado;
        const char* celula;
        QColor cor;
        const char* coluna;  // SITUACAO_SEFAZ_EXPEDICAO
        bool bloqueado;
        double naoConsultados;
        int ocorrencias, bloqueios;
    };
    // In the last case the registry would answer "enabled", but the client is blocked beforehand.
    // The row says it was not consulted and yet blocked, and no occurrence is written.
    const Caso casos[] = {
        {"enabled", cadastro("111", "1"), 200, false, " HABILITADO      |     NÃO    |", verde, "H", false, 0, 1, 0},
        {"not enabled", cadastro("111", "0"), 200, false, " BLOQUEADO       |     SIM    |", vermelho, "B", true, 0, 1, 1},
        {"not found", cadastro("259", nullptr), 200, false, " ISENTO          |     NÃO    |", verde, "H", false, 0, 1, 0},
        {"no answer", "<html>manutencao</html>", 500, false, " NAO CONSULTADO  |     NÃO    |", preto, "N", false, 1, 1, 0},
        {"already blocked", cadastro("111", "1"), 200, true, " NAO CONSULTADO  |     SIM    |", vermelho, "", true, 0, 0, 1},
    };
    NaLista(61001, 503);
    NaLista(61002, 502);  // a person: enabled without a lookup
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without clearing the cache, an answer from an earlier case could be used again and the
        // server would not be asked.
        owner->exec("DELETE FROM MERIX.CACHE_CADASTRO");
        owner->exec("DELETE FROM MERIX_FIN.OCORRENCIA_CLIENTE");
        owner->exec("DELETE FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE IN (502, 503)");
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO_SEFAZ_EXPEDICAO = NULL WHERE SEQUENCIAL_PEDIDO BETWEEN 61001 AND 61999");
        // This inserted row is the single block counted for the last case; the run itself must not
        // add a second.
        if (c.jaBloqueado)
            owner->exec("INSERT INTO MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO)"
                        " VALUES (9001, 503, SYSDATE, 'B')");
        resposta = c.resposta;
        status = c.status;
        TF_ExpedicaoNovoConsultaClienteSefaz w;
        w.romaneioConsulta = 70700;
        w.executaConsultaSefaz();
        const auto linhas = Linhas(w.redtResultado);
        // A hard assertion, as the checks below index both rows.
        ASSERT_EQ(linhas.size(), 2u);
        EXPECT_EQ(linhas[0].first, TF_ExpedicaoNovoConsultaClienteSefaz::PrefixoLinha(61001, 503, "BOI FORTE MATRIZ") + c.celula);
        EXPECT_EQ(linhas[0].second, c.cor);
        EXPECT_EQ(linhas[1].first,
                  TF_ExpedicaoNovoConsultaClienteSefaz::PrefixoLinha(61002, 502, scalar("SELECT NOME_FANTAZIA FROM"
                                                                                        " MERIX_FIN.CLIENTE WHERE"
                                                                                        " CODIGO_CLIENTE = 502")
                                                                                     .asString()) +
                      " HABILITADO      |     NÃO    |");
        EXPECT_EQ(w.bloqueado, c.bloqueado);
        // Holds the number of the blocked client for the message of the send, and stays empty when
        // nobody is blocked.
        EXPECT_EQ(w.sMsg, c.bloqueado ? "503" : "");
        EXPECT_EQ(w.qtdeNaoConsultado, c.naoConsultados);
        // The columns of both orders are read as one text, a null showing as a space. "BH" thus
        // means 61001 blocked and 61002 enabled, and " H" that 61001 was not written at all.
        EXPECT_EQ(scalar("SELECT NVL(SITUACAO_SEFAZ_EXPEDICAO, ' ') || NVL((SELECT SITUACAO_SEFAZ_EXPEDICAO FROM"
                         " MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 61002), ' ') FROM MERIX_VEN.PEDIDO"
                         " WHERE SEQUENCIAL_PEDIDO = 61001").asString(),
                  std::string(*c.coluna ? c.coluna : " ") + "H");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 503 AND TIPO_CONSULTA = 'Z'")
                      .asInt(),
                  c.ocorrencias);
        // Client 502 is enabled without a lookup, so no occurrence may be recorded for it.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 502").asInt(), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 503"
                         " AND TIPO = 'B'").asInt(),
                  c.bloqueios);
    }
}

// Only orders shipped from the plant are checked on a list shipped from the market; categories
// that do not ask for the check open no window at all.
TEST_F(ConsultaSefazRomaneio, WhichOrdersAreChecked) {
    NaLista(61001, 503);
    // Turns the list into one shipped from the market; its only order is not one shipped from the
    // plant, which leaves nothing to look up.
    owner->exec("UPDATE MERIX_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'M' WHERE SEQUENCIAL_ROMANEIO = 70700");
    {
        TF_ExpedicaoNovoConsultaClienteSefaz w;
        w.romaneioConsulta = 70700;
        w.executaConsultaSefaz();
        EXPECT_EQ(w.redtResultado->toPlainText().toStdString(), "NÃO EXISTEM PEDIDOS PARA CONSULTAR");
        EXPECT_FALSE(w.bloqueado);
    }
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 61001");
    TF_ExpedicaoNovoConsultaClienteSefaz w;
    // Set to true beforehand, so that the false expected below proves the call resets the result
    // of an earlier check.
    w.bloqueado = true;
    w.gerenciaConsultaClienteSefaz(70700);  // no modal window: it would wait here
    EXPECT_FALSE(w.bloqueado);
    EXPECT_EQ(w.qtdeNaoConsultado, 0);
}

// The send asks the registry: a blocked client stops it; unchecked clients need the user's
// release right and a supervisor's password, and the typed supervisor must hold the right too.
TEST_F(ConsultaSefazRomaneio, SendingWithTheRegistryCheck) {
    NaLista(61001, 503);
    auto j = PorPedido();
    // The list was filled directly in the database, so its number is set by hand before it is
    // opened.
    j->sequencial_romaneio = "70700";
    j->AbreLista();
    auto fechaConsulta = [](QWidget* w) {
        modal::activate(w);
        static_cast<ui::TForm*>(w)->Close();
    };
    // The registry reports the client as not enabled, which must stop the send with the client's
    // number in the message.
    resposta = cadastro("111", "0");
    {
        modal::Watch w(fechaConsulta);
        ui::Messages::clearLog();
        EXPECT_TRUE(Aborta([&] { j->b_EnviarClick(); }));
    }
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text,
              "OPERAÇÃO NÃO PERMITIDA! O Romaneio (70700) possui Cliente(s) Bloqueado(s). \r503");
    EXPECT_EQ(scalar("SELECT EXPEDIDO FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 70700").asInt(), 0);

    // No answer: released only with a supervisor's password.
    owner->exec("DELETE FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 503");
    // The stored answer and the block of the first part are both removed; either would keep the
    // failing server below from deciding the outcome.
    owner->exec("DELETE FROM MERIX.CACHE_CADASTRO");
    status = 500;
    resposta = "<html/>";
    // One attempt to release the list: who signs in, and whether the send goes through. The order
    // matters, because a successful send ends the series.
    struct Tentativa {
        const char* nome;
        const char* usuario;
        const char* senha;
        bool enviado;
        const char* mensagem;
    };
    const Tentativa tentativas[] = {
        {"wrong password", "ANA", "errada", false, "Senha e usuário não combinam !"},
        {"supervisor without the right", "BRUNO", "bruno2024demo", false, "Usuário sem permissão para Liberar Romaneio"},
        {"supervisor with the right", "ANA", "ana2024demo", true, nullptr},
    };
    for (const Tentativa& t : tentativas) {
        SCOPED_TRACE(t.nome);
        // Cleared for each attempt, so the client counts as unchecked again and the password is
        // asked for each time.
        owner->exec("DELETE FROM MERIX.CACHE_CADASTRO");
        std::string quemConfirmou;
        // The send opens the check window and then the sign-in window. A repeating timer looks at
        // whichever is in front, where a handler for a single window would miss the other.
        QTimer roteiro;
        QObject::connect(&roteiro, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            // The timer keeps firing while the sign-in is open. The property marks the window as
            // handled, so it is filled in and confirmed once.
            if (auto* l = qobject_cast<TF_ExpedicaoLogin*>(w); l && l->isVisible() && !l->property("feito").isValid()) {
                l->setProperty("feito", true);
                l->Usuario->setText(QString::fromUtf8(t.usuario));
                l->Senha->setText(QString::fromUtf8(t.senha));
                l->B_OK->Click();
                // Read right after the confirmation, while the window still exists.
                quemConfirmou = l->Current_User;
            } else if (auto* c = qobject_cast<TF_ExpedicaoNovoConsultaClienteSefaz*>(w); c && c->isVisible()) {
                modal::activate(c);
                c->Close();
            }
        });
        roteiro.start(5);
        ui::Messages::clearLog();
        // Queued before the send, which asks whether the list may go out with unchecked orders.
        ui::Messages::answer(ui::mrYes);  // release the list with unchecked orders
        const bool abortou = Aborta([&] { j->b_EnviarClick(); });
        roteiro.stop();
        EXPECT_EQ(abortou, !t.enviado);
        EXPECT_EQ(scalar("SELECT EXPEDIDO FROM MERIX_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 70700").asInt(),
                  t.enviado ? 1 : 0);
        if (t.mensagem) {
            ASSERT_FALSE(ui::Messages::log().empty());
            EXPECT_EQ(ui::Messages::log().back().text, t.mensagem);
        } else {
            EXPECT_EQ(quemConfirmou, "ANA");
        }
        // A refused attempt leaves the list pending, so it is opened again for the next one.
        if (!t.enviado) j->AbreLista();
    }
    // A user without the release right gets no password window.
    owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0 WHERE USERNAME = 'ANA'");
    // Calling the check directly is enough here: the refusal comes from the user's missing right,
    // before a password is asked for.
    TF_ExpedicaoNovoConsultaClienteSefaz c;
    ui::Messages::clearLog();
    EXPECT_TRUE(Aborta([&] { c.validarPedidosSemConsulta(); }));
    EXPECT_EQ(ui::Messages::log().back().text, "Usuário sem permissão para Liberar Romaneio");
}

// ----------------------------------------------------------------------------------------------
// The order list's part

class ListaRomaneioTest : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        ui::Messages::script();
        lista = new TF_DigitacaoPedido();
        // The global pointer is set as well, since TearDown frees the window through it.
        F_DigitacaoPedido = lista;
        lista->Show();
        QApplication::processEvents();
        // Setting the value alone does not run the combo's closing handler, so it is called to
        // make the choice of company 2 take effect.
        lista->ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
        lista->ComboEmpresaCloseUp();
    }
    void TearDown() override {
        // Checked for null first, then cleared, so that no pointer to the freed window remains.
        if (F_DigitacaoPedido) F_DigitacaoPedido->Free();
        F_DigitacaoPedido = nullptr;
        ui::Messages::unscript();
        OrdersTest::TearDown();
    }
    TF_DigitacaoPedido* lista = nullptr;
};

// "&Gerar Romaneio" needs the user's right; it then hands every listed order to the builder the
// company's parameters choose, which offers only those orders.
TEST_F(ListaRomaneioTest, GenerateLoadingListHandsTheListedOrdersToTheBuilder) {
    owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 0 WHERE USERNAME = 'ANA'");
    // Enabled by hand, so the refusal tested here comes from the user's right and not from the
    // state of the button.
    lista->B_Carregamento->setEnabled(true);
    ui::Messages::clearLog();
    EXPECT_THROW(lista->B_CarregamentoClick(), ui::EAbort);
    EXPECT_EQ(ui::Messages::log().back().text, "Atenção! Usuário sem permissão para gerar romaneio! Verifique!");

    owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1 WHERE USERNAME = 'ANA'");
    // The list shows only order 51004.
    lista->ComboCampo->setItemIndex(digitacao::cpNumeroPedido);
    lista->ComboOperador->setItemIndex(digitacao::opIgual);
    lista->Word_Search->setText(std::string("51004"));
    lista->B_LocalizaClick();
    lista->B_Carregamento->setEnabled(true);
    std::vector<double> oferecidos;
    std::string tipo;
    // The cast is to the common base, so either builder would be caught, and the class name then
    // tells which one was opened. Closing the window lets the click return.
    modal::Watch w([&](QWidget* janela) {
        if (auto* b = qobject_cast<TConstrutorRomaneio*>(janela)) {
            tipo = b->metaObject()->className();
            db::Query& q = b->Q_Pedidos;
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        }
        static_cast<ui::TForm*>(janela)->Close();
    });
    lista->B_CarregamentoClick();
    EXPECT_EQ(tipo, "TF_AdicionaPedidoRomaneio");
    EXPECT_EQ(oferecidos, std::vector<double>{51004});
    // No builder may be left in the global pointer once the window has closed.
    EXPECT_EQ(F_AdicionaPedidoRomaneio, nullptr);
}

// One freight modality per list when the company asks for it; an empty list passes.
TEST_F(ListaRomaneioTest, FreightModalityOfAList) {
    owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, EXPEDIDO) VALUES (70800, 0)");
    // Both orders start with the same modality, so the list passes until one of them is changed.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 70800, CODIGO_MODALIDADE_FRETE = 0"
                " WHERE SEQUENCIAL_PEDIDO IN (51003, 51004)");
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 2");
    // The parameters are read again after the update; the window would otherwise still work with
    // the earlier values.
    lista->AbreParametros(2);
    EXPECT_TRUE(lista->ValidaTipoFretePedidoRomaneio(70800));
    // No order is on list 70801, so there is nothing to be mixed.
    EXPECT_TRUE(lista->ValidaTipoFretePedidoRomaneio(70801));
    // A missing modality counts as different from 0: the two orders no longer agree.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = NULL WHERE SEQUENCIAL_PEDIDO = 51004");
    ui::Messages::clearLog();
    EXPECT_FALSE(lista->ValidaTipoFretePedidoRomaneio(70800));
    EXPECT_EQ(ui::Messages::log().back().text, "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com "
                                                "Modalidades de Frete diferentes. Verifique!");
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 0 WHERE CODIGO_EMPRESA = 2");
    // The same mixed list passes once the company stops asking for the check.
    lista->AbreParametros(2);
    EXPECT_TRUE(lista->ValidaTipoFretePedidoRomaneio(70800));
}

// An overdue title of a charging kind of type CO or CA (or a returned cheque) needs a supervisor
// with the right; the stamps name who admitted the order.
TEST_F(ListaRomaneioTest, OverdueClientNeedsASupervisor) {
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 2");
    // The two charging kinds are given known types, so that the first title is of a kind that does
    // not count and the second of one that does.
    owner->exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA SET TIPO = 'XX' WHERE ID_ESPECIE_COBRANCA = 2");
    owner->exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA SET TIPO = 'CO' WHERE ID_ESPECIE_COBRANCA = 1");
    owner->exec("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR,"
                " ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, CODIGO_EMPRESA_LOCAL) VALUES (880001, 'T1', TRUNC(SYSDATE) - 3, 10, 2,"
                " 501, 2)");
    // The client has a title three days overdue, but of the type that is left out, so no question
    // is asked and the connected user is stamped.
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(501, 2));  // another kind of title does not count
    EXPECT_EQ(lista->usuarioInclusaoRomaneio, "ANA");
    owner->exec("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR,"
                " ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, CODIGO_EMPRESA_LOCAL) VALUES (880002, 'T2', DATE '2026-01-10', 10, 1,"
                " 501, 2)");
    // A cheque whose due date lies before that of the title, followed by the movement that makes
    // it count.
    owner->exec("INSERT INTO MERIX_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, CODIGO_EMPRESA, NUMERO_CHEQUE,"
                " DATA_VENCIMENTO, VALOR) VALUES (880003, 501, 2, 'C1', DATE '2026-01-05', 10)");
    owner->exec("INSERT INTO MERIX_FIN.MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CHEQUE_PRE, TIPO)"
                " VALUES (880004, 880003, 2)");
    ui::Messages::clearLog();
    // The user declines, so the order is refused without a supervisor being asked for.
    ui::Messages::answer(ui::IDNO);
    EXPECT_FALSE(lista->validaClienteInadimplenteRomaneio(501, 2));
    const std::string razao = scalar("SELECT RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 501").asString();
    // The date in the message is the cheque's, the earlier of the two, so titles and cheques are
    // weighed together.
    EXPECT_EQ(ui::Messages::log().back().text, "O cliente \"501 - " + razao +
                                                    "\" possui título vencido desde 05/01/2026. Confirma a inclusão deste"
                                                    " pedido no Romaneio?");

    struct Caso {
        const char* usuario;
        const char* senha;
        int direito;
        bool admitido;
    };
    // The same supervisor without the right, with it, and with the right but a wrong password;
    // only the second may admit the order.
    const Caso casos[] = {{"BRUNO", "bruno2024demo", 0, false}, {"BRUNO", "bruno2024demo", 1, true}, {"BRUNO", "x", 1, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + "/" + std::to_string(c.direito));
        owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_CLIENTE_DEV_ROMANEIO = " + std::to_string(c.direito) +
                    " WHERE USERNAME = 'BRUNO'");
        // Reset for each case, so that "ANA" afterwards means a refused supervisor left no stamp.
        lista->usuarioInclusaoRomaneio = "ANA";
        QTimer roteiro;
        QObject::connect(&roteiro, &QTimer::timeout, [&] {
            if (auto* l = qobject_cast<TF_Login_Confirmacao*>(QApplication::activeModalWidget());
                l && l->isVisible() && !l->property("feito").isValid()) {
                l->setProperty("feito", true);
                l->Usuario->setText(QString::fromUtf8(c.usuario));
                l->Senha->setText(QString::fromUtf8(c.senha));
                l->B_OK->Click();
                // After a failed sign-in the window stays open, so it is cancelled here; otherwise
                // the call under test would not return.
                if (!l->conectou) l->B_Cancela->Click();
            }
        });
        roteiro.start(5);
        ui::Messages::answer(ui::IDYES);
        EXPECT_EQ(lista->validaClienteInadimplenteRomaneio(501, 2), c.admitido);
        roteiro.stop();
        // The stamp changes to the supervisor only together with the admission.
        EXPECT_EQ(lista->usuarioInclusaoRomaneio, c.admitido ? "BRUNO" : "ANA");
    }
    // The company does not check: admitted under the connected user.
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 0 WHERE CODIGO_EMPRESA = 2");
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(501, 2));
    // The last value may have been BRUNO's, so this also shows that the stamp is set again when no
    // check is made.
    EXPECT_EQ(lista->usuarioInclusaoRomaneio, "ANA");
}

// By sales team: the team statements offer the orders of the team (every team for "0"), and the
// picker offers only lists holding an order of a team of the list's creator.
TEST_F(RomaneioTest, BySalesTeam) {
    Pedido(61001, 501);
    Pedido(61002, 501);
    Pedido(61003, 501);
    // 61003 is left without a team, so it must be missing even when every team is asked for.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET ID_EQUIPE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO IN (61001, 61002)");
    // The orders carry the team's id while the order list filters by its code, so the code is
    // looked up.
    const std::string codigo = scalar("SELECT CODIGO_EQUIPE_VENDA FROM MERIX_VEN.EQUIPE_VENDA WHERE ID_EQUIPE_VENDA = 1").asString();
    auto j = std::make_unique<TF_AdicionaPedidoRomaneio>(nullptr, &lista);
    j->vFiltro_digitacao_pedido = "E";
    j->FormShow();
    EXPECT_EQ(Chaves(j->Q_Pedidos), (std::vector<double>{61001, 61002}));
    lista.equipe = codigo;
    j->ReabreCandidatos();
    EXPECT_EQ(Chaves(j->Q_Pedidos), (std::vector<double>{61001, 61002}));
    // A code no team has must give an empty list and not fall back to every team.
    lista.equipe = "999";
    j->ReabreCandidatos();
    EXPECT_TRUE(Chaves(j->Q_Pedidos).empty());

    owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA,"
                " USUARIO_VISTO, EXPEDIDO) VALUES (70900, 2, SYSDATE, 1, 'ANA', 0)");
    owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA,"
                " USUARIO_VISTO, EXPEDIDO) VALUES (70901, 2, SYSDATE, 1, 'ANA', 0)");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 70900 WHERE SEQUENCIAL_PEDIDO = 61001");
    // The picker is used without being shown: its button handler writes the chosen number straight
    // into the builder passed here.
    TF_DigitacaoPedidoSelecionaRomaneio s(nullptr, j.get());
    s.vFiltroDigitacaoPedido = "E";
    // 70901 has no orders, so in this mode no team leads to it and it is refused. 70900 holds
    // 61001, which is in team 1, and is accepted.
    for (double numero : {70901.0, 70900.0}) {
        s.NumEdit1->setValue(numero);
        ui::Messages::clearLog();
        s.B_Sair->Click();
    }
    EXPECT_EQ(j->sequencial_romaneio, "70900");
    EXPECT_FALSE(s.cancela);
    // In region mode the list without orders is eligible.
    s.vFiltroDigitacaoPedido = "R";
    // The same number that the sales-team mode refused, since the region mode looks at the list's
    // region and not at its orders.
    s.NumEdit1->setValue(70901);
    s.B_Sair->Click();
    EXPECT_EQ(j->sequencial_romaneio, "70901");
}

// "Romaneio" reopens one of the user's pending lists.
TEST_F(RomaneioTest, ReopeningAPendingList) {
    // Lists already in the database are marked as sent, so the first builder finds nothing to
    // reopen and its button is disabled.
    owner->exec("UPDATE MERIX_VEN.ROMANEIO SET EXPEDIDO = 1");
    Pedido(61001, 501);
    auto j = PorPedido();
    EXPECT_FALSE(j->b_Romaneio->isEnabled());
    j->b_Adiciona_TodosClick();
    const std::string numero = j->sequencial_romaneio;
    // A second builder, shown after the list was made, finds it pending and enables the button.
    auto k = PorPedido();
    EXPECT_TRUE(k->b_Romaneio->isEnabled());
    TF_PesquisaGlobal5 pesquisa;
    F_PesquisaGlobal5 = &pesquisa;
    // Clears the global pointer on every way out, also when a failed assertion leaves the test
    // early. It is declared after the search window and so is destroyed before it.
    struct Limpa {
        ~Limpa() { F_PesquisaGlobal5 = nullptr; }
    } limpa;
    // Confirms the search without choosing; the list just made is the only pending one, so it is
    // the row taken.
    modal::Watch w([](QWidget* p) {
        auto* pesquisa = qobject_cast<TF_PesquisaGlobal5*>(p);
        ASSERT_NE(pesquisa, nullptr);
        pesquisa->B_OK->Click();
    });
    k->b_RomaneioClick();
    EXPECT_EQ(k->sequencial_romaneio, numero);
    EXPECT_TRUE(k->ListaAberta());
    // The reopened list shows its order, and the exit is closed off as it is for a list built in
    // this window.
    EXPECT_EQ(Chaves(k->Q_Pedido_Romaneio), std::vector<double>{61001});
    EXPECT_FALSE(k->B_Sair->isEnabled());
}

// A list whose orders were passed to the routing system may be changed only with the user's right:
// without it, the picked list is refused; with it, the move buttons stay enabled.
TEST_F(RomaneioTest, ListPassedToTheRoutingSystem) {
    owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA,"
                " USUARIO_VISTO, EXPEDIDO) VALUES (70950, 2, SYSDATE, 1, 'ANA', 0)");
    Pedido(61001, 501);
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 70950 WHERE SEQUENCIAL_PEDIDO = 61001");
    // Marks the order as passed on to the routing system. Together with the company setting below
    // it makes the list count as integrated.
    owner->exec("INSERT INTO MERIX_VEN.PEDIDO_INTEGRACAO (SEQUENCIAL_PEDIDO, SITUACAO_INTEGRACAO) VALUES (61001, 'R')");
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 2 WHERE CODIGO_EMPRESA = 2");
    auto j = PorPedido();
    ui::Messages::clearLog();
    EXPECT_TRUE(Aborta([&] { j->ValidaRomaneioIntegrado(70950); }));
    EXPECT_EQ(ui::Messages::log().back().text,
              "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no Roteirizador "
              "Visilog! Verifique!");
    // The same condition seen from the buttons: without the right, adding and moving are both
    // disabled.
    j->ConfiguraBotoesRoteirizacao(70950);
    EXPECT_FALSE(j->b_Adiciona->isEnabled());
    EXPECT_FALSE(j->b_Desce->isEnabled());
    owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_ALTERAR_ROM_INTEGRADO = 1 WHERE USERNAME = 'ANA'");
    // The builder is the same as before the right was granted, so the check must read the right
    // anew at each call.
    EXPECT_FALSE(Aborta([&] { j->ValidaRomaneioIntegrado(70950); }));
    j->ConfiguraBotoesRoteirizacao(70950);
    EXPECT_TRUE(j->b_Adiciona->isEnabled());
}
