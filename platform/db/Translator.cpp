/*
 * Lexes an Oracle statement, picks its kind from its first words and fills a Translation to match.
 * Queries and DML go to emitStatement and DDL to translateDdl, while session and user commands are
 * reduced here to a few words in object, secret and extra. Blocks, COMMIT and ROLLBACK carry only
 * their kind. classify and translate share classifyTokens, so routing and translation agree on the
 * kind.
 */
#include "platform/db/Translator.h"

#include "platform/db/Lexer.h"
#include "platform/db/OraError.h"
#include "platform/db/TranslatorAst.h"

namespace db {

namespace {

using sql::Tok;
using sql::Token;

bool isWord(const Token& t, const char* w) { return t.kind == Tok::Ident && t.upper == w; }

// The result points into toks, so that vector must outlive it and must not change meanwhile.
std::vector<const Token*> significant(const std::vector<Token>& toks) {
    std::vector<const Token*> out;
    for (const auto& t : toks)
        if (t.kind != Tok::Space && t.kind != Tok::Comment) out.push_back(&t);
    return out;
}

}  // namespace

static StatementKind classifyTokens(const std::vector<const Token*>& sig);

StatementKind classify(const std::string& oracleSql) {
    std::vector<Token> toks;
    try {
        toks = sql::lex(oracleSql);
    } catch (const OraError&) {
        // A text that cannot be lexed raises nothing here. It counts as a query, and translate
        // then lexes the same text again and lets the error out.
        return StatementKind::Select;
    }
    return classifyTokens(significant(toks));
}

static StatementKind classifyTokens(const std::vector<const Token*>& sig) {
    if (sig.empty()) return StatementKind::Select;
    const Token& a = *sig[0];
    // An index past the end gives false, so a bare ROLLBACK gets its plain kind without a length
    // check.
    auto word = [&](size_t i, const char* w) { return i < sig.size() && isWord(*sig[i], w); };
    if (a.kind == Tok::Op && a.text == "(") return StatementKind::Select;
    if (a.kind != Tok::Ident) return StatementKind::Select;
    const std::string& u = a.upper;
    if (u == "SELECT" || u == "WITH") return StatementKind::Select;
    if (u == "INSERT" || u == "UPDATE" || u == "DELETE" || u == "MERGE") return StatementKind::Dml;
    if (u == "BEGIN" || u == "DECLARE") return StatementKind::Block;
    if (u == "COMMIT") return StatementKind::Commit;
    if (u == "ROLLBACK") return word(1, "TO") ? StatementKind::Savepoint : StatementKind::Rollback;
    if (u == "SAVEPOINT") return StatementKind::Savepoint;
    if (u == "LOCK") return StatementKind::LockTable;
    if (u == "SET" && word(1, "ROLE")) return StatementKind::SetRole;
    if (u == "CREATE" && (word(1, "USER") || word(1, "ROLE"))) return StatementKind::CreateUser;
    if (u == "ALTER" && (word(1, "USER") || word(1, "ROLE"))) return StatementKind::CreateUser;
    if (u == "CREATE" && word(1, "OR") && word(2, "REPLACE") &&
        (word(3, "PROCEDURE") || word(3, "FUNCTION") || word(3, "PACKAGE") || word(3, "TRIGGER")))
        return StatementKind::Block;
    if (u == "GRANT") {
        // GRANT privilege ON object TO x is a no-op DDL; GRANT role TO user is executed.
        for (size_t i = 1; i < sig.size(); ++i)
            if (isWord(*sig[i], "ON")) return StatementKind::Ddl;
        return StatementKind::Grant;
    }
    // Any other leading word lands here, a misspelt verb included, so translateDdl must cope with
    // text that is not DDL.
    return StatementKind::Ddl;
}

namespace {

// An unquoted word comes back in upper case, while a quoted name or a string keeps its case. After
// IDENTIFIED BY, Abc therefore yields ABC but "Abc" keeps its small letters. Other tokens give an
// empty string.
std::string wordOf(const Token& t) {
    if (t.kind == Tok::Ident) return t.upper;
    if (t.kind == Tok::QuotedIdent || t.kind == Tok::String) return t.text;
    return {};
}

// LOCK TABLE, SET ROLE, CREATE/ALTER USER, CREATE/ALTER ROLE, GRANT role TO user, SAVEPOINT: the
// words that matter for the engine, which runs them itself.
void translateCommand(const std::vector<const Token*>& sig, const Catalog& catalog, const std::string& schema,
                      Translation& tr) {
    auto word = [&](size_t i, const char* w) { return i < sig.size() && isWord(*sig[i], w); };
    auto need = [&](size_t i) -> const Token& {
        if (i >= sig.size()) throw OraError(ora::MissingExpression, "missing expression");
        return *sig[i];
    };
    // n leaves out closing semicolons, so the checks for surplus words don't trip over them: SET
    // ROLE R; has four tokens but n is 3.
    size_t n = sig.size();
    while (n > 0 && sig[n - 1]->kind == Tok::Op && sig[n - 1]->text == ";") --n;
    switch (tr.kind) {
        case StatementKind::LockTable: {
            if (!word(1, "TABLE")) throw OraError(ora::InvalidSql, "invalid SQL statement");
            std::string name = wordOf(need(2));
            size_t i = 3;
            // In LOCK TABLE S.T the dot is token 3 and T token 4, so reading goes on at 5; without
            // a schema it goes on at 3.
            if (i < n && sig[i]->kind == Tok::Op && sig[i]->text == ".") {
                name += "." + wordOf(need(4));
                i = 5;
            }
            // An unqualified name takes the catalog's full name if one is found, else it stays as
            // written and no error is raised here.
            if (name.find('.') == std::string::npos) {
                if (const TableInfo* t = catalog.resolve(name, schema)) name = t->name;
            }
            tr.object = name;
            if (!word(i, "IN")) throw OraError(969, "missing ON keyword");
            std::string mode;
            // The mode is read only to find the word MODE. It is not kept in tr, so SHARE and
            // EXCLUSIVE give the same Translation.
            for (++i; i < n && !word(i, "MODE"); ++i) mode += (mode.empty() ? "" : " ") + wordOf(*sig[i]);
            if (!word(i, "MODE")) throw OraError(905, "missing keyword");
            tr.secret.clear();
            tr.extra = word(i + 1, "NOWAIT") ? "NOWAIT" : "";
            // Only NOWAIT may come right after MODE; WAIT 5 is refused.
            if (i + 1 < n && !word(i + 1, "NOWAIT")) throw OraError(ora::SqlNotEnded, "SQL command not properly ended");
            tr.object = sqlx::upperAscii(tr.object);
            (void)mode;
            return;
        }
        case StatementKind::SetRole: {
            tr.object = wordOf(need(2));
            if (word(3, "IDENTIFIED")) {
                if (!word(4, "BY")) throw OraError(905, "missing keyword");
                tr.secret = wordOf(need(5));
                // SET ROLE R IDENTIFIED BY PW fills tokens 0 to 5, so a token at 6 is surplus.
                if (6 < n) throw OraError(ora::SqlNotEnded, "SQL command not properly ended");
            } else if (3 < n) {
                // One role per statement: in SET ROLE A, B the comma is token 3 and raises the
                // error.
                throw OraError(ora::SqlNotEnded, "SQL command not properly ended");
            }
            return;
        }
        case StatementKind::CreateUser: {
            tr.extra = sig[0]->upper + " " + sig[1]->upper;  // CREATE USER / ALTER USER / CREATE ROLE / ALTER ROLE
            tr.object = wordOf(need(2));
            if (word(3, "IDENTIFIED")) {
                if (!word(4, "BY")) throw OraError(905, "missing keyword");
                tr.secret = wordOf(need(5));
            } else if (tr.extra != "CREATE ROLE" || word(3, "NOT") == false) {
                // CREATE ROLE alone may go without a password, which leaves tr.secret empty. The
                // other three forms must have IDENTIFIED BY, so ALTER ROLE R NOT IDENTIFIED fails
                // with 905.
                if (tr.extra != "CREATE ROLE") throw OraError(905, "missing keyword");
            }
            return;
        }
        case StatementKind::Grant: {
            tr.object = wordOf(need(1));
            size_t i = 2;
            while (i < n && !word(i, "TO")) ++i;
            if (!word(i, "TO")) throw OraError(905, "missing keyword");
            // GRANT R TO U ends with R in object and U in extra.
            tr.extra = wordOf(need(i + 1));
            return;
        }
        case StatementKind::Savepoint: {
            if (word(0, "SAVEPOINT")) {
                tr.object = wordOf(need(1));
                tr.extra = "SAVEPOINT";
            } else {
                size_t i = 2;
                if (word(i, "SAVEPOINT")) ++i;
                tr.object = wordOf(need(i));
                tr.extra = "ROLLBACK TO";
            }
            // Savepoints are the only commands here that produce SQL. The name is put in upper
            // case both when set and when rolled back to, so the two match: rollback to savepoint
            // a gives ROLLBACK TO A.
            tr.sql.push_back(tr.extra + " " + sqlx::identSql(sqlx::upperAscii(tr.object)));
            return;
        }
        // A kind without a case above passes silently and leaves the Translation with nothing but
        // its kind.
        default: return;
    }
}

}  // namespace

std::shared_ptr<const Translation> translate(const std::string& oracleSql, const Catalog& catalog,
                                             const std::string& defaultSchema) {
    auto tr = std::make_shared<Translation>();
    std::vector<Token> toks = sql::lex(oracleSql);
    auto sig = significant(toks);
    tr->kind = classifyTokens(sig);
    // Must come before the switch: an empty text is classified as Select, and that case reads
    // sig[0].
    if (sig.empty()) throw OraError(ora::InvalidSql, "invalid SQL statement");
    switch (tr->kind) {
        case StatementKind::Select:
            // classifyTokens also answers Select for a text that starts with neither a word nor
            // "(", such as a number, so the start is checked again before parsing.
            if (!(isWord(*sig[0], "SELECT") || isWord(*sig[0], "WITH") ||
                  (sig[0]->kind == Tok::Op && sig[0]->text == "(")))
                throw OraError(ora::InvalidSql, "invalid SQL statement");
            sqlx::emitStatement(oracleSql, toks, tr->kind, catalog, defaultSchema, *tr);
            break;
        case StatementKind::Dml:
            if (isWord(*sig[0], "MERGE"))
                throw OraError(ora::Unsupported, "MERGE is not supported by the stand-in database");
            sqlx::emitStatement(oracleSql, toks, tr->kind, catalog, defaultSchema, *tr);
            break;
        case StatementKind::Ddl:
            sqlx::translateDdl(oracleSql, toks, catalog, defaultSchema, *tr);
            break;
        case StatementKind::Block:
        case StatementKind::Commit:
        case StatementKind::Rollback:
            // sql stays empty for these three, so the caller has to act on the kind.
            break;
        default:
            translateCommand(sig, catalog, defaultSchema, *tr);
    }
    return tr;
}

}  // namespace db
