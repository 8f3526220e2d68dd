// The Oracle-dialect adapter's overhead: statements of the libraries run through db::Connection
// (translation cached, statements prepared once) and through the query model the libraries call
// (db::Query), against the same work written by hand for SQLite on the same file. The two sides
// run interleaved (A B B A) and the median ratio per case is reported, with the geometric mean of
// the ratios as the headline.
//
//     bench_adapter [--rounds N] [--filter TEXT]
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "erpdb/Erpdb.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

struct Case {
    std::string name;
    std::string oracle;  // as the code writes it
    std::string sqlite;  // the same work by hand
    std::vector<std::pair<std::string, db::Value>> binds;
};

std::string g_path;
std::map<std::string, db::Value> g_sessionVars = {{"EMPRESA", db::Value(1)}};
std::shared_ptr<db::Connection> g_conn;
sqlite3* g_raw = nullptr;

const std::vector<Case>& cases() {
    static const std::vector<Case> c = {
        {"company_name", "select RAZAO_SOCIAL NOME from MERIX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
         "select RAZAO_SOCIAL NOME from \"MERIX_FIS.EMPRESA\" EMPRESA WHERE Codigo_Empresa=?1", {{"empresa", 1}}},
        {"handover_rows", "select * from merix.merix_session where name like '*BDE*%' order by n_value",
         "select * from \"MERIX.MERIX_SESSION\" MERIX_SESSION where name like '*BDE*%' order by n_value NULLS LAST", {}},
        {"key_list_scan",
         "select numero, nvl(caracter, 'x') c, decode(chave, 5, 'cinco', 'outra') d from merix.clausula_in where chave = :chave order by numero",
         "select numero, coalesce(caracter, 'x') c, case when chave = 5 then 'cinco' else 'outra' end d from \"MERIX.CLAUSULA_IN\" CLAUSULA_IN where chave = ?1 order by numero NULLS LAST",
         {{"chave", 5}}},
        {"outer_join",
         "select c.numero, s.c_value from merix.clausula_in c, merix.merix_session s where s.n_value(+) = c.numero and c.chave = :chave",
         "select c.numero, s.c_value from \"MERIX.CLAUSULA_IN\" c left join \"MERIX.MERIX_SESSION\" s on s.n_value = c.numero where c.chave = ?1",
         {{"chave", 5}}},
        // The bare side calls the same clock through a function of its own (the adapter's SYSDATE
        // is one registered function too).
        {"sysdate", "SELECT SYSDATE \"Data\" FROM DUAL", "SELECT bare_sysdate() \"Data\"", {}},
        // A package function: the session's current company, kept by the package in the session.
        {"package_call", "SELECT MERIX.PKG_MERIX.GET_EMPRESA EMPRESA FROM DUAL", "SELECT bare_session_var('EMPRESA') EMPRESA", {}},
        // The invoice print's form-number draw and the write-back of the drawn number.
        {"form_number_draw",
         "Select Max(sequencia_nota) + 1 proxima_nota \n  from merix_mat.nota_saida_sequencia \n where codigo_empresa = :empresa ",
         "SELECT max(SEQUENCIA_NOTA) + 1 AS PROXIMA_NOTA FROM \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE CODIGO_EMPRESA = ?1",
         {{"empresa", 1}}},
        // Decimal arithmetic over stored amounts: products and sums of NUMBER(p,2) columns (the
        // bare side adds doubles, which Oracle's decimal NUMBER does not).
        {"amount_sums",
         "select sum(preco * qtd) total, sum(preco) precos, avg(preco - desconto) media from merix.bench_valor where id > :de",
         "SELECT sum(PRECO * QTD) AS TOTAL, sum(PRECO) AS PRECOS, avg(PRECO - DESCONTO) AS MEDIA FROM \"MERIX.BENCH_VALOR\" "
         "BENCH_VALOR WHERE ID > ?1",
         {{"de", 0}}},
        {"form_number_write",
         "update merix_mat.nota_saida_sequencia set sequencia_nota = :nota where codigo_empresa = :empresa",
         "UPDATE \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" SET SEQUENCIA_NOTA = ?1 WHERE CODIGO_EMPRESA = ?2",
         {{"nota", 4711}, {"empresa", 1}}},
    };
    return c;
}

