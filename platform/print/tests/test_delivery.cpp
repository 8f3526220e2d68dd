// How a job reaches its destination: in parts as documents are finished, never with a page of a
// failed document, every failed write reported, a preview printed only from its button, and ESC/P
// bytes in the printer's character table.
#include "platform/print/Output.h"
#include "platform/print/Preview.h"
#include "platform/print/RDprint.h"

#include "PrintTestSupport.h"

#include <QPushButton>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

using namespace print;
using printtest::readFile;
using namespace std::string_literals;

namespace {

// Three one-line pages on a small form.
void tresPaginas(TRDprint& p, const std::function<void(int pagina)>& depois = {}) {
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) p.Novapagina();
        p.ImpF(1, 1, "pagina " + std::to_string(i), i == 2 ? negrito : comp17);
        if (depois) depois(i);
    }
}

TRDprint& pequeno(TRDprint& p, Destination d) {
    p.TamanhoQteLinhas = 2;
    p.TamanhoQteColunas = 20;
    p.Destino = std::move(d);
    return p;
}

// Sending a job page by page as each is finished gives the very bytes of sending it whole.
TEST(Parts, AJobSentInPartsIsTheWholeJob) {
    printtest::Scratch s;
    for (auto [nome, destino] : {std::pair{"texto", Destination::text(s.path("a.txt"))},
                                 std::pair{"escp", Destination::escp(s.path("a.prn"))}}) {
        TRDprint p;
        pequeno(p, destino).Abrir();
        tresPaginas(p, [&](int pagina) {
            p.EnviaAte(pagina);
            EXPECT_EQ(p.PaginasEnviadas(), pagina);
        });
        p.Fechar();
        TRDprint inteiro;  // the same pages kept in memory
        pequeno(inteiro, Destination::memory()).Abrir();
        tresPaginas(inteiro);
        inteiro.Fechar();
        const bool texto = destino.kind == Destination::Kind::Text;
        EXPECT_EQ(readFile(destino.path), texto ? ToText(inteiro.LastJob().pages) : ToEscp(inteiro.LastJob().pages))
            << nome;
        EXPECT_TRUE(p.Impresso());
    }
}

