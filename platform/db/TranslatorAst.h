#pragma once
// Internal to the translator: a light syntax tree of Oracle SELECT/DML statements, enough to
// rewrite outer joins, ROWNUM, concatenation and names, and the parser that builds it.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Lexer.h"
#include "platform/db/Catalog.h"
#include "platform/db/OraError.h"
#include "platform/db/Translator.h"

namespace db::sqlx {

struct Query;

enum class NK {
    Num, Str, Null, Bind,
    Name,      // dotted identifier path: parts (ROWNUM, SYSDATE, T.COL, S.T.COL, SEQ.NEXTVAL ...)
    Star,      // * or T.* (parts hold the qualifier)
    Func,      // parts = name path, kids = args; distinct; star (COUNT(*)); over
    Unary,     // op: "-", "+", "NOT", "PRIOR"
    Binary,    // op: + - * / || = <> < > <= >= AND OR
    Like,      // kids: a, pattern [, escape]; neg
    Between,   // kids: a, lo, hi; neg
    In,        // kids: a, list... (or sub); neg
    IsNull,    // kids: a; neg
    Exists,    // sub
    Subq,      // scalar sub-query
    Tuple,     // (a, b, ...)
    Case,      // kids: [operand] when1 then1 ... [else]; hasOperand, hasElse
    Cast,      // kids: a; typeText
    Extract,   // kids: a; op = field
    Trim,      // kids: [chars] src; op = LEADING/TRAILING/BOTH
    Quantified,// kids: a; op = comparison; op2 = ANY/ALL/SOME; sub or kids[1..] list
};

struct OrderItem;

struct Node {
    NK kind = NK::Null;
    std::string text;                 // Num/Str text, Bind name (upper)
    std::vector<std::string> parts;   // Name/Func/Star path, upper case unless quoted
    std::vector<bool> quoted;
    std::string op, op2, typeText;
    std::vector<Node*> kids;
    Query* sub = nullptr;
    bool neg = false, distinct = false, star = false, outer = false;  // outer: col(+)
    bool hasOperand = false, hasElse = false;
    // window: OVER (PARTITION BY ... ORDER BY ... frame)
    bool over = false;
    std::vector<Node*> partition;
    std::vector<OrderItem>* windowOrder = nullptr;
    std::string frame;                // raw frame text (ROWS BETWEEN ...)
    std::string src;                  // source text (for Oracle's column heading)
};

struct OrderItem {
    Node* e = nullptr;
    bool desc = false;
    int nulls = 0;  // 0 unspecified, 1 first, 2 last
};

struct SelectItem {
    Node* e = nullptr;
    std::string alias;
    bool aliasQuoted = false;
    std::string heading;  // Oracle's heading for an expression without alias
    size_t textFrom = 0, textTo = 0;  // the expression's bytes in the statement text
};

struct FromItem {
    enum Kind { Table, Sub, TableFunc, Join } kind = Table;
    std::vector<std::string> name;  // Table: parts
    std::vector<bool> nameQuoted;
    std::string alias;
    bool aliasQuoted = false;
    Query* sub = nullptr;
    Node* func = nullptr;           // TableFunc: the call
    FromItem* left = nullptr;       // Join
    FromItem* right = nullptr;
    std::string joinType;           // "JOIN", "LEFT JOIN", ...
    Node* on = nullptr;
    std::vector<std::string> usingCols;
};

struct Core {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem*> from;
    Node* where = nullptr;
    std::vector<Node*> groupBy;
    Node* having = nullptr;
    std::string comments;
};

struct Query {
    // a leaf (core) or a set operation (left op right); paren = a parenthesised query as operand
    Core* core = nullptr;
    Query* left = nullptr;
    Query* right = nullptr;
    std::string setOp;  // UNION, UNION ALL, INTERSECT, MINUS
    std::vector<std::pair<std::string, Query*>> with;
    std::vector<OrderItem> orderBy;
    bool forUpdate = false;
    std::vector<Node*> forUpdateOf;  // FOR UPDATE OF columns
    int lockWait = -1;               // seconds of WAIT n; -1 the default wait, -2 NOWAIT
};

struct Assignment {
    std::vector<std::string> cols;  // one, or several for (a, b) = (SELECT ...)
    Node* value = nullptr;
};

struct Dml {
    std::string verb;  // INSERT UPDATE DELETE
    FromItem* target = nullptr;
    std::vector<std::string> cols;               // INSERT column list
    std::vector<std::vector<Node*>> values;      // INSERT VALUES rows
    Query* select = nullptr;                     // INSERT ... SELECT
    std::vector<Assignment> sets;                // UPDATE
    Node* where = nullptr;
};

// Owns every node of one statement.
struct Arena {
    std::deque<Node> nodes;
    std::deque<Query> queries;
    std::deque<Core> cores;
    std::deque<FromItem> froms;
    std::deque<std::vector<OrderItem>> orders;
    Node* node(NK k) {
        nodes.emplace_back();
        nodes.back().kind = k;
        return &nodes.back();
    }
    Query* query() { return &queries.emplace_back(); }
    Core* core() { return &cores.emplace_back(); }
    FromItem* from() { return &froms.emplace_back(); }
};

class Parser {
public:
    Parser(const std::string& text, const std::vector<sql::Token>& toks, Arena& arena);