constexpr int AmountRows = 1000;  // rows of the decimal arithmetic case

// The key list's rows, the same for the adapter's and the bare connection.
constexpr int KeyRows = 2000;
struct KeyRow {
    int chave, numero;
    std::string caracter;  // empty: NULL
};
KeyRow keyRow(int i) { return {i % 10, i, i % 3 ? "texto " + std::to_string(i) : std::string()}; }

void setUp() {
    if (g_conn) return;
    g_path = (std::filesystem::temp_directory_path() / ("erp_bench_" + std::to_string(::getpid()) + ".db")).string();
    g_conn = erpdb::createDatabase(g_path, true, "pw_Bench1");
    g_conn->startTransaction();
    for (int i = 0; i < KeyRows; ++i) {
        const KeyRow r = keyRow(i);
        db::ParamList p;
        p.add("K", r.chave);
        p.add("N", r.numero);
        p.add("C", r.caracter);  // '' is NULL
        g_conn->exec("insert into merix.clausula_in (chave, numero, caracter) values (:K, :N, :C)", &p);
    }
    for (int i = 0; i < 20; ++i) {
        db::ParamList p;
        p.add("N", "*BDE*PARAM" + std::to_string(i));
        p.add("V", "valor");
        p.add("O", i);
        g_conn->exec("insert into merix.merix_session (name, c_value, n_value) values (:N, :V, :O)", &p);
    }
    g_conn->exec("create table merix.bench_valor (id number(6), preco number(12,2), qtd number(12,3), desconto number(12,2))");
    for (int i = 0; i < AmountRows; ++i) {
        db::ParamList p;
        p.add("I", i + 1);
        p.add("P", double(i % 997) / 100.0 + 0.05);
        p.add("Q", double(i % 13) / 4.0 + 1);
        p.add("D", double(i % 7) / 100.0);
        g_conn->exec("insert into merix.bench_valor (id, preco, qtd, desconto) values (:I, :P, :Q, :D)", &p);
    }
    g_conn->commit();
    // The same open mode and LIKE as the adapter's connections: one thread per connection, no
    // mutexes; LIKE case-sensitive as on Oracle (which also lets SQLite use an index for it).
    sqlite3_open_v2(g_path.c_str(), &g_raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(g_raw, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        g_raw, "bare_sysdate", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, db::nowDays()); }, nullptr, nullptr,
        nullptr);
    sqlite3_create_function_v2(
        g_raw, "bare_session_var", 1, SQLITE_UTF8, &g_sessionVars,
        [](sqlite3_context* ctx, int, sqlite3_value** argv) {
            auto* vars = static_cast<std::map<std::string, db::Value>*>(sqlite3_user_data(ctx));
            auto it = vars->find(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
            if (it == vars->end() || it->second.isNull()) sqlite3_result_null(ctx);
            else sqlite3_result_int64(ctx, it->second.asInt());
        },
        nullptr, nullptr, nullptr);
    // MERIX.CLAUSULA_IN holds each session's own rows (a temporary copy per connection), so the
    // bare connection gets its copy, with the same definition and rows, too.
    std::vector<std::string> ddl;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(g_raw,
                       "SELECT type, sql FROM main.sqlite_master WHERE tbl_name = 'MERIX.CLAUSULA_IN' "
                       "AND sql IS NOT NULL ORDER BY type = 'index'",
                       -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        const std::string from = type == "table" ? "CREATE TABLE " : "CREATE INDEX ";
        if (sql.compare(0, from.size(), from) == 0)
            ddl.push_back((type == "table" ? "CREATE TEMP TABLE " : "CREATE INDEX temp.") + sql.substr(from.size()));
    }
    sqlite3_finalize(q);
    for (const auto& d : ddl) sqlite3_exec(g_raw, d.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(g_raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(g_raw, "INSERT INTO \"MERIX.CLAUSULA_IN\" (CHAVE, NUMERO, CARACTER) VALUES (?1, ?2, ?3)", -1, &q,
                       nullptr);
    for (int i = 0; i < KeyRows; ++i) {
        const KeyRow r = keyRow(i);
        sqlite3_bind_int(q, 1, r.chave);
        sqlite3_bind_int(q, 2, r.numero);
        if (r.caracter.empty()) sqlite3_bind_null(q, 3);
        else sqlite3_bind_text(q, 3, r.caracter.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(q);
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    sqlite3_exec(g_raw, "COMMIT", nullptr, nullptr, nullptr);
}


// Reads every column of every row, as a caller of the cursor does.
void consume(db::Cursor& c) {
    while (c.next())
        for (int i = 0; i < c.columnCount(); ++i) {
            db::Value v = c.value(i);
            asm volatile("" : : "r"(&v) : "memory");
        }
}

// Steps a prepared statement bare: up to `limit` rows, every column read into its C++ value.
void stepBare(sqlite3_stmt* s, const std::vector<std::pair<std::string, db::Value>>& binds, long limit) {
    int i = 1;
    for (auto& [n, v] : binds) sqlite3_bind_int64(s, i++, v.asInt());
    long rows = 0;
    while (rows < limit && sqlite3_step(s) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER: {
                volatile int64_t x = sqlite3_column_int64(s, c);
                (void)x;
                break;
            }
            case SQLITE_FLOAT: {
                volatile double x = sqlite3_column_double(s, c);
                (void)x;
                break;
            }
            case SQLITE_TEXT: {
                std::string t(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), size_t(sqlite3_column_bytes(s, c)));
                asm volatile("" : : "r"(t.data()) : "memory");
                break;
            }
            default: break;
            }
        }
    }
    sqlite3_reset(s);
}

sqlite3_stmt* prepareBare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(g_raw, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bare statement failed: %s\n  %s\n", sqlite3_errmsg(g_raw), sql.c_str());
        std::exit(1);
    }
    return s;
}

