/*
 * Parses a SELECT and works out, for its result columns, which stored column or single-table
 * expression gives the value, so that the expression can be written again over one row of that
 * table. columnReads lexes and parses the text, then readQuery turns the FROM items into sources
 * and the select items into ColumnRead entries. The two levels recurse into each other: addSources
 * reads a sub-query through readQuery, and outer names then resolve to what the inner query read.
 * Ctx carries the WITH queries, the sub-query results and the source counter through that
 * recursion. Where a reading cannot be followed, the column stays without a table or is left out.
 */
#include "platform/db/ColumnReads.h"

#include <set>

#include "platform/db/Lexer.h"
#include "platform/db/TranslatorAst.h"

namespace db {

// Pieces and columns alternate: pieces {"ROUND(", ", 3)"} with columnAt {"QUANTIDADE"} and the
// qualifier "X." give "ROUND(X.QUANTIDADE, 3)". The qualifier must bring its own dot. A default
// ColumnRead has no pieces and gives an empty text.
std::string ColumnRead::text(const std::string& qualifier) const {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        out += pieces[i];
        if (i < columnAt.size()) out += qualifier + columnAt[i];
    }
    return out;
}

namespace {

using namespace sqlx;

struct Reads {
    std::map<std::string, ColumnRead> byName;
    std::vector<std::string> order;
    void add(const std::string& name, ColumnRead r) {
        if (byName.count(name)) {
            byName.erase(name);  // two columns of one name: the reading cannot tell them apart
            return;
        }
        byName.emplace(name, std::move(r));
        order.push_back(name);
    }
};

// One entry of a FROM list. A known source has either table or sub set; an unknown one (a view, an
// unresolved name, a sub-query that could not be read) has neither, but still stays in the list.
struct Source {
    std::string alias, tableName;  // tableName: the stored table ("SCHEMA.TABLE") of a table source
    const TableInfo* table = nullptr;
    int id = -1;
    const Reads* sub = nullptr;  // a sub-query's (or WITH query's) columns
    bool known = false;
};

// Holds references to the arguments of columnReads, so it must not outlive that call.
struct Ctx {
    const std::string& text;
    const Catalog& catalog;
    const std::string& schema;
    std::map<std::string, Reads> with;  // WITH queries by name
    // Held by pointer because Source::sub points at these objects while the vector grows.
    std::vector<std::unique_ptr<Reads>> subs;
    // Counts through the whole statement, sub-queries included, so tables of different query
    // levels do not get the same id.
    int nextSource = 0;
};

bool readQuery(Query* q, Ctx& ctx, Reads& out);

std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (auto& p : parts) s += (s.empty() ? "" : ".") + p;
    return s;
}

// Flattens a join tree into a list, left side first; a null item adds nothing.
void addSources(FromItem* f, Ctx& ctx, std::vector<Source>& out) {
    if (!f) return;
    if (f->kind == FromItem::Join) {
        addSources(f->left, ctx, out);
        addSources(f->right, ctx, out);
        return;
    }
    Source s;
    s.alias = f->alias;
    if (f->kind == FromItem::Table) {
        if (s.alias.empty() && !f->name.empty()) s.alias = f->name.back();
        // Only a one-part name can mean a WITH query, and it is looked up before the catalog, so a
        // WITH name hides a stored table of the same name.
        auto w = f->name.size() == 1 ? ctx.with.find(f->name[0]) : ctx.with.end();
        if (w != ctx.with.end()) {
            s.sub = &w->second;
            s.known = true;
        } else if (const TableInfo* t = ctx.catalog.resolve(joined(f->name), ctx.schema); t && !t->isView) {
            s.table = t;
            s.tableName = t->name;
            s.id = ctx.nextSource++;
            s.known = true;
        }
    } else if (f->kind == FromItem::Sub && f->sub) {
        auto r = std::make_unique<Reads>();
        if (readQuery(f->sub, ctx, *r)) {
            s.sub = r.get();
            s.known = true;
        }
        ctx.subs.push_back(std::move(r));
    }
    // Unknown sources are added too: a qualified name or a star that reaches one must fail instead
    // of being answered from the other sources.
    out.push_back(std::move(s));
}

ColumnRead plainRead(const Source& s, const std::string& column) {
    ColumnRead r;
    r.table = s.tableName;
    r.source = s.id;
    r.reads = {{s.tableName, column}};
    r.pieces = {"", ""};
    r.columnAt = {column};
    return r;
}

// True for a bare stored column with no text around it, the form plainRead builds.
bool isPlain(const ColumnRead& r) {
    return r.comparable() && r.columnAt.size() == 1 && r.pieces.size() == 2 && r.pieces[0].empty() && r.pieces[1].empty();
}

