#pragma once
// What the units of the connection (Connection*.cpp, RowCursor.cpp) share; not part of its
// interface.
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/db/EngineInternal.h"

namespace db::connection_internal {

using engine::Entry;

constexpr int BusyTimeoutMs = 10000;
constexpr size_t CacheLimit = 2000;  // the least recently used statement texts go beyond this
constexpr size_t MaxReaders = 8;     // snapshot readers; beyond them cursors run on the writer
constexpr int ReadsBegunOnDb = 32;   // after a commit, short reads that begin a read on the writer
constexpr size_t PoolLimit = 6;      // free prepared statements kept per statement text

inline sqlite3* openFile(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (db) sqlite3_close_v2(db);
        throw OraError(1034, "ORACLE not available (" + msg + ": " + path + ")");
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// The session's own tables and views (the temporary schema), upper case, as `db` has them now.
// Empty when there are none; false when the list cannot be read.
inline bool readSessionTableNames(sqlite3* db, std::vector<std::string>& names) {
    names.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT upper(name) FROM temp.sqlite_master WHERE type IN ('table', 'view')", -1, &st,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        if (const unsigned char* n = sqlite3_column_text(st, 0)) names.emplace_back(reinterpret_cast<const char*>(n));
    sqlite3_finalize(st);
    return true;
}

// Whether a statement must run on the session's own handle: it draws sequence numbers, or it
// names one of the session's own tables (`sessionTables`, the temporary schema a snapshot reader
// does not have; there it would read the shared table of the same name instead).
inline bool writerOnly(const Entry& e, const std::vector<std::string>* sessionTables) {
    if (e.usesNextval) return true;
    if (!e.tr) return false;
    if (!sessionTables) return true;  // unknown: the own handle has them all
    if (sessionTables->empty()) return false;
    for (const auto& text : e.tr->sql) {
        std::string up = engine::upper(text);
        for (const auto& n : *sessionTables)
            if (up.find(n) != std::string::npos) return true;
    }
    return false;
}

// Whether a SELECT that must run on the session's own handle reads only the session's own
// tables: SQLite's program for it opens a transaction on the temporary schema (1) alone. Such a
// statement never begins a read of the file, so the file's data version (what the catalog's
// check before the next statement reads) cannot move by it. Anything else, or a program that
// cannot be read, counts as reading the file.
inline bool onlySessionTables(const Entry& e, sqlite3* db) {
    if (!e.writerOnly || e.usesNextval || !e.tr || e.kind != StatementKind::Select || e.tr->sql.size() != 1) return false;
    const std::string explain = "EXPLAIN " + e.tr->sql[0];
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, explain.c_str(), int(explain.size()), &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return false;
    }
    bool temp = false, other = false;
    while (!other && sqlite3_step(st) == SQLITE_ROW) {
        const auto* op = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (!op) continue;
        if (std::strcmp(op, "Transaction") == 0) {
            if (sqlite3_column_int(st, 2) == 1) temp = true;
            else other = true;
        } else if (std::strncmp(op, "VOpen", 5) == 0 || std::strcmp(op, "VFilter") == 0) {
            other = true;  // a table function: whatever it reads
        }
    }
    sqlite3_finalize(st);
    return temp && !other;
}
// A snapshot reader's handle on `path`, its schema read; nullptr when it cannot open. It touches
// no session, so it may open on a thread of its own.
sqlite3* openReaderHandle(const std::string& path);

// The session's first snapshot reader, opened on a thread of its own while the logon checks the
// password: reading the schema costs each handle as much as it costs the session's own. Taken by
// init(); one never taken (a refused logon, a file not in WAL mode) is closed with this.
struct EarlyReader {
    enum class State { Idle, Queued, Opening, Done };
    std::string path;
    State state = State::Idle;
    sqlite3* handle = nullptr;  // once Done: the reader, or nullptr when it could not be opened

    void start(const std::string& path);
    sqlite3* take();
    EarlyReader() = default;
    EarlyReader(const EarlyReader&) = delete;
    EarlyReader& operator=(const EarlyReader&) = delete;
    ~EarlyReader();
};

inline bool nothingCommittedSince(const engine::Reader& r) {
    if (!r.heldHeader) return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    return std::memcmp(r.heldHeader, r.walHeader, sizeof r.walHeader) == 0;
}

}  // namespace db::connection_internal