// A job sent in parts to a file or a queue keeps the cells of its last part only (which may be
// taken back and sent again); in memory every page stays.
TEST(Parts, SentPagesAreReleasedButTheLastPart) {
    printtest::Scratch s;
    const struct {
        const char* nome;
        Destination destino;
        std::vector<bool> liberadas;
    } casos[] = {{"texto", Destination::text(s.path("l.txt")), {true, true, false}},
                 {"escp", Destination::escp(s.path("l.prn")), {true, true, false}},
                 {"memoria", Destination::memory(), {false, false, false}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRDprint p;
        pequeno(p, c.destino).Abrir();
        tresPaginas(p, [&](int pagina) { p.EnviaAte(pagina); });
        p.Fechar();
        const Job& job = p.LastJob();
        ASSERT_EQ(job.pages.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(job.pages[i].released(), c.liberadas[i]) << i;
            EXPECT_FALSE(job.pages[i].blank()) << "a released page still counts as written";
            EXPECT_EQ(job.pages[i].line(1), c.liberadas[i] ? "" : "pagina " + std::to_string(i + 1)) << i;
        }
        EXPECT_FALSE(job.empty());
    }
}

// A document that fails after its pages were made leaves nothing: the job is abandoned and
// only what was sent before stays.
TEST(Parts, AbandonedPagesAreNeverSent) {
    printtest::Scratch s;
    const std::string out = s.path("b.txt");
    TRDprint p;
    pequeno(p, Destination::text(out)).Abrir();
    p.Imp(1, 1, "nota 1");
    p.EnviaAte(1);
    p.Novapagina();
    p.Imp(1, 1, "nota 2");
    p.Abandona();
    EXPECT_FALSE(p.Aberto());
    EXPECT_FALSE(p.Impresso());
    EXPECT_EQ(readFile(out), "nota 1\n\n");
    p.Fechar();  // an error handler's close after it sends nothing more
    EXPECT_EQ(readFile(out), "nota 1\n\n");
}

// The documents whose pages went to a file are noted beside it, each once its pages are there; a
// part sent without a document adds nothing, and a part whose write failed is not noted.
TEST(Parts, TheDocumentsOfAFileAreNotedBesideIt) {
    printtest::Scratch s;
    const std::string out = s.path("n.txt");
    TRDprint p;
    pequeno(p, Destination::text(out)).Abrir();
    p.Imp(1, 1, "nota 1");
    p.DocumentoEmEnvio = "4711";
    p.EnviaAte(1);
    EXPECT_EQ(p.DocumentoEmEnvio, "");
    p.Novapagina();
    p.Imp(1, 1, "sem numero");
    p.EnviaAte(2);
    p.Novapagina();
    p.Imp(1, 1, "nota 3");
    p.DocumentoEmEnvio = "4712";
    FileCalls falha;
    falha.write = [](int, const char*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    };
    SetFileCalls(falha);
    EXPECT_THROW(p.EnviaAte(3), PrintError);
    SetFileCalls({});
    EXPECT_EQ(p.DocumentoEmEnvio, "");
    p.Abandona();
    EXPECT_EQ(readFile(DocumentosDoArquivo(out)), "4711\n");
}

// A disk that fills up: the write that fails (the first, or one in the middle of a job sent in
// parts) or the close is reported, and the pages it did not take count as not sent.
struct FaultCase {
    const char* what;
    int failingWrite;  // 1-based; 0: the close fails; -1: the flush to the disk fails
    int sentBefore;    // pages of the 3 whose part was written before the fault
};

class Faults : public ::testing::TestWithParam<FaultCase> {
protected:
    void TearDown() override { SetFileCalls({}); }
};

TEST_P(Faults, EveryFailedWriteIsReported) {
    const FaultCase& c = GetParam();
    printtest::Scratch s;
    int writes = 0;
    FileCalls calls;
    calls.write = [&](int fd, const char* data, std::size_t n) -> long {
        if (++writes == c.failingWrite) {
            errno = ENOSPC;
            return -1;
        }
        return long(::write(fd, data, n));
    };
    if (c.failingWrite == 0)
        calls.close = [&](int fd) {
            ::close(fd);
            errno = EIO;
            return -1;
        };
    if (c.failingWrite == -1)
        calls.sync = [&](int) {
            errno = EIO;
            return -1;
        };
    SetFileCalls(calls);
    TRDprint p;
    pequeno(p, Destination::text(s.path("c.txt"))).Abrir();
    try {
        tresPaginas(p, [&](int pagina) { p.EnviaAte(pagina); });
        FAIL() << c.what << ": no error";
    } catch (const PrintError& e) {
        // Said in Portuguese, the system's own text after it.
        const std::string reason = c.failingWrite > 0 ? "não há espaço livre no dispositivo (No space left on device)"
                                                      : "erro de entrada e saída (Input/output error)";
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(s.path("c.txt")), std::string::npos) << e.what();
    }
    EXPECT_EQ(p.PaginasEnviadas(), c.sentBefore) << c.what;
    if (c.failingWrite == -1) {
        EXPECT_EQ(readFile(s.path("c.txt")), "") << "a part not on the disk is cut back off";
    }
    p.Abandona();
    EXPECT_FALSE(p.Impresso());
}

INSTANTIATE_TEST_SUITE_P(Disk, Faults,
                         ::testing::Values(FaultCase{"the first write", 1, 0}, FaultCase{"the third write", 3, 2},
                                           FaultCase{"the close", 0, 0}, FaultCase{"the flush", -1, 0}));

// A document whose record could not be committed after its pages went out has them taken back:
// the file is cut back to where they began, and the job sent on from there makes the very bytes
// of a job that never had them.
TEST(TakeBack, TheLastPartIsCutBackOffTheFile) {
    printtest::Scratch s;
    for (auto [nome, destino] : {std::pair{"texto", Destination::text(s.path("r.txt"))},
                                 std::pair{"escp", Destination::escp(s.path("r.prn"))}}) {
        SCOPED_TRACE(nome);
        TRDprint inteiro;  // the same pages, never taken back
        pequeno(inteiro, Destination::memory()).Abrir();
        tresPaginas(inteiro);
        inteiro.Fechar();
        const bool texto = destino.kind == Destination::Kind::Text;
        const std::string esperado = texto ? ToText(inteiro.LastJob().pages) : ToEscp(inteiro.LastJob().pages);

        TRDprint p;
        pequeno(p, destino).Abrir();
        tresPaginas(p, [&](int pagina) {
            if (pagina == 3) return;
            p.EnviaAte(pagina);
            if (pagina != 2) return;
            const std::string antes = readFile(destino.path);
            EXPECT_EQ(p.RetiraUltimoEnvio(), "");
            EXPECT_EQ(p.PaginasEnviadas(), 1);
            EXPECT_EQ(p.RetiraUltimoEnvio(), "") << "only the last part is taken back, once";
            EXPECT_EQ(p.PaginasEnviadas(), 1);
            EXPECT_LT(readFile(destino.path).size(), antes.size());
            EXPECT_EQ(antes.substr(0, readFile(destino.path).size()), readFile(destino.path));
        });
        p.Fechar();
        EXPECT_EQ(readFile(destino.path), esperado);
        EXPECT_FALSE(p.SaidaFalhou());
    }
}

