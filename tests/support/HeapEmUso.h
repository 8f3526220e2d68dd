#pragma once
// The heap the process has in use: glibc's count, or the address sanitizer's where it has taken
// over malloc (glibc's count is then zero).
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (its public interface; not every compiler ships the header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace erptest {

inline long long HeapEmUso() {
#if defined(__SANITIZE_ADDRESS__)
    return (long long)__sanitizer_get_current_allocated_bytes();
#else
    return (long long)mallinfo2().uordblks;
#endif
}

}  // namespace erptest