// What a name of the expression reads: a source's column (a table's as it is, or a sub-query's
// column as that reads it). Null when no single source has it.
const ColumnRead* resolveName(const std::vector<std::string>& p, const std::vector<Source>& sources,
                              std::vector<ColumnRead>& keep) {
    // Accepted forms are COLUMN, ALIAS.COLUMN and SCHEMA.TABLE.COLUMN.
    if (p.empty() || p.size() > 3) return nullptr;
    const std::string& col = p.back();
    const ColumnRead* found = nullptr;
    int hits = 0;
    for (const Source& s : sources) {
        if (p.size() == 2 && s.alias != p[0]) continue;
        if (p.size() == 3 && s.tableName != p[0] + "." + p[1]) continue;
        if (!s.known) {
            if (p.size() > 1) return nullptr;
            continue;
        }
        if (s.table) {
            if (!s.table->column(col)) continue;
            // The result points into keep, or into the sub-query's Reads, so the caller must hold
            // keep for as long as it uses the pointer.
            keep.push_back(plainRead(s, col));
            found = &keep.back();
            ++hits;
        } else if (s.sub) {
            auto it = s.sub->byName.find(col);
            if (it == s.sub->byName.end()) continue;
            found = &it->second;
            ++hits;
        }
    }
    // An unqualified name found in two sources is ambiguous and gives null.
    return hits == 1 ? found : nullptr;
}

bool isAggregate(const std::string& name) {
    static const std::set<std::string> names = {"SUM", "COUNT", "AVG", "MIN", "MAX", "LISTAGG", "STDDEV", "VARIANCE",
                                                "MEDIAN", "WM_CONCAT", "XMLAGG"};
    return names.count(name) > 0;
}

// Collects the names of the expression; false when it holds something the row alone cannot give
// again (a sub-query, a bind, an aggregate or window function, a package's function).
bool collectNames(const Node* n, std::vector<const Node*>& names) {
    if (!n) return true;
    if (n->sub) return false;
    switch (n->kind) {
    case NK::Bind:
    case NK::Star:
    case NK::Subq:
    case NK::Exists: return false;
    case NK::Name: names.push_back(n); return true;
    case NK::Func:
        if (n->over || n->parts.size() != 1 || isAggregate(n->parts[0])) return false;
        break;
    default: break;
    }
    for (const Node* k : n->kids)
        if (!collectNames(k, names)) return false;
    return true;
}

// The expression of one select item as text pieces around the columns it reads.
ColumnRead expressionRead(const SelectItem& it, const std::vector<Source>& sources, Ctx& ctx) {
    ColumnRead out;
    std::vector<const Node*> names;
    bool ok = collectNames(it.e, names);
    std::vector<ColumnRead> keep;
    // byPath keeps pointers into keep, and room for one entry per name stops push_back from moving
    // them. A name matching several sources can exceed that room, but it also clears ok, and
    // byPath is then not read.
    keep.reserve(names.size());
    std::map<std::vector<std::string>, const ColumnRead*> byPath;
    for (const Node* n : names) {
        const ColumnRead* r = resolveName(n->parts, sources, keep);
        if (!r) {
            ok = false;
            continue;
        }
        // Recorded before the tests below, so a column that ends up not comparable still reports
        // what it reads.
        for (auto& rd : r->reads) out.reads.push_back(rd);
        // The rewriting below puts one column name in place of a path, so a sub-query column that
        // is itself an expression cannot be used inside another one.
        if (!isPlain(*r)) ok = false;
        // With A.X + B.Y the first name sets source 0 and the second brings source 1, so the
        // result has both reads but no table. Comparing ids instead of table names also refuses a
        // table joined to itself.
        if (ok && out.source >= 0 && r->source != out.source) ok = false;
        if (ok) {
            out.source = r->source;
            out.table = r->table;
        }
        byPath[n->parts] = r;
    }
    // An expression without columns, such as a literal, still has source -1 here and is not
    // comparable.
    if (!ok || out.source < 0 || it.textTo <= it.textFrom) {
        out.table.clear();
        out.source = -1;
        return out;
    }
    std::vector<sql::Token> toks;
    try {
        toks = sql::lex(ctx.text.substr(it.textFrom, it.textTo - it.textFrom));
    } catch (const OraError&) {
        out.table.clear();
        return out;
    }
    // Token positions count from the start of this slice, not of the whole statement.
    const std::string src = ctx.text.substr(it.textFrom, it.textTo - it.textFrom);
    std::string piece;
    for (size_t k = 0; k < toks.size(); ++k) {
        const sql::Token& t = toks[k];
        if (t.kind == sql::Tok::End) break;
        if (t.kind == sql::Tok::Ident || t.kind == sql::Tok::QuotedIdent) {
            // A dotted path: its parts, and where it ends.
            std::vector<std::string> path{t.kind == sql::Tok::Ident ? t.upper : t.text};
            size_t e = k;
            while (e + 2 < toks.size() && toks[e + 1].kind == sql::Tok::Op && toks[e + 1].text == "." &&
                   (toks[e + 2].kind == sql::Tok::Ident || toks[e + 2].kind == sql::Tok::QuotedIdent)) {
                path.push_back(toks[e + 2].kind == sql::Tok::Ident ? toks[e + 2].upper : toks[e + 2].text);
                e += 2;
            }
            // Blanks and comments may stand between a function's name and its parenthesis; a name
            // followed by "(" is a call and stays text even when a column is spelled the same.
            size_t after = e + 1;
            while (after < toks.size() && (toks[after].kind == sql::Tok::Space || toks[after].kind == sql::Tok::Comment)) ++after;
            bool call = after < toks.size() && toks[after].kind == sql::Tok::Op && toks[after].text == "(";
            auto hit = call ? byPath.end() : byPath.find(path);
            if (hit != byPath.end()) {
                out.pieces.push_back(piece);
                // This is the stored column's name, which may differ from the one written: over a
                // sub-query selecting QUANTIDADE Q, the path S.Q becomes QUANTIDADE.
                out.columnAt.push_back(hit->second->columnAt[0]);
                piece.clear();
                // Continues after the last part of the path, once the loop has stepped on.
                k = e;
                continue;
            }
        }
        piece += src.substr(t.pos, t.len);
    }
    // The text after the last column is added even when empty, so there is one more piece than
    // columns, as isPlain expects.
    out.pieces.push_back(piece);
    return out;
}

