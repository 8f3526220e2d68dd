#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/db/Registry.h"
#include "platform/db/TranslatorAst.h"

namespace db::sqlx {

std::string upperAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string quotedSql(const std::string& name) {
    std::string q;
    q.reserve(name.size() + 2);
    q += '"';
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

std::string identSql(const std::string& name, bool quoted) {
    if (quoted || name.empty()) return quotedSql(name);
    bool plain = (name[0] >= 'A' && name[0] <= 'Z') || name[0] == '_';
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) plain = false;
    if (plain && sqlite3_keyword_check(name.c_str(), int(name.size()))) plain = false;
    return plain ? name : quotedSql(name);
}

std::string stringSql(const std::string& text) {
    if (text.empty()) return "NULL";
    std::string q = "'";
    for (char c : text) {
        if (c == '\'') q += '\'';
        q += c;
    }
    return q + "'";
}

namespace {

using Cols = std::vector<std::pair<std::string, FieldType>>;

struct Source {
    std::string alias;           // as the statement refers to it (upper unless quoted)
    std::string tableName;       // "SCHEMA.TABLE" for a table, empty otherwise
    Cols cols;
    bool known = false;          // the column list is known
    int top = 0;                 // index of the FROM-list item it belongs to
    std::string sql;             // a sub-query's translated text
    const TableInfo* table = nullptr;  // a stored table (not a view, sub-query or table function)
};

struct Scope {
    std::vector<Source> sources;
    Scope* parent = nullptr;
    const Source* byAlias(const std::string& a) const {
        for (const auto& s : sources)
            if (s.alias == a) return &s;
        return nullptr;
    }
    // the source holding an unqualified column, or nullptr (unknown or ambiguous)
    const Source* byColumn(const std::string& c, bool* ambiguous = nullptr) const {
        const Source* found = nullptr;
        for (const auto& s : sources) {
            for (const auto& col : s.cols) {
                if (col.first == c) {
                    if (found && found != &s && ambiguous) *ambiguous = true;
                    if (!found) found = &s;
                    break;
                }
            }
        }
        return found;
    }
};

// "SCHEMA"."TABLE"."COLUMN" as Oracle's messages name a column
std::string columnPath(const std::string& table, const std::string& column) {
    size_t dot = table.find('.');
    if (dot == std::string::npos) return "\"" + table + "\".\"" + column + "\"";
    return "\"" + table.substr(0, dot) + "\".\"" + table.substr(dot + 1) + "\".\"" + column + "\"";
}

// characters of a UTF-8 text (continuation bytes do not count)
size_t utf8Chars(const std::string& t) {
    size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

// SYSDATE, TO_DATE(...) and TRUNC of them are whole seconds already
bool wholeSeconds(Node* n) {
    if (n->kind == NK::Name) return n->parts.size() == 1 && !n->quoted[0] && n->parts[0] == "SYSDATE";
    if (n->kind != NK::Func || n->parts.size() != 1 || n->quoted[0]) return false;
    const std::string& f = n->parts[0];
    if (f == "TO_DATE") return true;
    return f == "TRUNC" && !n->kids.empty() && wholeSeconds(n->kids[0]);
}

bool isAggregateName(const std::string& n) {
    static const std::unordered_set<std::string> a = {"COUNT", "SUM", "AVG", "MIN", "MAX", "STDDEV", "VARIANCE",
                                                      "LISTAGG", "MEDIAN"};
    return a.count(n) != 0;
}

bool isDateMask(const std::string& m) {
    std::string u = upperAscii(m);
    static const char* const parts[] = {"DD", "MM", "YY", "RR", "HH", "MI:", ":MI", "SS", "MON", "DAY", "DY", "Q", "WW", "J"};
    for (const char* p : parts) {
        if (u.find(p) == std::string::npos) continue;
        if (std::string(p) == "Q" || std::string(p) == "J") {
            if (u.size() == 1) return true;
            continue;
        }
        return true;
    }
    return u == "YEAR" || u == "MONTH";
}

class Emitter {
public:
    Emitter(const Catalog& cat, const std::string& defSchema, Translation& tr)
        : cat_(cat), schema_(upperAscii(defSchema)), tr_(tr) {}

    std::string query(Query* q, Scope* parent, Cols* out);
    std::string dml(Dml* d);
    std::string plainExpr(Node* n) {
        Scope empty;
        return expr(n, &empty);
    }
    std::string storedExpr(const ColumnInfo& c, const std::string& table, Node* n) {
        Scope empty;
        return store(c, table, n, &empty);
    }

private:
    std::string core(Core* c, Scope& scope, Cols* out, std::string& limit, std::vector<OrderItem>* orderBy,
                     std::string& orderSql);
    std::string operand(Query* q, Scope* parent, Cols* out);
    void registerSources(FromItem* f, Scope& scope, int top);
    std::string tableSql(FromItem* f, Source* src);
    std::string orderSql(const std::vector<OrderItem>& items, Scope* scope);
    std::string expr(Node* n, Scope* s);
    std::string exprList(const std::vector<Node*>& v, Scope* s, size_t from = 0);
    std::string name(Node* n, Scope* s);
    std::string func(Node* n, Scope* s);
    std::string bind(const std::string& name);
    std::string sequence(const std::vector<std::string>& parts, size_t count, bool next);
    const Routine* routineFor(const std::vector<std::string>& parts, size_t count, std::string& full) const;
    FieldType typeOf(Node* n, Scope* s);
    FieldType columnType(Node* n, Scope* s);
    bool isDateExpr(Node* n, Scope* s) { return typeOf(n, s) == FieldType::DateTime; }
    [[noreturn]] void invalidIdentifier(const std::vector<std::string>& parts, size_t count) const;
    void collectRefs(Node* n, Scope& s, std::vector<int>& marked, std::vector<int>& others, int& rownums);
    int topOf(Node* nameNode, Scope& s);
    bool hasAggregate(Node* n);
    bool hasRownum(Node* n);
    static std::vector<std::string> noMergeViews(const std::string& comments);
    void keepView(const std::vector<FromItem*>& from, const std::string& alias);
    bool hasNextval(Node* n);
    void collectColumns(Node* n, std::vector<Node*>& out);
    bool rownumLimit(Node* conj, std::string& limit, Scope* s);
    const ColumnInfo* tableColumn(Node* n, Scope* s);
    bool neverEmpty(Node* n, Scope* s);
    std::string inlineNvl(Node* n, Scope* s);
    std::string decodeCase(Node* n, Scope* s);
    bool readsDual(Node* n);
    bool readsDual(Query* q);
    bool readsDual(FromItem* f);
    bool dualOnly(Core* c, const Scope& scope, const std::vector<OrderItem>* orderBy);
    // Column rules on written values, and the checks Oracle makes at run time.
    std::string store(const ColumnInfo& c, const std::string& table, Node* n, Scope* s);
    std::string storeSql(const ColumnInfo& c, const std::string& table, const std::string& value);
    char kindOf(Node* n, Scope* s);  // 'N' number, 'S' text, 'D' date, 0 unknown
    std::string asNumber(Node* n, Scope* s, std::string sql);
    bool wholeNumber(Node* n, Scope* s);
    struct OperandKinds {
        bool number = false, text = false;
    };
    OperandKinds operandKinds(Node* n, Scope* s);
    std::string numericOperand(Node* n, size_t i, Scope* s, const OperandKinds& k);
    std::string paddedLiteral(Node* column, Node* literal, Scope* s);
    std::string paddedColumn(Node* shorter, Node* longer, Scope* s);
    void markNumericBind(Node* n);
    int scalarForm(Query* q);
    struct Wrap {
        const ColumnInfo* col = nullptr;  // a written column's value
        std::string table;
        bool scalar = false;  // the column of a scalar sub-query
    };
    std::unordered_map<const Node*, Wrap> wraps_;
    const Node* wrapping_ = nullptr;

    const Catalog& cat_;
    std::string schema_;
    Translation& tr_;
    std::unordered_map<std::string, int> binds_;
    std::map<std::string, Cols> ctes_;
    bool inSelectList_ = false;
    int inOrderBy_ = 0;  // ORDER BY may name select-list aliases, which hide table columns
    // columns of a core rewritten over a numbered derived table (ROWNUM before grouping)
    Scope* remapScope_ = nullptr;
    std::map<std::string, std::string> remap_;
    int depth_ = 0;  // every recursive walk of the tree counts its levels here
    std::unordered_map<Node*, FieldType> subqueryTypes_;
    std::unordered_set<const Query*> keepOrder_;  // sorted sub-queries ROWNUM numbers
    std::unordered_set<const Query*> unmerged_;   // views a NO_MERGE hint names
    int queryDepth_ = 0;                          // queries being emitted, the statement's own first
    std::unordered_set<std::string> drawn_;       // sequences whose NEXTVAL the statement draws
};

std::string Emitter::bind(const std::string& n) {
    auto it = binds_.find(n);
    if (it != binds_.end()) return "?" + std::to_string(it->second);
    tr_.paramNames.push_back(n);
    int idx = int(tr_.paramNames.size());
    binds_[n] = idx;
    return "?" + std::to_string(idx);
}

void Emitter::invalidIdentifier(const std::vector<std::string>& parts, size_t count) const {
    std::string t;
    for (size_t i = 0; i < count && i < parts.size(); ++i) {
        if (i) t += '.';
        t += '"' + parts[i] + '"';
    }
    throw OraError(ora::InvalidIdentifier, t + ": invalid identifier");
}

const Routine* Emitter::routineFor(const std::vector<std::string>& parts, size_t count, std::string& full) const {
    std::string n;
    for (size_t i = 0; i < count; ++i) {
        if (i) n += '.';
        n += upperAscii(parts[i]);
    }
    const Registry& reg = Registry::instance();
    if (const Routine* r = reg.routine(n)) {
        full = r->name.empty() ? n : upperAscii(r->name);
        return r;
    }
    if (!schema_.empty() && count < 3) {
        std::string q = schema_ + "." + n;
        if (const Routine* r = reg.routine(q)) {
            full = r->name.empty() ? q : upperAscii(r->name);
            return r;
        }
    }
    return nullptr;
}

std::string Emitter::sequence(const std::vector<std::string>& parts, size_t count, bool nextval) {
    std::string n;
    for (size_t i = 0; i < count; ++i) {
        if (i) n += '.';
        n += parts[i];
    }
    std::string full;
    if (count >= 2) {
        full = n;
    } else {
        // a sequence made by another process may be missing from this catalog: the engine checks
        full = cat_.resolveSequence(n, schema_);
        if (full.empty()) full = schema_.empty() ? n : schema_ + "." + n;
    }
    // Oracle draws one number per row however often the row names NEXTVAL: the first reference
    // of the statement draws it (SQLite computes a row's values in order), the others read it
    if (nextval && !drawn_.insert(full).second) nextval = false;
    return std::string(nextval ? "ora_nextval(" : "ora_currval(") + stringSql(full) + ")";
}

// ---- names ----

std::string Emitter::name(Node* n, Scope* s) {
    const auto& p = n->parts;
    const size_t k = p.size();
    auto q = [&](size_t i) { return identSql(p[i], n->quoted[i]); };
    if (remapScope_ && s == remapScope_) {
        auto it = remap_.find(n->src.empty() ? p.back() : n->src);
        if (it != remap_.end()) return it->second;
    }
    if (k == 1 && !n->quoted[0]) {
        const std::string& u = p[0];
        if (u == "ROWNUM") {
            if (remapScope_ && s == remapScope_) return "ORA_ROWNUM";
            if (!inSelectList_) throw OraError(ora::Unsupported, "ROWNUM in this condition is not supported");
            return "row_number() OVER ()";
        }
        if (u == "ROWID") return "rowid";
        if (u == "SYSDATE" || u == "CURRENT_DATE" || u == "SYSTIMESTAMP" || u == "CURRENT_TIMESTAMP" ||
            u == "LOCALTIMESTAMP")
            return "ora_sysdate()";
        if (u == "USER") return "ora_user()";
        if (u == "LEVEL") throw OraError(ora::Unsupported, "CONNECT BY is not supported by the stand-in database");
    }
    if (k == 1) {
        bool column = false, anyKnown = false;
        for (Scope* sc = s; sc && !column; sc = sc->parent) {
            if (sc->byColumn(p[0])) column = true;
            for (const auto& src : sc->sources)
                if (src.known) anyKnown = true;
        }
        if (!column && anyKnown) {
            std::string full;
            if (const Routine* r = routineFor(p, 1, full); r && r->isFunction)
                return "ora_call(" + stringSql(full) + ")";
        }
        return q(0);
    }
    const std::string& last = p[k - 1];
    if (!n->quoted[k - 1] && (last == "NEXTVAL" || last == "CURRVAL")) return sequence(p, k - 1, last == "NEXTVAL");
    if (k == 2) {
        bool alias = false;
        for (Scope* sc = s; sc && !alias; sc = sc->parent)
            if (sc->byAlias(p[0])) alias = true;
        if (!n->quoted[1] && p[1] == "ROWID") return q(0) + ".rowid";
        if (alias) return q(0) + "." + q(1);
        std::string full;
        if (routineFor(p, 2, full)) return "ora_call(" + stringSql(full) + ")";
        if (Registry::instance().isPackage(p[0]) || Registry::instance().isPackage(schema_ + "." + p[0]))
            invalidIdentifier(p, 2);
        return q(0) + "." + q(1);
    }
    if (k == 3) {
        // SCHEMA.TABLE.COLUMN refers to the table by its implicit alias
        for (Scope* sc = s; sc; sc = sc->parent) {
            const Source* src = sc->byAlias(p[1]);
            if (src && (src->tableName.empty() || src->tableName == p[0] + "." + p[1])) {
                if (!n->quoted[2] && p[2] == "ROWID") return q(1) + ".rowid";
                return q(1) + "." + q(2);
            }
        }
        std::string full;
        if (routineFor(p, 3, full)) return "ora_call(" + stringSql(full) + ")";
        invalidIdentifier(p, 3);
    }
    invalidIdentifier(p, k);
}

// ---- functions ----

std::string Emitter::exprList(const std::vector<Node*>& v, Scope* s, size_t from) {
    std::string out;
    for (size_t i = from; i < v.size(); ++i) {
        if (i > from) out += ", ";
        out += expr(v[i], s);
    }
    return out;
}

std::string Emitter::func(Node* n, Scope* s) {
    const auto& p = n->parts;
    std::string fname;
    if (p.size() == 1 && !n->quoted[0] && !n->over && !n->distinct) {
        const std::string& u = p[0];
        if (u == "NVL" || u == "COALESCE") {
            if (std::string inl = inlineNvl(n, s); !inl.empty()) return inl;
        } else if (u == "DECODE") {
            if (std::string inl = decodeCase(n, s); !inl.empty()) return inl;
        }
    }
    if (p.size() == 1 && !n->quoted[0]) {
        const std::string& u = p[0];
        static const std::unordered_set<std::string> direct = {
            "NVL", "NVL2", "DECODE", "COALESCE", "SUBSTR", "INSTR", "LENGTH", "UPPER", "LOWER", "INITCAP", "LPAD",
            "RPAD", "LTRIM", "RTRIM", "TRIM", "REPLACE", "TRANSLATE", "CHR", "ASCII", "MOD", "CEIL", "FLOOR", "SIGN",
            "POWER", "SQRT", "ABS", "EXP", "LN", "LOG", "GREATEST", "LEAST", "TO_NUMBER", "TO_DATE", "ADD_MONTHS",
            "LAST_DAY", "MONTHS_BETWEEN", "NEXT_DAY", "COUNT", "SUM", "AVG", "MAX", "MIN", "ROW_NUMBER", "RANK",
            "DENSE_RANK", "LAG", "LEAD", "FIRST_VALUE", "LAST_VALUE", "NTILE", "NULLIF", "STDDEV", "VARIANCE",
            "SUBSTRB", "LENGTHB", "INSTRB", "BITAND", "REMAINDER", "CUME_DIST", "PERCENT_RANK", "TO_CLOB"};
        if (u == "CONCAT") {
            if (n->kids.size() != 2) throw OraError(909, "invalid number of arguments");
            return "ora_concat(" + exprList(n->kids, s) + ")";
        }
        if (u == "TO_CHAR") {
            bool date = !n->kids.empty() && isDateExpr(n->kids[0], s);
            if (!date && n->kids.size() >= 2 && n->kids[1]->kind == NK::Str && isDateMask(n->kids[1]->text)) date = true;
            fname = date ? "ora_to_char_date" : "ora_to_char";
        } else if (u == "TRUNC" || u == "ROUND") {
            bool date = !n->kids.empty() && isDateExpr(n->kids[0], s);
            if (!date && n->kids.size() >= 2 && n->kids[1]->kind == NK::Str) date = true;
            fname = date ? (u == "TRUNC" ? "ora_trunc_date" : "ora_round_date") : (u == "TRUNC" ? "trunc" : "round");
        } else if (u == "SYSDATE") {
            fname = "ora_sysdate";
        } else if ((u == "SUM" || u == "AVG") && n->kids.size() == 1 && !wholeNumber(n->kids[0], s)) {
            // decimal sums; SQLite's own are exact on whole numbers
            fname = u == "SUM" ? "ora_sum" : "ora_avg";
        } else if (direct.count(u)) {
            fname = upperAscii(u);
            for (auto& c : fname) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (u == "STDDEV" || u == "VARIANCE" || u == "LISTAGG" || u == "MEDIAN")
                throw OraError(ora::Unsupported, u + " is not supported by the stand-in database");
            if (u == "TO_CLOB") fname = "";
        } else if (u == "WM_CONCAT" || u == "LISTAGG" || u.rfind("REGEXP_", 0) == 0 || u == "SYS_CONNECT_BY_PATH") {
            throw OraError(ora::Unsupported, u + " is not supported by the stand-in database");
        }
    }
    // The one routine of DBMS_LOB the stored statements use: a BLOB's bytes, a CLOB's characters.
    if (fname.empty() && p.size() == 2 && !n->quoted[0] && !n->quoted[1] && p[0] == "DBMS_LOB" && p[1] == "GETLENGTH") {
        if (n->kids.size() != 1) throw OraError(909, "invalid number of arguments");
        return "length(" + expr(n->kids[0], s) + ")";
    }
    if (fname.empty() && !(p.size() == 1 && p[0] == "TO_CLOB")) {
        std::string full;
        if (const Routine* r = routineFor(p, p.size(), full)) {
            (void)r;
            std::string out = "ora_call(" + stringSql(full);
            for (Node* a : n->kids) out += ", " + expr(a, s);
            return out + ")";
        }
        if (p.size() > 1) invalidIdentifier(p, p.size());
        fname = identSql(p[0], n->quoted[0]);
    }
    std::string out = fname + "(";
    if (n->distinct) out += "DISTINCT ";
    if (n->star)
        out += "*";
    else
        out += exprList(n->kids, s);
    out += ")";
    if (n->over) {
        out += " OVER (";
        bool sp = false;
        if (!n->partition.empty()) {
            out += "PARTITION BY " + exprList(n->partition, s);
            sp = true;
        }
        if (n->windowOrder) {
            if (sp) out += " ";
            out += "ORDER BY " + orderSql(*n->windowOrder, s);
            sp = true;
        }
        if (!n->frame.empty()) {
            if (sp) out += " ";
            out += n->frame;
            while (!out.empty() && out.back() == ' ') out.pop_back();
        }
        out += ")";
    }
    return out;
}

// ---- expressions ----

std::string Emitter::expr(Node* n, Scope* s) {
    sql::NestingGuard g(depth_);
    if (!wraps_.empty() && n != wrapping_) {
        auto it = wraps_.find(n);
        if (it != wraps_.end()) {
            const Node* outer = wrapping_;
            wrapping_ = n;
            const Wrap w = it->second;
            std::string out = w.col ? store(*w.col, w.table, n, s) : "ora_scalar(" + expr(n, s) + ")";
            wrapping_ = outer;
            return out;
        }
    }
    switch (n->kind) {
        case NK::Num: return n->text;
        case NK::Str: return stringSql(n->text);
        case NK::Null: return "NULL";
        case NK::Bind: return bind(n->text);
        case NK::Name: return name(n, s);
        case NK::Star:
            if (n->parts.empty()) return "*";
            return identSql(n->parts.back(), n->quoted.back()) + ".*";
        case NK::Func: return func(n, s);
        case NK::Unary:
            if (n->op == "NOT") return "NOT " + expr(n->kids[0], s);
            if (n->op != "-" && n->op != "+") return n->op + expr(n->kids[0], s);
            markNumericBind(n->kids[0]);
            {
                // "- -1" must not come out as "--1": that is a comment to the end of the line.
                std::string operand = asNumber(n->kids[0], s, expr(n->kids[0], s));
                if (!operand.empty() && (operand[0] == '-' || operand[0] == '+')) operand = "(" + operand + ")";
                return n->op + operand;
            }
        case NK::Binary: {
            const std::string& op = n->op;
            if (op == "||") {
                // a || b || c: one call, NULLs ignored as Oracle does
                std::vector<Node*> parts;
                std::vector<Node*> stack{n};
                while (!stack.empty()) {
                    Node* x = stack.back();
                    stack.pop_back();
                    if (x->kind == NK::Binary && x->op == "||") {
                        stack.push_back(x->kids[1]);
                        stack.push_back(x->kids[0]);
                    } else {
                        parts.push_back(x);
                    }
                }
                // SQLite takes at most 127 arguments per call: a longer run is split into calls
                // of 100, concatenated the same way
                constexpr size_t kArgs = 100;
                if (parts.size() <= kArgs) return "ora_concat(" + exprList(parts, s) + ")";
                std::string out = "ora_concat(";
                for (size_t from = 0; from < parts.size(); from += kArgs) {
                    std::vector<Node*> chunk(parts.begin() + from, parts.begin() + std::min(parts.size(), from + kArgs));
                    out += (from ? ", ora_concat(" : "ora_concat(") + exprList(chunk, s) + ")";
                }
                return out + ")";
            }
            if (op == "+" || op == "-" || op == "AND" || op == "OR") {
                // a + b - c, a AND b AND c: one flat run down the left-hand side, so that SQLite's
                // parser does not nest a level per term (its stack holds about 90)
                const bool logical = op == "AND" || op == "OR";
                std::vector<Node*> spine;
                Node* x = n;
                while (x->kind == NK::Binary && (logical ? x->op == op : (x->op == "+" || x->op == "-"))) {
                    spine.push_back(x);
                    x = x->kids[0];
                }
                auto operandSql = [&](Node* o) {
                    std::string e = expr(o, s);
                    if (logical) return e;
                    markNumericBind(o);
                    return asNumber(o, s, e);
                };
                if (!logical) {
                    // Oracle adds decimals: unless every term is a whole number (or a date is
                    // involved, whose arithmetic is on day numbers) the sum is ora_add's
                    bool inlineSum = wholeNumber(x, s) || kindOf(x, s) == 'D';
                    bool date = kindOf(x, s) == 'D';
                    for (Node* b : spine) {
                        inlineSum = inlineSum && wholeNumber(b->kids[1], s);
                        date = date || kindOf(b->kids[1], s) == 'D';
                    }
                    if (!inlineSum && !date) {
                        // ora_add(signs, terms...): the signs as one constant text, so that a
                        // subtracted '' stays NULL and a text term is read as Oracle reads it
                        std::vector<std::string> terms{operandSql(x)};
                        std::string signs = "+";
                        for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
                            terms.push_back(operandSql((*it)->kids[1]));
                            signs += (*it)->op;
                        }
                        // SQLite takes at most 127 arguments per call: a longer run is summed in
                        // calls of 100 terms, each call a term of the next
                        constexpr size_t kArgs = 100;
                        std::string out;
                        for (size_t from = 0; from < terms.size(); from += kArgs) {
                            size_t to = std::min(terms.size(), from + kArgs);
                            std::string sg = from ? "+" : "";          // the previous calls' sum
                            std::string args = from ? ", " + out : "";
                            sg += signs.substr(from, to - from);
                            for (size_t i = from; i < to; ++i) args += ", " + terms[i];
                            out = "ora_add(" + stringSql(sg) + args + ")";
                        }
                        return out;
                    }
                }
                std::string out = "(" + operandSql(x);
                for (auto it = spine.rbegin(); it != spine.rend(); ++it) out += " " + (*it)->op + " " + operandSql((*it)->kids[1]);
                return out + ")";
            }
            std::string l = expr(n->kids[0], s), r = expr(n->kids[1], s);
            if (op == "/") {
                // Oracle divides exactly and refuses a zero divisor; a non-zero literal stays inline
                markNumericBind(n->kids[0]);
                markNumericBind(n->kids[1]);
                // a whole number by a whole literal, or anything by a power of two, is exact in
                // double's own division
                Node* d = n->kids[1];
                if (d->kind == NK::Num && d->text.find_first_of(".eE") == std::string::npos) {
                    double v = std::strtod(d->text.c_str(), nullptr);
                    int e2 = 0;
                    bool powerOfTwo = v > 0 && std::frexp(v, &e2) == 0.5;
                    if (v != 0 && v < 1e15 && (powerOfTwo || wholeNumber(n->kids[0], s)))
                        return "((" + asNumber(n->kids[0], s, l) + ") * 1.0 / (" + r + "))";
                }
                return "ora_div(" + l + ", " + r + ")";
            }
            if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
                // a date against a text literal compares as a date, as Oracle converts it
                if (n->kids[1]->kind == NK::Str && !n->kids[1]->text.empty() && isDateExpr(n->kids[0], s))
                    r = "to_date(" + r + ")";
                else if (n->kids[0]->kind == NK::Str && !n->kids[0]->text.empty() && isDateExpr(n->kids[1], s))
                    l = "to_date(" + l + ")";
                else if (std::string pl = paddedLiteral(n->kids[0], n->kids[1], s); !pl.empty())
                    r = pl;
                else if (std::string pr = paddedLiteral(n->kids[1], n->kids[0], s); !pr.empty())
                    l = pr;
                else if (std::string cl = paddedColumn(n->kids[0], n->kids[1], s); !cl.empty())
                    l = cl;
                else if (std::string cr = paddedColumn(n->kids[1], n->kids[0], s); !cr.empty())
                    r = cr;
                else {
                    // a number against a text compares as numbers: the text is converted (ORA-01722)
                    char kl = kindOf(n->kids[0], s), kr = kindOf(n->kids[1], s);
                    if (kl == 'N' && kr == 'S') r = "to_number(" + r + ")";
                    else if (kl == 'S' && kr == 'N') l = "to_number(" + l + ")";
                    if (kl == 'N') markNumericBind(n->kids[1]);
                    if (kr == 'N') markNumericBind(n->kids[0]);
                }
                return l + " " + op + " " + r;
            }
            if (op == "+" || op == "-" || op == "*") {
                markNumericBind(n->kids[0]);
                markNumericBind(n->kids[1]);
                if (op == "*" && !(wholeNumber(n->kids[0], s) && wholeNumber(n->kids[1], s)) &&
                    kindOf(n->kids[0], s) != 'D' && kindOf(n->kids[1], s) != 'D')
                    return "ora_mul(" + asNumber(n->kids[0], s, l) + ", " + asNumber(n->kids[1], s, r) + ")";
                return "(" + asNumber(n->kids[0], s, l) + " " + op + " " + asNumber(n->kids[1], s, r) + ")";
            }
            return "(" + l + " " + op + " " + r + ")";
        }
        case NK::Like: {
            std::string out = expr(n->kids[0], s) + (n->neg ? " NOT LIKE " : " LIKE ") + expr(n->kids[1], s);
            if (n->kids.size() > 2) out += " ESCAPE " + expr(n->kids[2], s);
            return "(" + out + ")";
        }
        case NK::Between: {
            const OperandKinds k = operandKinds(n, s);
            return "(" + numericOperand(n, 0, s, k) + (n->neg ? " NOT BETWEEN " : " BETWEEN ") +
                   numericOperand(n, 1, s, k) + " AND " + numericOperand(n, 2, s, k) + ")";
        }
        case NK::In: {
            if (!n->sub && n->kids.size() > 1001)
                throw OraError(1795, "maximum number of expressions in a list is 1000");
            const OperandKinds k = operandKinds(n, s);
            std::string out = numericOperand(n, 0, s, k) + (n->neg ? " NOT IN (" : " IN (");
            if (n->sub) {
                out += query(n->sub, s, nullptr);
            } else {
                for (size_t i = 1; i < n->kids.size(); ++i) {
                    std::string padded = paddedLiteral(n->kids[0], n->kids[i], s);
                    out += (i > 1 ? ", " : "") + (padded.empty() ? numericOperand(n, i, s, k) : padded);
                }
            }
            return "(" + out + "))";
        }
        case NK::IsNull: return "(" + expr(n->kids[0], s) + (n->neg ? " IS NOT NULL)" : " IS NULL)");
        case NK::Exists: return "EXISTS (" + query(n->sub, s, nullptr) + ")";
        case NK::Subq: {
            // a second row is ORA-01427: the column goes through an aggregate that counts rows,
            // in the sub-query itself or, where that would change its rows, around it
            int form = scalarForm(n->sub);
            if (form == 1) wraps_[n->sub->core->items[0].e].scalar = true;
            std::string sub = query(n->sub, s, nullptr);
            if (form != 2) return "(" + sub + ")";
            Query* first = n->sub;
            while (!first->core && first->left) first = first->left;
            const SelectItem& it = first->core->items[0];
            std::string col = !it.alias.empty() ? it.alias : it.e->kind == NK::Name ? it.e->parts.back() : it.heading;
            return "(SELECT ora_scalar(" + quotedSql(col) + ") FROM (" + sub + "))";
        }
        case NK::Tuple: return "(" + exprList(n->kids, s) + ")";
        case NK::Case: {
            std::string out = "CASE";
            size_t i = 0;
            if (n->hasOperand) out += " " + expr(n->kids[i++], s);
            size_t end = n->kids.size() - (n->hasElse ? 1 : 0);
            for (; i + 1 < end + 1 && i < end; i += 2) out += " WHEN " + expr(n->kids[i], s) + " THEN " + expr(n->kids[i + 1], s);
            if (n->hasElse) out += " ELSE " + expr(n->kids.back(), s);
            return out + " END";
        }
        case NK::Cast: {
            const std::string& t = n->typeText;
            std::string a = expr(n->kids[0], s);
            // A typed NULL keeps SQLite's own CAST, which gives the column the type's affinity: the
            // arms of a UNION ALL whose columns agree in affinity are flattened into the query
            // that reads them, so its unused columns are never computed.
            if (n->kids[0]->kind == NK::Null) {
                if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos)
                    return "CAST(NULL AS TEXT)";
                if (t.rfind("NUMBER", 0) == 0 || t.rfind("INT", 0) == 0 || t.rfind("FLOAT", 0) == 0 ||
                    t.rfind("DEC", 0) == 0 || t.rfind("NUMERIC", 0) == 0)
                    return "CAST(NULL AS NUMERIC)";
            }
            if (t.rfind("DATE", 0) == 0 || t.rfind("TIMESTAMP", 0) == 0)
                return isDateExpr(n->kids[0], s) ? a : "to_date(" + a + ")";
            if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos)
                return "ora_to_char(" + a + ")";
            if (t.rfind("NUMBER", 0) == 0 || t.rfind("INT", 0) == 0 || t.rfind("FLOAT", 0) == 0 ||
                t.rfind("DEC", 0) == 0 || t.rfind("NUMERIC", 0) == 0) {
                size_t comma = t.find(',');
                if (t.rfind("INT", 0) == 0 || (t.find('(') != std::string::npos && comma == std::string::npos))
                    return "round(to_number(" + a + "))";
                if (comma != std::string::npos) {
                    std::string scale = t.substr(comma + 1);
                    if (!scale.empty() && scale.back() == ')') scale.pop_back();
                    return "round(to_number(" + a + "), " + scale + ")";
                }
                return "to_number(" + a + ")";
            }
            throw OraError(ora::Unsupported, "CAST AS " + t + " is not supported by the stand-in database");
        }
        case NK::Extract: return "ora_extract(" + stringSql(n->op) + ", " + expr(n->kids[0], s) + ")";
        case NK::Trim: {
            const char* f = n->op == "LEADING" ? "ltrim(" : n->op == "TRAILING" ? "rtrim(" : "trim(";
            if (n->kids.size() == 1) return std::string(f) + expr(n->kids[0], s) + ")";
            return std::string(f) + expr(n->kids[1], s) + ", " + expr(n->kids[0], s) + ")";
        }
        case NK::Quantified: {
            std::string a = expr(n->kids[0], s);
            std::string list = n->sub ? query(n->sub, s, nullptr) : exprList(n->kids, s, 1);
            bool any = n->op2 != "ALL";
            if (any && n->op == "=") return "(" + a + " IN (" + list + "))";
            if (!any && n->op == "<>") return "(" + a + " NOT IN (" + list + "))";
            if (!n->sub) {
                // a list: expand into ORs / ANDs of comparisons
                std::string out;
                for (size_t i = 1; i < n->kids.size(); ++i) {
                    if (i > 1) out += any ? " OR " : " AND ";
                    out += a + " " + n->op + " " + expr(n->kids[i], s);
                }
                return "(" + out + ")";
            }
            throw OraError(ora::Unsupported, n->op + " " + n->op2 + " with a sub-query is not supported by the stand-in database");
        }
    }
    throw OraError(ora::MissingExpression, "missing expression");
}

