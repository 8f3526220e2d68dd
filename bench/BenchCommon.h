#pragma once
// What every benchmark shares: interleaved timing of a measured side against its floor (A B B A
// per round, so a load that comes and goes falls on both sides alike), medians over the rounds,
// the geometric mean of the ratios as the headline, the process's memory readings, and the kind
// of file a benchmark runs on.
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

// Nanoseconds of wall time, or of this thread's CPU time.
inline double nowNs(bool cpu) {
    if (!cpu) return double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Result {
    double a = 0, b = 0;  // median time of one call of each side (ns)
    double ratio = 0;     // median over the rounds of (a1 + a2) / (b1 + b2)
};

// `a` and `b` each run `calls` times per timing; `setup` (untimed) runs before every timing.
// Rounds: A B B A. Wall time unless `cpu`.
inline Result abba(const std::function<void()>& a, const std::function<void()>& b, int rounds, int calls, bool cpu,
                   const std::function<void()>& setup = {}) {
    auto time = [&](const std::function<void()>& f) {
        if (setup) setup();
        double t0 = nowNs(cpu);
        for (int i = 0; i < calls; ++i) f();
        return (nowNs(cpu) - t0) / calls;
    };
    time(a);  // warm both sides: caches, prepared statements, pages
    time(b);
    std::vector<double> as, bs, ratios;
    for (int r = 0; r < rounds; ++r) {
        double a1 = time(a), b1 = time(b), b2 = time(b), a2 = time(a);
        as.push_back(a1);
        as.push_back(a2);
        bs.push_back(b1);
        bs.push_back(b2);
        ratios.push_back((a1 + a2) / (b1 + b2));
    }
    return {median(as), median(bs), median(ratios)};
}

// Calls per timing so that one timing takes about `targetNs` (at least 1).
// The first call is left out (cold caches, the statement's translation).
inline int callsFor(const std::function<void()>& f, double targetNs = 2e6) {
    f();
    int n = 0;
    double t0 = nowNs(false), t = t0;
    while (n < 1000 && t - t0 < targetNs / 10) {
        f();
        ++n;
        t = nowNs(false);
    }
    double one = std::max(1.0, (t - t0) / n);
    return std::max(1, int(targetNs / one));
}

inline double geomean(const std::vector<double>& ratios) {
    if (ratios.empty()) return 0;
    double s = 0;
    for (double r : ratios) s += std::log(r);
    return std::exp(s / double(ratios.size()));
}

// The kind of file a benchmark runs on: `fresh`, as `erpsql --create` leaves it (no statistics),
// or `analysed`, with ANALYZE run once the benchmark's data is in. Empty until `fileKind` chose.
inline std::string& chosenFileKind() {
    static std::string kind;
    return kind;
}

// ERP_BENCH_PLANS=FILE: each distinct statement text any SQLite handle of the process runs, with
// its EXPLAIN QUERY PLAN at its first run, appended to FILE; run a benchmark so on both kinds of
// file and compare. A diagnosis, not a measure: it costs time at every first run of a text.
inline int planOnFirstRun(unsigned type, void*, void* p, void*) {
    static std::set<std::string> seen;
    if (type != SQLITE_TRACE_STMT) return 0;
    auto* st = static_cast<sqlite3_stmt*>(p);
    const char* sql = sqlite3_sql(st);
    if (!sql || !seen.insert(sql).second) return 0;
    std::string out = "SQL " + std::string(sql) + "\n";
    sqlite3_stmt* e = nullptr;
    if (sqlite3_prepare_v2(sqlite3_db_handle(st), ("EXPLAIN QUERY PLAN " + std::string(sql)).c_str(), -1, &e,
                           nullptr) == SQLITE_OK) {
        std::map<int, int> depth;  // a plan line's id -> its depth under its parent
        while (sqlite3_step(e) == SQLITE_ROW) {
            const int id = sqlite3_column_int(e, 0), parent = sqlite3_column_int(e, 1);
            depth[id] = parent == 0 ? 1 : depth[parent] + 1;
            out += std::string(size_t(2 * depth[id]), ' ') + reinterpret_cast<const char*>(sqlite3_column_text(e, 3)) +
                   "\n";
        }
    }
    sqlite3_finalize(e);
    std::ofstream(std::getenv("ERP_BENCH_PLANS"), std::ios::app) << out;
    return 0;
}
// ERP_BENCH_SLOW_MS=N: each statement any SQLite handle of the process runs for longer than N ms
// (from its first step to its reset) is printed on stderr with its time. A diagnosis.
inline int printIfSlow(unsigned type, void*, void* p, void* x) {
    static const double limitNs = std::atof(std::getenv("ERP_BENCH_SLOW_MS")) * 1e6;
    if (type != SQLITE_TRACE_PROFILE) return 0;
    const double ns = double(*static_cast<sqlite3_int64*>(x));
    if (ns < limitNs) return 0;
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    std::fprintf(stderr, "slow statement %.3f ms: %.400s\n", ns / 1e6, sql ? sql : "?");
    sqlite3_free(sql);
    return 0;
}
inline void tracePlans() {
    if (std::getenv("ERP_BENCH_SLOW_MS"))
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(+[](sqlite3* db, char**, const sqlite3_api_routines*) {
            sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &printIfSlow, nullptr);
            return SQLITE_OK;
        }));
    if (!std::getenv("ERP_BENCH_PLANS")) return;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(+[](sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &planOnFirstRun, nullptr);
        return SQLITE_OK;
    }));
}

