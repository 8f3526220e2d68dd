// Four workstations (processes) print their own invoices of one company at the same time on one
// database file: every invoice gets its own form number, the numbers follow each other without a
// gap, and each printed page carries the number its invoice was written back with.
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <map>
#include <set>

#include "NotaTestSupport.h"
#include "framework/Rotinas.h"
#include "platform/print/Output.h"

using namespace nota_teste;

namespace {

struct CasoConcorrencia {
    LayoutEmpresa e;  // its first invoice is copied for every workstation's batch
    int linhaNumero, colunaNumero;  // where the page shows the number (0: the form is numbered by its printer)
    double primeiro;  // first number drawn
    // When given, the last two workstations print this layout instead, on copies of its first
    // invoice moved to e's company: both layouts draw from one sequence.
    const LayoutEmpresa* outro = nullptr;
    int linhaOutro = 0, colunaOutro = 0;
    const char* nome = nullptr;
};

void PrintTo(const CasoConcorrencia& c, std::ostream* os) { *os << (c.nome ? c.nome : c.e.nome); }

// What one workstation prints: its layout, where its pages show the number, its invoices.
struct Posto {
    Layout layout;
    int linhaNumero, colunaNumero;
    std::vector<long long> chaves;
};

class Concorrencia : public ::testing::TestWithParam<CasoConcorrencia> {};

constexpr int kEstacoes = 4;
constexpr int kNotasPorEstacao = 6;

// One workstation: its own connection and window; the shared key table is filled and read under
// a file lock, released as soon as the print query has read the keys.
int Estacao(const std::string& caminho, const CasoConcorrencia& c, const Posto& posto, const std::string& saida,
            const std::string& trava) {
    try {
        auto conn = erpdb::openAsOwner(caminho);
        db::Database base("Data_Base");
        base.attach(conn);
        db::ParamList p;
        p.add("e", db::Value(c.e.empresa));
        conn->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:e); END;", &p);
        auto* janela = new TF_Nota_Faturada(conn);
        for (auto* rd : janela->Impressoras()) rd->Destino = print::Destination::text(saida);
        int fd = ::open(trava.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 3;
        janela->Q_Imprime_Nota.AfterOpen = [fd](db::Dataset&) { ::flock(fd, LOCK_UN); };
        host::PreparaNotaFaturada(*janela, posto.chaves, 0, false);
        posto.layout(janela);
        ::flock(fd, LOCK_UN);
        ::close(fd);
        delete janela;
        return 0;
    } catch (const std::exception& e) {
        fprintf(stderr, "workstation failed: %s\n", e.what());
        return 1;
    } catch (...) {
        return 2;
    }
}

TEST_P(Concorrencia, EveryInvoiceGetsItsOwnNumber) {
    const CasoConcorrencia& c = GetParam();
    GaranteAplicacao();
    char tmpl[] = "/tmp/notas-conc-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, caminho = dir + "/erp.db";
    std::vector<Posto> postos;
    {
        auto conn = CriaBase(caminho);
        for (int e = 0; e < kEstacoes; ++e) {
            const bool outro = c.outro && e >= kEstacoes / 2;
            const LayoutEmpresa& l = outro ? *c.outro : c.e;
            postos.push_back({l.layout, outro ? c.linhaOutro : c.linhaNumero, outro ? c.colunaOutro : c.colunaNumero,
                              CopiaNotas(*conn, l.chaves.front(), kNotasPorEstacao, 100000 + 1000 * e)});
            if (!outro || l.empresa == c.e.empresa) continue;
            for (long long k : postos.back().chaves) {
                const std::string empresa = std::to_string(c.e.empresa), chave = std::to_string(k);
                conn->exec("UPDATE MERIX_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + empresa +
                           " WHERE SEQUENCIAL_NOTA_SAIDA = " + chave);
                conn->exec("UPDATE MERIX_VEN.PEDIDO SET CODIGO_EMPRESA = " + empresa + " WHERE SEQUENCIAL_PEDIDO = " + chave);
            }
        }
    }

    std::vector<pid_t> filhos;
    for (int e = 0; e < kEstacoes; ++e) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            _exit(Estacao(caminho, c, postos[e], dir + "/estacao" + std::to_string(e) + ".txt", dir + "/clausula.lock"));
        filhos.push_back(pid);
    }
    for (pid_t pid : filhos) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "workstation status " << status;
    }

    auto conn = erpdb::openAsOwner(caminho);
    std::set<long long> numeros;
    for (int e = 0; e < kEstacoes; ++e) {
        // The pages of a workstation come in the order of its invoices' current numbers, which
        // are their keys here.
        const Posto& posto = postos[e];
        auto paginas = Paginas(LeArquivo(dir + "/estacao" + std::to_string(e) + ".txt"));
        ASSERT_EQ(paginas.size(), posto.chaves.size()) << "workstation " << e;
        for (size_t i = 0; i < posto.chaves.size(); ++i) {
            auto cur = conn->execute("SELECT SITUACAO, NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                     std::to_string(posto.chaves[i]));
            ASSERT_TRUE(cur->next());
            EXPECT_EQ(cur->value(0).asString(), "I");
            long long nota = cur->value(1).asInt();
            EXPECT_TRUE(numeros.insert(nota).second) << "number " << nota << " written twice";
            if (posto.linhaNumero == 0) continue;
            std::string impresso = Rotinas::TiraEspacos(
                Linha(paginas[i], posto.linhaNumero).substr(posto.colunaNumero - 1, 7));
            EXPECT_EQ(std::stoll(impresso), nota) << "workstation " << e << " invoice " << posto.chaves[i];
        }
    }
    const int total = kEstacoes * kNotasPorEstacao;
    EXPECT_EQ(numeros.size(), size_t(total)) << "no number printed twice";
    ASSERT_FALSE(numeros.empty());
    EXPECT_EQ(*numeros.begin(), (long long)c.primeiro);
    EXPECT_EQ(*numeros.rbegin(), (long long)c.primeiro + total - 1) << "no number lost";
    auto cur = conn->execute("SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                             std::to_string(c.e.empresa));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asInt(), (long long)c.primeiro + total - 1);
    cur.reset();
    conn.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Concorrencia,
    ::testing::Values(CasoConcorrencia{kSormaki, 4, 128, 12345},
                      CasoConcorrencia{kMurlane, 3, 86, 4711},
                      CasoConcorrencia{kDulvero, 3, 130, 88001},
                      CasoConcorrencia{kSoltari, 3, 120, 20101},
                      CasoConcorrencia{kContinuoFolha, 4, 147, 66001},
                      CasoConcorrencia{kTrelbom, 4, 106, 30001},
                      CasoConcorrencia{kHovalmira, 2, 88, 33001},
                      CasoConcorrencia{kUlmerat, 7, 148, 34001},
                      CasoConcorrencia{kBrivonel, 0, 0, 36001},
                      // Brivonel and Hovalmira of one company at once.
                      CasoConcorrencia{kBrivonel, 0, 0, 36001, &kHovalmira, 2, 88, "brivonel_hovalmira"}),
    [](const auto& i) { return std::string(i.param.nome ? i.param.nome : i.param.e.nome); });

// A workstation that dies while it prints a batch (killed once the third invoice's pages are
// written, before its write-back): the output holds the pages of every invoice written back
// before, each with its recorded number, and the invoice in progress is the only one in doubt:
// its page is out, it is not recorded.
class LoteInterrompido : public ::testing::TestWithParam<CasoConcorrencia> {};

TEST_P(LoteInterrompido, TheOutputHoldsEveryInvoiceWrittenBackBefore) {
    const CasoConcorrencia& c = GetParam();
    GaranteAplicacao();
    char tmpl[] = "/tmp/notas-kill-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, caminho = dir + "/erp.db", saida = dir + "/lote.txt";
    std::vector<long long> chaves;
    {
        auto conn = CriaBase(caminho);
        chaves = CopiaNotas(*conn, c.e.chaves.front(), 6, 200000);
    }
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int escritas = 0;
        print::FileCalls morre;
        morre.write = [&](int fd, const char* data, std::size_t n) -> long {
            const long escrito = long(::write(fd, data, n));
            if (++escritas == 3) ::raise(SIGKILL);
            return escrito;
        };
        print::SetFileCalls(morre);
        _exit(Estacao(caminho, c, {c.e.layout, c.linhaNumero, c.colunaNumero, chaves}, saida, dir + "/clausula.lock"));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    auto conn = erpdb::openAsOwner(caminho);
    auto paginas = Paginas(LeArquivo(saida));
    int gravadas = 0;
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        auto cur = conn->execute("SELECT SITUACAO, NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                 std::to_string(chaves[i]));
        ASSERT_TRUE(cur->next());
        if (cur->value(0).asString() != "I") continue;
        ++gravadas;
        if (i < paginas.size()) {
            std::string impresso = Rotinas::TiraEspacos(Linha(paginas[i], c.linhaNumero).substr(c.colunaNumero - 1, 7));
            EXPECT_EQ(std::stoll(impresso), cur->value(1).asInt()) << "invoice " << chaves[i];
        }
    }
    EXPECT_EQ(paginas.size(), 3u) << "the two invoices finished before the crash and the one in progress";
    EXPECT_EQ(gravadas, 2) << "the invoice in progress is not recorded: its write-back waits for its pages";
    conn.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LoteInterrompido,
    ::testing::Values(CasoConcorrencia{kSormaki, 4, 128, 12345}, CasoConcorrencia{kMurlane, 3, 86, 4711},
                      CasoConcorrencia{kDulvero, 3, 130, 88001}, CasoConcorrencia{kSoltari, 3, 120, 20101},
                      CasoConcorrencia{kContinuoFolha, 4, 147, 66001}),
    [](const auto& i) { return std::string(i.param.e.nome); });

}  // namespace
