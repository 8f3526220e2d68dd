// The anonymous-block interpreter. A block is parsed once per text into statements whose SQL has
// the PL/SQL variables turned into binds; expressions are evaluated by the database itself
// ("SELECT <expr> FROM DUAL"), which keeps Oracle's semantics of NULL, dates and functions.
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
    // Local and Field are looked up in the Runner's frames, Host in the caller's ParamList, and
    // the Sql kinds are worked out from the last row count or the error being handled.
    // Runner::write accepts the first three and refuses the rest.
    enum Kind { Local, Field, Host, SqlFound, SqlNotFound, SqlRowcount, SqlIsOpen, SqlCode, SqlErrm } kind = Local;
    // For a Field, name is the loop record and field its column; the other kinds leave field
    // empty.
    std::string name, field;
};

// SQL text with binds :ORA_PV<n> for refs[n-1]; host binds keep their own names.
struct Sqlx {
    std::string text;
    // Runs parallel to bindNames: refs[i] supplies the value bound under bindNames[i]. A reference
    // used twice in the text has one entry in both.
    std::vector<Ref> refs;
    std::vector<std::string> bindNames;
};

// An expression in the cheapest form that gives its value: eval returns a Literal as it stands,
// reads a Single through ref, and runs sql on the database when fast is None. The sql text is
// built for None alone, so fast must not be reset to None after parsing without building it.
struct Expr {
    enum Fast { None, Literal, Single } fast = None;
    Value literal;
    Ref ref;
    bool boolRef = false;  // Single ref that is a condition (SQL%FOUND, a BOOLEAN variable)
    bool negate = false;   // NOT <single>
    Sqlx sql;              // full evaluation
};

// An actual argument of a procedure call. The parser does not know the routine's parameter
// directions, so it keeps both the value to pass and, when the text is a plain variable, field or
// bind, the target to write a result to. The target means something only while assignable is true.
struct Arg {
    std::string name;  // named notation (=>), upper case; empty = positional
    Expr value;
    bool assignable = false;
    Ref target;
};

// Declared ahead so that Body can name it: statements hold bodies, and bodies hold statements.
struct Stmt;
using Body = std::vector<Stmt>;

// One WHEN clause; several names joined by OR share the body.
struct Handler {
    std::vector<std::string> names;
    Body body;
};

struct VarDecl {
    std::string name;
    FieldType type = FieldType::Unknown;
    // Counted in characters, not bytes; 0 sets no limit.
    size_t maxLen = 0;
    int precision = 0, scale = 0;  // NUMBER(p,s); precision 0: no limit
    bool isChar = false, isBool = false, isInt = false, isException = false, notNull = false;
    bool hasInit = false;
    Expr init;
    // An index among the parser's significant tokens, not an offset into the text.
    int pos = 0;
};

// A parsed block, shared between the connection's cache and the run that uses it. Running it
// changes nothing in it: the values live in the Runner's frames, whose variables point back at
// these declarations.
struct Block {
    std::vector<VarDecl> decls;
    std::map<std::string, int> exceptionCodes;  // PRAGMA EXCEPTION_INIT
    Body body;
    std::vector<Handler> handlers;
    // The catalog version at parse time. Sizes taken through %TYPE and the choice between a column
    // and a variable of the same name depend on the catalog, so runBlock parses again when the
    // version differs.
    uint64_t catalogVersion = 0;
};

// One statement of whatever kind; the kind decides which of the fields below carry meaning, and
// the others keep their defaults.
struct Stmt {
    enum Kind {
        Null, Assign, Sql, SelectInto, If, CursorFor, NumericFor, While, Loop, Exit, Call, Commit, Rollback,
        RaiseApp, Raise, Return, Nested
    } kind = Null;
    int pos = 0;
    Sqlx sql;
    std::vector<Ref> into;
    Ref target;
    // In a numeric FOR these are the lower and upper bound, in RAISE_APPLICATION_ERROR the number
    // and the message. Assignment, WHILE and EXIT WHEN use value alone.
    Expr value, value2;
    // The IF and ELSIF conditions in source order, each with its body.
    std::vector<std::pair<Expr, Body>> branches;
    Body elseBody;
    Body body;
    std::string name;  // loop variable, routine, exception
    std::vector<Arg> args;
    bool hasCond = false;
    bool reverse = false;
    std::shared_ptr<Block> block;
};

// An exception raised by name. It derives from OraError so that the same catch clauses see it, and
// keeps the name because handlers recognise it by that and not by its code. A code of 0 means that
// no EXCEPTION_INIT gave one, and 6510 is used.
struct UserException : OraError {
    UserException(std::string n, int code)
        : OraError(code ? code : ora::PlsqlUnhandled,
                   code ? "user-defined exception" : "PL/SQL: unhandled user-defined exception"),
          name(std::move(n)) {}
    std::string name;
};

// Thrown by EXIT and caught by the innermost running loop. It is no OraError, so the handlers of
// the blocks it passes through, WHEN OTHERS included, do not stop it.
struct ExitSignal {};
// Thrown by RETURN and caught in the free function runBlock; like ExitSignal it passes by the
// blocks' handlers.
struct ReturnSignal {};

// ---------------------------------------------------------------------------------------------
// Parser

class Parser {
public:
    // Keeps references to the text and the catalog, so both must outlive the parser.
    Parser(const std::string& text, const Catalog& cat, const std::string& user)
        : text_(text), cat_(cat), user_(user) {
        all_ = sql::lex(text);
        // Parsing walks sig_, the indexes of the tokens that carry meaning. Spaces and comments
        // stay in all_, and the positions in the tokens let compileSql copy the source between
        // them unchanged.
        for (size_t i = 0; i < all_.size(); ++i)
            if (all_[i].kind != Tok::Space && all_[i].kind != Tok::Comment && all_[i].kind != Tok::End) sig_.push_back(i);
    }

    std::shared_ptr<Block> parseTop() {
        auto b = parseBlock();
        accept(";");
        if (p_ < sig_.size()) {
            // A trailing "/" line from a script is harmless.
            if (!(p_ + 1 == sig_.size() && isOp(p_, "/"))) fail("PLS-00103: Encountered the symbol \"" + tok(p_).text + "\" after the end of the block");
        }
        return b;
    }

private:
    const std::string& text_;
    const Catalog& cat_;
    std::string user_;
    std::vector<Token> all_;
    std::vector<size_t> sig_;
    // Position in sig_, not in all_ or in the text.
    size_t p_ = 0;
    // Above zero while a loop body is being parsed, also within blocks nested in that body, since
    // EXIT may leave the loop from there.
    int loopDepth_ = 0;
    int nesting_ = 0;
    // One level of block or statement nesting while it lives; deeper text is refused where it
    // stands, before the recursion can exhaust the stack.
    class Level {
    public:
        explicit Level(Parser& p) : p_(p) {
            if (++p_.nesting_ > sql::kMaxNesting) {
                // A constructor that throws gets no destructor call, so the count is taken back
                // here.
                --p_.nesting_;
                p_.fail("PLS-00123: program too large (nesting deeper than " + std::to_string(sql::kMaxNesting) +
                        " levels)");
            }
        }
        ~Level() { --p_.nesting_; }

    private:
        Parser& p_;
    };
    // The names a block or a FOR loop brings into view. The Runner opens a frame at the same
    // places, so a name found here while parsing has its counterpart when the block runs.
    struct Scope {
        std::map<std::string, bool> vars;  // name -> is BOOLEAN
        std::set<std::string> records, exceptions;
    };
    std::vector<Scope> scopes_;

    const Token& tok(size_t i) const {
        static const Token end;
        // Beyond the last token an empty one is returned, so looking ahead to p_ + 1 or p_ + 2
        // needs no bounds check.
        return i < sig_.size() ? all_[sig_[i]] : end;
    }
    // Matches unquoted identifiers only, so a quoted "BEGIN" is a name and not a keyword. The word
    // has to be given in upper case.
    bool isWord(size_t i, const char* w) const { return tok(i).kind == Tok::Ident && tok(i).upper == w; }
    bool isOp(size_t i, const char* o) const { return tok(i).kind == Tok::Op && tok(i).text == o; }
    bool atEnd() const { return p_ >= sig_.size(); }

