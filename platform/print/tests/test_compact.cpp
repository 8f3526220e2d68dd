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

// A page written from the start in cells: a compact page turns into cells at its first write.
Page cellsOf(const std::vector<Write>& writes, int rows = 8, int cols = 20) {
    Page p;
    p.rows = rows;
    p.cols = cols;
    p.compact();
    for (const Write& w : writes) p.put(w.row, w.col, w.text, w.font);
    return p;
}

// Writes a page as runs takes, each over what the runs hold: the page must read as the same writes
// in cells, while written and once compact.
const std::pair<const char*, std::vector<Write>> kOverRuns[] = {
    {"fields left to right with gaps", {{1, 1, u"abc", 0}, {1, 5, u"de", 0}, {1, 8, u"fgh", kBold}}},
    {"touching fields of one font join", {{1, 1, u"abc", 0}, {1, 4, u"def", 0}, {1, 7, u"g", 0}, {1, 8, u"h", kBold}}},
    {"touching after another row was written", {{1, 1, u"abc", 0}, {2, 1, u"x", 0}, {1, 4, u"def", 0}, {1, 7, u"!", 0}}},
    {"left of a run, touching it", {{1, 5, u"def", 0}, {1, 2, u"abc", 0}, {1, 1, u"<", kBold}}},
    {"between two runs of its font, touching both", {{1, 1, u"ab", 0}, {2, 3, u"zz", 0}, {1, 5, u"ef", 0}, {1, 3, u"cd", 0}}},
    {"over the end of the run before, its font",
     {{1, 2, u"5101-VENDA DE PR", 0}, {1, 14, u"5101", 0}, {1, 18, u"x", 0}}},
    {"over the end of the run before, another font", {{1, 2, u"abcdefgh", 0}, {1, 6, u"XYZW", kBold}, {1, 10, u"i", 0}}},
    {"inside a run, its font", {{1, 1, u"abcdefghij", 0}, {1, 4, u"XY", 0}}},
    {"inside a run, another font", {{1, 1, u"abcdefghij", 0}, {1, 4, u"XY", kBold}, {1, 11, u"k", 0}}},
    {"inside a run, then its pieces written over",
     {{1, 1, u"abcdefghij", 0}, {1, 4, u"XY", kBold}, {1, 8, u"Q", 0}, {1, 3, u"....", 0}, {1, 9, u"++", kBold}}},
    {"over several runs, their ends kept",
     {{1, 1, u"aaa", 0}, {1, 5, u"bbb", kBold}, {1, 9, u"ccc", 0}, {1, 2, u"XXXXXXXXX", kCond}}},
    {"over several runs, joining the ones of its font",
     {{1, 1, u"aaa", 0}, {1, 5, u"bbb", kBold}, {1, 9, u"ccc", 0}, {1, 3, u"-------", 0}}},
    {"exactly over a run, in another font", {{1, 3, u"abc", kBold}, {1, 3, u"xyz", 0}, {1, 1, u"ab", 0}}},
    {"the same text, its font changed", {{1, 1, u"abcd", 0}, {1, 1, u"abcd", kBold}}},
    {"over the start of a run", {{1, 5, u"abcdef", kBold}, {1, 3, u"XYZ", 0}, {1, 3, u"Q", kBold}}},
    {"rows out of order, each written over",
     {{5, 1, u"quinta", 0}, {2, 4, u"segunda", kBold}, {7, 2, u"setima", 0}, {2, 1, u"2a", kBold},
      {5, 3, u"IN", 0}, {7, 1, u"7", kCond}, {1, 1, u"um", 0}}},
    {"blanks are written cells", {{1, 1, u"   ", 0}, {1, 2, u"a", 0}, {1, 6, u" ", kBold}, {1, 5, u"  ", kBold}}},
    {"Latin-1 accents", {{1, 1, u"São João", 0}, {1, 5, u"ÇÃ", kBold}, {2, 3, u"çã", 0}}},
    {"a character beyond Latin-1 turns the page into cells",
     {{1, 1, u"abc", 0}, {2, 1, u"de", kBold}, {1, 3, u"€", 0}, {2, 3, u"fg", kBold}, {1, 1, u"x", 0}}},
    {"control codes turn the page into cells", {{1, 1, u"abcd", 0}, {1, 2, u"Z	Y", 0}, {2, 1, u"ok", 0}}},
};

TEST(CompactPage, WritesOverRunsReadAsTheSameWritesInCells) {
    for (const auto& [what, writes] : kOverRuns) {
        SCOPED_TRACE(what);
        Page cells = cellsOf(writes);
        Page runs = pageOf(writes);
        expectSame(cells, runs);
        runs.compact();
        EXPECT_TRUE(runs.compacted());
        expectSame(cells, runs);
        cells.compact();
        expectSame(cells, runs);
    }
}

