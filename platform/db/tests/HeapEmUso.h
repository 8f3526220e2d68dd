#pragma once
// What the process's heap holds beyond SQLite's own memory.
#include "tests/support/HeapEmUso.h"

#include <sqlite3.h>

namespace dbtest {

inline long long HeapForaDoSqlite() { return erptest::HeapEmUso() - sqlite3_memory_used(); }

}  // namespace dbtest
