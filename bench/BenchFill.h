#pragma once
// Filling a benchmark's database directly on its SQLite handle: the set-up is not what is measured.
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace bench {

// Runs `sql` on `h`; false, with SQLite's message and the statement's start on stderr, when it fails.
inline bool exec(sqlite3* h, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return true;
    std::fprintf(stderr, "set-up failed: %s\n  %.200s\n", err ? err : "?", sql.c_str());
    sqlite3_free(err);
    return false;
}

}  // namespace bench
