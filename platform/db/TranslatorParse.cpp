/*
 * Recursive-descent parser that turns a token list of Oracle SQL into trees of queries, DML and
 * expressions, plus a later pass that adds row-lock columns to a FOR UPDATE query. Control runs
 * from parseQuery or parseDml down to parseExpr, through the precedence levels to names and
 * literals, and back into parseQuery for sub-queries. The methods share one cursor, i_, over the
 * significant tokens and a second, forward-moving one for comments. Errors leave as OraError
 * exceptions. Neither parseQuery nor parseDml rejects leftover input, so the caller has to follow
 * with expectEnd. addLockColumns changes the finished tree's select list, so it has to run before
 * that list is used.
 */
#include <unordered_set>

#include "platform/db/TranslatorAst.h"

namespace db::sqlx {

using sql::Tok;
using sql::Token;

// Expects u in upper case, as Token::upper holds it. The set decides where a bare word may be an
// alias: in "FROM emp WHERE" the word WHERE has to end the table reference instead of naming it.
// Adding a word here therefore also forbids it as an unquoted alias, as a table name and at the
// start of an expression.
bool isReservedWord(const std::string& u) {
    static const std::unordered_set<std::string> words = {
        "SELECT", "FROM",   "WHERE",   "GROUP",   "HAVING",  "ORDER",   "UNION",   "INTERSECT", "MINUS",
        "EXCEPT", "CONNECT","START",   "FOR",     "ON",      "JOIN",    "LEFT",    "RIGHT",     "FULL",
        "INNER",  "CROSS",  "NATURAL", "OUTER",   "USING",   "AND",     "OR",      "NOT",       "IS",
        "IN",     "LIKE",   "BETWEEN", "AS",      "SET",     "VALUES",  "INTO",    "WHEN",      "THEN",
        "ELSE",   "END",    "CASE",    "WITH",    "BY",      "ASC",     "DESC",    "NULLS",     "RETURNING",
        "MODEL",  "PIVOT",  "UNPIVOT", "DISTINCT","ALL",     "PARTITION","OVER",   "ESCAPE",    "PRIOR",
        "NULL",   "EXISTS", "UNIQUE",  "WINDOW",  "LIMIT",   "OFFSET",  "FETCH",   "SAMPLE",    "LOG",
    };
    return words.count(u) != 0;
}

// sig_ holds indexes into the full token list, not copies, so the grammar can skip spaces and
// comments while takeComments still finds the comments between two significant tokens. The trees
// handed out are allocated from the arena, apart from the Dml object, which is a member of the
// parser.
Parser::Parser(const std::string& text, const std::vector<Token>& toks, Arena& arena)
    : text_(text), all_(toks), a_(arena) {
    sig_.reserve(toks.size());
    for (size_t k = 0; k < toks.size(); ++k)
        if (toks[k].kind != Tok::Space && toks[k].kind != Tok::Comment) sig_.push_back(k);
    endTok_.kind = Tok::End;
    endTok_.pos = text.size();
}

// Never runs off the list: a look-ahead beyond the last significant token yields endTok_. The
// reference points at a stored token, so it stays valid after next() moves the cursor, and many
// callers rely on that.
const Token& Parser::peek(size_t ahead) const {
    size_t k = i_ + ahead;
    return k < sig_.size() ? all_[sig_[k]] : endTok_;
}
// Matches unquoted identifiers alone, so a quoted "ORDER" is never taken for the keyword. w has to
// be given in upper case.
bool Parser::isWord(const char* w, size_t ahead) const {
    const Token& t = peek(ahead);
    return t.kind == Tok::Ident && t.upper == w;
}
bool Parser::isOp(const char* o, size_t ahead) const {
    const Token& t = peek(ahead);
    return t.kind == Tok::Op && t.text == o;
}
// At the end of input it returns endTok_ and does not advance. A loop that consumes tokens until
// some closing token must therefore test for Tok::End itself, or it would spin forever.
const Token& Parser::next() {
    const Token& t = peek();
    if (i_ < sig_.size()) ++i_;
    return t;
}
// Throws on every path, and callers depend on that: they use no return after it, and switch cases
// run straight into the next label. The position only affects the choice of error.
void Parser::fail(int code) const {
    const Token& t = peek();
    // With no token left there is nothing superfluous to complain about, so running out of input
    // is reported as something missing.
    if (t.kind == Tok::End && code == 933) code = ora::MissingExpression;
    switch (code) {
        case ora::MissingExpression: throw OraError(code, "missing expression");
        case ora::InvalidSql: throw OraError(code, "invalid SQL statement");
        case 907: throw OraError(907, "missing right parenthesis");
        case 923: throw OraError(923, "FROM keyword not found where expected");
        case 905: throw OraError(905, "missing keyword");
        case 903: throw OraError(903, "invalid table name");
        case 908: throw OraError(908, "missing NULL keyword");
        case 926: throw OraError(926, "missing VALUES keyword");
        default: throw OraError(ora::SqlNotEnded, "SQL command not properly ended");
    }
}
// The check comes before next(), so on failure the cursor still stands on the offending token when
// fail looks at it.
void Parser::expectWord(const char* w) {
    if (!isWord(w)) fail(905);
    next();
}
void Parser::expectOp(const char* o) {
    // A missing ")" has an error of its own; any other missing operator is reported as a missing
    // expression.
    if (!isOp(o)) fail(std::string(o) == ")" ? 907 : ora::MissingExpression);
    next();
}
// Trailing semicolons count as the end, so "SELECT 1 FROM dual;;" is complete. They are only
// looked past, not consumed.
bool Parser::atEnd() const {
    size_t k = i_;
    while (k < sig_.size() && all_[sig_[k]].kind == Tok::Op && all_[sig_[k]].text == ";") ++k;
    return k >= sig_.size();
}
void Parser::expectEnd() {
    if (!atEnd()) fail(ora::SqlNotEnded);
}

// Returns the comments that lie before significant token uptoSig and have not been returned yet,
// each followed by a space. commentsTaken_ indexes the full token list and only moves forward, so
// a comment is handed out at most once even when queries nest: an inner SELECT also collects outer
// comments that stand before it and are still untaken.
std::string Parser::takeComments(size_t uptoSig) {
    size_t upto = uptoSig < sig_.size() ? sig_[uptoSig] : all_.size();
    std::string out;
    for (size_t k = commentsTaken_; k < upto; ++k) {
        if (all_[k].kind != Tok::Comment) continue;
        const std::string& c = all_[k].text;
        if (c.rfind("--", 0) == 0) {
            if (c.find("*/") == std::string::npos) out += "/*" + c.substr(2) + "*/ ";
        } else if (c.size() >= 4 && c.compare(c.size() - 2, 2, "*/") == 0) {
            out += c + " ";
        }
    }
    if (upto > commentsTaken_) commentsTaken_ = upto;
    return out;
}

// Rebuilds tokens from up to but not including to as text without spaces, with unquoted words in
// upper case. For "nvl(a, 'x')" the result is NVL(A,'x'). It serves both as a column heading and
// as the src text of names and calls.
std::string Parser::headingOf(size_t from, size_t to) const {
    std::string h;
    for (size_t k = from; k < to && k < sig_.size(); ++k) {
        const Token& t = all_[sig_[k]];
        switch (t.kind) {
            case Tok::Ident: h += t.upper; break;
            case Tok::QuotedIdent: h += t.text; break;
            case Tok::String: {
                h += '\'';
                // The token holds the string's content, so the surrounding quotes are put back and
                // an inner quote is doubled: it's becomes 'it''s'.
                for (char c : t.text) {
                    if (c == '\'') h += '\'';
                    h += c;
                }
                h += '\'';
                break;
            }
            case Tok::Bind: h += ":" + t.text; break;
            default: h += t.text;
        }
    }
    return h;
}

// A quoted identifier qualifies whatever it spells, while an unquoted one must not be reserved.
// This is what lets an alias follow without AS.
bool Parser::isAliasCandidate() const {
    const Token& t = peek();
    if (t.kind == Tok::QuotedIdent) return true;
    return t.kind == Tok::Ident && !isReservedWord(t.upper);
}

// ---- queries ----

Query* Parser::parseQuery() {
    // The recursive entry points each hold such a guard on depth_ for the length of their call. A
    // new method that can recurse without passing through one of them needs its own.
    sql::NestingGuard g(depth_);
    std::vector<std::pair<std::string, Query*>> with;
    if (isWord("WITH")) {
        next();
        for (;;) {
            const Token& n = next();
            if (n.kind != Tok::Ident && n.kind != Tok::QuotedIdent) fail(ora::MissingExpression);
            // Unquoted names are folded to upper case and quoted ones kept as written, which is
            // the rule for names throughout the parser. Names can therefore be compared as plain
            // strings later.
            std::string name = n.kind == Tok::Ident ? n.upper : n.text;
            if (isOp("(")) throw OraError(ora::Unsupported, "WITH column lists are not supported by the stand-in database");
            expectWord("AS");
            expectOp("(");
            Query* q = parseQuery();
            expectOp(")");
            with.emplace_back(name, q);
            if (!isOp(",")) break;
            next();
        }
    }
    Query* q = parseSetExpr();
    if (isWord("ORDER")) {
        next();
        if (isWord("SIBLINGS")) throw OraError(ora::Unsupported, "ORDER SIBLINGS BY is not supported by the stand-in database");
        expectWord("BY");
        if (!q->orderBy.empty()) {
            // "(SELECT ... ORDER BY a) ORDER BY b": keep the inner query as an operand.
            Query* w = a_.query();
            w->left = q;
            q = w;
        }
        // An ORDER BY read here belongs to the whole set expression, not to its last SELECT: in "A
        // UNION B ORDER BY 1" it lands on the UNION node. parseCore stops at ORDER and leaves it
        // for this level.
        parseOrderBy(q->orderBy);
    }
    // Both words are tested before either is consumed, so a FOR that does not start FOR UPDATE
    // stays unread for the caller to reject.
    if (isWord("FOR") && isWord("UPDATE", 1)) {
        next();
        next();
        q->forUpdate = true;
        if (isWord("OF")) {
            next();
            for (;;) {
                Node* col = parseNameOrCall();
                if (col->kind != NK::Name) throw OraError(904, "invalid identifier");
                q->forUpdateOf.push_back(col);
                if (!isOp(",")) break;
                next();
            }
        }
        if (isWord("SKIP")) {
            throw OraError(ora::Unsupported, "FOR UPDATE SKIP LOCKED is not supported by the stand-in database");
        } else if (isWord("NOWAIT")) {
            next();
            // A negative marker keeps NOWAIT apart from WAIT n, whose values start at 0.
            q->lockWait = -2;
        } else if (isWord("WAIT")) {
            next();
            const std::string& n = peek().text;
            // The interval must be plain digits, so 1.5 or 1e3 is refused. The limit of six
            // characters keeps the value at 999999 or below, so std::stoi cannot overflow.
            if (peek().kind != Tok::Number || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos)
                throw OraError(30005, "missing or invalid WAIT interval");
            q->lockWait = std::stoi(n);
            next();
        }
    }
    if (!with.empty()) {
        // The WITH list goes directly on a plain SELECT. A set operation or a parenthesised query
        // gets a new node above it to carry the list, so the names cover every operand. If that
        // inner query was marked FOR UPDATE, the mark is then one level down, which is the case
        // addLockColumns rejects.
        if (!q->with.empty() || q->core == nullptr) {
            Query* w = a_.query();
            w->left = q;
            q = w;
        }
        q->with = std::move(with);
    }
    return q;
}

// Set operators have equal precedence here and group to the left: "A UNION B MINUS C" becomes (A
// UNION B) MINUS C. EXCEPT is stored as MINUS, so later code sees a single spelling.
Query* Parser::parseSetExpr() {
    Query* left = parseSetOperand();
    for (;;) {
        std::string op;
        if (isWord("UNION")) {
            next();
            op = "UNION";
            if (isWord("ALL")) next(), op = "UNION ALL";
        } else if (isWord("INTERSECT")) {
            next();
            op = "INTERSECT";
        } else if (isWord("MINUS") || isWord("EXCEPT")) {
            next();
            op = "MINUS";
        } else {
            break;
        }
        Query* right = parseSetOperand();
        Query* q = a_.query();
        q->left = left;
        q->right = right;
        q->setOp = op;
        left = q;
    }
    return left;
}

// Yields one of two shapes: a node with a core for a SELECT, or a wrapper with just left set for a
// parenthesised query. The wrapper keeps an inner ORDER BY or WITH from mixing with clauses that
// the outer query adds to the same fields.
Query* Parser::parseSetOperand() {
    sql::NestingGuard g(depth_);
    if (isOp("(")) {
        next();
        Query* q = parseQuery();
        expectOp(")");
        // A bare wrapper fails all these tests and is passed through as it is, so "((SELECT ...))"
        // gets one wrapper, not two. Once it carries an ORDER BY of its own it is wrapped again.
        if (q->core || !q->setOp.empty() || !q->orderBy.empty() || q->forUpdate || !q->with.empty()) {
            Query* w = a_.query();
            w->left = q;  // a parenthesised operand: kept as its own query
            return w;
        }
        return q;
    }
    if (!isWord("SELECT")) fail(ora::InvalidSql);
    Query* q = a_.query();
    q->core = parseCore();
    return q;
}

// Reads one SELECT block up to the first word it does not know. Set operators, ORDER BY and FOR
// UPDATE are left for parseSetExpr and parseQuery.
Core* Parser::parseCore() {
    Core* c = a_.core();
    expectWord("SELECT");
    // The bound is one token past the current one, so this takes comments written after SELECT and
    // also those right after the first token of the list. Hints are written in that first place.
    c->comments = takeComments(i_ + 1);
    if (isWord("DISTINCT") || isWord("UNIQUE")) {
        next();
        c->distinct = true;
    } else if (isWord("ALL")) {
        next();
    }
    for (;;) {
        SelectItem it;
        size_t start = i_;
        // textFrom and textTo delimit the item in the original SQL text. They are taken before the
        // alias is read, as is the heading, so neither includes it.
        it.textFrom = peek().pos;
        if (isOp("*")) {
            next();
            it.e = a_.node(NK::Star);
        } else {
            it.e = parseExpr();
        }
        if (i_ > start) {
            const Token& last = all_[sig_[i_ - 1]];
            it.textTo = last.pos + last.len;
        }
        it.heading = headingOf(start, i_);
        if (isWord("AS")) {
            next();
            if (!isAliasCandidate() && peek().kind != Tok::Ident) fail(923);
        }
        // Reached with or without AS. After "SELECT a FROM t" the reserved word FROM is refused
        // here, which ends the item without an alias.
        if (isAliasCandidate()) {
            const Token& t = next();
            it.aliasQuoted = t.kind == Tok::QuotedIdent;
            it.alias = it.aliasQuoted ? t.text : t.upper;
        }
        c->items.push_back(it);
        if (!isOp(",")) break;
        next();
    }
    if (isWord("INTO")) throw OraError(ora::InvalidSql, "SELECT INTO outside a PL/SQL block");
    if (isWord("FROM")) {
        next();
        for (;;) {
            c->from.push_back(parseFromItem());
            if (!isOp(",")) break;
            next();
        }
    } else {
        fail(923);  // Oracle has no SELECT without FROM
    }
    // The clauses are accepted in any order, so HAVING may come before GROUP BY. Each is taken
    // once: a second WHERE fails its condition, ends the loop and is left for the caller to reject
    // as leftover text.
    for (;;) {
        if (isWord("WHERE") && !c->where) {
            next();
            c->where = parseExpr();
        } else if (isWord("CONNECT") || isWord("START")) {
            throw OraError(ora::Unsupported, "CONNECT BY is not supported by the stand-in database");
        } else if (isWord("GROUP") && c->groupBy.empty()) {
            next();
            expectWord("BY");
            if (isWord("ROLLUP") || isWord("CUBE") || isWord("GROUPING"))
                throw OraError(ora::Unsupported, "GROUP BY " + peek().upper + " is not supported by the stand-in database");
            for (;;) {
                c->groupBy.push_back(parseExpr());
                if (!isOp(",")) break;
                next();
            }
        } else if (isWord("HAVING") && !c->having) {
            next();
            c->having = parseExpr();
        } else if (isWord("MODEL") || isWord("PIVOT") || isWord("UNPIVOT")) {
            throw OraError(ora::Unsupported, peek().upper + " is not supported by the stand-in database");
        } else {
            break;
        }
    }
    // Picks up the comments passed since the select list began, except those an inner SELECT has
    // already taken.
    c->comments += takeComments(i_);
    return c;
}

// Builds joins as a left-deep tree: "a JOIN b ON x LEFT JOIN c ON y" gives a LEFT JOIN node whose
// left side is the join of a and b. The comma between FROM items is handled by parseCore.
FromItem* Parser::parseFromItem() {
    sql::NestingGuard g(depth_);
    FromItem* left = parseFromPrimary();
    for (;;) {
        std::string type;
        if (isWord("JOIN")) {
            type = "JOIN";
            next();
        } else if (isWord("INNER") && isWord("JOIN", 1)) {
            type = "JOIN";
            // INNER JOIN and plain JOIN share one joinType, so later code has one case fewer to
            // handle.
            next(), next();
        } else if ((isWord("LEFT") || isWord("RIGHT") || isWord("FULL")) &&
                   (isWord("JOIN", 1) || (isWord("OUTER", 1) && isWord("JOIN", 2)))) {
            type = peek().upper + " JOIN";
            next();
            // The condition above has already proved that JOIN follows, with or without OUTER, so
            // the last next() can skip it unchecked.
            if (isWord("OUTER")) next();
            next();
        } else if (isWord("CROSS") && isWord("JOIN", 1)) {
            type = "CROSS JOIN";
            next(), next();
        } else if (isWord("NATURAL")) {
            next();
            type = "NATURAL JOIN";
            if (isWord("INNER")) next();
            expectWord("JOIN");
        } else {
            break;
        }
        FromItem* j = a_.from();
        j->kind = FromItem::Join;
        j->left = left;
        j->joinType = type;
        j->right = parseFromPrimary();
        // CROSS and NATURAL joins take no condition. The other types must have ON or USING, and
        // fail without one.
        if (type != "CROSS JOIN" && type != "NATURAL JOIN") {
            if (isWord("ON")) {
                next();
                j->on = parseExpr();
            } else if (isWord("USING")) {
                next();
                expectOp("(");
                for (;;) {
                    const Token& t = next();
                    if (t.kind != Tok::Ident && t.kind != Tok::QuotedIdent) fail(ora::MissingExpression);
                    j->usingCols.push_back(t.kind == Tok::Ident ? t.upper : t.text);
                    if (!isOp(",")) break;
                    next();
                }
                expectOp(")");
            } else {
                fail(905);
            }
        }
        left = j;
    }
    return left;
}

// Reads one table, sub-query, table function or parenthesised join, then its alias. A
// parenthesised join returns early, so it takes no alias of its own.
FromItem* Parser::parseFromPrimary() {
    sql::NestingGuard g(depth_);
    FromItem* f = a_.from();
    if (isOp("(")) {
        if (isWord("SELECT", 1) || isWord("WITH", 1) || isOp("(", 1)) {
            // a sub-query, possibly with its set operands in parentheses
            size_t save = i_;
            next();
            bool isQuery = true;
            if (isOp("(")) {
                // "((SELECT ...) UNION ...)" or "(a JOIN b)"; look for SELECT after the parentheses
                size_t k = 0;
                while (isOp("(", k)) ++k;
                isQuery = isWord("SELECT", k) || isWord("WITH", k);
            }
            if (isQuery) {
                f->kind = FromItem::Sub;
                f->sub = parseQuery();
                expectOp(")");
            } else {
                i_ = save;
                next();
                FromItem* inner = parseFromItem();
                expectOp(")");
                f = inner;
                return f;
            }
        } else {
            next();
            FromItem* inner = parseFromItem();
            expectOp(")");
            return inner;
        }
    } else if (isWord("TABLE") && isOp("(", 1)) {
        next();
        next();
        f->kind = FromItem::TableFunc;
        f->func = parseNameOrCall();
        // parseNameOrCall may also return a plain name or a star, but TABLE(...) accepts a call
        // only.
        if (f->func->kind != NK::Func) fail(ora::MissingExpression);
        expectOp(")");
    } else if (peek().kind == Tok::Ident || peek().kind == Tok::QuotedIdent) {
        if (peek().kind == Tok::Ident && isReservedWord(peek().upper)) fail(903);
        for (;;) {
            const Token& t = next();
            f->name.push_back(t.kind == Tok::Ident ? t.upper : t.text);
            f->nameQuoted.push_back(t.kind == Tok::QuotedIdent);
            if (!isOp(".")) break;
            next();
            if (peek().kind != Tok::Ident && peek().kind != Tok::QuotedIdent) fail(903);
        }
        if (isOp("@")) throw OraError(ora::Unsupported, "database links are not supported by the stand-in database");
        // In "INSERT INTO t (a, b)" the parenthesis opens the column list. Without the dmlTarget_
        // test it would be read as a call t(a, b) to a table function.
        if (isOp("(") && !dmlTarget_) {
            // pkg.fn(args) in FROM: a table function
            Node* call = a_.node(NK::Func);
            call->parts = f->name;
            call->quoted = f->nameQuoted;
            next();
            if (!isOp(")")) {
                for (;;) {
                    call->kids.push_back(parseExpr());
                    if (!isOp(",")) break;
                    next();
                }
            }
            expectOp(")");
            f->kind = FromItem::TableFunc;
            f->func = call;
            // The name has moved into the call node. Clearing it here leaves the call as the
            // item's one description.
            f->name.clear();
            f->nameQuoted.clear();
        } else if (isWord("PARTITION") || isWord("SAMPLE")) {
            throw OraError(ora::Unsupported, peek().upper + " in FROM is not supported by the stand-in database");
        }
    } else {
        if (peek().kind == Tok::End) fail(903);
        fail(903);
    }
    // AS is skipped only when a name follows; otherwise it stays unread and the caller fails on
    // it.
    if (isWord("AS") && (peek(1).kind == Tok::Ident || peek(1).kind == Tok::QuotedIdent)) next();
    if (isAliasCandidate()) {
        const Token& t = next();
        f->aliasQuoted = t.kind == Tok::QuotedIdent;
        f->alias = f->aliasQuoted ? t.text : t.upper;
    }
    return f;
}

// Appends to out, for both a query's ORDER BY and a window's. Without NULLS FIRST (1) or NULLS
// LAST (2), nulls keeps its initial value, so an unstated choice can be told from a stated one.
void Parser::parseOrderBy(std::vector<OrderItem>& out) {
    for (;;) {
        OrderItem o;
        o.e = parseExpr();
        if (isWord("ASC")) {
            next();
        } else if (isWord("DESC")) {
            next();
            o.desc = true;
        }
        if (isWord("NULLS")) {
            next();
            if (isWord("FIRST")) o.nulls = 1;
            else if (isWord("LAST")) o.nulls = 2;
            else fail(905);
            next();
        }
        out.push_back(o);
        if (!isOp(",")) break;
        next();
    }
}

// ---- DML ----

Dml* Parser::parseDml() {
    Dml& d = dml_;
    const Token& verb = next();
    d.verb = verb.upper;
    // Sets dmlTarget_ just for the target itself, so that table functions are recognised again in
    // the FROM clauses of the rest of the statement.
    auto target = [&]() {
        dmlTarget_ = true;
        FromItem* f = parseFromPrimary();
        dmlTarget_ = false;
        if (f->kind == FromItem::Join) fail(ora::SqlNotEnded);
        return f;
    };
    if (d.verb == "INSERT") {
        if (isWord("ALL") || isWord("FIRST"))
            throw OraError(ora::Unsupported, "multi-table INSERT is not supported by the stand-in database");
        expectWord("INTO");
        d.target = target();
        // A parenthesis followed by SELECT or WITH is the source query, as in "INSERT INTO t
        // (SELECT ...)", and is left for parseQuery.
        if (isOp("(") && !(isWord("SELECT", 1) || isWord("WITH", 1))) {
            next();
            for (;;) {
                Node* n = parseNameOrCall();
                if (n->kind != NK::Name) fail(ora::MissingExpression);
                // A qualifier is dropped, since the target is already known: t.a is stored as A.
                d.cols.push_back(n->parts.back());
                if (!isOp(",")) break;
                next();
            }
            expectOp(")");
        }
        if (isWord("VALUES")) {
            next();
            expectOp("(");
            std::vector<Node*> row;
            for (;;) {
                row.push_back(parseExpr());
                if (!isOp(",")) break;
                next();
            }
            expectOp(")");
            d.values.push_back(std::move(row));
        } else if (isWord("SELECT") || isWord("WITH") || isOp("(")) {
            d.select = parseQuery();
        } else {
            fail(926);
        }
    } else if (d.verb == "UPDATE") {
        d.target = target();
        expectWord("SET");
        for (;;) {
            Assignment as;
            // The form "(a, b) = (SELECT ...)" gives one Assignment with two columns and one
            // value, while "a = 1, b = 2" gives two Assignments.
            if (isOp("(")) {
                next();
                for (;;) {
                    Node* n = parseNameOrCall();
                    if (n->kind != NK::Name) fail(ora::MissingExpression);
                    as.cols.push_back(n->parts.back());
                    if (!isOp(",")) break;
                    next();
                }
                expectOp(")");
            } else {
                // The column is not read with parseExpr, which would take "a = 1" for a comparison
                // and consume the value too.
                Node* n = parseNameOrCall();
                if (n->kind != NK::Name) fail(ora::MissingExpression);
                as.cols.push_back(n->parts.back());
            }
            expectOp("=");
            as.value = parseExpr();
            d.sets.push_back(as);
            if (!isOp(",")) break;
            next();
        }
        if (isWord("WHERE")) {
            next();
            d.where = parseExpr();
        }
    } else if (d.verb == "DELETE") {
        if (isWord("FROM")) next();
        d.target = target();
        if (isWord("WHERE")) {
            next();
            d.where = parseExpr();
        }
    } else {
        throw OraError(ora::Unsupported, d.verb + " is not supported by the stand-in database");
    }
    if (isWord("RETURNING") || isWord("RETURN"))
        throw OraError(ora::Unsupported, "RETURNING is not supported by the stand-in database");
    // LOG is a reserved word so that it gets this far: in "INSERT INTO t SELECT * FROM s LOG
    // ERRORS" it would otherwise become the alias of s.
    if (isWord("LOG")) throw OraError(ora::Unsupported, "LOG ERRORS is not supported by the stand-in database");
    return &d;
}

// ---- expressions ----

Node* Parser::parseExpr() {
    sql::NestingGuard g(depth_);
    return parseOr();
}

// A run of terms joined by one logical operator, as a balanced tree of it: the terms keep their
// order, and a flat chain of any length is a few levels deep for every walk of the tree (and for
// SQLite's parser), as it is no nesting for Oracle. AND and OR are associative, so the grouping
// changes nothing of the result.
Node* Parser::balanced(std::vector<Node*>& terms, size_t from, size_t to, const char* op) {
    if (to - from == 1) return terms[from];
    size_t mid = from + (to - from) / 2;
    Node* b = a_.node(NK::Binary);
    b->op = op;
    b->kids = {balanced(terms, from, mid, op), balanced(terms, mid, to, op)};
    return b;
}

Node* Parser::parseOr() {
    std::vector<Node*> terms{parseAnd()};
    while (isWord("OR")) {
        next();
        terms.push_back(parseAnd());
    }
    return balanced(terms, 0, terms.size(), "OR");
}

Node* Parser::parseAnd() {
    std::vector<Node*> terms{parseNot()};
    while (isWord("AND")) {
        next();
        terms.push_back(parseNot());
    }
    return balanced(terms, 0, terms.size(), "AND");
}

Node* Parser::parseNot() {
    if (isWord("NOT")) {
        // NOT recurses into itself without passing through parseExpr, so a run such as "NOT NOT
        // NOT a" has to be counted here.
        sql::NestingGuard g(depth_);
        next();
        Node* u = a_.node(NK::Unary);
        u->op = "NOT";
        // NOT binds looser than a comparison: "NOT a = b" is read as NOT (a = b).
        u->kids = {parseNot()};
        return u;
    }
    return parseComparison();
}

// Reads at most one comparison per call. In "a = b = c" the second "=" stays unread and makes the
// caller fail.
Node* Parser::parseComparison() {
    Node* a = parseAdditive();
    bool neg = false;
    // A NOT after an operand is consumed only when LIKE, BETWEEN or IN follows it. The negation is
    // then kept as a flag on that node instead of a separate Unary node.
    if (isWord("NOT") && (isWord("LIKE", 1) || isWord("BETWEEN", 1) || isWord("IN", 1))) {
        next();
        neg = true;
    }
    if (isWord("LIKE")) {
        next();
        Node* n = a_.node(NK::Like);
        n->neg = neg;
        n->kids = {a, parseAdditive()};
        if (isWord("ESCAPE")) {
            next();
            n->kids.push_back(parseAdditive());
        }
        return n;
    }
    if (isWord("BETWEEN")) {
        next();
        Node* n = a_.node(NK::Between);
        n->neg = neg;
        // The bounds are read with parseAdditive, below the level of AND. In "x BETWEEN 1 AND 5
        // AND y" the first AND separates the bounds and the second is left for parseAnd.
        Node* lo = parseAdditive();
        expectWord("AND");
        n->kids = {a, lo, parseAdditive()};
        return n;
    }
    if (isWord("IN")) {
        next();
        Node* n = a_.node(NK::In);
        n->neg = neg;
        // kids[0] is the tested value. The list follows it for "x IN (1, 2)", giving x, 1, 2; for
        // a sub-query the rest is in sub and kids has one entry.
        n->kids.push_back(a);
        expectOp("(");
        if (isWord("SELECT") || isWord("WITH")) {
            n->sub = parseQuery();
        } else {
            for (;;) {
                n->kids.push_back(parseExpr());
                if (!isOp(",")) break;
                next();
            }
        }
        expectOp(")");
        return n;
    }
    if (neg) fail(ora::MissingExpression);
    if (isWord("IS")) {
        next();
        Node* n = a_.node(NK::IsNull);
        if (isWord("NOT")) next(), n->neg = true;
        if (!isWord("NULL")) fail(908);
        next();
        n->kids = {a};
        return n;
    }
    const Token& t = peek();
    if (t.kind == Tok::Op &&
        (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "<" || t.text == ">" || t.text == "<=" ||
         t.text == ">=")) {
        // Both spellings of "not equal" are stored as <>, so later code compares with one string.
        std::string op = t.text == "!=" ? "<>" : t.text;
        next();
        if (isWord("ANY") || isWord("ALL") || isWord("SOME")) {
            Node* q = a_.node(NK::Quantified);
            q->op = op;
            // op2 holds the quantifier word as written: ANY, ALL or SOME. The layout of kids and
            // sub is the same as for IN.
            q->op2 = next().upper;
            q->kids.push_back(a);
            expectOp("(");
            if (isWord("SELECT") || isWord("WITH")) {
                q->sub = parseQuery();
            } else {
                for (;;) {
                    q->kids.push_back(parseExpr());
                    if (!isOp(",")) break;
                    next();
                }
            }
            expectOp(")");
            return q;
        }
        Node* b = a_.node(NK::Binary);
        b->op = op;
        b->kids = {a, parseAdditive()};
        return b;
    }
    return a;
}

// The operators +, - and || share one level and group to the left: "a - b - c" is (a - b) - c.
// Looping instead of recursing on the left operand also keeps a long chain from using call depth.
Node* Parser::parseAdditive() {
    Node* l = parseMultiplicative();
    for (;;) {
        if (isOp("+") || isOp("-") || isOp("||")) {
            std::string op = next().text;
            Node* b = a_.node(NK::Binary);
            b->op = op;
            b->kids = {l, parseMultiplicative()};
            l = b;
        } else {
            return l;
        }
    }
}

Node* Parser::parseMultiplicative() {
    Node* l = parseUnary();
    for (;;) {
        if (isOp("*") || isOp("/")) {
            std::string op = next().text;
            Node* b = a_.node(NK::Binary);
            b->op = op;
            b->kids = {l, parseUnary()};
            l = b;
        } else if (isOp("**")) {
            next();
            Node* f = a_.node(NK::Func);
            f->parts = {"POWER"};
            f->quoted = {false};
            f->kids = {l, parseUnary()};
            l = f;
        } else {
            return l;
        }
    }
}

Node* Parser::parseUnary() {
    if (isOp("-") || isOp("+")) {
        // A run of signs recurses straight back into parseUnary, past the guard of parseExpr, so
        // it is counted here. A sign binds tighter than *, so "-a * b" is (-a) * b.
        sql::NestingGuard g(depth_);
        std::string op = next().text;
        Node* u = a_.node(NK::Unary);
        u->op = op;
        u->kids = {parseUnary()};
        return u;
    }
    if (isWord("PRIOR")) throw OraError(ora::Unsupported, "CONNECT BY is not supported by the stand-in database");
    return parsePrimary();
}

Node* Parser::parsePrimary() {
    sql::NestingGuard g(depth_);
    const Token& t = peek();
    switch (t.kind) {
        case Tok::Number: {
            Node* n = a_.node(NK::Num);
            n->text = t.text;
            next();
            return n;
        }
        case Tok::String: {
            Node* n = a_.node(NK::Str);
            n->text = t.text;
            next();
            return n;
        }
        case Tok::Bind: {
            Node* n = a_.node(NK::Bind);
            n->text = t.text;
            // Bind names are folded to upper case, so :id and :ID name the same variable. Only
            // ASCII letters change, whatever the locale.
            for (auto& c : n->text)
                if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            next();
            return n;
        }
        case Tok::Op:
            if (t.text == "(") {
                next();
                if (isWord("SELECT") || isWord("WITH")) {
                    Node* n = a_.node(NK::Subq);
                    n->sub = parseQuery();
                    expectOp(")");
                    return n;
                }
                Node* first = parseExpr();
                if (isOp(",")) {
                    Node* tup = a_.node(NK::Tuple);
                    tup->kids.push_back(first);
                    while (isOp(",")) {
                        next();
                        tup->kids.push_back(parseExpr());
                    }
                    expectOp(")");
                    return tup;
                }
                expectOp(")");
                // Keeping the parenthesis as a node preserves the grouping written in the source.
                // Code that handles Tuple must therefore expect a single child as well as a list.
                Node* tup = a_.node(NK::Tuple);  // one element: a plain parenthesis
                tup->kids.push_back(first);
                return tup;
            }
            // Does not run on into the name cases below, because fail throws.
            fail(ora::MissingExpression);
        case Tok::Ident:
        case Tok::QuotedIdent:
            break;
        default:
            fail(ora::MissingExpression);
    }
    if (t.kind == Tok::Ident) {
        const std::string& u = t.upper;
        if (u == "NULL") {
            next();
            return a_.node(NK::Null);
        }
        if (u == "CASE") return parseCase();
        if (u == "EXISTS" && isOp("(", 1)) {
            next();
            next();
            Node* n = a_.node(NK::Exists);
            n->sub = parseQuery();
            expectOp(")");
            return n;
        }
        // The look-ahead for a string lets a column or function called DATE or TIMESTAMP still be
        // parsed as a name.
        if ((u == "DATE" || u == "TIMESTAMP") && peek(1).kind == Tok::String) {
            next();
            Node* f = a_.node(NK::Func);
            f->parts = {"TO_DATE"};
            f->quoted = {false};
            Node* s = a_.node(NK::Str);
            s->text = next().text;
            Node* m = a_.node(NK::Str);
            // The length chooses the format: '2024-01-31' has 10 characters and gets the date-only
            // mask. '2024-01-31 10:20:30.123' has 23, so it gets the mask with a time and is cut
            // to 19, which drops the fraction the mask has no place for.
            m->text = s->text.size() > 10 ? "YYYY-MM-DD HH24:MI:SS" : "YYYY-MM-DD";
            if (s->text.size() > 19) s->text = s->text.substr(0, 19);
            f->kids = {s, m};
            return f;
        }
        if (u == "INTERVAL" && peek(1).kind == Tok::String)
            throw OraError(ora::Unsupported, "INTERVAL literals are not supported by the stand-in database");
        if (u == "CAST" && isOp("(", 1)) {
            next();
            next();
            Node* n = a_.node(NK::Cast);
            n->kids = {parseExpr()};
            expectWord("AS");
            std::string type;
            int depth = 0;
            // Collects the type up to the parenthesis that closes CAST. The depth count keeps the
            // one in NUMBER(10,2) from ending it early, and the End test is needed because next()
            // no longer moves there. Tokens are joined without spaces.
            while (peek().kind != Tok::End && !(depth == 0 && isOp(")"))) {
                const Token& x = next();
                if (x.kind == Tok::Op && x.text == "(") ++depth;
                if (x.kind == Tok::Op && x.text == ")") --depth;
                type += x.kind == Tok::Ident ? x.upper : x.text;
            }
            if (type.empty()) fail(ora::MissingExpression);
            expectOp(")");
            n->typeText = type;
            return n;
        }
        if (u == "EXTRACT" && isOp("(", 1)) {
            next();
            next();
            Node* n = a_.node(NK::Extract);
            const Token& f = next();
            if (f.kind != Tok::Ident) fail(ora::MissingExpression);
            n->op = f.upper;
            expectWord("FROM");
            n->kids = {parseExpr()};
            expectOp(")");
            return n;
        }
        if (u == "TRIM" && isOp("(", 1)) {
            next();
            next();
            Node* n = a_.node(NK::Trim);
            // One child is the text to trim; two are the characters to remove, then the text.
            // TRIM(LEADING '0' FROM x) gives LEADING with '0' and x, and TRIM(x) gives BOTH with
            // x.
            n->op = "BOTH";
            if (isWord("LEADING") || isWord("TRAILING") || isWord("BOTH")) n->op = next().upper;
            if (isWord("FROM")) {
                next();
                n->kids = {parseExpr()};
            } else {
                Node* first = parseExpr();
                if (isWord("FROM")) {
                    next();
                    n->kids = {first, parseExpr()};
                } else {
                    n->kids = {first};
                }
            }
            expectOp(")");
            return n;
        }
        // Stops a keyword from being read as a column, as in "SELECT a, FROM t". LOG is let
        // through because it is also the name of a function.
        if (isReservedWord(u) && u != "LOG") fail(ora::MissingExpression);
    }
    return parseNameOrCall();
}

// Returns a Name, a Star for "t.*", or a Func when an argument list follows. The node starts as a
// Name and its kind is changed on the way, so callers that need one of these have to check it.
// Reserved words are not refused here; parsePrimary does that for the first part.
Node* Parser::parseNameOrCall() {
    size_t start = i_;
    Node* n = a_.node(NK::Name);
    for (;;) {
        const Token& t = peek();
        if (t.kind != Tok::Ident && t.kind != Tok::QuotedIdent) fail(ora::MissingExpression);
        next();
        // parts and quoted run in parallel, one entry per dotted part. Whoever adds to one has to
        // add to the other.
        n->parts.push_back(t.kind == Tok::Ident ? t.upper : t.text);
        n->quoted.push_back(t.kind == Tok::QuotedIdent);
        if (!isOp(".")) break;
        next();
        if (isOp("*")) {
            next();
            n->kind = NK::Star;
            return n;
        }
    }
    if (isOp("@")) throw OraError(ora::Unsupported, "database links are not supported by the stand-in database");
    // The outer-join marker arrives as one token, so it cannot be confused with the start of an
    // argument list.
    if (isOp("(+)")) {
        next();
        n->outer = true;
        n->src = headingOf(start, i_);
        return n;
    }
    if (isOp("(")) {
        next();
        // From here a call is a Func even with no arguments: f() has no kids, while a bare word
        // such as SYSDATE stays a Name.
        n->kind = NK::Func;
        if (isWord("DISTINCT") || isWord("UNIQUE")) {
            next();
            n->distinct = true;
        } else if (isWord("ALL")) {
            next();
        }
        if (isOp("*")) {
            next();
            // The star in COUNT(*) is a flag, not a child, so kids holds real arguments only.
            n->star = true;
        } else if (!isOp(")")) {
            for (;;) {
                if ((peek().kind == Tok::Ident) && isOp("=>", 1))
                    throw OraError(ora::Unsupported, "named arguments in SQL are not supported by the stand-in database");
                n->kids.push_back(parseExpr());
                if (!isOp(",")) break;
                next();
            }
        }
        expectOp(")");
        if (isWord("KEEP") || (isWord("WITHIN") && isWord("GROUP", 1)))
            throw OraError(ora::Unsupported, peek().upper + " in aggregates is not supported by the stand-in database");
        if (isWord("OVER")) parseOver(n);
    }
    // Taken last, so that src covers the whole call with its arguments and any OVER clause.
    n->src = headingOf(start, i_);
    return n;
}

// Called with the cursor on OVER, which it skips unchecked.
void Parser::parseOver(Node* f) {
    next();
    f->over = true;
    expectOp("(");
    if (isWord("PARTITION")) {
        next();
        expectWord("BY");
        for (;;) {
            f->partition.push_back(parseExpr());
            if (!isOp(",")) break;
            next();
        }
    }
    if (isWord("ORDER")) {
        next();
        expectWord("BY");
        a_.orders.emplace_back();
        // The node keeps this address while later windows, including any nested in the ORDER BY
        // being read, add more entries. The container therefore has to keep its elements in place
        // as it grows.
        f->windowOrder = &a_.orders.back();
        parseOrderBy(*f->windowOrder);
    }
    if (isWord("ROWS") || isWord("RANGE")) {
        // the frame is kept as written: SQLite reads Oracle's frame syntax
        std::string frame;
        while (peek().kind != Tok::End && !isOp(")")) {
            const Token& x = next();
            // The frame is stored as text, not as nodes, so a bind variable would lose its
            // identity in it.
            if (x.kind == Tok::Bind) throw OraError(ora::Unsupported, "bind variables in window frames are not supported by the stand-in database");
            if (x.kind == Tok::Ident) frame += x.upper + " ";
            else if (x.kind == Tok::Number) frame += x.text + " ";
            else throw OraError(ora::Unsupported, "this window frame is not supported by the stand-in database");
        }
        f->frame = frame;
    }
    expectOp(")");
}

// Lays everything out in kids: the operand if hasOperand, then WHEN and THEN pairs, then the ELSE
// value if hasElse. "CASE x WHEN 1 THEN 'a' ELSE 'b' END" gives x, 1, 'a', 'b', and the two flags
// are needed to tell the parts apart.
Node* Parser::parseCase() {
    next();  // CASE
    Node* n = a_.node(NK::Case);
    if (!isWord("WHEN")) {
        n->hasOperand = true;
        n->kids.push_back(parseExpr());
    }
    if (!isWord("WHEN")) fail(905);
    while (isWord("WHEN")) {
        next();
        n->kids.push_back(parseExpr());
        expectWord("THEN");
        n->kids.push_back(parseExpr());
    }
    if (isWord("ELSE")) {
        next();
        n->hasElse = true;
        n->kids.push_back(parseExpr());
    }
    expectWord("END");
    return n;
}

// SELECT ... FOR UPDATE: the rows it returns are locked as Oracle locks them (Locks.h). The
// query gets one hidden last column per locked table, that table's rowid, which the connection
// reads to take the row locks; FOR UPDATE OF names the tables by their columns.
namespace {

// Appends the plain tables under f from left to right. Sub-queries and table functions are passed
// over, so their rows get no lock column. A null f is allowed.
void baseTables(FromItem* f, std::vector<FromItem*>& out) {
    if (!f) return;
    if (f->kind == FromItem::Table) out.push_back(f);
    else if (f->kind == FromItem::Join) {
        baseTables(f->left, out);
        baseTables(f->right, out);
    }
}

// Joins the first count parts with dots; count must not exceed the size. With HR, EMP, ID and a
// count of 2 the result is HR.EMP, the qualifier of the column.
std::string joined(const std::vector<std::string>& parts, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) s += (i ? "." : "") + parts[i];
    return s;
}

}  // namespace

