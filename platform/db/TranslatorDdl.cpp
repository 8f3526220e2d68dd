// Oracle DDL on SQLite: tables with Oracle's types kept as declared types (the catalog reads
// them back), named constraints in "SYS.CONSTRAINTS", foreign keys as triggers raising Oracle's
// errors, sequences as rows of "SYS.SEQUENCES".
#include <cstdint>

#include "platform/db/TranslatorAst.h"

namespace db::sqlx {

namespace {

using sql::Tok;
using sql::Token;

// One constraint as parsed, before any SQL is made from it. constraintBody fills it for CREATE and
// ALTER TABLE, and createIndex builds one by hand so that a unique index gets a dictionary row
// too. The type letter decides which of the other fields carry meaning: refTable, refCols and
// onDelete go with R, check with C.
struct ConstraintDef {
    char type = 'U';  // P U R C
    std::string name;
    // Stays empty for a table-level CHECK, whose dictionary row then has an empty COLUMNS value.
    std::vector<std::string> cols;
    std::string check;  // translated expression
    std::string refTable;
    // Empty when REFERENCES names no columns; foreignKey then fills it from the parent's key, and
    // from there on it pairs with cols by position.
    std::vector<std::string> refCols;
    std::string onDelete;  // "", CASCADE, SET NULL
};

// Walks one DDL statement from left to right: the methods consume tokens from p and append SQLite
// statements to out in the order they must run. translateDdl makes a new one for each statement,
// so the counter and the pending keys below never carry over to another statement.
struct Ddl {
    Parser& p;
    const Catalog& cat;
    std::string schema;
    Translation& tr;
    const std::string& text;
    // Counts the unnamed constraints of this statement, so that systemName gets a different key
    // for each of them.
    int constraintNo = 0;

    bool word(const char* w, size_t a = 0) const { return p.isWord(w, a); }
    bool op(const char* o, size_t a = 0) const { return p.isOp(o, a); }

    // An unquoted name comes back in upper case and a quoted one exactly as written, so emp and
    // "EMP" are the same name while "emp" is another.
    std::string ident() {
        const Token& t = p.peek();
        if (t.kind == Tok::Ident) return p.next().upper;
        if (t.kind == Tok::QuotedIdent) return p.next().text;
        p.fail(ora::MissingExpression);
    }
    // SCHEMA.NAME, the schema defaulting to the connection's
    std::string qualified() {
        // With schema HR, emp gives HR.EMP while X.EMP stays as it is. With no schema the bare
        // name is returned, so callers can't count on a dot being there.
        std::string a = ident();
        if (op(".")) {
            p.next();
            return a + "." + ident();
        }
        return schema.empty() ? a : schema + "." + a;
    }
    // The owner is what stands before the first dot, HR for HR.EMP; a name without a dot belongs
    // to the connection's schema.
    std::string ownerOf(const std::string& q) const {
        size_t dot = q.find('.');
        return dot == std::string::npos ? schema : q.substr(0, dot);
    }
    // The minus sign arrives as a token of its own, so it is taken first and applied at the end:
    // INCREMENT BY -5 reads "-" and then 5.
    long long number() {
        bool neg = false;
        if (op("-")) p.next(), neg = true;
        const Token& t = p.next();
        if (t.kind != Tok::Number) throw OraError(ora::InvalidNumber, "invalid number");
        long long v = std::atoll(t.text.c_str());
        return neg ? -v : v;
    }
    // Reads a parenthesised list of at least one name, since ident fails on an empty list. ASC and
    // DESC are accepted after a name and dropped, because a key has no use for the direction.
    std::vector<std::string> columnList() {
        std::vector<std::string> cols;
        p.expectOp("(");
        for (;;) {
            cols.push_back(ident());
            if (word("ASC") || word("DESC")) p.next();
            if (!op(",")) break;
            p.next();
        }
        p.expectOp(")");
        return cols;
    }
    // Must be called with "(" as the next token. The loop tests the depth after taking a token, so
    // the opening bracket is counted first: "(a (b))" runs through depths 1, 2, 1, 0. The check
    // for the end token stops the loop when a bracket is never closed.
    void skipParens() {
        int depth = 0;
        do {
            const Token& t = p.next();
            if (t.kind == Tok::End) return;
            if (t.kind == Tok::Op && t.text == "(") ++depth;
            if (t.kind == Tok::Op && t.text == ")") --depth;
        } while (depth > 0);
    }
    // storage and state clauses that have no meaning here
    void skipAttributes() {
        // Clauses may come in any order and number. The first token that fits none of them ends
        // the loop and is left for the caller, which makes it harmless to call this where no
        // clause follows.
        for (;;) {
            if (word("ENABLE") || word("DISABLE") || word("VALIDATE") || word("NOVALIDATE") || word("RELY") ||
                word("NORELY") || word("DEFERRABLE") || word("LOGGING") || word("NOLOGGING") || word("COMPRESS") ||
                word("NOCOMPRESS") || word("CACHE") || word("NOCACHE") || word("PARALLEL") || word("NOPARALLEL") ||
                word("MONITORING") || word("NOMONITORING") || word("ONLINE") || word("COMPUTE")) {
                // These words stand alone, apart from COMPUTE STATISTICS, whose second word is
                // taken below.
                p.next();
                if (word("STATISTICS")) p.next();
            } else if (word("NOT") && word("DEFERRABLE", 1)) {
                // DEFERRABLE was looked up one token ahead before NOT was taken: a NOT NULL that
                // follows here has to stay in place for the column loop of createTable.
                p.next(), p.next();
            } else if (word("INITIALLY")) {
                // Takes INITIALLY together with the mode after it. Deferral has no effect, as the
                // foreign key triggers check row by row and not at commit.
                p.next(), p.next();
            } else if (word("USING") && word("INDEX", 1)) {
                // An index definition in brackets is skipped whole; a TABLESPACE after USING INDEX
                // is picked up by the next turn of the loop.
                p.next(), p.next();
                if (op("(")) skipParens();
            } else if (word("TABLESPACE") || word("PCTFREE") || word("PCTUSED") || word("INITRANS") ||
                       word("MAXTRANS") || word("ORGANIZATION")) {
                // The keyword and its single value, as in PCTFREE 10 or TABLESPACE USERS.
                p.next();
                p.next();
            } else if (word("STORAGE") && op("(", 1)) {
                p.next();
                skipParens();
            } else if (word("LOB") && op("(", 1)) {
                p.next();
                skipParens();
                // After LOB (column) STORE AS come plain words such as a segment name, then
                // perhaps a bracketed list. TABLESPACE ends the run of words because the outer
                // loop takes it along with its value.
                if (word("STORE")) {
                    p.next();
                    p.expectWord("AS");
                    while (p.peek().kind == Tok::Ident && !word("TABLESPACE")) p.next();
                    if (op("(")) skipParens();
                }
            } else {
                return;
            }
        }
    }
    std::string systemName(const std::string& table) {
        // Oracle names unnamed constraints SYS_Cnnnnnn; a stable hash keeps the name the same
        // for the same statement, so a cached translation stays right
        uint32_t h = 2166136261u;
        // The number keeps two unnamed constraints on the same table apart, and the full text ties
        // the name to the statement as written, so even a change of spacing gives another name.
        std::string key = table + "|" + std::to_string(++constraintNo) + "|" + text;
        // 32-bit FNV-1a: xor the byte in, then multiply, with the unsigned overflow wrapping as
        // the hash needs.
        for (unsigned char c : key) h = (h ^ c) * 16777619u;
        char buf[16];
        // The remainder has at most seven digits and is padded to seven, so 42 gives SYS_C0000042.
        // That is 12 characters and the terminator, which fits the buffer.
        std::snprintf(buf, sizeof buf, "SYS_C%07u", unsigned(h % 10000000u));
        return buf;
    }

