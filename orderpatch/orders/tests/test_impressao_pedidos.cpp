// The order print dialog: which layout its choices print, the matrix blocks and their page
// placement, the page reports' text read back from PDF, and the printed mark.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "ListaPedidosTest.h"
#include "OrdersTest.h"
#include "framework/U_MERIX.h"
#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/print/Preview.h"

namespace {

class ImpressaoPedidos : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        print::TRDprint::SetSetupHook([](print::TRDprint&) { return true; });
    }
    void TearDown() override {
        print::TRDprint::SetSetupHook(nullptr);
        report::TReport::setPrinterPdfRedirect({});
        OrdersTest::TearDown();
    }
    void Escolhe(std::initializer_list<double> pedidos) {
        U_MERIX::LimpaClausulaIn(2);
        for (double p : pedidos) U_MERIX::InsereClausulaIn(2, db::Value(p));
    }
    double Impresso(double pedido) {
        return scalar("SELECT NVL(IMPRESSO, 0) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                      std::to_string(int(pedido)))
            .asFloat();
    }
    // The text of a PDF, page by page.
    static QStringList PaginasPdf(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        QString texto = QString::fromUtf8(p.readAllStandardOutput());
        QStringList paginas = texto.split(QChar('\f'));
        if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
        return paginas;
    }
};

// A line of texts at their columns (from 1), the last one right-aligned to column 80.
std::string Colunas(std::initializer_list<std::pair<int, std::string>> textos, const std::string& direita = {}) {
    std::string s;
    auto poe = [&s](int coluna, const std::string& t) {
        if (int(s.size()) < coluna - 1) s.resize(coluna - 1, ' ');
        s += t;
    };
    for (const auto& [c, t] : textos) poe(c, t);
    if (!direita.empty()) poe(80 - int(direita.size()) + 1, direita);
    return s;
}

