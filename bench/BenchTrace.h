#pragma once
// The floor of a benchmark that prints through the libraries: the statements a run of the print
// sent to SQLite, as traced from it (SQLite text and bound values, transaction control
// included), replayed bare on the same handle, each text prepared once, every column of every
// row read (of the rows the traced run stepped, when they were counted: `Rastro`).
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace bench {

struct Traced {
    std::string sql;
    std::vector<db::Value> binds;
    long rows = -1;  // the rows the traced run stepped (-1: every row)
    bool toEnd = false;  // the traced run stepped on to the statement's end (found there were no more)
};

// Traces what a session sends to SQLite while it lives (`keep` chooses the texts), with the rows
// each run of a statement stepped and whether it went on to the end, so that a replay reads what
// the traced run read and no more:
// a grid that reads one screen of a long statement is matched by a floor reading that screen.
// A session reads on several SQLite handles (its snapshot readers), so the rows are counted on
// every handle the process opens after `Rastro::instala()`: call it before the session opens.
class Rastro {
public:
    Rastro(db::Connection& conn, std::function<bool(const std::string&)> keep) : conn_(conn), keep_(std::move(keep)) {
        conn_.traceStatements([this](const std::string& sql, const std::vector<db::Value>& binds) {
            if (keep_ && !keep_(sql)) return;
            pending_[sql] = trace_.size();
            trace_.push_back({sql, binds, 0});
        });
        ativo() = this;
    }
    ~Rastro() { stop(); }
    void stop() {
        conn_.traceStatements({});
        if (ativo() == this) ativo() = nullptr;
    }
    static void instala() {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Rastro::abre));
    }
    size_t size() const { return trace_.size(); }
    const std::vector<Traced>& trace() const { return trace_; }
    // The traced statements from `de` to `ate` (indices as `size()` gave them).
    std::vector<Traced> range(size_t de, size_t ate) const {
        return {trace_.begin() + long(de), trace_.begin() + long(std::min(ate, trace_.size()))};
    }

private:
    static Rastro*& ativo() {
        static Rastro* r = nullptr;
        return r;
    }
    static int abre(sqlite3* db, char**, const void*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, &Rastro::hook, nullptr);
        return SQLITE_OK;
    }
    static int hook(unsigned kind, void*, void* p, void*) {
        Rastro* r = ativo();
        if (!r) return 0;
        auto* st = static_cast<sqlite3_stmt*>(p);
        if (kind == SQLITE_TRACE_STMT) {
            // A run starts: it belongs to the last trace entry of its text not yet started.
            auto it = r->pending_.find(sqlite3_sql(st));
            if (it != r->pending_.end()) {
                r->running_[st] = it->second;
                r->pending_.erase(it);
            } else {
                r->running_.erase(st);
            }
        } else if (kind == SQLITE_TRACE_ROW) {
            auto it = r->running_.find(st);
            if (it != r->running_.end()) ++r->trace_[it->second].rows;
        } else if (kind == SQLITE_TRACE_PROFILE) {
            // A run ends: from its last step when that found the end (the statement is no longer
            // busy), or from a reset that cut it short.
            auto it = r->running_.find(st);
            if (it != r->running_.end() && !sqlite3_stmt_busy(st)) r->trace_[it->second].toEnd = true;
        }
        return 0;
    }
    db::Connection& conn_;
    std::function<bool(const std::string&)> keep_;
    std::vector<Traced> trace_;
    std::map<std::string, size_t> pending_;
    std::map<sqlite3_stmt*, size_t> running_;
};