// ---- types ----

FieldType Emitter::columnType(Node* n, Scope* s) {
    const auto& p = n->parts;
    const size_t k = p.size();
    std::string col = p.back();
    for (Scope* sc = s; sc; sc = sc->parent) {
        const Source* src = nullptr;
        if (k == 1)
            src = sc->byColumn(col);
        else if (k == 2)
            src = sc->byAlias(p[0]);
        else if (k == 3)
            src = sc->byAlias(p[1]);
        if (!src) continue;
        for (const auto& c : src->cols)
            if (c.first == col) return c.second;
        return FieldType::Unknown;
    }
    return FieldType::Unknown;
}

FieldType Emitter::typeOf(Node* n, Scope* s) {
    sql::NestingGuard g(depth_);
    switch (n->kind) {
        case NK::Name: {
            const auto& p = n->parts;
            if (p.size() == 1 && !n->quoted[0]) {
                const std::string& u = p[0];
                if (u == "SYSDATE" || u == "CURRENT_DATE" || u == "SYSTIMESTAMP" || u == "CURRENT_TIMESTAMP" ||
                    u == "LOCALTIMESTAMP")
                    return FieldType::DateTime;
                if (u == "USER") return FieldType::String;
                if (u == "ROWNUM") return FieldType::Integer;
            }
            FieldType t = columnType(n, s);
            if (t != FieldType::Unknown) return t;
            std::string full;
            if (p.size() >= 2 || (s && !s->byColumn(p[0])))
                if (const Routine* r = routineFor(p, p.size(), full)) return r->resultType;
            return FieldType::Unknown;
        }
        case NK::Func: {
            const auto& p = n->parts;
            if (p.size() == 1) {
                const std::string& u = p[0];
                auto arg = [&](size_t i) { return i < n->kids.size() ? typeOf(n->kids[i], s) : FieldType::Unknown; };
                if (u == "TO_DATE" || u == "ADD_MONTHS" || u == "LAST_DAY" || u == "NEXT_DAY" || u == "SYSDATE")
                    return FieldType::DateTime;
                if (u == "TRUNC" || u == "ROUND") {
                    if (arg(0) == FieldType::DateTime) return FieldType::DateTime;
                    if (n->kids.size() >= 2 && n->kids[1]->kind == NK::Str) return FieldType::DateTime;
                    // A number with decimals, whatever the first row holds: typed by its first
                    // value, ROUND(QUANTIDADE, 3) of a whole quantity made a field that took none.
                    return arg(0) == FieldType::Integer && n->kids.size() < 2 ? FieldType::Integer : FieldType::Float;
                }
                if (u == "NVL" || u == "COALESCE" || u == "GREATEST" || u == "LEAST" || u == "MAX" || u == "MIN" ||
                    u == "LAG" || u == "LEAD" || u == "FIRST_VALUE" || u == "LAST_VALUE" || u == "NULLIF") {
                    for (size_t i = 0; i < n->kids.size(); ++i) {
                        FieldType t = arg(i);
                        if (t != FieldType::Unknown) return t == FieldType::DateTime ? t : FieldType::Unknown;
                        if (n->kids[i]->kind != NK::Null && u != "NVL" && u != "COALESCE") break;
                    }
                    return FieldType::Unknown;
                }
                if (u == "NVL2") return arg(1) == FieldType::DateTime || arg(2) == FieldType::DateTime ? FieldType::DateTime : FieldType::Unknown;
                if (u == "DECODE") {
                    for (size_t i = 2; i < n->kids.size(); i += 2) {
                        if (n->kids[i]->kind == NK::Null) continue;
                        return arg(i) == FieldType::DateTime ? FieldType::DateTime : FieldType::Unknown;
                    }
                    if (n->kids.size() >= 4 && n->kids.size() % 2 == 0 && arg(n->kids.size() - 1) == FieldType::DateTime)
                        return FieldType::DateTime;
                    return FieldType::Unknown;
                }
                if (u == "TO_CHAR") return FieldType::String;
            }
            std::string full;
            if (p.size() >= 2)
                if (const Routine* r = routineFor(p, p.size(), full)) return r->resultType;
            return FieldType::Unknown;
        }
        case NK::Binary: {
            if (n->op != "+" && n->op != "-") return FieldType::Unknown;
            bool l = isDateExpr(n->kids[0], s), r = isDateExpr(n->kids[1], s);
            if (n->op == "-" && l && r) return FieldType::Unknown;
            return (l || (r && n->op == "+")) ? FieldType::DateTime : FieldType::Unknown;
        }
        case NK::Case: {
            size_t i = n->hasOperand ? 1 : 0;
            size_t end = n->kids.size() - (n->hasElse ? 1 : 0);
            for (; i + 1 < end + 1 && i < end; i += 2) {
                if (n->kids[i + 1]->kind == NK::Null) continue;
                return typeOf(n->kids[i + 1], s) == FieldType::DateTime ? FieldType::DateTime : FieldType::Unknown;
            }
            if (n->hasElse) return typeOf(n->kids.back(), s) == FieldType::DateTime ? FieldType::DateTime : FieldType::Unknown;
            return FieldType::Unknown;
        }
        case NK::Cast:
            return (n->typeText.rfind("DATE", 0) == 0 || n->typeText.rfind("TIMESTAMP", 0) == 0) ? FieldType::DateTime
                                                                                                 : FieldType::Unknown;
        case NK::Tuple: return n->kids.size() == 1 ? typeOf(n->kids[0], s) : FieldType::Unknown;
        case NK::Unary: return n->op == "NOT" ? FieldType::Unknown : typeOf(n->kids[0], s);
        case NK::Subq: {
            // the sub-query's single column; translated aside (binds are shared by name), once:
            // nested sub-queries would otherwise be translated twice per level
            if (auto known = subqueryTypes_.find(n); known != subqueryTypes_.end()) return known->second;
            Cols cols;
            size_t saved = tr_.paramNames.size();
            auto savedBinds = binds_;
            auto savedNumeric = tr_.numericParams;
            query(n->sub, s, &cols);
            tr_.paramNames.resize(saved);
            tr_.numericParams = std::move(savedNumeric);
            binds_ = std::move(savedBinds);
            return subqueryTypes_[n] = cols.size() == 1 ? cols[0].second : FieldType::Unknown;
        }
        default: return FieldType::Unknown;
    }
}

