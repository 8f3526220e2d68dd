// The stock inquiry over the demo plus N products and M stock movements (reservations and
// orders in proportion, deterministic), offscreen in physical mode:
// - from the search's start to the first painted rows of the product grid (grouped, expanded,
//   footers summed), against the same product statement as the adapter translates it, stepped
//   bare on SQLite to its last row on the same connection with the same binds (the view groups
//   and sums every row, so the whole statement is the floor). Goal: at most 2.0.
// - the same search in quota mode, printed.
//
//     bench_consulta_estoque [--products N] [--movements M] [--rounds N]
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchCommon.h"
#include "BenchFill.h"
#include "erpdb/Erpdb.h"
#include "platform/db/Database.h"
#include "platform/db/Translator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendas.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendasSQL.h"

using bench::exec;

namespace {

// Generated data, written straight into the file: the set-up is not what is measured.
bool fill(sqlite3* h, long produtos, long movimentos) {
    const std::string n = std::to_string(produtos), porProduto = std::to_string(std::max(1L, movimentos / produtos));
    // One order for every five products, never fewer than one: 20,000 products give 4,000 orders.
    // The same count drives the order lines, one to an order.
    const std::string pedidos = std::to_string(std::max(1L, produtos / 5));
    // SQL text, evaluated by SQLite inside each insert. The cast cuts off the time of day, so the
    // dates are whole day numbers in local time and adding or subtracting an integer moves them by
    // days.
    const std::string hoje = "CAST(julianday('now', 'localtime') - 2415018.5 AS INTEGER)";
    return exec(h, "BEGIN") &&
           exec(h, "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + n +
                       ") INSERT INTO \"MERIX_MAT.MATERIAL\" (CODIGO_MATERIAL, TIPO_MATERIAL, CODIGO_FAMILIA,"
                       " CODIGO_ALMOXARIFADO, CODIGO_EMPRESA) SELECT 100000 + i, 'P', CASE i % 3 WHEN 0 THEN 10"
                       " WHEN 1 THEN 20 ELSE 30 END, 1 + i % 2, 1 FROM s") &&
           exec(h, "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + n +
                       ") INSERT INTO \"MERIX_VEN.PRODUTO\" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO,"
                       " CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO, CODIGO_MATERIAL, CODIGO_LINHA, PRINCIPAL)"
                       " SELECT 100000 + i, 100000 + i, 'PRODUTO ' || i, 'KG', 1, 100000 + i,"
                       " CASE i % 3 WHEN 0 THEN 101 + (i / 3) % 2 WHEN 1 THEN 201 + (i / 3) % 2 ELSE 301 + (i / 3) % 2 END,"
                       " 1 FROM s") &&
           exec(h, "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                       std::to_string(movimentos) + " - 1) INSERT INTO \"MERIX_MAT.MOVIMENTO_ESTOQUE\""
                       " (ID_MOVIMENTO_ESTOQUE, CODIGO_MATERIAL, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_MOVIMENTO,"
                       " QUANTIDADE, PESO, BLOQUEADO, PRODUCAO) SELECT 1000000 + i, 100001 + i % " + n + ", 100001 + i % " +
                       n + ", 1, " + hoje + " - (i / " + n + ") % 60, CASE WHEN i % 7 = 0 THEN -2 ELSE 4 END,"
                       " CASE WHEN i % 7 = 0 THEN -50 ELSE 100 END, CASE WHEN i % 23 = 0 THEN 1 ELSE 0 END,"
                       " CASE WHEN i % 29 = 0 THEN 1 ELSE 0 END FROM s") &&
           exec(h, "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + pedidos +
                       ") INSERT INTO \"MERIX_VEN.PEDIDO\" (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                       " CODIGO_REPRESENTANTE, DATA_EMISSAO, DATA_ENTREGA, SITUACAO, USUARIO_DIGITACAO)"
                       " SELECT 700000 + i, 1, 700000 + i, 501, 7, " + hoje + ", " + hoje +
                       " + i % 10, CASE i % 2 WHEN 0 THEN 'E' ELSE 'A' END, 'ANA' FROM s") &&
           exec(h, "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + pedidos +
                       ") INSERT INTO \"MERIX_VEN.ITEM_PEDIDO\" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                       " TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, EXPEDIDO)"
                       " SELECT 700000 + i, 700000 + i, 100000 + (i * 5) % " + n + " + 1, 'P', 40, 40, 20, 20, 0 FROM s") &&
           exec(h, "INSERT INTO \"MERIX_VEN.ESTOQUE_RESERVADO\" (SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO,"
                   " SEQUENCIAL_PRODUTO_PRINCIPAL, QUANTIDADE_RESERVADA, QUANTIDADE_RESERVADA_PESO, ID_CAMPANHA_FIFO)"
                   " SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, 2, 40, 0"
                   " FROM \"MERIX_VEN.ITEM_PEDIDO\" WHERE SEQUENCIAL_ITEM_PEDIDO >= 700000") &&
           exec(h, "UPDATE \"MERIX_VEN.PARAMETROS\" SET ALMOXARIFADO_PADRAO = NULL WHERE CODIGO_EMPRESA = 1") &&
           exec(h, "COMMIT") && bench::analyseIfAsked(h);
}

