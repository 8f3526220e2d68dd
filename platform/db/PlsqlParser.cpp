// The anonymous block's parser: its declarations and statements, and their SQL with the PL/SQL
// variables turned into binds.
#include "platform/db/PlsqlInternal.h"

namespace db {

namespace plsql {

// Recursive-descent parser that turns the text of one anonymous block into a Block tree in a
// single pass. The cursor p_ walks the significant tokens. parseBlock reads declarations, body and
// handlers, parseStmt picks a statement by its leading words, and parseExpr and compileSql turn
// source ranges into values or SQL with binds. Names are resolved while parsing, through scopes_,
// so a scope has to be open before the text that uses it is read and closed after it. A syntax
// error leaves as an OraError through fail, which reports the place p_ points at.
class Parser {
public:
    // Lexes the whole text up front and lists the tokens that matter in sig_, so no grammar rule
    // has to step over spaces or comments. text_ still holds them, and compileSql copies from
    // there.
    Parser(const std::string& text, const Catalog& cat, const std::string& user)
        : text_(text), cat_(cat), user_(user) {
        all_ = sql::lex(text);
        for (size_t i = 0; i < all_.size(); ++i)
            if (all_[i].kind != Tok::Space && all_[i].kind != Tok::Comment && all_[i].kind != Tok::End) sig_.push_back(i);
    }

    // Entry point for the whole text. The semicolon after the final END may be absent, but
    // anything after it other than one closing slash is an error, so a second block in the same
    // text is refused rather than ignored.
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
    // Held by reference, so the caller's string must outlive the parser. parse() meets this by
    // keeping the parser local to the call.
    const std::string& text_;
    const Catalog& cat_;
    std::string user_;
    std::vector<Token> all_;
    // Indexes into all_ of the significant tokens. p_, Stmt::pos, VarDecl::pos and the from/to
    // ranges below count in this list. They are not character offsets; those are in Token::pos.
    std::vector<size_t> sig_;
    size_t p_ = 0;
    // Number of loops around the current statement. A nested block does not reset it, so EXIT
    // inside a BEGIN..END within a loop is accepted.
    int loopDepth_ = 0;
    int nesting_ = 0;
    // One level of block or statement nesting while it lives; deeper text is refused where it
    // stands, before the recursion can exhaust the stack.
    class Level {
    public:
        // When the limit is passed, the count is taken back by hand, because a constructor that
        // throws does not get its destructor run.
        explicit Level(Parser& p) : p_(p) {
            if (++p_.nesting_ > sql::kMaxNesting) {
                --p_.nesting_;
                p_.fail("PLS-00123: program too large (nesting deeper than " + std::to_string(sql::kMaxNesting) +
                        " levels)");
            }
        }
        ~Level() { --p_.nesting_; }

    private:
        Parser& p_;
    };
    // Names declared by one block or by one FOR loop. Scalars, loop records and exceptions are
    // kept apart because each is legal in different places.
    struct Scope {
        std::map<std::string, bool> vars;  // name -> is BOOLEAN
        std::set<std::string> records, exceptions;
    };
    // Innermost scope last. It is pushed and popped in step with blocks and FOR loops; after an
    // error it is left as it is, since the parse is abandoned.
    std::vector<Scope> scopes_;

    // An index past the end yields an empty token instead of reading out of range, which is what
    // lets the rules look ahead to p_ + 1 or p_ + 2 without a bounds check.
    const Token& tok(size_t i) const {
        static const Token end;
        return i < sig_.size() ? all_[sig_[i]] : end;
    }
    bool isWord(size_t i, const char* w) const { return tok(i).kind == Tok::Ident && tok(i).upper == w; }
    bool isOp(size_t i, const char* o) const { return tok(i).kind == Tok::Op && tok(i).text == o; }
    bool atEnd() const { return p_ >= sig_.size(); }

