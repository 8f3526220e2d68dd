// Emitting statements: queries with their FROM lists, ROWNUM and DUAL, and DML.
#include "platform/db/TranslatorEmitInternal.h"

namespace db::sqlx::emit {

// ---- analysis helpers ----

bool Emitter::hasAggregate(Node* n) {
    // Emitter methods that recurse over the tree take this guard on the shared depth_ counter
    // first, before the null test, so a deeply nested statement is counted level by level.
    sql::NestingGuard g(depth_);
    if (!n) return false;
    // An aggregate has a one-part name and no OVER clause: max(x) counts, while max(x) OVER (...)
    // yields a value per row and does not, nor does a dotted name such as P.MAX.
    if (n->kind == NK::Func && n->parts.size() == 1 && isAggregateName(n->parts[0]) && !n->over) return true;
    for (Node* k : n->kids)
        if (hasAggregate(k)) return true;
    return false;
}

bool Emitter::hasNextval(Node* n) {
    sql::NestingGuard g(depth_);
    if (!n) return false;
    // A sequence needs at least two parts, S.NEXTVAL. A quoted last part is an ordinary column
    // that happens to have that name, so it does not match.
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
            // NO_MERGE with no parenthesis after it names no view, so the search goes on. An
            // opening parenthesis that is never closed ends this hint, as no later one could be
            // closed either.
            if (i == std::string::npos || hint[i] != '(') continue;
            const size_t fecha = hint.find(')', i);
            if (fecha == std::string::npos) break;
            std::string v = hint.substr(i + 1, fecha - i - 1);
            // A name made of blanks empties here: the first search finds nothing and erases the
            // whole string, and the second gives npos + 1, which is 0. The empty result is then
            // dropped.
            v.erase(0, v.find_first_not_of(' '));
            v.erase(v.find_last_not_of(' ') + 1);
            if (!v.empty()) views.push_back(v);
        }
    }
    return views;
}

// Finds the sub-queries with this alias in the FROM list, going down through joins but not into
// the sub-queries themselves. It only records them in unmerged_, which query() reads when it emits
// each one, so it has to run before registerSources() emits the FROM list. The names come
// upper-cased from the hint, hence a quoted alias is not matched.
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

// Looks in operands and in both window clauses, but does not follow n->sub: a ROWNUM inside a
// sub-query numbers that sub-query's rows and must not turn into a limit on this one.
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