    [[noreturn]] void fail(const std::string& msg) const {
        // The error is placed at the current token, or at the end of the text when none is left.
        // Callers that want to blame an earlier token move p_ back first.
        size_t pos = p_ < sig_.size() ? tok(p_).pos : text_.size();
        int line = 1, col = 1;
        for (size_t i = 0; i < pos && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        throw OraError(ora::PlsqlCompile, "line " + std::to_string(line) + ", column " + std::to_string(col) + ":\n" + msg);
    }
    [[noreturn]] void unexpected(const char* wanted) const {
        if (atEnd()) fail(std::string("PLS-00103: Encountered the symbol \"end-of-file\" when expecting ") + wanted);
        fail("PLS-00103: Encountered the symbol \"" + tok(p_).text + "\" when expecting " + wanted);
    }
    void expectWord(const char* w) {
        if (!isWord(p_, w)) unexpected(w);
        ++p_;
    }
    void expectOp(const char* o) {
        if (!isOp(p_, o)) unexpected(o);
        ++p_;
    }
    bool accept(const char* o) {
        if (isOp(p_, o)) {
            ++p_;
            return true;
        }
        return false;
    }
    std::string ident() {
        // Unquoted names are folded to upper case and quoted ones keep their spelling, so total
        // and "TOTAL" become the same key in the scopes.
        if (tok(p_).kind == Tok::Ident) return tok(p_++).upper;
        if (tok(p_).kind == Tok::QuotedIdent) return tok(p_++).text;
        unexpected("an identifier");
    }

    int varKind(const std::string& n, bool& isBool) const {
        // Returns 1 for a variable, 2 for a loop record and 0 for neither. The innermost scope is
        // asked first, so a loop record hides an outer variable of the same name. isBool is set
        // only when 1 is returned.
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s) {
            auto it = s->vars.find(n);
            if (it != s->vars.end()) {
                isBool = it->second;
                return 1;
            }
            if (s->records.count(n)) return 2;
        }
        return 0;
    }
    bool isException(const std::string& n) const {
        for (const auto& s : scopes_)
            if (s.exceptions.count(n)) return true;
        return false;
    }

    // ---- blocks ----

    std::shared_ptr<Block> parseBlock() {
        auto b = std::make_shared<Block>();
        b->catalogVersion = cat_.version();
        // The scope opens before the declarations and closes after the handlers, because handlers
        // may use the block's variables.
        scopes_.emplace_back();
        if (isWord(p_, "DECLARE")) {
            ++p_;
            while (!atEnd() && !isWord(p_, "BEGIN")) parseDecl(*b);
        }
        expectWord("BEGIN");
        b->body = parseBody({"EXCEPTION", "END"});
        // A body without statements is refused; NULL; is the way to write an empty one.
        if (b->body.empty()) fail("PLS-00103: Encountered the symbol \"" + (atEnd() ? std::string("end-of-file") : tok(p_).text) + "\" when expecting a statement");
        if (isWord(p_, "EXCEPTION")) {
            ++p_;
            while (isWord(p_, "WHEN")) {
                ++p_;
                Handler h;
                // The ++p_ in the loop condition steps over OR and is nonzero, so the loop goes on
                // for as long as OR follows a name.
                do {
                    std::string n = ident();
                    // Checked while parsing, so a misspelt name fails at once instead of giving a
                    // handler that matches nothing.
                    if (n != "OTHERS" && !knownException(n) && !isException(n))
                        fail("PLS-00201: identifier '" + n + "' must be declared");
                    h.names.push_back(n);
                } while (isWord(p_, "OR") && ++p_);
                expectWord("THEN");
                h.body = parseBody({"WHEN", "END"});
                b->handlers.push_back(std::move(h));
            }
            if (b->handlers.empty()) unexpected("WHEN");
        }
        expectWord("END");
        // The label is skipped without being compared with anything.
        if (tok(p_).kind == Tok::Ident && !isOp(p_, ";")) ++p_;  // END label
        scopes_.pop_back();
        return b;
    }

    static bool knownException(const std::string& n) {
        // The same ten names stand in the code table of Runner::matches and in the one under
        // Stmt::Raise. A name added here alone would compile, but its WHEN would not catch the
        // database's own error, and RAISE would treat it as a user exception.
        static const std::set<std::string> names = {"NO_DATA_FOUND", "TOO_MANY_ROWS", "DUP_VAL_ON_INDEX",
                                                     "VALUE_ERROR", "ZERO_DIVIDE", "INVALID_NUMBER",
                                                     "INVALID_CURSOR", "CURSOR_ALREADY_OPEN", "LOGIN_DENIED",
                                                     "TIMEOUT_ON_RESOURCE"};
        return names.count(n) > 0;
    }

    void parseDecl(Block& b) {
        if (isWord(p_, "PRAGMA")) {
            ++p_;
            expectWord("EXCEPTION_INIT");
            expectOp("(");
            std::string n = ident();
            expectOp(",");
            bool neg = accept("-");
            if (tok(p_).kind != Tok::Number) unexpected("a number");
            int code = std::atoi(tok(p_++).text.c_str());
            expectOp(")");
            expectOp(";");
            // The sign comes out reversed: -2291 in the source is stored as 2291. Both places in
            // Runner that read the map take the absolute value, so just the magnitude counts.
            b.exceptionCodes[n] = neg ? code : -code;
            return;
        }
        VarDecl d;
        d.pos = int(p_);
        d.name = ident();
        if (isWord(p_, "CONSTANT")) ++p_;
        if (isWord(p_, "EXCEPTION")) {
            ++p_;
            expectOp(";");
            d.isException = true;
            // Exceptions are kept apart from variables, so varKind does not find them and they
            // cannot be used as values.
            scopes_.back().exceptions.insert(d.name);
            b.decls.push_back(std::move(d));
            return;
        }
        if (isWord(p_, "CURSOR") || isWord(p_, "TYPE") || isWord(p_, "PROCEDURE") || isWord(p_, "FUNCTION"))
            fail("PLS-00999: declaration of " + tok(p_).upper + " is not supported by the stand-in database");
        parseType(d);
        if (isWord(p_, "NOT")) {
            ++p_;
            expectWord("NULL");
            d.notNull = true;
        }
        if (accept(":=") || (isWord(p_, "DEFAULT") && ++p_)) {
            d.hasInit = true;
            // For a BOOLEAN the initializer is parsed as a condition, so that a comparison such as
            // a > 1 yields 1 or 0.
            d.init = parseExpr({";"}, d.isBool);
        }
        expectOp(";");
        if (d.notNull && !d.hasInit) fail("PLS-00218: a variable declared NOT NULL must have an initialization assignment");
        scopes_.back().vars[d.name] = d.isBool;
        b.decls.push_back(std::move(d));
    }

    void parseType(VarDecl& d) {
        // name%TYPE of a column
        size_t save = p_;
        // The dotted name is read ahead to see whether %TYPE follows; if not, p_ goes back and the
        // tokens are read again as a type name.
        std::string dotted;
        while (tok(p_).kind == Tok::Ident || tok(p_).kind == Tok::QuotedIdent) {
            dotted += tok(p_).kind == Tok::Ident ? tok(p_).upper : tok(p_).text;
            ++p_;
            if (isOp(p_, ".")) {
                dotted += ".";
                ++p_;
            } else {
                break;
            }
        }
        if (isOp(p_, "%") && isWord(p_ + 1, "TYPE")) {
            p_ += 2;
            auto dot = dotted.rfind('.');
            if (dot == std::string::npos) {
                bool isBool = false;
                // %TYPE of another variable passes on whether it is BOOLEAN. Other variables leave
                // the type Unknown, and assign then stores values without conversion or limit.
                if (varKind(dotted, isBool) == 1) {
                    d.isBool = isBool;
                    d.type = isBool ? FieldType::Boolean : FieldType::Unknown;
                    return;
                }
                fail("PLS-00201: identifier '" + dotted + "' must be declared");
            }
            // The last dot separates the column: S.T.C gives table S.T and column C. The table is
            // tried as written first and then resolved for the user.
            std::string table = dotted.substr(0, dot), col = dotted.substr(dot + 1);
            const TableInfo* t = cat_.table(table);
            if (!t) t = cat_.resolve(table, user_);
            const ColumnInfo* c = t ? t->column(col) : nullptr;
            if (!c) fail("PLS-00201: identifier '" + dotted + "' must be declared");
            d.type = c->type;
            // the column's size comes along: NUMBER(p,s), VARCHAR2(n), CHAR(n)
            if (c->store == ColumnInfo::Store::Number) d.precision = c->precision, d.scale = c->scale;
            if (c->store == ColumnInfo::Store::Text || c->store == ColumnInfo::Store::Padded) {
                // For text columns the precision holds the length. Padded columns behave as CHAR,
                // so values assigned to the variable are filled with blanks.
                d.maxLen = size_t(c->precision);
                d.isChar = c->store == ColumnInfo::Store::Padded;
            }
            return;
        }
        p_ = save;
        std::string t = ident();
        if (t == "DOUBLE" && isWord(p_, "PRECISION")) ++p_;
        if (t == "LONG" && isWord(p_, "RAW")) ++p_;
        // The first number in parentheses is the length of a text type or the precision of a
        // number; which one it is shows only after the type name is examined below.
        size_t len = 0;
        int scale = 0;
        if (accept("(")) {
            if (tok(p_).kind != Tok::Number) unexpected("a number");
            len = size_t(std::atol(tok(p_++).text.c_str()));
            if (accept(",")) {
                // The lexer gives the minus as a token of its own, so NUMBER(5,-2) is put together
                // here with scale -2.
                bool neg = accept("-");
                if (tok(p_).kind != Tok::Number) unexpected("a number");
                scale = std::atoi(tok(p_++).text.c_str()) * (neg ? -1 : 1);
            }
            if (isWord(p_, "CHAR") || isWord(p_, "BYTE")) ++p_;
            expectOp(")");
        }
        if (t == "NUMBER" || t == "FLOAT" || t == "REAL" || t == "DOUBLE" || t == "DECIMAL" || t == "NUMERIC") {
            d.type = FieldType::Float;
            // NUMBER(10,2) sets precision 10 and scale 2. For FLOAT, REAL and DOUBLE the number in
            // parentheses is ignored, which leaves precision 0, no limit.
            if (t != "FLOAT" && t != "REAL" && t != "DOUBLE") d.precision = int(len), d.scale = scale;
        } else if (t == "INTEGER" || t == "INT" || t == "PLS_INTEGER" || t == "BINARY_INTEGER" || t == "NATURAL" ||
                   t == "POSITIVE" || t == "SMALLINT") {
            d.type = FieldType::Integer;
            d.isInt = true;
        } else if (t == "VARCHAR2" || t == "VARCHAR" || t == "NVARCHAR2" || t == "CLOB" || t == "LONG") {
            d.type = FieldType::String;
            d.maxLen = len;
        } else if (t == "CHAR" || t == "NCHAR") {
            d.type = FieldType::String;
            // CHAR without a length is CHAR(1).
            d.maxLen = len ? len : 1;
            d.isChar = true;
        } else if (t == "DATE" || t == "TIMESTAMP") {
            d.type = FieldType::DateTime;
        } else if (t == "BOOLEAN") {
            d.type = FieldType::Boolean;
            d.isBool = true;
        } else if (t == "BLOB" || t == "RAW") {
            d.type = FieldType::Blob;
        } else {
            --p_;
            fail("PLS-00201: identifier '" + t + "' must be declared");
        }
    }

