#pragma once
// Bind parameters by name (case-insensitive, as Oracle binds them) and by position.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"

namespace db {

enum class ParamDir { Input, Output, InputOutput, Result };

// The same bytes, read a word at a time (no call, nothing read past either end).
inline bool sameBytes(const char* a, const char* b, size_t n) {
    const auto word = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    const auto half = [](const char* p) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 <= n; i += 8)
            if (word(a + i) != word(b + i)) return false;
        return word(a + n - 8) == word(b + n - 8);
    }
    if (n >= 4) return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Names are compared as SQL compares identifiers: ASCII letters without case, every other byte as
// it is (what strncasecmp does in the C and UTF-8 locales, without its call per name). A name is
// mostly written the same way each time: the bytes are compared as they are first.
inline bool sameIdentifier(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (sameBytes(a.data(), b.data(), a.size())) return true;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        const unsigned char lx = x | 0x20;
        if (lx != (y | 0x20) || lx < 'a' || lx > 'z') return false;
    }
    return true;
}

// A hash that sameIdentifier's equal names share (ASCII letters folded), for name indexes.
inline size_t identifierHash(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        h = (h ^ c) * 0x100000001b3ull;
    }
    return size_t(h ^ (h >> 32));
}

struct Param {
    std::string name;  // without the colon, as written ("empresa", "1", "OLD_CODIGO")
    Value value;
    FieldType type = FieldType::Unknown;  // the declared type; Unknown = take the value's
    ParamDir dir = ParamDir::Input;
};

class ParamList {
public:
    Param* find(std::string_view name);  // case-insensitive; nullptr when absent
    const Param* find(std::string_view name) const;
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
