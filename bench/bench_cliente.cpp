// The client window of the demo client (entity 1005, client 601) on the demo database grown by
// 100,000 clients, the demo client holding 5,000 delivery places: made over its entity window,
// shown and painted, against the statements its opening read, traced from a run of it and
// stepped bare on its SQLite handle (`BenchTrace.h`), every row of each. A B B A rounds; goal: at most 3. The construction of
// the window's widgets (its .ui files and controls, without the show) is printed apart.
//
//     bench_cliente [--clients N] [--places N] [--rounds N] [--show-trace]
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchCommon.h"
#include "BenchFill.h"
#include "BenchTrace.h"
#include "erpdb/Erpdb.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

using bench::exec;


int main(int argc, char** argv) {
    const long clientes = bench::option(argc, argv, "--clients", 100000);
    const long locais = bench::option(argc, argv, "--places", 5000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    bench::fileKind(argc, argv);
    bool mostraTraco = false;
    for (int i = 1; i < argc; ++i) mostraTraco = mostraTraco || std::string(argv[i]) == "--show-trace";
    ui::Application::ensureQt();
    ui::Messages::script();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("erp_bench_cliente_" + std::to_string(::getpid()) + ".db")).string();
    auto conn = erpdb::createDatabase(path, true, "pw_Bench1");
    {
        // Filled directly: the set-up is not what is measured. Entities and clients from 2,000,000
        // on, each client its own entity; the demo client's delivery places.
        sqlite3* h = conn->handle();
        const std::string n = std::to_string(clientes), l = std::to_string(locais);
        const bool ok =
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                        " - 1) INSERT INTO \"MERIX_VEN.ENTIDADE\" (id_entidade, nome, tipo_pessoa, ativa) "
                        "SELECT 2000000 + i, 'CLIENTE ' || i, 'J', 1 FROM n") &&
            exec(h, "INSERT INTO \"MERIX_FIN.CLIENTE\" (codigo_cliente, id_entidade, razao_social, tipo_pessoa, cgc, "
                    "cgc_matriz, sequencial_situacao_cliente) SELECT id_entidade, id_entidade, nome, 'J', "
                    "printf('%014d', id_entidade), CASE WHEN id_entidade % 50 = 0 THEN '22333444000181' END, 1 "
                    "FROM \"MERIX_VEN.ENTIDADE\" WHERE id_entidade >= 2000000") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + l +
                        " - 1) INSERT INTO \"MERIX_FIN.LOCAL_ENTREGA\" (sequencial_local_entrega, nome, codigo_cliente, "
                        "codigo_local, endereco, numero, bairro, cidade, cep, uf) SELECT 3000000 + i, 'LOCAL ' || i, "
                        "601, 1 + i, 'RUA ' || i, '10', 'CENTRO', 'CANOAS', '92310-000', 'RS' FROM n");
        if (!ok || !bench::analyseIfAsked(h)) return 1;
    }
    db::Database database("Data_Base");
    database.attach(conn);

    F_Entidade2_Detalhe = new TF_Entidade2_Detalhe();
    F_Entidade2_Detalhe->PreparaDetalhe(1005, false);
    F_Entidade2_Detalhe->situacao = "A";
    F_Entidade2_Detalhe->Show();
    QApplication::processEvents();

    int locaisLidos = 0;
    auto janela = [&] {
        F_Entidade2_Cliente = new TF_Entidade2_Cliente();
        TF_Entidade2_Cliente& c = *F_Entidade2_Cliente;
        c.Show();
        QApplication::processEvents();
        (void)c.grab();  // painted
        locaisLidos = c.qryLocalEntrega.fetchedCount();
        if (c.Editando()) c.qryCliente.Cancel();
        c.Free();
    };
    janela();
    std::vector<bench::Traced> traco;
    conn->traceStatements([&](const std::string& sql, const std::vector<db::Value>& binds) {
        // The floor reads what the opening reads.
        if (sql.rfind("SELECT", 0) == 0 || sql.rfind("select", 0) == 0 || sql.rfind("WITH", 0) == 0)
            traco.push_back({sql, binds});
    });
    janela();
    conn->traceStatements({});
    // Replayed on the window's own handle: the functions the translated statements call live there.
    bench::Piso piso(conn->handle(), traco);
    if (mostraTraco)
        for (const auto& [ms, sql] : piso.porTexto())
            if (ms > 0.05) std::printf("  %9.3f ms  %.160s\n", ms, sql.c_str());

    const bench::Result r = bench::abba(janela, [&] { piso(); }, rounds, 3, false);
    // The widgets alone: the window's construction opens its client row and delivery places too,
    // so this is an upper bound of what the layout costs.
    const double construcao = bench::median([&] {
        std::vector<double> v;
        for (int i = 0; i < 5; ++i) {
            const double t0 = bench::nowNs(false);
            auto* c = new TF_Entidade2_Cliente();
            v.push_back(bench::nowNs(false) - t0);
            c->Free();
        }
        return v;
    }());

    std::printf("%ld clients, %ld delivery places of the demo client (%d read on opening); %zu statements, %zu texts\n",
                clientes, locais, locaisLidos, piso.statements(), piso.texts());
    std::printf("client window opened and painted: window %.3f ms, bare statements %.3f ms; construction %.3f ms\n",
                r.a / 1e6, r.b / 1e6, construcao / 1e6);
    bench::goalLine("client window to its painted page / bare statements", r.ratio, "x", "(reported)", true);

    F_Entidade2_Detalhe->Free();
    database.detach();
    conn.reset();
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
    return 0;
}