// On false, out may be partly filled; the callers then discard it.
bool readQuery(Query* q, Ctx& ctx, Reads& out) {
    if (!q) return false;
    // Read in the order written, so a later WITH query can use an earlier one.
    for (auto& [name, wq] : q->with) {
        Reads r;
        if (readQuery(wq, ctx, r)) ctx.with[name] = std::move(r);
    }
    if (!q->core) return false;  // a set operation: which branch a row came from is not known
    Core* c = q->core;
    std::vector<Source> sources;
    for (FromItem* f : c->from) addSources(f, ctx, sources);
    for (const SelectItem& it : c->items) {
        if (it.e && it.e->kind == NK::Star) {
            for (const Source& s : sources) {
                // IT.* takes the columns of source IT alone; a plain star takes those of all
                // sources.
                if (!it.e->parts.empty() && s.alias != it.e->parts.back()) continue;
                if (s.table) {
                    for (const ColumnInfo& col : s.table->columns) out.add(col.name, plainRead(s, col.name));
                } else if (s.sub) {
                    for (const std::string& n : s.sub->order) out.add(n, s.sub->byName.at(n));
                } else {
                    return false;  // the columns of an unknown source are not known
                }
            }
            continue;
        }
        // The alias comes first, then the last part of a plain name (IT.QUANTIDADE gives
        // QUANTIDADE), then the parser's heading.
        std::string name = !it.alias.empty() ? it.alias
                           : it.e && it.e->kind == NK::Name && !it.e->parts.empty() ? it.e->parts.back()
                                                                                     : it.heading;
        // A bare name copies the whole read, so a column computed in a sub-query keeps its
        // expression and stays comparable. A name that does not resolve is entered with an empty
        // read.
        if (it.e && it.e->kind == NK::Name) {
            std::vector<ColumnRead> keep;
            const ColumnRead* r = resolveName(it.e->parts, sources, keep);
            out.add(name, r ? *r : ColumnRead{});
            continue;
        }
        // In a grouped statement a column outside an aggregate is one of the grouping's own: the
        // same on every row of the group, so the row gives it again.
        out.add(name, expressionRead(it, sources, ctx));
    }
    return true;
}

}  // namespace

std::map<std::string, ColumnRead> columnReads(const std::string& selectSql, const Catalog& catalog,
                                              const std::string& defaultSchema) {
    try {
        std::vector<sql::Token> toks = sql::lex(selectSql);
        Arena arena;
        Parser p(selectSql, toks, arena);
        Query* q = p.parseQuery();
        Ctx ctx{selectSql, catalog, defaultSchema, {}, {}, 0};
        Reads out;
        if (!readQuery(q, ctx, out)) return {};
        // The map owns its strings, so it does not depend on the arena or the parsed query, which
        // end here.
        return std::move(out.byName);
    } catch (const OraError&) {
        return {};
    }
}

}  // namespace db