// The product statement as the adapter translates it, stepped to its last row on the window's
// own connection (the balance function and key list 1 live there) with the search's binds.
double stepBare(db::Connection& conn, const db::Translation& tr, db::Query& q) {
    // The clock starts before the prepare and is read after the finalize, so compiling the
    // statement and binding its values count as part of the floor.
    double t0 = bench::nowNs(false);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conn.handle(), tr.sql.at(0).c_str(), -1, &st, nullptr);
    // The translation lists its parameters by position, and SQLite numbers them from 1, hence i +
    // 1. The values are read from the window's query, so a search must have run before this
    // function is called.
    for (size_t i = 0; i < tr.paramNames.size(); ++i) {
        const db::Value v = q.ParamByName(tr.paramNames[i]).value();
        const int n = int(i) + 1;
        // Null is tested first and gets its own bind. Dates go in as their day number, and
        // whatever is neither date, integer nor float goes in as text, which SQLITE_TRANSIENT
        // makes SQLite copy before the call returns.
        if (v.isNull()) sqlite3_bind_null(st, n);
        else if (v.isDate()) sqlite3_bind_double(st, n, v.asDate().days);
        else if (v.isInt()) sqlite3_bind_int64(st, n, v.asInt());
        else if (v.isFloat()) sqlite3_bind_double(st, n, v.asFloat());
        else sqlite3_bind_text(st, n, v.asString().c_str(), -1, SQLITE_TRANSIENT);
    }
    long linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Reading each column makes SQLite produce its value as text; stepping alone would leave
        // that work out of the floor.
        for (int c = 0; c < sqlite3_column_count(st); ++c) (void)sqlite3_column_text(st, c);
        ++linhas;
    }
    sqlite3_finalize(st);
    // An empty instruction that takes the row count as input, so the compiler has to keep the
    // counting.
    asm volatile("" : : "r"(linhas) : "memory");
    return (bench::nowNs(false) - t0) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const long produtos = bench::option(argc, argv, "--products", 20000);
    const long movimentos = bench::option(argc, argv, "--movements", 2000000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    bench::fileKind(argc, argv);
    ui::Application::ensureQt();
    ui::Messages::script();

    // The process id in the name keeps two runs at the same time from sharing a database file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("erp_bench_estoque_" + std::to_string(::getpid()) + ".db"))
                                 .string();
    auto conn = erpdb::createDatabase(path, true, "pw_Bench1");
    if (!fill(conn->handle(), produtos, movimentos)) return 1;
    db::Database database("Data_Base");
    database.attach(conn);

    F_ConsultaEstoqueVendas = new TF_ConsultaEstoqueVendas();
    TF_ConsultaEstoqueVendas& w = *F_ConsultaEstoqueVendas;
    // A fixed size keeps the number of painted rows, and so the paint time, comparable between
    // runs.
    w.resize(1280, 900);
    w.Show();
    // Handles the pending show and layout events now, so they are not charged to the first search.
    QApplication::processEvents();
    // Calls the click handler directly and then repaint(), which paints before it returns;
    // update() would only queue the paint and leave it outside the measured time.
    auto busca = [&] {
        double t0 = bench::nowNs(false);
        w.B_LocalizaClick();
        w.grdFamiliaGrupo->viewport()->repaint();
        return (bench::nowNs(false) - t0) / 1e6;
    };
    // Translated once, outside the timing, so the bare side carries no translation cost.
    auto tr = db::translate(consulta_estoque::sql::kConsulta, conn->catalog(), conn->user());
    // One unmeasured run of each side warms the caches. The search has to come first, as it sets
    // the parameters the bare run reads.
    busca();
    stepBare(*conn, *tr, w.Q_Consulta);
    std::vector<double> razoes;
    double a = 0, b = 0;
    for (int r = 0; r < rounds; ++r) {
        // The initialisers run left to right, giving the order A B B A, which cancels a steady
        // drift: if each run were 1 ms slower than the one before, both sums would grow by 3 ms.
        const double a1 = busca(), b1 = stepBare(*conn, *tr, w.Q_Consulta), b2 = stepBare(*conn, *tr, w.Q_Consulta),
                     a2 = busca();
        // Overwritten each round, so the times printed below are those of the last round, while
        // the verdict uses the median of all the ratios.
        a = (a1 + a2) / 2;
        b = (b1 + b2) / 2;
        razoes.push_back((a1 + a2) / (b1 + b2));
    }
    // Read before the switch to quota mode, which fills the same query again.
    const int linhas = w.Q_Consulta.RecordCount();
    std::printf("products %ld, movements %ld; product rows %d, grid rows %d\n", produtos, movimentos, linhas,
                w.grdFamiliaGrupo->viewRowCount());
    std::printf("physical search to the painted grid: %.1f ms, bare statement to its last row: %.1f ms\n", a, b);

    w.RG_BaseEstoque->setItemIndex(1);  // the mode switch searches
    // The switch has already searched once in this mode, so this is a repeated search, measured a
    // single time.
    const double cota = busca();
    std::printf("quota search to the painted grid: %.1f ms (%d rows)\n", cota, w.Q_Consulta.RecordCount());
    w.RG_BaseEstoque->setItemIndex(0);

    const double razao = bench::median(razoes);
    // The limit stands both in the text and in the test; change the two together.
    bench::goalLine("stock inquiry physical search / bare statement", razao, "x", "<= 2.0", razao <= 2.0);

    // The window goes first, while its database is still attached; then the connection is let go,
    // and the files are removed last.
    F_ConsultaEstoqueVendas->Free();
    database.detach();
    conn.reset();
    std::error_code ec;
    // The database and SQLite's two side files. The error code overload does not throw, so a side
    // file that does not exist is no problem.
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
    return 0;
}