    // ---- statements ----

    Body parseBody(std::initializer_list<const char*> enders) {
        Body body;
        while (!atEnd()) {
            bool stop = false;
            // The ending word is left for the caller to read. At the end of the text the loop
            // stops as well, and the caller's expectWord then reports what is absent.
            for (const char* e : enders)
                if (isWord(p_, e)) stop = true;
            if (stop) break;
            body.push_back(parseStmt());
        }
        return body;
    }

    Stmt parseStmt() {
        Level level(*this);
        Stmt s;
        s.pos = int(p_);
        if (tok(p_).kind == Tok::Op && tok(p_).text == "<<") fail("PLS-00999: labels are not supported by the stand-in database");
        // The semicolon is part of the test, so that NULL is taken as a statement only when it
        // stands alone.
        if (isWord(p_, "NULL") && isOp(p_ + 1, ";")) {
            p_ += 2;
            s.kind = Stmt::Null;
            return s;
        }
        if (isWord(p_, "BEGIN") || isWord(p_, "DECLARE")) {
            s.kind = Stmt::Nested;
            s.block = parseBlock();
            expectOp(";");
            return s;
        }
        if (isWord(p_, "IF")) {
            ++p_;
            s.kind = Stmt::If;
            // Each pass reads one condition and its body; ELSIF starts another pass, while ELSE or
            // END leaves the loop.
            for (;;) {
                Expr c = parseExpr({"THEN"}, true);
                expectWord("THEN");
                Body b = parseBody({"ELSIF", "ELSE", "END"});
                s.branches.emplace_back(std::move(c), std::move(b));
                if (isWord(p_, "ELSIF")) {
                    ++p_;
                    continue;
                }
                break;
            }
            if (isWord(p_, "ELSE")) {
                ++p_;
                s.elseBody = parseBody({"END"});
            }
            expectWord("END");
            expectWord("IF");
            expectOp(";");
            return s;
        }
        if (isWord(p_, "FOR")) {
            ++p_;
            s.name = ident();
            expectWord("IN");
            // The parenthesis after IN is what marks a query loop; without it the text is read as
            // a numeric range.
            if (isOp(p_, "(")) {
                s.kind = Stmt::CursorFor;
                ++p_;
                size_t from = p_;
                skipBalancedTo(")");
                // The query is compiled before the record's scope opens, so its text cannot refer
                // to the record it fills. p_ stands on the closing parenthesis, which is not part
                // of the query.
                s.sql = compileSql(from, p_, false);
                ++p_;
                expectWord("LOOP");
                scopes_.emplace_back();
                scopes_.back().records.insert(s.name);
            } else {
                s.kind = Stmt::NumericFor;
                if (isWord(p_, "REVERSE")) {
                    ++p_;
                    s.reverse = true;
                }
                s.value = parseExpr({".."}, false);
                expectOp("..");
                s.value2 = parseExpr({"LOOP"}, false);
                expectWord("LOOP");
                // Opened after both bounds are parsed, so a bound that uses the counter's name
                // means an outer variable.
                scopes_.emplace_back();
                scopes_.back().vars[s.name] = false;
            }
            ++loopDepth_;
            s.body = parseBody({"END"});
            --loopDepth_;
            scopes_.pop_back();
            expectWord("END");
            expectWord("LOOP");
            expectOp(";");
            return s;
        }
        if (isWord(p_, "WHILE") || isWord(p_, "LOOP")) {
            if (isWord(p_, "WHILE")) {
                ++p_;
                s.kind = Stmt::While;
                s.value = parseExpr({"LOOP"}, true);
            } else {
                s.kind = Stmt::Loop;
            }
            expectWord("LOOP");
            ++loopDepth_;
            s.body = parseBody({"END"});
            --loopDepth_;
            expectWord("END");
            expectWord("LOOP");
            expectOp(";");
            return s;
        }
        if (isWord(p_, "EXIT")) {
            // Refused while parsing, because at run time no loop would be there to catch the
            // ExitSignal.
            if (loopDepth_ == 0) fail("PLS-00376: illegal EXIT statement; it must appear inside a loop");
            ++p_;
            s.kind = Stmt::Exit;
            if (isWord(p_, "WHEN")) {
                ++p_;
                s.hasCond = true;
                s.value = parseExpr({";"}, true);
            }
            expectOp(";");
            return s;
        }
        if ((isWord(p_, "COMMIT") || isWord(p_, "ROLLBACK")) &&
            (isOp(p_ + 1, ";") || (isWord(p_ + 1, "WORK") && isOp(p_ + 2, ";")))) {
            // Just the plain forms, with or without WORK, come here. ROLLBACK TO a savepoint fails
            // the test above and goes to the database with the SQL statements below.
            s.kind = isWord(p_, "COMMIT") ? Stmt::Commit : Stmt::Rollback;
            while (!isOp(p_, ";")) ++p_;
            ++p_;
            return s;
        }
        if (isWord(p_, "RETURN") && isOp(p_ + 1, ";")) {
            p_ += 2;
            s.kind = Stmt::Return;
            return s;
        }
        if (isWord(p_, "RAISE_APPLICATION_ERROR")) {
            ++p_;
            s.kind = Stmt::RaiseApp;
            expectOp("(");
            s.value = parseExpr({","}, false);
            expectOp(",");
            s.value2 = parseExpr({",", ")"}, false);
            // The third argument is parsed for its syntax and its value is dropped.
            if (accept(",")) parseExpr({")"}, false);  // keep-errors flag
            expectOp(")");
            expectOp(";");
            return s;
        }
        if (isWord(p_, "RAISE")) {
            ++p_;
            s.kind = Stmt::Raise;
            // A RAISE without a name leaves s.name empty, which tells the Runner to throw the
            // error being handled again.
            if (!isOp(p_, ";")) {
                s.name = ident();
                if (!knownException(s.name) && !isException(s.name))
                    fail("PLS-00201: identifier '" + s.name + "' must be declared");
            }
            expectOp(";");
            return s;
        }
        if (isWord(p_, "SELECT") || isWord(p_, "WITH")) return parseSelectInto();
        static const std::set<std::string> sqlStarts = {"INSERT", "UPDATE", "DELETE", "MERGE", "LOCK", "SAVEPOINT",
                                                        "SET", "ROLLBACK"};
        // The look ahead for := lets a variable carry a name such as SET or LOCK and still be
        // assigned to.
        if (tok(p_).kind == Tok::Ident && sqlStarts.count(tok(p_).upper) && !isOp(p_ + 1, ":=")) {
            s.kind = Stmt::Sql;
            size_t from = p_;
            skipToSemicolon();
            s.sql = compileSql(from, p_, false);
            expectOp(";");
            return s;
        }
        // Has to come before the identifier branch below, which would take these words for
        // procedure names.
        if (isWord(p_, "EXECUTE") || isWord(p_, "OPEN") || isWord(p_, "FETCH") || isWord(p_, "CLOSE") ||
            isWord(p_, "GOTO") || isWord(p_, "CASE"))
            fail("PLS-00999: " + tok(p_).upper + " is not supported by the stand-in database");
        // Assignment or procedure call.
        if (tok(p_).kind == Tok::Bind && isOp(p_ + 1, ":=")) {
            s.kind = Stmt::Assign;
            s.target.kind = Ref::Host;
            s.target.name = engine::upper(tok(p_).text);
            p_ += 2;
            s.value = parseExpr({";"}, false);
            expectOp(";");
            return s;
        }
        if (tok(p_).kind == Tok::Ident || tok(p_).kind == Tok::QuotedIdent) {
            size_t start = p_;
            // An assignment and a call both begin with a dotted name, so the parts are collected
            // first and the token after them decides.
            std::vector<std::string> parts{ident()};
            while (isOp(p_, ".")) {
                ++p_;
                parts.push_back(ident());
            }
            if (isOp(p_, ":=")) {
                ++p_;
                s.kind = Stmt::Assign;
                bool isBool = false;
                int k = varKind(parts[0], isBool);
                // A single name must be a variable, and a pair a loop record with its field.
                // Whether the record has that field is known only when the query has run, so write
                // checks it.
                if (parts.size() == 1 && k == 1) {
                    s.target.kind = Ref::Local;
                    s.target.name = parts[0];
                } else if (parts.size() == 2 && k == 2) {
                    s.target.kind = Ref::Field;
                    s.target.name = parts[0];
                    s.target.field = parts[1];
                } else {
                    // Moved back so that the error points at the name and not at the := after it.
                    p_ = start;
                    fail("PLS-00201: identifier '" + join(parts) + "' must be declared");
                }
                // With a BOOLEAN target the right side is parsed as a condition, so v := a > b
                // works.
                s.value = parseExpr({";"}, isBool);
                expectOp(";");
                return s;
            }
            s.kind = Stmt::Call;
            s.name = join(parts);
            if (accept("(")) {
                if (!accept(")")) {
                    for (;;) {
                        Arg a;
                        if ((tok(p_).kind == Tok::Ident) && isOp(p_ + 1, "=>")) {
                            a.name = tok(p_).upper;
                            p_ += 2;
                        }
                        size_t from = p_;
                        a.value = parseExpr({",", ")"}, false);
                        // The same tokens are also tried as a target, because Runner::call learns
                        // only later whether the parameter gives a result back.
                        a.assignable = assignableRef(from, p_, a.target);
                        s.args.push_back(std::move(a));
                        if (accept(",")) continue;
                        expectOp(")");
                        break;
                    }
                }
            }
            expectOp(";");
            return s;
        }
        unexpected("a statement");
    }