// Lists the column names below n in visiting order, duplicates included; core() drops the repeats
// when it builds its derived table.
void Emitter::collectColumns(Node* n, std::vector<Node*>& out) {
    sql::NestingGuard g(depth_);
    if (!n) return;
    if (n->kind == NK::Name) {
        const auto& p = n->parts;
        // These words are pseudo-columns only when bare and unquoted. "USER" in quotes or T.USER
        // is taken as a real column and collected.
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

// Gives the position in the FROM list of the item that owns a name, or -1 when no source claims
// it. The tables inside one join share that join's position. A qualified name is looked up by the
// part just before the column, so S.T.C asks for T; a bare one is looked up by column and must not
// match twice.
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

// Sorts the names of one WHERE condition for core(): ROWNUM is counted, names with (+) put their
// FROM position in marked, other resolved names in others. Positions may repeat. An unmarked name
// that no source claims is passed over and so creates no join dependency, but (+) on such a name
// is an error, since there is no table to make optional.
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

// Turns one comparison with ROWNUM into a row count and merges it into limit. False means the
// condition has no such form, and core() then rejects the statement. True with limit unchanged
// means the condition holds for each row.
bool Emitter::rownumLimit(Node* c, std::string& limit, Scope* s) {
    if (c->kind != NK::Binary) return false;
    auto isRn = [](Node* x) {
        return x->kind == NK::Name && x->parts.size() == 1 && !x->quoted[0] && x->parts[0] == "ROWNUM";
    };
    Node* l = c->kids[0];
    Node* r = c->kids[1];
    std::string op = c->op;
    // Puts ROWNUM on the left and mirrors the operator, so 10 >= ROWNUM is handled as ROWNUM <=
    // 10. Equality needs no change.
    if (isRn(r) && !isRn(l)) {
        std::swap(l, r);
        if (op == "<") op = ">";
        else if (op == ">") op = "<";
        else if (op == "<=") op = ">=";
        else if (op == ">=") op = "<=";
    }
    // The other side has to be free of ROWNUM, because a limit is one number for the whole query
    // and cannot depend on the row being numbered.
    if (!isRn(l) || hasRownum(r)) return false;
    std::string v;
    if (r->kind == NK::Num) {
        double x = std::atof(r->text.c_str());
        long long whole = (long long)x;
        // Row numbers start at 1 and advance only when a row is kept, so = 1 keeps one row and = 2
        // keeps none. For <, a whole bound loses one and a fraction is cut: < 5 gives 4, < 5.5
        // gives 5.
        if (op == "=") v = (x == 1) ? "1" : "0";
        else if (op == "<=") v = std::to_string(x < 0 ? 0 : whole);
        else if (op == "<") v = std::to_string(x <= 0 ? 0 : (double(whole) == x ? whole - 1 : whole));
        // the first row would be number 1: past 1 no row ever gets a number
        else if (op == ">") v = x < 1 ? "-1" : "0";
        else if (op == ">=") v = x <= 1 ? "-1" : "0";
        else return false;
        // The limit stays as it was, possibly empty. That is why core() tests both its limited
        // flag and the text.
        if (v == "-1") return true;  // every row
    } else {
        // A bound known only at run time becomes SQL that computes the count. With =, > and >= a
        // NULL bound falls to ELSE 0 and keeps no row, as a comparison with NULL should. The
        // largest 64-bit integer stands for "no cut", so that it loses against another bound
        // inside min().
        std::string e = expr(r, s);
        if (op == "=") v = "(CASE WHEN " + e + " = 1 THEN 1 ELSE 0 END)";
        else if (op == "<=") v = "CAST(" + e + " AS INTEGER)";
        else if (op == "<") v = "(CAST(ceil(" + e + ") AS INTEGER) - 1)";
        else if (op == ">") v = "(CASE WHEN " + e + " < 1 THEN 9223372036854775807 ELSE 0 END)";
        else if (op == ">=") v = "(CASE WHEN " + e + " <= 1 THEN 9223372036854775807 ELSE 0 END)";
        else return false;
    }
    // Several ROWNUM conditions must hold together, so the smallest count wins: ROWNUM <= 10 AND
    // ROWNUM < 5 becomes min(10, 4).
    limit = limit.empty() ? v : "min(" + limit + ", " + v + ")";
    return true;
}

// Whether anything may read DUAL's row: its column, ROWID or ROWNUM (checked through
// sub-queries too, which may refer to it).
bool Emitter::readsDual(Node* n) {
    sql::NestingGuard g(depth_);
    if (!n) return false;
    // The test ignores quotes and qualifiers on purpose of caution: a name that merely looks like
    // one of DUAL's gives true, and the sole effect is that the FROM clause stays.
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

// A plain table reads nothing by itself; names can occur in a sub-query, in a table function's
// arguments or in a join's ON condition.
bool Emitter::readsDual(FromItem* f) {
    sql::NestingGuard g(depth_);
    if (!f) return false;
    if (f->kind == FromItem::Sub) return readsDual(f->sub);
    if (f->kind == FromItem::TableFunc) return readsDual(f->func);
    if (f->kind == FromItem::Join) return readsDual(f->left) || readsDual(f->right) || readsDual(f->on);
    return false;
}

// Covers WITH bodies, ORDER BY, both branches of a set operation and the clauses of a plain
// SELECT, so a correlated reference from a nested query is found as well.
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
    // Needs the scope already filled by registerSources(). The single source must also be a base
    // table from the catalog: a WITH query or a view called DUAL has no src.table and keeps its
    // FROM.
    if (c->from.size() != 1 || c->from[0]->kind != FromItem::Table || scope.sources.size() != 1) return false;
    const Source& src = scope.sources[0];
    if (!src.table || src.tableName != "DUAL") return false;
    if (!c->groupBy.empty() || c->having) return false;
    // A star needs DUAL's column, so it counts as reading the row even though no name is written.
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
    // Appends one Source for each leaf of the FROM item, left side before right. core() walks the
    // same tree again to write the text and pairs leaves with sources by position, so both walks
    // must keep the same order.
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
            // A WITH name hides a catalog table of the same name, but only when unqualified.
            // tableName stays empty here; tableSql() repeats this test and writes the name as it
            // stands.
            if (p.size() == 1 && ctes_.count(p[0])) {
                src.cols = ctes_[p[0]];
                src.known = true;
            } else {
                // A bare name is resolved against the current schema, a two-part name is looked up
                // as S.T, and anything longer is refused.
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
                    // A view has a name and columns but no src.table. Code that needs a base
                    // table, such as the store rules in dml() and the DUAL shortcut, tests that
                    // pointer and so passes views by.
                    if (!t->isView) src.table = t;
                    src.catalogCols = &t->columns;
                    src.known = true;
                } else if (p.size() == 2) {
                    // A qualified table the catalog does not know is still emitted under its full
                    // name, with known left false. An unknown bare name leaves tableName empty,
                    // and tableSql() then writes it as given.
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
            // The sub-query is emitted here, once, and its text kept in src.sql for tableSql(). It
            // gets scope.parent and not scope, so it sees the enclosing query but not its
            // neighbours in this FROM list.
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
            // The name as written is tried first, then the same name under the current schema: F,
            // then S.F when the schema is S.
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

// Writes one leaf of the FROM list from the Source registered for it. Joins and table functions
// give an empty string, because core() writes those itself.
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
            // The stored name of a qualified table is a single identifier, so S.T comes out as
            // "S.T" AS T; without the alias a column written T.C would not resolve. When alias and
            // name agree, nothing is added.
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
        // Oracle sorts NULL as the highest value and SQLite as the lowest, so the place of NULLs
        // is written out each time. Without an explicit choice, ascending order puts them last (2)
        // and descending first (1).
        int nulls = items[i].nulls ? items[i].nulls : (items[i].desc ? 1 : 2);
        out += nulls == 1 ? " NULLS FIRST" : " NULLS LAST";
    }
    --inOrderBy_;
    return out;
}

// ---- queries ----

std::string Emitter::operand(Query* q, Scope* parent, Cols* out) {
    std::string sql = query(q, parent, out);
    // SQLite allows no ORDER BY, LIMIT or WITH on a branch of a set operation and no parentheses
    // round it, so such a branch is wrapped as a derived table. A nested set operation has no core
    // and is wrapped too, which keeps A MINUS (B UNION C) grouped as written. A " LIMIT " found
    // deeper in the text merely adds a wrapper.
    bool plainCore = q->core && q->orderBy.empty() && q->with.empty() &&
                     sql.find(" LIMIT ") == std::string::npos;
    if (plainCore) return sql;
    return "SELECT * FROM (" + sql + ")";
}

std::string Emitter::query(Query* q, Scope* parent, Cols* out) {
    sql::NestingGuard g(depth_);
    // The destructor brings queryDepth_ back down even when an OraError leaves the function. The
    // depth tells a nested query (above 1), whose LIMIT needs an OFFSET, from the outermost one.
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
            // Entered after the body has been emitted, so a later WITH query can use this name,
            // while inside its own body the name still means whatever it meant before.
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
        // core() hands the ORDER BY text back separately, because it must be compiled in core's
        // scope yet written before the LIMIT.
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
        // MINUS is the one operator SQLite spells differently; the others pass through as they
        // are.
        sql += l + " " + (q->setOp == "MINUS" ? std::string("EXCEPT") : q->setOp) + " " + r;
    } else if (q->left) {
        // A query that only encloses another one. The derived table lets an ORDER BY follow here
        // even when the inner query already has its own.
        sql += "SELECT * FROM (" + query(q->left, parent, cols) + ")";
    }
    if (!q->orderBy.empty()) {
        // over a set operation the items name result columns: by position or by name
        Scope outScope;
        // With no parent, a name in this ORDER BY can match only the columns of the result, not a
        // column of an enclosing query.
        outScope.parent = nullptr;
        Source src;
        src.cols = *cols;
        src.known = true;
        outScope.sources.push_back(src);
        sql += " ORDER BY " + orderSql(q->orderBy, &outScope);
        // LIMIT -1 sets no bound in SQLite; it is there so that the sub-query's order is kept.
        // Views marked unmerged are left out because the next step gives them a LIMIT, and two
        // would not parse.
        if (keepOrder_.count(q) && !unmerged_.count(q)) sql += " LIMIT -1";
    }
    if (unmerged_.count(q)) sql += " LIMIT -1 OFFSET 0";
    return sql;
}

// Returns the SELECT without its ORDER BY and LIMIT, which go out through orderText and limit for
// query() to append. The steps depend on each other: mark sub-queries, register sources, split
// WHERE, build FROM, move ROWNUM inward if needed, and only then compile the select list and the
// clauses after it.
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
    // Splits the condition at its ANDs, with a stack of its own so that a long chain does not
    // recurse. The right side is pushed first so that terms come out in written order. Parentheses
    // are opened only round another AND: a AND (b AND c) gives a, b, c, while (a OR b) stays one
    // term.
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
    // These vectors are indexed by position in the FROM list, the same number as Source::top: the
    // ON conditions of an item, the items these need in place first, and whether it is
    // outer-joined.
    std::vector<std::vector<Node*>> joinConds(n);
    std::vector<std::vector<int>> deps(n);
    std::vector<bool> optional(n, false);
    std::vector<Node*> rest;
    bool limited = false;
    for (Node* x : conj) {
        std::vector<int> marked, others;
        int rownums = 0;
        collectRefs(x, scope, marked, others, rownums);
        // A ROWNUM condition leaves WHERE altogether and becomes part of the limit. If it cannot,
        // the statement is refused; dropping the condition quietly would return too many rows.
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
        // One condition may mark the same table several times, and unique() removes only adjacent
        // repeats, hence the sort. What is left must be a single table.
        std::sort(marked.begin(), marked.end());
        marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
        if (marked.size() > 1) throw OraError(1468, "a predicate may reference only one outer-joined table");
        // Carries down whether an OR lies above and reports a (+) name found below one.
        std::function<bool(Node*, bool)> underOr = [&](Node* y, bool inOr) -> bool {
            sql::NestingGuard g(depth_);
            if (y->kind == NK::Name) return inOr && y->outer;
            bool o = inOr || (y->kind == NK::Binary && y->op == "OR");
            for (Node* k : y->kids)
                if (underOr(k, o)) return true;
            return false;
        };
        if (underOr(x, false)) throw OraError(1719, "outer join operator (+) not allowed in operand of OR or IN");
        // For FROM a, b WHERE a.id = b.id(+), marked is {1} and others is {0}: b becomes optional,
        // the condition goes to its ON clause, and b waits for a. A test like b.x(+) = 5 adds no
        // dependency but must go to ON as well, since in WHERE it would discard the rows of a that
        // have no match.
        int t = marked[0];
        optional[t] = true;
        joinConds[t].push_back(x);
        for (int o : others)
            if (o != t) deps[t].push_back(o);
    }

    // the FROM list: inner tables as written, then each outer-joined table once all it depends on
    std::vector<std::string> fromText(n);
    {
        // k runs on across all items and advances once per leaf, which keeps it in step with the
        // order in which registerSources() filled scope.sources.
        size_t k = 0;
        for (size_t i = 0; i < n; ++i) {
            // sources of item i are contiguous from k
            std::function<std::string(FromItem*)> build = [&](FromItem* f) -> std::string {
                sql::NestingGuard g(depth_);
                if (f->kind == FromItem::Join) {
                    // The two sides are built in separate statements because each moves k; inside
                    // one expression C++ would not fix which side takes its sources first.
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
            // The parentheses make a whole join the optional side of the LEFT JOIN; without them
            // its tables would be attached one after another.
            if (join && optional[i]) fromText[i] = "(" + fromText[i] + ")";
        }
    }
    std::string from;
    std::vector<bool> placed(n, false);
    std::vector<size_t> order;
    // Items without (+) come first, in written order, since they depend on nothing. If there are
    // none, the outer joins have no row source to start from.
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
    // Each pass adds the optional items whose dependencies are in place. For FROM c, b, a WHERE
    // a.id = b.id(+) AND b.id = c.id(+), a is there already, the first pass adds b and the second
    // c. A pass that adds nothing while items are waiting means they depend on each other in a
    // circle.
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
    // In the example above order is 2, 1, 0. This matters for a star that SQLite has to expand, as
    // it would list columns in the joined order and not in the written one.
    bool reordered = false;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != i) reordered = true;

    // ROWNUM before grouping (max(ROWNUM) ... GROUP BY): number the joined rows in a derived table
    bool rownumInAggregate = false;
    for (auto& it : c->items)
        if (hasRownum(it.e) && (hasAggregate(it.e) || !c->groupBy.empty())) rownumInAggregate = true;
    // DISTINCT counts as well, because it too makes fewer rows out of many, and a ROWNUM limit has
    // to cut the rows before that happens.
    bool aggregate = !c->groupBy.empty() || c->distinct || c->having;
    for (auto& it : c->items)
        if (hasAggregate(it.e)) aggregate = true;

    // SQLite nests a flat run of ANDs a level per term (at most 1000): a long conjunction goes in
    // parenthesised groups, a level per group.
    std::vector<std::string> terms;
    terms.reserve(rest.size());
    for (Node* r : rest) terms.push_back(expr(r, &scope));
    constexpr size_t kGroup = 64;
    // Repeats until one level holds at most 64 entries: 5000 terms become 79 groups, then 2.
    // Neighbours are grouped in order, so the condition means the same.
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

    // SELECT count(*) FROM t WHERE ROWNUM <= 10 must count at most 10 rows, but a LIMIT on the
    // outer query would act on the single result row. So FROM, WHERE and LIMIT move into a derived
    // table that also numbers the rows, and grouping works on top of it.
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
            // References with the same key share one column. T.X and X differ as text and get a
            // column each, say ORA_C1 and ORA_C2, which is redundant but gives the same values.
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
        // The limit has been applied inside. Left set, it would be appended by query() a second
        // time, to the grouped result.
        limit.clear();
        from = "(" + inner + ")";
        where.clear();
        // From here on expressions of this scope are to use the derived table's columns. It must
        // not be set earlier: the inner columns and the WHERE terms above need the names of the
        // base tables. The scope pointer tells this query's names from those of other scopes.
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
            // When the columns of each source are known, the star is written out in the order of
            // the FROM list. FROM b, a WHERE a.id = b.id(+) is joined as a LEFT JOIN b, yet b's
            // columns still come first.
            bool known = !srcs.empty();
            for (auto* s : srcs)
                if (!s->known) known = false;
            if (known) {
                bool first = true;
                for (auto* s : srcs)
                    for (size_t i = 0, n = s->colCount(); i < n; ++i) {
                        const std::string& col = s->colName(i);
                        if (!first) items += ", ";
                        first = false;
                        std::string ref = s->alias.empty() ? identSql(col) : identSql(s->alias) + "." + identSql(col);
                        if (remapScope_ == &scope) ref = identSql(col);
                        items += ref + " AS " + quotedSql(col);
                        out->emplace_back(col, s->colType(i));
                    }
                // SQL does not accept an empty select list, so sources without a single column
                // yield NULL.
                if (first) items += "NULL";
            } else {
                // Here SQLite expands the star itself. T.* comes out right whatever the join
                // order, but a bare star over moved tables would return its columns in the wrong
                // places, so it is refused.
                if (reordered && it.e->parts.empty())
                    throw OraError(ora::Unsupported, "SELECT * over outer-joined tables of unknown columns is not supported");
                items += expr(it.e, &scope);
                out->clear();
                out->emplace_back("*", FieldType::Unknown);  // the names come from the result
            }
            continue;
        }
        std::string e = expr(it.e, &scope);
        // The result name is the alias, else the last part of a column name, else the heading. It
        // is written with AS each time, so T.C arrives as C and does not depend on how SQLite
        // names expressions.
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
    // Compiled while the remapping is still active, since with a derived table the ORDER BY must
    // use its columns too. The reset has to follow this line, and it keeps the mapping from
    // reaching the next query.
    if (orderBy && !orderBy->empty()) orderText = orderSql(*orderBy, &scope);
    remapScope_ = nullptr;
    remap_.clear();
    return sql;
}

