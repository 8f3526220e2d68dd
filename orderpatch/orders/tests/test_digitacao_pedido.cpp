// The order list: its search as pure functions (condition builder, periods, states) and the
// window on the demo orders (search, counts, key list, items, marks, state boxes).
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <map>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoCancelamento.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/tests/ListaPedidosTest.h"

using namespace digitacao;

// The expected texts are compared whole, so the doubled or missing spaces around LIKE and = are
// part of what is checked. The marker tells which comment in the list's SQL the condition
// replaces.
TEST(DigitacaoFiltro, ConditionByFieldOperatorAndText) {
    struct Caso {
        int campo, operador;
        const char* texto;
        const char* marcador;
        const char* condicao;
    };
    // Quotes are doubled inside LIKE, so O'BRIEN with opFinalizado gives '%O''BRIEN', while a
    // typed % is kept: "12%" with opIniciado gives '12%%'. Where the value goes in unquoted, a
    // text that is no number becomes " AND 1 = 0", which finds nothing; cpCliente does this even
    // with opContendo. cpEquipe keeps the digits alone, so "E-10" compares with 10.
    const Caso casos[] = {
        {cpNumeroPedido, opContendo, " 12 ", "/*FILTRO_PEDIDO*/", " AND PEDIDO.NUMERO_PEDIDO  LIKE '%12%'"},
        {cpNumeroPedido, opIgual, "51001", "/*FILTRO_PEDIDO*/", " AND PEDIDO.NUMERO_PEDIDO = 51001"},
        {cpNumeroPedido, opIgual, "1' OR '1'='1", "/*FILTRO_PEDIDO*/", " AND 1 = 0"},
        {cpNumeroPedido, opContendo, "1' OR '1'='1", "/*FILTRO_PEDIDO*/",
         " AND PEDIDO.NUMERO_PEDIDO  LIKE '%1'' OR ''1''=''1%'"},
        {cpCnpjCpf, opIniciado, "12%", "/*FILTRO*/", " AND CGC_CLIENTE  LIKE '12%%'"},
        {cpCnpjCpf, opFinalizado, "O'BRIEN", "/*FILTRO*/", " AND CGC_CLIENTE  LIKE '%O''BRIEN'"},
        {cpCliente, opIgual, "501", "/*FILTRO*/", " AND CODIGO_CLIENTE= 501"},
        {cpCliente, opMaiorIgual, "501", "/*FILTRO*/", " AND CODIGO_CLIENTE>= 501"},
        {cpCliente, opIgual, "501 OR 1=1", "/*FILTRO*/", " AND 1 = 0"},
        {cpCliente, opContendo, "5%", "/*FILTRO*/", " AND 1 = 0"},
        {cpCategoria, opDiferente, "2", "/*FILTRO*/", " AND SEQUENCIAL_CATEGORIA_PEDIDO<> 2"},
        {cpRomaneio, opIgual, "9001", "/*FILTRO_ROMANEIO*/", " AND ROMANEIO.SEQUENCIAL_ROMANEIO= 9001"},
        {cpEquipe, opIgual, "E-10", "/*FILTRO*/", " AND CODIGO_EQUIPE_VENDA= 10"},
        {cpRegiao, opIgual, "0", "/*FILTRO*/", " AND SEQUENCIAL_REGIAO_VENDA= 0"},
        {cpRegiao, opMenor, "'", "/*FILTRO*/", " AND 1 = 0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto));
        auto f = FiltroCampo(c.campo, c.operador, c.texto);
        // This stops the test on an empty result, because the next lines read through the
        // optional.
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->marcador, c.marcador);
        EXPECT_EQ(f->texto, c.condicao);
    }
    // A blank text gives no condition at all, which leaves the list unfiltered; this differs from
    // " AND 1 = 0", which empties it.
    EXPECT_FALSE(FiltroCampo(cpCliente, opIgual, "   ").has_value());
    EXPECT_FALSE(FiltroCampo(cpEquipe, opIgual, "abc").has_value());  // no digits: no team condition
    // A filled search by cpNumeroPedido or cpRomaneio sets period and states aside. A blank one
    // does not, since it adds no condition and would otherwise leave the whole table to be listed.
    EXPECT_TRUE(IgnoraPeriodoSituacao(cpNumeroPedido, "1"));
    EXPECT_TRUE(IgnoraPeriodoSituacao(cpRomaneio, "9"));
    EXPECT_FALSE(IgnoraPeriodoSituacao(cpNumeroPedido, " "));
    EXPECT_FALSE(IgnoraPeriodoSituacao(cpCliente, "501"));
}