// Pages something else was added after, or a file that cannot be cut, are left as they are and
// said to be there.
TEST(TakeBack, WhatCannotBeTakenBackIsSaid) {
    printtest::Scratch s;
    const std::string out = s.path("t.txt");
    for (bool outraEscrita : {true, false}) {
        SCOPED_TRACE(outraEscrita ? "added after" : "cut refused");
        TRDprint p;
        pequeno(p, Destination::text(out)).Abrir();
        p.Imp(1, 1, "nota");
        p.EnviaAte(1);
        if (outraEscrita) {
            std::ofstream(out, std::ios::app) << "outra";
        } else {
            FileCalls calls;
            calls.truncate = [](int, long long) {
                errno = EPERM;
                return -1;
            };
            SetFileCalls(calls);
        }
        const std::string antes = readFile(out);
        const std::string resto = p.RetiraUltimoEnvio();
        SetFileCalls({});
        EXPECT_NE(resto.find(out), std::string::npos) << resto;
        if (!outraEscrita) {
            EXPECT_NE(resto.find("Operation not permitted"), std::string::npos) << resto;
        }
        EXPECT_EQ(readFile(out), antes);
        EXPECT_TRUE(p.SaidaFalhou());
        EXPECT_EQ(p.PaginasEnviadas(), 1);
        p.Abandona();
    }
}

TEST(Faults, AFolderIsNoOutputFile) {
    printtest::Scratch s;
    TRDprint p;
    pequeno(p, Destination::escp(s.path(""))).Abrir();
    p.Imp(1, 1, "x");
    EXPECT_THROW(p.Fechar(), PrintError);
    EXPECT_FALSE(p.Impresso());
}

// A preview is printed only from its "Imprimir": closed unprinted it sends nothing and says so;
// printed, the job's own print step runs once instead of the whole job being sent.
TEST(Preview, TellsWhetherTheJobWasPrinted) {
    printtest::app();
    printtest::Scratch s;
    const std::string out = s.path("p.txt");
    for (bool clica : {false, true}) {
        TRDprint p;
        pequeno(p, Destination::text(out));
        p.OpcoesPreview.Preview = true;
        int passos = 0;
        p.AoImprimirPreview = [&](TRDprint& rd) {
            ++passos;
            rd.EnviaAte(1);  // the first document only
        };
        TRDprint::SetPreviewHook([&](TPreview& v) {
            if (!clica) return;
            v.printButton()->click();
            v.printButton()->click();  // a second press prints nothing more
        });
        p.Abrir();
        tresPaginas(p, [&](int pagina) { p.EnviaAte(pagina); });  // held back for the preview
        EXPECT_EQ(p.PaginasEnviadas(), 0);
        p.Fechar();
        TRDprint::SetPreviewHook(nullptr);
        EXPECT_EQ(p.Impresso(), clica);
        EXPECT_EQ(passos, clica ? 1 : 0);
        EXPECT_EQ(printtest::exists(out), clica);
        if (clica) {
            EXPECT_EQ(readFile(out), "pagina 1\n\n");
        }
    }
}

TEST(Preview, APreviewThatIsTheDestinationCannotPrint) {
    printtest::app();
    TRDprint p;
    pequeno(p, Destination::preview());
    bool ativo = true;
    TRDprint::SetPreviewHook([&](TPreview& v) {
        ativo = v.printButton()->isEnabled();
        v.printButton()->click();
    });
    p.Abrir();
    p.Imp(1, 1, "x");
    p.Fechar();
    TRDprint::SetPreviewHook(nullptr);
    EXPECT_FALSE(ativo);
    EXPECT_FALSE(p.Impresso());
}