// ---- analysis helpers ----

bool Emitter::hasAggregate(Node* n) {
    sql::NestingGuard g(depth_);
    if (!n) return false;
    if (n->kind == NK::Func && n->parts.size() == 1 && isAggregateName(n->parts[0]) && !n->over) return true;
    for (Node* k : n->kids)
        if (hasAggregate(k)) return true;
    return false;
}

bool Emitter::hasNextval(Node* n) {
    sql::NestingGuard g(depth_);
    if (!n) return false;
    if (n->kind == NK::Name && n->parts.size() >= 2 && !n->quoted.back() && n->parts.back() == "NEXTVAL") return true;
    for (Node* k : n->kids)
        if (hasNextval(k)) return true;
    return false;
}

// The views a hint comment names in NO_MERGE(v), upper-cased (the hint comment opens with "/*+").
std::vector<std::string> Emitter::noMergeViews(const std::string& comments) {
    std::vector<std::string> views;
    for (size_t h = comments.find("/*+"); h != std::string::npos; h = comments.find("/*+", h + 3)) {
        const size_t fim = comments.find("*/", h + 3);
        std::string hint = comments.substr(h + 3, fim == std::string::npos ? std::string::npos : fim - h - 3);
        for (char& ch : hint) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        for (size_t k = hint.find("NO_MERGE"); k != std::string::npos; k = hint.find("NO_MERGE", k + 8)) {
            size_t i = hint.find_first_not_of(' ', k + 8);
            if (i == std::string::npos || hint[i] != '(') continue;
            const size_t fecha = hint.find(')', i);
            if (fecha == std::string::npos) break;
            std::string v = hint.substr(i + 1, fecha - i - 1);
            v.erase(0, v.find_first_not_of(' '));
            v.erase(v.find_last_not_of(' ') + 1);
            if (!v.empty()) views.push_back(v);
        }
    }
    return views;
}

