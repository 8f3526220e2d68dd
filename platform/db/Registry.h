#pragma once
// The ERP's stored packages, procedures and table functions live in C++ (erpdb registers them).
// SQL text calls them by their qualified names ("MERIX.PKG_MERIX.GET_EMPRESA"); the translator
// routes such calls to ora_call(), PL/SQL blocks call them directly.
//
// SQL forms the translator emits and the engine serves (registered on every connection):
//   ora_call('SCHEMA.PKG.FUNC', arg1, arg2, ...)  a registered function; arguments positional,
//                                                trailing defaults filled in, OUT arguments dropped
//   ora_user()                                   USER of the session
//   ora_nextval('SCHEMA.SEQ'), ora_currval('SCHEMA.SEQ')
//                                                NEXTVAL = LAST_NUMBER + INCREMENT_BY of
//                                                "SYS.SEQUENCES", written back; so CREATE SEQUENCE
//                                                START WITH n stores LAST_NUMBER = n - INCREMENT_BY
//   table functions in FROM:  "SCHEMA.PKG.FN"(arg1, arg2, ...) [AS] alias
//                                                the quoted upper-case qualified name used as a
//                                                table-valued function (an eponymous virtual table
//                                                per TableFunction; its columns are `columns`, at
//                                                most 16 arguments)
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Params.h"
#include "platform/db/Value.h"

namespace db {

class Connection;

struct RoutineParam {
    std::string name;
    ParamDir dir = ParamDir::Input;
    FieldType type = FieldType::Unknown;
    bool hasDefault = false;  // may be left out at the end of a call
    Value defaultValue;
};

struct Routine {
    std::string name;  // upper case, qualified: "MERIX.PKG_MERIX.SET_EMPRESA"
    bool isFunction = false;
    FieldType resultType = FieldType::Unknown;
    std::vector<RoutineParam> params;
    // args holds one value per declared parameter (defaults filled in); OUT and IN OUT values are
    // written back into args. A function returns its result; a procedure returns Null.
    std::function<Value(Connection&, std::vector<Value>& args)> body;
};

struct TableFunction {
    std::string name;  // upper case, qualified
    std::vector<std::pair<std::string, FieldType>> columns;
    std::function<std::vector<std::vector<Value>>(Connection&, const std::vector<Value>& args)> body;
};

class Registry {
public:
    static Registry& instance();
    void add(Routine r);
    void add(TableFunction f);
    const Routine* routine(const std::string& qualifiedName) const;  // case-insensitive
    const TableFunction* tableFunction(const std::string& qualifiedName) const;
    // true when some routine's name starts with "NAME." (a package or schema prefix)
    bool isPackage(const std::string& qualifiedPrefix) const;
    std::vector<std::string> routineNames() const;
    std::vector<std::string> tableFunctionNames() const;
    // Bumped by every add(); connections register new table functions when it moved.
    uint64_t generation() const;
    // Names added a second time (the later definition replaced the earlier one): two modules
    // defining one routine is a fault, so the package tests check that this stays empty.
    std::vector<std::string> replacedNames() const;
};

}  // namespace db
