// The Oracle-dialect adapter's overhead: statements of the libraries run through db::Connection
// (translation cached, statements prepared once) and through the query model the libraries call
// (db::Query), against the same work written by hand for SQLite on the same file. The query
// model's cases also run a third way, through Qt's own QSqlQuery over the QSQLITE driver
// (forward-only, prepared once, bindValue, exec, next, every value, finish), the peer a Qt
// developer would use. The sides run interleaved (A B B A) and the median ratio per case is
// reported, with the geometric mean of the ratios as the headline.
//
// `--instructions` runs the query model's cases again under callgrind (valgrind must be
// installed): the instructions of one open, first row and close over the bare step, per case,
// which load on the machine does not move.
//
//     bench_adapter [--rounds N] [--filter TEXT] [--instructions]
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <fstream>
#include <sstream>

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

// The file and its shared rows; a child run under callgrind opens the file its parent made.
void setUp(const std::string& existing = {}) {
    if (g_conn) return;
    if (!existing.empty()) {
        g_path = existing;
        g_conn = erpdb::openAsOwner(g_path);
    } else {
        g_path = (std::filesystem::temp_directory_path() / ("erp_bench_" + std::to_string(::getpid()) + ".db")).string();
        g_conn = erpdb::createDatabase(g_path, true, "pw_Bench1");
    }
    g_conn->startTransaction();
    for (int i = 0; i < KeyRows; ++i) {
        const KeyRow r = keyRow(i);
        db::ParamList p;
        p.add("K", r.chave);
        p.add("N", r.numero);
        p.add("C", r.caracter);  // '' is NULL
        g_conn->exec("insert into merix.clausula_in (chave, numero, caracter) values (:K, :N, :C)", &p);
    }
    for (int i = 0; i < 20 && existing.empty(); ++i) {
        db::ParamList p;
        p.add("N", "*BDE*PARAM" + std::to_string(i));
        p.add("V", "valor");
        p.add("O", i);
        g_conn->exec("insert into merix.merix_session (name, c_value, n_value) values (:N, :V, :O)", &p);
    }
    if (existing.empty())
        g_conn->exec("create table merix.bench_valor (id number(6), preco number(12,2), qtd number(12,3), desconto number(12,2))");
    for (int i = 0; i < AmountRows && existing.empty(); ++i) {
        db::ParamList p;
        p.add("I", i + 1);
        p.add("P", double(i % 997) / 100.0 + 0.05);
        p.add("Q", double(i % 13) / 4.0 + 1);
        p.add("D", double(i % 7) / 100.0);
        g_conn->exec("insert into merix.bench_valor (id, preco, qtd, desconto) values (:I, :P, :Q, :D)", &p);
    }
    g_conn->commit();
    if (!bench::analyseIfAsked(g_conn->handle())) std::exit(1);
    // The same open mode and LIKE as the adapter's connections: one thread per connection, no
    // mutexes; LIKE case-sensitive as on Oracle (which also lets SQLite use an index for it).
    sqlite3_open_v2(g_path.c_str(), &g_raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
}

// A plain SQLite handle on the file made ready for the hand-written statements: the bare
// functions, Oracle's LIKE, and its own copy of the session's key list with the same rows.
void prepareHandle(sqlite3* h) {
    sqlite3_exec(h, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        h, "bare_sysdate", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, db::nowDays()); }, nullptr, nullptr,
        nullptr);
    sqlite3_create_function_v2(
        h, "bare_session_var", 1, SQLITE_UTF8, &g_sessionVars,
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
    sqlite3_prepare_v2(h,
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
    for (const auto& d : ddl) sqlite3_exec(h, d.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO \"MERIX.CLAUSULA_IN\" (CHAVE, NUMERO, CARACTER) VALUES (?1, ?2, ?3)", -1, &q,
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
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    bench::analyseIfAsked(h);  // its own copy of the key list too
}

// Qt's peer: a QSQLITE connection on the same file, its handle prepared as the bare one.
QSqlDatabase openPeer() {
    QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "peer");
    d.setDatabaseName(QString::fromStdString(g_path));
    if (!d.open()) {
        std::fprintf(stderr, "QSQLITE: %s\n", d.lastError().text().toUtf8().constData());
        std::exit(1);
    }
    prepareHandle(*static_cast<sqlite3**>(d.driver()->handle().data()));
    return d;
}

// One case through QSqlQuery: forward-only, prepared once; each call binds, executes, reads the
// first row's every value and finishes, as the query model's open, first row and close.
struct Peer {
    QSqlQuery q;
    int columns = 0;
    Peer(const QSqlDatabase& d, const std::string& sql) : q(d) {
        q.setForwardOnly(true);
        if (!q.prepare(QString::fromStdString(sql))) {
            std::fprintf(stderr, "QSqlQuery prepare failed: %s\n", q.lastError().text().toUtf8().constData());
            std::exit(1);
        }
    }
    void operator()(const std::vector<std::pair<std::string, db::Value>>& binds) {
        int i = 0;
        for (auto& [n, v] : binds) q.bindValue(i++, QVariant(qlonglong(v.asInt())));
        q.exec();
        if (q.next()) {
            if (!columns) columns = q.record().count();
            for (int c = 0; c < columns; ++c) {
                QVariant v = q.value(c);
                asm volatile("" : : "r"(&v) : "memory");
            }
        }
        q.finish();
    }
};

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

// The query model's open, first row and close of one case.
struct QueryCall {
    db::Query q;
    const Case& k;
    explicit QueryCall(const Case& c) : k(c) {
        q.FetchChunk = 1;
        q.SQL.Add(k.oracle);
    }
    void operator()() {
        for (auto& [n, v] : k.binds) q.ParamByName(n).AsVariant(v);
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i) {
            db::Value v = q.Fields(i).AsVariant();
            asm volatile("" : : "r"(&v) : "memory");
        }
        q.Close();
    }
};

