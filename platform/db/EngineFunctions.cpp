// SQL functions that need the connection (USER, sequences, calls into the routine registry) and
// the registry's table functions as eponymous virtual tables.
#include <cstring>

#include "platform/db/EngineInternal.h"
#include "platform/db/Registry.h"

namespace db::engine {

namespace {

// Exposes session and registry features to SQL on one SQLite connection. Scalar functions get the
// Connection as user data and reach session state, sequences and registered routines through it;
// all but the user lookup turn exceptions into SQL errors. Registry table functions become virtual
// tables: connect declares the columns, best-index maps call arguments to positions, filter runs
// the body and buffers its rows, and the cursor callbacks walk that buffer. Registration follows
// the registry's generation number, so repeating it costs little while nothing has changed.
Connection& connOf(sqlite3_context* ctx) { return *static_cast<Connection*>(sqlite3_user_data(ctx)); }

void resultError(sqlite3_context* ctx, const OraError& e) { sqlite3_result_error(ctx, e.what(), -1); }

// Runs f and turns what it throws into the statement's error, because an exception must not unwind
// through SQLite's C frames. The bad_alloc handler has to stay ahead of std::exception, its base
// class, or out-of-memory would be reported as an ordinary error.
template <class F>
void guarded(sqlite3_context* ctx, F&& f) {
    try {
        f();
    } catch (const OraError& e) {
        resultError(ctx, e);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, (std::string("ORA-06512: ") + e.what()).c_str(), -1);
    }
}

// SQL NULL comes back as a null pointer and is read here as an empty string.
std::string textArg(sqlite3_value* v) {
    auto p = sqlite3_value_text(v);
    return p ? reinterpret_cast<const char*>(p) : "";
}

void oraUser(sqlite3_context* ctx, int, sqlite3_value**) {
    const std::string& u = connOf(ctx).session().user;
    // SQLITE_TRANSIENT makes SQLite copy the text, so the result does not depend on the session's
    // string staying unchanged.
    sqlite3_result_text(ctx, u.c_str(), int(u.size()), SQLITE_TRANSIENT);
}

void oraNextval(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        if (argc != 1) throw OraError(909, "invalid number of arguments");
        sqlite3_result_int64(ctx, connOf(ctx).impl().nextval(textArg(argv[0])));
    });
}

// Reads the value from the session's own map and never advances the sequence. The key is
// upper-case and owner-qualified: for session user APP, "ord_seq" is looked up as "APP.ORD_SEQ",
// while "x.ord_seq" keeps its owner and becomes "X.ORD_SEQ".
void oraCurrval(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        if (argc != 1) throw OraError(909, "invalid number of arguments");
        Connection& c = connOf(ctx);
        std::string seq = upper(textArg(argv[0]));
        if (seq.find('.') == std::string::npos) seq = c.session().user + "." + seq;
        auto it = c.session().currval.find(seq);
        if (it == c.session().currval.end()) {
            auto dot = seq.find('.');
            throw OraError(8002, "sequence " + seq.substr(dot + 1) + ".CURRVAL is not yet defined in this session");
        }
        sqlite3_result_int64(ctx, int64_t(it->second));
    });
}

// Argument 0 names the routine and the rest are its inputs, in parameter order. Lookup goes from
// the statement's auxdata to the connection's known names and last to the registry.
void oraCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        if (argc < 1) throw OraError(909, "invalid number of arguments");
        // The routine's name is a constant of the statement. The connection keeps the last few
        // names it resolved, so a cached statement resolves its routine once, not on every call
        // or open; a routine found in the registry is also kept with the statement (SQLite drops
        // that at every reset, and setting it costs an allocation, so it is not set for the
        // names the connection knows). Registry entries are never removed, so the pointer stays
        // valid.
        const Routine* r = static_cast<const Routine*>(sqlite3_get_auxdata(ctx, 0));
        if (!r) {
            auto& I = connOf(ctx).impl();
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            // The byte count is taken after the text call, so it measures the UTF-8 form. The view
            // borrows SQLite's buffer, hence the copy into a string before the name is stored.
            const std::string_view written(text ? text : "", size_t(sqlite3_value_bytes(argv[0])));
            for (const auto& k : I.knownRoutines)
                if (k.routine && k.name == written) {
                    r = k.routine;
                    break;
                }
            if (!r) {
                const std::string name(written);
                r = Registry::instance().routine(name);
                if (!r) throw OraError(ora::InvalidIdentifier, "\"" + upper(name) + "\": invalid identifier");
                if (!r->isFunction)
                    throw OraError(ora::PlsqlCompile, "PLS-00222: no function with name '" + upper(name) + "' exists in this scope");
                // The slots are reused in rotation: once all are filled, the next new name
                // overwrites the oldest entry. Only names that resolved to a function get here, so
                // failed lookups displace nothing.
                auto& slot = I.knownRoutines[I.nextKnownRoutine++ % std::size(I.knownRoutines)];
                slot.name = name;
                slot.routine = r;
                sqlite3_set_auxdata(ctx, 0, const_cast<Routine*>(r), nullptr);
            }
        }
        std::vector<Value> args;
        args.reserve(r->params.size());
        size_t given = size_t(argc - 1), k = 0;
        // Builds one value per declared parameter, so positions match what the body expects.
        // Output parameters take an empty placeholder and consume no SQL argument. With parameters
        // (in, out, in default 5) and one argument 1, given is 1 and args becomes 1, empty, 5.
        for (const auto& p : r->params) {
            if (p.dir == ParamDir::Output) {
                args.emplace_back();
                continue;
            }
            if (k < given) {
                args.push_back(fromSqlite(argv[k + 1], p.type).oracleNormalized());
                ++k;
            } else if (p.hasDefault) {
                args.push_back(p.defaultValue);
            } else {
                throw OraError(ora::PlsqlCompile,
                               "PLS-00306: wrong number or types of arguments in call to '" + r->name + "'");
            }
        }
        // Arguments left over after the last parameter are an error, not ignored.
        if (k < given)
            throw OraError(ora::PlsqlCompile, "PLS-00306: wrong number or types of arguments in call to '" + r->name + "'");
        // Only the return value reaches SQL; whatever the body writes into args is dropped with
        // the vector.
        resultValue(ctx, r->body(connOf(ctx), args));
    });
}

