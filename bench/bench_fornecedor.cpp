// The supplier window of the demo's supplier 1 (entity 1004) supplying 2,000 groups and 20,000
// materials: opened through the entity window's "&Detalhe" (the entity's save, the window made and
// shown, the entity read again after it closes) with the clerk going to its supply tab, until that
// tab is painted; against the statements the opening read, traced from a run of it with the rows
// each one stepped (`BenchTrace.h`), stepped bare on the window's own SQLite handle to the same
// rows. A B B A rounds; goal: at most 3. The window's construction, show, supply tab and closing
// are printed apart, each with the bare time of its statements.
//
//     bench_fornecedor [--groups N] [--per-group N] [--rounds N] [--show-trace] [--callgrind N]
#include <sqlite3.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QTimer>
#include <array>
#include <cstdio>
#include <map>
#include <filesystem>
#include <string>

#include "BenchCommon.h"
#include "BenchFill.h"
#include "BenchTrace.h"
#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

using bench::exec;

namespace {

bool leitura(const std::string& sql) {
    return sql.rfind("SELECT", 0) == 0 || sql.rfind("select", 0) == 0 || sql.rfind("WITH", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const long grupos = bench::option(argc, argv, "--groups", 2000);
    const long porGrupo = bench::option(argc, argv, "--per-group", 10);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    const bool mostraTraco = bench::flag(argc, argv, "--show-trace");
    bench::fileKind(argc, argv);
    ui::Application::ensureQt();
    ui::Messages::script();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("erp_bench_fornecedor_" + std::to_string(::getpid()) + ".db")).string();
    auto conn = erpdb::createDatabase(path, true, "pw_Bench1");
    {
        // Filled directly: the set-up is not what is measured. Families 10 and up of 100 groups
        // each; supplier 1 supplies every group and every material of them.
        sqlite3* h = conn->handle();
        const std::string g = std::to_string(grupos), m = std::to_string(grupos * porGrupo), p = std::to_string(porGrupo);
        const bool ok =
            exec(h, "DELETE FROM \"MERIX_MAT.GRUPO_FORNECEDOR\" WHERE codigo_fornecedor = 1") &&
            exec(h, "DELETE FROM \"MERIX_MAT.MATERIAL_FORNECEDOR\" WHERE codigo_fornecedor = 1") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + g +
                        " / 100) INSERT OR IGNORE INTO \"MERIX_MAT.FAMILIA\" (codigo_familia, nome) "
                        "SELECT 10 + i, 'FAMILIA ' || (10 + i) FROM n") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + g +
                        " - 1) INSERT OR IGNORE INTO \"MERIX_MAT.GRUPO\" (codigo_familia, codigo_grupo, nome, ativo) "
                        "SELECT 10 + i / 100, 1 + i % 100, 'GRUPO ' || i, 1 FROM n") &&
            exec(h, "INSERT INTO \"MERIX_MAT.GRUPO_FORNECEDOR\" (codigo_fornecedor, codigo_familia, codigo_grupo) "
                    "SELECT 1, codigo_familia, codigo_grupo FROM \"MERIX_MAT.GRUPO\" WHERE codigo_familia >= 10 "
                    "ORDER BY 2, 3 LIMIT " + g) &&
            exec(h, "DELETE FROM \"MERIX_MAT.MATERIAL\" WHERE codigo_material >= 1000000") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + m +
                        " - 1) INSERT INTO \"MERIX_MAT.MATERIAL\" (codigo_material, codigo_familia, codigo_grupo, nome) "
                        "SELECT 1000000 + i, 10 + (i / " + p + ") / 100, 1 + (i / " + p + ") % 100, 'MATERIAL ' || i "
                        "FROM n") &&
            exec(h, "INSERT INTO \"MERIX_MAT.MATERIAL_FORNECEDOR\" (sequencial_material_fornecedor, codigo_fornecedor, "
                    "codigo_material, codigo_material_fornecedor) SELECT codigo_material, 1, codigo_material, "
                    "codigo_material FROM \"MERIX_MAT.MATERIAL\" WHERE codigo_material >= 1000000") &&
            bench::analyseIfAsked(h);
        if (!ok) return 1;
    }
    // The demo's manager, whose rights open every kind window; the session's company as at login.
    bench::Rastro::instala();
    auto sessao = erpdb::open(path, "ANA", "ana2024demo");
    {
        db::ParamList p;
        p.add("empresa", 1);
        sessao->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:empresa); END;", &p);
    }
    TDataModule_Library dm;
    dm.Database1.attach(sessao);
    DataModule_Library = &dm;

    TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Fornecedor, F_Entidade2_Fornecedor);
    F_Entidade2_Detalhe = new TF_Entidade2_Detalhe();
    F_Entidade2_Detalhe->PreparaDetalhe(1004, false);
    F_Entidade2_Detalhe->situacao = "A";
    F_Entidade2_Detalhe->Show();
    QApplication::processEvents();
    F_Entidade2_Detalhe->rbFornecedor->setChecked(true);
    QApplication::processEvents();

    // One opening: the times of the click, of the window shown, of its supply tab painted and of
    // the handler's end (window closed, entity read again); `marca` (when given) is called at each
    // of them (-1 the click, then 0, 1, 2).
    int linhas = 0, materiais = 0;
    std::function<void(int)> marca;
    auto janela = [&] {
        std::array<double, 4> t{};
        bool pintou = false;
        std::function<void()> espera = [&] {
            auto* w = qobject_cast<TF_Entidade2_Fornecedor*>(QApplication::activeModalWidget());
            if (!w) {
                QTimer::singleShot(0, qApp, espera);
                return;
            }
            t[1] = bench::nowNs(false);
            if (marca) marca(0);
            w->PageControl1->setActivePage(w->tsFornecimento);  // the clerk's click on the tab
            (void)w->grab();  // painted
            t[2] = bench::nowNs(false);
            if (marca) marca(1);
            linhas = w->qryGrupoFornecedor().fetchedCount();
            materiais = w->qryFornecimento.fetchedCount();
            pintou = true;
            if (w->EditandoFornecedor()) w->qryFornecedor.Cancel();
            w->B_SairClick();
        };
        QTimer::singleShot(0, qApp, espera);
        if (marca) marca(-1);
        t[0] = bench::nowNs(false);
        ui::dispatch([] { F_Entidade2_Detalhe->bbEditTipoEntidadeClick(); });
        t[3] = bench::nowNs(false);
        if (marca) marca(2);
        if (!pintou) {
            std::fprintf(stderr, "the supplier window did not open\n");
            for (const auto& m : ui::Messages::log()) std::fprintf(stderr, "  %s\n", m.text.c_str());
            ui::Messages::clearLog();
            std::exit(1);
        }
        return t;
    };
    janela();
    if (const long contadas = bench::option(argc, argv, "--callgrind", 0)) {
        // Under valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no: only these
        // openings are counted, from the click to the painted supply tab.
        janela();
        CALLGRIND_START_INSTRUMENTATION;
        marca = [](int passo) {
            if (passo == -1 || passo == 1) CALLGRIND_TOGGLE_COLLECT;
        };
        for (long i = 0; i < contadas; ++i) janela();
        marca = {};
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    // The statements of one opening, with where each step's end fell in them.
    size_t fim[3] = {0, 0, 0};
    std::vector<bench::Traced> ate;
    std::vector<bench::Traced> passos[3];
    {
        bench::Rastro rastro(*sessao, leitura);
        marca = [&](int passo) {
            if (passo >= 0) fim[passo] = rastro.size();
        };
        janela();
        marca = {};
        rastro.stop();
        ate = rastro.range(0, fim[1]);
        passos[0] = rastro.range(0, fim[0]);
        passos[1] = rastro.range(fim[0], fim[1]);
        passos[2] = rastro.range(fim[1], fim[2]);
    }
    // Replayed on the window's own handle: the functions the translated statements call live there.
    bench::Piso piso(sessao->handle(), ate);
    const int tela = db::Query("Data_Base").FetchChunk;
    if (mostraTraco) {
        std::map<std::string, int> vezes;
        for (const auto& t : ate) ++vezes[t.sql];
        for (const auto& [ms, sql] : piso.porTexto())
            std::printf("  %9.3f ms bare  %dx  %.150s\n", ms, vezes[sql], sql.c_str());
        for (const auto& t : ate)
            if (t.rows > tela) std::printf("  %6ld rows  %.160s\n", t.rows, t.sql.c_str());
    }

    // A B B A: the click to the painted supply tab, against the bare statements it read.
    std::vector<double> medidos, pisos, razoes, passo[3];
    auto abre = [&] {
        const auto t = janela();
        for (int i = 0; i < 3; ++i) passo[i].push_back(t[size_t(i) + 1] - t[size_t(i)]);
        medidos.push_back(t[2] - t[0]);
        return t[2] - t[0];
    };
    auto chao = [&] {
        double m = 0;
        for (int i = 0; i < 3; ++i) {
            const double t0 = bench::nowNs(false);
            piso();
            m += bench::nowNs(false) - t0;
        }
        pisos.push_back(m / 3);
        return m / 3;
    };
    abre();
    chao();
    medidos.clear();
    pisos.clear();
    for (auto& v : passo) v.clear();
    for (int r = 0; r < rounds; ++r) {
        const double a1 = abre(), b1 = chao(), b2 = chao(), a2 = abre();
        razoes.push_back((a1 + a2) / (b1 + b2));
    }
    const double razao = bench::median(razoes);

    // Each step's statements bare, and the window's construction alone (its widgets, the tab
    // shown first, the supplier row and the lists it opens) on the entity window as "&Detalhe"
    // leaves it.
    auto bare = [&](const std::vector<bench::Traced>& t) {
        bench::Piso p(sessao->handle(), t);
        std::vector<double> v;
        for (int i = 0; i < 2 * rounds + 1; ++i) {
            const double t0 = bench::nowNs(false);
            p();
            v.push_back(bench::nowNs(false) - t0);
        }
        return bench::median(v);
    };
    const double construcao = bench::median([&] {
        std::vector<double> v;
        for (int i = 0; i < 2 * rounds + 1; ++i) {
            const double t0 = bench::nowNs(false);
            auto* w = new TF_Entidade2_Fornecedor();
            v.push_back(bench::nowNs(false) - t0);
            w->Free();
        }
        return v;
    }());

    std::printf("supplier with %ld groups and %ld materials; groups read %d, materials of the first group %d; "
                "%zu statements read to the paint, %zu texts\n",
                grupos, grupos * porGrupo, linhas, materiais, piso.statements(), piso.texts());
    const char* const nomes[] = {"click to the window shown", "supply tab made and painted",
                                 "(after: closed, entity read again)"};
    for (int i = 0; i < 3; ++i)
        std::printf("  %-38s %8.3f ms   its %3zu statements bare %7.3f ms\n", nomes[i], bench::median(passo[i]) / 1e6,
                    passos[i].size(), bare(passos[i]) / 1e6);
    std::printf("  %-38s %8.3f ms\n", "(of the first: the window's construction)", construcao / 1e6);
    std::printf("supply tab painted through \"&Detalhe\": window %.3f ms, bare statements %.3f ms\n",
                bench::median(medidos) / 1e6, bench::median(pisos) / 1e6);
    bench::goalLine("supplier window through \"&Detalhe\" to its painted supply tab / bare statements", razao, "x",
                    "<= 3.0", razao <= 3.0);

    F_Entidade2_Detalhe->Free();
    TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Fornecedor, {});
    DataModule_Library = nullptr;
    dm.Database1.detach();
    sessao.reset();
    conn.reset();
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
    return 0;
}