    // Reads a type with its size and returns the spelling that goes into the SQLite table.
    // Synonyms are folded into one name, so the code that reads declared types back has few forms
    // to deal with. A type that is not listed ends in error 902.
    std::string type() {
        std::string t = ident();
        // Reads an optional size and returns it without brackets: "(10, 2)" gives "10,2", "(*, 0)"
        // gives "*,0", "(20 CHAR)" gives "20", and no brackets give an empty string. Types that
        // drop their size still have to call it, or the brackets would be left in the token
        // stream.
        auto size = [&]() {
            std::string s;
            if (op("(")) {
                p.next();
                if (op("*")) p.next(), s += "*";
                else s += std::to_string(number());
                if (op(",")) {
                    p.next();
                    s += "," + std::to_string(number());
                }
                if (word("CHAR") || word("BYTE")) p.next();
                p.expectOp(")");
            }
            return s;
        };
        if (t == "NUMBER" || t == "NUMERIC" || t == "DECIMAL") {
            std::string s = size();
            // A star stands for the full precision of 38: "*,0" becomes NUMBER(38,0), while a lone
            // star means no limit and becomes plain NUMBER.
            if (s.rfind("*", 0) == 0) s = s.size() > 1 ? "38" + s.substr(1) : "";
            return s.empty() ? "NUMBER" : "NUMBER(" + s + ")";
        }
        if (t == "INTEGER" || t == "INT" || t == "SMALLINT") return "INTEGER";
        if (t == "FLOAT" || t == "REAL" || t == "BINARY_DOUBLE" || t == "BINARY_FLOAT" || t == "DOUBLE") {
            if (t == "DOUBLE" && word("PRECISION")) p.next();
            // Called to consume the size, as in FLOAT(126); the result is dropped.
            size();
            return "FLOAT";
        }
        if (t == "VARCHAR2" || t == "VARCHAR" || t == "NVARCHAR2" || t == "CHAR" || t == "NCHAR" ||
            t == "CHARACTER") {
            // CHAR VARYING and CHARACTER VARYING are variable-length types, so the name must
            // change before the CHARACTER to CHAR mapping further down can turn it into a
            // fixed-length one.
            if (word("VARYING")) p.next(), t = "VARCHAR2";
            std::string s = size();
            if (t == "NVARCHAR2" || t == "VARCHAR") t = "VARCHAR2";
            if (t == "NCHAR" || t == "CHARACTER") t = "CHAR";
            return s.empty() ? t : t + "(" + s + ")";
        }
        if (t == "DATE") return "DATE";
        if (t == "TIMESTAMP") {
            // Precision and time zone are read and dropped: TIMESTAMP(6) WITH LOCAL TIME ZONE is
            // declared as plain TIMESTAMP.
            size();
            if (word("WITH")) {
                p.next();
                if (word("LOCAL")) p.next();
                p.expectWord("TIME");
                p.expectWord("ZONE");
            }
            return "TIMESTAMP";
        }
        if (t == "CLOB" || t == "NCLOB") return "CLOB";
        if (t == "BLOB" || t == "BFILE") return "BLOB";
        // LONG holds text and LONG RAW holds bytes, so the next word decides between CLOB and
        // BLOB.
        if (t == "LONG") {
            if (word("RAW")) {
                p.next();
                return "BLOB";
            }
            return "CLOB";
        }
        if (t == "RAW") {
            size();
            return "BLOB";
        }
        throw OraError(902, "invalid datatype");
    }

    // the SQL text of one expression (DEFAULT, CHECK) through the statement translator
    std::string expression() {
        Node* n = p.parseExpr();
        return translateExpression(n, cat, schema);
    }
    // a column's DEFAULT, made to fit the column as a written value is
    std::string defaultOf(const std::string& table, const std::string& col, const std::string& declared) {
        // Builds a column description from the declared type alone, because the column is not in
        // the catalog yet while its own CREATE TABLE is being translated.
        ColumnInfo c;
        c.name = col;
        storeRuleOfDeclared(declared, c);
        return translateStoredExpression(p.parseExpr(), c, table, cat, schema);
    }

