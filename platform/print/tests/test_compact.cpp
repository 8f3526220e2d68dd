// Finished pages are kept as runs of text with their fonts instead of cells: everything that reads
// a page (cells, lines, runs, the text, ESC/P and painted outputs) must read the same from both.
#include "platform/print/Output.h"
#include "platform/print/RDprint.h"

#include "PrintTestSupport.h"
#include "tests/support/HeapEmUso.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace print;

namespace {

struct Write {
    int row, col;
    std::u16string text;
    std::uint16_t font;
};

Page pageOf(const std::vector<Write>& writes, int rows = 8, int cols = 20) {
    Page p;
    p.rows = rows;
    p.cols = cols;
    for (const Write& w : writes) p.put(w.row, w.col, w.text, w.font);
    return p;
}

QImage painted(const Page& page) {
    printtest::app();
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter painter(&img);
    PaintPage(painter, page, 40, 40);
    return img;
}

void expectSame(const Page& cells, const Page& compact) {
    EXPECT_EQ(compact.lastRow(), cells.lastRow());
    EXPECT_EQ(compact.blank(), cells.blank());
    EXPECT_EQ(compact.extent120(), cells.extent120());
    for (int r = 0; r <= cells.rows + 1; ++r) {
        EXPECT_EQ(compact.line(r), cells.line(r)) << "row " << r;
        const auto a = cells.runs(r), b = compact.runs(r);
        ASSERT_EQ(b.size(), a.size()) << "row " << r;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(b[i].col, a[i].col) << "row " << r;
            EXPECT_EQ(b[i].font, a[i].font) << "row " << r;
            EXPECT_TRUE(b[i].text == a[i].text) << "row " << r;
        }
        for (int c = 0; c <= cells.cols + 2; ++c) {
            EXPECT_EQ(compact.at(r, c).ch, cells.at(r, c).ch) << r << "," << c;
            EXPECT_EQ(compact.at(r, c).font, cells.at(r, c).font) << r << "," << c;
        }
    }
    EXPECT_EQ(ToText({compact}), ToText({cells}));
    EXPECT_EQ(ToEscp({compact}), ToEscp({cells}));
    EXPECT_TRUE(painted(compact) == painted(cells));
}

const std::uint16_t kBold = negrito.bits, kCond = comp17.bits, kWide = (comp12 | expandido).bits;

struct Case {
    const char* what;
    std::vector<Write> writes;
    Write after;  // written to both once compacted: the compact page turns back into cells
};

const Case kCases[] = {
    {"nothing written", {}, {2, 3, u"x", 0}},
    {"one run", {{1, 1, u"NOTA FISCAL", 0}}, {1, 5, u"-", kBold}},
    {"fonts over each other",
     {{1, 1, u"ABCDEFGH", kBold}, {1, 3, u"xy", kWide}, {1, 7, u" ", 0}},
     {1, 2, u"Q", kCond}},
    {"gaps, blanks and accents",
     {{2, 4, u"São João", 0}, {2, 15, u"12,50", kBold}, {4, 1, u"   ", 0}, {6, 2, u"fim ", kCond}},
     {4, 2, u"meio", 0}},
    {"rows out of order, last row of the form and past it",
     {{8, 1, u"rodapé", 0}, {3, 18, u"direita-cortada", 0}, {1, 1, u"topo", kBold}, {9, 1, u"fora", 0}},
     {8, 10, u"!", kBold}},
    {"characters beyond Latin-1", {{3, 2, u"\u2500\u2500 Total \u20AC", 0}, {3, 1, u"\u00E7", kBold}}, {3, 4, u"\u00FF", 0}},
    {"adjacent runs of one font stay one run", {{5, 1, u"abc", kBold}, {5, 4, u"def", kBold}}, {5, 7, u"g", 0}},
    {"written out of order, side by side in two fonts",
     {{2, 10, u"fim", kBold}, {2, 1, u"inicio", 0}, {2, 7, u"123", kBold}, {1, 5, u"cima", 0}, {2, 13, u"+", 0}},
     {2, 8, u"X", 0}},
};

}  // namespace

