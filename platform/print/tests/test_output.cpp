/*
 * Checks what a finished print job turns into: plain text, ESC/P bytes, a job handed to lp, and
 * PDF. The usual path is to set the form and Destino on a TRDprint, call Abrir, write with Imp or
 * ImpF, step with Novapagina and end with Fechar; the pages from LastJob then go through ToText or
 * ToEscp, or the destination is read back. The queue tests run shell scripts in place of the print
 * commands, found through PATH. The PDF tests read their files with pdftotext and pdfinfo, which
 * must be installed.
 */
#include "platform/print/Output.h"
#include "platform/print/RDprint.h"

#include "PrintTestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <regex>

using namespace print;
using printtest::readFile;

using namespace std::string_literals;

namespace {

const std::string E = "\x1B";
// The select-table command holds zero bytes, so it is built with its length, 8; without it the
// string would end at the first zero. Its last two bytes, 3 and 0, are the PC850 identifier, which
// ToEscp selects when no table is passed.
const std::string kReset = E + "@" + std::string("\x1B(t\x03\x00\x01\x03\x00", 8) + E + "t\x01";

TEST(TextOutput, PagesAsRowsWithFormFeedsBetween) {
    TRDprint p;
    p.TamanhoQteLinhas = 3;
    p.TamanhoQteColunas = 12;
    p.Abrir();
    p.Imp(1, 1, "AB   ");     // trailing blanks are trimmed
    p.Imp(3, 3, "C");
    p.ImpF(3, 6, "negrito", negrito);
    p.Novapagina();
    p.Imp(2, 1, "  X");
    p.Fechar();
    // All three rows of a form come out, blank ones too: page 2 is an empty row, "  X" and an
    // empty row. The form feed stands only between pages. Columns become blanks, so C at 3 and
    // negrito at 6 are two blanks apart, and the bold leaves no trace.
    EXPECT_EQ(ToText(p.LastJob().pages), "AB\n\n  C  negrito\n\f\n  X\n\n");
}

// The first job replaces what the file held before, and later ones are added after a form feed,
// even from another TRDprint. Which files were already begun is therefore remembered beyond a
// single component.
TEST(TextOutput, OneFileCollectsTheJobsOfTheRun) {
    printtest::Scratch s;
    const std::string out = s.path("jobs.txt");
    {
        QFile old(QString::fromStdString(out));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("from an earlier run\n");
    }
    TRDprint a, b;
    a.TamanhoQteLinhas = b.TamanhoQteLinhas = 2;
    a.Destino = b.Destino = Destination::text(out);
    for (const char* nota : {"nota 1", "nota 2"}) {
        a.Abrir();
        a.Imp(1, 1, nota);
        a.Fechar();
    }
    b.Abrir();
    b.Imp(2, 1, "outro componente");
    b.Fechar();
    EXPECT_EQ(readFile(out), "nota 1\n\n\fnota 2\n\n\f\noutro componente\n");
}

TEST(Escp, CodePageMapsPortugueseLetters) {
    // ASCII letters keep their value and accented ones take their PC850 byte; a character without
    // a printable place there, such as the euro sign or DEL, becomes a question mark.
    const std::pair<char16_t, unsigned char> cases[] = {
        {u'A', 'A'}, {u'ç', 0x87}, {u'Ç', 0x80}, {u'ã', 0xC6}, {u'Ã', 0xC7}, {u'õ', 0xE4}, {u'é', 0x82},
        {u'Ê', 0xD2}, {u'ú', 0xA3}, {u'º', 0xA7}, {u'ª', 0xA6}, {u'€', '?'}, {u'\x7F', '?'}};
    for (auto [ch, b] : cases) EXPECT_EQ(ToCp850(ch), b) << int(ch);
}

struct EscpCase {
    const char* what;
    // The default pitch also sets the column width: at 5 cpi, column 2 is reached by two 10 cpi
    // blanks, since the double width starts only with the text.
    TFonteTamanho pitch;
    TLinhasPorPolegada lpp;
    std::function<void(TRDprint&)> print;
    std::string bytes;  // after the reset and code page
};

class EscpBytes : public ::testing::TestWithParam<EscpCase> {};

TEST_P(EscpBytes, SmallPage) {
    const EscpCase& c = GetParam();
    TRDprint p;
    p.TamanhoQteLinhas = 3;
    p.TamanhoQteColunas = 40;
    p.FonteTamanhoPadrao = c.pitch;
    p.TamanhoQteLPP = c.lpp;
    p.Abrir();
    c.print(p);
    p.Fechar();
    EXPECT_EQ(ToEscp(p.LastJob().pages), kReset + c.bytes) << c.what;
}

// Codes are sent only when the state changes, just before the text that needs them, and the state
// carries over line ends. Rows after the last written one are left to the form feed. Some literals
// are split because a hex escape swallows following hex digits: "\x0F" joined directly to "AB"
// would be one escape.
INSTANTIATE_TEST_SUITE_P(
    Codes, EscpBytes,
    ::testing::Values(
        EscpCase{"10 cpi, six lines, bold, condensed, accent", S10cpp, Seis,
                 [](TRDprint& p) {
                     // AB ends at column 2, so two blanks lead to C in column 5. Bold stays on
                     // past the end of row 1 and is ended (ESC F) only before D, after condensed
                     // is turned on; 0x12 then ends condensed for row 3.
                     p.Imp(1, 1, "AB");
                     p.ImpF(1, 5, "C", negrito);
                     p.ImpF(2, 3, "D", comp17);
                     p.Imp(3, 1, "ã");
                 },
                 E + "2" + E + "C\x03" +
                     "AB  " + E + "EC\r\n" +
                     "  \x0F" + E + "FD\r\n" +
                     "\x12\xC6\r\n\f"},
        EscpCase{"20 cpi default, eight lines, expanded", S20cpp, Oito,
                 [](TRDprint& p) {
                     // 20 cpi has no code of its own: it is 12 cpi (ESC M) with condensed (0x0F)
                     // on top.
                     p.Imp(1, 1, "X");
                     p.ImpF(1, 3, "Y", expandido);
                 },
                 E + "0" + E + "C\x03" +
                     E + "M\x0FX" + " " + E + "W\x01Y\r\n\f"},
        EscpCase{"a run of another pitch is placed at its column", S10cpp, Seis,
                 [](TRDprint& p) {
                     // Two condensed letters end off the 10 cpi grid, so blanks cannot reach
                     // column 10. ESC $ moves there in 1/60 inch: 9 columns x 6 = 54, or 0x36.
                     p.ImpF(1, 1, "AB", comp17);
                     p.Imp(1, 10, "X");
                 },
                 E + "2" + E + "C\x03" + "\x0F" + "AB" + E + "$\x36\x00"s + "\x12X\r\n\f"},
        EscpCase{"12 and 15 cpi, italic, underline; blank rows are line feeds", S12cpp, Seis,
                 [](TRDprint& p) {
                     // Column 2 at 12 cpi starts 1/12 inch in, which is 5/60, hence ESC $ with 5.
                     // The 15 cpi letter before it is narrower than a column and would leave the
                     // next one too far left.
                     p.ImpF(3, 1, "a", comp15 | italico);
                     p.ImpF(3, 2, "b", sublinhado);
                 },
                 E + "2" + E + "C\x03" + "\r\n\r\n" + E + "g" + E + "4a" + E + "$\x05\x00"s + E + "M" + E + "5" + E +
                     "-\x01" + "b\r\n\f"},
        EscpCase{"normal is 10 cpi on a 17 cpi page", S17cpp, Seis,
                 [](TRDprint& p) { p.ImpF(1, 1, "N", normal); },
                 E + "2" + E + "C\x03" + "N\r\n\f"},
        EscpCase{"5 cpi default is expanded 10 cpi", S05cpp, Seis,
                 [](TRDprint& p) { p.Imp(1, 2, "W"); },
                 E + "2" + E + "C\x03" + "  " + E + "W\x01W\r\n\f"}));

TEST(Escp, PagesOfOneSetUpShareTheFormLength) {
    TRDprint p;
    p.TamanhoQteLinhas = 2;
    p.Abrir();
    p.Imp(1, 1, "1");
    p.Novapagina();
    p.Imp(2, 1, "2");
    p.Novapagina();
    // Changed after Novapagina but before anything is written, the new length still applies to
    // page 3. Only the form length is sent again; the line spacing has not changed.
    p.TamanhoQteLinhas = 4;
    p.Imp(1, 1, "3");
    p.Fechar();
    EXPECT_EQ(ToEscp(p.LastJob().pages),
              kReset + E + "2" + E + "C\x02" + "1\r\n\f" + "\r\n2\r\n\f" + E + "C\x04" + "3\r\n\f");
}

TEST(Escp, WrittenToAFile) {
    printtest::Scratch s;
    TRDprint p;
    p.TamanhoQteLinhas = 2;
    p.Destino = Destination::escp(s.path("nota.prn"));
    p.Abrir();
    p.Imp(1, 1, "Z");
    p.Fechar();
    EXPECT_EQ(readFile(s.path("nota.prn")), ToEscp(p.LastJob().pages));
}

// A stand-in `lp` on PATH that records its arguments and input.
class Queue : public ::testing::Test {
protected:
    void SetUp() override {
        printtest::app();
        oldPath_ = qgetenv("PATH");
        script(0);
        // The scratch folder comes first so its lp and cancel win over installed ones. The old
        // PATH stays behind it because the scripts need cat.
        qputenv("PATH", QByteArray::fromStdString(s_.path("")) + ":" + oldPath_);
    }
    void TearDown() override { qputenv("PATH", oldPath_); }
    void script(int exitCode, const std::string& resposta = {}) {
        // Arguments are stored one per line, so a test sees where each begins and ends, and cat
        // stores the input unchanged.
        std::string body = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + s_.path("args") + "'\ncat > '" + s_.path("data") +
                           "'\n" + resposta;
        if (exitCode) body += "echo 'lp: fila desativada' >&2\nexit " + std::to_string(exitCode) + "\n";
        programa("lp", body);
    }
    // A stand-in `cancel` that records the job it was given and ends with `exitCode`.
    void cancel(int exitCode) {
        // Appends, unlike the lp script, so a second cancellation would show as another line; the
        // test removes the file before each case.
        std::string body = "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + s_.path("cancelados") + "'\n";
        if (exitCode) body += "echo 'cancel: o trabalho já está sendo impresso' >&2\nexit " + std::to_string(exitCode) + "\n";
        programa("cancel", body);
    }
    void programa(const char* nome, const std::string& body) {
        QFile f(QString::fromStdString(s_.path(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(body.c_str());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    printtest::Scratch s_;
    QByteArray oldPath_;
};

TEST_F(Queue, SendsRawBytesThroughLp) {
    TRDprint p;
    p.TamanhoQteLinhas = 2;
    p.Destino = Destination::escpQueue("matricial_1");
    p.Abrir();
    p.ImpF(1, 1, "Nº 000123", negrito);
    p.Fechar();
    EXPECT_EQ(readFile(s_.path("args")), "-d\nmatricial_1\n-o\nraw\n");
    EXPECT_EQ(readFile(s_.path("data")), ToEscp(p.LastJob().pages));
}

TEST_F(Queue, LpFailureIsReported) {
    script(2);
    try {
        SendToQueue("epson", "x");
        FAIL() << "no error";
    } catch (const PrintError& e) {
        EXPECT_NE(std::string(e.what()).find("fila desativada"), std::string::npos) << e.what();
    }
}

// A part handed to the queue is taken back by cancelling the job lp named; a job lp did not name,
// or one cancel refuses, is said to be still there.
TEST_F(Queue, ATakenBackPartCancelsItsJob) {
    struct Caso {
        const char* nome;
        std::string resposta;  // what lp prints
        int cancelSai;
        const char* falta;     // what the message says is left; none: nothing is
    };
    for (const Caso& c : {Caso{"cancelled", "echo 'request id is matricial_1-42 (1 file(s))'\n", 0, nullptr},
                          Caso{"refused", "echo 'request id is matricial_1-43 (1 file(s))'\n", 1, "já está sendo impresso"},
                          Caso{"no id", "", 0, "não informou o número do trabalho"}}) {
        SCOPED_TRACE(c.nome);
        QFile::remove(QString::fromStdString(s_.path("cancelados")));
        script(0, c.resposta);
        cancel(c.cancelSai);
        TRDprint p;
        p.TamanhoQteLinhas = 2;
        p.Destino = Destination::escpQueue("matricial_1");
        p.Abrir();
        p.Imp(1, 1, "nota");
        p.EnviaAte(1);
        const std::string falta = p.RetiraUltimoEnvio();
        if (!c.falta) {
            EXPECT_EQ(falta, "");
            EXPECT_EQ(readFile(s_.path("cancelados")), "matricial_1-42\n");
            EXPECT_EQ(p.PaginasEnviadas(), 0);
            EXPECT_FALSE(p.SaidaFalhou());
        } else {
            EXPECT_NE(falta.find(c.falta), std::string::npos) << falta;
            EXPECT_TRUE(p.SaidaFalhou());
        }
        p.Abandona();
    }
    // A leading dash would reach cancel as an option. The script left by the last case exits with
    // 0, so the error cannot come from a failing cancel.
    EXPECT_THROW(CancelQueueJob("-a"), PrintError);
    EXPECT_THROW(CancelQueueJob("x y"), PrintError);
}

TEST_F(Queue, QueueNamesThatAreNotPlainNamesAreRefused) {
    for (const char* q : {"", "-o", "a b", "x;rm -rf /", "fila/1", "$(id)", "fila\n2"}) {
        EXPECT_THROW(SendToQueue(q, "x"), PrintError) << q;
    }
    // The lp script creates this file whenever it runs, so its absence shows the names were
    // refused before lp was started.
    EXPECT_FALSE(printtest::exists(s_.path("args")));
}

// What a poppler tool prints for the file.
std::string Saida(const char* programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // A tool that is not installed or prints nothing in time gives an empty text, which fails the
    // searches made in it.
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
}

std::string pdftotext(const std::string& pdf) { return Saida("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}); }

std::string pdfinfo(const std::string& pdf) { return Saida("pdfinfo", {QString::fromStdString(pdf)}); }

TEST(Pdf, OnePagePerFormPageWithItsText) {
    printtest::app();
    printtest::Scratch s;
    const std::string out = s.path("nota.pdf");
    TRDprint p;
    p.TamanhoQteLinhas = 66;
    p.TamanhoQteColunas = 80;
    p.FonteTamanhoPadrao = S10cpp;
    p.Titulo = "Notas";
    p.Destino = Destination::pdf(out);
    p.Abrir();
    p.Imp(1, 1, "NOTA FISCAL 000123");
    p.ImpF(10, 40, "Impressão", comp17);
    p.Novapagina();
    p.Imp(66, 1, "ULTIMA LINHA");
    p.Fechar();
    std::string text = pdftotext(out);
    // pdftotext ends a page with a form feed, so the first one separates page 1 from page 2.
    auto ff = text.find('\f');
    ASSERT_NE(ff, std::string::npos) << text;
    EXPECT_NE(text.substr(0, ff).find("NOTA FISCAL 000123"), std::string::npos) << text;
    EXPECT_NE(text.substr(0, ff).find("Impressão"), std::string::npos) << text;
    EXPECT_NE(text.substr(ff).find("ULTIMA LINHA"), std::string::npos) << text;
    std::string info = pdfinfo(out);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    // 80 columns at 10 cpi by 66 rows at 6 lpi: 8 x 11 inches.
    EXPECT_NE(info.find("576 x 792 pts"), std::string::npos) << info;
}

// A job sent in parts as its documents are finished is one PDF with all its pages.
TEST(Pdf, AJobSentInPartsIsWrittenWhole) {
    printtest::app();
    printtest::Scratch s;
    const std::string out = s.path("partes.pdf");
    TRDprint p;
    p.TamanhoQteLinhas = 20;
    p.Destino = Destination::pdf(out);
    p.Abrir();
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) p.Novapagina();
        p.Imp(1, 1, "NOTA " + std::to_string(i));
        p.EnviaAte(i);
    }
    p.Fechar();
    const std::string text = pdftotext(out);
    for (const char* t : {"NOTA 1", "NOTA 2", "NOTA 3"}) EXPECT_NE(text.find(t), std::string::npos) << t;
    EXPECT_TRUE(std::regex_search(pdfinfo(out), std::regex("Pages: +3\n")));
}

TEST(Pdf, LaterJobsToTheSameFileAreAdded) {
    printtest::app();
    printtest::Scratch s;
    const std::string out = s.path("lote.pdf");
    TRDprint p;
    p.TamanhoQteLinhas = 20;
    p.Destino = Destination::pdf(out);
    for (const char* t : {"PRIMEIRA", "SEGUNDA"}) {
        p.Abrir();
        p.Imp(1, 1, t);
        p.Fechar();
    }
    std::string text = pdftotext(out);
    EXPECT_NE(text.find("PRIMEIRA"), std::string::npos);
    EXPECT_NE(text.find("SEGUNDA"), std::string::npos);
    // Two pages show that the second job kept the first one's page instead of replacing the file.
    EXPECT_TRUE(std::regex_search(pdfinfo(out), std::regex("Pages: +2\n")));
}

}  // namespace
