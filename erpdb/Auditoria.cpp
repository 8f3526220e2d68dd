// The change log of the registration tables: while MERIX.CONFIG_MERIX.ATIVA_LOG_AUDITORIA is 1,
// every changed column of a logged table's row leaves a row in MERIX.PARAMETRO_LOG (when, who,
// the table, the row's key, the column, the old and the new value), written by the database in
// the statement's own transaction, as the ERP's triggers do.
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "erpdb/Erpdb.h"
#include "platform/db/OraError.h"

namespace erpdb {

const std::vector<std::pair<std::string, std::string>>& tabelasAuditadas() {
    static const std::vector<std::pair<std::string, std::string>> t = {
        {"MERIX_VEN.ENTIDADE", "ID_ENTIDADE"},
        {"MERIX_FIN.CLIENTE", "CODIGO_CLIENTE"},
        {"MERIX_MAT.FORNECEDOR", "CODIGO_FORNECEDOR"},
        {"MERIX_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE"},
        {"MERIX_VEN.TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA"},
        {"MERIX_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO"},
    };
    return t;
}

namespace {

std::string ident(const std::string& s) {
    std::string r = "\"";
    for (char c : s) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

std::string texto(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

std::vector<std::string> colunas(sqlite3* h, const std::string& tabela) {
    std::vector<std::string> r;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, ("PRAGMA table_info(" + ident(tabela) + ")").c_str(), -1, &st, nullptr) != SQLITE_OK)
        return r;
    while (sqlite3_step(st) == SQLITE_ROW) r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return r;
}

}  // namespace

void createAuditTriggers(db::Connection& conn) {
    sqlite3* h = conn.handle();
    for (const auto& [tabela, chave] : tabelasAuditadas()) {
        const std::vector<std::string> cols = colunas(h, tabela);
        if (cols.empty()) continue;
        // One INSERT over a row per column (its position, name, old and new value), keeping the
        // changed ones: the same log rows, in column order, as one INSERT per column, in a
        // fraction of the trigger's text. Every handle opened on the file parses the whole schema,
        // so the log's triggers were most of what a session paid to open one. Ids follow the
        // highest one taken, one after another: the log has one writer at a time, like every
        // table here.
        // The compound's columns are named by its first SELECT alone: the others go unnamed, which
        // spares every handle a quarter of the trigger's reading.
        std::string colunasLidas;
        int posicao = 0;
        for (const std::string& c : cols) {
            const bool primeira = posicao == 0;
            if (!primeira) colunasLidas += " UNION ALL ";
            colunasLidas += "SELECT " + std::to_string(posicao++) + (primeira ? " P, " : ", ") + texto(c) +
                            (primeira ? " C, OLD." : ", OLD.") + ident(c) + (primeira ? " A, NEW." : ", NEW.") + ident(c) +
                            (primeira ? " N" : "");
        }
        const std::string corpo =
            "INSERT INTO \"MERIX.PARAMETRO_LOG\" (ID_PARAMETRO_LOG, DATA_ALTERACAO, USUARIO, NOME_TABELA, CHAVE_TABELA, "
            "NOME_CAMPO, VALOR_ANTERIOR, VALOR_ATUAL) SELECT (SELECT COALESCE(MAX(ID_PARAMETRO_LOG), 999) FROM "
            "\"MERIX.PARAMETRO_LOG\") + ROW_NUMBER() OVER (ORDER BY P), ora_sysdate(), ora_user(), " +
            texto(tabela) + ", NEW." + ident(chave) + ", C, A, N FROM (" + colunasLidas + ") WHERE A IS NOT N;\n";
        const std::string sql = "CREATE TRIGGER " + ident("ORA_AUDIT." + tabela) + " AFTER UPDATE ON " + ident(tabela) +
                                " FOR EACH ROW WHEN (SELECT MAX(ATIVA_LOG_AUDITORIA) FROM \"MERIX.CONFIG_MERIX\") = 1 "
                                "BEGIN\n" + corpo + "END";
        char* erro = nullptr;
        if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
            std::string msg = erro ? erro : "unknown error";
            sqlite3_free(erro);
            throw db::OraError(20000, "ORA-20000: audit trigger of " + tabela + ": " + msg);
        }
    }
}

}  // namespace erpdb
