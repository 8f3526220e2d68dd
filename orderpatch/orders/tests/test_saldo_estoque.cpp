// The order list's stock balance: which quota split it shows, what each row says, the report's
// alternating rows, and the list's button that opens it.
#include <gtest/gtest.h>

#include <QDate>

#include "ListaPedidosTest.h"
#include "OrdersTest.h"
#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoConsultaSaldo.h"

namespace {

// Today as a whole day count from 30 December 1899, the form the dialog's date takes; 1 January
// 1900 would be 2. There is no time of day in it.
double Hoje() { return double(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

// One balance row as the tests compare it. The defaulted comparison is exact even for the doubles,
// which holds because the expected figures are whole numbers. The field order must follow the
// braces in Linhas and in the cases.
struct Linha {
    std::string produto;
    double estoque, vendidos, disponivel;
    bool operator==(const Linha&) const = default;
};

// Reads the rows in the dataset's own order, so the expected lists check the sorting too. A
// missing or closed dataset gives an empty list, the same result as an open one without rows. The
// cursor is left past the last row.
std::vector<Linha> Linhas(TF_DigitacaoPedidoConsultaSaldo& f) {
    std::vector<Linha> v;
    db::Dataset* q = f.DS_ConsultaEstoque->DataSet();
    if (!q || !q->Active()) return v;
    for (q->First(); !q->Eof(); q->Next())
        v.push_back({q->FieldByName("DESCRICAO_PRODUTO").AsString(), q->FieldByName("ESTOQUE").AsFloat(),
                     q->FieldByName("VENDIDOS").AsFloat(), q->FieldByName("DISPONIVEL").AsFloat()});
    return v;
}

// One split setting with the selection typed for it and the rows expected. Region and team are
// texts, since some cases carry spaces or letters; the one the split does not use is "0".
struct CasoSaldo {
    const char* name;
    const char* filtro;  // the company's split
    const char* regiao;
    const char* equipe;
    std::vector<Linha> linhas;
    // Null skips the header checks, as the cases without rows must.
    const char* cabecalho;  // REGIAO_VENDA / EQUIPE_VENDA of the rows
};

// Adds nothing to OrdersTest but the parameter, so each case starts from the same set-up.
class SaldoEstoque : public OrdersTest, public ::testing::WithParamInterface<CasoSaldo> {};

}  // namespace

TEST_P(SaldoEstoque, ShowsTheShareOfTheChosenSplit) {
    const CasoSaldo& c = GetParam();
    db::ParamList p;
    p.add("F", db::Value(c.filtro));
    // Company 2 is also the company of the selection below, and the split has to be stored before
    // FormShow runs, because the rows are read right after it.
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = :F WHERE CODIGO_EMPRESA = 2", &p);
    TF_DigitacaoPedidoConsultaSaldo f;
    f.Escolha = TF_DigitacaoPedidoConsultaSaldo::Selecao{2, Hoje(), c.regiao, c.equipe};
    f.FormShow();
    EXPECT_EQ(Linhas(f), c.linhas);
    if (c.cabecalho) {
        db::Dataset* q = f.DS_ConsultaEstoque->DataSet();
        ASSERT_NE(q, nullptr);
        // Linhas ran the cursor to the end, so it must go back to the first row before fields are
        // read.
        q->First();
        // The header column depends on the split: "R" fills the region column, otherwise the team
        // column is read.
        const char* campo = std::string(c.filtro) == "R" ? "REGIAO_VENDA" : "EQUIPE_VENDA";
        EXPECT_EQ(q->FieldByName(campo).AsString(), c.cabecalho);
        EXPECT_EQ(q->FieldByName("USUARIO").AsString(), "ANA");
    }
}

// Region 1: the rear beef sold beyond its share (40 + 5 reallocated − 52), the fore beef with no
// initial share left out although 10 were reallocated to it, the liver without reallocation.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaldoEstoque,
    ::testing::Values(
        CasoSaldo{"Regiao", "R", "1", "0",
                  {{"001010-CARNE BOVINA TRASEIRO RESFRIADO", 45, 52, -7}, {"002030-FIGADO BOVINO CONGELADO", 30, 12, 18}},
                  "001 - CAPITAL SP"},
        CasoSaldo{"RegiaoComEspacos", "R", " 2 ", "0", {{"002030-FIGADO BOVINO CONGELADO", 50, 0, 50}}, nullptr},
        CasoSaldo{"SemRegiao", "R", "0", "0", {}, nullptr},
        // A region text that is not a whole number shows nothing instead of a conversion error.
        CasoSaldo{"RegiaoNaoNumerica", "R", "1A", "0", {}, nullptr},
        CasoSaldo{"Equipe", "E", "0", " 10",
                  {{"001020-CARNE BOVINA DIANTEIRO RESFRIADO", 50, 50, 0},
                   {"001010-CARNE BOVINA TRASEIRO RESFRIADO", 60, 20, 40}},
                  nullptr},
        CasoSaldo{"OutroFiltro", "X", "1", "10", {}, nullptr}),
    [](const ::testing::TestParamInfo<CasoSaldo>& i) { return std::string(i.param.name); });

// Uses the selection of the "Regiao" case, which gives two rows, enough to see both colours once.
TEST_F(OrdersTest, StockBalanceReportAlternatesGreyAndWhiteRows) {
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R' WHERE CODIGO_EMPRESA = 2");
    TF_DigitacaoPedidoConsultaSaldo f;
    f.Escolha = TF_DigitacaoPedidoConsultaSaldo::Selecao{2, Hoje(), "1", "0"};
    f.FormShow();
    // Two passes: the colours start over with every generation.
    for (int passe = 0; passe < 2; ++passe) {
        f.RB_RelatorioR.Reset();
        ASSERT_EQ(f.RB_RelatorioR.PageCount(), 1);
        const report::RenderedPage& pg = f.RB_RelatorioR.page(0);
        std::vector<QColor> fundos;
        // Keeps the background fills alone, in drawing order; texts and other drawn items do not
        // count.
        for (const auto& d : pg.items)
            if (d.kind == report::Drawn::Kind::Fill) fundos.push_back(d.color);
        // Two rows give exactly two fills, grey first. If the second pass went on from the first
        // one's colour instead of starting over, the order could turn round and fail here.
        EXPECT_EQ(fundos, (std::vector<QColor>{QColor(219, 219, 219), QColor(Qt::white)}));
        const QStringList textos = pg.texts();
        for (const char* t : {"Saldo Estoque", "Região de Venda:", "001 - CAPITAL SP", "Saldo para Venda",
                              "Merix - Sistemas Corporativos - RB", "ANA", "-7", "001010-CARNE BOVINA TRASEIRO RESFRIADO"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " in " << textos.join('|').toStdString();
    }
}

// The list's "Est&oque" opens the balance for the list's company and date.
TEST_F(ListaPedidosTest, StockButtonOfTheOrderListOpensTheBalance) {
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R' WHERE CODIGO_EMPRESA = 2");
    // The list's search field and text stand in for the selection: region "1", as in the "Regiao"
    // case.
    lista->ComboCampo->setItemIndex(digitacao::cpRegiao);
    lista->Word_Search->setText(QStringLiteral("1"));
    bool aberta = false;
    std::string legenda;
    size_t linhas = 0;
    // The watch acts while the dialog is open. Title and row count must be taken here, because the
    // global pointer is null again once the dialog has closed, and the click on B_Sair is what
    // closes it.
    modal::Watch watch([&](QWidget* w) {
        aberta = F_DigitacaoPedidoConsultaSaldo != nullptr && w == F_DigitacaoPedidoConsultaSaldo;
        legenda = w->windowTitle().toStdString();
        if (!F_DigitacaoPedidoConsultaSaldo) return;
        linhas = Linhas(*F_DigitacaoPedidoConsultaSaldo).size();
        F_DigitacaoPedidoConsultaSaldo->B_Sair->Click();
    });
    // Returns after the dialog has closed, so the captured values can be checked from here on.
    lista->B_Pesquisa_Principal->Click();
    ASSERT_TRUE(watch.fired());
    EXPECT_TRUE(aberta);
    EXPECT_EQ(legenda, "Consulta Saldo Estoque");
    // The same two rows that region 1 shows in the "Regiao" case.
    EXPECT_EQ(linhas, 2u);
    EXPECT_EQ(F_DigitacaoPedidoConsultaSaldo, nullptr);
}