void Emitter::keepView(const std::vector<FromItem*>& from, const std::string& alias) {
    std::vector<FromItem*> pilha(from.begin(), from.end());
    while (!pilha.empty()) {
        FromItem* f = pilha.back();
        pilha.pop_back();
        if (f->kind == FromItem::Join) {
            pilha.push_back(f->left);
            pilha.push_back(f->right);
        } else if (f->kind == FromItem::Sub && !f->aliasQuoted && f->alias == alias) {
            unmerged_.insert(f->sub);
        }
    }
}

bool Emitter::hasRownum(Node* n) {
    sql::NestingGuard g(depth_);
    if (!n) return false;
    if (n->kind == NK::Name && n->parts.size() == 1 && !n->quoted[0] && n->parts[0] == "ROWNUM") return true;
    for (Node* k : n->kids)
        if (hasRownum(k)) return true;
    for (Node* k : n->partition)
        if (hasRownum(k)) return true;
    if (n->windowOrder)
        for (auto& o : *n->windowOrder)
            if (hasRownum(o.e)) return true;
    return false;
}

void Emitter::collectColumns(Node* n, std::vector<Node*>& out) {
    sql::NestingGuard g(depth_);
    if (!n) return;
    if (n->kind == NK::Name) {
        const auto& p = n->parts;
        bool pseudo = p.size() == 1 && !n->quoted[0] &&
                      (p[0] == "ROWNUM" || p[0] == "SYSDATE" || p[0] == "USER" || p[0] == "ROWID");
        bool seq = !n->quoted.back() && (p.back() == "NEXTVAL" || p.back() == "CURRVAL");
        if (!pseudo && !seq) out.push_back(n);
        return;
    }
    for (Node* k : n->kids) collectColumns(k, out);
    for (Node* k : n->partition) collectColumns(k, out);
    if (n->windowOrder)
        for (auto& o : *n->windowOrder) collectColumns(o.e, out);
}

int Emitter::topOf(Node* n, Scope& s) {
    const auto& p = n->parts;
    const Source* src = nullptr;
    if (p.size() >= 2) {
        src = s.byAlias(p[p.size() - 2]);
    } else {
        bool amb = false;
        src = s.byColumn(p[0], &amb);
        if (amb) {
            std::string q = '"' + p[0] + '"';
            throw OraError(918, "column ambiguously defined");
        }
    }
    return src ? src->top : -1;
}

void Emitter::collectRefs(Node* n, Scope& s, std::vector<int>& marked, std::vector<int>& others, int& rownums) {
    sql::NestingGuard g(depth_);
    if (!n) return;
    if (n->kind == NK::Name) {
        if (n->parts.size() == 1 && !n->quoted[0] && n->parts[0] == "ROWNUM") {
            ++rownums;
            return;
        }
        int t = topOf(n, s);
        if (n->outer) {
            if (t < 0) throw OraError(ora::InvalidIdentifier, '"' + n->parts.back() + "\": invalid identifier");
            marked.push_back(t);
        } else if (t >= 0) {
            others.push_back(t);
        }
        return;
    }
    for (Node* k : n->kids) collectRefs(k, s, marked, others, rownums);
    for (Node* k : n->partition) collectRefs(k, s, marked, others, rownums);
}

bool Emitter::rownumLimit(Node* c, std::string& limit, Scope* s) {
    if (c->kind != NK::Binary) return false;
    auto isRn = [](Node* x) {
        return x->kind == NK::Name && x->parts.size() == 1 && !x->quoted[0] && x->parts[0] == "ROWNUM";
    };
    Node* l = c->kids[0];
    Node* r = c->kids[1];
    std::string op = c->op;
    if (isRn(r) && !isRn(l)) {
        std::swap(l, r);
        if (op == "<") op = ">";
        else if (op == ">") op = "<";
        else if (op == "<=") op = ">=";
        else if (op == ">=") op = "<=";
    }
    if (!isRn(l) || hasRownum(r)) return false;
    std::string v;
    if (r->kind == NK::Num) {
        double x = std::atof(r->text.c_str());
        long long whole = (long long)x;
        if (op == "=") v = (x == 1) ? "1" : "0";
        else if (op == "<=") v = std::to_string(x < 0 ? 0 : whole);
        else if (op == "<") v = std::to_string(x <= 0 ? 0 : (double(whole) == x ? whole - 1 : whole));
        // the first row would be number 1: past 1 no row ever gets a number
        else if (op == ">") v = x < 1 ? "-1" : "0";
        else if (op == ">=") v = x <= 1 ? "-1" : "0";
        else return false;
        if (v == "-1") return true;  // every row
    } else {
        std::string e = expr(r, s);
        if (op == "=") v = "(CASE WHEN " + e + " = 1 THEN 1 ELSE 0 END)";
        else if (op == "<=") v = "CAST(" + e + " AS INTEGER)";
        else if (op == "<") v = "(CAST(ceil(" + e + ") AS INTEGER) - 1)";
        else if (op == ">") v = "(CASE WHEN " + e + " < 1 THEN 9223372036854775807 ELSE 0 END)";
        else if (op == ">=") v = "(CASE WHEN " + e + " <= 1 THEN 9223372036854775807 ELSE 0 END)";
        else return false;
    }
    limit = limit.empty() ? v : "min(" + limit + ", " + v + ")";
    return true;
}