    // Reads one constraint, starting after the optional CONSTRAINT name. For a constraint written
    // inside a column definition, column points to that column, which becomes the whole key; for
    // one at table level it is null and the columns are read from the statement. The returned name
    // is never empty.
    ConstraintDef constraintBody(const std::string& table, const std::string& name, const std::string* column) {
        ConstraintDef c;
        c.name = name;
        if (word("PRIMARY")) {
            p.next();
            p.expectWord("KEY");
            c.type = 'P';
            c.cols = column ? std::vector<std::string>{*column} : columnList();
        } else if (word("UNIQUE")) {
            p.next();
            c.type = 'U';
            c.cols = column ? std::vector<std::string>{*column} : columnList();
        } else if (word("CHECK")) {
            p.next();
            c.type = 'C';
            p.expectOp("(");
            c.check = expression();
            p.expectOp(")");
            // At table level there is no single column to record, so cols stays empty.
            if (column) c.cols = {*column};
        } else if (word("FOREIGN") || word("REFERENCES")) {
            c.type = 'R';
            // The table-level form starts with FOREIGN KEY and a column list, the inline form
            // directly with REFERENCES. Both meet again at the REFERENCES word below.
            if (word("FOREIGN")) {
                p.next();
                p.expectWord("KEY");
                c.cols = columnList();
            } else {
                if (column) c.cols = {*column};
            }
            p.expectWord("REFERENCES");
            c.refTable = qualified();
            if (op("(")) c.refCols = columnList();
            if (word("ON") && word("DELETE", 1)) {
                p.next(), p.next();
                if (word("CASCADE")) {
                    p.next();
                    c.onDelete = "CASCADE";
                } else {
                    p.expectWord("SET");
                    p.expectWord("NULL");
                    c.onDelete = "SET NULL";
                }
            }
        } else {
            p.fail(ora::MissingExpression);
        }
        // Takes state clauses such as ENABLE or USING INDEX here, so that the caller next sees a
        // comma, a closing bracket or another column option.
        skipAttributes();
        // The name has to be settled before any SQL is built, as the trigger names, the index
        // names and the error messages all contain it.
        if (c.name.empty()) c.name = systemName(table);
        return c;
    }

    std::string dictionaryRow(const std::string& table, const ConstraintDef& c, const std::string& refName) {
        std::string cols;
        // The columns are joined with a bare comma and without quoting, as in DEPT_ID,REGION. This
        // is data for the dictionary and not SQL, unlike the lists that go through identSql.
        for (size_t i = 0; i < c.cols.size(); ++i) cols += (i ? "," : "") + c.cols[i];
        return "INSERT INTO \"SYS.CONSTRAINTS\" (OWNER, CONSTRAINT_NAME, CONSTRAINT_TYPE, TABLE_NAME, COLUMNS, "
               "R_CONSTRAINT_NAME) VALUES (" +
               stringSql(ownerOf(table)) + ", " + stringSql(c.name) + ", " + stringSql(std::string(1, c.type)) + ", " +
               stringSql(table) + ", " + stringSql(cols) + ", " + (refName.empty() ? "NULL" : stringSql(refName)) + ")";
    }

