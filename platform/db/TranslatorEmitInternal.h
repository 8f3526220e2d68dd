#pragma once
// The emitter of translated statements, shared by its units (TranslatorEmit*.cpp): statements,
// expressions and functions. Not part of the translator's interface.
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

// Hidden: the emitter is the translator's own, not the engine library's interface.
namespace emit __attribute__((visibility("hidden"))) {

using Cols = std::vector<std::pair<std::string, FieldType>>;

struct Source {
    std::string alias;           // as the statement refers to it (upper unless quoted)
    std::string tableName;       // "SCHEMA.TABLE" for a table, empty otherwise
    Cols cols;                   // a sub-query's, a table function's, a WITH query's columns
    // A table's or view's columns are the catalog's own, read in place (a wide table named in
    // every statement would otherwise be copied name by name each time).
    const std::vector<ColumnInfo>* catalogCols = nullptr;
    size_t colCount() const { return catalogCols ? catalogCols->size() : cols.size(); }
    const std::string& colName(size_t i) const { return catalogCols ? (*catalogCols)[i].name : cols[i].first; }
    FieldType colType(size_t i) const { return catalogCols ? (*catalogCols)[i].type : cols[i].second; }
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
            for (size_t i = 0, n = s.colCount(); i < n; ++i) {
                if (s.colName(i) == c) {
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
inline std::string columnPath(const std::string& table, const std::string& column) {
    size_t dot = table.find('.');
    if (dot == std::string::npos) return "\"" + table + "\".\"" + column + "\"";
    return "\"" + table.substr(0, dot) + "\".\"" + table.substr(dot + 1) + "\".\"" + column + "\"";
}

// characters of a UTF-8 text (continuation bytes do not count)
inline size_t utf8Chars(const std::string& t) {
    size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

// SYSDATE, TO_DATE(...) and TRUNC of them are whole seconds already
inline bool wholeSeconds(Node* n) {
    if (n->kind == NK::Name) return n->parts.size() == 1 && !n->quoted[0] && n->parts[0] == "SYSDATE";
    if (n->kind != NK::Func || n->parts.size() != 1 || n->quoted[0]) return false;
    const std::string& f = n->parts[0];
    if (f == "TO_DATE") return true;
    return f == "TRUNC" && !n->kids.empty() && wholeSeconds(n->kids[0]);
}

inline bool isAggregateName(const std::string& n) {
    static const std::unordered_set<std::string> a = {"COUNT", "SUM", "AVG", "MIN", "MAX", "STDDEV", "VARIANCE",
                                                      "LISTAGG", "MEDIAN"};
    return a.count(n) != 0;
}

inline bool isDateMask(const std::string& m) {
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


}  // namespace emit
}  // namespace db::sqlx