    Query* parseQuery();  // [WITH] set-expression [ORDER BY] [FOR UPDATE]
    Dml* parseDml();
    Node* parseExpr();
    bool atEnd() const;   // only an optional ";" left
    void expectEnd();

    // token access
    const sql::Token& peek(size_t ahead = 0) const;
    bool isWord(const char* w, size_t ahead = 0) const;
    bool isOp(const char* o, size_t ahead = 0) const;
    const sql::Token& next();
    void expectWord(const char* w);
    void expectOp(const char* o);
    [[noreturn]] void fail(int code = 933) const;

private:
    Query* parseSetExpr();
    Query* parseSetOperand();
    Core* parseCore();
    FromItem* parseFromItem();
    FromItem* parseFromPrimary();
    void parseOrderBy(std::vector<OrderItem>& out);
    Node* parseOr();
    Node* parseAnd();
    Node* balanced(std::vector<Node*>& terms, size_t from, size_t to, const char* op);
    Node* parseNot();
    Node* parseComparison();
    Node* parseAdditive();
    Node* parseMultiplicative();
    Node* parseUnary();
    Node* parsePrimary();
    Node* parseNameOrCall();
    Node* parseCase();
    void parseOver(Node* f);
    std::string headingOf(size_t fromTok, size_t toTok) const;
    bool isAliasCandidate() const;
    std::string takeComments(size_t uptoSig);

    const std::string& text_;
    const std::vector<sql::Token>& all_;
    std::vector<size_t> sig_;  // indexes of significant tokens in all_
    size_t i_ = 0;             // position in sig_
    size_t commentsTaken_ = 0; // all_ index up to which comments were collected
    Arena& a_;
    Dml dml_;
    sql::Token endTok_;
    int depth_ = 0;
    bool dmlTarget_ = false;
};

bool isReservedWord(const std::string& upper);

// An identifier as SQLite text: plain when SQLite takes it as it is, else in double quotes.
std::string identSql(const std::string& name, bool quoted = false);
// A name that is always quoted ("MERIX_VEN.PEDIDO").
std::string quotedSql(const std::string& name);
std::string stringSql(const std::string& text);  // '' becomes NULL
std::string upperAscii(std::string s);

// SELECT / INSERT / UPDATE / DELETE into tr.sql, paramNames, columnNames, columnTypes.
void emitStatement(const std::string& text, const std::vector<sql::Token>& toks, StatementKind kind,
                   const Catalog& catalog, const std::string& defaultSchema, Translation& tr);
// A SELECT ... FOR UPDATE gets its locked tables' rowids as hidden last columns (tr.lockTables).
void addLockColumns(Query* q, Arena& arena, const Catalog& catalog, const std::string& defaultSchema, Translation& tr);
// One expression (DEFAULT, CHECK) in SQLite text, outside any query.
std::string translateExpression(Node* n, const Catalog& catalog, const std::string& defaultSchema);
// A value written to `column` of `table` ("SCHEMA.TABLE"), made to fit it (a column's DEFAULT).
std::string translateStoredExpression(Node* n, const ColumnInfo& column, const std::string& table,
                                      const Catalog& catalog, const std::string& defaultSchema);
// CREATE / DROP / ALTER / COMMENT / GRANT ... ON into tr.sql.
void translateDdl(const std::string& text, const std::vector<sql::Token>& toks, const Catalog& catalog,
                  const std::string& defaultSchema, Translation& tr);

}  // namespace db::sqlx