// "--file fresh|analysed" (default fresh). A child process this one starts inherits the choice
// through ERP_BENCH_FILE, which also stands in for the option when it is not given. Any other
// value ends the program with a message.
inline const std::string& fileKind(int argc, char** argv) {
    std::string kind = "fresh";
    if (const char* env = std::getenv("ERP_BENCH_FILE"); env && *env) kind = env;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--file") == 0) kind = argv[i + 1];
    if (kind != "fresh" && kind != "analysed") {
        std::fprintf(stderr, "--file takes fresh or analysed, not \"%s\"\n", kind.c_str());
        std::exit(2);
    }
    ::setenv("ERP_BENCH_FILE", kind.c_str(), 1);
    chosenFileKind() = kind;
    tracePlans();
    return chosenFileKind();
}

// Called on the benchmark's file once its data is in (outside a transaction): runs ANALYZE there
// when the chosen kind is analysed (statistics of the main file, and of the handle's own temporary
// tables). False, with SQLite's message, when it fails.
inline bool analyseIfAsked(sqlite3* h) {
    if (chosenFileKind() != "analysed") return true;
    char* err = nullptr;
    if (sqlite3_exec(h, "ANALYZE", nullptr, nullptr, &err) == SQLITE_OK) return true;
    std::fprintf(stderr, "ANALYZE failed: %s\n", err ? err : "?");
    sqlite3_free(err);
    return false;
}

// One line of a goal table: "measure  value  goal  verdict"; the measure names the kind of file
// when the benchmark chose one.
inline void goalLine(const std::string& measure, double value, const char* unit, const std::string& goal, bool met) {
    const std::string m = chosenFileKind().empty() ? measure : measure + " (" + chosenFileKind() + ")";
    std::printf("GOAL  %-58s %10.3f%-3s %-22s %s\n", m.c_str(), value, unit, goal.c_str(), met ? "met" : "NOT MET");
}

inline long procStatusKb(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// Resets the peak resident size so the next VmHWM reading covers only what follows.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The best (least) of `vezes` runs of `f`, each returning its own time.
template <class F>
double melhor(int vezes, F f) {
    double m = 1e300;
    for (int i = 0; i < vezes; ++i) m = std::min(m, f());
    return m;
}

// "--name value" from the command line, or `fallback`.
inline long option(int argc, char** argv, const char* name, long fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atol(argv[i + 1]);
    return fallback;
}
inline bool flag(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

}  // namespace bench