// Many writes at random places, lengths and fonts, most over text already written: the runs and
// the cells must agree after each.
TEST(CompactPage, RandomWritesOverRunsReadAsCells) {
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const std::uint16_t fonts[] = {0, kBold, kCond};
    Page cells = cellsOf({}, 6, 30);
    Page runs = pageOf({}, 6, 30);
    for (int i = 0; i < 400; ++i) {
        std::u16string text;
        const std::uint32_t len = 1 + next(8);
        for (std::uint32_t k = 0; k < len; ++k) text += char16_t(next(4) == 0 ? u' ' : u'a' + next(26));
        const Write w{int(1 + next(6)), int(1 + next(30)), text, fonts[next(3)]};
        cells.put(w.row, w.col, w.text, w.font);
        runs.put(w.row, w.col, w.text, w.font);
        if (i % 50 == 49) {
            SCOPED_TRACE(i);
            expectSame(cells, runs);
        }
    }
    runs.compact();
    expectSame(cells, runs);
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
    for (int i = 0; i < 100; ++i) pages.push_back(cellsOf(writes, 66, 80));
    const long long asCells = erptest::HeapEmUso() - start;
    for (Page& p : pages) p.compact();
    const long long asRuns = erptest::HeapEmUso() - start;
    EXPECT_GT(asCells, 100 * 10'000);
    EXPECT_LT(asRuns * 3, asCells) << "cells " << asCells << ", runs " << asRuns;
    // Written in order, as a form's fields are, a page holds runs from its first write on.
    pages.clear();
    const long long before = erptest::HeapEmUso();
    for (int i = 0; i < 100; ++i) pages.push_back(pageOf(writes, 66, 80));
    const long long asWritten = erptest::HeapEmUso() - before;
    EXPECT_LT(asWritten * 2, asCells) << "cells " << asCells << ", written as runs " << asWritten;
}

// Each new page of a job writes in the rows and the runs' room the page before it left: what it
// shows must be only what was written to it, as on a page of its own, through every way a write
// can end (cut at the carriage, control codes, left of column 1, nothing placed).
TEST(CompactPage, ANewPageReadsOnlyWhatWasWrittenToIt) {
    // A page that went to cells, and one written as runs (its room handed on as well).
    const std::vector<Write> emCelulas = {{1, 1, u"PRIMEIRA PAGINA INTEIRA", kBold}, {2, 5, u"linha longa de texto", 0},
                                          {4, 1, u"\u2500\u2500\u2500", kCond}, {5, 3, u"rodape", 0}};
    const std::vector<Write> emTrechos = {{1, 1, u"PRIMEIRA PAGINA", kBold}, {2, 5, u"linha longa", 0}, {2, 8, u"XX", kBold},
                                          {7, 1, u"rodape", 0}, {3, 2, u"meio", kCond}};
    const std::vector<Write> cortes = {{1, 3, u"ab", 0},      {2, 18, u"cortado no carro", kBold}, {3, 1, u"a\tb\x7F" u"c", 0},
                                       {4, -1, u"xyz", kCond}, {5, 40, u"fora", 0},                {6, 2, u"", 0}};
    const std::vector<Write> campos = {{1, 3, u"ab", 0}, {2, 1, u"x", kBold}, {2, 2, u"yz", kBold}, {6, 2, u"novo", 0}};
    const struct {
        const char* what;
        const std::vector<Write>& antes;
        const std::vector<Write>& depois;
    } casos[] = {{"after cells, writes that end every way", emCelulas, cortes},
                 {"after runs, writes that end every way", emTrechos, cortes},
                 {"after runs, fields", emTrechos, campos},
                 {"after cells, fields", emCelulas, campos}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        TRDprint p;
        p.TamanhoQteLinhas = 8;
        p.TamanhoQteColunas = 20;
        p.LarguraCarro = 2.0;  // 20 columns at 10 cpi: longer text is cut
        p.Abrir();
        for (const Write& w : c.antes) p.ImpF(w.row, w.col, QString::fromStdU16String(w.text).toStdString(), TFonte{w.font});
        p.Novapagina();
        for (const Write& w : c.depois) p.ImpF(w.row, w.col, QString::fromStdU16String(w.text).toStdString(), TFonte{w.font});
        const Page written = p.LastJob().pages.back();
        Page fresh = pageOf({}, 8, 20);
        fresh.carriage120 = written.carriage120;
        fresh.pitch = written.pitch;
        for (const Write& w : c.depois) fresh.put(w.row, w.col, w.text, w.font);
        EXPECT_EQ(written.dropped(), fresh.dropped());
        expectSame(fresh, written);
        p.Fechar();
        expectSame(fresh, p.LastJob().pages.back());
    }
}