    // Triggers that keep a foreign key as Oracle does: the child's key must exist in the parent
    // (unless one of its columns is NULL); a parent row with children cannot go, unless the key
    // cascades.
    void foreignKey(const std::string& table, ConstraintDef& c, std::vector<std::string>& out) {
        std::string parent = c.refTable;
        std::string refName;
        // Without a column list the reference means a key of the parent. The keys of this
        // statement are looked at first, since the catalog cannot know a table that is still being
        // created; after that the catalog's primary key is used.
        if (c.refCols.empty()) {
            for (const auto& pc : pendingKeys)  // a key of the table being created (self reference)
                if (pc.first == parent && c.refCols.empty()) c.refCols = pc.second;
            if (c.refCols.empty()) {
                if (const ConstraintInfo* pk = primaryKeyOf(parent)) c.refCols = pk->columns;
            }
            if (c.refCols.empty()) throw OraError(2270, "no matching unique or primary key for this column-list");
        }
        // The loop below pairs the two lists by index, so they must be equally long before it
        // starts.
        if (c.refCols.size() != c.cols.size()) throw OraError(2256, "number of referencing columns must match referenced columns");
        // Stays empty when the parent key belongs to this same statement or no key is found; the
        // dictionary row then holds NULL for the referenced constraint.
        if (const ConstraintInfo* k = keyOn(parent, c.refCols)) refName = k->name;
        std::string full = ownerOf(table) + "." + c.name;
        // For HR.FK_EMP the triggers are ORA_FK.HR.FK_EMP with .INS, .UPD, .DEL and .PUPD added.
        // dropTriggersOf rebuilds the same names, so the two must change together.
        std::string trig = "ORA_FK." + full;
        std::string notNull, match, oldMatch, childOld, parentUpdateCols, childCols;
        // Builds the pieces of the trigger conditions. For a key (A, B) that refers to (X, Y),
        // match is X = NEW.A AND Y = NEW.B, childOld is A = OLD.X AND B = OLD.Y, and oldMatch is
        // OLD.X IS NOT NEW.X OR OLD.Y IS NOT NEW.Y, identifier quoting aside.
        for (size_t i = 0; i < c.cols.size(); ++i) {
            std::string cc = identSql(c.cols[i]), pc = identSql(c.refCols[i]);
            notNull += (i ? " AND " : "") + std::string("NEW.") + cc + " IS NOT NULL";
            match += (i ? " AND " : "") + pc + " = NEW." + cc;
            childOld += (i ? " AND " : "") + cc + " = OLD." + pc;
            // IS NOT also gives a plain true or false when one side is NULL, where <> would give
            // NULL and miss the change. OR is used because a change in one column already changes
            // the key.
            oldMatch += (i ? " OR " : "") + std::string("OLD.") + pc + " IS NOT NEW." + pc;
            parentUpdateCols += (i ? ", " : "") + pc;
            childCols += (i ? ", " : "") + cc;
        }
        std::string parentMsg = "'ORA-02291: integrity constraint (" + full + ") violated - parent key not found'";
        std::string childMsg = "'ORA-02292: integrity constraint (" + full + ") violated - child record found'";
        // Shared by the insert and the update trigger on the child. The NOT NULL tests let a row
        // through as soon as one key column is NULL; otherwise the lookup in the parent must find
        // a row.
        std::string check = " FOR EACH ROW WHEN " + notNull + " AND NOT EXISTS (SELECT 1 FROM " + quotedSql(parent) +
                            " WHERE " + match + ") BEGIN SELECT RAISE(ABORT, " + parentMsg + "); END";
        out.push_back("CREATE TRIGGER " + quotedSql(trig + ".INS") + " BEFORE INSERT ON " + quotedSql(table) + check);
        // Naming the key columns keeps updates of other columns from paying for the lookup in the
        // parent.
        out.push_back("CREATE TRIGGER " + quotedSql(trig + ".UPD") + " BEFORE UPDATE OF " + childCols + " ON " +
                      quotedSql(table) + check);
        std::string children = "SELECT 1 FROM " + quotedSql(table) + " WHERE " + childOld;
        if (c.onDelete == "CASCADE") {
            // Runs after the parent row is gone and removes the rows that carried its key, which
            // OLD still holds.
            out.push_back("CREATE TRIGGER " + quotedSql(trig + ".DEL") + " AFTER DELETE ON " + quotedSql(parent) +
                          " FOR EACH ROW BEGIN DELETE FROM " + quotedSql(table) + " WHERE " + childOld + "; END");
        } else if (c.onDelete == "SET NULL") {
            std::string sets;
            for (size_t i = 0; i < c.cols.size(); ++i) sets += (i ? ", " : "") + identSql(c.cols[i]) + " = NULL";
            // This update sets off the child's own .UPD trigger, but the new key is NULL, so its
            // NOT NULL condition is false and the update passes.
            out.push_back("CREATE TRIGGER " + quotedSql(trig + ".DEL") + " AFTER DELETE ON " + quotedSql(parent) +
                          " FOR EACH ROW BEGIN UPDATE " + quotedSql(table) + " SET " + sets + " WHERE " + childOld +
                          "; END");
        } else {
            // With no ON DELETE action the delete is refused before it happens, as long as one
            // child row carries the key.
            out.push_back("CREATE TRIGGER " + quotedSql(trig + ".DEL") + " BEFORE DELETE ON " + quotedSql(parent) +
                          " FOR EACH ROW WHEN EXISTS (" + children + ") BEGIN SELECT RAISE(ABORT, " + childMsg +
                          "); END");
        }
        // Made whatever the ON DELETE action is, since that action covers deletes alone. An update
        // that writes the same key value back passes, because oldMatch is false.
        out.push_back("CREATE TRIGGER " + quotedSql(trig + ".PUPD") + " BEFORE UPDATE OF " + parentUpdateCols + " ON " +
                      quotedSql(parent) + " FOR EACH ROW WHEN (" + oldMatch + ") AND EXISTS (" + children +
                      ") BEGIN SELECT RAISE(ABORT, " + childMsg + "); END");
        // Handed to the caller through the field; it must be read before the next call of
        // foreignKey overwrites it.
        fkRef = refName;
    }
    // Name of the referenced constraint from the last foreignKey call, empty if there was none to
    // name.
    std::string fkRef;
    // Pairs of table and key columns. createTable fills it before it handles its foreign keys, so
    // a reference to the table itself can be resolved; during ALTER TABLE it is empty.
    std::vector<std::pair<std::string, std::vector<std::string>>> pendingKeys;  // keys of this statement

    const ConstraintInfo* primaryKeyOf(const std::string& table) const { return cat.primaryKey(table); }
    // Finds the catalog's constraint for exactly these columns. A key of the current statement
    // gives null, as there is no catalog entry to point to yet.
    const ConstraintInfo* keyOn(const std::string& table, const std::vector<std::string>& cols) const {
        for (const auto& pc : pendingKeys)
            if (pc.first == table && pc.second == cols) return nullptr;
        return cat.uniqueConstraintOn(table, cols);
    }