void addLockColumns(Query* q, Arena& arena, const Catalog& catalog, const std::string& defaultSchema, Translation& tr) {
    if (!q->forUpdate) {
        // The FOR UPDATE sits below a wrapper, for example because the query was in parentheses.
        // Returning quietly would run it without taking its locks.
        if (!q->core && q->left && q->left->forUpdate)
            throw OraError(ora::Unsupported, "FOR UPDATE of this query form is not supported by the stand-in database");
        return;
    }
    tr.forUpdate = true;
    tr.lockWait = q->lockWait;
    Core* c = q->core;
    // With DISTINCT, grouping or a set operation, a result row no longer stands for one row of
    // each table, so there is no rowid to lock by.
    if (!c || !q->setOp.empty() || c->distinct || !c->groupBy.empty() || c->having)
        throw OraError(1786, "FOR UPDATE of this query expression is not allowed");
    struct Source {
        FromItem* from;
        const TableInfo* table;
    };
    std::vector<Source> sources;
    {
        std::vector<FromItem*> items;
        for (FromItem* f : c->from) baseTables(f, items);
        for (FromItem* f : items) {
            const std::string name = joined(f->name, f->name.size());
            // A dotted name is looked up as written, and a single one is resolved against the
            // default schema.
            const TableInfo* t = f->name.size() > 1 ? catalog.table(name) : catalog.resolve(name, defaultSchema);
            // Views, DUAL and names the catalog does not know are left out, so they get no lock
            // column and cannot satisfy FOR UPDATE OF.
            if (t && !t->isView && t->name != "DUAL") sources.push_back({f, t});
        }
    }
    // The sources a FOR UPDATE OF column belongs to: by its qualifier (alias, table or
    // schema.table), else the one table that has the column.
    std::vector<bool> locked(sources.size(), q->forUpdateOf.empty());
    for (Node* col : q->forUpdateOf) {
        const auto& p = col->parts;
        int found = -1;
        for (size_t i = 0; i < sources.size() && found < 0; ++i) {
            const FromItem* f = sources[i].from;
            bool named;
            if (p.size() == 1) named = true;
            else {
                const std::string qual = joined(p, p.size() - 1);
                // An alias hides the table name, so with "FROM emp e" only e.sal matches. Without
                // an alias, "FROM hr.emp" accepts both hr.emp.sal and emp.sal.
                named = f->alias.empty() ? (qual == joined(f->name, f->name.size()) || qual == f->name.back() ||
                                            qual == sources[i].table->name)
                                         : qual == f->alias;
            }
            if (named && sources[i].table->column(p.back())) found = int(i);
        }
        if (found < 0) throw OraError(904, "\"" + joined(p, p.size()) + "\": invalid identifier");
        locked[size_t(found)] = true;
    }
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!locked[i]) continue;
        const FromItem* f = sources[i].from;
        Node* n = arena.node(NK::Name);
        // The rowid is qualified by the alias, or else by the full table name, because several
        // joined tables can each have one.
        if (!f->alias.empty()) {
            n->parts = {f->alias};
            n->quoted = {f->aliasQuoted};
        } else {
            n->parts = f->name;
            n->quoted = f->nameQuoted;
            n->quoted.resize(n->parts.size(), false);
        }
        n->parts.push_back("ROWID");
        n->quoted.push_back(false);
        SelectItem item;
        item.e = n;
        // The number is the index this table is about to get in lockTables, so the item must be
        // built before the push_back below. ORA_LOCK_ROWID_0 belongs to lockTables[0], and a table
        // joined to itself gets two columns and two entries.
        item.alias = "ORA_LOCK_ROWID_" + std::to_string(tr.lockTables.size());
        c->items.push_back(item);
        tr.lockTables.push_back(sources[i].table->name);
    }
}

}  // namespace db::sqlx
