/*
 * Builds the parameter and routine records that go into the registry, and runs the single-value
 * queries behind routine bodies. A body given to `function` can return queryValue's answer
 * directly as the routine's result.
 */
#include <cctype>

#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

db::RoutineParam in(const std::string& name, db::FieldType type) {
    db::RoutineParam p;
    p.name = name;
    p.type = type;
    return p;
}

db::RoutineParam inOptional(const std::string& name, db::FieldType type) {
    db::RoutineParam p = in(name, type);
    p.hasDefault = true;
    return p;
}

db::Value queryValue(db::Connection& conn, const std::string& sql, db::ParamList* params) {
    auto cur = conn.execute(sql, params);
    // No row gives Null, not an error. Of several rows the first one counts, so the query's ORDER
    // BY decides.
    if (cur->columnCount() == 0 || !cur->next()) return {};
    return cur->value(0);
}

db::Routine function(const std::string& name, db::FieldType result, std::vector<db::RoutineParam> params,
                     std::function<db::Value(db::Connection&, std::vector<db::Value>&)> body) {
    db::Routine r;
    r.name = name;
    r.isFunction = true;
    r.resultType = result;
    r.params = std::move(params);
    r.body = std::move(body);
    return r;
}

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace erpdb::packages