// ---- inline forms of NVL / DECODE / FROM DUAL ----

// The stored table column `n` names, or nullptr (a pseudo column, a sub-query's or view's column,
// an alias of the select list ...).
const ColumnInfo* Emitter::tableColumn(Node* n, Scope* s) {
    if (n->kind != NK::Name || inOrderBy_ || remapScope_) return nullptr;
    const auto& p = n->parts;
    const size_t k = p.size();
    if (k == 0 || k > 3) return nullptr;
    const std::string& last = p.back();
    if (!n->quoted.back() && (last == "ROWID" || last == "NEXTVAL" || last == "CURRVAL")) return nullptr;
    if (k == 1 && !n->quoted[0]) {
        static const std::unordered_set<std::string> pseudo = {"ROWNUM", "SYSDATE", "CURRENT_DATE", "SYSTIMESTAMP",
                                                               "CURRENT_TIMESTAMP", "LOCALTIMESTAMP", "USER", "LEVEL"};
        if (pseudo.count(last)) return nullptr;
    }
    for (Scope* sc = s; sc; sc = sc->parent) {
        const Source* src = k == 1 ? sc->byColumn(last) : sc->byAlias(p[k - 2]);
        if (!src) continue;
        if (!src->table || (k == 3 && src->tableName != p[0] + "." + p[1])) return nullptr;
        return src->table->column(last);
    }
    return nullptr;
}

// Values that are never '' here: literals ('' is written as NULL), binds ('' is bound as NULL)
// and stored columns (they were written through those). Functions and || could give ''.
bool Emitter::neverEmpty(Node* n, Scope* s) {
    switch (n->kind) {
        case NK::Num:
        case NK::Str:
        case NK::Null:
        case NK::Bind: return true;
        case NK::Unary: return (n->op == "-" || n->op == "+") && n->kids[0]->kind == NK::Num;
        case NK::Name: return tableColumn(n, s) != nullptr;
        default: return false;
    }
}

// NVL(a, b) / COALESCE(a, ...) as SQLite's inline ifnull when a is a column or a bind: ifnull
// differs from nvl() only for '', which such values never hold.
std::string Emitter::inlineNvl(Node* n, Scope* s) {
    const auto& k = n->kids;
    const bool nvl = n->parts[0] == "NVL";
    if (k.size() < 2 || (nvl && k.size() != 2)) return {};
    if (k[0]->kind != NK::Bind && !tableColumn(k[0], s)) return {};
    if (k.size() == 2) {
        // nvl() also turns a '' second value into NULL
        if (!neverEmpty(k[1], s)) return {};
        return "ifnull(" + expr(k[0], s) + ", " + expr(k[1], s) + ")";
    }
    std::string a = expr(k[0], s);
    return "ifnull(" + a + ", coalesce(" + exprList(k, s, 1) + "))";
}

// DECODE(x, s1, r1, ... [, d]) as CASE x WHEN s1 THEN r1 ... END when x is a stored column and
// every s a literal of its kind: the column's affinity then compares as Oracle does. NULL search
// values (NULL matches NULL in DECODE) and number/text mixes (compared as numbers under the
// session's NLS) stay with decode().
std::string Emitter::decodeCase(Node* n, Scope* s) {
    const auto& k = n->kids;
    if (k.size() < 3) return {};
    const ColumnInfo* col = tableColumn(k[0], s);
    if (!col) return {};
    // SQLite's affinity rules on the declared type
    std::string d = upperAscii(col->declType);
    auto has = [&](const char* w) { return d.find(w) != std::string::npos; };
    enum { None, Number, Text } kind = None;
    if (has("INT")) kind = Number;
    else if (has("CHAR") || has("CLOB") || has("TEXT")) kind = Text;
    else if (d.empty() || has("BLOB")) kind = None;
    else kind = Number;  // REAL or NUMERIC
    if (kind == Number && col->type != FieldType::Integer && col->type != FieldType::Float) kind = None;
    if (kind == Text && col->type != FieldType::String) kind = None;
    if (kind == None) return {};
    auto literalKind = [](Node* v) {
        if (v->kind == NK::Num) return Number;
        if (v->kind == NK::Unary && (v->op == "-" || v->op == "+") && v->kids[0]->kind == NK::Num) return Number;
        if (v->kind == NK::Str && !v->text.empty()) return Text;
        return None;
    };
    const size_t pairsEnd = k.size() - (k.size() % 2 == 0 ? 1 : 0);
    for (size_t i = 1; i + 1 < k.size(); i += 2) {
        if (literalKind(k[i]) != kind) return {};
        if (!neverEmpty(k[i + 1], s)) return {};  // decode() turns a '' result into NULL
    }
    if (pairsEnd < k.size() && !neverEmpty(k.back(), s)) return {};
    std::string out = "CASE " + expr(k[0], s);
    for (size_t i = 1; i + 1 < k.size(); i += 2) out += " WHEN " + expr(k[i], s) + " THEN " + expr(k[i + 1], s);
    if (pairsEnd < k.size()) out += " ELSE " + expr(k.back(), s);
    return out + " END";
}

// Whether anything may read DUAL's row: its column, ROWID or ROWNUM (checked through
// sub-queries too, which may refer to it).
bool Emitter::readsDual(Node* n) {
    sql::NestingGuard g(depth_);
    if (!n) return false;
    if (n->kind == NK::Name && !n->parts.empty()) {
        const std::string& last = n->parts.back();
        if (last == "DUMMY" || last == "ROWID" || last == "ROWNUM") return true;
    }
    for (Node* k : n->kids)
        if (readsDual(k)) return true;
    for (Node* k : n->partition)
        if (readsDual(k)) return true;
    if (n->windowOrder)
        for (auto& o : *n->windowOrder)
            if (readsDual(o.e)) return true;
    return n->sub && readsDual(n->sub);
}

bool Emitter::readsDual(FromItem* f) {
    sql::NestingGuard g(depth_);
    if (!f) return false;
    if (f->kind == FromItem::Sub) return readsDual(f->sub);
    if (f->kind == FromItem::TableFunc) return readsDual(f->func);
    if (f->kind == FromItem::Join) return readsDual(f->left) || readsDual(f->right) || readsDual(f->on);
    return false;
}

bool Emitter::readsDual(Query* q) {
    sql::NestingGuard g(depth_);
    if (!q) return false;
    for (auto& w : q->with)
        if (readsDual(w.second)) return true;
    for (auto& o : q->orderBy)
        if (readsDual(o.e)) return true;
    if (readsDual(q->left) || readsDual(q->right)) return true;
    if (Core* c = q->core) {
        for (auto& it : c->items)
            if (readsDual(it.e)) return true;
        for (FromItem* f : c->from)
            if (readsDual(f)) return true;
        for (Node* g : c->groupBy)
            if (readsDual(g)) return true;
        if (readsDual(c->where) || readsDual(c->having)) return true;
    }
    return false;
}

// DUAL alone in the FROM list, its row read by nothing: the same as SQLite's SELECT without FROM.
bool Emitter::dualOnly(Core* c, const Scope& scope, const std::vector<OrderItem>* orderBy) {
    if (c->from.size() != 1 || c->from[0]->kind != FromItem::Table || scope.sources.size() != 1) return false;
    const Source& src = scope.sources[0];
    if (!src.table || src.tableName != "DUAL") return false;
    if (!c->groupBy.empty() || c->having) return false;
    for (auto& it : c->items)
        if (it.e->kind == NK::Star || readsDual(it.e)) return false;
    if (readsDual(c->where)) return false;
    if (orderBy)
        for (auto& o : *orderBy)
            if (readsDual(o.e)) return false;
    return true;
}

// ---- FROM ----

void Emitter::registerSources(FromItem* f, Scope& scope, int top) {
    sql::NestingGuard g(depth_);
    switch (f->kind) {
        case FromItem::Join:
            registerSources(f->left, scope, top);
            registerSources(f->right, scope, top);
            return;
        case FromItem::Table: {
            Source src;
            src.top = top;
            const auto& p = f->name;
            std::string shortName = p.back();
            src.alias = f->alias.empty() ? shortName : f->alias;
            if (p.size() == 1 && ctes_.count(p[0])) {
                src.cols = ctes_[p[0]];
                src.known = true;
            } else {
                const TableInfo* t = nullptr;
                if (p.size() == 1)
                    t = cat_.resolve(p[0], schema_);
                else if (p.size() == 2)
                    t = cat_.table(p[0] + "." + p[1]);
                else
                    throw OraError(ora::Unsupported, "database links are not supported by the stand-in database");
                // a qualified X.DUAL the file does not hold is the one-row DUAL
                if (!t && p.size() == 2 && p[1] == "DUAL") t = cat_.table("DUAL");
                if (t) {
                    src.tableName = t->name;
                    if (!t->isView) src.table = t;
                    for (const auto& c : t->columns) src.cols.emplace_back(c.name, c.type);
                    src.known = true;
                } else if (p.size() == 2) {
                    src.tableName = p[0] + "." + p[1];
                }
            }
            scope.sources.push_back(std::move(src));
            return;
        }
        case FromItem::Sub: {
            Source src;
            src.top = top;
            src.alias = f->alias;
            src.sql = query(f->sub, scope.parent, &src.cols);
            src.known = true;
            scope.sources.push_back(std::move(src));
            return;
        }
        case FromItem::TableFunc: {
            Source src;
            src.top = top;
            src.alias = f->alias;
            std::string n;
            for (size_t i = 0; i < f->func->parts.size(); ++i) n += (i ? "." : "") + f->func->parts[i];
            const Registry& reg = Registry::instance();
            const TableFunction* tf = reg.tableFunction(n);
            if (!tf && !schema_.empty()) tf = reg.tableFunction(schema_ + "." + n);
            if (!tf) invalidIdentifier(f->func->parts, f->func->parts.size());
            for (const auto& c : tf->columns) src.cols.emplace_back(upperAscii(c.first), c.second);
            src.tableName = upperAscii(tf->name.empty() ? n : tf->name);
            src.known = true;
            scope.sources.push_back(std::move(src));
            return;
        }
    }
}

std::string Emitter::tableSql(FromItem* f, Source* src) {
    switch (f->kind) {
        case FromItem::Table: {
            const auto& p = f->name;
            std::string out;
            if (p.size() == 1 && ctes_.count(p[0])) {
                out = identSql(p[0], f->nameQuoted[0]);
                if (!f->alias.empty()) out += " AS " + identSql(f->alias, f->aliasQuoted);
                return out;
            }
            std::string table = src && !src->tableName.empty() ? src->tableName : "";
            if (table.empty()) {
                out = identSql(p[0], f->nameQuoted[0]);
                if (!f->alias.empty()) out += " AS " + identSql(f->alias, f->aliasQuoted);
                return out;
            }
            out = quotedSql(table);
            std::string alias = f->alias.empty() ? p.back() : f->alias;
            bool aq = f->alias.empty() ? f->nameQuoted.back() : f->aliasQuoted;
            if (alias != table) out += " AS " + identSql(alias, aq);
            return out;
        }
        case FromItem::Sub: {
            std::string out = "(" + (src ? src->sql : std::string()) + ")";
            if (!f->alias.empty()) out += " AS " + identSql(f->alias, f->aliasQuoted);
            return out;
        }
        default: return {};
    }
}

