// The run-time listing of a grid: columns, landscape switch, empty data, the browse's Print button.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>

#include <filesystem>

#include "framework/U_Listagem.h"
#include "framework/U_Listagem5.h"
#include "framework/tests/BasesFixture.h"
#include "platform/report/Viewer.h"

namespace {

// Runs one small query and a three-column grid through both generations of the listing and checks
// what is printed. SetUp wires query, data source and grid; listagem builds a report from that
// grid, and textoPdf turns a report into plain text that the assertions can search. Tests that
// care about positions read the report's bands and rendered pages directly instead. SetUp has to
// finish before listagem runs, since both of its branches read the grid.
class ListagemTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        q.SQL.Add("SELECT CODIGO, DESCRICAO, CODIGO * 111 + 7000 PESO FROM MERIX_VEN.TESTE_UNIDADE ORDER BY CODIGO");
        q.Open();
        ds.setDataSet(&q);
        gridp = std::make_unique<ui::DBGrid>();
        grid_ = gridp.get();
        grid_->setDataSource(&ds);
        grid_->addColumn("CODIGO", QStringLiteral("Código"), 60);
        grid_->addColumn("DESCRICAO", QStringLiteral("Descrição"), 200);
        // PESO is fetched but not visible, so it reaches a printout only if the listing ignores
        // Visible. The row with CODIGO 3 gives 3 * 111 + 7000 = 7333, the value the hidden-column
        // test looks for.
        grid_->addColumn("PESO", QStringLiteral("Peso oculto"), 60).Visible = false;
        grid_->columnsChanged();
    }
    // The listing of the grid, of either generation.
    std::unique_ptr<TF_Relatorio_Default> listagem(bool geracao5) {
        if (geracao5) {
            auto l = std::make_unique<TF_Listagem5>();
            l->CriaRelatorio(*grid_);
            return l;
        }
        auto l = std::make_unique<TF_Listagem>();
        l->CriaRelatorio(*grid_);
        return l;
    }
    // The text of the PDF file.
    std::string textoPdf(TF_Relatorio_Default& r) {
        const std::string pdf = (std::filesystem::path(path()).parent_path() / "listagem.pdf").string();
        r.ExportaPdf(QString::fromStdString(pdf));
        // The marker holds none of the expected texts, so a missing export fails the searches and
        // is named in their messages.
        if (!std::filesystem::exists(pdf)) return "<no file>";
        QProcess p;
        // pdftotext has to be on the PATH; the last argument sends the text to standard output,
        // which is read once the process ends or 30 seconds have passed.
        p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
        p.waitForFinished(30000);
        return p.readAllStandardOutput().toStdString();
    }
    db::Query q{"Data_Base"};
    db::DataSource ds;
    // Declared after q and ds, so it is destroyed before them and the grid never outlives the data
    // source it points to.
    std::unique_ptr<ui::DBGrid> gridp;
    ui::DBGrid* grid_ = nullptr;
};

TEST_F(ListagemTest, HiddenColumnIsPrintedByTheFifthGenerationOnly) {
    struct Caso {
        bool geracao5;
        bool comOculta;
    };
    for (Caso c : {Caso{false, false}, Caso{true, true}}) {
        std::unique_ptr<TF_Relatorio_Default> r = listagem(c.geracao5);
        r->setTitulo(QStringLiteral("Listagem Unidades"));
        const std::string t = textoPdf(*r);
        EXPECT_NE(t.find("Listagem Unidades"), std::string::npos) << t;
        EXPECT_NE(t.find("Descrição"), std::string::npos) << t;
        EXPECT_NE(t.find("D'AVILA"), std::string::npos) << t;
        EXPECT_NE(t.find("MERIX - Sistemas Corporativos"), std::string::npos) << t;
        EXPECT_NE(t.find("Página:"), std::string::npos) << t;
        // Compares two booleans, so the same line demands the column for the fifth generation and
        // its absence for the other.
        EXPECT_EQ(t.find("Peso oculto") != std::string::npos, c.comOculta) << t;
        EXPECT_EQ(t.find("7333") != std::string::npos, c.comOculta) << "the hidden column's values";
    }
}

TEST_F(ListagemTest, WideGridTurnsLandscapeOnceAndLeavesOutWhatStillDoesNotFit) {
    grid_->Columns().clear();
    for (const char* f : {"CODIGO", "DESCRICAO", "PESO", "CODIGO"}) grid_->addColumn(f, QString::fromLatin1(f), 300);
    grid_->columnsChanged();
    TF_Listagem l;
    // Has to be read before CriaRelatorio, which moves this footer item when it turns the page.
    const double antes = l.QuickRep1.PageFooter.find("QRSysData2")->left;
    l.CriaRelatorio(*grid_);
    EXPECT_EQ(l.QuickRep1.Page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(l.DetailBand1.items.size(), 3u);
    EXPECT_EQ(l.ColumnHeaderBand1.items.size(), 3u);
    // 25.4 / 96 converts 1/96 inch units to millimetres, so the item must move by 328 * 25.4 / 96
    // = 86.78 mm. A shift applied twice would give about 173.57 and fail.
    EXPECT_NEAR(l.QuickRep1.PageFooter.find("QRSysData2")->left - antes, 328 * 25.4 / 96, 0.01);
    // Labels and field texts share left and width; each starts after the one before.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(l.DetailBand1.items[k].left, l.ColumnHeaderBand1.items[k].left);
        if (k) {
            EXPECT_GT(l.DetailBand1.items[k].left, l.DetailBand1.items[k - 1].left + l.DetailBand1.items[k - 1].width);
        }
    }
    // The column without room is dropped, not carried over to a second page.
    EXPECT_EQ(l.QuickRep1.PageCount(), 1);
}

