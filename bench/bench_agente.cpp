// The sales-agent window of an agent with 20,000 client links, on the demo database: opened and
// painted on its client tab; and "Exclui" over 5,000 of those links ticked in its list (every
// fourth row, ticked as the selection column does). Each against the statements it sent to SQLite (traced from a run of it)
// stepped bare on the same handle. A B B A rounds; goal: at most 3 for both.
//
//     bench_agente [--clients N] [--ticked N] [--rounds N] [--show-trace]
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
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

using bench::exec;

namespace {

TF_Entidade2_Detalhe* detalhe(double id) {
    auto* d = new TF_Entidade2_Detalhe();
    d->PreparaDetalhe(id, false);
    d->situacao = "A";
    d->Show();
    QApplication::processEvents();
    return d;
}

TF_Entidade2_Representante* agente(TF_Entidade2_Detalhe* d) {
    auto* w = new TF_Entidade2_Representante(nullptr, d);
    F_Entidade2_Representante = w;
    w->PageControl1->setActivePage(w->TbsCliente);
    w->Show();
    QApplication::processEvents();
    (void)w->grab();  // painted
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    const long clientes = bench::option(argc, argv, "--clients", 20000);
    const long marcados = bench::option(argc, argv, "--ticked", 5000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    bench::fileKind(argc, argv);
    bool mostra = false;
    for (int i = 1; i < argc; ++i) mostra = mostra || std::string(argv[i]) == "--show-trace";
    ui::Application::ensureQt();
    ui::Messages::script();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("erp_bench_agente_" + std::to_string(::getpid()) + ".db")).string();
    {
        // Filled directly: the set-up is not what is measured. Clients 1,000,000 and up, all
        // linked to agent 20 (entity 1009).
        auto dono = erpdb::createDatabase(path, true, "pw_Bench1");
        sqlite3* h = dono->handle();
        const std::string n = std::to_string(clientes);
        const bool ok =
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                        " - 1) INSERT INTO \"MERIX_VEN.ENTIDADE\" (id_entidade, nome, nome_fantasia, tipo_pessoa) "
                        "SELECT 1000000 + i, 'CLIENTE ' || i, 'FANTASIA ' || i, 'J' FROM n") &&
            exec(h, "INSERT INTO \"MERIX_FIN.CLIENTE\" (codigo_cliente, id_entidade, razao_social, nome_fantazia, tipo_pessoa, "
                    "sequencial_situacao_cliente) SELECT id_entidade, id_entidade, nome, nome_fantasia, 'J', 1 "
                    "FROM \"MERIX_VEN.ENTIDADE\" "
                    "WHERE id_entidade >= 1000000") &&
            exec(h, "INSERT INTO \"MERIX_FIN.CLIENTE_REPRESENTANTE\" (id_cliente_representante, codigo_cliente, "
                    "codigo_representante) SELECT codigo_cliente, codigo_cliente, 20 FROM \"MERIX_FIN.CLIENTE\" "
                    "WHERE codigo_cliente >= 1000000");
        if (!ok || !bench::analyseIfAsked(h)) return 1;
    }
    auto conn = erpdb::open(path, "ANA", "ana2024demo");
    db::Database database("Data_Base");
    database.attach(conn);

    TF_Entidade2_Detalhe* d20 = detalhe(1009);

    // Opening to the painted client tab.
    int linhas = 0;
    const auto abre = bench::contraOPiso(
        *conn,
        [&] {
            TF_Entidade2_Representante* w = agente(d20);
            linhas = w->Q_Cliente_Representante.fetchedCount();
            w->Free();
        },
        [] {}, rounds, mostra);
    std::printf("agent with %ld client links; rows read for the first screen %d\n", clientes, linhas);
    std::printf("client tab painted: window %.3f ms, bare statements %.3f ms\n", abre.first.a / 1e6, abre.first.b / 1e6);
    bench::goalLine("agent window to its painted client tab / traced statements bare", abre.first.ratio, "x", "(reported)",
                    true);

    // "Exclui" over `marcados` of agent 20's links; before every run (untimed) the links are put
    // back, the list read again to its end and every fourth row ticked, as a click on the
    // selection column ticks it.
    const long passo = marcados > 0 && marcados < clientes ? clientes / marcados : 1;
    TF_Entidade2_Representante* w = agente(d20);
    sqlite3* h = conn->handle();
    int excluidos = 0, listados = 0;
    const auto exclui = bench::contraOPiso(
        *conn,
        [&] {
            w->ExcluiClientes();
            excluidos = listados - w->Q_Cliente_Representante.RecordCount();
        },
        [&] {
            exec(h, "UPDATE \"MERIX_FIN.CLIENTE_REPRESENTANTE\" SET data_exclusao = NULL, usuario_exclusao = NULL "
                    "WHERE codigo_representante = 20");
            w->MostraClientes(true);
            db::Query& q = w->Q_Cliente_Representante;
            q.DisableControls();
            long linha = 0, marcou = 0;
            for (q.First(); !q.Eof() && marcou < marcados; q.Next(), ++linha)
                if (linha % passo == 0) {
                    q.Edit();
                    q.FieldByName("SELECAO").AsInteger(1);
                    q.Post();
                    ++marcou;
                }
            listados = q.RecordCount();  // the demo's own links of agent 20 besides
            q.First();
            q.EnableControls();
            ui::Messages::answer(ui::IDYES);
        },
        rounds, mostra);
    std::printf("links excluded %d of %ld ticked among %ld\n", excluidos, marcados, clientes);
    std::printf("exclude the ticked links: window %.3f ms, bare statements %.3f ms\n", exclui.first.a / 1e6,
                exclui.first.b / 1e6);
    bench::goalLine("\"Exclui\" over the ticked links / traced statements bare", exclui.first.ratio, "x", "<= 3.0",
                    exclui.first.ratio <= 3.0);

    w->Free();
    d20->Free();
    database.detach();
    conn.reset();
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
    return 0;
}