std::string Emitter::orderSql(const std::vector<OrderItem>& items, Scope* s) {
    std::string out;
    ++inOrderBy_;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        out += expr(items[i].e, s);
        if (items[i].desc) out += " DESC";
        int nulls = items[i].nulls ? items[i].nulls : (items[i].desc ? 1 : 2);
        out += nulls == 1 ? " NULLS FIRST" : " NULLS LAST";
    }
    --inOrderBy_;
    return out;
}

// ---- queries ----

std::string Emitter::operand(Query* q, Scope* parent, Cols* out) {
    std::string sql = query(q, parent, out);
    bool plainCore = q->core && q->orderBy.empty() && q->with.empty() &&
                     sql.find(" LIMIT ") == std::string::npos;
    if (plainCore) return sql;
    return "SELECT * FROM (" + sql + ")";
}

std::string Emitter::query(Query* q, Scope* parent, Cols* out) {
    sql::NestingGuard g(depth_);
    struct Level {
        int& n;
        explicit Level(int& x) : n(++x) {}
        ~Level() { --n; }
    } level(queryDepth_);
    std::string sql;
    if (!q->with.empty()) {
        sql = "WITH ";
        for (size_t i = 0; i < q->with.size(); ++i) {
            Cols cols;
            std::string body = query(q->with[i].second, parent, &cols);
            if (i) sql += ", ";
            sql += identSql(q->with[i].first) + " AS (" + body + ")";
            ctes_[q->with[i].first] = cols;
        }
        sql += " ";
    }
    Cols local;
    Cols* cols = out ? out : &local;
    if (q->core) {
        Scope scope;
        scope.parent = parent;
        std::string limit, order;
        sql += core(q->core, scope, cols, limit, &q->orderBy, order);
        if (!order.empty()) sql += " ORDER BY " + order;
        // a nested ROWNUM limit: SQLite 3.40 flattens a sub-query with LIMIT into an outer query
        // with ORDER BY and then limits the outer's sorted rows; a sub-query with OFFSET stays
        if (!limit.empty()) sql += " LIMIT " + limit + (queryDepth_ > 1 || unmerged_.count(q) ? " OFFSET 0" : "");
        else if (unmerged_.count(q)) sql += " LIMIT -1 OFFSET 0";
        else if (!order.empty() && keepOrder_.count(q)) sql += " LIMIT -1";
        return sql;
    }
    if (!q->setOp.empty()) {
        // A set operation on the left stays unwrapped: set operators bind alike and from the left
        // in Oracle and in SQLite, and a sub-select per branch would nest SQLite's parser deeper
        Query* lq = q->left;
        const bool flatLeft = !lq->core && !lq->setOp.empty() && lq->orderBy.empty() && lq->with.empty();
        std::string l = flatLeft ? query(lq, parent, cols) : operand(lq, parent, cols);
        Cols rc;
        std::string r = operand(q->right, parent, &rc);
        // a column is a date when either side is (NULL in the first branch, dates in the second)
        for (size_t i = 0; i < cols->size() && i < rc.size(); ++i)
            if ((*cols)[i].second == FieldType::Unknown) (*cols)[i].second = rc[i].second;
        sql += l + " " + (q->setOp == "MINUS" ? std::string("EXCEPT") : q->setOp) + " " + r;
    } else if (q->left) {
        sql += "SELECT * FROM (" + query(q->left, parent, cols) + ")";
    }
    if (!q->orderBy.empty()) {
        // over a set operation the items name result columns: by position or by name
        Scope outScope;
        outScope.parent = nullptr;
        Source src;
        src.cols = *cols;
        src.known = true;
        outScope.sources.push_back(src);
        sql += " ORDER BY " + orderSql(q->orderBy, &outScope);
        if (keepOrder_.count(q) && !unmerged_.count(q)) sql += " LIMIT -1";
    }
    if (unmerged_.count(q)) sql += " LIMIT -1 OFFSET 0";
    return sql;
}

std::string Emitter::core(Core* c, Scope& scope, Cols* out, std::string& limit, std::vector<OrderItem>* orderBy,
                          std::string& orderText) {
    if (c->distinct)
        for (auto& it : c->items)
            if (hasNextval(it.e)) throw OraError(2287, "sequence number not allowed here");
    // ROWNUM numbers the rows of a sorted sub-query in its order; SQLite may drop a sub-query's
    // ORDER BY (or flatten it away) unless the sub-query has a LIMIT of its own
    bool rownum = hasRownum(c->where);
    for (auto& it : c->items) rownum = rownum || hasRownum(it.e);
    if (rownum)
        for (FromItem* f : c->from)
            if (f->kind == FromItem::Sub && !f->sub->orderBy.empty()) keepOrder_.insert(f->sub);
    // Oracle's NO_MERGE(v) hint keeps the view v a query of its own (with OFFSET 0, which SQLite
    // never flattens): its columns are computed once per row however often the query over it
    // names them, and a sorted one keeps its order, so a query that joins its rows by key in the
    // order they come (v first, joined with CROSS JOIN) reads them sorted.
    for (const std::string& v : noMergeViews(c->comments)) keepView(c->from, v);
    // sources first, so that every expression can see every table of the FROM list
    for (size_t i = 0; i < c->from.size(); ++i) registerSources(c->from[i], scope, int(i));

    // WHERE: ROWNUM limits and (+) join conditions are taken out of the conjunction
    std::vector<Node*> conj;
    if (c->where) {
        std::vector<Node*> stack{c->where};
        while (!stack.empty()) {
            Node* x = stack.back();
            stack.pop_back();
            if (x->kind == NK::Binary && x->op == "AND") {
                stack.push_back(x->kids[1]);
                stack.push_back(x->kids[0]);
            } else if (x->kind == NK::Tuple && x->kids.size() == 1 && x->kids[0]->kind == NK::Binary &&
                       x->kids[0]->op == "AND") {
                stack.push_back(x->kids[0]);
            } else {
                conj.push_back(x);
            }
        }
    }
    const size_t n = c->from.size();
    std::vector<std::vector<Node*>> joinConds(n);
    std::vector<std::vector<int>> deps(n);
    std::vector<bool> optional(n, false);
    std::vector<Node*> rest;
    bool limited = false;
    for (Node* x : conj) {
        std::vector<int> marked, others;
        int rownums = 0;
        collectRefs(x, scope, marked, others, rownums);
        if (rownums) {
            if (!marked.empty() || !rownumLimit(x, limit, &scope))
                throw OraError(ora::Unsupported, "ROWNUM in this condition is not supported");
            limited = true;
            continue;
        }
        if (marked.empty()) {
            rest.push_back(x);
            continue;
        }
        std::sort(marked.begin(), marked.end());
        marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
        if (marked.size() > 1) throw OraError(1468, "a predicate may reference only one outer-joined table");
        std::function<bool(Node*, bool)> underOr = [&](Node* y, bool inOr) -> bool {
            sql::NestingGuard g(depth_);
            if (y->kind == NK::Name) return inOr && y->outer;
            bool o = inOr || (y->kind == NK::Binary && y->op == "OR");
            for (Node* k : y->kids)
                if (underOr(k, o)) return true;
            return false;
        };
        if (underOr(x, false)) throw OraError(1719, "outer join operator (+) not allowed in operand of OR or IN");
        int t = marked[0];
        optional[t] = true;
        joinConds[t].push_back(x);
        for (int o : others)
            if (o != t) deps[t].push_back(o);
    }

    // the FROM list: inner tables as written, then each outer-joined table once all it depends on
    std::vector<std::string> fromText(n);
    {
        size_t k = 0;
        for (size_t i = 0; i < n; ++i) {
            // sources of item i are contiguous from k
            std::function<std::string(FromItem*)> build = [&](FromItem* f) -> std::string {
                sql::NestingGuard g(depth_);
                if (f->kind == FromItem::Join) {
                    std::string l = build(f->left);
                    std::string r = build(f->right);
                    std::string s = l + " " + f->joinType + " " + r;
                    if (f->on) s += " ON " + expr(f->on, &scope);
                    if (!f->usingCols.empty()) {
                        s += " USING (";
                        for (size_t u = 0; u < f->usingCols.size(); ++u) s += (u ? ", " : "") + identSql(f->usingCols[u]);
                        s += ")";
                    }
                    return s;
                }
                Source* src = k < scope.sources.size() ? &scope.sources[k] : nullptr;
                ++k;
                if (f->kind == FromItem::TableFunc) {
                    std::string s = quotedSql(src ? src->tableName : std::string()) + "(" +
                                    exprList(f->func->kids, &scope) + ")";
                    if (!f->alias.empty()) s += " AS " + identSql(f->alias, f->aliasQuoted);
                    return s;
                }
                return tableSql(f, src);
            };
            FromItem* item = c->from[i];
            bool join = item->kind == FromItem::Join;
            fromText[i] = build(item);
            if (join && optional[i]) fromText[i] = "(" + fromText[i] + ")";
        }
    }
    std::string from;
    std::vector<bool> placed(n, false);
    std::vector<size_t> order;
    for (size_t i = 0; i < n; ++i)
        if (!optional[i]) {
            if (!from.empty()) from += ", ";
            from += fromText[i];
            placed[i] = true;
            order.push_back(i);
        }
    if (from.empty() && n > 0) throw OraError(1416, "two tables cannot be outer-joined to each other");
    // DUAL's one row read for nothing costs a read transaction: SQLite selects without FROM
    if (dualOnly(c, scope, orderBy)) from.clear();
    for (;;) {
        bool progress = false, pending = false;
        for (size_t i = 0; i < n; ++i) {
            if (placed[i]) continue;
            pending = true;
            bool ready = true;
            for (int d : deps[i])
                if (!placed[size_t(d)]) ready = false;
            if (!ready) continue;
            std::string on;
            for (size_t j = 0; j < joinConds[i].size(); ++j) on += (j ? " AND " : "") + expr(joinConds[i][j], &scope);
            from += " LEFT JOIN " + fromText[i] + " ON " + on;
            placed[i] = true;
            order.push_back(i);
            progress = true;
        }
        if (!pending) break;
        if (!progress) throw OraError(1416, "two tables cannot be outer-joined to each other");
    }
    bool reordered = false;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != i) reordered = true;

    // ROWNUM before grouping (max(ROWNUM) ... GROUP BY): number the joined rows in a derived table
    bool rownumInAggregate = false;
    for (auto& it : c->items)
        if (hasRownum(it.e) && (hasAggregate(it.e) || !c->groupBy.empty())) rownumInAggregate = true;
    bool aggregate = !c->groupBy.empty() || c->distinct || c->having;
    for (auto& it : c->items)
        if (hasAggregate(it.e)) aggregate = true;

    // SQLite nests a flat run of ANDs a level per term (at most 1000): a long conjunction goes in
    // parenthesised groups, a level per group.
    std::vector<std::string> terms;
    terms.reserve(rest.size());
    for (Node* r : rest) terms.push_back(expr(r, &scope));
    constexpr size_t kGroup = 64;
    while (terms.size() > kGroup) {
        std::vector<std::string> groups;
        for (size_t from = 0; from < terms.size(); from += kGroup) {
            std::string g = "(";
            for (size_t i = from; i < std::min(terms.size(), from + kGroup); ++i) g += (i > from ? " AND " : "") + terms[i];
            groups.push_back(g + ")");
        }
        terms = std::move(groups);
    }
    std::string where;
    for (size_t i = 0; i < terms.size(); ++i) where += (i ? " AND " : "") + terms[i];

    if (rownumInAggregate || (limited && aggregate)) {
        std::vector<Node*> refs;
        for (auto& it : c->items) collectColumns(it.e, refs);
        for (Node* g : c->groupBy) collectColumns(g, refs);
        collectColumns(c->having, refs);
        if (orderBy)
            for (auto& o : *orderBy) collectColumns(o.e, refs);
        std::string inner = "SELECT ";
        std::map<std::string, std::string> remap;
        int k = 0;
        for (Node* r : refs) {
            std::string key = r->src.empty() ? r->parts.back() : r->src;
            if (remap.count(key)) continue;
            std::string text = expr(r, &scope);
            std::string col = "ORA_C" + std::to_string(++k);
            remap[key] = col;
            inner += text + " AS " + col + ", ";
        }
        inner += "row_number() OVER () AS ORA_ROWNUM";
        if (!from.empty()) inner += " FROM " + from;
        if (!where.empty()) inner += " WHERE " + where;
        if (limited && !limit.empty()) inner += " LIMIT " + limit;
        limit.clear();
        from = "(" + inner + ")";
        where.clear();
        remapScope_ = &scope;
        remap_ = std::move(remap);
        reordered = true;  // `*` cannot be used over the derived table
    }

    // select list
    std::string items;
    inSelectList_ = true;
    for (auto& it : c->items) {
        if (!items.empty()) items += ", ";
        if (it.e->kind == NK::Star) {
            const Source* only = nullptr;
            std::vector<const Source*> srcs;
            if (!it.e->parts.empty()) {
                only = scope.byAlias(it.e->parts.back());
                if (!only && it.e->parts.size() >= 2) only = scope.byAlias(it.e->parts.back());
                if (only) srcs.push_back(only);
            } else {
                for (const auto& s : scope.sources) srcs.push_back(&s);  // in the order written
            }
            bool known = !srcs.empty();
            for (auto* s : srcs)
                if (!s->known) known = false;
            if (known) {
                bool first = true;
                for (auto* s : srcs)
                    for (const auto& col : s->cols) {
                        if (!first) items += ", ";
                        first = false;
                        std::string ref = s->alias.empty() ? identSql(col.first) : identSql(s->alias) + "." + identSql(col.first);
                        if (remapScope_ == &scope) ref = identSql(col.first);
                        items += ref + " AS " + quotedSql(col.first);
                        out->emplace_back(col.first, col.second);
                    }
                if (first) items += "NULL";
            } else {
                if (reordered && it.e->parts.empty())
                    throw OraError(ora::Unsupported, "SELECT * over outer-joined tables of unknown columns is not supported");
                items += expr(it.e, &scope);
                out->clear();
                out->emplace_back("*", FieldType::Unknown);  // the names come from the result
            }
            continue;
        }
        std::string e = expr(it.e, &scope);
        std::string colName = it.alias;
        if (colName.empty()) {
            if (it.e->kind == NK::Name)
                colName = it.e->parts.back();
            else
                colName = it.heading;
        }
        items += e + " AS " + quotedSql(colName);
        out->emplace_back(colName, typeOf(it.e, &scope));
    }
    inSelectList_ = false;

    std::string sql = "SELECT ";
    if (!c->comments.empty()) sql += c->comments;
    if (c->distinct) sql += "DISTINCT ";
    sql += items;
    if (!from.empty()) sql += " FROM " + from;
    if (!where.empty()) sql += " WHERE " + where;
    if (!c->groupBy.empty()) sql += " GROUP BY " + exprList(c->groupBy, &scope);
    if (c->having) sql += " HAVING " + expr(c->having, &scope);
    if (orderBy && !orderBy->empty()) orderText = orderSql(*orderBy, &scope);
    remapScope_ = nullptr;
    remap_.clear();
    return sql;
}