TEST(DigitacaoFiltro, PeriodPresetsOverAYearEnd) {
    // Dates are day counts from 30 December 1899, with the time of day as the fraction; 1 January
    // 2026 is 46023. Whole days are exact in a double, so the results can be compared with plain
    // equality.
    auto dia = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
    const double quinta = dia(2026, 1, 1);  // a Thursday
    struct Caso {
        int periodo;
        double hoje, inicio, fim;
    };
    // Weeks run from Monday to Sunday, and a current week or month ends today, not on its last
    // day. From Thursday 1 January 2026 this week is 29 December to 1 January and last week is 22
    // to 28 December. Sunday 4 January still belongs to the week of the 29th, so its last week is
    // the same. February 2024 ends on the 29th.
    const Caso casos[] = {
        {pHoje, quinta + 0.75, quinta, quinta},
        {pOntem, quinta, dia(2025, 12, 31), dia(2025, 12, 31)},
        {pEstaSemana, quinta, dia(2025, 12, 29), quinta},
        {pSemanaPassada, quinta, dia(2025, 12, 22), dia(2025, 12, 28)},
        {pEsteMes, quinta, quinta, quinta},
        {pMesPassado, quinta, dia(2025, 12, 1), dia(2025, 12, 31)},
        {pEstaSemana, dia(2025, 12, 29), dia(2025, 12, 29), dia(2025, 12, 29)},  // a Monday
        {pSemanaPassada, dia(2026, 1, 4), dia(2025, 12, 22), dia(2025, 12, 28)},  // a Sunday
        {pMesPassado, dia(2024, 3, 15), dia(2024, 2, 1), dia(2024, 2, 29)},
        {pPersonalizado, quinta, dia(2025, 6, 1), dia(2025, 6, 30)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        // The custom dates carry a time (0.5 and 0.9) that must be cut off, not rounded: rounding
        // 30 June + 0.9 would give 1 July. They are passed for the other periods too, which must
        // ignore them.
        auto [a, b] = DatasPeriodo(c.periodo, c.hoje, dia(2025, 6, 1) + 0.5, dia(2025, 6, 30) + 0.9);
        EXPECT_EQ(a, c.inicio);
        EXPECT_EQ(b, c.fim);
    }
}

TEST(DigitacaoFiltro, StateConditionOnlyForOneToSevenBoxes) {
    // No box ticked and all eight ticked both mean no state condition, so an empty choice does not
    // empty the list.
    EXPECT_EQ(FiltroSituacoes({}), "");
    EXPECT_EQ(FiltroSituacoes({true, true, true, true, true, true, true, true}), "");
    // The position of a box decides its state name: the second and fourth give 'Pendente' and 'Em
    // Expedição'. The spaces are again part of the comparison.
    EXPECT_EQ(FiltroSituacoes({false, true, false, true, false, false, false, false}),
              " AND (SITUACAO_PED IN (  'Pendente' , 'Em Expedição'  ) ) ");
}

class DigitacaoPedidoTest : public ListaPedidosTest {
protected:
    // Orders per state, found by adding QTD_PEDIDOS instead of counting rows: an order listed once
    // per invoice has 0 on its extra row and so counts once. A state without rows has no key in
    // the map. The walk moves the list's own cursor and leaves it on the first row, so a caller
    // must locate its row again afterwards.
    std::map<std::string, int> contagem() {
        std::map<std::string, int> n;
        db::Query& m = lista->MainTable;
        for (m.First(); !m.Eof(); m.Next()) n[m.FieldByName("SITUACAO_PED").AsString()] += m.FieldByName("QTD_PEDIDOS").AsInteger();
        m.First();
        return n;
    }
    // Runs a search as the window's button does. The field and operator constants are used as
    // positions in the combos, so the two orders must agree. Period and state boxes are left
    // alone, and what a test set earlier still applies to the next call.
    void busca(int campo, int operador, const std::string& texto) {
        lista->ComboCampo->setItemIndex(campo);
        lista->ComboOperador->setItemIndex(operador);
        lista->Word_Search->setText(texto);
        lista->B_LocalizaClick();
    }
};

TEST_F(DigitacaoPedidoTest, ShowsNothingUntilSearchedThenTodaysOrdersOfEveryState) {
    EXPECT_EQ(lista->origem, "CA");
    lista->ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
    EXPECT_EQ(contagem().size(), 8u);
    for (const auto& [estado, n] : contagem()) EXPECT_EQ(n, 1) << estado;
    // The footer counts the invoiced order (listed per invoice) once.
    EXPECT_EQ(lista->grd_Pedido->footerText(2), "8 Pedidos");
    // Nine rows for eight orders: the order with two invoices takes two rows, the second with
    // QTD_PEDIDOS 0.
    EXPECT_EQ(lista->MainTable.RecordCount(), 9);
    // Key list 2 holds the listed orders, once each; the items load when an order is expanded.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2").asInt(), 8);
    EXPECT_TRUE(lista->Q_ItemPedido.Active());
    lista->grd_Pedido->expandRow(0);
    EXPECT_EQ(lista->grd_Pedido->detailRowsOf(0).size(), 2u);
}

// The footers total the whole list whatever rows the grid has read, and follow each search;
// rows read later do not count twice.
TEST_F(DigitacaoPedidoTest, FootersTotalTheWholeListFromItsFirstRows) {
    // Set before the company is chosen, so that the footers are checked on a list read two rows at
    // a time.
    lista->MainTable.FetchChunk = 2;
    lista->ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
    ui::DBGrid& g = *lista->grd_Pedido;
    // Finds a column by its field, so the checks don't depend on the column order; -1 means that
    // no column shows it.
    auto coluna = [&](const char* campo) {
        for (int i = 0; i < g.columnCount(); ++i)
            if (g.column(i).FieldName == campo) return i;
        return -1;
    };
    EXPECT_EQ(g.footerText(coluna("NUMERO_PEDIDO")), "8 Pedidos");
    // Adding up the rows as listed would give 9 x 2,400 = 21,600, with the order of two invoices
    // counted twice.
    EXPECT_EQ(g.footerText(coluna("VALOR_TOTAL_GRID")), "19.200,00");  // 8 orders of 2,400.00
    EXPECT_EQ(g.footerText(coluna("PESO")), "960,000");
    // Reads the remaining rows; the footer must stay at 8 and not add them to a total that already
    // holds them.
    lista->MainTable.fetchAll();
    EXPECT_EQ(g.footerText(coluna("NUMERO_PEDIDO")), "8 Pedidos");
    lista->ComboCampo->setItemIndex(digitacao::cpNumeroPedido);
    lista->ComboOperador->setItemIndex(digitacao::opIgual);
    lista->Word_Search->setText("51002");
    lista->B_LocalizaClick();
    EXPECT_EQ(g.footerText(coluna("NUMERO_PEDIDO")), "1 Pedidos");
    EXPECT_EQ(g.footerText(coluna("VALOR_TOTAL_GRID")), "2.400,00");
}

// The item level reads the items of the expanded orders only: each expand adds its order's
// items and keeps those of the orders already expanded; every order expanded shows each its own.
TEST_F(DigitacaoPedidoTest, TheItemLevelReadsOnlyTheExpandedOrdersItems) {
    lista->ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
    ui::DBGrid& g = *lista->grd_Pedido;
    // Counts the items of a grid row's order directly in the table, as a measure independent of
    // the detail dataset. The key goes through int64_t so that the SQL gets a whole number without
    // decimals.
    auto itens = [&](int row) {
        return size_t(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                             std::to_string(int64_t(g.rowValue(row, "SEQUENCIAL_PEDIDO").asFloat())))
                          .asInt());
    };
    // Rows 0 and 2 are expanded below, so at least three are needed.
    ASSERT_GE(lista->MainTable.RecordCount(), 3);
    EXPECT_EQ(lista->Q_ItemPedido.RecordCount(), 0) << "nothing expanded, nothing read";
    g.expandRow(0);
    // Without this, an order with no items would let the comparisons below pass as 0 = 0.
    ASSERT_GT(itens(0), 0u);
    EXPECT_EQ(g.detailRowsOf(0).size(), itens(0));
    EXPECT_EQ(size_t(lista->Q_ItemPedido.RecordCount()), itens(0));
    g.expandRow(2);
    EXPECT_EQ(g.detailRowsOf(0).size(), itens(0));
    EXPECT_EQ(g.detailRowsOf(2).size(), itens(2));
    // The dataset holds the items of both expanded orders together, and the grid picks out those
    // of each row. The sum takes rows 0 and 2 to be different orders.
    EXPECT_EQ(size_t(lista->Q_ItemPedido.RecordCount()), itens(0) + itens(2));
    g.expandAll(true);
    // The two rows of the order with two invoices must each show all of its items, since itens()
    // counts by order and not by invoice.
    for (int r = 0; r < lista->MainTable.RecordCount(); ++r) EXPECT_EQ(g.detailRowsOf(r).size(), itens(r)) << r;
}