void bareExec(const char* sql) {
    if (sqlite3_exec(g_raw, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bare %s failed: %s\n", sql, sqlite3_errmsg(g_raw));
        std::exit(1);
    }
}

struct Line {
    std::string group, name;
    bench::Result r;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = int(bench::option(argc, argv, "--rounds", 15));
    std::string filter;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--filter") filter = argv[i + 1];
    setUp();
    g_conn->session().vars["PKG_MERIX.EMPRESA"] = db::Value(1);
    g_conn->session().vars["MERIX.PKG_MERIX.EMPRESA"] = db::Value(1);
    db::Database database("Data_Base");
    database.attach(g_conn);
    std::vector<Line> lines;
    auto run = [&](const std::string& group, const std::string& name, const std::function<void()>& a,
                   const std::function<void()>& b, const std::function<void()>& setup = {}) {
        if (!filter.empty() && (group + "/" + name).find(filter) == std::string::npos) return;
        int calls = std::max(1, std::min(bench::callsFor(a), bench::callsFor(b)));
        lines.push_back({group, name, bench::abba(a, b, rounds, calls, true, setup)});
        std::fprintf(stderr, ".");
    };

    // The connection: execute and read every row.
    for (const auto& k : cases()) {
        sqlite3_stmt* s = prepareBare(k.sqlite);
        run("connection", k.name,
            [&] {
                db::ParamList p;
                for (auto& [n, v] : k.binds) p.add(n, v);
                auto cur = g_conn->execute(k.oracle, &p);
                consume(*cur);
            },
            [&] { stepBare(s, k.binds, LONG_MAX); });
        sqlite3_finalize(s);
    }
    // The query model: open, read the first row's fields, close (FetchChunk 1, so the query reads
    // the one row the bare side steps).
    for (const auto& k : cases()) {
        if (k.name == "form_number_write") continue;  // not a SELECT
        sqlite3_stmt* s = prepareBare(k.sqlite);
        db::Query q;
        q.FetchChunk = 1;
        q.SQL.Add(k.oracle);
        run("db::Query", k.name,
            [&] {
                for (auto& [n, v] : k.binds) q.ParamByName(n).AsVariant(v);
                q.Open();
                for (int i = 0; i < q.FieldCount(); ++i) {
                    db::Value v = q.Fields(i).AsVariant();
                    asm volatile("" : : "r"(&v) : "memory");
                }
                q.Close();
            },
            [&] { stepBare(s, k.binds, 1); });
        sqlite3_finalize(s);
    }
    // A PL/SQL block: a unit of its own (the bare side marks it with a savepoint too).
    {
        sqlite3_stmt* s = prepareBare("SELECT COUNT(*) FROM \"MERIX.MERIX_SESSION\" WHERE N_VALUE >= ?1");
        run("engine", "plsql_block",
            [&] {
                db::ParamList p;
                p.add("x", 5);
                p.add("n", db::Value(), db::FieldType::Integer, db::ParamDir::Output);
                g_conn->execute("BEGIN\n  SELECT COUNT(*) INTO :n FROM MERIX.MERIX_SESSION WHERE N_VALUE >= :x;\nEND;", &p);
            },
            [&] {
                bareExec("SAVEPOINT b");
                stepBare(s, {{"x", 5}}, LONG_MAX);
                bareExec("RELEASE b");
            });
        sqlite3_finalize(s);
    }
    // The form-number draw as the print does it: table lock, draw, write-back of a new number,
    // commit (each side writes a number of its own, so each commit really writes a page).
    {
        int64_t nota = 5000;
        sqlite3_stmt* draw = prepareBare(
            "SELECT max(SEQUENCIA_NOTA) + 1 FROM \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE CODIGO_EMPRESA = ?1");
        sqlite3_stmt* write = prepareBare("UPDATE \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" SET SEQUENCIA_NOTA = ?1 WHERE CODIGO_EMPRESA = ?2");
        run("engine", "lock_table_draw",
            [&] {
                g_conn->exec("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE");
                db::ParamList p;
                p.add("empresa", 1);
                auto c = g_conn->execute("select max(sequencia_nota) + 1 from merix_mat.nota_saida_sequencia where codigo_empresa = :empresa", &p);
                consume(*c);
                db::ParamList w;
                w.add("nota", ++nota);
                w.add("empresa", 1);
                g_conn->exec("update merix_mat.nota_saida_sequencia set sequencia_nota = :nota where codigo_empresa = :empresa", &w);
                g_conn->exec("COMMIT");
            },
            [&] {
                bareExec("BEGIN IMMEDIATE");
                stepBare(draw, {{"e", 1}}, LONG_MAX);
                stepBare(write, {{"n", ++nota}, {"e", 1}}, LONG_MAX);
                bareExec("COMMIT");
            });
        sqlite3_finalize(draw);
        sqlite3_finalize(write);
    }

    std::fprintf(stderr, "\n");
    std::printf("%-11s %-18s %12s %12s %8s   (ns CPU per call, medians of %d A-B-B-A rounds)\n", "path", "case",
                "adapter", "bare", "ratio", rounds);
    std::map<std::string, std::vector<double>> byGroup;
    double worstQuery = 0;
    for (const auto& l : lines) {
        std::printf("%-11s %-18s %12.0f %12.0f %8.3f\n", l.group.c_str(), l.name.c_str(), l.r.a, l.r.b, l.r.ratio);
        byGroup[l.group].push_back(l.r.ratio);
        if (l.group == "db::Query") worstQuery = std::max(worstQuery, l.r.ratio);
    }
    for (const auto& [g, rs] : byGroup) std::printf("geometric mean, %-11s %8.3f\n", g.c_str(), bench::geomean(rs));
    if (byGroup.count("db::Query")) {
        double gm = bench::geomean(byGroup["db::Query"]);
        bench::goalLine("db::Query open + read of one row: worst case / bare", worstQuery, "x", "<= 1.15 each",
                        worstQuery <= 1.15);
        bench::goalLine("db::Query open + read of one row: geometric mean / bare", gm, "x", "<= 1.10", gm <= 1.10);
    }
    database.detach();
    if (g_raw) sqlite3_close(g_raw);
    g_conn.reset();
    std::filesystem::remove(g_path);
    std::filesystem::remove(g_path + "-wal");
    std::filesystem::remove(g_path + "-shm");
    return 0;
}