    static std::string join(const std::vector<std::string>& parts) {
        std::string r;
        for (const auto& p : parts) r += (r.empty() ? "" : ".") + p;
        return r;
    }

    bool assignableRef(size_t from, size_t to, Ref& r) {
        // Three shapes can receive a value: a bind or a variable, one token each, and
        // record.field, three tokens. The range [from, to) must be exactly that, so v + 1 or (v)
        // is refused.
        if (to - from == 1 && tok(from).kind == Tok::Bind) {
            r.kind = Ref::Host;
            r.name = engine::upper(tok(from).text);
            return true;
        }
        bool isBool = false;
        if (to - from == 1 && tok(from).kind == Tok::Ident && varKind(tok(from).upper, isBool) == 1) {
            r.kind = Ref::Local;
            r.name = tok(from).upper;
            return true;
        }
        if (to - from == 3 && tok(from).kind == Tok::Ident && isOp(from + 1, ".") && varKind(tok(from).upper, isBool) == 2) {
            r.kind = Ref::Field;
            r.name = tok(from).upper;
            r.field = tok(from + 2).upper;
            return true;
        }
        return false;
    }

    // Moves to the next `stop` operator outside parentheses; its absence is a syntax error.
    void skipBalancedTo(const char* stop) {
        int depth = 0;
        // Leaves p_ on the stop token. The test comes before the depth is lowered, so when the
        // stop is ")" the inner pairs close first: in "f(a) + b)" it halts at the last one.
        while (!atEnd() && !(depth == 0 && isOp(p_, stop))) {
            if (isOp(p_, "(")) ++depth;
            if (isOp(p_, ")")) --depth;
            ++p_;
        }
        if (atEnd()) unexpected(stop);
    }

    void skipToSemicolon() { skipBalancedTo(";"); }

    Stmt parseSelectInto() {
        Stmt s;
        s.pos = int(p_);
        s.kind = Stmt::SelectInto;
        size_t from = p_;
        skipToSemicolon();
        size_t to = p_;
        // INTO targets at depth 0, before FROM
        int depth = 0;
        // 0 can stand for not found, because a statement's first token is SELECT or WITH and INTO
        // comes later.
        size_t intoAt = 0, intoEnd = 0;
        // Words within parentheses are passed over, so the FROM of a subquery in the select list
        // does not end the targets.
        for (size_t i = from; i < to; ++i) {
            if (isOp(i, "(")) ++depth;
            else if (isOp(i, ")")) --depth;
            else if (depth == 0 && isWord(i, "INTO") && !intoAt) intoAt = i;
            else if (depth == 0 && intoAt && !intoEnd && isWord(i, "FROM")) intoEnd = i;
        }
        if (!intoAt) {
            p_ = from;
            fail("PLS-00428: an INTO clause is expected in this SELECT statement");
        }
        // A SELECT without FROM has its targets reach to the semicolon.
        if (!intoEnd) intoEnd = to;
        for (size_t i = intoAt + 1; i < intoEnd;) {
            size_t j = i;
            while (j < intoEnd && !isOp(j, ",")) ++j;
            Ref r;
            if (!assignableRef(i, j, r)) {
                // Puts the error at the target that cannot be assigned to.
                p_ = i;
                fail("PLS-00201: identifier '" + tok(i).text + "' must be declared");
            }
            s.into.push_back(r);
            i = j + 1;
        }
        // The tokens from INTO up to FROM are left out, so SELECT a INTO v FROM t reaches the
        // database as a plain query; the Runner stores the row itself.
        s.sql = compileSql(from, to, false, intoAt, intoEnd);
        p_ = to;
        expectOp(";");
        return s;
    }

    // Expression up to one of `enders` at depth 0.
    Expr parseExpr(std::initializer_list<const char*> enders, bool cond) {
        size_t from = p_;
        int depth = 0;
        // Stops at an ender outside parentheses without reading it. An unmatched ")" or a ";" also
        // ends the expression, so a forgotten ender is reported by the caller at that place.
        while (!atEnd()) {
            if (depth == 0) {
                bool stop = false;
                for (const char* e : enders)
                    if ((tok(p_).kind == Tok::Op && tok(p_).text == e) || isWord(p_, e)) stop = true;
                if (stop) break;
            }
            if (isOp(p_, "(")) ++depth;
            if (isOp(p_, ")")) {
                if (depth == 0) break;
                --depth;
            }
            if (depth == 0 && isOp(p_, ";")) break;
            ++p_;
        }
        if (p_ == from) unexpected("an expression");
        Expr e;
        size_t n = p_ - from;
        size_t a = from;
        bool neg = false;
        // Only NOT with a single token after it can take a fast form; a longer negation is left to
        // the database.
        if (cond && n == 2 && isWord(a, "NOT")) {
            neg = true;
            ++a;
            --n;
        }
        // Fast forms: a literal, one variable, one host bind, an SQL% attribute.
        if (n == 1 && !neg && (tok(a).kind == Tok::Number || tok(a).kind == Tok::String) && !cond) {
            e.fast = Expr::Literal;
            if (tok(a).kind == Tok::String) e.literal = Value(tok(a).text).oracleNormalized();
            else {
                const std::string& t = tok(a).text;
                // A number with neither point nor exponent and fewer than 18 characters fits a
                // 64-bit integer, so 42 becomes an integer, while 1.5 and longer numbers become
                // doubles.
                if (t.find_first_of(".eE") == std::string::npos && t.size() < 18) e.literal = Value((long long)std::atoll(t.c_str()));
                else e.literal = Value(std::strtod(t.c_str(), nullptr));
            }
        } else if (n == 1 && isWord(a, "NULL") && !cond) {
            e.fast = Expr::Literal;
        } else if (n == 1 && (isWord(a, "TRUE") || isWord(a, "FALSE")) && cond) {
            e.fast = Expr::Literal;
            // The comparison with neg applies a leading NOT: for NOT TRUE it is true != true,
            // which gives false.
            e.literal = Value(isWord(a, "TRUE") != neg);
        } else if (n == 3 && isWord(a, "SQL") && isOp(a + 1, "%") && tok(a + 2).kind == Tok::Ident) {
            const std::string& at = tok(a + 2).upper;
            e.fast = Expr::Single;
            e.negate = neg;
            // Unknown attributes, and ROWCOUNT where a condition is wanted, fall through to None
            // and are compiled as SQL.
            if (at == "FOUND") e.ref.kind = Ref::SqlFound, e.boolRef = true;
            else if (at == "NOTFOUND") e.ref.kind = Ref::SqlNotFound, e.boolRef = true;
            else if (at == "ISOPEN") e.ref.kind = Ref::SqlIsOpen, e.boolRef = true;
            else if (at == "ROWCOUNT" && !cond) e.ref.kind = Ref::SqlRowcount;
            else e.fast = Expr::None;
        } else if (n == 1 && tok(a).kind == Tok::Ident) {
            bool isBool = false;
            // In a condition a lone variable has a fast form only when it is BOOLEAN.
            if (varKind(tok(a).upper, isBool) == 1 && (!cond || isBool)) {
                e.fast = Expr::Single;
                e.ref.kind = Ref::Local;
                e.ref.name = tok(a).upper;
                e.boolRef = isBool;
                e.negate = neg;
            }
        } else if (n == 1 && tok(a).kind == Tok::Bind && !cond) {
            e.fast = Expr::Single;
            e.ref.kind = Ref::Host;
            e.ref.name = engine::upper(tok(a).text);
        }
        if (cond && e.fast == Expr::Single && !e.boolRef) e.fast = Expr::None;
        if (e.fast == Expr::None) {
            // Compiled from the first token and not from a, so a NOT that was split off above is
            // in the text again.
            Sqlx body = compileSql(from, p_, cond);
            // SQL cannot select a truth value, so a condition becomes a number: v > 1 turns into
            // SELECT CASE WHEN (:ORA_PV1 > 1) THEN 1 ELSE 0 END FROM DUAL. A comparison with NULL
            // lands in ELSE and gives 0.
            if (cond) body.text = "SELECT CASE WHEN (" + body.text + ") THEN 1 ELSE 0 END FROM DUAL";
            else body.text = "SELECT " + body.text + " FROM DUAL";
            e.sql = std::move(body);
        }
        return e;
    }

