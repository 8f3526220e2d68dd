// Tables whose rows belong to the session that wrote them (Oracle's global temporary tables):
// MERIX.CLAUSULA_IN carries each workstation's own selection of documents to print, so two
// clerks printing at once never print each other's invoices, and MERIX_VEN.TEMP_CERTIFICADO_AVULSA
// holds the items a clerk types for a stand-alone certificate. Every connection gets a private
// copy of the table (SQLite's temporary schema, which shadows the shared one by name), built from
// the shared table's own definition and indexes.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "erpdb/Erpdb.h"

namespace erpdb {

const std::vector<std::string>& sessionTables() {
    static const std::vector<std::string> tables = {"MERIX.CLAUSULA_IN", "MERIX_VEN.TEMP_CERTIFICADO_AVULSA"};
    return tables;
}

namespace {

bool replacePrefix(std::string& sql, const std::string& prefix, const std::string& with) {
    if (sql.compare(0, prefix.size(), prefix) != 0) return false;
    sql = with + sql.substr(prefix.size());
    return true;
}

}  // namespace

void createSessionTables(db::Connection& conn) {
    sqlite3* h = conn.handle();
    for (const auto& table : sessionTables()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h,
                               "select type, sql from main.sqlite_master where tbl_name = ?1 and sql is not null "
                               "order by type = 'index'",
                               -1, &st, nullptr) != SQLITE_OK)
            continue;
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<std::string> ddl;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (type == "table" && replacePrefix(sql, "CREATE TABLE ", "CREATE TEMP TABLE IF NOT EXISTS "))
                ddl.push_back(sql);
            else if (type == "index" && replacePrefix(sql, "CREATE INDEX ", "CREATE INDEX IF NOT EXISTS temp."))
                ddl.push_back(sql);
        }
        sqlite3_finalize(st);
        // Without the shared table (a database still being created) there is nothing to copy.
        for (const auto& sql : ddl) sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
    }
}

}  // namespace erpdb
