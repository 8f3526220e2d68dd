// The entity list over 200,000 generated entities on the demo database:
// - the list's refresh until its grid holds the first screen, against the same statement's first
//   rows stepped bare on SQLite;
// - a "starts with" search on the name, against a hand-written SQLite query reading those rows by
//   a range of the name index.
// Best of five per side; goal for both ratios: at most 2.
//
//     bench_entidades [--rows N] [--rounds N]
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchCommon.h"
#include "erpdb/Erpdb.h"
#include "ledgerpatch/entities/U_Entidade2.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// The list's statement as SQLite runs it, kinds bound to every kind, active rows.
const char* kListaBare =
    "SELECT e.id_entidade, e.codigo_entidade, e.id_setup_tipo_cadastro, e.nome, e.fantasia, e.endereco, e.bairro, "
    "e.cidade, e.cep, e.uf, e.e_mail, e.caixa_postal, e.fone, e.fax, e.tipo_entidade, e.cpf_cnpj, e.rg_inscricao, "
    "e.aprovacao, e.data_validade, e.observacao, e.data_nascimento, e.codigo_antigo, e.celular, "
    "e.complemento_endereco, e.simples_nacional, e.numero_rg, e.ativa, "
    "(SELECT MAX(f.codigo_funcionario) FROM \"MERIX_RH.FUNCIONARIO\" f WHERE f.id_entidade = e.id_entidade AND "
    "f.data_demissao IS NULL) codigo_funcionario "
    "FROM \"MERIX_VEN.ENTIDADE\" e WHERE (EXISTS (SELECT 1 FROM \"MERIX_VEN.RELACIONAMENTO_ENTIDADE\" r WHERE "
    "r.id_entidade = e.id_entidade AND r.id_tipo_entidade IN (6, 1, 3, 7, 5, 2, 4, 9, 10)) OR NOT EXISTS (SELECT 1 "
    "FROM \"MERIX_VEN.RELACIONAMENTO_ENTIDADE\" r WHERE r.id_entidade = e.id_entidade)) AND e.ativa = 1";

// The rows whose name starts with the prefix, by the name index's range.
const char* kBuscaBare =
    "SELECT e.id_entidade, e.codigo_entidade, e.nome, e.fantasia, e.cpf_cnpj, e.rg_inscricao FROM "
    "\"MERIX_VEN.ENTIDADE\" e WHERE e.nome >= ?1 AND e.nome < ?2 AND e.ativa = 1";

double stepBare(sqlite3* h, const char* sql, int limite, const char* de = nullptr, const char* ate = nullptr) {
    double t0 = bench::nowNs(false);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (de) sqlite3_bind_text(st, 1, de, -1, SQLITE_STATIC);
    if (ate) sqlite3_bind_text(st, 2, ate, -1, SQLITE_STATIC);
    int n = 0;
    while (n < limite && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) (void)sqlite3_column_text(st, c);
        ++n;
    }
    sqlite3_finalize(st);
    return (bench::nowNs(false) - t0) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = bench::option(argc, argv, "--rows", 200000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    bench::fileKind(argc, argv);
    ui::Application::ensureQt();
    ui::Messages::script();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("erp_bench_entidades_" + std::to_string(::getpid()) + ".db")).string();
    auto conn = erpdb::createDatabase(path, true, "pw_Bench1");
    {
        // Filled directly: the set-up is not what is measured. Names in a scattered order.
        std::string fill =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
            ") INSERT INTO \"MERIX_VEN.ENTIDADE\" (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA, TIPO_ENTIDADE, "
            "CPF_CNPJ, RG_INSCRICAO, CIDADE, UF, ATIVA) SELECT 100000 + i, 100000 + i, 'ENTIDADE ' || "
            "printf('%06d', (i * 7919) % " + std::to_string(rows) + ") || ' LTDA', 'J', 'J', printf('%014d', i), "
            "'ISENTO', 'CIDADE ' || (i % 500), 'SP', 1 FROM n";
        char* err = nullptr;
        if (sqlite3_exec(conn->handle(), fill.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "fill failed: %s\n", err ? err : "?");
            return 1;
        }
        if (!bench::analyseIfAsked(conn->handle())) return 1;
    }
    db::Database database("Data_Base");
    database.attach(conn);
    sqlite3* bare = nullptr;
    sqlite3_open_v2(path.c_str(), &bare, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);

    F_Entidade2 = new TF_Entidade2();
    TF_Entidade2& w = *F_Entidade2;
    w.Show();
    QApplication::processEvents();
    const int tela = w.qryEntidades.FetchChunk;

    // 1. Refresh to the first screen.
    auto refresh = [&] {
        double t0 = bench::nowNs(false);
        w.Atualiza_Grid();
        w.qryEntidades.fetchTo(tela - 1);
        return (bench::nowNs(false) - t0) / 1e6;
    };
    refresh();
    stepBare(bare, kListaBare, tela);
    std::vector<double> ratiosRefresh;
    double aR = 0, bR = 0;
    for (int r = 0; r < rounds; ++r) {
        aR = bench::melhor(5, refresh);
        bR = bench::melhor(5, [&] { return stepBare(bare, kListaBare, tela); });
        ratiosRefresh.push_back(aR / bR);
    }

    // 2. "Iniciado" on the name.
    w.ComboBox1->setItemIndex(1);
    w.ComboBox2->setItemIndex(1);
    w.Word_Search->setText("entidade 01234");
    auto busca = [&] {
        double t0 = bench::nowNs(false);
        w.B_PesquisaClick();
        w.qryEntidades.fetchTo(tela - 1);
        return (bench::nowNs(false) - t0) / 1e6;
    };
    busca();
    std::vector<double> ratiosBusca;
    double aB = 0, bB = 0;
    for (int r = 0; r < rounds; ++r) {
        aB = bench::melhor(5, busca);
        bB = bench::melhor(5, [&] { return stepBare(bare, kBuscaBare, tela, "ENTIDADE 01234", "ENTIDADE 01235"); });
        ratiosBusca.push_back(aB / bB);
    }
    const int achadas = w.qryEntidades.fetchedCount();

    std::printf("entities %ld; screen %d rows; search found %d\n", rows, tela, achadas);
    std::printf("refresh to the first screen: list %.3f ms, bare %.3f ms\n", aR, bR);
    std::printf("'Iniciado' search on the name: list %.3f ms, bare index range %.3f ms\n", aB, bB);
    const double rr = bench::median(ratiosRefresh), rb = bench::median(ratiosBusca);
    bench::goalLine("entity list refresh / bare first rows", rr, "x", "<= 2.0", rr <= 2.0);
    bench::goalLine("entity list 'Iniciado' search / bare index range", rb, "x", "<= 2.0", rb <= 2.0);

    F_Entidade2->Free();
    sqlite3_close(bare);
    database.detach();
    conn.reset();
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
    return 0;
}
