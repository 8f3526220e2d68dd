// Views that take writes: an insert, update or delete on such a view is made on its table by the
// view's INSTEAD OF triggers, as the ERP's own triggers do (the DDL scripts have no trigger form).
#include <sqlite3.h>

#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "platform/db/OraError.h"

namespace erpdb {

namespace {

// One view, the table its writes go to and the key that finds the row. The triggers use the same
// column names on both sides, so `chave` and each name in `colunas` must exist in the view as well
// as in the table.
struct VisaoGravavel {
    const char* visao;
    const char* tabela;
    const char* chave;
    std::vector<std::string> colunas;  // the table's columns the view writes, the key first
};

const std::vector<VisaoGravavel>& visoes() {
    static const std::vector<VisaoGravavel> v = {
        {"MERIX_VEN.V_REGIAO_REPRESENTANTE", "MERIX_FIN.REGIAO_REPRESENTANTE", "SEQUENCIAL_REGIAO_REPRESENTANT",
         {"SEQUENCIAL_REGIAO_REPRESENTANT", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_REPRESENTANTE"}},
    };
    return v;
}

// Quotes a name as one SQL identifier, doubling inner quotes: A"B becomes "A""B". The dot in
// MERIX_VEN.V_REGIAO_REPRESENTANTE thus stays part of the name instead of separating a schema from
// a table.
std::string ident(const std::string& s) {
    std::string r = "\"";
    for (char c : s) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

}  // namespace

// The views must exist before this runs, and a second run on the same database raises ORA-20000
// because the trigger names are already taken.
void createViewTriggers(db::Connection& conn) {
    sqlite3* h = conn.handle();
    for (const VisaoGravavel& v : visoes()) {
        std::string cols, novos, sets;
        for (const std::string& c : v.colunas) {
            cols += (cols.empty() ? "" : ", ") + ident(c);
            novos += (novos.empty() ? "NEW." : ", NEW.") + ident(c);
            sets += (sets.empty() ? "" : ", ") + ident(c) + " = NEW." + ident(c);
        }
        // The row is found by its OLD key because the UPDATE also sets the key column; matching on
        // NEW would miss a row whose key is being changed.
        const std::string chave = ident(v.chave) + " = OLD." + ident(v.chave);
        const std::string gatilhos[] = {
            "CREATE TRIGGER " + ident(std::string("ORA_VIEW.") + v.visao + ".INS") + " INSTEAD OF INSERT ON " +
                ident(v.visao) + " FOR EACH ROW BEGIN INSERT INTO " + ident(v.tabela) + " (" + cols + ") VALUES (" +
                novos + "); END",
            "CREATE TRIGGER " + ident(std::string("ORA_VIEW.") + v.visao + ".UPD") + " INSTEAD OF UPDATE ON " +
                ident(v.visao) + " FOR EACH ROW BEGIN UPDATE " + ident(v.tabela) + " SET " + sets + " WHERE " + chave +
                "; END",
            "CREATE TRIGGER " + ident(std::string("ORA_VIEW.") + v.visao + ".DEL") + " INSTEAD OF DELETE ON " +
                ident(v.visao) + " FOR EACH ROW BEGIN DELETE FROM " + ident(v.tabela) + " WHERE " + chave + "; END",
        };
        for (const std::string& sql : gatilhos) {
            char* erro = nullptr;
            if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
                // The text is copied before sqlite3_free releases the buffer it came from.
                std::string msg = erro ? erro : "unknown error";
                sqlite3_free(erro);
                throw db::OraError(20000, std::string("ORA-20000: write triggers of ") + v.visao + ": " + msg);
            }
        }
    }
}

}  // namespace erpdb
