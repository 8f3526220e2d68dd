#pragma once
// What the units of the query model (Query*.cpp) share; not part of its interface.
#include <strings.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <unordered_map>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/db/Catalog.h"
#include "platform/db/Lexer.h"
#include "platform/db/PackedValues.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace db::query_internal {

inline bool sameName(const std::string& a, const std::string& b) { return sameIdentifier(a, b); }

inline const Value& nullValue() {
    static const Value v;
    return v;
}

// Sets a pointer for the length of a scope and puts the old one back on every path.
template <class T>
struct ScopedSet {
    T*& ref;
    T* old;
    ScopedSet(T*& r, T* v) : ref(r), old(r) { ref = v; }
    ~ScopedSet() { ref = old; }
};

}  // namespace db::query_internal
