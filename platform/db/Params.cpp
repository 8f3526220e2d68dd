/*
 * Searches the bind parameters from the front with sameIdentifier, so the first of two equal names
 * wins. The set method reuses an entry it finds and otherwise calls add, which checks for no
 * duplicate.
 */
#include "platform/db/Params.h"

#include "platform/db/OraError.h"

namespace db {

Param* ParamList::find(std::string_view name) {
    for (auto& p : items_)
        if (sameIdentifier(p.name, name)) return &p;
    return nullptr;
}

const Param* ParamList::find(std::string_view name) const {
    for (const auto& p : items_)
        if (sameIdentifier(p.name, name)) return &p;
    return nullptr;
}

Param& ParamList::byName(const std::string& name) {
    if (Param* p = find(name)) return *p;
    throw OraError(ora::NotAllVariablesBound, "not all variables bound (:" + name + ")");
}

Param& ParamList::add(const std::string& name, Value v, FieldType t, ParamDir d) {
    items_.push_back(Param{name, std::move(v), t, d});
    // The reference lasts until the vector grows again, since push_back may move the elements.
    return items_.back();
}

Param& ParamList::set(const std::string& name, Value v) {
    if (Param* p = find(name)) {
        p->value = std::move(v);
        return *p;
    }
    return add(name, std::move(v));
}

}  // namespace db