// ---- DML ----

std::string Emitter::dml(Dml* d) {
    Scope scope;
    registerSources(d->target, scope, 0);
    Source* src = scope.sources.empty() ? nullptr : &scope.sources[0];
    std::string target = tableSql(d->target, src);
    if (d->verb == "INSERT") {
        // SQLite takes no alias on INSERT's table
        std::string table = src && !src->tableName.empty() ? quotedSql(src->tableName)
                                                            : identSql(d->target->name[0], d->target->nameQuoted[0]);
        std::string sql = "INSERT INTO " + table;
        // the written columns with their rules (none for a table the catalog does not know)
        const TableInfo* info = src ? src->table : nullptr;
        std::vector<const ColumnInfo*> targets;
        if (info) {
            if (d->cols.empty())
                for (const auto& c : info->columns) targets.push_back(&c);
            else
                for (const auto& c : d->cols) targets.push_back(info->column(c));
        }
        std::vector<std::string> names = d->cols;
        if (names.empty() && info)
            for (const auto& c : info->columns) names.push_back(c.name);
        if (!names.empty()) {
            sql += " (";
            for (size_t i = 0; i < names.size(); ++i) sql += (i ? ", " : "") + identSql(names[i]);
            sql += ")";
        }
        if (d->select) {
            std::string select = query(d->select, nullptr, nullptr);
            if (!info) return sql + " " + select;
            // the query's columns by position, each made to fit its target column
            std::string list, values;
            for (size_t i = 0; i < targets.size(); ++i) {
                std::string c = "ORA_C" + std::to_string(i + 1);
                list += (i ? ", " : "") + c;
                values += (i ? ", " : "") + (targets[i] ? storeSql(*targets[i], info->name, c) : c);
            }
            return sql + " WITH ORA_INS(" + list + ") AS (" + select + ") SELECT " + values + " FROM ORA_INS";
        } else {
            Scope empty;
            sql += " VALUES ";
            for (size_t r = 0; r < d->values.size(); ++r) {
                sql += r ? ", (" : "(";
                const auto& row = d->values[r];
                for (size_t i = 0; i < row.size(); ++i) {
                    if (i) sql += ", ";
                    const ColumnInfo* c = i < targets.size() ? targets[i] : nullptr;
                    if (c && c->store != ColumnInfo::Store::None && row[i]->kind == NK::Bind) {
                        // the row is always written: the rule applies as the value is bound, to
                        // a parameter of its own (the same name may be used elsewhere)
                        tr_.paramNames.push_back(row[i]->text);
                        tr_.bindRules.resize(tr_.paramNames.size());
                        BindRule& rule = tr_.bindRules.back();
                        rule.store = c->store;
                        rule.precision = c->precision;
                        rule.scale = c->scale;
                        rule.column = columnPath(info->name, c->name);
                        sql += "?" + std::to_string(tr_.paramNames.size());
                        continue;
                    }
                    sql += c ? store(*c, info->name, row[i], &empty) : expr(row[i], &empty);
                }
                sql += ")";
            }
        }
        return sql;
    }
    if (d->verb == "UPDATE") {
        std::string sql = "UPDATE " + target + " SET ";
        const TableInfo* info = src ? src->table : nullptr;
        for (size_t i = 0; i < d->sets.size(); ++i) {
            const auto& a = d->sets[i];
            if (i) sql += ", ";
            if (a.cols.size() == 1) {
                sql += identSql(a.cols[0]);
                const ColumnInfo* c = info ? info->column(a.cols[0]) : nullptr;
                std::string v = c ? store(*c, info->name, a.value, &scope) : expr(a.value, &scope);
                // Oracle's own error for an update to NULL (SQLite's constraint reads as an insert's)
                const Node* x = a.value;
                bool literal = (x->kind == NK::Num || (x->kind == NK::Str && !x->text.empty()));
                if (c && c->notNull && !literal) v = "ora_notnull(" + v + ", " + stringSql(columnPath(info->name, c->name)) + ")";
                sql += " = " + v;
                continue;
            }
            sql += "(";
            for (size_t j = 0; j < a.cols.size(); ++j) sql += (j ? ", " : "") + identSql(a.cols[j]);
            sql += ")";
            // (a, b) = (SELECT x, y ...): each column of the sub-query fits its target
            Query* q = a.value->kind == NK::Subq ? a.value->sub : nullptr;
            if (info && q && q->core && q->core->items.size() == a.cols.size())
                for (size_t j = 0; j < a.cols.size(); ++j)
                    if (const ColumnInfo* c = info->column(a.cols[j]); c && q->core->items[j].e->kind != NK::Star)
                        wraps_[q->core->items[j].e] = Wrap{c, info->name, false};
            sql += " = " + expr(a.value, &scope);
        }
        if (d->where) sql += " WHERE " + expr(d->where, &scope);
        return sql;
    }
    std::string sql = "DELETE FROM " + target;
    if (d->where) sql += " WHERE " + expr(d->where, &scope);
    return sql;
}

// ---- column rules and runtime checks ----

// The value written to a column, made to fit it. Literals that already fit are written as they
// are (decided once, at translation); everything else goes through the column's function.
std::string Emitter::store(const ColumnInfo& c, const std::string& table, Node* n, Scope* s) {
    if (n->kind == NK::Null || (n->kind == NK::Str && n->text.empty())) return "NULL";
    std::string v = expr(n, s);
    using St = ColumnInfo::Store;
    if (c.store == St::None) return v;
    Node* lit = n->kind == NK::Unary && n->op == "-" && n->kids[0]->kind == NK::Num ? n->kids[0] : n;
    if (c.store == St::Number && c.precision <= 0 && n->kind == NK::Bind) {
        markNumericBind(n);  // nothing to round: a bound text is read as a number when bound
        return v;
    }
    if ((c.store == St::Date || c.store == St::Timestamp) && wholeSeconds(n)) return v;
    if (c.store == St::Number && lit->kind == NK::Num) {
        if (c.precision <= 0) return v;
        const std::string& t = lit->text;
        if (c.scale >= 0 && t.find_first_of("eE") == std::string::npos) {
            size_t dot = t.find('.');
            std::string whole = t.substr(0, dot), frac = dot == std::string::npos ? "" : t.substr(dot + 1);
            while (!frac.empty() && frac.back() == '0') frac.pop_back();
            whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
            if (int(frac.size()) <= c.scale && int(whole.size()) <= c.precision - c.scale) return v;
        }
    } else if ((c.store == St::Text || c.store == St::Padded) && n->kind == NK::Str) {
        size_t chars = c.precision > 0 ? utf8Chars(n->text) : 0;
        if (c.precision <= 0 || (chars <= size_t(c.precision) && (c.store == St::Text || chars == size_t(c.precision))))
            return v;
    }
    // a date written to a text column is written in the session's date format
    if ((c.store == St::Text || c.store == St::Padded) && isDateExpr(n, s)) v = "ora_to_char_date(" + v + ")";
    if (c.store == St::Number) markNumericBind(n);
    return storeSql(c, table, v);
}

std::string Emitter::storeSql(const ColumnInfo& c, const std::string& table, const std::string& v) {
    using St = ColumnInfo::Store;
    const std::string name = columnPath(table, c.name);
    switch (c.store) {
        case St::None: return v;
        case St::Number:
            return "ora_num(" + v + ", " + std::to_string(c.precision) + ", " + std::to_string(c.scale) + ", " +
                   stringSql(name) + ")";
        case St::Text:
        case St::Padded:
            return "ora_chr(" + v + ", " + std::to_string(c.precision) + ", " + (c.store == St::Padded ? "1" : "0") +
                   ", " + stringSql(name) + ")";
        case St::Date:
        case St::Timestamp:
            return "ora_dat(" + v + ", " + (c.store == St::Timestamp ? "1" : "0") + ", " + stringSql(name) + ")";
    }
    return v;
}