    void createTable(std::vector<std::string>& out) {
        // Parses the whole table first, collecting column definitions in defs and constraints in
        // cons, and builds SQL after that. Constraints can refer to columns and keys in any order
        // this way.
        std::string table = qualified();
        if (word("AS")) {
            throw OraError(ora::Unsupported, "CREATE TABLE AS SELECT is not supported by the stand-in database");
        }
        p.expectOp("(");
        std::vector<std::string> defs;
        std::vector<ConstraintDef> cons;
        for (;;) {
            // An element that starts with one of these words is a table constraint; anything else
            // is taken as a column name.
            if (word("CONSTRAINT") || word("PRIMARY") || word("UNIQUE") || word("CHECK") || word("FOREIGN")) {
                std::string name;
                if (word("CONSTRAINT")) {
                    p.next();
                    name = ident();
                }
                cons.push_back(constraintBody(table, name, nullptr));
            } else {
                std::string col = ident();
                std::string declared = type();
                std::string def = identSql(col) + " " + declared;
                // Column options come in any order, so this repeats until a token fits none of
                // them, normally the comma or the closing bracket.
                for (;;) {
                    if (word("DEFAULT")) {
                        p.next();
                        // SQLite takes an expression as a default only inside brackets; around a
                        // plain literal they do no harm.
                        def += " DEFAULT (" + defaultOf(table, col, declared) + ")";
                    } else if (word("NOT") && word("NULL", 1)) {
                        p.next(), p.next();
                        def += " NOT NULL";
                        skipAttributes();
                    } else if (word("NULL")) {
                        // An explicit NULL is what a column allows anyway, so nothing is written
                        // for it.
                        p.next();
                    } else if (word("CONSTRAINT") || word("PRIMARY") || word("UNIQUE") || word("CHECK") ||
                               word("REFERENCES")) {
                        std::string name;
                        if (word("CONSTRAINT")) {
                            p.next();
                            name = ident();
                        }
                        // NOT NULL may carry a name, as in CONSTRAINT NN_A NOT NULL. It stays a
                        // property of the column: the name is dropped, no dictionary row is made,
                        // and constraintBody, which does not know this form, is skipped.
                        if (word("NOT") && word("NULL", 1)) {
                            p.next(), p.next();
                            def += " NOT NULL";
                            skipAttributes();
                            continue;
                        }
                        cons.push_back(constraintBody(table, name, &col));
                    } else {
                        break;
                    }
                }
                defs.push_back(def);
            }
            if (!op(",")) break;
            p.next();
        }
        p.expectOp(")");
        skipAttributes();
        while (!p.atEnd()) p.next();  // further physical clauses

        std::string sql = "CREATE TABLE " + quotedSql(table) + " (";
        for (size_t i = 0; i < defs.size(); ++i) sql += (i ? ", " : "") + defs[i];
        // Writes primary, unique and check constraints into the table itself and notes the keys. A
        // foreign key adds nothing here; it becomes triggers in the second loop, by which time all
        // keys of the statement are known, even one written after the reference.
        for (const auto& c : cons) {
            if (c.type == 'P' || c.type == 'U') pendingKeys.emplace_back(table, c.cols);
            std::string cols;
            for (size_t i = 0; i < c.cols.size(); ++i) cols += (i ? ", " : "") + identSql(c.cols[i]);
            std::string named = ", CONSTRAINT " + quotedSql(ownerOf(table) + "." + c.name);
            if (c.type == 'P') sql += named + " PRIMARY KEY (" + cols + ")";
            if (c.type == 'U') sql += named + " UNIQUE (" + cols + ")";
            if (c.type == 'C') sql += named + " CHECK (" + c.check + ")";
        }
        sql += ")";
        // The table has to come before the triggers, which can only be created on a table that
        // exists.
        out.push_back(sql);
        // By reference, because foreignKey may fill in the referenced columns.
        for (auto& c : cons) {
            std::string ref;
            if (c.type == 'R') {
                foreignKey(table, c, out);
                ref = fkRef;
            }
            out.push_back(dictionaryRow(table, c, ref));
        }
    }



    // Removes the four triggers that foreignKey makes. Two sit on the child and two on the parent,
    // so dropping just one of the tables would leave some behind.
    void dropTriggersOf(const ConstraintInfo& c, std::vector<std::string>& out) {
        std::string trig = "ORA_FK." + c.owner + "." + c.name;
        for (const char* suffix : {".INS", ".UPD", ".DEL", ".PUPD"})
            out.push_back("DROP TRIGGER IF EXISTS " + quotedSql(trig + suffix));
    }

    void dropTable(std::vector<std::string>& out) {
        std::string table = qualified();
        bool cascade = false;
        if (word("CASCADE")) {
            p.next();
            if (word("CONSTRAINTS") || word("CONSTRAINT")) p.next();
            cascade = true;
        }
        if (word("PURGE")) p.next();
        // The statement must be complete before the catalog is asked, so a syntax error is
        // reported ahead of a missing table.
        p.expectEnd();
        if (!cat.table(table)) throw OraError(ora::TableNotExists, "table or view does not exist");
        // Foreign keys of other tables that point here. Without CASCADE CONSTRAINTS the first one
        // refuses the drop; with it they lose their triggers and dictionary rows, as their .INS
        // and .UPD triggers would go on looking up a table that is gone. A reference from the
        // table to itself does not count as a hindrance.
        for (const ConstraintInfo* r : cat.referencing(table)) {
            if (r->table == table) continue;
            if (!cascade) throw OraError(2449, "unique/primary keys in table referenced by foreign keys");
            dropTriggersOf(*r, out);
            out.push_back("DELETE FROM \"SYS.CONSTRAINTS\" WHERE OWNER = " + stringSql(r->owner) +
                          " AND CONSTRAINT_NAME = " + stringSql(r->name));
        }
        // The table's own foreign keys have triggers on their parent tables. SQLite drops just the
        // triggers attached to the dropped table, so these must go by name, or a delete in the
        // parent would run into the missing child.
        for (const ConstraintInfo* c : cat.constraintsOf(table))
            if (c->type == 'R') dropTriggersOf(*c, out);
        out.push_back("DROP TABLE " + quotedSql(table));
        // Matches the qualified name, as dictionaryRow stores it in TABLE_NAME.
        out.push_back("DELETE FROM \"SYS.CONSTRAINTS\" WHERE TABLE_NAME = " + stringSql(table));
    }