class Piso {
public:
    Piso(sqlite3* db, std::vector<Traced> trace) : db_(db), trace_(std::move(trace)) {
        for (const auto& t : trace_) {
            auto& st = prepared_[t.sql];
            if (!st && sqlite3_prepare_v3(db_, t.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "cannot prepare a traced statement: %s\n  %s\n", sqlite3_errmsg(db_), t.sql.c_str());
                std::exit(1);
            }
            steps_.push_back({st, &t});
        }
    }
    ~Piso() {
        for (auto& [sql, st] : prepared_) sqlite3_finalize(st);
    }
    size_t statements() const { return trace_.size(); }
    // Each text's bare time over one replay, slowest first (ms).
    std::vector<std::pair<double, std::string>> porTexto() {
        std::map<sqlite3_stmt*, double> ms;
        for (size_t i = 0; i < steps_.size(); ++i) {
            const double t0 = nowNs(false);
            passo(steps_[i]);
            ms[steps_[i].first] += (nowNs(false) - t0) / 1e6;
        }
        std::vector<std::pair<double, std::string>> out;
        for (auto& [st, t] : ms) out.push_back({t, sqlite3_sql(st)});
        std::sort(out.rbegin(), out.rend());
        return out;
    }
    size_t texts() const { return prepared_.size(); }
    void operator()() {
        for (const auto& s : steps_) passo(s);
    }

private:
    void passo(const std::pair<sqlite3_stmt*, const Traced*>& s) {
        {
            const auto& [st, traced] = s;
            int i = 1;
            for (const db::Value& v : traced->binds) {
                const auto& raw = v.raw();
                switch (raw.index()) {
                case 1: sqlite3_bind_int64(st, i, std::get<1>(raw)); break;
                case 2: sqlite3_bind_double(st, i, std::get<2>(raw)); break;
                case 3: sqlite3_bind_text(st, i, std::get<3>(raw).c_str(), int(std::get<3>(raw).size()), SQLITE_STATIC); break;
                case 4: sqlite3_bind_double(st, i, std::get<4>(raw).days); break;
                case 5: sqlite3_bind_blob(st, i, std::get<5>(raw).data(), int(std::get<5>(raw).size()), SQLITE_STATIC); break;
                default: sqlite3_bind_null(st, i); break;
                }
                ++i;
            }
            int rc = SQLITE_DONE;
            long n = 0;
            // A run that found the statement's end did the work of finding it: so does its floor.
            const bool todas = traced->rows < 0 || traced->toEnd;
            while ((todas || n++ < traced->rows) && (rc = sqlite3_step(st)) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                        std::string t(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), size_t(sqlite3_column_bytes(st, c)));
                        asm volatile("" : : "r"(t.data()) : "memory");
                    } else {
                        volatile double d = sqlite3_column_double(st, c);
                        (void)d;
                    }
                }
            if (rc != SQLITE_DONE && rc != SQLITE_ROW && !failed_) {
                failed_ = true;
                std::fprintf(stderr, "a replayed statement failed: %s\n  %s\n", sqlite3_errmsg(db_), sqlite3_sql(st));
            }
            sqlite3_reset(st);
        }
    }

    sqlite3* db_;
    std::vector<Traced> trace_;
    std::map<std::string, sqlite3_stmt*> prepared_;
    std::vector<std::pair<sqlite3_stmt*, const Traced*>> steps_;
    bool failed_ = false;
};

// Traces one run of `medido` (after `restaura`), then times it against the bare replay of what
// it sent, A B B A, `restaura` before every timing; wall and CPU results. `mostra` lists the
// traced texts with their counts.
inline std::pair<Result, Result> contraOPiso(db::Connection& conn, const std::function<void()>& medido,
                                             const std::function<void()>& restaura, int rounds, bool mostra) {
    std::vector<Traced> trace;
    restaura();
    conn.traceStatements([&](const std::string& sql, const std::vector<db::Value>& binds) { trace.push_back({sql, binds}); });
    medido();
    conn.traceStatements({});
    if (mostra) {
        std::map<std::string, int> count;
        for (const auto& t : trace) ++count[t.sql];
        for (const auto& [sql, n] : count) std::printf("%6d  %s\n", n, sql.substr(0, 160).c_str());
    }
    Piso piso(conn.handle(), std::move(trace));
    std::printf("traced from the print: %zu statements, %zu distinct texts\n", piso.statements(), piso.texts());
    if (mostra) {
        restaura();
        const auto lentos = piso.porTexto();
        for (size_t i = 0; i < lentos.size() && i < 12; ++i)
            std::printf("  %9.3f ms bare  %.160s\n", lentos[i].first, lentos[i].second.c_str());
    }
    auto f = [&] { piso(); };
    return {abba(medido, f, rounds, 1, false, restaura), abba(medido, f, rounds, 1, true, restaura)};
}

}  // namespace bench
