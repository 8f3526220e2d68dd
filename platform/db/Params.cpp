#include "platform/db/Params.h"

#include "platform/db/OraError.h"

namespace db {

namespace {
// Names are compared as SQL compares identifiers: ASCII letters without case, every other byte as
// it is (what strncasecmp does in the C and UTF-8 locales, without its call per name).
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        const unsigned char lx = x | 0x20;
        if (lx != (y | 0x20) || lx < 'a' || lx > 'z') return false;
    }
    return true;
}
}  // namespace

Param* ParamList::find(const std::string& name) {
    for (auto& p : items_)
        if (sameName(p.name, name)) return &p;
    return nullptr;
}

const Param* ParamList::find(const std::string& name) const {
    for (const auto& p : items_)
        if (sameName(p.name, name)) return &p;
    return nullptr;
}

Param& ParamList::byName(const std::string& name) {
    if (Param* p = find(name)) return *p;
    throw OraError(ora::NotAllVariablesBound, "not all variables bound (:" + name + ")");
}

Param& ParamList::add(const std::string& name, Value v, FieldType t, ParamDir d) {
    items_.push_back(Param{name, std::move(v), t, d});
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