    void columnsOfTables(size_t from, size_t to, std::set<std::string>& cols) const {
        // Gathers the columns of whatever tables the tokens name, without parsing the statement:
        // an identifier counts as soon as the catalog knows it as a table. compileSql uses the set
        // to leave column names alone.
        for (size_t i = from; i < to; ++i) {
            if (tok(i).kind != Tok::Ident && tok(i).kind != Tok::QuotedIdent) continue;
            // A name after a dot belongs to the one before it and was looked up with it.
            if (i > from && isOp(i - 1, ".")) continue;
            std::string name = tok(i).kind == Tok::Ident ? tok(i).upper : tok(i).text;
            const TableInfo* t = nullptr;
            if (isOp(i + 1, ".") && (tok(i + 2).kind == Tok::Ident || tok(i + 2).kind == Tok::QuotedIdent))
                t = cat_.table(name + "." + (tok(i + 2).kind == Tok::Ident ? tok(i + 2).upper : tok(i + 2).text));
            if (!t) t = cat_.resolve(name, user_);
            if (t)
                for (const auto& c : t->columns) cols.insert(c.name);
        }
    }

    // Rebuilds the source of tokens [from, to) with block variables as binds; tokens in
    // [skipFrom, skipTo) are left out (the INTO clause).
    Sqlx compileSql(size_t from, size_t to, bool cond, size_t skipFrom = 0, size_t skipTo = 0) {
        Sqlx out;
        if (from >= to) return out;
        std::set<std::string> cols;
        columnsOfTables(from, to, cols);
        // Maps a reference to its index in refs, so that a variable used twice gets one bind.
        std::map<std::string, size_t> seen;
        auto bindFor = [&](const Ref& r) -> std::string {
            // The kind is part of the key, so a host bind :V and a variable V stay apart.
            std::string key = std::to_string(int(r.kind)) + ":" + r.name + "." + r.field;
            auto it = seen.find(key);
            if (it != seen.end()) return out.bindNames[it->second];
            out.refs.push_back(r);
            // The number is the position in refs, host binds included: in :x + v the host bind
            // takes the first place and v becomes :ORA_PV2.
            std::string name = r.kind == Ref::Host ? r.name : "ORA_PV" + std::to_string(out.refs.size());
            out.bindNames.push_back(name);
            seen[key] = out.refs.size() - 1;
            return name;
        };
        size_t begin = all_.empty() ? 0 : tok(from).pos;
        size_t cursor = begin;
        std::string& s = out.text;
        // Copies the source as written, so literals, comments and spacing between the replaced
        // tokens survive.
        auto emitUntil = [&](size_t pos) {
            if (pos > cursor) s.append(text_, cursor, pos - cursor);
            cursor = pos;
        };
        for (size_t i = from; i < to; ++i) {
            const Token& t = tok(i);
            if (skipTo && i == skipFrom) {
                // Copies up to INTO, moves the cursor to the token at skipTo, and sets i one short
                // of it because the loop adds one. A skipTo of 0 means that nothing is left out.
                emitUntil(t.pos);
                cursor = tok(skipTo).pos;
                i = skipTo - 1;
                s += ' ';
                continue;
            }
            std::string repl;
            size_t consumed = 1;
            if (t.kind == Tok::Bind) {
                Ref r;
                r.kind = Ref::Host;
                r.name = engine::upper(t.text);
                bindFor(r);
                continue;  // host binds keep their text
            }
            if (t.kind != Tok::Ident) continue;
            // A name after a dot is a column or a member of what stands before it and not a
            // variable of the block.
            bool afterDot = i > from && isOp(i - 1, ".");
            if (afterDot) continue;
            bool isBool = false;
            int k = varKind(t.upper, isBool);
            if (t.upper == "SQL" && isOp(i + 1, "%") && tok(i + 2).kind == Tok::Ident) {
                const std::string& at = tok(i + 2).upper;
                Ref r;
                bool boolean = true;
                if (at == "FOUND") r.kind = Ref::SqlFound;
                else if (at == "NOTFOUND") r.kind = Ref::SqlNotFound;
                else if (at == "ISOPEN") r.kind = Ref::SqlIsOpen;
                else if (at == "ROWCOUNT") r.kind = Ref::SqlRowcount, boolean = false;
                else continue;
                // FOUND, NOTFOUND and ISOPEN stand where SQL wants a condition, so they become
                // (:ORA_PV1 = 1); ROWCOUNT is a number and is replaced by the bind alone.
                std::string b = ":" + bindFor(r);
                repl = boolean ? "(" + b + " = 1)" : b;
                consumed = 3;
            } else if (k == 2 && isOp(i + 1, ".") && tok(i + 2).kind == Tok::Ident) {
                // The record, the dot and the field are replaced together, which is why three
                // tokens are consumed.
                Ref r;
                r.kind = Ref::Field;
                r.name = t.upper;
                r.field = tok(i + 2).upper;
                repl = ":" + bindFor(r);
                consumed = 3;
            } else if (isOp(i + 1, ".")) {
                continue;
            } else if (k == 1 && !cols.count(t.upper)) {
                // Reached only when no named table has a column of this name: the column wins over
                // the variable. With a variable NOME and a table that has a column NOME, the word
                // stays in the text and the database reads the column.
                Ref r;
                r.kind = Ref::Local;
                r.name = t.upper;
                std::string b = ":" + bindFor(r);
                repl = isBool ? "(" + b + " = 1)" : b;
            } else if (k == 0 && (t.upper == "TRUE" || t.upper == "FALSE") && !cols.count(t.upper)) {
                // Written as comparisons, so that they can stand where SQL expects a condition.
                repl = t.upper == "TRUE" ? "(1 = 1)" : "(1 = 0)";
            } else if (k == 0 && (t.upper == "SQLCODE" || t.upper == "SQLERRM") && !cols.count(t.upper)) {
                Ref r;
                r.kind = t.upper == "SQLCODE" ? Ref::SqlCode : Ref::SqlErrm;
                repl = ":" + bindFor(r);
            } else {
                continue;
            }
            // Copies the source before the token, adds the replacement, and moves cursor and i
            // past what was consumed: v + 1 gives :ORA_PV1 at once, and " + 1" follows with the
            // next copy.
            emitUntil(t.pos);
            s += repl;
            const Token& last = tok(i + consumed - 1);
            cursor = last.pos + last.len;
            i += consumed - 1;
        }
        const Token& last = tok(to - 1);
        // Adds what follows the last replacement; if the last token was itself replaced, the
        // cursor is already there and nothing is added.
        emitUntil(last.pos + last.len);
        (void)cond;
        return out;
    }
};

// ---------------------------------------------------------------------------------------------
// Runner

struct Var {
    Value v;
    const VarDecl* decl = nullptr;  // null for loop counters
};

// Executes a parsed block. Names are looked up through a stack of frames, the innermost first, and
// a second stack holds the errors whose handlers are running. EXIT, RETURN and errors travel as
// C++ exceptions, so frames are popped by destructors. The connection and the host's parameters
// belong to the caller; the parameters may be null as long as no host bind is touched.
class Runner {
public:
    Runner(Connection& c, ParamList* host) : c_(c), host_(host) {}