    void createSequence(std::vector<std::string>& out) {
        std::string name = qualified();
        long long start = 1, inc = 1;
        // Kept as SQL text, because the upper limit may be the word NULL, meaning there is none.
        std::string minv = "1", maxv = "NULL";
        bool startGiven = false, minGiven = false;
        while (!p.atEnd()) {
            if (word("START")) {
                p.next();
                p.expectWord("WITH");
                start = number();
                startGiven = true;
            } else if (word("INCREMENT")) {
                p.next();
                p.expectWord("BY");
                inc = number();
                // A step of zero would hand out the same number for ever.
                if (inc == 0) throw OraError(4002, "INCREMENT must be a non-zero integer");
            } else if (word("MINVALUE")) {
                p.next();
                minv = std::to_string(number());
                minGiven = true;
            } else if (word("MAXVALUE")) {
                p.next();
                maxv = std::to_string(number());
            } else if (word("CACHE")) {
                // The cache size is read to get past it and has no effect.
                p.next();
                number();
            } else if (word("NOCACHE") || word("NOCYCLE") || word("ORDER") || word("NOORDER") ||
                       word("NOMINVALUE") || word("NOMAXVALUE")) {
                p.next();
            } else if (word("CYCLE")) {
                // Refused rather than skipped: ignoring it would change which numbers the sequence
                // gives once it reaches its limit.
                throw OraError(ora::Unsupported, "CYCLE sequences are not supported by the stand-in database");
            } else {
                p.fail(ora::SqlNotEnded);
            }
        }
        // An ascending sequence without START WITH begins at its MINVALUE. This waits until the
        // loop is done because the clauses come in any order.
        if (!startGiven && minGiven && inc > 0) start = std::atoll(minv.c_str());
        // The row holds the number before the first one, so that one step leads to the start
        // value: START WITH 10 INCREMENT BY 5 stores 5, and the defaults store 0.
        out.push_back("INSERT INTO \"SYS.SEQUENCES\" (NAME, LAST_NUMBER, INCREMENT_BY, MIN_VALUE, MAX_VALUE) VALUES (" +
                      stringSql(name) + ", " + std::to_string(start - inc) + ", " + std::to_string(inc) + ", " + minv +
                      ", " + maxv + ")");
    }

    void createIndex(bool unique, std::vector<std::string>& out) {
        std::string name = qualified();
        p.expectWord("ON");
        std::string table = qualified();
        if (const TableInfo* t = cat.resolve(table.substr(table.find('.') + 1), ownerOf(table)); t && table.find('.') == std::string::npos)
            table = t->name;
        p.expectOp("(");
        std::vector<std::string> cols;
        std::string list;
        for (;;) {
            Node* e = p.parseExpr();
            std::string text = translateExpression(e, cat, schema);
            // The dictionary wants the bare column name, without a qualifier or quoting. An
            // indexed expression has no name, so its SQL text stands in for it.
            if (e->kind == NK::Name) cols.push_back(e->parts.back());
            else cols.push_back(text);
            // The list for SQLite keeps the direction, unlike cols, which serves the dictionary.
            list += (list.empty() ? "" : ", ") + text;
            if (word("ASC") || word("DESC")) list += " " + p.next().upper;
            if (!op(",")) break;
            p.next();
        }
        p.expectOp(")");
        skipAttributes();
        while (!p.atEnd()) p.next();
        out.push_back(std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + quotedSql(name) + " ON " +
                      quotedSql(table) + " (" + list + ")");
        // A unique index is also entered as a U constraint, next to the unique keys declared in
        // tables. DROP INDEX in translateDdl removes this row again.
        if (unique) {
            ConstraintDef c;
            c.type = 'U';
            // OWNER has its own column in the dictionary, so the schema is cut off: HR.UX_EMP
            // gives UX_EMP.
            c.name = name.substr(name.find('.') + 1);
            c.cols = cols;
            out.push_back(dictionaryRow(table, c, ""));
        }
    }

    // The query is not parsed here but goes as tokens through the same translation as a normal
    // SELECT. That is why the full token list is passed in along with the parser.
    void createView(bool replace, std::vector<std::string>& out, const std::vector<Token>& toks) {
        std::string name = qualified();
        std::string cols;
        if (op("(")) {
            for (const auto& c : columnList()) cols += (cols.empty() ? "" : ", ") + identSql(c);
        }
        p.expectWord("AS");
        // The parser's place is carried over to the raw list by its offset in the text; spaces and
        // comments in that list make a plain token count unusable.
        size_t pos = p.peek().pos;
        size_t from = 0;
        while (from < toks.size() && toks[from].pos < pos) ++from;
        std::vector<Token> rest(toks.begin() + long(from), toks.end());
        // WITH READ ONLY / WITH CHECK OPTION at the end have no meaning here
        size_t sig = rest.size();
        // Positions of the tokens that matter, leaving out spaces and comments, so that the last
        // three words can be compared however they are spaced. Semicolons at the end are left out
        // as well.
        std::vector<size_t> idx;
        for (size_t k = 0; k < rest.size(); ++k)
            if (rest[k].kind != Tok::Space && rest[k].kind != Tok::Comment) idx.push_back(k);
        while (!idx.empty() && rest[idx.back()].kind == Tok::Op && rest[idx.back()].text == ";") idx.pop_back();
        if (idx.size() >= 3 && rest[idx[idx.size() - 3]].upper == "WITH" &&
            ((rest[idx[idx.size() - 2]].upper == "READ" && rest[idx.back()].upper == "ONLY") ||
             (rest[idx[idx.size() - 2]].upper == "CHECK" && rest[idx.back()].upper == "OPTION")))
            sig = idx[idx.size() - 3];
        // Cuts from WITH onwards if one of the two clauses was found: SELECT A FROM T WITH READ
        // ONLY keeps the part up to T. Otherwise the size is unchanged.
        rest.resize(sig);
        // The query gets its own Translation, so its SQL and parameters stay apart from the output
        // of the DDL statement.
        Translation t;
        emitStatement(text, rest, StatementKind::Select, cat, schema, t);
        // A view is stored as text and has no place for a value bound when it is created.
        if (!t.paramNames.empty()) throw OraError(1027, "bind variables not allowed for data definition operations");
        // SQLite has no CREATE OR REPLACE VIEW, so the old view is dropped first; IF EXISTS covers
        // the first creation.
        if (replace) out.push_back("DROP VIEW IF EXISTS " + quotedSql(name));
        out.push_back("CREATE VIEW " + quotedSql(name) + (cols.empty() ? "" : " (" + cols + ")") + " AS " + t.sql[0]);
    }