std::string Linha(const print::Page& p, int row) {
    std::string s = p.line(row);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TEST_F(ImpressaoPedidos, CasasDecimaisCountsTheUnitPricesDecimals) {
    const std::pair<double, int> casos[] = {{30, 1}, {30.5, 1}, {10.25, 2}, {2.675, 3}, {12.3456, 4}, {0.00001, 4}};
    for (const auto& [valor, casas] : casos)
        EXPECT_EQ(TF_DigitacaoPedidoParametroRelatorio::CasasDecimais(valor), casas) << valor;
}

// Three orders, two per page: blocks at rows 1 and 35 of page 1, the third at row 1 of page 2.
TEST_F(ImpressaoPedidos, MatrixPrintsTwoOrdersPerPage) {
    Escolhe({51002, 51003, 51004});
    TF_DigitacaoPedidoParametroRelatorio f;
    f.CodigoEmpresa = 2;
    f.FormShow();
    f.RadioGroup1->setItemIndex(1);
    EXPECT_EQ(f.RadioGroup2->ItemIndex(), 2);  // the matrix layout prints two per page
    f.RDprint1.Destino = print::Destination::memory();
    f.B_ImprimeClick();
    const print::Job& job = f.RDprint1.LastJob();
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(f.RDprint1.TamanhoQteLinhas, 66);
    const print::Page& p1 = job.pages[0];
    EXPECT_EQ(Linha(p1, 2).substr(0, 13), " PEDIDO 51002");
    EXPECT_EQ(Linha(p1, 36).substr(0, 13), " PEDIDO 51003");
    EXPECT_EQ(Linha(job.pages[1], 2).substr(0, 13), " PEDIDO 51004");
    EXPECT_EQ(Linha(p1, 3), std::string(80, '-'));
    EXPECT_EQ(Linha(p1, 9).substr(0, 20), " PRODUTO DESCRIÇÃO");
    // Item rows: code, description, unit, quantity and the price right-aligned to column 80.
    EXPECT_EQ(Linha(p1, 11), Colunas({{2, "1010"}, {10, "CARNE BOVINA TRASEIRO RESFRIADO"}, {52, "KG"}, {60, "60,00"}},
                                     "30,00"));
    EXPECT_EQ(Linha(p1, 12), Colunas({{2, "2030"}, {10, "FIGADO BOVINO CONGELADO"}, {52, "CX"}, {60, "5,00"}}, "10,00"));
    EXPECT_EQ(Linha(p1, 2), Colunas({{2, "PEDIDO 51002"}}, "DATA " + scalar("SELECT TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')"
                                                                          " FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51002").asString()));
    EXPECT_EQ(Linha(p1, 29), "  FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    EXPECT_EQ(Linha(p1, 30), "  NAO ACEITAREMOS RECLAMACOES POSTERIORES");
    EXPECT_EQ(Linha(p1, 63), "  FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    // The matrix print went out: the three orders are marked printed, the others not.
    for (double p : {51002, 51003, 51004}) EXPECT_EQ(Impresso(p), 1) << p;
    EXPECT_EQ(Impresso(51001), 0);
}

// An order of 25 items: 17 item rows, "**Continua**" right-aligned on the block's row 27, the
// other 8 from row 11 of a new page, then the closing lines; the next order follows on that page.
TEST_F(ImpressaoPedidos, MatrixContinuesALongOrderOnANewPage) {
    owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51002");
    for (int i = 1; i <= 25; ++i)
        owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                    " TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (" + std::to_string(90000 + i) +
                    ", 51002, 1, 'P', " + std::to_string(i) + ", " + (i == 25 ? "12.3456" : "30") + ")");
    Escolhe({51002, 51003});
    TF_DigitacaoPedidoParametroRelatorio f;
    f.CodigoEmpresa = 2;
    f.FormShow();
    f.RadioGroup1->setItemIndex(1);
    f.RDprint1.Destino = print::Destination::memory();
    f.B_ImprimeClick();
    const print::Job& job = f.RDprint1.LastJob();
    ASSERT_EQ(job.pages.size(), 2u);
    const print::Page& p1 = job.pages[0];
    const print::Page& p2 = job.pages[1];
    EXPECT_EQ(Linha(p1, 11).substr(0, 10), " 1010    C");
    EXPECT_EQ(Linha(p1, 27).substr(59, 6), "17,00 ");
    EXPECT_EQ(Linha(p1, 28), std::string(68, ' ') + "**Continua**");
    EXPECT_EQ(Linha(p1, 29), "");  // no closing line under a full block
    EXPECT_EQ(Linha(p2, 11).substr(59, 6), "18,00 ");
    EXPECT_EQ(Linha(p2, 18).substr(59, 6), "25,00 ");
    // A price with four decimals makes every price of the order print with four.
    EXPECT_EQ(Linha(p2, 18).substr(70), "   12,3456");
    EXPECT_EQ(Linha(p1, 11).substr(70), "   30,0000");
    EXPECT_EQ(Linha(p2, 29), "  FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    EXPECT_EQ(Linha(p2, 36).substr(0, 13), " PEDIDO 51003");
}

// "Contínuo" is refused for the matrix layout; a model-B company fixes layout and format.
TEST_F(ImpressaoPedidos, ChoicesFollowTheLayoutAndTheCompanysModel) {
    {
        TF_DigitacaoPedidoParametroRelatorio f;
        f.CodigoEmpresa = 2;
        f.FormShow();
        EXPECT_FALSE(f.CheckBox2->isEnabled());
        f.RadioGroup1->setItemIndex(2);
        EXPECT_TRUE(f.CheckBox2->isEnabled());
        EXPECT_EQ(f.RelatorioEscolhido(), &f.Report2);
        f.RadioGroup1->setItemIndex(1);
        EXPECT_FALSE(f.CheckBox2->isEnabled());
        EXPECT_EQ(f.RelatorioEscolhido(), nullptr);
        f.RadioGroup2->setItemIndex(0);
        EXPECT_EQ(f.RadioGroup2->ItemIndex(), 2);
        ASSERT_FALSE(ui::Messages::log().empty());
        EXPECT_EQ(ui::Messages::log().back().text, "Opção não permitida para \"Venda (Matricial)\"");
    }
    TF_DigitacaoPedidoParametroRelatorio b;
    b.CodigoEmpresa = 2;
    b.ModeloImpressao = "B";
    b.RadioGroup1->setItemIndex(2);
    b.FormShow();
    EXPECT_EQ(b.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(b.RadioGroup2->ItemIndex(), 1);
    EXPECT_FALSE(b.RadioGroup1->isEnabled());
    EXPECT_FALSE(b.RadioGroup2->isEnabled());
    EXPECT_EQ(b.RelatorioEscolhido(), &b.RepModeloB);
}

// "Venda" for two orders printed to PDF: each order with its own header, items, totals and its
// own registration note; only the printed orders are marked, and a preview marks nothing.
TEST_F(ImpressaoPedidos, SalePagesReadBackFromPdfAndMarkOnlyWhatWasPrinted) {
    // The liver gets an ICMS rule; order 51003 is of region 1 while its client is of region 2, so
    // no rule applies to its items.
    owner->exec("INSERT INTO MERIX_VEN.ITEM_GRUPO_ICMS (CODIGO_GRUPO_ICMS, UF, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO)"
                " VALUES (20, 'SP', 1, 35)");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 51003");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_PEDIDO = 'ENTREGAR CEDO', OBSERVACAO_NOTA = 'NF UNICA'"
                " WHERE SEQUENCIAL_PEDIDO = 51002");
    Escolhe({51002, 51003});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("venda.pdf"));
    TF_DigitacaoPedidoParametroRelatorio f;
    f.CodigoEmpresa = 2;
    f.FormShow();
    f.RadioGroup2->setItemIndex(1);

    // Preview closed without printing.
    modal::Watch fecha([](QWidget* w) { w->close(); });
    f.B_VisualizaClick();
    EXPECT_TRUE(fecha.fired());
    EXPECT_EQ(Impresso(51002), 0);
    EXPECT_EQ(Impresso(51003), 0);

    report::TReport::setPrinterPdfRedirect(pdf);
    f.B_ImprimeClick();
    const QStringList paginas = PaginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 2);  // one order per page
    const QString& p1 = paginas[0];
    for (const char* t : {"Pedidos de Venda", "Número Pedido:", "51002", "Ordem de Entrega:", "Situação:",
                          "Empresa:", "2 - Frigo Taquari Filial Norte Ltda", "11.222.333/0002-62", "Data Emissão:",
                          "Val.Unitário", "CARNE BOVINA TRASEIRO RESFRIADO", "60,000", "1.800,00", "TOTAL",
                          "2.400,00", "Observações", "PEDIDO: ENTREGAR CEDO", "FATURAMENTO: NF UNICA",
                          "KORVANTI Software"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t << "\n" << p1.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("Divergência"))) << p1.toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("51003")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("* Divergência: Favor Verificar !"))) << paginas[1].toStdString();
    EXPECT_EQ(Impresso(51002), 1);
    EXPECT_EQ(Impresso(51003), 1);
    EXPECT_EQ(Impresso(51004), 0);
}

