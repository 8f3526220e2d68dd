// 1,000 invoices of 10 items printed through the Murlane layout into the page buffer (memory
// destination), against the floor: the statements the print runs, traced from a run of it and
// replayed bare on SQLite in the same transactions. The two sides run interleaved (A B B A), the data put back before every run; the
// median ratio of wall and CPU time is reported.
// Then the same print of 1,000 and of 10,000 invoices to a text file, each in a process of its
// own: the peak resident memory of the print (a job keeps the pages not sent yet, not the whole
// batch), the heap in use at its peak over its start, and its wall time per invoice.
//
//     bench_print_invoices [--rounds N] [--show-trace] [--invoices N] [--large N] [--callgrind]
//
// `--callgrind`, under valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no, counts
// one print and one replay of its floor, each dumped apart ("print", "floor"), and stops there.
#include <malloc.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchCommon.h"
#include "BenchTrace.h"
#include "erpdb/Erpdb.h"
#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Murlane.h"
#include "ledgerpatch/printing/tests/NotaDbFunctions.h"
#include "platform/db/Database.h"

namespace {

int kNotas = 1000;  // --invoices
constexpr int kItens = 10;

struct Base {
    std::string dir, caminho;
    std::shared_ptr<db::Connection> conn;
    std::vector<long long> chaves;
};

Base criaBase(int notas) {
    Base r;
    char tmpl[] = "/tmp/bench-notas-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    r.dir = tmpl;
    r.caminho = r.dir + "/erp.db";
    nota_teste::RegistraFuncoesNotas();
    r.conn = erpdb::createDatabase(r.caminho, true, "BenchRole2024");
    auto& c = *r.conn;
    c.startTransaction();
    for (int i = 0; i < notas; ++i) {
        long long k = 200000 + i;
        db::ParamList p;
        p.add("k", db::Value(k));
        c.exec("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
               "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO) "
               "VALUES (:k, 1, :k, 501, 7, 1, 1, 9001)",
               &p);
        c.exec("INSERT INTO MERIX_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
               "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, "
               "TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, CODIGO_TRANSPORTADORA, OBSERVACOES_CORPO) "
               "VALUES (:k, 1, :k, 'A', :k, 501, '5101', SYSDATE, SYSDATE, 1000, 1000, 10, 31, "
               "'MANTER RESFRIADO ENTRE 0 E 4 GRAUS')",
               &p);
        for (int j = 1; j <= kItens; ++j) {
            db::ParamList q;
            q.add("id", db::Value(k * 100 + j));
            q.add("k", db::Value(k));
            q.add("j", db::Value(j));
            c.exec("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                   "SEQUENCIA, SEQUENCIAL_PRODUTO, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, PESO_LIQUIDO, "
                   "VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS) VALUES (:id, :k, :j, MOD(:j, 3) + 1, '020', 2, 10, 10, 100, 12)",
                   &q);
        }
        c.exec("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, "
               "VALOR) VALUES (:k, :k || '-1', SYSDATE + 30, 1000)",
               &p);
        c.exec("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
               "TITULO_ADIANTAMENTO) VALUES (:k, :k, 0)",
               &p);
        r.chaves.push_back(k);
    }
    c.commit();
    if (!bench::analyseIfAsked(c.handle())) std::abort();
    return r;
}

Base& BaseBench() {
    static Base b = criaBase(kNotas);
    return b;
}

void Restaura(db::Connection& c) {
    c.exec("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA "
           "WHERE SEQUENCIAL_NOTA_SAIDA >= 200000");
    c.exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4710 WHERE CODIGO_EMPRESA = 1");
    // Neither side copies the write-ahead log back into the file while it is timed: the print's
    // readers keep its commits from doing so, so the replay's commits, with no reader in the way,
    // would do it for both. The log is copied back here, untimed, and each side starts on an
    // empty one.
    sqlite3_wal_autocheckpoint(c.handle(), 0);
    int frames = 0, copiados = 0;
    if (sqlite3_wal_checkpoint_v2(c.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames, &copiados) != SQLITE_OK) {
        std::fprintf(stderr, "the log could not be checkpointed: %s\n", sqlite3_errmsg(c.handle()));
        std::exit(1);
    }
}

// The layout's print of every invoice into memory pages.
class Impressao {
public:
    explicit Impressao(Base& b, print::Destination destino = print::Destination::memory())
        : b_(b), base_("Data_Base") {
        base_.attach(b_.conn);
        janela_ = new TF_Nota_Faturada(b_.conn);
        janela_->RDprint4.Destino = std::move(destino);
        TPrintDialog::SetExecuteHook([] { return true; });
    }
    ~Impressao() {
        delete janela_;
        base_.detach();
    }
    void operator()() {
        host::PreparaNotaFaturada(*janela_, b_.chaves, 0, false);
        ImprimeNotaSaidaMurlane(janela_);
        if (janela_->RDprint4.LastJob().pages.size() != b_.chaves.size()) {
            std::fprintf(stderr, "not every invoice was printed\n");
            std::exit(1);
        }
    }

private:
    Base& b_;
    db::Database base_;
    TF_Nota_Faturada* janela_;
};

// One print and one replay of its floor counted by callgrind, each in a dump of its own; both
// sides warm, the data put back before each (not counted).
void contaInstrucoes(Base& b, Impressao& imprime) {
    std::vector<bench::Traced> trace;
    Restaura(*b.conn);
    b.conn->traceStatements([&](const std::string& sql, const std::vector<db::Value>& binds) { trace.push_back({sql, binds}); });
    imprime();
    b.conn->traceStatements({});
    bench::Piso piso(b.conn->handle(), std::move(trace));
    Restaura(*b.conn);
    piso();
    Restaura(*b.conn);
    imprime();
    CALLGRIND_START_INSTRUMENTATION;
    Restaura(*b.conn);
    CALLGRIND_TOGGLE_COLLECT;
    imprime();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("print");
    Restaura(*b.conn);
    CALLGRIND_TOGGLE_COLLECT;
    piso();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("floor");
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("counted one print of %d invoices and its floor (%zu statements): callgrind's dumps \"print\" and \"floor\"\n",
                kNotas, piso.statements());
}

// The heap in use (glibc's count, the engine's own allocations included), in bytes.
size_t heapEmUso() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// One print of `notas` invoices to a text file in this process on stdout: the peak resident
// size (kB), the wall time (ms), the resident size when the print began (kB) and the most heap in
// use during the print over what was in use when it began (kB), sampled every few milliseconds.
// The resident size keeps what the heap once held (what the database's making freed, here), so
// the heap tells what the print itself holds.
int filho(int notas) {
    Base b = criaBase(notas);
    const std::string saida = (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm") : b.dir) + "/bench-notas-" +
                              std::to_string(::getpid()) + ".txt";
    {
        Impressao imprime(b, print::Destination::text(saida));
        bench::resetPeak();
        const long antes = bench::procStatusKb("VmRSS:");
        const size_t heapAntes = heapEmUso();
        std::atomic<size_t> heapPico{heapAntes};
        std::atomic<bool> fim{false};
        std::thread amostra([&] {
            while (!fim) {
                heapPico = std::max(heapPico.load(), heapEmUso());
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
        });
        const double t0 = bench::nowNs(false);
        imprime();
        const double ms = (bench::nowNs(false) - t0) / 1e6;
        fim = true;
        amostra.join();
        std::printf("%ld %.1f %ld %.0f\n", bench::procStatusKb("VmHWM:"), ms, antes,
                    double(std::max(heapPico.load(), heapEmUso()) - heapAntes) / 1024);
    }
    b.conn.reset();
    std::error_code ec;
    std::filesystem::remove(saida, ec);
    std::filesystem::remove_all(b.dir, ec);
    return 0;
}

// Runs the print of `notas` invoices in a child process: its peak (kB) and wall time (ms).
struct Filho {
    double kb = 0, ms = 0, antesKb = 0, heapKb = 0;  // peak, wall time, resident size when the print
                                                     // began, the heap's peak over its start
};
Filho emFilho(const char* self, int notas) {
    const std::string cmd = std::string(self) + " --child " + std::to_string(notas);
    FILE* p = popen(cmd.c_str(), "r");
    Filho f;
    if (!p || std::fscanf(p, "%lf %lf %lf %lf", &f.kb, &f.ms, &f.antesKb, &f.heapKb) != 4)
        std::fprintf(stderr, "the print of %d invoices failed\n", notas);
    if (p) pclose(p);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    bench::fileKind(argc, argv);  // before the child's branch: the children inherit it
    if (const long n = bench::option(argc, argv, "--child", 0)) return filho(int(n));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    kNotas = int(bench::option(argc, argv, "--invoices", kNotas));
    const int grande = int(bench::option(argc, argv, "--large", 10000));
    Base& b = BaseBench();
    const bool contagem = bench::flag(argc, argv, "--callgrind");
    if (contagem) {
        Impressao imprime(b);
        contaInstrucoes(b, imprime);
    } else {
        Impressao imprime(b);
        const auto [wall, cpu] = bench::contraOPiso(
            *b.conn, [&] { imprime(); }, [&] { Restaura(*b.conn); }, rounds, bench::flag(argc, argv, "--show-trace"));
        std::printf("%d invoices x %d items: print %.1f ms wall (%.1f ms CPU), floor %.1f ms wall (%.1f ms CPU)\n", kNotas,
                    kItens, wall.a / 1e6, cpu.a / 1e6, wall.b / 1e6, cpu.b / 1e6);
        std::printf("per invoice: print %.1f us, floor %.1f us (wall)\n", wall.a / 1e3 / kNotas, wall.b / 1e3 / kNotas);
        bench::goalLine("print " + std::to_string(kNotas) + " invoices / the same statements bare (CPU)", cpu.ratio, "x", "(reported)", true);
        bench::goalLine("print " + std::to_string(kNotas) + " invoices / the same statements bare (wall)", wall.ratio, "x", "<= 1.5",
                        wall.ratio <= 1.5);
    }
    b.conn.reset();
    std::error_code ec;
    std::filesystem::remove_all(b.dir, ec);
    if (contagem) return 0;

    const Filho pequeno = emFilho(argv[0], kNotas), maior = emFilho(argv[0], grande);
    std::printf("to a text file: %d invoices peak %.0f kB (%.0f kB when the print began) in %.0f ms,"
                " %d invoices peak %.0f kB (%.0f kB) in %.0f ms\n",
                kNotas, pequeno.kb, pequeno.antesKb, pequeno.ms, grande, maior.kb, maior.antesKb, maior.ms);
    std::printf("heap in use at the print's peak over its start: %d invoices %.0f kB, %d invoices %.0f kB"
                " (%.2f kB more an invoice)\n",
                kNotas, pequeno.heapKb, grande, maior.heapKb, (maior.heapKb - pequeno.heapKb) / (grande - kNotas));
    const double memoria = maior.kb / pequeno.kb;
    const double linear = (maior.ms / grande) / (pequeno.ms / kNotas);
    bench::goalLine("print to a file: peak memory, " + std::to_string(grande) + " / 1,000 invoices", memoria, "x",
                    "<= 1.2", memoria <= 1.2);
    bench::goalLine("print to a file: wall per invoice, " + std::to_string(grande) + " / 1,000 invoices", linear, "x",
                    "<= 1.3", linear <= 1.3);
    return 0;
}
