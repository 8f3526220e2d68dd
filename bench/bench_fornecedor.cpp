// The supplier window of a supplier that supplies 2,000 groups and 20,000 materials, on the demo
// database: made, shown and painted on its supply tab, against the statements it reads (the
// supplier row, the first screen of groups, the first group's materials and the purchase-block
// state; the other tabs and their lists are made only when shown) stepped bare on SQLite to the
// same rows. A B B A rounds; goal: at most 3.
//
//     bench_fornecedor [--groups N] [--per-group N] [--rounds N]
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchCommon.h"
#include "BenchFill.h"
#include "erpdb/Erpdb.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Fornecedor.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

using bench::exec;

namespace {

// What the window reads when it opens, as SQLite runs it.
const char* const kBare[] = {
    "SELECT f.*, c.conta, c.descricao, h.codigo_historico, h.descricao, em.descricao_empenho, loc.descricao, "
    "tf.codigo_tipo_fornecedor, tf.descricao, b.nome, la.descricao, le.descricao FROM \"MERIX_MAT.FORNECEDOR\" f "
    "LEFT JOIN \"MERIX_FIS.CONTA_CONTABIL\" c ON c.codigo_conta_contabil = f.codigo_conta_contabil "
    "LEFT JOIN \"MERIX_FIS.HISTORICO\" h ON h.id_historico = f.id_historico "
    "LEFT JOIN \"MERIX_GER.EMPENHO\" em ON em.codigo_empenho = f.codigo_empenho "
    "LEFT JOIN \"MERIX_MAT.LAYOUT_ORDEM_COMPRA\" loc ON loc.id_layout_ordem_compra = f.id_layout_ordem_compra "
    "LEFT JOIN \"MERIX_MAT.TIPO_FORNECEDOR\" tf ON tf.id_tipo_fornecedor = f.id_tipo_fornecedor "
    "LEFT JOIN \"MERIX_FIN.BANCO\" b ON b.codigo_banco = f.codigo_banco "
    "LEFT JOIN \"MERIX_VEN.LAYOUT_ARQUIVO_EXP_REC\" la ON la.id_layout_arquivo_exp_rec = f.id_layout_arquivo_exp_rec "
    "LEFT JOIN \"MERIX_VEN.LAYOUT_ETIQUETA_TERCEIROS\" le ON le.id_layout_etiqueta_terceiros = "
    "f.id_layout_etiqueta_terceiros WHERE f.id_entidade = 1004",
    "SELECT gf.*, fa.nome, g.nome FROM \"MERIX_MAT.GRUPO_FORNECEDOR\" gf LEFT JOIN \"MERIX_MAT.FAMILIA\" fa ON "
    "fa.codigo_familia = gf.codigo_familia LEFT JOIN \"MERIX_MAT.GRUPO\" g ON g.codigo_familia = gf.codigo_familia AND "
    "g.codigo_grupo = gf.codigo_grupo WHERE gf.codigo_fornecedor = 1 ORDER BY gf.codigo_familia, gf.codigo_grupo",
    "SELECT mf.*, m.nome FROM \"MERIX_MAT.MATERIAL\" m JOIN \"MERIX_MAT.MATERIAL_FORNECEDOR\" mf ON mf.codigo_material = "
    "m.codigo_material AND mf.codigo_fornecedor = 1 WHERE m.codigo_familia = 10 AND m.codigo_grupo = 1 "
    "ORDER BY mf.codigo_material",
    "SELECT tipo FROM \"MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR\" WHERE codigo_fornecedor = 1 "
    "ORDER BY sequencial_historico_bloqueio DESC",
};

void stepBare(sqlite3* h, int limite) {
    for (const char* sql : kBare) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        int n = 0;
        while (n < limite && sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) (void)sqlite3_column_text(st, c);
            ++n;
        }
        sqlite3_finalize(st);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long grupos = bench::option(argc, argv, "--groups", 2000);
    const long porGrupo = bench::option(argc, argv, "--per-group", 10);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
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
            exec(h, "ANALYZE");
        if (!ok) return 1;
    }
    // As the host does at login: the session's company set once, so that the window's company
    // lookups read it and do not fall back to the user's staff row.
    {
        db::ParamList p;
        p.add("empresa", 1);
        conn->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:empresa); END;", &p);
    }
    db::Database database("Data_Base");
    database.attach(conn);
    sqlite3* bare = nullptr;
    sqlite3_open_v2(path.c_str(), &bare, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);

    F_Entidade2_Detalhe = new TF_Entidade2_Detalhe();
    F_Entidade2_Detalhe->PreparaDetalhe(1004, false);
    F_Entidade2_Detalhe->situacao = "A";
    F_Entidade2_Detalhe->Show();
    QApplication::processEvents();

    int linhas = 0, materiais = 0;
    auto janela = [&] {
        auto* w = new TF_Entidade2_Fornecedor();
        w->PageControl1->setActivePage(w->tsFornecimento);
        w->Show();
        QApplication::processEvents();
        (void)w->grab();  // painted
        linhas = w->qryGrupoFornecedor().fetchedCount();
        materiais = w->qryFornecimento.fetchedCount();
        w->Free();
    };
    const int tela = db::Query("Data_Base").FetchChunk;
    const bench::Result r = bench::abba(janela, [&] { stepBare(bare, tela); }, rounds, 3, false);

    std::printf("supplier with %ld groups and %ld materials; groups read %d, materials of the first group %d\n", grupos,
                grupos * porGrupo, linhas, materiais);
    std::printf("supply tab painted: window %.3f ms, bare statements %.3f ms\n", r.a / 1e6, r.b / 1e6);
    bench::goalLine("supplier window to its painted supply tab / bare statements", r.ratio, "x", "<= 3.0", r.ratio <= 3.0);

    F_Entidade2_Detalhe->Free();
    sqlite3_close(bare);
    database.detach();
    conn.reset();
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
    return 0;
}