    void runBlock(const Block& b) {
        frames_.emplace_back();
        for (const auto& [name, code] : b.exceptionCodes) exceptionCodes_[name] = code;
        // Removes the frame however the block ends, by an error, EXIT or RETURN too. It stands
        // outside the try, so the handlers still find the block's variables.
        struct Pop {
            std::vector<Frame>& f;
            ~Pop() { f.pop_back(); }
        } pop{frames_};
        try {
            for (const auto& d : b.decls) {
                if (d.isException) continue;
                Var v;
                v.decl = &d;
                // The variable is entered as NULL first, and its initial value then passes through
                // assign for the declared type and size. Going in source order lets an initializer
                // read the variables declared before it.
                frames_.back().vars[d.name] = v;
                if (d.hasInit) assign(frames_.back().vars[d.name], eval(d.init));
            }
            runBody(b.body);
        } catch (const OraError& e) {
            if (b.handlers.empty()) throw;
            const UserException* ue = dynamic_cast<const UserException*>(&e);
            // The first handler that matches wins, so a WHEN OTHERS placed early hides those after
            // it.
            for (const auto& h : b.handlers) {
                bool match = false;
                for (const auto& n : h.names) match = match || matches(n, e, ue);
                if (!match) continue;
                // The exception itself is kept, so that a bare RAISE can throw it again with its
                // type and code.
                errors_.push_back(ErrInfo{std::current_exception(), e.code(), e.what(), ue != nullptr});
                // Restores the enclosing handler's error when this one ends, so SQLCODE and
                // SQLERRM are right again after a nested block has handled an error of its own.
                struct PopErr {
                    std::vector<ErrInfo>& e;
                    ~PopErr() { e.pop_back(); }
                } popErr{errors_};
                // Runs inside the catch clause, so an error raised by the handler goes to the
                // enclosing block and not to the handlers beside it.
                runBody(h.body);
                return;
            }
            throw;
        }
    }

private:
    struct Frame {
        std::map<std::string, Var> vars;
        // The loop record's name, then the upper-case column name, lead to the value.
        std::map<std::string, std::map<std::string, Value>> records;
    };
    Connection& c_;
    ParamList* host_;
    std::vector<Frame> frames_;
    struct ErrInfo {
        std::exception_ptr ptr;
        int code;
        std::string what;
        bool user;
    };
    // Empty outside handlers; the last entry is the error that SQLCODE, SQLERRM and a bare RAISE
    // refer to.
    std::vector<ErrInfo> errors_;
    std::map<std::string, int> exceptionCodes_;
    int64_t rowcount_ = 0;
    // False until an SQL statement or a SELECT INTO has run; until then FOUND, NOTFOUND and
    // ROWCOUNT read as NULL. The queries made to evaluate expressions do not touch it or
    // rowcount_.
    bool haveSql_ = false;

    bool matches(const std::string& n, const OraError& e, const UserException* ue) const {
        if (n == "OTHERS") return true;
        // A user exception matches by its name or by OTHERS; the tests by code below exclude it
        // through !ue.
        if (ue && ue->name == n) return true;
        auto it = exceptionCodes_.find(n);
        // After EXCEPTION_INIT(E_PAI, -2291), a database error 2291 matches WHEN E_PAI. A name
        // given a code in this way does not reach the table below.
        if (it != exceptionCodes_.end()) return !ue && e.code() == std::abs(it->second);
        static const std::map<std::string, int> codes = {
            {"NO_DATA_FOUND", ora::NoDataFound}, {"TOO_MANY_ROWS", ora::TooManyRows}, {"DUP_VAL_ON_INDEX", ora::UniqueViolated},
            {"VALUE_ERROR", 6502}, {"ZERO_DIVIDE", 1476}, {"INVALID_NUMBER", ora::InvalidNumber},
            {"INVALID_CURSOR", 1001}, {"CURSOR_ALREADY_OPEN", 6511}, {"LOGIN_DENIED", ora::InvalidLogon},
            {"TIMEOUT_ON_RESOURCE", 51}};
        auto c = codes.find(n);
        return c != codes.end() && !ue && e.code() == c->second;
    }

    Var* findVar(const std::string& n) {
        // The innermost frame comes first, in the same order as the parser's scopes, so an inner
        // declaration hides an outer one.
        for (auto f = frames_.rbegin(); f != frames_.rend(); ++f) {
            auto it = f->vars.find(n);
            if (it != f->vars.end()) return &it->second;
        }
        return nullptr;
    }
    std::map<std::string, Value>* findRecord(const std::string& n) {
        for (auto f = frames_.rbegin(); f != frames_.rend(); ++f) {
            auto it = f->records.find(n);
            if (it != f->records.end()) return &it->second;
        }
        return nullptr;
    }

    Value read(const Ref& r) {
        switch (r.kind) {
            case Ref::Local: {
                Var* v = findVar(r.name);
                if (!v) throw OraError(ora::PlsqlCompile, "PLS-00201: identifier '" + r.name + "' must be declared");
                return v->v;
            }
            case Ref::Field: {
                auto* rec = findRecord(r.name);
                if (!rec) throw OraError(ora::PlsqlCompile, "PLS-00201: identifier '" + r.name + "' must be declared");
                auto it = rec->find(r.field);
                if (it == rec->end())
                    throw OraError(ora::PlsqlCompile, "PLS-00302: component '" + r.field + "' must be declared");
                return it->second;
            }
            case Ref::Host: {
                // A missing list and a missing name raise the same error, so a block without host
                // binds runs with a null list.
                const Param* p = host_ ? host_->find(r.name) : nullptr;
                if (!p) throw OraError(ora::NotAllVariablesBound, "not all variables bound (:" + r.name + ")");
                return p->value.oracleNormalized();
            }
            case Ref::SqlFound: return haveSql_ ? Value(rowcount_ > 0) : Value();
            case Ref::SqlNotFound: return haveSql_ ? Value(rowcount_ == 0) : Value();
            case Ref::SqlIsOpen: return Value(false);
            case Ref::SqlRowcount: return haveSql_ ? Value((long long)rowcount_) : Value();
            case Ref::SqlCode: {
                if (errors_.empty()) return Value(0);
                const ErrInfo& e = errors_.back();
                if (e.user) return Value(1);
                // SQLCODE is 100 when no data was found and otherwise the negated code, so 1422
                // reads as -1422.
                return Value(e.code == ora::NoDataFound ? 100 : -e.code);
            }
            case Ref::SqlErrm: {
                if (errors_.empty()) return Value("ORA-0000: normal, successful completion");
                const ErrInfo& e = errors_.back();
                return Value(e.user ? std::string("User-Defined Exception") : e.what);
            }
        }
        return {};
    }

    FieldType declaredType(const Ref& r) {
        if (r.kind == Ref::Local)
            if (Var* v = findVar(r.name))
                if (v->decl) return v->decl->type == FieldType::Boolean ? FieldType::Integer : v->decl->type;
        if (r.kind == Ref::Host)
            if (const Param* p = host_ ? host_->find(r.name) : nullptr) return p->type;
        return FieldType::Unknown;
    }

    void write(const Ref& r, const Value& v) {
        switch (r.kind) {
            case Ref::Local: {
                Var* var = findVar(r.name);
                if (!var) throw OraError(ora::PlsqlCompile, "PLS-00201: identifier '" + r.name + "' must be declared");
                assign(*var, v);
                return;
            }
            case Ref::Field: {
                auto* rec = findRecord(r.name);
                // The field must be a column the query delivered; without this check the
                // assignment below would create it.
                if (!rec || !rec->count(r.field))
                    throw OraError(ora::PlsqlCompile, "PLS-00302: component '" + r.field + "' must be declared");
                (*rec)[r.field] = v;
                return;
            }
            case Ref::Host: {
                if (!host_) throw OraError(ora::NotAllVariablesBound, "not all variables bound (:" + r.name + ")");
                Param* p = host_->find(r.name);
                if (!p) throw OraError(ora::NotAllVariablesBound, "not all variables bound (:" + r.name + ")");
                // A number written to a date parameter is taken as a count of days, so that the
                // host gets a date back.
                p->value = p->type == FieldType::DateTime && v.isNumber() ? Value::date(v.asFloat()) : v.oracleNormalized();
                return;
            }
            default: throw OraError(ora::PlsqlCompile, "PLS-00363: expression cannot be used as an assignment target");
        }
    }

    // Throws in every case; the return type is not used for a result.
    static Value valueError(const char* what) {
        throw OraError(6502, std::string("PL/SQL: numeric or value error: ") + what);
    }

