#pragma once
// Test helper: runs "SELECT <expr>" on a bare SQLite handle (or a given one) with Oracle's
// functions registered and renders the single value with its kind, so tables of cases read as
// expression -> result.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/Functions.h"

namespace oracle_sql {

// The value of "SELECT <expr>" as kind and text: "NULL", "I:5", "R:2.5", "T:abc", or the error
// text "E:ORA-01722: invalid number".
class Sql {
public:
    Sql() {
        sqlite3_open(":memory:", &db_);
        db::registerOracleFunctions(db_, nullptr);
        owned_ = true;
    }
    explicit Sql(sqlite3* db) : db_(db) {}
    ~Sql() {
        if (owned_) sqlite3_close(db_);
    }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    std::string eval(const std::string& expr) {
        sqlite3_stmt* st = nullptr;
        std::string sql = "SELECT " + expr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return std::string("PREPARE:") + sqlite3_errmsg(db_);
        std::string out;
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            switch (sqlite3_column_type(st, 0)) {
                case SQLITE_NULL: out = "NULL"; break;
                case SQLITE_INTEGER: out = "I:" + std::to_string(sqlite3_column_int64(st, 0)); break;
                case SQLITE_FLOAT: {
                    char buf[40];
                    std::snprintf(buf, sizeof buf, "R:%.15g", sqlite3_column_double(st, 0));
                    out = buf;
                    break;
                }
                default:
                    out = "T:" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                             size_t(sqlite3_column_bytes(st, 0)));
            }
        } else {
            out = std::string("E:") + sqlite3_errmsg(db_);
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
    bool owned_ = false;
};

struct Case {
    const char* expr;
    const char* expected;
};

inline void runCases(Sql& sql, const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(sql.eval(c.expr), c.expected) << c.expr;
}

inline void runCases(const std::vector<Case>& cases) {
    Sql sql;
    for (const Case& c : cases) EXPECT_EQ(sql.eval(c.expr), c.expected) << c.expr;
}

}  // namespace oracle_sql