// ---- DML ----

std::string Emitter::dml(Dml* d) {
    // The target table is the one source in this scope, so SET and WHERE expressions resolve their
    // columns against it.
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
        // Runs parallel to the written values: entry i is the column that value i goes to. Without
        // a column list these are the catalog's columns in order. An entry may be null, and the
        // users below then emit the value with no rule.
        std::vector<const ColumnInfo*> targets;
        if (info) {
            if (d->cols.empty())
                for (const auto& c : info->columns) targets.push_back(&c);
            else
                for (const auto& c : d->cols) targets.push_back(info->column(c));
        }
        // INSERT INTO T VALUES (...) gets its column list spelled out from the catalog, so that
        // the values follow the catalog's order and not the order in which the file holds the
        // columns.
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
            // For two columns this gives WITH ORA_INS(ORA_C1, ORA_C2) AS (the query) SELECT ...,
            // with each store rule applied to a plain column name. The query is thus written once
            // and needs no usable column names of its own.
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
                    // Values past the last known column, or for a table the catalog does not know,
                    // get no rule and are emitted as plain expressions.
                    const ColumnInfo* c = i < targets.size() ? targets[i] : nullptr;
                    if (c && c->store != ColumnInfo::Store::None && row[i]->kind == NK::Bind) {
                        // the row is always written: the rule applies as the value is bound, to
                        // a parameter of its own (the same name may be used elsewhere)
                        tr_.paramNames.push_back(row[i]->text);
                        // bindRules runs parallel to paramNames. Resizing gives parameters added
                        // without a rule an empty one, and makes back() the entry of the parameter
                        // just pushed. SQLite counts parameters from 1, so the new size is also
                        // its number.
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
                // Compiled against the target's scope, so SET N = N + 1 reads the old value of the
                // row.
                std::string v = c ? store(*c, info->name, a.value, &scope) : expr(a.value, &scope);
                // Oracle's own error for an update to NULL (SQLite's constraint reads as an insert's)
                const Node* x = a.value;
                // A number or a non-empty string cannot be NULL and needs no run-time check. An
                // empty string is not exempt, because Oracle treats '' as NULL.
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
            // The rules are attached to the sub-query's select items by node address, so this must
            // happen before expr() below emits the sub-query. It takes a plain SELECT with one
            // item per target; a star may stand for several columns and is left alone.
            if (info && q && q->core && q->core->items.size() == a.cols.size())
                for (size_t j = 0; j < a.cols.size(); ++j)
                    if (const ColumnInfo* c = info->column(a.cols[j]); c && q->core->items[j].e->kind != NK::Star)
                        wraps_[q->core->items[j].e] = Wrap{c, info->name, false};
            sql += " = " + expr(a.value, &scope);
        }
        if (d->where) sql += " WHERE " + expr(d->where, &scope);
        return sql;
    }
    // A missing WHERE leaves the clause out, so the statement applies to the whole table, as in
    // Oracle.
    std::string sql = "DELETE FROM " + target;
    if (d->where) sql += " WHERE " + expr(d->where, &scope);
    return sql;
}

}  // namespace db::sqlx::emit