    [[noreturn]] void fail(const std::string& msg) const {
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
    // End of input gets its own wording because there is no current token whose text could be
    // quoted.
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
    // Consumes a name in the form used for lookups: upper case when unquoted, exactly as written
    // when quoted. The scopes store names in this same form.
    std::string ident() {
        if (tok(p_).kind == Tok::Ident) return tok(p_++).upper;
        if (tok(p_).kind == Tok::QuotedIdent) return tok(p_++).text;
        unexpected("an identifier");
    }

    // Resolves a name from the innermost scope outwards, so an inner declaration hides an outer
    // one. Returns 1 for a scalar variable, 2 for a loop record and 0 for neither; isBool is
    // written only when the result is 1.
    int varKind(const std::string& n, bool& isBool) const {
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
        // Also used for nested blocks, which parseStmt hands over with p_ still on DECLARE or
        // BEGIN. The closing semicolon is left to the caller.
        auto b = std::make_shared<Block>();
        // The result depends on the catalog: %TYPE copies column sizes, and column names decide
        // which identifiers become binds. The version records which catalog state this parse is
        // good for.
        b->catalogVersion = cat_.version();
        scopes_.emplace_back();
        if (isWord(p_, "DECLARE")) {
            ++p_;
            while (!atEnd() && !isWord(p_, "BEGIN")) parseDecl(*b);
        }
        expectWord("BEGIN");
        // parseBody stops in front of EXCEPTION or END without consuming it, so the tests that
        // follow can tell which one ended the body.
        b->body = parseBody({"EXCEPTION", "END"});
        // A body needs at least one statement: BEGIN END; is refused, while BEGIN NULL; END;
        // passes.
        if (b->body.empty()) fail("PLS-00103: Encountered the symbol \"" + (atEnd() ? std::string("end-of-file") : tok(p_).text) + "\" when expecting a statement");
        if (isWord(p_, "EXCEPTION")) {
            ++p_;
            while (isWord(p_, "WHEN")) {
                ++p_;
                Handler h;
                // One handler may list several exceptions joined by OR. In the loop condition ++p_
                // steps over the OR; its value is nonzero there, so it does not affect the test.
                do {
                    std::string n = ident();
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
        if (tok(p_).kind == Tok::Ident && !isOp(p_, ";")) ++p_;  // END label
        // Popped after the handlers have been parsed, since they may use the block's variables and
        // exceptions.
        scopes_.pop_back();
        return b;
    }

    // Predefined exceptions, which RAISE and WHEN accept without a declaration. OTHERS is not
    // among them: WHEN checks for it separately, and RAISE OTHERS is refused unless the block
    // declares that name.
    static bool knownException(const std::string& n) {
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
            // Exceptions go into a set of their own, so varKind does not find them and they cannot
            // be assigned to or bound as values.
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
        // Both spellings of an initial value lead here. The ++p_ consumes DEFAULT and is nonzero,
        // so it leaves the condition true.
        if (accept(":=") || (isWord(p_, "DEFAULT") && ++p_)) {
            d.hasInit = true;
            // Parsed before the name enters the scope below, so in an inner block x NUMBER := x
            // reads the outer x. Passing isBool makes the initial value of a BOOLEAN compile as a
            // condition.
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
        // Collects a possibly dotted name before it is known whether %TYPE follows. If it does
        // not, p_ goes back to save and the same tokens are read again as a type name.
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
            // The last dot separates the column from its table, so HR.EMP.SAL gives table HR.EMP
            // and column SAL. Without a dot the name has to be a variable already in scope.
            auto dot = dotted.rfind('.');
            if (dot == std::string::npos) {
                bool isBool = false;
                if (varKind(dotted, isBool) == 1) {
                    d.isBool = isBool;
                    d.type = isBool ? FieldType::Boolean : FieldType::Unknown;
                    return;
                }
                fail("PLS-00201: identifier '" + dotted + "' must be declared");
            }
            std::string table = dotted.substr(0, dot), col = dotted.substr(dot + 1);
            // The name is first looked up as written, and then resolved on behalf of user_ if that
            // finds nothing.
            const TableInfo* t = cat_.table(table);
            if (!t) t = cat_.resolve(table, user_);
            const ColumnInfo* c = t ? t->column(col) : nullptr;
            if (!c) fail("PLS-00201: identifier '" + dotted + "' must be declared");
            d.type = c->type;
            // the column's size comes along: NUMBER(p,s), VARCHAR2(n), CHAR(n)
            if (c->store == ColumnInfo::Store::Number) d.precision = c->precision, d.scale = c->scale;
            // For text columns the catalog's precision field holds the length, and it becomes the
            // variable's maxLen.
            if (c->store == ColumnInfo::Store::Text || c->store == ColumnInfo::Store::Padded) {
                d.maxLen = size_t(c->precision);
                d.isChar = c->store == ColumnInfo::Store::Padded;
            }
            return;
        }
        p_ = save;
        std::string t = ident();
        if (t == "DOUBLE" && isWord(p_, "PRECISION")) ++p_;
        if (t == "LONG" && isWord(p_, "RAW")) ++p_;
        // The first number in the parentheses serves two purposes: it is the length of a character
        // type and the precision of a number. NUMBER(10,2) gives len 10 and scale 2, VARCHAR2(20)
        // gives len 20. Zero means that none was written.
        size_t len = 0;
        int scale = 0;
        if (accept("(")) {
            if (tok(p_).kind != Tok::Number) unexpected("a number");
            len = size_t(std::atol(tok(p_++).text.c_str()));
            if (accept(",")) {
                bool neg = accept("-");
                if (tok(p_).kind != Tok::Number) unexpected("a number");
                scale = std::atoi(tok(p_++).text.c_str()) * (neg ? -1 : 1);
            }
            if (isWord(p_, "CHAR") || isWord(p_, "BYTE")) ++p_;
            expectOp(")");
        }
        if (t == "NUMBER" || t == "FLOAT" || t == "REAL" || t == "DOUBLE" || t == "DECIMAL" || t == "NUMERIC") {
            d.type = FieldType::Float;
            // FLOAT, REAL and DOUBLE keep precision 0, meaning no limit, even when a number was
            // written after them; that number is not taken as a count of decimal digits. NUMBER
            // without parentheses also ends up with 0.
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
            // CHAR without a length is one character long. VARCHAR2 keeps 0 in that case.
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
            for (const char* e : enders)
                if (isWord(p_, e)) stop = true;
            if (stop) break;
            body.push_back(parseStmt());
        }
        return body;
    }

    // Parses one statement including its semicolon. The order of the tests matters: the specific
    // forms come first, and whatever name is left at the end is taken as an assignment or a
    // procedure call.
    Stmt parseStmt() {
        // Nested blocks, IF branches and loop bodies all recurse through here, so this one guard
        // bounds the depth for all of them.
        Level level(*this);
        Stmt s;
        s.pos = int(p_);
        if (tok(p_).kind == Tok::Op && tok(p_).text == "<<") fail("PLS-00999: labels are not supported by the stand-in database");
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
            // One round for IF and one for each ELSIF. Branches are stored in source order, and
            // ELSE is kept apart in elseBody because it has no condition.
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
            if (isOp(p_, "(")) {
                s.kind = Stmt::CursorFor;
                ++p_;
                size_t from = p_;
                skipBalancedTo(")");
                // Compiled before the record's scope is opened, so the query cannot refer to the
                // record it is about to fill. p_ stands on the closing parenthesis here.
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
                // Both bounds are parsed before the loop variable is declared, so in FOR i IN
                // i..10 the lower bound reads an outer i.
                s.value = parseExpr({".."}, false);
                expectOp("..");
                s.value2 = parseExpr({"LOOP"}, false);
                expectWord("LOOP");
                // The loop variable lives in a scope of its own around the body, so it hides an
                // outer variable of the same name and is gone after END LOOP.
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
        // Matches the plain forms with or without WORK. ROLLBACK TO a savepoint fails this test
        // and is picked up further down as ordinary SQL.
        if ((isWord(p_, "COMMIT") || isWord(p_, "ROLLBACK")) &&
            (isOp(p_ + 1, ";") || (isWord(p_ + 1, "WORK") && isOp(p_ + 2, ";")))) {
            s.kind = isWord(p_, "COMMIT") ? Stmt::Commit : Stmt::Rollback;
            while (!isOp(p_, ";")) ++p_;
            ++p_;
            return s;
        }
        // Accepts only a bare RETURN; a value after it ends in a syntax error.
        if (isWord(p_, "RETURN") && isOp(p_ + 1, ";")) {
            p_ += 2;
            s.kind = Stmt::Return;
            return s;
        }
        if (isWord(p_, "RAISE_APPLICATION_ERROR")) {
            ++p_;
            s.kind = Stmt::RaiseApp;
            expectOp("(");
            // Code and message are full expressions. In -20001 the sign is a token of its own, so
            // the code is not a literal fast form but is compiled to SELECT -20001 FROM DUAL.
            s.value = parseExpr({","}, false);
            expectOp(",");
            s.value2 = parseExpr({",", ")"}, false);
            if (accept(",")) parseExpr({")"}, false);  // keep-errors flag
            expectOp(")");
            expectOp(";");
            return s;
        }
        if (isWord(p_, "RAISE")) {
            ++p_;
            s.kind = Stmt::Raise;
            // RAISE without a name leaves s.name empty, which tells it apart from raising a named
            // exception.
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
        // A word such as SET or LOCK may also be a variable's name, so a following := sends it on
        // to the assignment branch instead.
        if (tok(p_).kind == Tok::Ident && sqlStarts.count(tok(p_).upper) && !isOp(p_ + 1, ":=")) {
            s.kind = Stmt::Sql;
            size_t from = p_;
            skipToSemicolon();
            s.sql = compileSql(from, p_, false);
            expectOp(";");
            return s;
        }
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
                // One part has to be a scalar variable and two parts a field of a loop record. Any
                // other target is refused, with p_ moved back so that the error points at its
                // first word.
                if (parts.size() == 1 && k == 1) {
                    s.target.kind = Ref::Local;
                    s.target.name = parts[0];
                } else if (parts.size() == 2 && k == 2) {
                    s.target.kind = Ref::Field;
                    s.target.name = parts[0];
                    s.target.field = parts[1];
                } else {
                    p_ = start;
                    fail("PLS-00201: identifier '" + join(parts) + "' must be declared");
                }
                // For a BOOLEAN target the right side is parsed as a condition, so flag := a > b
                // compiles to a CASE that yields 1 or 0.
                s.value = parseExpr({";"}, isBool);
                expectOp(";");
                return s;
            }
            // The routine's name is taken as written, for example PKG.PROC, and is not checked
            // against anything here.
            s.kind = Stmt::Call;
            s.name = join(parts);
            if (accept("(")) {
                if (!accept(")")) {
                    for (;;) {
                        Arg a;
                        // Named notation is recognised by the arrow after the name. It is consumed
                        // first so that the range from..p_ covers the value alone.
                        if ((tok(p_).kind == Tok::Ident) && isOp(p_ + 1, "=>")) {
                            a.name = tok(p_).upper;
                            p_ += 2;
                        }
                        size_t from = p_;
                        a.value = parseExpr({",", ")"}, false);
                        // An argument that is exactly one variable, record field or host bind can
                        // also receive a value. x qualifies, x + 1 does not.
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

    // Tells whether the tokens [from, to) are exactly one writable place and describes it in r. A
    // bind or variable is one token; a field such as r.id is three. SELECT INTO uses it for its
    // targets and calls use it for their arguments.
    bool assignableRef(size_t from, size_t to, Ref& r) {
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
        // The stop test comes before the parentheses are counted. That is how a search for ")"
        // passes the one closing NVL(a, 0) and stops at the one that closes the surrounding query.
        while (!atEnd() && !(depth == 0 && isOp(p_, stop))) {
            if (isOp(p_, "(")) ++depth;
            if (isOp(p_, ")")) --depth;
            ++p_;
        }
        if (atEnd()) unexpected(stop);
    }

    void skipToSemicolon() { skipBalancedTo(";"); }

    // Separates the INTO list from the query: the targets go to s.into in their written order, and
    // the rest is compiled as a plain SELECT. SELECT name INTO n FROM emp yields the target N and
    // a query without the INTO clause.
    Stmt parseSelectInto() {
        Stmt s;
        s.pos = int(p_);
        s.kind = Stmt::SelectInto;
        size_t from = p_;
        skipToSemicolon();
        size_t to = p_;
        // INTO targets at depth 0, before FROM
        int depth = 0;
        // Zero stands for "not found". It cannot be a real position, because SELECT or WITH comes
        // before any INTO.
        size_t intoAt = 0, intoEnd = 0;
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
        // A query without FROM is allowed; its INTO list then runs to the end of the statement.
        if (!intoEnd) intoEnd = to;
        for (size_t i = intoAt + 1; i < intoEnd;) {
            size_t j = i;
            while (j < intoEnd && !isOp(j, ",")) ++j;
            Ref r;
            if (!assignableRef(i, j, r)) {
                p_ = i;
                fail("PLS-00201: identifier '" + tok(i).text + "' must be declared");
            }
            s.into.push_back(r);
            i = j + 1;
        }
        s.sql = compileSql(from, to, false, intoAt, intoEnd);
        p_ = to;
        expectOp(";");
        return s;
    }

    // Expression up to one of `enders` at depth 0.
    Expr parseExpr(std::initializer_list<const char*> enders, bool cond) {
        // First finds where the expression ends, then chooses how to evaluate it. Enders count
        // only outside parentheses, so in NVL(a, 0), b the first comma is skipped and the second
        // one stops the scan. An unmatched ")" or a semicolon also stops it. The terminator stays
        // for the caller to consume.
        size_t from = p_;
        int depth = 0;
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
        // Peels off NOT only when a single token follows, as in NOT flag. NOT SQL%FOUND is four
        // tokens long and is left to the SQL form.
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
                // A whole number of up to 17 digits fits a 64-bit integer and is kept exactly; one
                // with a point, an exponent or more digits becomes a double. 42 is stored as an
                // integer, 1.5 as a double.
                if (t.find_first_of(".eE") == std::string::npos && t.size() < 18) e.literal = Value((long long)std::atoll(t.c_str()));
                else e.literal = Value(std::strtod(t.c_str(), nullptr));
            }
        } else if (n == 1 && isWord(a, "NULL") && !cond) {
            // The literal keeps its default-constructed Value, which stands for NULL.
            e.fast = Expr::Literal;
        } else if (n == 1 && (isWord(a, "TRUE") || isWord(a, "FALSE")) && cond) {
            e.fast = Expr::Literal;
            e.literal = Value(isWord(a, "TRUE") != neg);
        } else if (n == 3 && isWord(a, "SQL") && isOp(a + 1, "%") && tok(a + 2).kind == Tok::Ident) {
            const std::string& at = tok(a + 2).upper;
            e.fast = Expr::Single;
            e.negate = neg;
            if (at == "FOUND") e.ref.kind = Ref::SqlFound, e.boolRef = true;
            else if (at == "NOTFOUND") e.ref.kind = Ref::SqlNotFound, e.boolRef = true;
            else if (at == "ISOPEN") e.ref.kind = Ref::SqlIsOpen, e.boolRef = true;
            else if (at == "ROWCOUNT" && !cond) e.ref.kind = Ref::SqlRowcount;
            else e.fast = Expr::None;
        } else if (n == 1 && tok(a).kind == Tok::Ident) {
            bool isBool = false;
            // In a condition only a BOOLEAN variable may take the short path. Any other variable
            // goes to the database, which judges whether it makes sense there.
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
            // Starts again at from rather than a, so a NOT that was peeled off above is part of
            // the SQL.
            Sqlx body = compileSql(from, p_, cond);
            // SQL cannot select a condition directly, so it is wrapped to yield 1 or 0. A
            // condition that comes out NULL falls to ELSE and gives 0, which makes IF skip the
            // branch.
            if (cond) body.text = "SELECT CASE WHEN (" + body.text + ") THEN 1 ELSE 0 END FROM DUAL";
            else body.text = "SELECT " + body.text + " FROM DUAL";
            e.sql = std::move(body);
        }
        return e;
    }

    // Gathers the column names of every table that the tokens mention, qualified by schema or not.
    // It looks at all names in the range, not just those after FROM. compileSql uses the set to
    // leave such names alone when a variable is called the same.
    void columnsOfTables(size_t from, size_t to, std::set<std::string>& cols) const {
        for (size_t i = from; i < to; ++i) {
            if (tok(i).kind != Tok::Ident && tok(i).kind != Tok::QuotedIdent) continue;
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
        // Maps a reference to its place in refs, so repeated uses share one bind: a + b + a
        // becomes :ORA_PV1 + :ORA_PV2 + :ORA_PV1. The kind is part of the key, which keeps a host
        // bind and a variable of the same name apart.
        std::map<std::string, size_t> seen;
        auto bindFor = [&](const Ref& r) -> std::string {
            std::string key = std::to_string(int(r.kind)) + ":" + r.name + "." + r.field;
            auto it = seen.find(key);
            if (it != seen.end()) return out.bindNames[it->second];
            out.refs.push_back(r);
            // The number is the position in refs counted from 1, with host binds included. In :h +
            // x the variable is second and becomes ORA_PV2.
            std::string name = r.kind == Ref::Host ? r.name : "ORA_PV" + std::to_string(out.refs.size());
            out.bindNames.push_back(name);
            seen[key] = out.refs.size() - 1;
            return name;
        };
        size_t begin = all_.empty() ? 0 : tok(from).pos;
        // Offset in text_ up to which the source has been dealt with. Text between replacements is
        // copied from there unchanged, which keeps spacing, comments and string literals as
        // written.
        size_t cursor = begin;
        std::string& s = out.text;
        auto emitUntil = [&](size_t pos) {
            if (pos > cursor) s.append(text_, cursor, pos - cursor);
            cursor = pos;
        };
        for (size_t i = from; i < to; ++i) {
            const Token& t = tok(i);
            // Copies what precedes the INTO clause, then moves the cursor to the first token after
            // it. The added blank keeps the words on both sides apart, and i is set one short
            // because the loop increments it.
            if (skipTo && i == skipFrom) {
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
                // Registers the bind so that the runner knows to supply it; the text already holds
                // its name.
                bindFor(r);
                continue;  // host binds keep their text
            }
            if (t.kind != Tok::Ident) continue;
            bool afterDot = i > from && isOp(i - 1, ".");
            // A name after a dot belongs to whatever stands before it, so the name in t.name is
            // not replaced even if a variable is called name.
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
                std::string b = ":" + bindFor(r);
                // SQL has no BOOLEAN, so the attribute is bound as a number and compared with 1.
                // IF SQL%NOTFOUND OR n > 3 becomes the condition (:ORA_PV1 = 1) OR :ORA_PV2 > 3.
                // ROWCOUNT is a number already and needs no comparison.
                repl = boolean ? "(" + b + " = 1)" : b;
                consumed = 3;
            } else if (k == 2 && isOp(i + 1, ".") && tok(i + 2).kind == Tok::Ident) {
                Ref r;
                r.kind = Ref::Field;
                r.name = t.upper;
                r.field = tok(i + 2).upper;
                repl = ":" + bindFor(r);
                consumed = 3;
            } else if (isOp(i + 1, ".")) {
                // Any other qualified name, such as a table alias or a package, is the database's
                // to resolve. This test has to come after the one for loop records, which look the
                // same.
                continue;
            } else if (k == 1 && !cols.count(t.upper)) {
                // Reached only when no mentioned table has a column of that name. In a statement a
                // column wins over a variable, so with a variable id, WHERE id = 5 on a table with
                // an ID column still means the column.
                Ref r;
                r.kind = Ref::Local;
                r.name = t.upper;
                std::string b = ":" + bindFor(r);
                repl = isBool ? "(" + b + " = 1)" : b;
            } else if (k == 0 && (t.upper == "TRUE" || t.upper == "FALSE") && !cols.count(t.upper)) {
                // The words TRUE and FALSE are replaced by comparisons that any SQL condition
                // accepts.
                repl = t.upper == "TRUE" ? "(1 = 1)" : "(1 = 0)";
            } else if (k == 0 && (t.upper == "SQLCODE" || t.upper == "SQLERRM") && !cols.count(t.upper)) {
                Ref r;
                // These two are bound as values supplied by the runner, since they describe the
                // error being handled in the block and not anything in the statement.
                r.kind = t.upper == "SQLCODE" ? Ref::SqlCode : Ref::SqlErrm;
                repl = ":" + bindFor(r);
            } else {
                continue;
            }
            emitUntil(t.pos);
            s += repl;
            const Token& last = tok(i + consumed - 1);
            // Continues after the last token that was replaced. For r.id that is three tokens, so
            // the dot and the field name are not copied as well.
            cursor = last.pos + last.len;
            i += consumed - 1;
        }
        const Token& last = tok(to - 1);
        // Copies the rest after the last replacement. If the INTO clause ran to the end, the
        // cursor is already past this point and nothing is added.
        emitUntil(last.pos + last.len);
        (void)cond;
        return out;
    }
};

// The parser lives only for this call; the returned tree holds its own strings and does not refer
// back to text.
std::shared_ptr<Block> parse(const std::string& text, const Catalog& cat, const std::string& user) {
    Parser p(text, cat, user);
    return p.parseTop();
}

}  // namespace plsql
}  // namespace db
