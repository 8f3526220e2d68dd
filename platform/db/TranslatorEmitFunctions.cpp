// Emitting function calls, and the inline forms of NVL and DECODE.
#include "platform/db/TranslatorEmitInternal.h"

namespace db::sqlx::emit {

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
    std::string argsSql;  // the call's arguments, when not its own kids'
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
            // SUM(a * b), AVG(a - b): one aggregate doing the decimal product or sum of each row
            // itself, which saves SQLite a function call and its result per row. A longer sum
            // (a + b - c) and DISTINCT, which is of the row's value, keep the two calls.
            Node* e = n->kids[0];
            while (e->kind == NK::Tuple && e->kids.size() == 1) e = e->kids[0];
            const bool arith = e->kind == NK::Binary && (e->op == "*" || e->op == "+" || e->op == "-");
            if (arith && !n->distinct && kindOf(e->kids[0], s) != 'D' && kindOf(e->kids[1], s) != 'D' &&
                !(e->op != "*" && e->kids[0]->kind == NK::Binary && (e->kids[0]->op == "+" || e->kids[0]->op == "-"))) {
                std::string l = expr(e->kids[0], s), r = expr(e->kids[1], s);
                markNumericBind(e->kids[0]);
                markNumericBind(e->kids[1]);
                argsSql = asNumber(e->kids[0], s, l) + ", " + asNumber(e->kids[1], s, r);
                fname += e->op == "*" ? "_mul" : e->op == "+" ? "_add" : "_sub";
            }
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
    else if (!argsSql.empty())
        out += argsSql;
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

}  // namespace db::sqlx::emit