    void assign(Var& var, const Value& in) {
        Value v = in.oracleNormalized();
        const VarDecl* d = var.decl;
        // Loop counters have no declaration and take the value unchanged. NULL skips the
        // conversions as well and is refused only for a NOT NULL variable.
        if (!d || v.isNull()) {
            if (d && d->notNull && v.isNull()) valueError("NULL value assigned to a NOT NULL variable");
            var.v = v;
            return;
        }
        try {
            switch (d->type) {
                case FieldType::String: {
                    std::string s = v.isString() ? std::get<std::string>(v.raw()) : v.asString();
                    size_t chars = 0;  // lengths count characters, not UTF-8 bytes
                    // Bytes of the form 10xxxxxx continue a character and are not counted, so
                    // "ção" has 3 characters in 5 bytes.
                    for (unsigned char ch : s) chars += (ch & 0xC0) != 0x80;
                    // CHAR(5) given AB holds AB and three blanks. A value that is too long gets no
                    // padding and is refused on the next line.
                    if (d->isChar && chars < d->maxLen) s.append(d->maxLen - chars, ' ');
                    if (d->maxLen && chars > d->maxLen) valueError("character string buffer too small");
                    var.v = Value(s);
                    return;
                }
                case FieldType::Float:
                case FieldType::Integer:
                    if (d->precision > 0 && !d->isInt) {
                        // NUMBER(p,s): rounded to the scale, whole digits past p - s refused
                        double r = oraRound(v.asFloat(), d->scale);
                        // The limit applies after rounding: NUMBER(5,2) leaves three whole digits,
                        // so 999.99 fits, while 999.996 rounds to 1000 and is refused.
                        if (std::fabs(r) >= std::pow(10.0, d->precision - d->scale))
                            valueError("number precision too large");
                        // Without decimals the result is kept as an integer if its size is below
                        // 9.0e15, and as a double above that.
                        var.v = d->scale <= 0 && std::fabs(r) < 9.0e15 ? Value((long long)r) : Value(r);
                        return;
                    }
                    if (d->type == FieldType::Integer) {
                        // llround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
                        var.v = v.isInt() ? v : Value((long long)std::llround(v.asFloat()));
                        return;
                    }
                    var.v = v.isNumber() ? v : Value(v.asFloat());
                    return;
                case FieldType::DateTime:
                    // A number is read as a count of days; other values go through asDate, whose
                    // OraError is turned into a value error below.
                    var.v = v.isDate() ? v : Value(v.isNumber() ? DateTime{v.asFloat()} : v.asDate());
                    return;
                case FieldType::Boolean:
                    var.v = Value(v.asBool());
                    return;
                default: var.v = v; return;
            }
        } catch (const OraError& e) {
            // The value errors raised above pass unchanged. Other codes from a conversion become
            // 6502, so that WHEN VALUE_ERROR catches them.
            if (e.code() == 6502) throw;
            valueError(e.code() == ora::InvalidNumber ? "character to number conversion error" : e.text().c_str());
        }
    }

    void bindRefs(const Sqlx& s, ParamList& pl) {
        // Binds in the order of refs under the names that compileSql wrote into the text; the
        // names are what connects the two.
        for (size_t i = 0; i < s.refs.size(); ++i) {
            const Ref& r = s.refs[i];
            if (r.kind == Ref::Host) {
                // The host's bind gives its value and its type in one look-up.
                const Param* p = host_ ? host_->find(r.name) : nullptr;
                if (!p) throw OraError(ora::NotAllVariablesBound, "not all variables bound (:" + r.name + ")");
                pl.add(s.bindNames[i], p->value.oracleNormalized(), p->type);
                continue;
            }
            pl.add(s.bindNames[i], read(r), declaredType(r));
        }
    }

    Value eval(const Expr& e) {
        if (e.fast == Expr::Literal) return e.literal;
        if (e.fast == Expr::Single) {
            Value v = read(e.ref);
            // NOT of NULL stays NULL, so a condition built on it counts as false.
            if (e.negate && !v.isNull()) v = Value(!v.asBool());
            return v;
        }
        ParamList pl;
        bindRefs(e.sql, pl);
        try {
            auto cur = c_.execute(e.sql.text, &pl);
            // A query without a row gives NULL.
            if (!cur->next()) return {};
            return cur->value(0);
        } catch (const OraError& err) {
            // a procedural expression's conversion fails as VALUE_ERROR, not as SQL's INVALID_NUMBER
            if (err.code() == ora::InvalidNumber) valueError("character to number conversion error");
            throw;
        }
    }

    bool cond(const Expr& e) {
        Value v = eval(e);
        // NULL counts as false: IF goes on to its next branch, WHILE ends and EXIT WHEN stays in
        // the loop.
        return !v.isNull() && v.asBool();
    }

    void runBody(const Body& body) {
        for (const auto& s : body) run(s);
    }

    void run(const Stmt& s) {
        switch (s.kind) {
            case Stmt::Null: return;
            case Stmt::Nested: runBlock(*s.block); return;
            case Stmt::Assign: write(s.target, eval(s.value)); return;
            case Stmt::Sql: {
                ParamList pl;
                bindRefs(s.sql, pl);
                auto cur = c_.execute(s.sql.text, &pl);
                // Set only after execute has returned, so a statement that fails leaves the
                // attributes of the one before it.
                rowcount_ = cur->rowsAffected();
                haveSql_ = true;
                return;
            }
            case Stmt::SelectInto: {
                ParamList pl;
                bindRefs(s.sql, pl);
                auto cur = c_.execute(s.sql.text, &pl);
                haveSql_ = true;
                if (!cur->next()) {
                    // Set before the throw, so that a handler for NO_DATA_FOUND sees SQL%NOTFOUND
                    // as true.
                    rowcount_ = 0;
                    throw OraError(ora::NoDataFound, "no data found");
                }
                // Checked after the first row was fetched, so an empty result raises NO_DATA_FOUND
                // even if the number of targets is wrong.
                if (cur->columnCount() != int(s.into.size()))
                    throw OraError(ora::PlsqlCompile, s.into.size() < size_t(cur->columnCount())
                                                          ? "PLS-00394: wrong number of values in the INTO list of a FETCH statement"
                                                          : "PLS-00394: wrong number of values in the INTO list of a FETCH statement");
                // The row is copied before the second next() moves the cursor on. The targets are
                // written only once it is certain that no second row exists, so TOO_MANY_ROWS
                // leaves them unchanged.
                std::vector<Value> row;
                for (int i = 0; i < cur->columnCount(); ++i) row.push_back(cur->value(i));
                if (cur->next()) {
                    rowcount_ = 2;
                    throw OraError(ora::TooManyRows, "exact fetch returns more than requested number of rows");
                }
                rowcount_ = 1;
                for (size_t i = 0; i < s.into.size(); ++i) write(s.into[i], row[i]);
                return;
            }
            case Stmt::If:
                // Conditions after the first true one are not evaluated.
                for (const auto& [c, body] : s.branches)
                    if (cond(c)) {
                        runBody(body);
                        return;
                    }
                runBody(s.elseBody);
                return;
            case Stmt::CursorFor: {
                ParamList pl;
                // Bound and executed before the loop's frame opens, so the query reads the
                // variables as they were on entry.
                bindRefs(s.sql, pl);
                auto cur = c_.execute(s.sql.text, &pl);
                frames_.emplace_back();
                struct Pop {
                    std::vector<Frame>& f;
                    ~Pop() { f.pop_back(); }
                } pop{frames_};
                try {
                    while (cur->next()) {
                        auto& rec = frames_.back().records[s.name];
                        // The record is rebuilt for each row, so what the body assigned to its
                        // fields is gone in the next pass. The names are put in upper case to
                        // match the fields the parser recorded.
                        rec.clear();
                        for (int i = 0; i < cur->columnCount(); ++i) rec[engine::upper(cur->columnName(i))] = cur->value(i);
                        runBody(s.body);
                    }
                } catch (const ExitSignal&) {
                }
                return;
            }
            case Stmt::NumericFor: {
                // Both bounds are evaluated once, before the counter exists; changing their
                // variables in the body does not alter the number of passes.
                Value a = eval(s.value), b = eval(s.value2);
                if (a.isNull() || b.isNull()) valueError("invalid LOOP bound");
                int64_t lo = std::llround(a.asFloat()), hi = std::llround(b.asFloat());
                frames_.emplace_back();
                struct Pop {
                    std::vector<Frame>& f;
                    ~Pop() { f.pop_back(); }
                } pop{frames_};
                try {
                    // Counts offsets from 0, so both directions share the loop: 1..3 with REVERSE
                    // gives 3, 2, 1. With hi below lo the difference is negative and the body does
                    // not run.
                    for (int64_t i = 0; i <= hi - lo; ++i) {
                        // The counter is set anew from i in each pass, so a body that assigns to
                        // it does not change the course of the loop.
                        frames_.back().vars[s.name].v = Value((long long)(s.reverse ? hi - i : lo + i));
                        runBody(s.body);
                    }
                } catch (const ExitSignal&) {
                }
                return;
            }
            case Stmt::While:
                try {
                    while (cond(s.value)) runBody(s.body);
                } catch (const ExitSignal&) {
                }
                return;
            case Stmt::Loop:
                try {
                    // Has no end of its own; EXIT, RETURN or an error leaves it.
                    for (;;) runBody(s.body);
                } catch (const ExitSignal&) {
                }
                return;
            case Stmt::Exit:
                if (!s.hasCond || cond(s.value)) throw ExitSignal{};
                return;
            case Stmt::Commit: c_.commit(); return;
            case Stmt::Rollback: c_.rollback(); return;
            // Passes through loops and nested blocks, so it ends the whole run and not just the
            // block it stands in.
            case Stmt::Return: throw ReturnSignal{};
            case Stmt::RaiseApp: {
                Value code = eval(s.value), msg = eval(s.value2);
                int64_t n = code.isNull() ? 0 : code.asInt();
                // Accepts -20999 to -20000. A NULL number counts as 0 and is refused too.
                if (n > -20000 || n < -20999)
                    throw OraError(21000, "error number argument to raise_application_error of " + std::to_string(n) +
                                              " is out of range");
                // The sign is dropped, so -20001 leaves as code 20001 and what() starts with
                // "ORA-20001: ".
                throw OraError(int(-n), msg.isNull() ? std::string() : msg.asString());
            }
            case Stmt::Raise: {
                if (s.name.empty()) {
                    if (errors_.empty()) throw OraError(ora::PlsqlUnhandled, "PL/SQL: unhandled user-defined exception");
                    // Throws the original exception object again, so a user exception keeps its
                    // name and an outer block can still match it.
                    std::rethrow_exception(errors_.back().ptr);
                }
                static const std::map<std::string, std::pair<int, const char*>> builtin = {
                    {"NO_DATA_FOUND", {ora::NoDataFound, "no data found"}},
                    {"TOO_MANY_ROWS", {ora::TooManyRows, "exact fetch returns more than requested number of rows"}},
                    {"DUP_VAL_ON_INDEX", {ora::UniqueViolated, "unique constraint violated"}},
                    {"VALUE_ERROR", {6502, "PL/SQL: numeric or value error"}},
                    {"ZERO_DIVIDE", {1476, "divisor is equal to zero"}},
                    {"INVALID_NUMBER", {ora::InvalidNumber, "invalid number"}},
                    {"INVALID_CURSOR", {1001, "invalid cursor"}},
                    {"CURSOR_ALREADY_OPEN", {6511, "PL/SQL: cursor already open"}},
                    {"LOGIN_DENIED", {ora::InvalidLogon, "invalid username/password; logon denied"}},
                    {"TIMEOUT_ON_RESOURCE", {51, "timeout occurred while waiting for a resource"}}};
                auto b = builtin.find(s.name);
                // Predefined names are thrown as plain errors with their code, so a handler cannot
                // tell them from the database's own.
                if (b != builtin.end()) throw OraError(b->second.first, b->second.second);
                auto it = exceptionCodes_.find(s.name);
                // A name tied to a code by EXCEPTION_INIT leaves with that code, such as 2291; a
                // name without one passes 0 and ends as 6510.
                throw UserException(s.name, it == exceptionCodes_.end() ? 0 : std::abs(it->second));
            }
            case Stmt::Call: call(s); return;
        }
    }

