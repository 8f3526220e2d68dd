#pragma once
// The ERP's stored packages, procedures and table functions live in C++ (erpdb registers them).
// SQL text calls them by their qualified names ("MERIX.PKG_MERIX.GET_EMPRESA"); the translator
// routes such calls to ora_call(), PL/SQL blocks call them directly.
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
};

}  // namespace db
