// Emitting expressions: names, operators and literals, their types, and the column rules and
// run-time checks Oracle makes on values.
#include "platform/db/TranslatorEmitInternal.h"

namespace db::sqlx::emit {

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
        for (size_t i = 0, n = src->colCount(); i < n; ++i)
            if (src->colName(i) == col) return src->colType(i);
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

}  // namespace db::sqlx::emit