TEST(CompactPage, ReadsAsItsCellsBeforeAndAfterWritingAgain) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Page cells = pageOf(c.writes);
        Page compact = pageOf(c.writes);
        compact.compact();
        EXPECT_TRUE(compact.compacted());
        expectSame(cells, compact);

        cells.put(c.after.row, c.after.col, c.after.text, c.after.font);
        compact.put(c.after.row, c.after.col, c.after.text, c.after.font);
        EXPECT_FALSE(compact.compacted());
        expectSame(cells, compact);
    }
}

// A job keeps every page but the one being written compact, and closes with all of them so: the
// preview shows compact pages, and a released page stays released.
TEST(CompactPage, AJobCompactsEachPageAsItEnds) {
    TRDprint p;
    p.TamanhoQteLinhas = 5;
    p.TamanhoQteColunas = 10;
    p.Abrir();
    p.ImpF(1, 1, "um", negrito);
    p.Novapagina();
    p.Imp(1, 1, "dois");
    {
        const Job& job = p.LastJob();
        ASSERT_EQ(job.pages.size(), 2u);
        EXPECT_TRUE(job.pages[0].compacted());
        EXPECT_FALSE(job.pages[1].compacted());
    }
    p.Imp(2, 1, "ainda");
    p.Fechar();
    const Job& job = p.LastJob();
    for (const Page& page : job.pages) EXPECT_TRUE(page.compacted());
    EXPECT_EQ(job.pages[0].line(1), "um");
    EXPECT_EQ(job.pages[0].at(1, 2).font, negrito.bits);
    EXPECT_EQ(job.pages[1].line(2), "ainda");
}

// An invoice form of 66 x 80 with some 2,300 characters held in cells is about 19 KB; as runs it
// must take a fraction of that, or a preview of a long batch keeps what the cells kept.
TEST(CompactPage, HoldsAFractionOfItsCells) {
    std::vector<Write> writes;
    for (int r = 1; r <= 60; r += 1 + r % 2)
        for (int c = 1; c < 80; c += 20) writes.push_back({r, c, u"Descricao 12,50 UN", std::uint16_t(r % 3 ? 0 : kBold)});
    std::vector<Page> pages;
    pages.reserve(100);
    const long long start = erptest::HeapEmUso();
    for (int i = 0; i < 100; ++i) pages.push_back(pageOf(writes, 66, 80));
    const long long asCells = erptest::HeapEmUso() - start;
    for (Page& p : pages) p.compact();
    const long long asRuns = erptest::HeapEmUso() - start;
    EXPECT_GT(asCells, 100 * 10'000);
    EXPECT_LT(asRuns * 3, asCells) << "cells " << asCells << ", runs " << asRuns;
}

// Each new page of a job writes in the rows the page before it left: what it shows must be only
// what was written to it, as on a page of its own, through every way a write can end (cut at the
// carriage, control codes, left of column 1, nothing placed).
TEST(CompactPage, ANewPageReadsOnlyWhatWasWrittenToIt) {
    const std::vector<Write> antes = {{1, 1, u"PRIMEIRA PAGINA INTEIRA", kBold}, {2, 5, u"linha longa de texto", 0},
                                      {4, 1, u"\u2500\u2500\u2500", kCond}, {5, 3, u"rodape", 0}};
    const std::vector<Write> depois = {{1, 3, u"ab", 0},      {2, 18, u"cortado no carro", kBold}, {3, 1, u"a\tb\x7F" u"c", 0},
                                       {4, -1, u"xyz", kCond}, {5, 40, u"fora", 0},                {6, 2, u"", 0}};
    TRDprint p;
    p.TamanhoQteLinhas = 8;
    p.TamanhoQteColunas = 20;
    p.LarguraCarro = 2.0;  // 20 columns at 10 cpi: longer text is cut
    p.Abrir();
    for (const Write& w : antes) p.ImpF(w.row, w.col, QString::fromStdU16String(w.text).toStdString(), TFonte{w.font});
    p.Novapagina();
    for (const Write& w : depois) p.ImpF(w.row, w.col, QString::fromStdU16String(w.text).toStdString(), TFonte{w.font});
    const Page written = p.LastJob().pages.back();
    Page fresh = pageOf({}, 8, 20);
    fresh.carriage120 = written.carriage120;
    fresh.pitch = written.pitch;
    for (const Write& w : depois) fresh.put(w.row, w.col, w.text, w.font);
    EXPECT_EQ(written.dropped(), fresh.dropped());
    expectSame(fresh, written);
    p.Fechar();
    expectSame(fresh, p.LastJob().pages.back());
}
