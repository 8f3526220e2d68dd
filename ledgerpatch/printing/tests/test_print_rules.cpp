// The rules every layout keeps through the shared frame: a preview writes back exactly what is
// printed from it, a write-back that fails leaves no page, an output that fails records nothing
// and leaves the output holding whole invoices only.
#include <unistd.h>

#include <QPushButton>
#include <cerrno>
#include <sqlite3.h>

#include "NotaTestSupport.h"
#include "framework/Rotinas.h"
#include "platform/print/Output.h"
#include "platform/print/Preview.h"

using namespace nota_teste;

namespace {

// A layout with where its pages show the form number and the numbers its two invoices get.
struct CasoRegra {
    LayoutEmpresa e;
    int linhaNumero, colunaNumero;
    long long primeiro;  // the first number drawn
};
void PrintTo(const CasoRegra& c, std::ostream* os) { *os << c.e.nome; }

// The layout on its company's first two invoices.
LayoutEmpresa Duas(LayoutEmpresa e) {
    e.chaves.resize(2);
    return e;
}

const CasoRegra kCasos[] = {
    {kSormaki, 4, 128, 12345}, {kMurlane, 3, 86, 4711},    {kNorte, 2, 86, 4711},
    {kDulvero, 3, 130, 88001}, {kDulveroNovo, 3, 130, 88001},
    {kSoltari, 3, 120, 20101}, {kDrenvik, 2, 120, 30201}, {kQuenvar, 4, 98, 55001},
    {kContinuoFolha, 4, 147, 66001}, {kParvone, 1, 147, 77001}, {kCalvimor, 3, 145, 99001},
    {Duas(kTrelbom), 4, 106, 30001}, {Duas(kVunda), 1, 127, 31001}, {Duas(kKalvoto), 7, 106, 32001},
    {kHovalmira, 2, 88, 33001}, {Duas(kUlmerat), 7, 148, 34001},
};

class Regras : public NotaTest, public ::testing::WithParamInterface<CasoRegra> {
protected:
    void TearDown() override {
        print::TRDprint::SetPreviewHook(nullptr);
        print::SetFileCalls({});
        NotaTest::TearDown();
    }
    long long NumeroNaPagina(const std::string& pagina) const {
        const auto& c = GetParam();
        std::string l = Linha(pagina, c.linhaNumero);
        if (l.size() < std::size_t(c.colunaNumero)) return -1;
        return std::stoll(Rotinas::TiraEspacos(l.substr(std::size_t(c.colunaNumero - 1), 7)));
    }
    std::string Sequencia() {
        return Valor("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(GetParam().e.empresa));
    }
    std::string Impressa(long long n) { return "I " + std::to_string(n) + ";"; }
    // The invoice's titles' numbers.
    std::string Titulos(long long chave) {
        std::string r;
        auto cur = conn_->execute(
            "SELECT T.NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
            "MERIX_MAT.NOTA_SAIDA N WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
            "AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(chave) +
            " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
        while (cur->next()) r += cur->value(0).asString() + ";";
        return r;
    }
};

// ---------------------------------------------------------------------------------------------
// Preview: closed unprinted, nothing is written and the numbers stay free; printed from its
// button, its invoices are written back with the numbers it showed, and their pages sent.

TEST_P(Regras, PreviewWritesBackWhatItPrints) {
    const auto& c = GetParam();
    Empresa(c.e.empresa);
    const std::string antes = Estado(c.e.chaves);
    const std::string sequencia = Sequencia();
    for (bool imprime : {false, true}) {
        SCOPED_TRACE(imprime ? "printed" : "closed");
        std::vector<long long> mostrados;
        print::TRDprint::SetPreviewHook([&](print::TPreview& p) {
            for (const auto& pagina : p.pages()) {
                std::string texto;
                for (int r = 1; r <= pagina.rows; ++r) texto += pagina.line(r) + "\n";
                mostrados.push_back(NumeroNaPagina(texto));
            }
            if (imprime && p.printButton()->isEnabled()) p.printButton()->click();
        });
        std::string paginas = Imprime(c.e.layout, c.e.chaves, 0, true);
        print::TRDprint::SetPreviewHook(nullptr);
        EXPECT_FALSE(conn_->inTransaction()) << "no number stays locked";
        // Sormaki, the Quenvar and Trelbom forms, Hovalmira and Ulmerat preview with the print
        // button off: nothing can be printed from it.
        bool podeImprimir = true;
        for (const LayoutEmpresa* e : {&kSormaki, &kSoltari, &kDrenvik, &kQuenvar, &kContinuoFolha, &kParvone,
                                       &kCalvimor, &kTrelbom, &kVunda, &kKalvoto, &kHovalmira, &kUlmerat})
            if (c.e.layout == e->layout) podeImprimir = false;
        if (imprime && podeImprimir) {
            EXPECT_EQ(mostrados, (std::vector<long long>{c.primeiro, c.primeiro + 1}));
            EXPECT_EQ(Estado(c.e.chaves), Impressa(c.primeiro) + Impressa(c.primeiro + 1));
            auto p = Paginas(paginas);
            ASSERT_EQ(p.size(), 2u);
            EXPECT_EQ(NumeroNaPagina(p[0]), c.primeiro);
            EXPECT_EQ(NumeroNaPagina(p[1]), c.primeiro + 1);
            EXPECT_EQ(Sequencia(), std::to_string(c.primeiro + 1));
        } else {
            ASSERT_FALSE(mostrados.empty());
            EXPECT_EQ(mostrados.front(), c.primeiro);
            EXPECT_EQ(paginas, "") << "a preview closed unprinted sends nothing";
            EXPECT_EQ(Estado(c.e.chaves), antes);
            EXPECT_EQ(Sequencia(), sequencia) << "the drawn numbers are given back";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The database fails at the second invoice's write-back: its pages are dropped, so the output
// holds the first invoice only, and its number is free for the next print.

TEST_P(Regras, AFailedWriteBackLeavesNoPage) {
    const auto& c = GetParam();
    Empresa(c.e.empresa);
    const std::string gatilho =
        "CREATE TRIGGER \"TESTE.CHEIO\" BEFORE UPDATE OF SITUACAO ON \"MERIX_MAT.NOTA_SAIDA\" "
        "WHEN NEW.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(c.e.chaves[1]) +
        " BEGIN SELECT RAISE(ABORT, 'ORA-01653: unable to extend table MERIX_MAT.NOTA_SAIDA by 128 in tablespace "
        "MERIX'); END";
    ASSERT_EQ(sqlite3_exec(conn_->handle(), gatilho.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(conn_->handle());
    const std::string segunda = Estado({c.e.chaves[1]});
    try {
        Imprime(c.e.layout, c.e.chaves);
        ADD_FAILURE() << "the write-back's failure was not reported";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01653"), std::string::npos) << e.what();
    }
    auto paginas = Paginas(LeArquivo(saida_));
    ASSERT_EQ(paginas.size(), 1u) << "only the written-back invoice has a page";
    EXPECT_EQ(NumeroNaPagina(paginas[0]), c.primeiro);
    EXPECT_EQ(Estado(c.e.chaves), Impressa(c.primeiro) + segunda);
    EXPECT_EQ(Sequencia(), std::to_string(c.primeiro));
    EXPECT_FALSE(conn_->inTransaction());
    for (auto* rd : janela_->Impressoras()) EXPECT_FALSE(rd->Aberto());

    ASSERT_EQ(sqlite3_exec(conn_->handle(), "DROP TRIGGER \"TESTE.CHEIO\"", nullptr, nullptr, nullptr), SQLITE_OK);
    paginas = Paginas(Imprime(c.e.layout, {c.e.chaves[1]}));
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(NumeroNaPagina(paginas[0]), c.primeiro + 1) << "the number not recorded goes to the next invoice";
}

// ---------------------------------------------------------------------------------------------
// The disk fills up while the second invoice's pages are written (half of them go, then the
// write fails): the output keeps the first invoice's page whole, the second is not recorded (its
// state, its titles and the company's counter as before) and the message says so; printed again
// it takes the next number, so no number is on two forms.

TEST_P(Regras, AFailedOutputRecordsNothingOfTheInvoice) {
    const auto& c = GetParam();
    Empresa(c.e.empresa);
    const std::string segunda = Estado({c.e.chaves[1]});
    const std::string titulos = Titulos(c.e.chaves[1]);
    // The invoice as the clerk knows it before the print: the form number drawn for it is given
    // back, so the message names the invoice, not that number.
    const std::string nome = Valor("SELECT NVL(TO_CHAR(NOTA_SAIDA), 'de chave ' || SEQUENCIAL_NOTA_SAIDA) FROM "
                                   "MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(c.e.chaves[1]));
    int escritas = 0;
    print::FileCalls falha;
    falha.write = [&](int fd, const char* data, std::size_t n) -> long {
        ++escritas;
        if (escritas == 2) return long(::write(fd, data, n / 2));
        if (escritas >= 3) {
            errno = ENOSPC;
            return -1;
        }
        return long(::write(fd, data, n));
    };
    print::SetFileCalls(falha);
    try {
        Imprime(c.e.layout, c.e.chaves);
        ADD_FAILURE() << "the full disk was not reported";
    } catch (const print::PrintError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("No space left on device"), std::string::npos) << m;
        EXPECT_NE(m.find("A nota " + nome + " não foi impressa"), std::string::npos) << m;
        if (nome != std::to_string(c.primeiro + 1)) {
            EXPECT_EQ(m.find(std::to_string(c.primeiro + 1) + " não foi impressa"), std::string::npos) << m;
        }
        EXPECT_NE(m.find("impressa de novo"), std::string::npos) << m;
        EXPECT_NE(m.find("As notas anteriores a ela na seleção foram impressas"), std::string::npos) << m;
        // A batch job names the invoices it recorded (a layout printing a job per invoice has none).
        if (m.find("gravadas neste trabalho") != std::string::npos) {
            EXPECT_NE(m.find("(gravadas neste trabalho: " + std::to_string(c.primeiro) + ")"), std::string::npos) << m;
        }
    }
    print::SetFileCalls({});
    std::vector<long long> numeros;
    for (const auto& pagina : Paginas(LeArquivo(saida_))) numeros.push_back(NumeroNaPagina(pagina));
    EXPECT_EQ(numeros, std::vector<long long>{c.primeiro});
    EXPECT_EQ(LeArquivo(saida_).find('\f'), std::string::npos) << "no piece of the second page";
    EXPECT_EQ(Estado(c.e.chaves), Impressa(c.primeiro) + segunda);
    EXPECT_EQ(Titulos(c.e.chaves[1]), titulos);
    EXPECT_EQ(Sequencia(), std::to_string(c.primeiro));
    EXPECT_FALSE(conn_->inTransaction());

    for (const auto& pagina : Paginas(Imprime(c.e.layout, {c.e.chaves[1]}))) numeros.push_back(NumeroNaPagina(pagina));
    EXPECT_EQ(numeros, (std::vector<long long>{c.primeiro, c.primeiro + 1}));
    EXPECT_EQ(Estado(c.e.chaves), Impressa(c.primeiro) + Impressa(c.primeiro + 1));
    EXPECT_EQ(Sequencia(), std::to_string(c.primeiro + 1));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Regras, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.e.nome); });

}  // namespace
