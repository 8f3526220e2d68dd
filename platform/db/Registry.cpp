/*
 * Keeps the process-wide tables of routines and table functions, keyed by upper-cased qualified
 * name. Adding takes the lock exclusively and raises a counter; look-ups and listings share the
 * lock and upper-case what they are asked for, so case never matters. The Registry object holds no
 * data itself: its methods all work on one static store.
 */
#include "platform/db/Registry.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace db {

namespace {
std::string upper(std::string s) {
    // toupper is undefined for a negative char, hence the cast for bytes above 127.
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct RegistryData {
    mutable std::shared_mutex mu;
    std::map<std::string, Routine> routines;
    std::map<std::string, TableFunction> tableFunctions;
    std::vector<std::string> replaced;
};

// Read before every statement: a constant-initialized counter, so reading it needs neither the
// data's guard nor its lock (and it exists before any module registers a routine).
constinit std::atomic<uint64_t> generationCount{0};

// Built on first use, so a static initializer in another unit can register before this unit's own
// statics are set up.
RegistryData& data() {
    static RegistryData d;
    return d;
}
}  // namespace

Registry& Registry::instance() {
    static Registry r;
    return r;
}

void Registry::add(Routine r) {
    auto& d = data();
    std::unique_lock lock(d.mu);
    r.name = upper(r.name);
    for (auto& p : r.params) p.name = upper(p.name);
    // Copied, since r is moved from below while the key is still needed.
    std::string key = r.name;
    if (d.routines.count(key)) d.replaced.push_back(key);
    d.routines[key] = std::move(r);
    // Raised after the entry is stored and under the lock: whoever sees the new count finds the
    // entry.
    ++generationCount;
}

void Registry::add(TableFunction f) {
    auto& d = data();
    std::unique_lock lock(d.mu);
    f.name = upper(f.name);
    for (auto& c : f.columns) c.first = upper(c.first);
    std::string key = f.name;
    // Checks table functions only; a routine of the same name is no replacement.
    if (d.tableFunctions.count(key)) d.replaced.push_back(key);
    d.tableFunctions[key] = std::move(f);
    ++generationCount;
}

// Entries are never removed, so pointers stay valid after the lock is released.
const Routine* Registry::routine(const std::string& qualifiedName) const {
    auto& d = data();
    std::shared_lock lock(d.mu);
    auto it = d.routines.find(upper(qualifiedName));
    return it == d.routines.end() ? nullptr : &it->second;
}

const TableFunction* Registry::tableFunction(const std::string& qualifiedName) const {
    auto& d = data();
    std::shared_lock lock(d.mu);
    auto it = d.tableFunctions.find(upper(qualifiedName));
    return it == d.tableFunctions.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::replacedNames() const {
    auto& d = data();
    std::shared_lock lock(d.mu);
    return d.replaced;
}

bool Registry::isPackage(const std::string& qualifiedPrefix) const {
    auto& d = data();
    // The dot ends the name: "MERIX.PKG" must not match "MERIX.PKG_MERIX.GET_EMPRESA".
    std::string prefix = upper(qualifiedPrefix) + ".";
    std::shared_lock lock(d.mu);
    auto hasPrefix = [&](const auto& m) {
        // Keys sharing a prefix sort together from this position, so testing one entry is enough.
        auto it = m.lower_bound(prefix);
        return it != m.end() && it->first.compare(0, prefix.size(), prefix) == 0;
    };
    return hasPrefix(d.routines) || hasPrefix(d.tableFunctions);
}

std::vector<std::string> Registry::routineNames() const {
    auto& d = data();
    std::shared_lock lock(d.mu);
    std::vector<std::string> out;
    // Map order, so the names come out sorted.
    for (const auto& [k, v] : d.routines) out.push_back(k);
    return out;
}

std::vector<std::string> Registry::tableFunctionNames() const {
    auto& d = data();
    std::shared_lock lock(d.mu);
    std::vector<std::string> out;
    for (const auto& [k, v] : d.tableFunctions) out.push_back(k);
    return out;
}

uint64_t Registry::generation() const { return generationCount.load(); }

}  // namespace db
