/*
 * Drives the stock inquiry window over the demo data and checks its rows, grids, messages and what
 * it writes back. A test usually prepares the tables, opens the window through the fixture, calls
 * a handler or works a control, and then reads the window's own queries and grids. The saved mode
 * belongs to the user, so tests that depend on physical or quota mode write it before opening.
 * Calls that open a modal window block, so the code that reads or closes that window is queued
 * beforehand. Messages are checked through the ui::Messages log, which is cleared before the step
 * under test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "framework/LibraryFrame.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/U_Preview.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Messages.h"
#include "orderpatch/orders/tests/OrdersTest.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendas.h"
#include "stockpatch/inquiry/U_ConsultaPedidosDetalheCliente.h"

// The inquiry over the demo stock, as the demo's sales user ANA.
class ConsultaEstoqueTest : public OrdersTest {
protected:
    // The window is freed before the base class tears down, also when an ASSERT left the test
    // early. A test that frees the window itself must set janela to nullptr, or it would be freed
    // twice here.
    void TearDown() override {
        if (janela) janela->Free();
        janela = nullptr;
        OrdersTest::TearDown();
    }
    // Replaces janela without freeing the window it held, so a test that opens a second one must
    // Free the first. Settings the window reads while opening have to be in the tables before this
    // call.
    TF_ConsultaEstoqueVendas* abre() {
        janela = new TF_ConsultaEstoqueVendas();
        janela->Show();
        return janela;
    }
    // Walks the result to its end, so the current product is lost and a caller must locate its row
    // again. The set ignores order and repeated rows, so its size counts distinct products.
    std::set<double> produtos() {
        std::set<double> s;
        for (janela->Q_Consulta.First(); !janela->Q_Consulta.Eof(); janela->Q_Consulta.Next())
            s.insert(janela->Q_Consulta.FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
        return s;
    }
    TF_ConsultaEstoqueVendas* janela = nullptr;
};

TEST_F(ConsultaEstoqueTest, OpensInPhysicalModeWithTheCompanysWarehouses) {
    // With no saved mode the window has to fall back to physical, which is item 0.
    exec("update merix_rh.funcionario set base_estoque_comercial = null where username = 'ANA'");
    abre();
    EXPECT_EQ(janela->RG_BaseEstoque->ItemIndex(), 0);
    EXPECT_EQ(janela->Memo1->Text(), "1\n2");
    EXPECT_EQ(produtos().size(), 40u);
    // Liver: 5 boxes below zero, 10 reserved by the waiting and the approved order (the cancelled
    // one's reservation does not count).
    ASSERT_TRUE(janela->Q_Consulta.Locate("SEQUENCIAL_PRODUTO", db::Value(3.0)));
    EXPECT_DOUBLE_EQ(janela->Q_Consulta.FieldByName("ESTOQUE_CAIXA").AsFloat(), -5);
    EXPECT_DOUBLE_EQ(janela->Q_Consulta.FieldByName("PEDIDO_CAIXA").AsFloat(), 10);
    // Available is stock minus orders: -5 - 10 = -15, so a shortage grows with the orders rather
    // than stopping at zero.
    EXPECT_DOUBLE_EQ(janela->Q_Consulta.FieldByName("DISPONIVEL_CAIXA").AsFloat(), -15);
    // The campaign of the demo is in force: its panel shows, the filter group not in physical mode.
    EXPECT_TRUE(janela->Pnl_Campanha->isVisibleTo(janela->Pn_Filtro));
    EXPECT_FALSE(janela->Pn_Filtro->isVisibleTo(janela));
    EXPECT_TRUE(janela->grdFamiliaGrupo->Bands()[8].Visible);
}

TEST_F(ConsultaEstoqueTest, WarehouseMemoNarrowsTheProductsAndDropsUnknownCodes) {
    abre();
    // Products reserved by orders due up to the delivery date show whatever the warehouses; the
    // others only from the listed warehouses (101 is in warehouse 1, 103 in warehouse 2).
    const std::set<double> reservados{1, 3, 105, 107};
    // The memos cover one warehouse, the same one twice, codes without products and a known code
    // mixed with an unknown one: "2\n77" must give the same as "2".
    struct Caso {
        const char* memo;
        bool com101, com103;
    } casos[] = {
        {"2", false, true},
        {"1\n1", true, false},
        {"0", false, false},
        {"77", false, false},
        {"2\n77", false, true},
    };
    for (const Caso& c : casos) {
        janela->Memo1->setText(c.memo);
        janela->B_LocalizaClick();
        const std::set<double> p = produtos();
        for (double r : reservados) EXPECT_TRUE(p.count(r)) << c.memo << " " << r;
        EXPECT_EQ(p.count(101) > 0, c.com101) << c.memo;
        EXPECT_EQ(p.count(103) > 0, c.com103) << c.memo;
        // When no listed warehouse matches, the result must be exactly the reserved products; the
        // checks above would still pass with extra rows.
        if (!c.com101 && !c.com103) {
            EXPECT_EQ(p, reservados) << c.memo;
        }
    }
}

TEST_F(ConsultaEstoqueTest, ANonNumericMemoLineStopsTheSearchBeforeAnyQuery) {
    abre();
    ASSERT_FALSE(janela->Q_Consulta.IsEmpty());
    // The valid 1 comes first, so the search has to read the whole memo before it touches the
    // query.
    janela->Memo1->setText("1\nabc");
    EXPECT_THROW(janela->B_LocalizaClick(), std::invalid_argument);
    // The previous rows are still there: nothing was closed or re-run.
    EXPECT_TRUE(janela->Q_Consulta.Active());
    EXPECT_EQ(produtos().size(), 40u);
}

TEST_F(ConsultaEstoqueTest, TheModeIsSavedAndTheNextWindowStartsInIt) {
    abre();
    // Changing the item is enough to save the mode and rearrange the window; no handler is called
    // and no search is started here.
    janela->RG_BaseEstoque->setItemIndex(1);
    EXPECT_EQ(scalar("select base_estoque_comercial from merix_rh.funcionario where username = 'ANA'").asString(), "C");
    // This reference belongs to the first window and is dead once that window is freed, which is
    // why the bands are fetched again from the second one.
    auto& b = janela->grdFamiliaGrupo->Bands();
    EXPECT_FALSE(b[1].Visible);
    EXPECT_TRUE(b[7].Visible);
    EXPECT_FALSE(janela->PnlDataEntrega->isVisibleTo(janela));
    EXPECT_TRUE(janela->Pn_Filtro->isVisibleTo(janela));
    janela->Free();
    janela = nullptr;

    // A new window can know the mode only from what the first one stored, so this proves the round
    // trip through the table.
    abre();
    EXPECT_EQ(janela->RG_BaseEstoque->ItemIndex(), 1);
    EXPECT_FALSE(janela->grdFamiliaGrupo->Bands()[1].Visible);
    janela->RG_BaseEstoque->setItemIndex(0);
    EXPECT_EQ(scalar("select base_estoque_comercial from merix_rh.funcionario where username = 'ANA'").asString(), "F");
    EXPECT_TRUE(janela->grdFamiliaGrupo->Bands()[1].Visible);
    EXPECT_FALSE(janela->Pn_Filtro->isVisibleTo(janela));
}

TEST_F(ConsultaEstoqueTest, LibExitStopsAndFreesAWindowLeftOpen) {
    // The window is put in the global pointer and not in janela, because LibExit must find it
    // there and TearDown must not free it again.
    F_ConsultaEstoqueVendas = new TF_ConsultaEstoqueVendas();
    fw::ExibeJanela(F_ConsultaEstoqueVendas, false);
    ASSERT_NE(F_ConsultaEstoqueVendas, nullptr);
    // QPointer turns null when the object is destroyed, so it can be asked after LibExit, when a
    // plain pointer would dangle.
    QPointer<TF_ConsultaEstoqueVendas> aberta(F_ConsultaEstoqueVendas);
    // The timer is running when LibExit comes, so the exit has to cope with a window that is still
    // refreshing itself.
    aberta->B_LigaTimer->setChecked(true);
    ASSERT_TRUE(aberta->TimerAtualiacaoAuto->isActive());
    fw::LibExit(false);
    EXPECT_TRUE(aberta.isNull());
    EXPECT_EQ(F_ConsultaEstoqueVendas, nullptr);
}

namespace {

// The product row of a product, or nullptr when the search did not return it.
bool localiza(TF_ConsultaEstoqueVendas* j, double produto) {
    // A hit also moves the cursor, so the campo calls that follow read this product, and the order
    // items follow it as well.
    return j->Q_Consulta.Locate("SEQUENCIAL_PRODUTO", db::Value(produto));
}

double campo(db::Query& q, const char* nome) { return q.FieldByName(nome).AsFloat(); }

// The grid row showing a product's record (-1 when none).
int linhaDoProduto(TF_ConsultaEstoqueVendas* j, double produto) {
    ui::DBGrid& g = *j->grdFamiliaGrupo;
    // A record number counts rows of the data while a view row counts lines on screen, group rows
    // included, so the two have to be matched one by one.
    const int registro = g.findRecordByKey({db::Value(produto)});
    for (int i = 0; i < g.viewRowCount(); ++i)
        if (!g.viewRow(i).Group && g.viewRow(i).Record == registro) return i;
    return -1;
}

}  // namespace

TEST_F(ConsultaEstoqueTest, ProductGridIsGroupedExpandedSummedAndColoured) {
    // The mode is fixed before opening because it decides which columns are visible and what the
    // product rows hold.
    exec("update merix_rh.funcionario set base_estoque_comercial = 'F' where username = 'ANA'");
    abre();
    ui::DBGrid& g = *janela->grdFamiliaGrupo;
    int familias = 0, linhas = 0;
    for (int i = 0; i < g.viewRowCount(); ++i) {
        if (!g.viewRow(i).Group) continue;
        EXPECT_TRUE(g.viewRowExpanded(i));
        (g.viewRow(i).Level == 0 ? familias : linhas)++;
    }
    EXPECT_EQ(familias, 3);
    EXPECT_EQ(linhas, 6);
    // Liver's negative stock reads red; a product without orders writes its zero orders white.
    const auto* m = g.model();
    // Goes from product to record, from record to screen row and from there to the model, because
    // the colour is known only by screen position. An unknown column gives an invalid QColor,
    // which equals none of the expected colours.
    auto cor = [&](double produto, const char* campo) {
        const int registro = g.findRecordByKey({db::Value(produto)});
        const int row = g.viewRowOf(registro);
        for (int c = 0; c < g.columnCount(); ++c)
            if (g.column(c).FieldName == campo) return m->data(m->index(row, c), Qt::ForegroundRole).value<QColor>();
        return QColor();
    };
    EXPECT_EQ(cor(3, "ESTOQUE_CAIXA"), QColor(Qt::red));
    EXPECT_EQ(cor(1, "ESTOQUE_CAIXA"), QColor(Qt::black));
    EXPECT_EQ(cor(2, "PEDIDO_PESO"), QColor(Qt::white));
    // The family footer of the offal sums its products' stock.
    double soma = 0;
    for (janela->Q_Consulta.First(); !janela->Q_Consulta.Eof(); janela->Q_Consulta.Next())
        if (janela->Q_Consulta.FieldByName("CODIGO_FAMILIA").AsInteger() == 20) soma += campo(janela->Q_Consulta, "ESTOQUE_CAIXA");
    QStringList rodapes;
    // The footer test sits in the inner loop's condition, so other rows contribute no cell. The
    // footers of all groups are gathered and the family's is looked for by its text, which avoids
    // relying on its position.
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; g.isGroupFooterRow(r) && c < g.columnCount(); ++c)
            if (g.column(c).FieldName == "ESTOQUE_CAIXA") rodapes << g.groupFooterText(r, c);
    // The sum is formatted as the footer writes it, with a thousands separator and no decimals,
    // since only texts can be compared.
    const bool achou = rodapes.contains(QString::fromStdString(db::formatFloat(",0", soma)));
    EXPECT_TRUE(achou);
    EXPECT_FALSE(janela->lbl_ultimaAtualizacaoJob->text().isEmpty());
}

TEST_F(ConsultaEstoqueTest, QuotaRowsSplitByRegionWithFifoAndTheDaysOrders) {
    // Mode 'C' makes the search return quota rows, with the COTA_ fields filled per product.
    exec("update merix_rh.funcionario set base_estoque_comercial = 'C' where username = 'ANA'");
    abre();
    db::Query& q = janela->Q_Consulta;
    EXPECT_FALSE(localiza(janela, 2));  // a quota row with nothing quoted nor sold
    ASSERT_TRUE(localiza(janela, 1));
    EXPECT_EQ(campo(q, "COTA_CAIXA"), 40);
    EXPECT_EQ(campo(q, "COTA_CAIXA_VENDA"), 12);       // sold in region 1 and 2 together
    // What is left is the quota minus what was sold: 40 - 12 = 28.
    EXPECT_EQ(campo(q, "COTA_CAIXA_DISPONIVEL"), 28);
    EXPECT_EQ(campo(q, "PEDIDO_CAIXA"), 0);
    // Today's orders: 300 kg at 32.00 waiting, 100 kg shipped at 31.00.
    EXPECT_DOUBLE_EQ(campo(q, "PRECO_MEDIO"), 12700.0 / 400.0);
    // The price is averaged by weight, (300 * 32 + 100 * 31) / 400 = 31.75, and takes the shipped
    // order with 100 kg. The sold weight takes the same order with its original 120 kg, so the two
    // figures rest on different weights.
    EXPECT_EQ(campo(q, "COTA_PESO_VENDA"), 300 + 120);  // the shipped item counts its original weight
    // The items counted against the product's availability; a key release finds their totals
    // differ from the row's zero orders and fills the row's (hidden) stock from the balance.
    db::Query& d = janela->Q_ConsultaDetalhe;
    // The detail query follows the product row located above, so it must not be read before
    // localiza.
    ASSERT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(campo(d, "SEQUENCIAL_ITEM_PEDIDO"), 56101);
    // In quota mode this field carries 300 for the item, where physical mode shows 12 boxes for
    // the same one.
    EXPECT_EQ(campo(d, "QUANTIDADE_PEDIDO_CAIXA"), 300);
    // Until this call the row holds zero orders. The handler writes the totals into the current
    // row, so product 1 must still be the located one; 300 + 100 gives the 400 kg.
    janela->DBTVConsultaKeyUp();
    EXPECT_EQ(campo(q, "ESTOQUE_PESO"), 1200);
    EXPECT_EQ(campo(q, "PEDIDO_PESO"), 400);
    ASSERT_TRUE(localiza(janela, 3));
    EXPECT_EQ(campo(q, "COTA_CAIXA_CAMPANHA"), 2 + 3);  // the quota's own and the campaign's remainder

    // Region 2 only: product 1 sold nothing there; the liver has no split for it.
    janela->NumEdit1->setValue(2);
    // Setting the region changes no rows by itself; the search has to run again. Product 1 stays
    // with zero sold, whereas a product without a split for the region disappears.
    janela->B_LocalizaClick();
    ASSERT_TRUE(localiza(janela, 1));
    EXPECT_EQ(campo(q, "COTA_CAIXA_VENDA"), 0);
    EXPECT_FALSE(localiza(janela, 3));
    EXPECT_TRUE(localiza(janela, 107));

    // 'U': the latest availability up to today counts, not only today's.
    janela->NumEdit1->setValue(0);
    // With the region back at 0, meaning all, the availability is moved two days into the past.
    // The rule in force accepts only today's, so product 1 drops out.
    exec("update merix_ven.disponibilidade_venda set data_disponibilidade = trunc(sysdate) - 2 where id_disponibilidade_venda = 5601");
    janela->B_LocalizaClick();
    EXPECT_FALSE(localiza(janela, 1));
    // Only the rule changes, not the date, and the same window finds the product again: the
    // setting is read at each search, not just on opening.
    exec("update merix_ven.parametros set tipo_validacao_cota = 'U' where codigo_empresa = 1");
    janela->B_LocalizaClick();
    EXPECT_TRUE(localiza(janela, 1));
}

TEST_F(ConsultaEstoqueTest, OrderItemsOfTheFocusedProduct) {
    // The mode and both inserted rows must be in place before the window opens, because its first
    // search is the one that is read.
    exec("update merix_rh.funcionario set base_estoque_comercial = 'F' where username = 'ANA'");
    // A reservation of weight without boxes shows one box.
    exec("insert into merix_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
         " tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, valor_unitario_tabela, expedido)"
         " values (56108, 56002, 1, 'P', 50, 50, 30, 30, 0)");
    exec("insert into merix_ven.estoque_reservado (sequencial_pedido, sequencial_item_pedido, sequencial_produto_principal,"
         " quantidade_reservada, quantidade_reservada_peso) values (56002, 56108, 1, 0, 50)");
    abre();
    ASSERT_TRUE(localiza(janela, 1));
    db::Query& d = janela->Q_ConsultaDetalhe;
    // Keyed by item, so the checks do not depend on the order in which the query returns the rows.
    std::map<double, std::vector<double>> porItem;  // item -> boxes, kg, shipped boxes, shipped kg, cut kg, cut boxes
    for (d.First(); !d.Eof(); d.Next())
        porItem[campo(d, "SEQUENCIAL_ITEM_PEDIDO")] = {campo(d, "QUANTIDADE_PEDIDO_CAIXA"), campo(d, "QUANTIDADE_PEDIDO_PESO"),
                                                        campo(d, "QUANTIDADE_EXPEDIDO_CAIXA"), campo(d, "QUANTIDADE_EXPEDIDO_PESO"),
                                                        campo(d, "PESO_CORTE_NULO"), campo(d, "QTDE_CORTE_NULO")};
    ASSERT_EQ(porItem.size(), 3u);
    EXPECT_EQ(porItem[56101], (std::vector<double>{12, 300, 0, 0, 0, 0}));
    // Four boxes of 100 kg make 25 kg a box; the 20 kg cut are 0.8 of a box and are shown as 1.
    EXPECT_EQ(porItem[56105], (std::vector<double>{4, 100, 4, 100, 20, 1}));  // 20 kg cut of 25 kg boxes
    EXPECT_EQ(porItem[56108], (std::vector<double>{1, 50, 0, 0, 0, 0}));
    EXPECT_TRUE(d.FieldByName("QTDE_CORTE_NULO").IsNull() || porItem.size() == 3);

    // One order only.
    d.Close();
    // The new parameter counts only once the query is opened again, hence the Close before it and
    // the Open after it.
    d.ParamByName("sequencial_pedido").AsFloat(56003);
    d.Open();
    EXPECT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(campo(d, "SEQUENCIAL_PEDIDO"), 56003);
}

TEST_F(ConsultaEstoqueTest, SearchKeepsFocusAndSelectionOfTheProductGrid) {
    abre();
    ui::DBGrid& g = *janela->grdFamiliaGrupo;
    const int linha = linhaDoProduto(janela, 107);
    ASSERT_GE(linha, 0);
    // Focus and selection are separate states of the grid, so both are set here and both are
    // checked after the search.
    g.clearViewSelection();
    g.selectViewRow(linha);
    g.focusViewRow(linha);
    // Rows come and go between the searches: the product is found again by its key.
    exec("delete from merix_mat.movimento_estoque where sequencial_produto = 101");
    // Product 101 loses its stock and leaves the result, which shifts the rows behind it.
    janela->B_LocalizaClick();
    const int depois = linhaDoProduto(janela, 107);
    ASSERT_GE(depois, 0);
    // Makes sure the row really moved; otherwise a grid that restored the plain row number would
    // pass too.
    EXPECT_NE(depois, linha);
    EXPECT_EQ(g.focusedViewRow(), depois);
    EXPECT_EQ(g.selectedViewRows(), std::vector<int>{depois});
    EXPECT_EQ(janela->Q_Consulta.FieldByName("SEQUENCIAL_PRODUTO").AsFloat(), 107);
    // The saved layout is used up by the search, and painting, which is held back while rows are
    // replaced, must be on again.
    EXPECT_EQ(janela->LayoutConsulta, nullptr);
    EXPECT_TRUE(g.updatesEnabled());
}

TEST_F(ConsultaEstoqueTest, StockJobReportsTheRunOrItsFailure) {
    abre();
    // With the job present the run fills the emptied last_date; without the job there is no run to
    // find. The deletion is not undone, so it has to be the last case, and the label check after
    // the loop relies on it.
    struct Caso {
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"update sys.dba_jobs set last_date = null", "Procedimento de atualização do Estoque concluído."},
        {"delete from sys.dba_jobs", "Ocorreu algum erro na atualização do Estoque."},
    };
    for (const Caso& c : casos) {
        owner->exec(c.preparo);
        ui::Messages::clearLog();
        // Both answers are queued before the click because the handler asks while it runs: yes to
        // the question, OK to the outcome. So entry 0 of the log is the question and entry 1 the
        // result.
        ui::Messages::answer(ui::IDYES);
        ui::Messages::answer(ui::IDOK);
        janela->b_AtualizarEstoqueClick();
        ASSERT_EQ(ui::Messages::log().size(), 2u);
        EXPECT_EQ(ui::Messages::log()[1].text, c.mensagem);
        EXPECT_EQ(ui::Messages::log()[1].caption, ".:: Advertência ::.");
    }
    // After the run the label shows its date; without the job it is empty.
    EXPECT_TRUE(janela->lbl_ultimaAtualizacaoJob->text().isEmpty());
}

TEST_F(ConsultaEstoqueTest, ReportHoldsEveryProductOfACollapsedFamily) {
    exec("update merix_rh.funcionario set base_estoque_comercial = 'F' where username = 'ANA'");
    abre();
    // Collapsing hides the product rows on screen only; the report must still take them from the
    // query.
    janela->grdFamiliaGrupo->collapseAll();
    // The memo is changed after the search and not searched again, so the warehouses in the
    // heading come from the memo's text at the time of printing.
    janela->Memo1->setText("1\n\n2");
    QStringList textos;
    bool liberado = false;
    // The preview blocks the print call, so the page's texts are copied while it is open and the
    // callback then closes it.
    modal::Watch fecha([&](QWidget* w) {
        textos = janela->ppLayout.page(0).texts();
        w->close();
    });
    janela->B_ImprimirClick();
    // The preview's global pointer must be cleared by the time the print call returns.
    liberado = F_Preview == nullptr;
    EXPECT_TRUE(liberado);
    const int produtos = int(janela->Q_Consulta.RecordCount());
    // Key list 99 passes the products to the report's statement: one entry for each product row,
    // and below as many report rows as entries.
    EXPECT_EQ(scalar("select count(*) from merix.clausula_in where chave = 99").asInt(), produtos);
    EXPECT_EQ(janela->Q_ConsultaRel.RecordCount(), produtos);
    EXPECT_TRUE(textos.contains(QStringLiteral("Relatório de Estoque de Vendas")));
    EXPECT_TRUE(textos.contains(QStringLiteral("1,2")));  // the memo's codes, blank line skipped
    EXPECT_TRUE(textos.contains(QStringLiteral("Total Linha")));
    EXPECT_EQ(janela->ppLogotipoTag, 1);
}

namespace {

// Puts the focus on the order row of an order in the order grid.
void focaPedido(TF_ConsultaEstoqueVendas* j, double pedido) {
    ui::DBGrid& g = *j->grdPedidos;
    // The order is found by its field value, since its place in the grid changes with the data and
    // the sorting.
    for (int i = 0; i < g.viewRowCount(); ++i)
        if (g.rowValue(g.viewRow(i).Record, "SEQUENCIAL_PEDIDO").asFloat() == pedido) {
            g.focusViewRow(i);
            return;
        }
    // FAIL needs a void function and leaves only this helper; the calling test goes on with its
    // next line.
    FAIL() << "order " << pedido << " not shown";
}

}  // namespace

TEST_F(ConsultaEstoqueTest, OpeningAnOrderIsRefusedWithoutTheRights) {
    exec("update merix_rh.funcionario set base_estoque_comercial = 'F' where username = 'ANA'");
    abre();
    ASSERT_TRUE(localiza(janela, 1));
    focaPedido(janela, 56001);
    const std::string semDireito =
        "Este pedido não pode ser exibido. O Funcionário não tem permissão para Alterar Pedidos enviados para "
        "Expedição. Verifique as permissões no cadastro de Entidade - Funcionário";
    // Each case names a change and the statement that takes it back, so the next one starts from
    // full rights. A missing right and a missing staff row must be refused just like the right 0,
    // while another line of business ends the action without a word.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* desfaz;
        std::string mensagem;  // empty: nothing shown
    } casos[] = {
        {"not a meat packer", "update merix_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 1",
         "update merix_fis.empresa set ramo_atividade = 'FRIG' where codigo_empresa = 1", ""},
        {"right 0", "update merix_rh.funcionario set alterar_pedidos = 0 where username = 'ANA'",
         "update merix_rh.funcionario set alterar_pedidos = 1 where username = 'ANA'", semDireito},
        {"right null", "update merix_rh.funcionario set alterar_pedidos = null where username = 'ANA'",
         "update merix_rh.funcionario set alterar_pedidos = 1 where username = 'ANA'", semDireito},
        {"no staff row", "update merix_rh.funcionario set username = 'ANA_X' where username = 'ANA'",
         "update merix_rh.funcionario set username = 'ANA' where username = 'ANA_X'", semDireito},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The change is made with the window already open, so the rights must be read at the click
        // and not when the window was built.
        owner->exec(c.preparo);
        ui::Messages::clearLog();
        ui::dispatch([&] { janela->B_DetalhePedidoClick(); });
        // Taken back right after the click, before the checks, so a failed EXPECT does not carry
        // the change into the next case.
        owner->exec(c.desfaz);
        EXPECT_EQ(F_DigitacaoPedido, nullptr);
        if (c.mensagem.empty()) {
            EXPECT_TRUE(ui::Messages::log().empty());
        } else {
            ASSERT_EQ(ui::Messages::log().size(), 1u);
            EXPECT_EQ(ui::Messages::log()[0].text, c.mensagem);
            EXPECT_EQ(ui::Messages::log()[0].caption, "Atenção");
        }
    }
}

TEST_F(ConsultaEstoqueTest, AnOrderHiddenByTheListsRulesIsNamedOrEditedEmpty) {
    exec("update merix_rh.funcionario set base_estoque_comercial = 'F' where username = 'ANA'");
    abre();
    // Each row pairs the order's sales team with the user's right to see orders. A team the user
    // is not in is named first; with no team the missing right is named; with neither obstacle
    // nothing is said.
    struct Caso {
        const char* equipe;
        const char* visualizar;
        std::string inicio;  // what the message begins with; empty: no message
    } casos[] = {
        {"1", "1", "Este pedido não pode ser exibido. O Funcionário não pertence a Equipe de vendas"},
        {"null", "0", "Este pedido não pode ser exibido. O Funcionário não tem permissão para visualizar pedidos."},
        {"null", "1", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.equipe + std::string("/") + c.visualizar);
        // Dates the order today, undoing the shift of 400 days that the previous case left behind.
        owner->exec(std::string("update merix_ven.pedido set data_emissao = trunc(sysdate), id_equipe_venda = ") +
                    c.equipe + " where sequencial_pedido = 56001");
        // The search has to read today's date before the table is changed below, so that the
        // screen and the table disagree about the order.
        janela->B_LocalizaClick();
        ASSERT_TRUE(localiza(janela, 1));
        focaPedido(janela, 56001);
        // The list no longer finds the order on the date the inquiry shows.
        owner->exec("update merix_ven.pedido set data_emissao = trunc(sysdate) - 400 where sequencial_pedido = 56001");
        owner->exec(std::string("update merix_rh.funcionario set visualizar_pedidos = ") + c.visualizar +
                    " where username = 'ANA'");
        ui::Messages::clearLog();
        // dispatch runs the handler as an event would and turns a silent abort into false, so a
        // refusal can be told from a normal end.
        const bool ok = ui::dispatch([&] { janela->B_DetalhePedidoClick(); });
        EXPECT_EQ(ok, c.inicio.empty());  // a refusal ends in a silent abort
        EXPECT_EQ(F_DigitacaoPedido, nullptr);  // released on every path
        EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
        if (c.inicio.empty()) {
            EXPECT_TRUE(ui::Messages::log().empty());  // the edit action on the empty list opens nothing
        } else {
            ASSERT_FALSE(ui::Messages::log().empty());
            // rfind with position 0 tests only the beginning of the text, so whatever the message
            // adds after it, such as names, is left open.
            EXPECT_EQ(ui::Messages::log()[0].text.rfind(c.inicio, 0), 0u) << ui::Messages::log()[0].text;
        }
    }
}

TEST_F(ConsultaEstoqueTest, ChangeCheckSeesChangedAndDeletedItems) {
    exec("update merix_rh.funcionario set base_estoque_comercial = 'F' where username = 'ANA'");
    abre();
    ASSERT_TRUE(localiza(janela, 1));
    focaPedido(janela, 56001);
    // The base case: straight after the search, what is on screen and what is stored agree.
    EXPECT_FALSE(PedidoAlterado(janela, janela->Q_ConsultaDetalhe));
    owner->exec("update merix_ven.estoque_reservado set quantidade_reservada = 13 where sequencial_item_pedido = 56101");
    // The check is given the query and no order number, so the focus is put back on the order
    // before each call.
    focaPedido(janela, 56001);
    EXPECT_TRUE(PedidoAlterado(janela, janela->Q_ConsultaDetalhe));
    // Back from 13 to the 12 on screen counts as unchanged: values are compared, not whether
    // something was written.
    owner->exec("update merix_ven.estoque_reservado set quantidade_reservada = 12 where sequencial_item_pedido = 56101");
    focaPedido(janela, 56001);
    EXPECT_FALSE(PedidoAlterado(janela, janela->Q_ConsultaDetalhe));
    // An item deleted in the order is still on screen: changed.
    owner->exec("delete from merix_ven.estoque_reservado where sequencial_item_pedido = 56101");
    focaPedido(janela, 56001);
    EXPECT_TRUE(PedidoAlterado(janela, janela->Q_ConsultaDetalhe));
}

TEST_F(ConsultaEstoqueTest, EditedOrderRefreshesItsRowsAndKeepsTheGrids) {
    exec("update merix_rh.funcionario set base_estoque_comercial = 'F' where username = 'ANA'");
    abre();
    ASSERT_TRUE(localiza(janela, 1));
    // The screen row is remembered so that the focus can be compared with it after the order
    // window closes.
    const int produto = linhaDoProduto(janela, 1);
    janela->grdFamiliaGrupo->focusViewRow(produto);
    focaPedido(janela, 56001);
    bool editado = false;
    // The click returns only when the order is closed, so the change has to come from this
    // callback. The item grows from 12 boxes and 300 kg to 20 and 500, which takes the product's
    // orders from 400 to 600 kg.
    modal::Watch edita([&](QWidget* w) {
        // While the order is open the reservation grows, as saving the order would make it.
        owner->exec("update merix_ven.estoque_reservado set quantidade_reservada = 20, quantidade_reservada_peso = 500"
                    " where sequencial_item_pedido = 56101");
        editado = true;
        w->close();
    });
    ui::Messages::clearLog();
    const bool ok = ui::dispatch([&] { janela->B_DetalhePedidoClick(); });
    // The watch ends here so that it cannot act on a later window; editado tells whether it ran at
    // all.
    edita.stop();
    EXPECT_TRUE(editado);
    EXPECT_TRUE(ok);
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    // The order rows were read again, the product row follows them, the grids are as they were.
    ASSERT_TRUE(janela->Q_ConsultaDetalhe.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(56101.0)));
    EXPECT_EQ(campo(janela->Q_ConsultaDetalhe, "QUANTIDADE_PEDIDO_CAIXA"), 20);
    EXPECT_EQ(janela->grdFamiliaGrupo->focusedViewRow(), produto);
    EXPECT_EQ(janela->Q_Consulta.FieldByName("SEQUENCIAL_PRODUTO").AsFloat(), 1);
    EXPECT_EQ(campo(janela->Q_Consulta, "PEDIDO_PESO"), 600);  // 500 + the shipped order's 100
    EXPECT_NE(janela->LayoutConsulta, nullptr);  // kept until the next search
    janela->B_LocalizaClick();
    EXPECT_EQ(janela->LayoutConsulta, nullptr);
    // Key 1 holds the warehouses again whatever the order windows put there.
    EXPECT_EQ(scalar("select count(*) from merix.clausula_in where chave = 1").asInt(), 2);
}

TEST_F(ConsultaEstoqueTest, WarehousePickerOffersTheOthersAndAppendsOrReplaces) {
    abre();
    // The picker works through this global window, so the test creates it first and frees and
    // clears it at the end.
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report();
    // Warehouses already in the memo are not offered and the picked ones go below them: "1" is
    // offered 2 and becomes "1\n2". A memo with 0 or nothing excludes none, and the picks replace
    // its text, so no 0 stays in front.
    struct Caso {
        const char* memo;
        std::vector<int64_t> oferecidos;
        const char* depois;
    } casos[] = {
        {"1", {2}, "1\n2"},
        {"0", {1, 2}, "1\n2"},
        {"", {1, 2}, "1\n2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.memo);
        janela->Memo1->setText(c.memo);
        std::vector<int64_t> oferecidos;
        TF_PesquisaGlobal5Report& f = *F_PesquisaGlobal5Report;
        // The zero timer waits for an event loop, and the first to run is the picker's own, so by
        // then its query is open and its buttons work.
        QTimer::singleShot(0, &f, [&] {
            for (f.Query.First(); !f.Query.Eof(); f.Query.Next()) oferecidos.push_back(f.Query.Fields(1).AsInteger());
            f.b_SelecionarTodos->Click();
            if (f.isVisible()) f.B_OK->Click();
        });
        janela->b_AlmoxarifadoClick();
        // The offered codes are compared as a list, so their order counts as well.
        EXPECT_EQ(oferecidos, c.oferecidos);
        EXPECT_EQ(janela->Memo1->Text(), c.depois);
    }
    // F3 in the memo opens the picker; cancelled, the memo stays.
    janela->Memo1->setText("1");
    bool f3 = false;
    QTimer::singleShot(0, F_PesquisaGlobal5Report, [&] {
        f3 = F_PesquisaGlobal5Report->isVisible();
        F_PesquisaGlobal5Report->Close();
    });
    int tecla = Qt::Key_F3;
    janela->Memo1KeyDown(tecla);
    EXPECT_TRUE(f3);
    EXPECT_EQ(janela->Memo1->Text(), "1");
    // A line that is not an integer stops before the search window opens.
    janela->Memo1->setText("1\n2.5");
    // Starts false and is set by the queued callback, which also closes the picker if it did open,
    // so that the test cannot hang.
    bool abriu = false;
    QTimer::singleShot(0, F_PesquisaGlobal5Report, [&] {
        abriu = F_PesquisaGlobal5Report->isVisible();
        if (abriu) F_PesquisaGlobal5Report->Close();
    });
    EXPECT_THROW(janela->b_AlmoxarifadoClick(), std::invalid_argument);
    // The exception left before any event loop ran, so the timer is still pending. It must fire
    // here: otherwise the check below would pass without having looked, and the callback would
    // later write to locals that are gone.
    QApplication::processEvents();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(janela->Memo1->Text(), "1\n2.5");
    F_PesquisaGlobal5Report->Free();
    F_PesquisaGlobal5Report = nullptr;
}

TEST_F(ConsultaEstoqueTest, RegionOrSectorCodeNamesItsRegionOrRefusesIt) {
    abre();
    // Segmentation 'R' looks the code up as a region and 'S' as a sector, which shows in the
    // refusal's text. Code 0 means all and needs no lookup. A null rotulo without a message means
    // that the expected name is read from the table.
    struct Caso {
        const char* segmentacao;
        double codigo;
        QString rotulo;
        std::string mensagem;
    } casos[] = {
        {"R", 0, QStringLiteral("< Todas >"), ""},
        {"R", 1, QString(), ""},
        {"R", 999, QString(), "Região de Venda Inválida !"},
        {"S", 999, QString(), "Setor de Venda Inválido !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.segmentacao) + " " + std::to_string(c.codigo));
        exec(std::string("update merix_ven.parametros set cota_estoque_segmentar = '") + c.segmentacao +
             "' where codigo_empresa = 1");
        // The window is opened anew in each case, after the parameter was written, so that it
        // starts with that segmentation.
        janela->Free();
        janela = nullptr;
        abre();
        janela->NumEdit1->setValue(c.codigo);
        ui::Messages::clearLog();
        // The x stands for an old name: it must give way to the new one or be emptied on refusal,
        // and a handler that left the label alone would be noticed.
        janela->l_DescVenda->setText(QStringLiteral("x"));
        // Setting the value from code does not move the focus, so the exit handler is called
        // directly.
        janela->NumEdit1Exit();
        if (c.mensagem.empty()) {
            EXPECT_TRUE(ui::Messages::log().empty());
            const QString esperado =
                !c.rotulo.isNull()
                    ? c.rotulo
                    : QString::fromStdString(
                          scalar("select nome from merix_fin.regiao_venda where sequencial_regiao_venda = 1").asString());
            EXPECT_EQ(janela->l_DescVenda->text(), esperado);
        } else {
            ASSERT_EQ(ui::Messages::log().size(), 1u);
            EXPECT_EQ(ui::Messages::log()[0].text, c.mensagem);
            EXPECT_TRUE(janela->l_DescVenda->text().isEmpty());
        }
    }
}

TEST_F(ConsultaEstoqueTest, ClientLinkShowsTheClientsDetailsAndFreesTheWindow) {
    exec("update merix_rh.funcionario set base_estoque_comercial = 'F' where username = 'ANA'");
    abre();
    ASSERT_TRUE(localiza(janela, 1));
    focaPedido(janela, 56001);
    std::map<std::string, QString> mostrado;
    QString titulo;
    // The window is gone when the click returns, so its title and texts are copied while it is
    // still open.
    modal::Watch fecha([&](QWidget* w) {
        titulo = w->windowTitle();
        // Stored by field name, so the checks do not depend on the order of the rows in the
        // window.
        for (ui::TDBText* t : F_ConsultaPedidosDetalheCliente->Valores)
            mostrado[t->DataField()] = t->text();
        w->close();
    });
    ui::DBGrid& g = *janela->grdPedidos;
    // The column is looked up by field, since its number changes whenever the grid's columns do.
    int coluna = -1;
    for (int c = 0; c < g.columnCount(); ++c)
        if (g.column(c).FieldName == "RAZAO_SOCIAL_CLIENTE") coluna = c;
    ASSERT_GE(coluna, 0);
    // Stands in for a mouse click on the client's name. The row comes from the current index, so
    // focaPedido has to have run before.
    emit g.clicked(g.model()->index(g.currentIndex().row(), coluna));
    // Without this, a window that never opened would show only as empty texts in the checks below.
    EXPECT_TRUE(fecha.fired());
    EXPECT_EQ(titulo, QStringLiteral("Detalhes do Cliente"));
    EXPECT_EQ(mostrado["CONTATO"], QStringLiteral("MARCOS"));
    // The address joins street and number.
    EXPECT_EQ(mostrado["ENDERECO"].toStdString(),
              scalar("select endereco || ' ' || numero from merix_fin.cliente where codigo_cliente = 501").asString());
    EXPECT_EQ(mostrado["UF"].toStdString(), scalar("select uf from merix_fin.cliente where codigo_cliente = 501").asString());
    EXPECT_EQ(F_ConsultaPedidosDetalheCliente, nullptr);
}

TEST_F(ConsultaEstoqueTest, RegionSearchPutsThePickedCodeAndItsName) {
    exec("update merix_ven.parametros set cota_estoque_segmentar = 'R' where codigo_empresa = 1");
    abre();
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    TF_PesquisaGlobal5& f = *F_PesquisaGlobal5;
    std::vector<int64_t> codigos;
    // The codes are gathered first because the walk ends behind the last row; Locate then puts the
    // cursor on region 2, which OK takes over.
    QTimer::singleShot(0, &f, [&] {
        for (f.Query.First(); !f.Query.Eof(); f.Query.Next()) codigos.push_back(f.Query.Fields(0).AsInteger());
        f.Query.Locate("Código", db::Value(int64_t(2)));
        f.B_OK->Click();
    });
    janela->SpeedButton1Click();
    EXPECT_EQ(codigos.front(), 0);  // "< Todas >" first
    EXPECT_EQ(janela->NumEdit1->Value(), 2);
    EXPECT_EQ(janela->l_DescVenda->text().toStdString(),
              scalar("select nome from merix_fin.regiao_venda where sequencial_regiao_venda = 2").asString());
    // Cancelled: nothing changes.
    QTimer::singleShot(0, &f, [&] { f.Close(); });
    janela->SpeedButton1Click();
    // The 2 from the first search must survive the cancelled one; it must not fall back to 0.
    EXPECT_EQ(janela->NumEdit1->Value(), 2);
    F_PesquisaGlobal5->Free();
    F_PesquisaGlobal5 = nullptr;
}

// The grid's column headed `titulo` under its band (-1 when none).
int colunaDe(ui::DBGrid& g, const QString& titulo) {
    // A heading holds its band's title and its own on separate lines, so only the last line is
    // compared. A heading without a band has one line and works the same way.
    for (int c = 0; c < g.model()->columnCount(); ++c)
        if (g.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split('\n').last().trimmed() == titulo)
            return c;
    return -1;
}

// The product grid as the clerk first sees it: on its first row, scrolled to the top, every
// description whole, and the delivery date written the Brazilian way.
TEST_F(ConsultaEstoqueTest, OpensOnTheFirstRowWithWholeDescriptions) {
    abre();
    // A fixed size and a turn of the event loop let the layout settle before positions and widths
    // are measured.
    janela->resize(1366, 768);
    QApplication::processEvents();
    ui::DBGrid& g = *janela->grdFamiliaGrupo;
    EXPECT_EQ(janela->Q_Consulta.RecNo(), 1);
    EXPECT_EQ(g.verticalScrollBar()->value(), 0);
    // Asks which row lies at the top pixel, so a grid scrolled by any means other than the bar is
    // noticed as well.
    EXPECT_EQ(g.rowAt(0), 0);
    const int descricao = colunaDe(g, QString::fromUtf8("Descrição"));
    ASSERT_GE(descricao, 0);
    int vistas = 0;
    for (int r = 0; r < g.model()->rowCount(); ++r) {
        if (g.columnSpan(r, 0) > 1) continue;  // a family or line row spans the columns
        const QString texto = g.model()->index(r, descricao).data(Qt::DisplayRole).toString();
        if (texto.isEmpty()) continue;
        ++vistas;
        // The text is measured in the grid's own font with 8 pixels to spare for the cell's
        // margins; a wider text would be cut off.
        EXPECT_LE(g.fontMetrics().horizontalAdvance(texto) + 8, g.columnWidth(descricao)) << texto.toStdString();
    }
    // Guards against an empty grid, in which the loop would have checked nothing.
    EXPECT_GT(vistas, 0);
    EXPECT_EQ(janela->cxDataEntrega->text().toStdString(), janela->cxDataEntrega->date().toString("dd/MM/yyyy").toStdString());
}

// The stock inquiry searched as a clerk does: one warehouse typed into the list, "Localizar"
// clicked. The products shown are those another workstation finds for that warehouse: the ones
// with stock there, and the ones reserved by orders due up to the delivery date wherever they lie.
TEST_F(ConsultaEstoqueTest, SearchedThroughItsControlsShowsWhatAnotherWorkstationFinds) {
    abre();
    // The narrow lists come first and both warehouses last, so each search must replace the
    // previous result, growing or shrinking it.
    struct Caso {
        const char* almoxarifados;
    } casos[] = {{"2"}, {"1"}, {"1\n2"}};
    // A second connection to the same database works out the expected products, independently of
    // the window and its key list.
    auto outra = walk::outraEstacao(path());
    for (const Caso& c : casos) {
        // One code a line, Enter between them.
        const QStringList linhas = QString::fromUtf8(c.almoxarifados).split('\n');
        walk::digita(janela->Memo1, linhas.first());
        for (int i = 1; i < linhas.size(); ++i) {
            walk::tecla(Qt::Key_Return, Qt::NoModifier, janela->Memo1);
            QTest::keyClicks(janela->Memo1, linhas[i]);
        }
        // Confirms the typing before the search, so that a lost key is reported as such and not as
        // wrong products.
        ASSERT_EQ(janela->Memo1->Text(), c.almoxarifados);
        walk::clica(janela->B_Localiza);
        ui::DBGrid& g = *janela->grdFamiliaGrupo;
        const int produto = colunaDe(g, QStringLiteral("Produto"));
        ASSERT_GE(produto, 0);
        // Read from the cells as displayed and not from the query, so the grid itself is under
        // test. Group rows span the columns and are skipped.
        std::set<std::string> mostrados;
        for (int r = 0; r < g.model()->rowCount(); ++r) {
            if (g.columnSpan(r, 0) > 1) continue;
            const QString t = g.model()->index(r, produto).data(Qt::DisplayRole).toString();
            if (!t.isEmpty()) mostrados.insert(t.toStdString());
        }
        // The memo's lines become the list of an in clause: "1\n2" turns into "1,2".
        const std::string lista = QString::fromUtf8(c.almoxarifados).replace('\n', ',').toStdString();
        std::set<std::string> esperados;
        // Written apart from the window's own statement. An order without a delivery date counts
        // by its issue date, and the limit is 30 days from today. Stock only has to differ from
        // zero, so a negative balance keeps a product in, and a product with no value in principal
        // counts as a principal one.
        auto cur = outra->execute(
            "select p.codigo_produto from merix_ven.produto p, merix_mat.material m"
            " where m.codigo_material = p.codigo_material and m.tipo_material = 'P' and nvl(p.principal, 1) = 1"
            "   and (p.sequencial_produto in (select r.sequencial_produto_principal"
            "                                   from merix_ven.estoque_reservado r, merix_ven.pedido pe"
            "                                  where pe.sequencial_pedido = r.sequencial_pedido"
            "                                    and nvl(pe.data_entrega, pe.data_emissao) <= trunc(sysdate) + 30)"
            "        or (m.codigo_almoxarifado in (" + lista + ")"
            "            and (select nvl(sum(e.peso), 0) from merix_mat.movimento_estoque e"
            "                  where e.sequencial_produto = p.sequencial_produto) <> 0))");
        while (cur->next()) esperados.insert(cur->value(0).asString());
        EXPECT_EQ(mostrados, esperados) << c.almoxarifados;
    }
}
