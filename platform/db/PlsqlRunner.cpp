// The anonymous block's runner: its statements executed on the connection, its variables, its
// exceptions and their handlers.
#include "platform/db/PlsqlInternal.h"

namespace db {

namespace plsql {

struct Var {
    Value v;
    const VarDecl* decl = nullptr;  // null for loop counters
};

class Runner {
public:
    Runner(Connection& c, ParamList* host) : c_(c), host_(host) {}

    void runBlock(const Block& b) {
        frames_.emplace_back();
        for (const auto& [name, code] : b.exceptionCodes) exceptionCodes_[name] = code;
        struct Pop {
            std::vector<Frame>& f;
            ~Pop() { f.pop_back(); }
        } pop{frames_};
        try {
            for (const auto& d : b.decls) {
                if (d.isException) continue;
                Var v;
                v.decl = &d;
                frames_.back().vars[d.name] = v;
                if (d.hasInit) assign(frames_.back().vars[d.name], eval(d.init));
            }
            runBody(b.body);
        } catch (const OraError& e) {
            if (b.handlers.empty()) throw;
            const UserException* ue = dynamic_cast<const UserException*>(&e);
            for (const auto& h : b.handlers) {
                bool match = false;
                for (const auto& n : h.names) match = match || matches(n, e, ue);
                if (!match) continue;
                errors_.push_back(ErrInfo{std::current_exception(), e.code(), e.what(), ue != nullptr});
                struct PopErr {
                    std::vector<ErrInfo>& e;
                    ~PopErr() { e.pop_back(); }
                } popErr{errors_};
                runBody(h.body);
                return;
            }
            throw;
        }
    }

private:
    struct Frame {
        std::map<std::string, Var> vars;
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
    std::vector<ErrInfo> errors_;
    std::map<std::string, int> exceptionCodes_;
    int64_t rowcount_ = 0;
    bool haveSql_ = false;

    bool matches(const std::string& n, const OraError& e, const UserException* ue) const {
        if (n == "OTHERS") return true;
        if (ue && ue->name == n) return true;
        auto it = exceptionCodes_.find(n);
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
                if (!rec || !rec->count(r.field))
                    throw OraError(ora::PlsqlCompile, "PLS-00302: component '" + r.field + "' must be declared");
                (*rec)[r.field] = v;
                return;
            }
            case Ref::Host: {
                if (!host_) throw OraError(ora::NotAllVariablesBound, "not all variables bound (:" + r.name + ")");
                Param* p = host_->find(r.name);
                if (!p) throw OraError(ora::NotAllVariablesBound, "not all variables bound (:" + r.name + ")");
                p->value = p->type == FieldType::DateTime && v.isNumber() ? Value::date(v.asFloat()) : v.oracleNormalized();
                return;
            }
            default: throw OraError(ora::PlsqlCompile, "PLS-00363: expression cannot be used as an assignment target");
        }
    }

    static Value valueError(const char* what) {
        throw OraError(6502, std::string("PL/SQL: numeric or value error: ") + what);
    }