TEST_F(ListagemTest, EmptyDataPrintsNothingInGeneration2AndHeaderAndFooterInGeneration5) {
    q.Close();
    // The condition matches no row, but the result keeps the three column names, so the grid's
    // columns still find their fields. Grid and data source stay attached to q and need no new
    // wiring.
    q.SQL.setText("SELECT CODIGO, DESCRICAO, CODIGO PESO FROM MERIX_VEN.TESTE_UNIDADE WHERE 1 = 0");
    q.Open();
    TF_Listagem l2;
    l2.CriaRelatorio(*grid_);
    EXPECT_FALSE(l2.TemPaginas());
    TF_Listagem5 l5;
    l5.CriaRelatorio(*grid_);
    l5.setTitulo(QStringLiteral("Listagem Vazia"));
    EXPECT_TRUE(l5.TemPaginas());
    const std::string t = textoPdf(l5);
    EXPECT_NE(t.find("Listagem Vazia"), std::string::npos) << t;
    EXPECT_NE(t.find("Emissão:"), std::string::npos) << t;
}

TEST_F(ListagemTest, PrintButtonOfTheBrowsePreviewsTheTitledListing) {
    TF_CadUnidade5 w;
    w.Show();
    QStringList textos;
    // Registered before the click, because Click returns only after the preview is closed. The
    // texts are copied out while the window exists, and closing it lets the test go on.
    quandoModal([&](QWidget* top) {
        auto* p = dynamic_cast<report::TPreviewWindow*>(top);
        ASSERT_NE(p, nullptr);
        textos = p->viewer()->Report()->page(0).texts();
        p->close();
    });
    w.B_Print->Click();
    EXPECT_TRUE(textos.contains(QStringLiteral("Listagem Unidades"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("D'AVILA"))) << textos.join('|').toStdString();
    // The click must leave no listing behind in the global pointer.
    EXPECT_EQ(F_Listagem5, nullptr);
    w.Hide();
}

}  // namespace

namespace {
QByteArray pngVermelho() {
    // The picture is twice as wide as high. The box expected from generation 2, 36 by 18, has the
    // same ratio; the 50 by 27 of generation 5 does not.
    QImage red(6, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");
    return out;
}
}  // namespace

// The listing's header prints the current company's logo in its box at the top left; a company
// without a readable logo prints the listing without it.
TEST_F(ListagemTest, HeaderPrintsTheCompanyLogo) {
    struct Caso {
        const char* nome;
        QByteArray logo;  // empty: none
        bool geracao5;
        QRectF caixa;     // empty: no image
    } casos[] = {
        {"png, generation 2", pngVermelho(), false, QRectF(0, 1, 36, 18)},
        {"png, generation 5", pngVermelho(), true, QRectF(0, 1, 50, 27)},
        {"no logo", {}, true, {}},
        {"not a picture", QByteArray("not an image"), false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Query upd("Data_Base");
        upd.SQL.Add("UPDATE MERIX_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = MERIX.PKG_MERIX.GET_EMPRESA");
        // Every case writes the same company row, so the cases without a picture must overwrite
        // the logo left by the one before. Clear binds null instead of an empty blob.
        if (c.logo.isEmpty())
            upd.ParamByName("LOGO").Clear();
        else
            upd.ParamByName("LOGO").AsBlob(db::Blob(c.logo.begin(), c.logo.end()));
        upd.ExecSQL();
        std::unique_ptr<TF_Relatorio_Default> r = listagem(c.geracao5);
        // The page belongs to the report, so r must stay alive while p is used.
        const report::RenderedPage& p = r->QuickRep1.page(0);
        std::vector<QRectF> imagens;
        // Drawn rectangles count from the paper's edge; taking off the margins makes them
        // comparable with caixa. An image at the left margin and 1 below the top margin becomes
        // (0, 1).
        for (const auto& d : p.items)
            if (d.kind == report::Drawn::Kind::Image)
                imagens.push_back(d.rect.translated(-r->QuickRep1.Page.marginLeft, -r->QuickRep1.Page.marginTop));
        // A default QRectF has no width or height and so counts as empty, which marks the cases
        // that expect no image.
        if (c.caixa.isEmpty()) {
            EXPECT_TRUE(imagens.empty());
        } else {
            ASSERT_EQ(imagens.size(), 1u);
            EXPECT_EQ(imagens[0], c.caixa);
        }
    }
}