// amount_sums is the decimal arithmetic's own work per row (Oracle's NUMBER; the hand-written
// statement and QSqlQuery on it add doubles): reported, but no measure of an open's overhead.
bool decimalCase(const std::string& name) { return name == "amount_sums"; }

std::vector<const Case*> queryCases(const std::string& filter) {
    std::vector<const Case*> out;
    for (const auto& k : cases())
        if (k.name != "form_number_write" && (filter.empty() || ("db::Query/" + k.name).find(filter) != std::string::npos))
            out.push_back(&k);
    return out;
}

// Under callgrind: each side of each query-model case, warmed, then `kCalls` calls counted and
// dumped under "case side".
constexpr int kCalls = 200;
void countInstructions(const std::string& filter) {
    db::Database database("Data_Base");
    database.attach(g_conn);
    QSqlDatabase peer = openPeer();
    for (const Case* k : queryCases(filter)) {
        sqlite3_stmt* s = prepareBare(k->sqlite);
        QueryCall query(*k);
        Peer qt(peer, k->sqlite);
        const std::pair<const char*, std::function<void()>> sides[] = {
            {"query", [&] { query(); }}, {"bare", [&] { stepBare(s, k->binds, 1); }}, {"qsql", [&] { qt(k->binds); }}};
        for (const auto& [side, f] : sides) {
            for (int i = 0; i < 50; ++i) f();
            CALLGRIND_ZERO_STATS;
            CALLGRIND_TOGGLE_COLLECT;
            for (int i = 0; i < kCalls; ++i) f();
            CALLGRIND_TOGGLE_COLLECT;
            const std::string name = k->name + " " + side;
            CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
        sqlite3_finalize(s);
    }
    database.detach();
}

// Runs this program again under callgrind on the same file and reads each dump's total:
// instructions per call, by case and side.
std::map<std::string, std::map<std::string, double>> instructions(const char* self, const std::string& filter) {
    std::map<std::string, std::map<std::string, double>> out;
    // ERP_BENCH_CALLGRIND_DIR=DIR keeps the dumps there (one per case and side) for callgrind_annotate.
    const char* keep = std::getenv("ERP_BENCH_CALLGRIND_DIR");
    char tmpl[] = "/tmp/bench-callgrind-XXXXXX";
    if (keep && *keep) std::filesystem::create_directories(keep);
    else if (!mkdtemp(tmpl)) return out;
    const std::string dir = keep && *keep ? std::string(keep) : std::string(tmpl);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string file = "--callgrind-out-file=" + dir + "/cg.out";
        std::vector<const char*> args = {"valgrind", "--tool=callgrind", "--collect-atstart=no", file.c_str(),
                                         self, "--callgrind-child", g_path.c_str()};
        if (!filter.empty()) {
            args.push_back("--filter");
            args.push_back(filter.c_str());
        }
        args.push_back(nullptr);
        ::freopen("/dev/null", "w", stderr);
        execvp("valgrind", const_cast<char* const*>(args.data()));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "callgrind run failed (is valgrind installed?)\n");
    }
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path());
        std::string line, name;
        double total = -1;
        while (std::getline(in, line)) {
            const std::string trigger = "desc: Trigger: Client Request: ";
            if (line.rfind(trigger, 0) == 0) name = line.substr(trigger.size());
            else if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0)
                total = std::stod(line.substr(line.find(' ') + 1));
        }
        const size_t sp = name.rfind(' ');
        if (sp != std::string::npos && total >= 0) out[name.substr(0, sp)][name.substr(sp + 1)] = total / kCalls;
    }
    std::error_code ec;
    if (!(keep && *keep)) std::filesystem::remove_all(dir, ec);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = int(bench::option(argc, argv, "--rounds", 15));
    bench::fileKind(argc, argv);  // the callgrind child inherits it
    std::string filter, child;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--filter") filter = argv[i + 1];
        if (std::string(argv[i]) == "--callgrind-child") child = argv[i + 1];
    }
    setUp(child);
    prepareHandle(g_raw);
    g_conn->session().vars["PKG_MERIX.EMPRESA"] = db::Value(1);
    g_conn->session().vars["MERIX.PKG_MERIX.EMPRESA"] = db::Value(1);
    if (!child.empty()) {
        countInstructions(filter);
        return 0;
    }
    db::Database database("Data_Base");
    database.attach(g_conn);
    QSqlDatabase peer = openPeer();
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
    // the one row the bare side steps), against the bare step and against QSqlQuery on the same
    // hand-written statement; and QSqlQuery against the bare step.
    for (const Case* k : queryCases(filter)) {
        sqlite3_stmt* s = prepareBare(k->sqlite);
        QueryCall query(*k);
        Peer qt(peer, k->sqlite);
        run("db::Query", k->name, [&] { query(); }, [&] { stepBare(s, k->binds, 1); });
        run("Query/QSql", k->name, [&] { query(); }, [&] { qt(k->binds); });
        run("QSqlQuery", k->name, [&] { qt(k->binds); }, [&] { stepBare(s, k->binds, 1); });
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
                "measured", "against", "ratio", rounds);
    std::map<std::string, std::vector<double>> byGroup;
    double worstPeer = 0;
    for (const auto& l : lines) {
        std::printf("%-11s %-18s %12.0f %12.0f %8.3f\n", l.group.c_str(), l.name.c_str(), l.r.a, l.r.b, l.r.ratio);
        byGroup[l.group].push_back(l.r.ratio);
        if (l.group == "Query/QSql" && !decimalCase(l.name)) worstPeer = std::max(worstPeer, l.r.ratio);
    }
    std::printf("(db::Query and QSqlQuery against the bare step; Query/QSql: db::Query against QSqlQuery;\n"
                " * goals leave out amount_sums, whose decimal sums are row work, not an open's)\n");
    for (const auto& [g, rs] : byGroup) std::printf("geometric mean, %-11s %8.3f\n", g.c_str(), bench::geomean(rs));
    if (byGroup.count("Query/QSql") && worstPeer > 0)
        bench::goalLine("db::Query open + first row + close / QSqlQuery's, worst case*", worstPeer, "x", "<= 0.6 each",
                        worstPeer <= 0.6);
    // The decimal sums' own goal: exact NUMBER arithmetic within a quarter of Qt's double sums.
    for (const auto& l : lines)
        if (l.group == "Query/QSql" && decimalCase(l.name))
            bench::goalLine("amount_sums, NUMBER sums of 1,000 rows / QSqlQuery's on doubles", l.r.ratio, "x", "<= 1.25",
                            l.r.ratio <= 1.25);
    if (bench::flag(argc, argv, "--instructions")) {
        double worst = 0;
        std::printf("%-18s %10s %10s %10s %10s   (instructions per open, first row and close; callgrind)\n", "case",
                    "db::Query", "bare", "QSqlQuery", "overhead");
        for (const auto& [name, sides] : instructions(argv[0], filter)) {
            auto at = [&](const char* side) {
                auto it = sides.find(side);
                return it == sides.end() ? 0.0 : it->second;
            };
            const double over = at("query") - at("bare");
            if (!decimalCase(name)) worst = std::max(worst, over);
            std::printf("%-18s %10.0f %10.0f %10.0f %10.0f\n", name.c_str(), at("query"), at("bare"), at("qsql"), over);
        }
        if (worst > 0)
            bench::goalLine("db::Query open + first row + close over the bare step, worst*", worst, "", "<= 1500 instr.",
                            worst <= 1500);
    }
    database.detach();
    peer = QSqlDatabase();
    QSqlDatabase::removeDatabase("peer");
    if (g_raw) sqlite3_close(g_raw);
    g_conn.reset();
    std::filesystem::remove(g_path);
    std::filesystem::remove(g_path + "-wal");
    std::filesystem::remove(g_path + "-shm");
    std::filesystem::remove(g_path + "-locks");
    return 0;
}