    void assign(Var& var, const Value& in) {
        Value v = in.oracleNormalized();
        const VarDecl* d = var.decl;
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
                    for (unsigned char ch : s) chars += (ch & 0xC0) != 0x80;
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
                        if (std::fabs(r) >= std::pow(10.0, d->precision - d->scale))
                            valueError("number precision too large");
                        var.v = d->scale <= 0 && std::fabs(r) < 9.0e15 ? Value((long long)r) : Value(r);
                        return;
                    }
                    if (d->type == FieldType::Integer) {
                        var.v = v.isInt() ? v : Value((long long)std::llround(v.asFloat()));
                        return;
                    }
                    var.v = v.isNumber() ? v : Value(v.asFloat());
                    return;
                case FieldType::DateTime:
                    var.v = v.isDate() ? v : Value(v.isNumber() ? DateTime{v.asFloat()} : v.asDate());
                    return;
                case FieldType::Boolean:
                    var.v = Value(v.asBool());
                    return;
                default: var.v = v; return;
            }
        } catch (const OraError& e) {
            if (e.code() == 6502) throw;
            valueError(e.code() == ora::InvalidNumber ? "character to number conversion error" : e.text().c_str());
        }
    }

    void bindRefs(const Sqlx& s, ParamList& pl) {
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
            if (e.negate && !v.isNull()) v = Value(!v.asBool());
            return v;
        }
        ParamList pl;
        bindRefs(e.sql, pl);
        try {
            auto cur = c_.execute(e.sql.text, &pl);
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
                    rowcount_ = 0;
                    throw OraError(ora::NoDataFound, "no data found");
                }
                if (cur->columnCount() != int(s.into.size()))
                    throw OraError(ora::PlsqlCompile, s.into.size() < size_t(cur->columnCount())
                                                          ? "PLS-00394: wrong number of values in the INTO list of a FETCH statement"
                                                          : "PLS-00394: wrong number of values in the INTO list of a FETCH statement");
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
                for (const auto& [c, body] : s.branches)
                    if (cond(c)) {
                        runBody(body);
                        return;
                    }
                runBody(s.elseBody);
                return;
            case Stmt::CursorFor: {
                ParamList pl;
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
                        rec.clear();
                        for (int i = 0; i < cur->columnCount(); ++i) rec[engine::upper(cur->columnName(i))] = cur->value(i);
                        runBody(s.body);
                    }
                } catch (const ExitSignal&) {
                }
                return;
            }
            case Stmt::NumericFor: {
                Value a = eval(s.value), b = eval(s.value2);
                if (a.isNull() || b.isNull()) valueError("invalid LOOP bound");
                int64_t lo = std::llround(a.asFloat()), hi = std::llround(b.asFloat());
                frames_.emplace_back();
                struct Pop {
                    std::vector<Frame>& f;
                    ~Pop() { f.pop_back(); }
                } pop{frames_};
                try {
                    for (int64_t i = 0; i <= hi - lo; ++i) {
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
                    for (;;) runBody(s.body);
                } catch (const ExitSignal&) {
                }
                return;
            case Stmt::Exit:
                if (!s.hasCond || cond(s.value)) throw ExitSignal{};
                return;
            case Stmt::Commit: c_.commit(); return;
            case Stmt::Rollback: c_.rollback(); return;
            case Stmt::Return: throw ReturnSignal{};
            case Stmt::RaiseApp: {
                Value code = eval(s.value), msg = eval(s.value2);
                int64_t n = code.isNull() ? 0 : code.asInt();
                if (n > -20000 || n < -20999)
                    throw OraError(21000, "error number argument to raise_application_error of " + std::to_string(n) +
                                              " is out of range");
                throw OraError(int(-n), msg.isNull() ? std::string() : msg.asString());
            }
            case Stmt::Raise: {
                if (s.name.empty()) {
                    if (errors_.empty()) throw OraError(ora::PlsqlUnhandled, "PL/SQL: unhandled user-defined exception");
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
                if (b != builtin.end()) throw OraError(b->second.first, b->second.second);
                auto it = exceptionCodes_.find(s.name);
                throw UserException(s.name, it == exceptionCodes_.end() ? 0 : std::abs(it->second));
            }
            case Stmt::Call: call(s); return;
        }
    }

    void call(const Stmt& s) {
        auto& reg = Registry::instance();
        const Routine* r = reg.routine(s.name);
        if (!r) r = reg.routine(c_.session().user + "." + s.name);
        if (!r && s.name.find('.') == std::string::npos) r = reg.routine("MERIX." + s.name);
        if (!r) throw OraError(ora::PlsqlCompile, "PLS-00201: identifier '" + s.name + "' must be declared");
        if (r->isFunction)
            throw OraError(ora::PlsqlCompile, "PLS-00221: '" + r->name + "' is not a procedure or is undefined");
        const size_t n = r->params.size();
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
                size_t k = 0;
                while (k < n && r->params[k].name != a.name) ++k;
                if (k == n || bound[k]) wrongArgs();
                bound[k] = &a;
            }
        }
        std::vector<Value> args(n);
        for (size_t k = 0; k < n; ++k) {
            const auto& p = r->params[k];
            if (!bound[k]) {
                if (!p.hasDefault) wrongArgs();
                args[k] = p.defaultValue;
                continue;
            }
            if (p.dir != ParamDir::Input && !bound[k]->assignable)
                throw OraError(ora::PlsqlCompile, "PLS-00363: expression '" + p.name + "' cannot be used as an assignment target");
            if (p.dir != ParamDir::Output) {
                Value v = eval(bound[k]->value);
                if (p.type == FieldType::DateTime && v.isNumber()) v = Value::date(v.asFloat());
                args[k] = v;
            }
        }
        try {
            r->body(c_, args);
        } catch (const OraError&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            throw OraError(6512, std::string("at \"") + r->name + "\": " + e.what());
        }
        for (size_t k = 0; k < n; ++k)
            if (r->params[k].dir != ParamDir::Input && bound[k]) write(bound[k]->target, k < args.size() ? args[k] : Value());
    }
};

}  // namespace plsql

void runBlock(Connection& conn, const std::string& block, ParamList* binds) {
    auto& I = conn.impl();
    const Catalog& cat = conn.catalog();
    std::shared_ptr<plsql::Block> parsed;
    auto it = I.blocks.find(block);
    if (it != I.blocks.end() && it->second->catalogVersion == cat.version()) {
        parsed = it->second;
    } else {
        try {
            parsed = plsql::parse(block, cat, conn.user());
        } catch (const OraError& e) {
            if (e.code() == ora::PlsqlCompile) throw;
            throw OraError(ora::PlsqlCompile, "PLS-00103: " + std::string(e.what()));
        }
        if (I.blocks.size() > 500) I.blocks.clear();
        I.blocks[block] = parsed;
    }
    I.beginBlock();
    try {
        plsql::Runner r(conn, binds);
        try {
            r.runBlock(*parsed);
        } catch (const plsql::ReturnSignal&) {
        }
    } catch (const plsql::UserException& e) {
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
        throw OraError(600, std::string("internal error code, arguments: [plsql], [") + e.what() + "]");
    } catch (...) {
        I.endBlock(false);
        throw OraError(600, "internal error code, arguments: [plsql]");
    }
    I.endBlock(true);
}

}  // namespace db
