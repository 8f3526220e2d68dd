#include "platform/print/RDprint.h"

#include "PrintTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

using namespace print;
using printtest::readFile;

namespace {

// A 5 x 10 form at the default pitch, on a printer whose carriage prints those 10 columns.
TRDprint& small(TRDprint& p) {
    p.TamanhoQteLinhas = 5;
    p.TamanhoQteColunas = 10;
    p.LarguraCarro = 1.0;
    return p;
}

struct ClipCase {
    const char* what;
    int row, col;
    const char* text;
    int expectRow;          // row to look at
    const char* expectLine; // its text
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, TextOutsideTheFormIsNotPrinted) {
    const ClipCase& c = GetParam();
    TRDprint p;
    small(p).Abrir();
    p.Imp(c.row, c.col, c.text);
    const Page& page = p.LastJob().pages.at(0);
    EXPECT_EQ(page.line(c.expectRow), c.expectLine) << c.what;
    for (int r = 1; r <= 5; ++r)
        if (r != c.expectRow) {
            EXPECT_EQ(page.line(r), "") << c.what << " row " << r;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Grid, Clipping,
    ::testing::Values(ClipCase{"inside", 2, 3, "abc", 2, "  abc"},
                      ClipCase{"past the last column", 1, 8, "abcdef", 1, "       abc"},
                      ClipCase{"ends on the last column", 5, 1, "0123456789", 5, "0123456789"},
                      ClipCase{"starts past the last column", 1, 11, "x", 1, ""},
                      ClipCase{"row past the last", 6, 1, "x", 6, ""},
                      ClipCase{"row zero", 0, 1, "x", 0, ""},
                      ClipCase{"column zero loses its first character", 3, 0, "abc", 3, "bc"},
                      ClipCase{"negative column", 3, -5, "abcdefgh", 3, "gh"},
                      ClipCase{"accents take one cell each", 4, 1, "Impressão", 4, "Impressão"},
                      ClipCase{"control characters take no cell", 2, 1, "a\r\nb\tc\x1B", 2, "abc"},
                      ClipCase{"delete and control codes amid a longer text", 1, 1, "abc\x7F" "def\x1F" "gh", 1, "abcdefgh"},
                      ClipCase{"a control code past the first eight", 1, 1, "abcdefgh\ti", 1, "abcdefghi"},
                      ClipCase{"invalid UTF-8 byte read as Latin-1", 1, 1, "S\xE3o", 1, "São"}));

// A matrix printer counts columns at the form's default pitch and prints each character at its
// own font's width: text is lost only past the carriage, whatever the set-up's column count.
struct CarriageCase {
    const char* what;
    TFonteTamanho pitch;
    TFonte font;
    double carriage;  // inches
    int col;
    const char* expectLine;
};

class Carriage : public ::testing::TestWithParam<CarriageCase> {};

TEST_P(Carriage, ClipsAtThePhysicalWidth) {
    const CarriageCase& c = GetParam();
    TRDprint p;
    p.TamanhoQteLinhas = 3;
    p.TamanhoQteColunas = 40;
    p.FonteTamanhoPadrao = c.pitch;
    p.LarguraCarro = c.carriage;
    p.Abrir();
    p.ImpF(1, c.col, "abcdefghij", c.font);
    const std::string kept = c.expectLine;
    EXPECT_EQ(p.LastJob().pages[0].line(1), kept.empty() ? kept : std::string(std::size_t(c.col - 1), ' ') + kept)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Widths, Carriage,
    ::testing::Values(
        // Column 75 starts 7.4 inches in: 6 characters of 1/10 inch reach an 8-inch carriage's end.
        CarriageCase{"default pitch past the set-up's 40 columns", S10cpp, TFonte{}, 8.0, 75, "abcdef"},
        CarriageCase{"condensed fits more", S10cpp, comp17, 8.0, 75, "abcdefghij"},
        CarriageCase{"expanded fits less", S10cpp, expandido, 8.0, 75, "abc"},
        CarriageCase{"a wide carriage keeps it all", S10cpp, TFonte{}, kCarroLargo, 75, "abcdefghij"},
        // A form of 80 columns at 17 cpi printed to column 137 still fits an 8-inch line.
        CarriageCase{"17 cpi forms to column 137", S17cpp, TFonte{}, 8.0, 130, "abcdefgh"},
        CarriageCase{"past the carriage nothing", S10cpp, TFonte{}, 8.0, 81, ""}));

TEST(Page, WritingOverCellsReplacesThemWithTheirFont) {
    TRDprint p;
    small(p).Abrir();
    p.ImpF(1, 1, "ABCDEFGH", negrito);
    p.ImpF(1, 3, "xy", comp17 | expandido);
    p.Imp(1, 7, " ");
    const Page& page = p.LastJob().pages[0];
    EXPECT_EQ(page.line(1), "ABxyEF H");
    EXPECT_EQ(page.at(1, 2).font, negrito.bits);
    EXPECT_EQ(page.at(1, 3).font, (comp17 | expandido).bits);
    EXPECT_EQ(page.at(1, 7).font, 0);
    EXPECT_EQ(page.at(1, 9).ch, 0);  // never written
}

// What falls outside the form is counted, so a layout's set-up can be shown to hold every cell.
TEST(Page, CountsTheCharactersItCannotPlace) {
    TRDprint p;
    small(p).Abrir();  // 5 rows, a carriage of 10 characters at 10 cpi
    p.Imp(2, 1, "ABCDEFGHIJ");
    EXPECT_EQ(p.LastJob().pages[0].dropped(), 0);
    p.Imp(6, 1, "ABC");        // below the last row
    p.Imp(3, 9, "XYZ\n");      // one character past the carriage; the control code is no character
    p.Imp(4, 11, "UV");        // starts past the carriage
    p.Imp(5, 0, "ST");         // left of column 1
    EXPECT_EQ(p.LastJob().pages[0].dropped(), 3 + 1 + 2 + 1);
}

// A row holds cells up to its last written one and no further, and the written extent is where
// that cell ends: what is lost left of column 1 or past the carriage leaves no cell behind.
TEST(Page, RowsEndAtTheirLastWrittenCell) {
    struct Caso {
        const char* what;
        int col;
        const char* text;
        std::size_t cells;  // where row 1's text ends (0: the row holds none)
        int extent120;
    };
    const Caso casos[] = {
        {"inside", 3, "abc", 5, 5 * 12},
        {"clipped at the carriage", 8, "abcdef", 10, 10 * 12},
        {"wholly left of column 1", -5, "abc", 0, 0},
        {"partly left of column 1", -1, "abcd", 2, 2 * 12},
        {"control characters only", 4, "\r\n", 0, 0},
        {"starts on the carriage's end", 11, "x", 0, 0},
    };
    for (const Caso& c : casos) {
        TRDprint p;
        small(p).Abrir();
        p.Imp(1, c.col, c.text);
        const Page& page = p.LastJob().pages[0];
        const auto runs = page.runs(1);
        EXPECT_EQ(runs.empty() ? 0 : runs.back().col - 1 + runs.back().text.size(), c.cells) << c.what;
        EXPECT_EQ(page.lastRow(), c.cells == 0 ? 0 : 1) << c.what;
        EXPECT_EQ(page.extent120(), c.extent120) << c.what;
        EXPECT_EQ(page.blank(), c.cells == 0) << c.what;
    }
}

TEST(Page, FontSetBitsAreTheComponentsOwn) {
    const std::pair<TFonte, unsigned> bits[] = {{negrito, 1},   {italico, 2}, {sublinhado, 4},
                                                {expandido, 8}, {normal, 16}, {comp12, 32},
                                                {comp17, 64},   {comp20, 128}, {comp15, 256}};
    for (auto [f, b] : bits) EXPECT_EQ(f.bits, b);
    EXPECT_TRUE((negrito | comp17).contains(comp17));
    EXPECT_FALSE(comp17.contains(negrito));
    EXPECT_EQ(TFonte(64 | 1), negrito | comp17);
}

TEST(Job, NewPagesKeepTheirOwnTextAndCallTheHandler) {
    TRDprint p;
    small(p);
    std::vector<int> started;
    p.OnNovaPagina = [&](TRDprint& who, int n) {
        EXPECT_EQ(&who, &p);
        started.push_back(n);
        who.Imp(1, 1, "cabecalho");  // the handler prints on the page just started
    };
    p.Abrir();
    p.Imp(2, 1, "um");
    p.Novapagina();
    p.Imp(2, 1, "dois");
    p.Novapagina();
    EXPECT_EQ(p.PaginaAtual(), 3);
    p.Fechar();
    const Job& job = p.LastJob();
    ASSERT_EQ(job.pages.size(), 3u);
    EXPECT_EQ(job.pages[0].line(1), "");
    EXPECT_EQ(job.pages[0].line(2), "um");
    EXPECT_EQ(job.pages[1].line(1), "cabecalho");
    EXPECT_EQ(job.pages[1].line(2), "dois");
    EXPECT_EQ(job.pages[2].line(2), "");
    EXPECT_EQ(started, (std::vector<int>{2, 3}));
    EXPECT_FALSE(p.Aberto());
}

TEST(Job, EachPageTakesTheSetUpInForceWhenItIsWritten) {
    TRDprint p;
    p.TamanhoQteLinhas = 10;
    p.TamanhoQteColunas = 20;
    p.Abrir();
    // Set-up changed after Abrir but before the first line still applies to the first page.
    p.TamanhoQteColunas = 5;
    p.FonteTamanhoPadrao = S17cpp;
    p.TamanhoQteLPP = Oito;
    p.Imp(1, 1, "1234567");
    p.Novapagina();
    p.TamanhoQteColunas = 7;
    p.Imp(1, 1, "1234567");
    p.Fechar();
    const auto& pages = p.LastJob().pages;
    EXPECT_EQ(pages[0].line(1), "1234567") << "the set-up's columns place text, the carriage clips it";
    EXPECT_EQ(pages[0].cols, 5);
    EXPECT_EQ(pages[0].pitch, S17cpp);
    EXPECT_EQ(pages[0].lpp, Oito);
    EXPECT_EQ(pages[1].line(1), "1234567");
}

TEST(Job, SeveralComponentsKeepSeveralOpenJobs) {
    printtest::Scratch s;
    TRDprint a("RDprint"), b("RDprint1");
    small(a).Destino = Destination::text(s.path("a.txt"));
    small(b).Destino = Destination::text(s.path("b.txt"));
    a.Abrir();
    b.Abrir();
    a.Imp(1, 1, "nota A");
    b.Imp(1, 1, "nota B");
    b.Novapagina();
    a.Imp(2, 1, "item A");
    b.Imp(1, 1, "pagina B2");
    a.Fechar();
    EXPECT_TRUE(b.Aberto());
    b.Fechar();
    EXPECT_EQ(readFile(s.path("a.txt")), "nota A\nitem A\n\n\n\n");
    EXPECT_EQ(readFile(s.path("b.txt")), "nota B\n\n\n\n\n\fpagina B2\n\n\n\n\n");
    EXPECT_EQ(a.Name(), "RDprint");
    EXPECT_EQ(b.objectName().toStdString(), "RDprint1");
}

TEST(Job, MisuseIsReportedNotCrashed) {
    TRDprint p("RDprint4");
    EXPECT_THROW(p.Imp(1, 1, "x"), PrintError);
    EXPECT_THROW(p.ImpF(1, 1, "x", comp17), PrintError);
    EXPECT_THROW(p.Novapagina(), PrintError);
    EXPECT_NO_THROW(p.Fechar());  // an error handler may close a job that is not open
    try {
        p.Imp(1, 1, "x");
    } catch (const PrintError& e) {
        EXPECT_NE(std::string(e.what()).find("RDprint4"), std::string::npos);
    }
    // A negative set-up clips everything instead of failing.
    p.TamanhoQteLinhas = -3;
    p.TamanhoQteColunas = -1;
    p.LarguraCarro = -1;
    p.Abrir();
    p.Imp(1, 1, "x");
    EXPECT_TRUE(p.LastJob().pages[0].blank());
    // An absurd set-up is bounded instead of allocating rows up to it.
    p.TamanhoQteLinhas = std::numeric_limits<int>::max();
    p.TamanhoQteColunas = std::numeric_limits<int>::max();
    p.Imp(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max() - 1, "x");
    p.Imp(2, std::numeric_limits<int>::min(), "y");
    EXPECT_TRUE(p.LastJob().pages[0].blank());
    p.Fechar();
}

TEST(Job, ReopeningSendsTheOpenJobFirst) {
    printtest::Scratch s;
    TRDprint p;
    small(p).Destino = Destination::text(s.path("n.txt"));
    p.Abrir();
    p.Imp(1, 1, "primeira");
    p.Abrir();
    p.Imp(1, 1, "segunda");
    p.Fechar();
    EXPECT_EQ(readFile(s.path("n.txt")), "primeira\n\n\n\n\n\fsegunda\n\n\n\n\n");
}

TEST(Job, CancelledSetUpSendsNothingAndConfirmedSetUpMayChangeTheDestination) {
    printtest::Scratch s;
    const std::string out = s.path("setup.txt");
    TRDprint p;
    small(p).Destino = Destination::text(out);

    TRDprint::SetSetupHook([](TRDprint&) { return false; });
    p.Abrir();
    EXPECT_FALSE(p.Setup());
    p.Imp(1, 1, "cancelada");
    p.Fechar();
    EXPECT_FALSE(printtest::exists(out));

    TRDprint::SetSetupHook([&](TRDprint& who) {
        who.Destino = Destination::text(out);
        return true;
    });
    p.Destino = Destination::memory();
    p.Abrir();
    EXPECT_TRUE(p.Setup());
    p.Imp(1, 1, "confirmada");
    p.Fechar();
    TRDprint::SetSetupHook(nullptr);
    EXPECT_EQ(readFile(out), "confirmada\n\n\n\n\n");
}

TEST(Job, SetUpWithoutAnyoneToAskKeepsTheSetUp) {
    TRDprint p;
    p.Destino = Destination::text("/nonexistent/x.txt");
    EXPECT_TRUE(p.Setup());
    EXPECT_EQ(p.Destino.path, "/nonexistent/x.txt");
}

TEST(Job, AnEmptyJobSendsNothing) {
    printtest::Scratch s;
    TRDprint p;
    p.Destino = Destination::text(s.path("empty.txt"));
    p.Abrir();
    p.Fechar();
    EXPECT_FALSE(printtest::exists(s.path("empty.txt")));
    EXPECT_EQ(p.LastJob().pages.size(), 1u);
}

TEST(Job, UnwritableFileIsAnError) {
    TRDprint p;
    p.Destino = Destination::text("/nonexistent-dir/out.txt");
    p.Abrir();
    p.Imp(1, 1, "x");
    EXPECT_THROW(p.Fechar(), PrintError);
    EXPECT_FALSE(p.Aberto());
}

TEST(Destination, FromCommandLineFormat) {
    EXPECT_EQ(Destination::fromFormat("text", "a.txt").kind, Destination::Kind::Text);
    EXPECT_EQ(Destination::fromFormat("escp", "a.prn").path, "a.prn");
    EXPECT_EQ(Destination::fromFormat("lp", "epson").queue, "epson");
    EXPECT_EQ(Destination::fromFormat("pdf", "a.pdf").kind, Destination::Kind::Pdf);
    EXPECT_THROW(Destination::fromFormat("postscript", "a.ps"), PrintError);
}

// 1,000 invoices of 10 items on one batch job: milliseconds per invoice even in a debug build
// (a release build takes some 50 microseconds).
TEST(Job, PageBufferIsFast) {
    TRDprint p;
    p.TamanhoQteLinhas = 66;
    p.TamanhoQteColunas = 160;
    p.FonteTamanhoPadrao = S20cpp;
    auto t0 = std::chrono::steady_clock::now();
    p.Abrir();
    for (int nota = 0; nota < 1000; ++nota) {
        for (int h = 0; h < 20; ++h) p.Imp(1 + h, 5 + h, "CLIENTE EXEMPLO DE TESTE LTDA - RUA DAS FLORES, 123");
        for (int i = 0; i < 10; ++i) {
            p.Imp(25 + i, 2, "000123");
            p.Imp(25 + i, 10, "CARNE BOVINA RESFRIADA TRASEIRO SEM OSSO");
            p.ImpF(25 + i, 90, "1.234,56", comp17);
            p.Imp(25 + i, 120, "12.345,67");
        }
        p.ImpF(60, 100, "000001", expandido);
        if (nota < 999) p.Novapagina();
    }
    p.Fechar();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(p.LastJob().pages.size(), 1000u);
    EXPECT_LT(ms / 1000, 5.0) << ms << " ms for 1000 invoices";
}

}  // namespace