// The picking list with "Somente Pedidos não Impressos" leaves out what was printed; with every
// chosen order printed the report is empty.
TEST_F(ImpressaoPedidos, PickingListOfUnprintedOrdersOnly) {
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO = 51002");
    Escolhe({51002, 51003});
    TF_DigitacaoPedidoParametroRelatorio f;
    f.CodigoEmpresa = 2;
    f.FormShow();
    f.RadioGroup1->setItemIndex(2);
    f.CheckBox2->setChecked(true);
    modal::Watch fecha([](QWidget* w) { w->close(); });
    f.B_VisualizaClick();
    QStringList textos;
    for (int i = 0; i < f.Report2.PageCount(); ++i) textos += f.Report2.page(i).texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("51003")));
    EXPECT_FALSE(textos.contains(QStringLiteral("51002")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Qtde. Solicitada")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Val.Unitário")));

    owner->exec("UPDATE MERIX_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO = 51003");
    modal::Watch fecha2([](QWidget* w) { w->close(); });
    f.B_VisualizaClick();
    EXPECT_EQ(f.Linhas.rowCount(), 0);
}

// Model B: item count, rates, IPI value and the item total with the freight share.
TEST_F(ImpressaoPedidos, ModelBReportCarriesTaxesAndFreight) {
    owner->exec("UPDATE MERIX.CONFIG_MERIX SET RECUPERA_IPI = 1");
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET INCIDE_IPI = 1 WHERE CODIGO_EMPRESA = 2");
    owner->exec("INSERT INTO MERIX_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO,"
                " ALIQUOTA_IPI) VALUES (990, '02011000', 10)");
    owner->exec("UPDATE MERIX_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 990 WHERE SEQUENCIAL_PRODUTO = 1");
    owner->exec("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA = 12 WHERE UF = 'SP'");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET TIPO_FRETE = 'C', VALOR_FRETE = 240 WHERE SEQUENCIAL_PEDIDO = 51002");
    Escolhe({51002});
    TF_DigitacaoPedidoParametroRelatorio f;
    f.CodigoEmpresa = 2;
    f.ModeloImpressao = "B";
    f.FormShow();
    modal::Watch fecha([](QWidget* w) { w->close(); });
    f.B_VisualizaClick();
    ASSERT_EQ(f.Linhas.rowCount(), 2);
    auto texto = [&f](int r, const char* c) { return f.Linhas.text(r, c).toStdString(); };
    // 60 kg at 30.00 = 1800.00, a share of 1800/2400 of 240 = 180.00; IPI 10% of 1800 plus 10% of
    // the share: 198.00; item total 1800 + 198 + 180.
    EXPECT_EQ(texto(0, "ITEM"), "01");
    EXPECT_EQ(texto(0, "COD_NOME_PRODUTO"), "1010 CARNE BOVINA TRASEIRO RESFRIADO");
    EXPECT_EQ(texto(0, "ALIQ_IPI"), "10,00");
    EXPECT_EQ(texto(0, "VALOR_IPI"), "198,00");
    EXPECT_EQ(texto(0, "TOTAL_ITEM"), "2.178,00");
    EXPECT_EQ(texto(1, "ITEM"), "02");
    EXPECT_EQ(texto(1, "ALIQ_IPI"), "0,00");
    EXPECT_EQ(texto(1, "TOTAL_ITEM"), "660,00");
    EXPECT_EQ(texto(0, "QUANTIDADE_B"), "60,00");
    QStringList textos = f.RepModeloB.page(0).texts();
    for (const char* t : {"Ordem Entrega:", "Emissão:", "Tabela de Preço:", "ICMS (%)", "Total Item", "Usuário: ",
                          "ANA", "2.838,00"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " in " << textos.join('|').toStdString();
}

// The order list's "&Imprime" hands the marked orders (or the focused one) to the dialog.
TEST_F(ListaPedidosTest, ListPrintHandsOverTheMarkedOrders) {
    lista->B_LocalizaClick();
    ASSERT_FALSE(lista->MainTable.IsEmpty());
    auto chaves = [this] {
        std::vector<double> v;
        db::Query q("Data_Base");
        q.SQL.Add("SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2 ORDER BY NUMERO");
        q.Open();
        for (; !q.Eof(); q.Next()) v.push_back(q.Fields(0).AsFloat());
        return v;
    };
    std::vector<double> semMarca, comMarca;
    lista->MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(51003.0));
    modal::Watch w1([&](QWidget*) {
        semMarca = chaves();
        F_DigitacaoPedidoParametroRelatorio->B_Sair->Click();
    });
    lista->B_Print->Click();
    ASSERT_TRUE(w1.fired());
    lista->MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(51002.0));
    lista->MarcaImpressao(lista->MainTable.currentRow(), true);
    lista->MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(51007.0));
    lista->MarcaImpressao(lista->MainTable.currentRow(), true);
    modal::Watch w2([&](QWidget*) {
        comMarca = chaves();
        F_DigitacaoPedidoParametroRelatorio->B_Sair->Click();
    });
    lista->B_Print->Click();
    ASSERT_TRUE(w2.fired());
    EXPECT_EQ(semMarca, (std::vector<double>{51003}));
    // 51007 is listed once per invoice and counted once.
    EXPECT_EQ(comMarca, (std::vector<double>{51002, 51007}));
}