// ---- table functions --------------------------------------------------------------------------

constexpr int MaxArgs = 16;

// SQLite sees only the base part, and the callbacks cast its pointer back to the whole struct, so
// base must remain the first member. The same holds for the cursor.
struct TfTab {
    sqlite3_vtab base;
    Connection* conn;
    const TableFunction* fn;
};

struct TfCursor {
    sqlite3_vtab_cursor base;
    std::vector<std::vector<Value>> rows;
    size_t pos = 0;
};

int tfConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** err) {
    auto* info = static_cast<std::pair<Connection*, const TableFunction*>*>(aux);
    std::string decl = "CREATE TABLE x(";
    bool first = true;
    for (const auto& [col, type] : info->second->columns) {
        if (!first) decl += ", ";
        first = false;
        decl += "\"" + col + "\"";
        if (type == FieldType::DateTime) decl += " DATE";
    }
    // SQLite passes the arguments of a table-valued call as equality constraints on the hidden
    // columns, left to right. They must follow the real columns, since tfBestIndex finds an
    // argument's number by subtracting the column count.
    for (int i = 0; i < MaxArgs; ++i) decl += ", arg" + std::to_string(i) + " HIDDEN";
    decl += ")";
    int rc = sqlite3_declare_vtab(db, decl.c_str());
    if (rc != SQLITE_OK) return rc;
    auto* t = new TfTab{};
    t->conn = info->first;
    t->fn = info->second;
    *out = &t->base;
    return SQLITE_OK;
}

int tfDisconnect(sqlite3_vtab* v) {
    delete reinterpret_cast<TfTab*>(v);
    return SQLITE_OK;
}

// With 2 real columns, f(10, 20) constrains columns 2 and 3, giving arguments 0 and 1, argvIndex 1
// and 2, and idxNum 2.
int tfBestIndex(sqlite3_vtab* v, sqlite3_index_info* info) {
    auto* t = reinterpret_cast<TfTab*>(v);
    int ncols = int(t->fn->columns.size());
    int maxArg = -1;
    int slot[MaxArgs];
    for (int& s : slot) s = -1;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        int a = c.iColumn - ncols;
        if (a < 0 || a >= MaxArgs) continue;
        // Refusing the plan makes SQLite try another in which the argument's value is already
        // available, for instance with the joined tables in a different order.
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ) return SQLITE_CONSTRAINT;
        slot[a] = i;
        maxArg = std::max(maxArg, a);
    }
    for (int a = 0; a <= maxArg; ++a) {
        // A gap is refused because tfFilter receives plain positions and could not tell which
        // argument was left out.
        if (slot[a] < 0) return SQLITE_CONSTRAINT;
        info->aConstraintUsage[slot[a]].argvIndex = a + 1;
        // omit tells SQLite not to recheck the equality. A hidden column reads as NULL when the
        // row holds no value for it, so a recheck would discard the row.
        info->aConstraintUsage[slot[a]].omit = 1;
    }
    info->idxNum = maxArg + 1;
    info->estimatedCost = 1000;
    return SQLITE_OK;
}

int tfOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* c = new TfCursor{};
    *out = &c->base;
    return SQLITE_OK;
}

