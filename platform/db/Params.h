#pragma once
// Bind parameters by name (case-insensitive, as Oracle binds them) and by position.
#include <string>
#include <vector>

#include "platform/db/Value.h"

namespace db {

enum class ParamDir { Input, Output, InputOutput, Result };

// Names are compared as SQL compares identifiers: ASCII letters without case, every other byte as
// it is (what strncasecmp does in the C and UTF-8 locales, without its call per name).
inline bool sameIdentifier(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        const unsigned char lx = x | 0x20;
        if (lx != (y | 0x20) || lx < 'a' || lx > 'z') return false;
    }
    return true;
}

struct Param {
    std::string name;  // without the colon, as written ("empresa", "1", "OLD_CODIGO")
    Value value;
    FieldType type = FieldType::Unknown;  // the declared type; Unknown = take the value's
    ParamDir dir = ParamDir::Input;
};

class ParamList {
public:
    Param* find(const std::string& name);  // case-insensitive; nullptr when absent
    const Param* find(const std::string& name) const;
    Param& byName(const std::string& name);  // raises OraError 1008 naming the parameter when absent
    Param& add(const std::string& name, Value v = {}, FieldType t = FieldType::Unknown,
               ParamDir d = ParamDir::Input);
    Param& set(const std::string& name, Value v);  // adds when absent
    Param& operator[](size_t i) { return items_.at(i); }
    const Param& operator[](size_t i) const { return items_.at(i); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Param> items_;
};

}  // namespace db
