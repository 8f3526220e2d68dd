// The Oracle-dialect adapter's overhead: statements of the libraries run through db::Connection
// (translation cached, statements prepared once) against the same work written by hand for
// SQLite on the same file, in one run. Prints the ratio adapter / bare at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "platform/db/Connection.h"

namespace {

struct Case {
    std::string name;
    std::string oracle;  // as the code writes it
    std::string sqlite;  // the same work by hand
    std::vector<std::pair<std::string, db::Value>> binds;
};

std::string g_path;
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
        {"sysdate", "SELECT SYSDATE \"Data\" FROM DUAL", "SELECT julianday('now','localtime') - 2415018.5 \"Data\"", {}},
        // The invoice print's form-number draw and the write-back of the drawn number.
        {"form_number_draw",
         "Select Max(sequencia_nota) + 1 proxima_nota \n  from merix_mat.nota_saida_sequencia \n where codigo_empresa = :empresa ",
         "SELECT max(SEQUENCIA_NOTA) + 1 AS PROXIMA_NOTA FROM \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE CODIGO_EMPRESA = ?1",
         {{"empresa", 1}}},
        {"form_number_write",
         "update merix_mat.nota_saida_sequencia set sequencia_nota = :nota where codigo_empresa = :empresa",
         "UPDATE \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" SET SEQUENCIA_NOTA = ?1 WHERE CODIGO_EMPRESA = ?2",
         {{"nota", 4711}, {"empresa", 1}}},
    };
    return c;
}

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
    g_conn->commit();
    // The same open mode and LIKE as the adapter's connections: one thread per connection, no
    // mutexes; LIKE case-sensitive as on Oracle (which also lets SQLite use an index for it).
    sqlite3_open_v2(g_path.c_str(), &g_raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(g_raw, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);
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

void consume(db::Cursor& c, benchmark::State& st) {
    while (c.next())
        for (int i = 0; i < c.columnCount(); ++i) benchmark::DoNotOptimize(c.value(i));
}

void runAdapter(benchmark::State& st, const Case& k) {
    setUp();
    for (auto _ : st) {
        db::ParamList p;
        for (auto& [n, v] : k.binds) p.add(n, v);
        auto cur = g_conn->execute(k.oracle, &p);
        consume(*cur, st);
    }
}

void runBare(benchmark::State& st, const Case& k) {
    setUp();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(g_raw, k.sqlite.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        st.SkipWithError(sqlite3_errmsg(g_raw));
        return;
    }
    for (auto _ : st) {
        int i = 1;
        for (auto& [n, v] : k.binds) sqlite3_bind_int64(s, i++, v.asInt());
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, c)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, c)); break;
                case SQLITE_TEXT: {
                    std::string t(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), size_t(sqlite3_column_bytes(s, c)));
                    benchmark::DoNotOptimize(t);
                    break;
                }
                default: break;
                }
            }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// Keeps the least CPU time per iteration of each benchmark over its repetitions (the run least
// disturbed by the rest of the machine) to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                const double t = r.GetAdjustedCPUTime();
                auto [it, fresh] = times.emplace(r.run_name.function_name, t);
                if (!fresh && t < it->second) it->second = t;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    for (const auto& k : cases()) {
        benchmark::RegisterBenchmark(("adapter/" + k.name).c_str(), [&k](benchmark::State& st) { runAdapter(st, k); })
            ->Repetitions(3);
        benchmark::RegisterBenchmark(("bare/" + k.name).c_str(), [&k](benchmark::State& st) { runBare(st, k); })
            ->Repetitions(3);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    double a = 0, b = 0, logSum = 0;
    int n = 0;
    std::printf("\n%-18s %12s %12s %8s   (ns CPU per run, least of the repetitions)\n", "statement", "adapter", "bare",
                "ratio");
    for (const auto& k : cases()) {
        auto ia = rep.times.find("adapter/" + k.name), ib = rep.times.find("bare/" + k.name);
        if (ia == rep.times.end() || ib == rep.times.end()) continue;
        a += ia->second;
        b += ib->second;
        logSum += std::log(ia->second / ib->second);
        ++n;
        std::printf("%-18s %12.0f %12.0f %8.3f\n", k.name.c_str(), ia->second, ib->second, ia->second / ib->second);
    }
    if (b > 0) std::printf("adapter overhead ratio (sum of times): %.3f  (goal <= 1.10)\n", a / b);
    // The sum is ruled by the longest statements; the geometric mean weighs each statement alike.
    if (n > 0) std::printf("adapter overhead ratio (geometric mean of the ratios): %.3f\n", std::exp(logSum / n));
    if (g_raw) sqlite3_close(g_raw);
    g_conn.reset();
    std::filesystem::remove(g_path);
    std::filesystem::remove(g_path + "-wal");
    std::filesystem::remove(g_path + "-shm");
    return 0;
}
