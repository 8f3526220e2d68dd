// 1,000 invoices of 10 items printed through the Murlane layout into the page buffer (memory
// destination), against the floor: the statements the print runs, traced from a run of it and
// replayed bare on SQLite in the same transactions. The two sides run interleaved (A B B A), the data put back before every run; the
// median ratio of wall and CPU time is reported.
//
//     bench_print_invoices [--rounds N] [--show-trace]
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "BenchTrace.h"
#include "erpdb/Erpdb.h"
#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Murlane.h"
#include "ledgerpatch/printing/tests/NotaDbFunctions.h"
#include "platform/db/Database.h"

namespace {

constexpr int kNotas = 1000;
constexpr int kItens = 10;

struct Base {
    std::string dir, caminho;
    std::shared_ptr<db::Connection> conn;
    std::vector<long long> chaves;
};

Base& BaseBench() {
    static Base b = [] {
        Base r;
        char tmpl[] = "/tmp/bench-notas-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        r.dir = tmpl;
        r.caminho = r.dir + "/erp.db";
        nota_teste::RegistraFuncoesNotas();
        r.conn = erpdb::createDatabase(r.caminho, true, "BenchRole2024");
        auto& c = *r.conn;
        c.startTransaction();
        for (int i = 0; i < kNotas; ++i) {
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
        return r;
    }();
    return b;
}

void Restaura(db::Connection& c) {
    c.exec("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA "
           "WHERE SEQUENCIAL_NOTA_SAIDA >= 200000");
    c.exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4710 WHERE CODIGO_EMPRESA = 1");
}

// The layout's print of every invoice into memory pages.
class Impressao {
public:
    Impressao() : b_(BaseBench()), base_("Data_Base") {
        base_.attach(b_.conn);
        janela_ = new TF_Nota_Faturada(b_.conn);
        janela_->RDprint4.Destino = print::Destination::memory();
        TPrintDialog::SetExecuteHook([] { return true; });
    }
    ~Impressao() {
        delete janela_;
        base_.detach();
    }
    void operator()() {
        host::PreparaNotaFaturada(*janela_, b_.chaves, 0, false);
        ImprimeNotaSaidaMurlane(janela_);
        if (janela_->RDprint4.LastJob().pages.size() != size_t(kNotas)) {
            std::fprintf(stderr, "not every invoice was printed\n");
            std::exit(1);
        }
    }

private:
    Base& b_;
    db::Database base_;
    TF_Nota_Faturada* janela_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    Base& b = BaseBench();
    {
        Impressao imprime;
        const auto [wall, cpu] = bench::contraOPiso(
            *b.conn, [&] { imprime(); }, [&] { Restaura(*b.conn); }, rounds, bench::flag(argc, argv, "--show-trace"));
        std::printf("%d invoices x %d items: print %.1f ms wall (%.1f ms CPU), floor %.1f ms wall (%.1f ms CPU)\n", kNotas,
                    kItens, wall.a / 1e6, cpu.a / 1e6, wall.b / 1e6, cpu.b / 1e6);
        std::printf("per invoice: print %.1f us, floor %.1f us (wall)\n", wall.a / 1e3 / kNotas, wall.b / 1e3 / kNotas);
        bench::goalLine("print 1,000 invoices / the same statements bare (CPU)", cpu.ratio, "x", "(reported)", true);
        bench::goalLine("print 1,000 invoices / the same statements bare (wall)", wall.ratio, "x", "<= 1.5",
                        wall.ratio <= 1.5);
    }
    b.conn.reset();
    std::error_code ec;
    std::filesystem::remove_all(b.dir, ec);
    return 0;
}