TEST_F(DigitacaoPedidoTest, SearchByNumberIgnoresPeriodAndStatesAndTextsReachNoSql) {
    lista->cbIncompletos->setChecked(false);
    // With yesterday chosen the period alone would hide order 51001, so finding it below proves
    // that the number search drops the period.
    lista->ComboPeriodo->setItemIndex(pOntem);
    busca(cpNumeroPedido, opIgual, "51001");
    EXPECT_EQ(lista->MainTable.RecordCount(), 1);
    EXPECT_FALSE(lista->ComboPeriodo->isEnabled());
    busca(cpNumeroPedido, opContendo, "1001");
    EXPECT_EQ(lista->MainTable.RecordCount(), 1);
    // In an "equal" search these texts must end in an empty list, neither in an SQL error nor in a
    // condition that lets every order through.
    for (const char* texto : {"1' OR '1'='1", "ABC", "%"}) {
        busca(cpCliente, opIgual, texto);
        EXPECT_EQ(lista->MainTable.RecordCount(), 0) << texto;
        busca(cpNumeroPedido, opIgual, texto);
        EXPECT_EQ(lista->MainTable.RecordCount(), 0) << texto;
    }
    // Yesterday there were no orders; a client's orders of today without the unticked state.
    busca(cpCliente, opIgual, "501");
    EXPECT_EQ(lista->MainTable.RecordCount(), 0);
    lista->ComboPeriodo->setItemIndex(pHoje);
    lista->B_LocalizaClick();
    EXPECT_EQ(contagem(), (std::map<std::string, int>{{"Cancelado", 1}, {"Em Expedição", 1}}));
    // Zero is a value like any other here: it must be compared and match no order, not be taken
    // for an empty search that lists them all.
    busca(cpRegiao, opIgual, "0");
    EXPECT_EQ(lista->MainTable.RecordCount(), 0);
}