    void alterTable(std::vector<std::string>& out) {
        std::string table = qualified();
        if (word("ADD")) {
            p.next();
            // Brackets allow several additions, as in ADD (A NUMBER, B DATE); without them a
            // single one is read.
            bool paren = op("(");
            if (paren) p.next();
            for (;;) {
                if (word("CONSTRAINT") || word("PRIMARY") || word("UNIQUE") || word("CHECK") || word("FOREIGN")) {
                    std::string name;
                    if (word("CONSTRAINT")) {
                        p.next();
                        name = ident();
                    }
                    ConstraintDef c = constraintBody(table, name, nullptr);
                    std::string cols;
                    for (size_t i = 0; i < c.cols.size(); ++i) cols += (i ? ", " : "") + identSql(c.cols[i]);
                    std::string ref;
                    // SQLite's ALTER TABLE cannot add a key, so a unique index does the work. It
                    // bears the constraint's qualified name, which is how DROP CONSTRAINT finds
                    // it.
                    if (c.type == 'P' || c.type == 'U') {
                        out.push_back("CREATE UNIQUE INDEX " + quotedSql(ownerOf(table) + "." + c.name) + " ON " +
                                      quotedSql(table) + " (" + cols + ")");
                    } else if (c.type == 'C') {
                        std::string full = ownerOf(table) + "." + c.name;
                        std::string check = c.check;
                        // the condition over the new row: its columns as NEW.col
                        std::string msg = "'ORA-02290: check constraint (" + full + ") violated'";
                        const TableInfo* t = cat.table(table);
                        if (!t) throw OraError(ora::TableNotExists, "table or view does not exist");
                        // The check refers to bare column names, which mean nothing in a trigger.
                        // A one-row subquery supplies them: for columns A and B and the check A >
                        // 0 it becomes SELECT 1 FROM (SELECT NEW.A AS A, NEW.B AS B) WHERE NOT
                        // coalesce((A > 0), 1), identifier quoting aside. All columns are listed,
                        // as the check may use any of them.
                        std::string cond = "SELECT 1 FROM (SELECT ";
                        for (size_t i = 0; i < t->columns.size(); ++i)
                            cond += (i ? ", " : "") + std::string("NEW.") + identSql(t->columns[i].name) + " AS " +
                                    identSql(t->columns[i].name);
                        // A check that comes out NULL counts as met, as in Oracle; coalesce turns
                        // it into 1, so no row is returned and the trigger stays quiet.
                        cond += ") WHERE NOT coalesce((" + check + "), 1)";
                        // One trigger per event, since a SQLite trigger covers a single one. DROP
                        // CONSTRAINT removes both by the same names.
                        for (const char* ev : {"INSERT", "UPDATE"})
                            out.push_back("CREATE TRIGGER " + quotedSql("ORA_CK." + full + "." + ev) + " BEFORE " + ev +
                                          " ON " + quotedSql(table) + " FOR EACH ROW WHEN EXISTS (" + cond +
                                          ") BEGIN SELECT RAISE(ABORT, " + msg + "); END");
                    } else {
                        // No keys are pending here, so the parent's key comes from the catalog.
                        foreignKey(table, c, out);
                        ref = fkRef;
                    }
                    out.push_back(dictionaryRow(table, c, ref));
                } else {
                    std::string col = ident();
                    std::string def = identSql(col) + " " + type();
                    for (;;) {
                        if (word("DEFAULT")) {
                            // kept as written: SQLite adds a column to a table with rows only
                            // with a constant default
                            p.next();
                            def += " DEFAULT (" + expression() + ")";
                        } else if (word("NOT") && word("NULL", 1)) {
                            // SQLite needs a default for a NOT NULL column added to a table
                            throw OraError(ora::Unsupported, "ADD of a NOT NULL column is not supported by the stand-in database");
                        } else if (word("NULL")) {
                            p.next();
                        } else {
                            break;
                        }
                    }
                    out.push_back("ALTER TABLE " + quotedSql(table) + " ADD COLUMN " + def);
                }
                // Without brackets the loop ends after one item, and a comma that follows is then
                // rejected by expectEnd.
                if (!paren || !op(",")) break;
                p.next();
            }
            if (paren) p.expectOp(")");
            p.expectEnd();
            return;
        }
        if (word("DROP") && word("COLUMN", 1)) {
            p.next(), p.next();
            out.push_back("ALTER TABLE " + quotedSql(table) + " DROP COLUMN " + identSql(ident()));
            p.expectEnd();
            return;
        }
        if (word("RENAME") && word("COLUMN", 1)) {
            p.next(), p.next();
            std::string a = ident();
            p.expectWord("TO");
            out.push_back("ALTER TABLE " + quotedSql(table) + " RENAME COLUMN " + identSql(a) + " TO " + identSql(ident()));
            p.expectEnd();
            return;
        }
        if (word("DROP") && word("CONSTRAINT", 1)) {
            p.next(), p.next();
            std::string name = ident();
            // The catalog is asked for OWNER.NAME with the owner taken from the table, as the
            // statement gives the bare constraint name.
            const ConstraintInfo* c = cat.constraint(ownerOf(table) + "." + name);
            if (!c) throw OraError(2443, "Cannot drop constraint  - nonexistent constraint");
            // The type decides what stands behind the constraint: the four triggers for a foreign
            // key, the two ORA_CK triggers for a check, an index for a key.
            if (c->type == 'R') {
                dropTriggersOf(*c, out);
            } else if (c->type == 'C') {
                for (const char* ev : {".INSERT", ".UPDATE"})
                    out.push_back("DROP TRIGGER IF EXISTS " + quotedSql("ORA_CK." + c->owner + "." + c->name + ev));
            } else {
                out.push_back("DROP INDEX IF EXISTS " + quotedSql(c->owner + "." + c->name));
            }
            out.push_back("DELETE FROM \"SYS.CONSTRAINTS\" WHERE OWNER = " + stringSql(c->owner) +
                          " AND CONSTRAINT_NAME = " + stringSql(c->name));
            p.expectEnd();
            return;
        }
        throw OraError(ora::Unsupported, "this ALTER TABLE is not supported by the stand-in database");
    }
};

}  // namespace

// Entry point for DDL: picks the method by the leading words and leaves the SQLite statements in
// tr.sql, in the order they must run. An empty list means the statement was accepted and there is
// nothing to do; whatever cannot be translated ends in an OraError.
void translateDdl(const std::string& text, const std::vector<Token>& toks, const Catalog& catalog,
                  const std::string& defaultSchema, Translation& tr) {
    // Handed to the parser, so it is declared first and outlives it.
    Arena arena;
    Parser p(text, toks, arena);
    // The schema is put in upper case to match the unquoted names that ident returns.
    Ddl d{p, catalog, upperAscii(defaultSchema), tr, text};
    std::vector<std::string>& out = tr.sql;
    // Accepts the statement without running anything; the rest of its tokens are not even read.
    auto noop = [&]() { out.clear(); };
    if (p.isWord("CREATE")) {
        p.next();
        bool replace = false;
        // OR REPLACE is read ahead of the object type, but createView is the one method that is
        // told about it.
        if (p.isWord("OR")) {
            p.next();
            p.expectWord("REPLACE");
            replace = true;
        }
        if (p.isWord("FORCE") || p.isWord("NOFORCE")) p.next();
        if (p.isWord("GLOBAL") && p.isWord("TEMPORARY", 1))
            throw OraError(ora::Unsupported, "temporary tables are not supported by the stand-in database");
        if (p.isWord("TABLE")) {
            p.next();
            d.createTable(out);
        } else if (p.isWord("UNIQUE") && p.isWord("INDEX", 1)) {
            p.next(), p.next();
            d.createIndex(true, out);
        } else if (p.isWord("INDEX")) {
            p.next();
            d.createIndex(false, out);
        } else if (p.isWord("SEQUENCE")) {
            p.next();
            d.createSequence(out);
        } else if (p.isWord("VIEW")) {
            p.next();
            d.createView(replace, out, toks);
        } else if (p.isWord("SYNONYM") || (p.isWord("PUBLIC") && p.isWord("SYNONYM", 1))) {
            noop();  // unqualified names already resolve to the one schema that has them
        } else {
            throw OraError(ora::Unsupported, "CREATE " + p.peek().upper + " is not supported by the stand-in database");
        }
        return;
    }
    if (p.isWord("DROP")) {
        p.next();
        if (p.isWord("TABLE")) {
            p.next();
            d.dropTable(out);
        } else if (p.isWord("VIEW")) {
            p.next();
            std::string v = d.qualified();
            p.expectEnd();
            // Asked here so that the caller gets Oracle's error for a missing view and not
            // SQLite's.
            if (!catalog.table(v)) throw OraError(ora::TableNotExists, "table or view does not exist");
            out.push_back("DROP VIEW " + quotedSql(v));
        } else if (p.isWord("SEQUENCE")) {
            p.next();
            std::string s = d.qualified();
            p.expectEnd();
            if (!catalog.hasSequence(s)) throw OraError(ora::SequenceNotExists, "sequence does not exist");
            out.push_back("DELETE FROM \"SYS.SEQUENCES\" WHERE NAME = " + stringSql(s));
        } else if (p.isWord("INDEX")) {
            p.next();
            std::string i = d.qualified();
            p.expectEnd();
            out.push_back("DROP INDEX " + quotedSql(i));
            // The condition on the type leaves a primary key, check or foreign key of the same
            // name in the dictionary.
            out.push_back("DELETE FROM \"SYS.CONSTRAINTS\" WHERE OWNER = " + stringSql(d.ownerOf(i)) +
                          " AND CONSTRAINT_NAME = " + stringSql(i.substr(i.find('.') + 1)) + " AND CONSTRAINT_TYPE = 'U'");
        } else if (p.isWord("SYNONYM") || (p.isWord("PUBLIC") && p.isWord("SYNONYM", 1))) {
            noop();
        } else {
            throw OraError(ora::Unsupported, "DROP " + p.peek().upper + " is not supported by the stand-in database");
        }
        return;
    }
    if (p.isWord("ALTER") && p.isWord("TABLE", 1)) {
        p.next(), p.next();
        d.alterTable(out);
        return;
    }
    if (p.isWord("TRUNCATE") && p.isWord("TABLE", 1)) {
        p.next(), p.next();
        std::string t = d.qualified();
        p.expectEnd();
        // SQLite has no TRUNCATE. Being a real DELETE, this sets off the delete triggers, so the
        // foreign key rules hold here as well.
        out.push_back("DELETE FROM " + quotedSql(t));
        return;
    }
    if (p.isWord("COMMENT") || p.isWord("GRANT") || p.isWord("REVOKE") || p.isWord("ANALYZE")) {
        noop();  // privileges on objects and comments have no effect on the stand-in
        return;
    }
    // ALTER of something other than a table ends here, with the second word in the message: ALTER
    // SESSION reports that SESSION is not supported.
    if (p.isWord("ALTER") || p.isWord("CREATE") || p.isWord("DROP"))
        throw OraError(ora::Unsupported, p.peek(1).upper + " is not supported by the stand-in database");
    throw OraError(ora::InvalidSql, "invalid SQL statement");
}

}  // namespace db::sqlx
