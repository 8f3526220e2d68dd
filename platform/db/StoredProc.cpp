/*
 * Builds an anonymous PL/SQL block from a routine name and its parameters and runs it on the
 * chosen database's connection. ExecProc prepares on first use, and callText depends on Params
 * being filled by then.
 */
#include "platform/db/StoredProc.h"

#include "platform/db/Registry.h"

namespace db {

StoredProc::StoredProc() = default;

Database& StoredProc::database() {
    if (DatabaseObject) return *DatabaseObject;
    Database* d = Database::find(DatabaseName);
    if (!d) throw DatasetError("Unknown database: " + DatabaseName);
    return *d;
}

void StoredProc::Prepare() {
    if (StoredProcName.empty()) throw DatasetError("StoredProcName is empty");
    const Routine* r = Registry::instance().routine(StoredProcName);
    if (!r) {
        if (Params.Count() > 0) {  // parameters given by hand: let the engine judge the call
            prepared_ = true;
            return;
        }
        // "BEGIN " takes six characters, so column 7 is where the routine name stands in a block
        // that assigns no result.
        throw OraError(ora::PlsqlCompile, "line 1, column 7:\nPLS-00201: identifier '" + StoredProcName +
                                              "' must be declared");
    }
    if (Params.Count() == 0) {
        if (r->isFunction) Params.CreateParam("Result", r->resultType, ParamDir::Result);
        for (auto& p : r->params) Params.CreateParam(p.name, p.type, p.dir);
    }
    prepared_ = true;
}

// Arguments are passed by position, so Params must follow the declared order. Result, A and B for
// S.P.F give "BEGIN :Result := S.P.F(:A, :B); END;"; without arguments the parentheses are left
// out.
std::string StoredProc::callText() {
    std::string call = "BEGIN ";
    std::string args;
    for (auto& p : Params.list()) {
        if (p.dir == ParamDir::Result) {
            call += ":" + p.name + " := ";
            continue;
        }
        if (!args.empty()) args += ", ";
        args += ":" + p.name;
    }
    call += StoredProcName;
    if (!args.empty()) call += "(" + args + ")";
    call += "; END;";
    return call;
}

void StoredProc::ExecProc() {
    if (!prepared_) Prepare();
    database().connection().exec(callText(), &Params.list());
}

}  // namespace db