int tfClose(sqlite3_vtab_cursor* c) {
    delete reinterpret_cast<TfCursor*>(c);
    return SQLITE_OK;
}

// Runs the whole function up front and keeps its rows. SQLite may filter the same cursor again, as
// on the inner side of a join, so rows are replaced and the position rewound each time.
int tfFilter(sqlite3_vtab_cursor* cur, int, const char*, int argc, sqlite3_value** argv) {
    auto* c = reinterpret_cast<TfCursor*>(cur);
    auto* t = reinterpret_cast<TfTab*>(cur->pVtab);
    std::vector<Value> args;
    for (int i = 0; i < argc; ++i) args.push_back(fromSqlite(argv[i], FieldType::Unknown).oracleNormalized());
    try {
        c->rows = t->fn->body(*t->conn, args);
        c->pos = 0;
    } catch (const OraError& e) {
        // SQLite releases zErrMsg with sqlite3_free, so the text must come from its own allocator
        // and the earlier message is freed first.
        sqlite3_free(t->base.zErrMsg);
        t->base.zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    } catch (const std::exception& e) {
        sqlite3_free(t->base.zErrMsg);
        t->base.zErrMsg = sqlite3_mprintf("ORA-06512: %s", e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int tfNext(sqlite3_vtab_cursor* cur) {
    ++reinterpret_cast<TfCursor*>(cur)->pos;
    return SQLITE_OK;
}

int tfEof(sqlite3_vtab_cursor* cur) {
    auto* c = reinterpret_cast<TfCursor*>(cur);
    // An empty result is at its end immediately, before any column is read.
    return c->pos >= c->rows.size();
}

int tfColumn(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
    auto* c = reinterpret_cast<TfCursor*>(cur);
    const auto& row = c->rows[c->pos];
    if (i >= 0 && size_t(i) < row.size()) resultValue(ctx, row[size_t(i)]);
    else sqlite3_result_null(ctx);
    return SQLITE_OK;
}

// The row's 1-based place in the current result, not a lasting key.
int tfRowid(sqlite3_vtab_cursor* cur, sqlite_int64* id) {
    *id = sqlite_int64(reinterpret_cast<TfCursor*>(cur)->pos + 1);
    return SQLITE_OK;
}

sqlite3_module tfModule() {
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = nullptr;  // eponymous only
    m.xConnect = tfConnect;
    m.xBestIndex = tfBestIndex;
    m.xDisconnect = tfDisconnect;
    m.xDestroy = tfDisconnect;
    m.xOpen = tfOpen;
    m.xClose = tfClose;
    m.xFilter = tfFilter;
    m.xNext = tfNext;
    m.xEof = tfEof;
    m.xColumn = tfColumn;
    m.xRowid = tfRowid;
    return m;
}

// SQLite keeps the pointer rather than a copy, so the module structure has to live as long as any
// connection using it.
const sqlite3_module& module() {
    static const sqlite3_module m = tfModule();
    return m;
}

}  // namespace

// SQLite holds the address of conn, which must therefore stay valid while db can still run these
// functions.
void registerEngineFunctions(Connection& conn, sqlite3* db, uint64_t& generation) {
    const int flags = SQLITE_UTF8;
    sqlite3_create_function_v2(db, "ora_user", 0, flags | SQLITE_DETERMINISTIC, &conn, oraUser, nullptr, nullptr, nullptr);
    // Not marked deterministic: SQLite could otherwise evaluate a constant call once and reuse the
    // value, and each row needs its own nextval.
    sqlite3_create_function_v2(db, "ora_nextval", 1, flags, &conn, oraNextval, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ora_currval", 1, flags, &conn, oraCurrval, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ora_call", -1, flags, &conn, oraCall, nullptr, nullptr, nullptr);
    registerTableFunctions(conn, db, generation);
}

// generation is the caller's record of what this db has registered, so every db needs its own.
// When it differs from the registry's number, all table functions are registered again, not just
// the new ones.
void registerTableFunctions(Connection& conn, sqlite3* db, uint64_t& generation) {
    auto& reg = Registry::instance();
    uint64_t gen = reg.generation();
    if (gen == generation) return;
    generation = gen;
    for (const auto& name : reg.tableFunctionNames()) {
        const TableFunction* f = reg.tableFunction(name);
        if (!f) continue;
        // SQLite owns aux from the call on and runs the deleter even when registration fails.
        auto* aux = new std::pair<Connection*, const TableFunction*>(&conn, f);
        // Re-creating a module replaces the earlier one (and frees its aux).
        sqlite3_create_module_v2(db, f->name.c_str(), &module(), aux,
                                 [](void* p) { delete static_cast<std::pair<Connection*, const TableFunction*>*>(p); });
    }
}

}  // namespace db::engine