    void call(const Stmt& s) {
        auto& reg = Registry::instance();
        // The name is tried as written, then under the session user's schema, and a name without a
        // dot last under a fixed schema.
        const Routine* r = reg.routine(s.name);
        if (!r) r = reg.routine(c_.session().user + "." + s.name);
        if (!r && s.name.find('.') == std::string::npos) r = reg.routine("MERIX." + s.name);
        if (!r) throw OraError(ora::PlsqlCompile, "PLS-00201: identifier '" + s.name + "' must be declared");
        if (r->isFunction)
            throw OraError(ora::PlsqlCompile, "PLS-00221: '" + r->name + "' is not a procedure or is undefined");
        const size_t n = r->params.size();
        // bound[k] is the argument for parameter k, or null when the call leaves it out. The
        // pointers go into s.args, which outlives the call.
        std::vector<const Arg*> bound(n, nullptr);
        size_t positional = 0;
        auto wrongArgs = [&] {
            throw OraError(ora::PlsqlCompile, "PLS-00306: wrong number or types of arguments in call to '" + r->name + "'");
        };
        for (const auto& a : s.args) {
            if (a.name.empty()) {
                if (positional >= n) wrongArgs();
                bound[positional++] = &a;
            } else {
                // A named argument must hit a parameter that has nothing yet: calling P(A, B) as
                // P(1, A => 2) is refused because A is already taken.
                size_t k = 0;
                while (k < n && r->params[k].name != a.name) ++k;
                if (k == n || bound[k]) wrongArgs();
                bound[k] = &a;
            }
        }
        // One slot for each parameter, through which the routine's body gets its inputs and gives
        // its results.
        std::vector<Value> args(n);
        for (size_t k = 0; k < n; ++k) {
            const auto& p = r->params[k];
            if (!bound[k]) {
                // An omitted argument needs a default; an omitted output parameter is also passed
                // over when results are written back.
                if (!p.hasDefault) wrongArgs();
                args[k] = p.defaultValue;
                continue;
            }
            if (p.dir != ParamDir::Input && !bound[k]->assignable)
                throw OraError(ora::PlsqlCompile, "PLS-00363: expression '" + p.name + "' cannot be used as an assignment target");
            // For a pure output parameter the argument is not read, and the routine starts with
            // NULL in that slot.
            if (p.dir != ParamDir::Output) {
                Value v = eval(bound[k]->value);
                if (p.type == FieldType::DateTime && v.isNumber()) v = Value::date(v.asFloat());
                args[k] = v;
            }
        }
        try {
            r->body(c_, args);
        } catch (const OraError&) {
            // Passed on as it is, so that the calling block's handlers can match the routine's own
            // code.
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            // Other C++ exceptions become an OraError naming the routine; without this, WHEN
            // OTHERS in the calling block would not catch them.
            throw OraError(6512, std::string("at \"") + r->name + "\": " + e.what());
        }
        // Results are written only after the body returned, so a routine that fails leaves the
        // caller's variables as they were. The size test covers a body that shortened the vector.
        for (size_t k = 0; k < n; ++k)
            if (r->params[k].dir != ParamDir::Input && bound[k]) write(bound[k]->target, k < args.size() ? args[k] : Value());
    }
};

}  // namespace plsql

void runBlock(Connection& conn, const std::string& block, ParamList* binds) {
    auto& I = conn.impl();
    const Catalog& cat = conn.catalog();
    std::shared_ptr<plsql::Block> parsed;
    // The key is the exact text, so a difference in spacing alone means another parse.
    auto it = I.blocks.find(block);
    if (it != I.blocks.end() && it->second->catalogVersion == cat.version()) {
        // This copy of the pointer keeps the block alive during the run even if the cache is
        // emptied meanwhile.
        parsed = it->second;
    } else {
        try {
            plsql::Parser p(block, cat, conn.user());
            parsed = p.parseTop();
        } catch (const OraError& e) {
            // Errors from other steps, such as one raised by the lexer, are given the compile code
            // too, so the caller sees 6550 for text that cannot be parsed.
            if (e.code() == ora::PlsqlCompile) throw;
            throw OraError(ora::PlsqlCompile, "PLS-00103: " + std::string(e.what()));
        }
        // With more than 500 blocks held, the cache is emptied whole before the new one goes in.
        if (I.blocks.size() > 500) I.blocks.clear();
        I.blocks[block] = parsed;
    }
    // Comes after parsing, so a compile error needs no endBlock. From here on each way out calls
    // endBlock once, with true for success and false for an error.
    I.beginBlock();
    try {
        plsql::Runner r(conn, binds);
        try {
            // A RETURN counts as a normal end and goes on to endBlock(true).
            r.runBlock(*parsed);
        } catch (const plsql::ReturnSignal&) {
        }
    } catch (const plsql::UserException& e) {
        // This clause stands before the one for OraError, its base class. The exception is
        // replaced by a plain OraError, so the internal type does not leave this function; text()
        // is passed because the constructor adds the prefix again.
        I.endBlock(false);
        if (e.code() == ora::PlsqlUnhandled) throw OraError(ora::PlsqlUnhandled, "PL/SQL: unhandled user-defined exception");
        throw OraError(e.code(), e.text());
    } catch (const OraError&) {
        I.endBlock(false);
        throw;
    } catch (const std::bad_alloc&) {
        I.endBlock(false);
        throw;
    } catch (const std::exception& e) {
        I.endBlock(false);
        // Exceptions that are not OraErrors leave as code 600, so apart from running out of memory
        // the caller has one error type to handle.
        throw OraError(600, std::string("internal error code, arguments: [plsql], [") + e.what() + "]");
    } catch (...) {
        I.endBlock(false);
        throw OraError(600, "internal error code, arguments: [plsql]");
    }
    I.endBlock(true);
}

}  // namespace db