// A chosen period holds its first and last days whole, by issue or by billing date, whatever
// order the orders were entered in; the list keeps its order by number.
TEST_F(DigitacaoPedidoTest, PeriodHoldsItsEndDaysWholeByIssueOrBillingDate) {
    // The period is the three days from 20 to 18 days ago, far enough back that demo orders dated
    // today stay out of it.
    const QDate inicio = QDate::currentDate().addDays(-20), fim = inicio.addDays(2);
    const double d0 = double(QDate(1899, 12, 30).daysTo(inicio)), d1 = d0 + 2;
    // Issue dates and billing dates against the row order: later rows, earlier days.
    const std::pair<int, double> emissao[] = {{51008, d0 - 0.01}, {51006, d0}, {51004, d1 + 0.99}, {51002, d1 + 1}};
    // The bounds are tested from both sides: 51008 lies about 14 minutes before the first midnight
    // and is out, 51006 exactly on it is in, 51004 at 0.99 of the last day is in, and 51002 at the
    // following midnight is out.
    for (const auto& [pedido, dia] : emissao)
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET DATA_EMISSAO = " + std::to_string(dia) +
                    " WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
    const std::pair<int, double> faturamento[] = {{51007, d1 + 1.2}, {51005, d1 + 0.5}, {51003, d0 + 0.25}, {51001, d0 - 1}};
    // The same by billing date: 51005 at noon of the last day and 51003 at six in the morning of
    // the first are in; 51007 and 51001 fall a day after and a day before.
    for (const auto& [pedido, dia] : faturamento)
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET DATA_FATURAMENTO = " + std::to_string(dia) +
                    " WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
    auto listados = [&] {
        std::vector<int> v;
        db::Query& m = lista->MainTable;
        for (m.First(); !m.Eof(); m.Next()) v.push_back(m.FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
        m.First();
        return v;
    };
    lista->ComboPeriodo->setItemIndex(pPersonalizado);
    lista->Data->setDate(inicio);
    lista->DataFinal->setDate(fim);
    struct Caso {
        int tipoData;
        std::vector<int> pedidos;
    };
    for (const Caso& c : {Caso{0, {51006, 51004}}, Caso{1, {51005, 51003}}}) {
        SCOPED_TRACE(c.tipoData);
        lista->ComboTipoData->setItemIndex(c.tipoData);
        lista->B_LocalizaClick();
        std::vector<int> esperados = c.pedidos;
        // Sorting through reverse iterators puts the highest number first, the order in which the
        // list must show them: 51006 before 51004.
        std::sort(esperados.rbegin(), esperados.rend());
        EXPECT_EQ(listados(), esperados);
        // The key list must be replaced by each search: keys left from the issue-date case would
        // make this 4 instead of 2 in the billing-date case.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2").asInt(), int64_t(esperados.size()));
    }
}

TEST_F(DigitacaoPedidoTest, StateBoxesDoNotRunEachOthersHandlers) {
    // Unticking one state must clear the "all" box without running that box's own handler, which
    // would untick the other states as well. Ticking the state again completes the set and brings
    // "all" back.
    lista->cbPendentes->setChecked(false);
    EXPECT_FALSE(lista->cbTodasSituacoes->isChecked());
    EXPECT_FALSE(lista->cbIncompletos->isChecked() == false);  // the others stay as they were
    lista->cbPendentes->setChecked(true);
    EXPECT_TRUE(lista->cbTodasSituacoes->isChecked());
    // Unticked directly, the "all" box does take the states with it.
    lista->cbTodasSituacoes->setChecked(false);
    for (auto* c : {lista->cbIncompletos, lista->cbPendentes, lista->cbExpedidos, lista->cbReprovados})
        EXPECT_FALSE(c->isChecked());
    lista->cbAprovados->setChecked(true);
    EXPECT_FALSE(lista->cbTodasSituacoes->isChecked());
    lista->B_LocalizaClick();
    EXPECT_EQ(contagem(), (std::map<std::string, int>{{"Aprovado", 1}}));
}

TEST_F(DigitacaoPedidoTest, PrintMarksPostWithoutTheSaveRulesAndStayInTheWindow) {
    ASSERT_EQ(lista->MainTable.RecordCount(), 9);
    // 1 marks and -1 clears. The sum is 9, not 8, because both rows of the order with two invoices
    // are marked.
    lista->MarcaTodos(1);
    lista->MainTable.First();
    int marcados = 0;
    for (int r = 0; r < 9; ++r) marcados += lista->grd_Pedido->rowValue(r, "SELECIONA").asInt();
    EXPECT_EQ(marcados, 9);
    EXPECT_FALSE(lista->vSelecao);
    lista->MarcaTodos(-1);
    marcados = 0;
    for (int r = 0; r < 9; ++r) marcados += lista->grd_Pedido->rowValue(r, "SELECIONA").asInt();
    EXPECT_EQ(marcados, 0);
    // The marks are posted on the list's rows, yet no order may get a change date from them: they
    // must not reach the order table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE DATA_ALTERACAO IS NOT NULL").asInt(), 0);
}

// The stock inquiry's use: the list created without being shown, narrowed to one order.
class ListaOcultaTest : public OrdersTest {};

TEST_F(ListaOcultaTest, HiddenListNarrowedToOneOrder) {
    // Created by hand, so this test also owns it: the global pointer is set here, and it is
    // cleared before Free so that it doesn't point to a destroyed window.
    auto* lista = new TF_DigitacaoPedido();
    F_DigitacaoPedido = lista;
    lista->origem = "CA";
    db::Query& m = lista->MainTable;
    m.Close();
    // The markers are SQL comments, so one that is not replaced has no effect on the query. The
    // text is changed while the query is closed, and the parameters that the new conditions bring
    // in are filled before Open.
    U_MERIX::SubstituiTextoSQL(m, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
    U_MERIX::SubstituiTextoSQL(m, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    for (const char* p : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
        m.ParamByName(p).AsFloat(0);
    // The condition compares the issue date with "=", so the stored value is read back and passed
    // on as it is; a date rounded to the day would miss an order that has a time.
    const double emissao = scalar("SELECT DATA_EMISSAO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51003").asFloat();
    m.ParamByName("CODIGO_EMPRESA").AsFloat(2);
    m.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(51003);
    m.ParamByName("DATA").AsDateTime(db::DateTime{emissao});
    m.ParamByName("DATA_FINAL").AsDateTime(db::DateTime{emissao});
    m.Open();
    EXPECT_EQ(m.RecordCount(), 1);
    EXPECT_EQ(m.FieldByName("SITUACAO_PED").AsString(), "Aprovado");
    lista->AbreParametros(2);
    EXPECT_EQ(lista->Q_Parametros.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
    EXPECT_FALSE(lista->isVisible());
    F_DigitacaoPedido = nullptr;
    lista->Free();
}

// "Cancela" asks, then leaves reason and cancellation to its dialog, and the list follows.
TEST_F(DigitacaoPedidoTest, CancelGoesThroughTheCancellationDialog) {
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_PEDIDO = 51004");
    lista->B_LocalizaClick();
    ASSERT_TRUE(lista->MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(51004.0)));
    // The answer is set beforehand because the question is asked inside B_CancelaClick, which does
    // not return in between.
    ui::Messages::answer(ui::mrYes);
    bool dialogo = false;
    // Runs while the dialog is open within B_CancelaClick, so it has to close the dialog or the
    // click would not return. If confirming leaves it open, B_Sair closes it and the checks below
    // report the failure instead of the test hanging.
    modal::Watch watch([&](QWidget* w) {
        auto* f = qobject_cast<TF_DigitacaoPedidoCancelamento*>(w);
        dialogo = f != nullptr && f == F_DigitacaoPedidoCancelamento && f->pedido == 51004;
        if (!f) return;
        f->cmbMotivo->setKeyValue(db::Value(2.0));
        f->btnConfirmar->Click();
        if (f->isVisible()) f->B_Sair->Click();
    });
    lista->B_CancelaClick();
    ASSERT_TRUE(watch.fired());
    EXPECT_TRUE(dialogo);
    EXPECT_EQ(F_DigitacaoPedidoCancelamento, nullptr);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").asString(), "C");
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().front().text, "Deseja cancelar o pedido selecionado ?");
}

// Enter in the search box, typed as the clerk types it: the search runs, and an order found by
// its number with "=" opens at once, unless it is listed twice (two outgoing invoices) or the
// operator is another.
TEST_F(DigitacaoPedidoTest, EnterInTheSearchBoxSearchesAndOpensTheOneOrderFound) {
    db::Query& m = lista->MainTable;
    std::string duasNotas;
    // Looks for the extra row of an order with two invoices, known by its QTD_PEDIDOS of 0,
    // instead of fixing the number of that order here.
    for (m.First(); !m.Eof(); m.Next())
        if (m.FieldByName("QTD_PEDIDOS").AsInteger() == 0) duasNotas = m.FieldByName("NUMERO_PEDIDO").AsString();
    ASSERT_FALSE(duasNotas.empty()) << "the demo has an order with two invoices";
    struct Caso {
        int operador;
        std::string numero;
        int linhas;
        bool abre;
    };
    const Caso casos[] = {
        {opIgual, "51001", 1, true},
        {opContendo, "51001", 1, false},
        {opIgual, duasNotas, 2, false},
        {opIgual, "99999", 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero + " op " + std::to_string(c.operador));
        lista->ComboCampo->setItemIndex(cpNumeroPedido);
        lista->ComboOperador->setItemIndex(c.operador);
        lista->Word_Search->setText(c.numero);
        // The window must be active before the box takes the focus, because the key is sent to
        // whichever widget holds the focus.
        modal::activate(lista);
        lista->Word_Search->setFocus();
        QApplication::processEvents();
        // Stays 0 unless a detail window opens; then it takes the key of the list's current order,
        // and the window is closed so that the key click can return.
        double aberto = 0;
        modal::Watch watch([&](QWidget* w) {
            if (auto* d = qobject_cast<TF_DigitacaoPedidoDetalhe*>(w)) {
                aberto = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
                d->Close();
            }
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Ended before the checks, as three of the four cases open nothing and their watch would
        // still be waiting.
        watch.stop();
        EXPECT_EQ(m.RecordCount(), c.linhas);
        EXPECT_EQ(aberto != 0, c.abre);
        EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    }
}

// The list makes the next detail window on its idle turn: each edit takes a window made ahead,
// never the one of the edit before, showing the order edited; no second window is made while
// one is open, and the list frees the one it holds with itself.
TEST_F(DigitacaoPedidoTest, EachEditTakesAWindowMadeAheadForTheOrderEdited) {
    db::Query& m = lista->MainTable;
    // Counts the detail windows whether shown or hidden, so the one made ahead is included.
    auto detalhes = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<TF_DigitacaoPedidoDetalhe*>(w) != nullptr;
        return n;
    };
    lista->B_LocalizaClick();
    QPointer<TF_DigitacaoPedidoDetalhe> anterior;
    // 51001 comes twice, with another order between, to show that its second edit gets a new
    // window and not the first one kept.
    for (double pedido : {51001.0, 51002.0, 51001.0}) {
        SCOPED_TRACE(pedido);
        // Gives the list its idle turn, in which the window of the edit before is gone and the
        // next one is made.
        QApplication::processEvents();
        ASSERT_EQ(detalhes(), 1);
        EXPECT_TRUE(anterior.isNull()) << "the window of the edit before was freed";
        auto* feita = lista->findChild<TF_DigitacaoPedidoDetalhe*>();
        ASSERT_NE(feita, nullptr);
        EXPECT_FALSE(feita->isVisible());
        ASSERT_TRUE(m.Locate("SEQUENCIAL_PEDIDO", db::Value(pedido)));
        const QString numero = QString::fromStdString(m.FieldByName("NUMERO_PEDIDO").AsString());
        TF_DigitacaoPedidoDetalhe* aberta = nullptr;
        QString mostrado;
        int durante = 0;
        modal::Watch watch([&](QWidget* w) {
            auto* d = qobject_cast<TF_DigitacaoPedidoDetalhe*>(w);
            if (!d) return;
            // Offers the list an idle turn while the detail is open; a second window made now
            // would raise the count to 2.
            QApplication::processEvents();
            durante = detalhes();
            aberta = d;
            anterior = d;
            mostrado = d->DBText13->text();
            d->Close();
        });
        lista->B_AlteraClick();
        ASSERT_TRUE(watch.fired());
        // Compares the addresses alone: the window has been closed by now and must not be read
        // through this pointer.
        EXPECT_EQ(aberta, feita);
        EXPECT_EQ(mostrado, numero);
        EXPECT_EQ(durante, 1);
    }
    // One more idle turn makes a window that no edit will take, so that its release with the list
    // can be checked.
    QApplication::processEvents();
    QPointer<TF_DigitacaoPedidoDetalhe> reserva = lista->findChild<TF_DigitacaoPedidoDetalhe*>();
    ASSERT_FALSE(reserva.isNull());
    lista->Free();
    // The list is already freed here, so both pointers are cleared to keep later code, such as the
    // fixture's teardown, from using it.
    F_DigitacaoPedido = lista = nullptr;
    EXPECT_TRUE(reserva.isNull());
    EXPECT_EQ(detalhes(), 0);
}
