// The Quenvar certificate of 300 item rows with four lots each, printed through the host's
// preparation into memory pages (the lots stamped per row, then committed), against the floor:
// the statements the print sent to SQLite, traced from a run of it and replayed bare on the
// same handle. The lots are put back before every run (untimed); the sides run A B B A.
//
//     bench_certificados [--rounds N] [--show-trace]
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
#include "host/print/U_CertificadoInspecao.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar.h"
#include "platform/db/Database.h"

namespace {

constexpr int kLinhas = 300;
constexpr int kLotes = 4;
// Seeds the other keys too: row i gets item 880001 * 1000 + i, and its lot l gets item * 10 + l,
// so row 300's fourth lot is 8800013004. The factors leave room for 999 rows and 9 lots before ids
// run into each other, and values this size need long long.
constexpr long long kPedido = 880001;

struct Base {
    std::string dir, caminho;
    std::shared_ptr<db::Connection> conn;
};

// One invoiced order of company 50 on list 9501 with 300 edible products, four lots each.
Base& BaseBench() {
    // Built once, on the first call; main and Impressao then share the same database and
    // connection.
    static Base b = [] {
        Base r;
        char tmpl[] = "/tmp/bench-certificados-XXXXXX";
        // mkdtemp writes the final name over the X's in place, so the template must be a writable
        // array and is copied to dir only afterwards.
        if (!mkdtemp(tmpl)) std::abort();
        r.dir = tmpl;
        r.caminho = r.dir + "/erp.db";
        r.conn = erpdb::createDatabase(r.caminho, true, "BenchRole2024");
        auto& c = *r.conn;
        // One transaction spans the whole fill, so the thousands of inserts share a single commit.
        c.startTransaction();
        c.exec("INSERT INTO MERIX.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('MERIX', 50)");
        db::ParamList p;
        p.add("k", db::Value(kPedido));
        c.exec("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
               "SEQUENCIAL_ROMANEIO) VALUES (:k, 50, :k, 501, 9501)",
               &p);
        c.exec("INSERT INTO MERIX_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
               "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO) "
               "VALUES (:k, 50, 9901, 'I', :k, 501, '6101', SYSDATE)",
               &p);
        for (int i = 1; i <= kLinhas; ++i) {
            db::ParamList q;
            q.add("produto", db::Value(static_cast<long long>(880000 + i)));
            q.add("item", db::Value(kPedido * 1000 + i));
            q.add("k", db::Value(kPedido));
            q.add("nome", db::Value("PRODUTO " + std::to_string(i)));
            c.exec("INSERT INTO MERIX_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL, "
                   "ESPECIE_VOLUME) VALUES (:produto, :produto, :nome, 1, 'CAIXAS')",
                   &q);
            // The net weight of 40 equals the row's four lots of 10 each, so a change to kLotes or
            // PESO has to keep the two in step.
            c.exec("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                   "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO) VALUES (:item, :k, 1, :produto, 4, 40)",
                   &q);
            c.exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                   "VALUES (:item, :k, :produto)",
                   &q);
            c.exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (:item, :item)",
                   &q);
            for (int l = 1; l <= kLotes; ++l) {
                db::ParamList lote;
                lote.add("id", db::Value((kPedido * 1000 + i) * 10 + l));
                lote.add("item", db::Value(kPedido * 1000 + i));
                c.exec("INSERT INTO MERIX_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, PESO) "
                       "VALUES (:id, :item, '4410', 10)",
                       &lote);
            }
        }
        c.commit();
        if (!bench::analyseIfAsked(c.handle())) std::abort();
        return r;
    }();
    return b;
}

// Clears the document stamped on the lots so that each run starts from unstamped ones. The literal
// sits just below the smallest lot id filled here, 8800010011; it does not follow kPedido, so
// change both together.
void Restaura(db::Connection& c) {
    c.exec("UPDATE MERIX_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL "
           "WHERE ID_LOTE_ENTRADA > 8800000000");
}

class Impressao {
public:
    Impressao() : b_(BaseBench()), base_("Data_Base") {
        base_.attach(b_.conn);
        janela_ = std::make_unique<TF_CertificadoInspecao>(b_.conn);
        // Set before the first print, so that pages stay in memory and LastJob can be counted
        // afterwards.
        for (auto* rd : janela_->Impressoras()) rd->Destino = print::Destination::memory();
        tipo_ = host::TipoDoCertificado("ex_impressao_certificado_sanitario_quenvar");
    }
    // The window goes first, while base_ is still attached; left to member destruction, it would
    // outlive the detach.
    ~Impressao() {
        janela_.reset();
        base_.detach();
    }
    // One complete print, the unit being timed. The page check rounds up: (300 + 17) / 18 gives 17
    // forms, the last one partly filled. A short print ends the process, since its time would mean
    // nothing.
    void operator()() {
        host::ImprimeCertificadoInspecao(*janela_, *tipo_, {kPedido}, 7,
                                         [](TF_CertificadoInspecao*& w) { ImprimeCertificadoSanitarioQuenvar(w); });
        // 300 rows at 18 a form.
        if (janela_->RDprint1.LastJob().pages.size() != size_t((kLinhas + 17) / 18)) {
            std::fprintf(stderr, "the certificate was not printed whole\n");
            std::exit(1);
        }
    }

private:
    Base& b_;
    db::Database base_;
    std::unique_ptr<TF_CertificadoInspecao> janela_;
    const host::TipoCertificado* tipo_;
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform on construction; the 0 keeps a value
    // already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    bench::fileKind(argc, argv);
    Base& b = BaseBench();
    {
        // The inner scope destroys the window and detaches the database before the connection is
        // reset below.
        Impressao imprime;
        const auto [wall, cpu] = bench::contraOPiso(
            *b.conn, [&] { imprime(); }, [&] { Restaura(*b.conn); }, rounds, bench::flag(argc, argv, "--show-trace"));
        std::printf("%d rows x %d lots: print %.1f ms wall (%.1f ms CPU), floor %.1f ms wall (%.1f ms CPU)\n", kLinhas,
                    kLotes, wall.a / 1e6, cpu.a / 1e6, wall.b / 1e6, cpu.b / 1e6);
        // Passes true whatever the ratio, so CPU time is only reported; the wall ratio below is
        // the one held to 3.
        bench::goalLine("Quenvar certificate of 300 rows / the same statements bare (CPU)", cpu.ratio, "x", "(reported)",
                        true);
        bench::goalLine("Quenvar certificate of 300 rows / the same statements bare (wall)", wall.ratio, "x", "<= 3",
                        wall.ratio <= 3);
    }
    // The static Base lives until exit, so its reference is dropped by hand before the database's
    // directory is removed.
    b.conn.reset();
    std::error_code ec;
    std::filesystem::remove_all(b.dir, ec);
    return 0;
}