TEST(Preview, AFailedPrintStepIsReportedAfterThePreviewCloses) {
    printtest::app();
    TRDprint p;
    pequeno(p, Destination::memory());
    p.OpcoesPreview.Preview = true;
    p.AoImprimirPreview = [](TRDprint&) { throw std::runtime_error("ORA-01653: unable to extend table"); };
    TRDprint::SetPreviewHook([](TPreview& v) { v.printButton()->click(); });
    p.Abrir();
    p.Imp(1, 1, "x");
    EXPECT_THROW(p.Fechar(), std::runtime_error);
    TRDprint::SetPreviewHook(nullptr);
    EXPECT_FALSE(p.Impresso());
}

// The ESC/P bytes select the printer's table and carry each letter in it; a letter the table
// lacks prints as its base letter.
struct TableCase {
    const char* setting;
    std::string select;  // ESC ( t table identifier
    std::string text;    // "Nº ÇÃ" in the table
};

class Tables : public ::testing::TestWithParam<TableCase> {};

TEST_P(Tables, PortugueseLettersPrint) {
    const TableCase& c = GetParam();
    TRDprint p;
    p.TabelaCaracteres = TabelaDeNome(c.setting);
    p.TamanhoQteLinhas = 1;
    p.Abrir();
    p.Imp(1, 1, "Nº ÇÃ");
    p.Fechar();
    const Job& job = p.LastJob();
    const std::string bytes = ToEscp(job.pages, job.tabela);
    EXPECT_EQ(bytes.substr(0, 10), "\x1B@\x1B(t\x03\x00\x01"s + c.select) << c.setting;
    EXPECT_NE(bytes.find(c.text), std::string::npos) << c.setting;
}

INSTANTIATE_TEST_SUITE_P(Settings, Tables,
                         ::testing::Values(TableCase{"pc850", "\x03\x00"s, "N\xA7 \x80\xC7"},
                                           TableCase{"PC860", "\x07\x00"s, "N\xA7 \x80\x8E"},
                                           TableCase{"pc437", "\x01\x00"s, "N\xA7 \x80" "A"},
                                           TableCase{"iso8859-1", "\x1D\x10"s, "N\xBA \xC7\xC3"}));

TEST(Tables, AnUnknownTableIsRefusedByName) {
    try {
        TabelaDeNome("ebcdic");
        FAIL();
    } catch (const PrintError& e) {
        EXPECT_NE(std::string(e.what()).find("ebcdic"), std::string::npos);
    }
}

// Text files are UTF-8 whatever the printer's table.
TEST(Tables, TextStaysUtf8) {
    TRDprint p;
    p.TabelaCaracteres = TTabelaCaracteres::PC437;
    p.TamanhoQteLinhas = 1;
    p.Abrir();
    p.Imp(1, 1, "Nº ÇÃ");
    p.Fechar();
    EXPECT_EQ(ToText(p.LastJob().pages), "Nº ÇÃ\n");
}

// The printer's carriage and table come from the installation's settings; a setting that cannot
// be read stops the print before anything is made, with the setting's name.
TEST(Settings, PrinterFromTheSettings) {
    setenv("ERP_PRINTER_CARRIAGE_WIDTH", "8", 1);
    setenv("ERP_PRINTER_CHARSET", "pc860", 1);
    {
        TRDprint p;
        EXPECT_EQ(p.LarguraCarro, 8.0);
        EXPECT_EQ(p.TabelaCaracteres, TTabelaCaracteres::PC860);
    }
    for (auto [chave, valor] : {std::pair{"ERP_PRINTER_CARRIAGE_WIDTH", "larga"}, std::pair{"ERP_PRINTER_CHARSET", "x"}}) {
        setenv(chave, valor, 1);
        TRDprint p;
        try {
            p.Abrir();
            FAIL() << chave;
        } catch (const PrintError& e) {
            EXPECT_NE(std::string(e.what()).find(valor), std::string::npos) << e.what();
        }
        unsetenv(chave);
    }
    unsetenv("ERP_PRINTER_CARRIAGE_WIDTH");
    unsetenv("ERP_PRINTER_CHARSET");
    TRDprint p;
    EXPECT_EQ(p.LarguraCarro, kCarroLargo);
    EXPECT_EQ(p.TabelaCaracteres, TTabelaCaracteres::PC850);
}

}  // namespace