char Emitter::kindOf(Node* n, Scope* s) {
    sql::NestingGuard g(depth_);
    switch (n->kind) {
        case NK::Num: return 'N';
        case NK::Str: return n->text.empty() ? 0 : 'S';
        case NK::Binary:
            if (n->op == "||") return 'S';
            if (n->op == "+" || n->op == "-" || n->op == "*" || n->op == "/")
                return isDateExpr(n, s) ? 'D' : 'N';
            return 0;
        case NK::Unary:
            if (n->op == "-" || n->op == "+") return kindOf(n->kids[0], s) == 'D' ? 'D' : 'N';
            return 0;
        case NK::Tuple: return n->kids.size() == 1 ? kindOf(n->kids[0], s) : 0;
        case NK::Func:
            if (n->parts.size() == 1 && !n->over) {
                static const std::unordered_set<std::string> text = {
                    "TO_CHAR", "SUBSTR", "UPPER", "LOWER", "INITCAP", "LPAD", "RPAD", "LTRIM", "RTRIM",
                    "REPLACE", "TRANSLATE", "CHR"};
                static const std::unordered_set<std::string> number = {
                    "TO_NUMBER", "LENGTH", "INSTR", "COUNT", "MOD", "ABS", "SIGN", "FLOOR", "CEIL", "POWER",
                    "SQRT", "BITAND", "SUM", "AVG"};
                const std::string& u = n->parts[0];
                if (text.count(u)) return 'S';
                if (number.count(u)) return 'N';
                if (u == "ROUND" || u == "TRUNC") return isDateExpr(n, s) ? 'D' : 'N';
            }
            break;
        case NK::Name:
        case NK::Subq:
        case NK::Case:
            break;
        default: return 0;
    }
    switch (typeOf(n, s)) {
        case FieldType::Integer:
        case FieldType::Float: return 'N';
        case FieldType::String: return 'S';
        case FieldType::DateTime: return 'D';
        default: return 0;
    }
}

// True when `n` is a whole number (or NULL) whatever the row: SQLite's own integer arithmetic
// is then exact, and the decimal functions are not needed.
bool Emitter::wholeNumber(Node* n, Scope* s) {
    sql::NestingGuard g(depth_);
    switch (n->kind) {
        case NK::Num: return n->text.size() <= 15 && n->text.find_first_of(".eE") == std::string::npos;
        case NK::Null: return true;
        case NK::Unary: return (n->op == "-" || n->op == "+") && wholeNumber(n->kids[0], s);
        case NK::Tuple: return n->kids.size() == 1 && wholeNumber(n->kids[0], s);
        case NK::Binary:
            return (n->op == "+" || n->op == "-" || n->op == "*") && wholeNumber(n->kids[0], s) &&
                   wholeNumber(n->kids[1], s);
        case NK::Func:
            if (n->parts.size() == 1 && !n->quoted[0]) {
                const std::string& u = n->parts[0];
                if (u == "COUNT" || u == "ROW_NUMBER" || u == "RANK" || u == "DENSE_RANK" || u == "LENGTH" || u == "INSTR")
                    return true;
                if (u == "MAX" || u == "MIN" || u == "SUM" || u == "ABS" || u == "NVL" || u == "COALESCE" ||
                    u == "GREATEST" || u == "LEAST" || u == "SIGN" || u == "CEIL" || u == "FLOOR") {
                    for (Node* k : n->kids)
                        if (!wholeNumber(k, s)) return false;
                    return !n->kids.empty();
                }
            }
            return false;
        case NK::Name: return typeOf(n, s) == FieldType::Integer;
        default: return false;
    }
}

// An operand of arithmetic: a text operand is read as a number (ORA-01722 when it is none).
std::string Emitter::asNumber(Node* n, Scope* s, std::string sql) {
    return kindOf(n, s) == 'S' ? "to_number(" + sql + ")" : sql;
}

// Operand i of BETWEEN / IN (list): when the operands mix numbers and texts, the texts are read
// as numbers, as Oracle compares them.
// The kinds are looked at once per list, so that a long IN list costs in proportion to its length.
Emitter::OperandKinds Emitter::operandKinds(Node* n, Scope* s) {
    OperandKinds k;
    for (Node* x : n->kids) {
        char kind = kindOf(x, s);
        k.number |= kind == 'N';
        k.text |= kind == 'S';
    }
    return k;
}

std::string Emitter::numericOperand(Node* n, size_t i, Scope* s, const OperandKinds& k) {
    std::string sql = expr(n->kids[i], s);
    if (k.number) markNumericBind(n->kids[i]);
    return k.number && k.text && kindOf(n->kids[i], s) == 'S' ? "to_number(" + sql + ")" : sql;
}

// A CHAR(n) column against a shorter text literal: Oracle compares blank-padded, so the literal
// is padded to the column's length.
std::string Emitter::paddedLiteral(Node* column, Node* literal, Scope* s) {
    if (literal->kind != NK::Str || literal->text.empty()) return {};
    const ColumnInfo* c = tableColumn(column, s);
    if (!c || c->store != ColumnInfo::Store::Padded) return {};
    size_t chars = utf8Chars(literal->text);
    if (chars > size_t(c->precision)) {
        // blanks past the column's length do not count either
        size_t end = literal->text.find_last_not_of(' ');
        std::string cut = end == std::string::npos ? std::string() : literal->text.substr(0, end + 1);
        size_t n = utf8Chars(cut);
        if (n >= chars || n > size_t(c->precision)) return {};
        return stringSql(cut + std::string(size_t(c->precision) - n, ' '));
    }
    if (chars == size_t(c->precision)) return {};
    return stringSql(literal->text + std::string(size_t(c->precision) - chars, ' '));
}

// Two CHAR columns of different lengths compare as Oracle does, the shorter padded with blanks:
// the SQL of `shorter` padded to `longer`'s length, or empty when no padding is needed.
std::string Emitter::paddedColumn(Node* shorter, Node* longer, Scope* s) {
    const ColumnInfo* a = tableColumn(shorter, s);
    const ColumnInfo* b = tableColumn(longer, s);
    if (!a || !b || a->store != ColumnInfo::Store::Padded || b->store != ColumnInfo::Store::Padded) return {};
    if (a->precision <= 0 || b->precision <= a->precision) return {};
    return "(" + expr(shorter, s) + " || " + stringSql(std::string(size_t(b->precision - a->precision), ' ')) + ")";
}

// A bind used as a number: a text bound to it is read as one when the statement runs.
void Emitter::markNumericBind(Node* n) {
    if (n->kind != NK::Bind) return;
    auto it = binds_.find(n->text);
    if (it == binds_.end()) return;
    size_t i = size_t(it->second - 1);
    if (tr_.numericParams.size() <= i) tr_.numericParams.resize(tr_.paramNames.size());
    tr_.numericParams[i] = true;
}

// How a scalar sub-query is checked for a second row: 0 it cannot give one (an aggregate
// without GROUP BY, a ROWNUM limit, FOR UPDATE) or its form is not one column; 1 its one
// column is wrapped in the counting aggregate; 2 the whole query is read through it (GROUP BY,
// DISTINCT, set operations, WITH, analytic functions).
int Emitter::scalarForm(Query* q) {
    if (!q || q->forUpdate) return 0;
    Query* first = q;
    while (!first->core && first->left) first = first->left;
    if (!first->core || first->core->items.size() != 1 || first->core->items[0].e->kind == NK::Star) return 0;
    if (!q->core || !q->with.empty()) return 2;
    Core* c = q->core;
    Node* e = c->items[0].e;
    if (hasRownum(e)) return 0;
    if (hasRownum(c->where)) {
        // ROWNUM = 1, ROWNUM <= 1, ROWNUM < 2 give one row at most; other limits are counted
        std::function<bool(Node*)> limitsToOne = [&](Node* x) {
            if (x->kind == NK::Binary && x->op == "AND") return limitsToOne(x->kids[0]) || limitsToOne(x->kids[1]);
            if (x->kind != NK::Binary || x->kids.size() != 2) return false;
            auto isRownum = [](Node* y) {
                return y->kind == NK::Name && y->parts.size() == 1 && !y->quoted[0] && y->parts[0] == "ROWNUM";
            };
            Node* l = x->kids[0];
            Node* r = x->kids[1];
            std::string op = x->op;
            if (isRownum(r) && !isRownum(l)) {
                std::swap(l, r);
                op = op == "<" ? ">" : op == ">" ? "<" : op == "<=" ? ">=" : op == ">=" ? "<=" : op;
            }
            if (!isRownum(l) || r->kind != NK::Num) return false;
            double v = std::strtod(r->text.c_str(), nullptr);
            return (op == "=" && v == 1) || (op == "<=" && v < 2) || (op == "<" && v <= 2);
        };
        return limitsToOne(c->where) ? 0 : 2;
    }
    if (c->distinct || !c->groupBy.empty() || c->having) return 2;
    if (hasAggregate(e)) return 0;
    std::function<bool(Node*)> analytic = [&](Node* x) {
        sql::NestingGuard g(depth_);
        if (!x) return false;
        if (x->over) return true;
        for (Node* k : x->kids)
            if (analytic(k)) return true;
        return false;
    };
    if (analytic(e)) return 2;
    // An aggregate whose argument reads only the outer query's columns (or none) would belong
    // to the outer query: the column must read one of the sub-query's own sources.
    std::vector<std::string> aliases;
    std::vector<const TableInfo*> tables;
    bool unknownSource = false;
    std::function<void(FromItem*)> sources = [&](FromItem* f) {
        if (f->kind == FromItem::Join) {
            sources(f->left);
            sources(f->right);
            return;
        }
        if (!f->alias.empty()) aliases.push_back(f->alias);
        if (f->kind != FromItem::Table) {
            unknownSource = true;
            return;
        }
        if (f->alias.empty() && !f->name.empty()) aliases.push_back(f->name.back());
        std::string full;
        for (size_t i = 0; i < f->name.size(); ++i) full += (i ? "." : "") + f->name[i];
        if (const TableInfo* t = cat_.resolve(full, schema_)) tables.push_back(t);
        else unknownSource = true;
    };
    for (FromItem* f : c->from) sources(f);
    std::vector<Node*> cols;
    collectColumns(e, cols);
    for (Node* col : cols) {
        const auto& p = col->parts;
        if (p.size() >= 2) {
            if (std::find(aliases.begin(), aliases.end(), p[p.size() - 2]) != aliases.end()) return 1;
            continue;
        }
        if (unknownSource) return 2;  // cannot tell whose column it is
        for (const TableInfo* t : tables)
            if (t->column(p[0])) return 1;
    }
    return 2;
}

}  // namespace

std::string translateExpression(Node* n, const Catalog& catalog, const std::string& defaultSchema) {
    Translation t;
    Emitter e(catalog, defaultSchema, t);
    std::string out = e.plainExpr(n);
    if (!t.paramNames.empty()) throw OraError(1027, "bind variables not allowed for data definition operations");
    return out;
}

std::string translateStoredExpression(Node* n, const ColumnInfo& column, const std::string& table,
                                      const Catalog& catalog, const std::string& defaultSchema) {
    Translation t;
    Emitter e(catalog, defaultSchema, t);
    std::string out = e.storedExpr(column, table, n);
    if (!t.paramNames.empty()) throw OraError(1027, "bind variables not allowed for data definition operations");
    return out;
}

void emitStatement(const std::string& text, const std::vector<sql::Token>& toks, StatementKind kind,
                   const Catalog& catalog, const std::string& defaultSchema, Translation& tr) {
    Arena arena;
    Parser p(text, toks, arena);
    Emitter e(catalog, defaultSchema, tr);
    if (kind == StatementKind::Select) {
        Query* q = p.parseQuery();
        p.expectEnd();
        addLockColumns(q, arena, catalog, defaultSchema, tr);
        Cols cols;
        tr.sql.push_back(e.query(q, nullptr, &cols));
        cols.resize(cols.size() - std::min(cols.size(), tr.lockTables.size()));  // the hidden rowids
        bool star = false;
        for (const auto& c : cols)
            if (c.first == "*") star = true;
        if (!star) {
            for (const auto& c : cols) {
                tr.columnNames.push_back(c.first);
                tr.columnTypes.push_back(c.second);
            }
        }
        return;
    }
    Dml* d = p.parseDml();
    p.expectEnd();
    tr.sql.push_back(e.dml(d));
}

}  // namespace db::sqlx
