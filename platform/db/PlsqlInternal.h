#pragma once
// The anonymous-block interpreter. A block is parsed once per text into statements whose SQL has
// the PL/SQL variables turned into binds; expressions are evaluated by the database itself
// ("SELECT <expr> FROM DUAL"), which keeps Oracle's semantics of NULL, dates and functions.
//
// What the parser (PlsqlParser.cpp) hands the runner (PlsqlRunner.cpp); not part of the
// interface of the database stand-in.
#include "platform/db/Plsql.h"

#include <cmath>
#include <exception>
#include <map>
#include <set>

#include "platform/db/Connection.h"
#include "platform/db/EngineInternal.h"
#include "platform/db/Functions.h"
#include "platform/db/Lexer.h"
#include "platform/db/Registry.h"

namespace db {

namespace plsql {

using sql::Tok;
using sql::Token;

// A value the statement reads or writes: a block variable, a field of a loop record, a host bind
// or one of the SQL cursor attributes.
struct Ref {
    enum Kind { Local, Field, Host, SqlFound, SqlNotFound, SqlRowcount, SqlIsOpen, SqlCode, SqlErrm } kind = Local;
    std::string name, field;
};

// SQL text with binds :ORA_PV<n> for refs[n-1]; host binds keep their own names.
struct Sqlx {
    std::string text;
    std::vector<Ref> refs;
    std::vector<std::string> bindNames;
};

struct Expr {
    enum Fast { None, Literal, Single } fast = None;
    Value literal;
    Ref ref;
    bool boolRef = false;  // Single ref that is a condition (SQL%FOUND, a BOOLEAN variable)
    bool negate = false;   // NOT <single>
    Sqlx sql;              // full evaluation
};

struct Arg {
    std::string name;  // named notation (=>), upper case; empty = positional
    Expr value;
    bool assignable = false;
    Ref target;
};

struct Stmt;
using Body = std::vector<Stmt>;

struct Handler {
    std::vector<std::string> names;
    Body body;
};

struct VarDecl {
    std::string name;
    FieldType type = FieldType::Unknown;
    size_t maxLen = 0;
    int precision = 0, scale = 0;  // NUMBER(p,s); precision 0: no limit
    bool isChar = false, isBool = false, isInt = false, isException = false, notNull = false;
    bool hasInit = false;
    Expr init;
    int pos = 0;
};

struct Block {
    std::vector<VarDecl> decls;
    std::map<std::string, int> exceptionCodes;  // PRAGMA EXCEPTION_INIT
    Body body;
    std::vector<Handler> handlers;
    uint64_t catalogVersion = 0;
};

struct Stmt {
    enum Kind {
        Null, Assign, Sql, SelectInto, If, CursorFor, NumericFor, While, Loop, Exit, Call, Commit, Rollback,
        RaiseApp, Raise, Return, Nested
    } kind = Null;
    int pos = 0;
    Sqlx sql;
    std::vector<Ref> into;
    Ref target;
    Expr value, value2;
    std::vector<std::pair<Expr, Body>> branches;
    Body elseBody;
    Body body;
    std::string name;  // loop variable, routine, exception
    std::vector<Arg> args;
    bool hasCond = false;
    bool reverse = false;
    std::shared_ptr<Block> block;
};

struct UserException : OraError {
    UserException(std::string n, int code)
        : OraError(code ? code : ora::PlsqlUnhandled,
                   code ? "user-defined exception" : "PL/SQL: unhandled user-defined exception"),
          name(std::move(n)) {}
    std::string name;
};

struct ExitSignal {};
struct ReturnSignal {};

// The block `text` parsed into its statements (PlsqlParser.cpp).
std::shared_ptr<Block> parse(const std::string& text, const Catalog& cat, const std::string& user);

}  // namespace plsql
}  // namespace db
