#pragma once
// What the process's heap holds beyond SQLite's own memory: glibc's count, or the address
// sanitizer's where it has taken over malloc (glibc's count is then zero).
#include <sqlite3.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (its public interface; not every compiler ships the header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace dbtest {

inline long long HeapForaDoSqlite() {
#if defined(__SANITIZE_ADDRESS__)
    const long long usado = (long long)__sanitizer_get_current_allocated_bytes();
#else
    const long long usado = (long long)mallinfo2().uordblks;
#endif
    return usado - sqlite3_memory_used();
}

}  // namespace dbtest
