// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the heap allocations of the whole program, to show that a turn of
// the headless engine allocates nothing. Qt allocates its strings and lists
// with malloc, not operator new, so malloc, calloc and realloc are counted
// and handed on to the C library's own allocator. Under AddressSanitizer,
// which owns malloc, only operator new is counted. It replaces global
// functions, so exactly one source file of a program includes it.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_counter
{
inline std::atomic<long> count{0};
inline void Count()
{
    count.fetch_add(1, std::memory_order_relaxed);
}
} // namespace allocation_counter

// Heap allocations made so far by the whole program.
inline long HeapAllocations()
{
    return allocation_counter::count.load(std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)

// Whether allocations of Qt's containers are counted too.
constexpr bool kCountsMalloc = false;

void *operator new(std::size_t size)
{
    allocation_counter::Count();
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

#else

constexpr bool kCountsMalloc = true;

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *p, std::size_t size);

// operator new of the C++ library allocates through these as well.
void *malloc(std::size_t size) noexcept
{
    allocation_counter::Count();
    return __libc_malloc(size);
}
void *calloc(std::size_t count, std::size_t size) noexcept
{
    allocation_counter::Count();
    return __libc_calloc(count, size);
}
void *realloc(void *p, std::size_t size) noexcept
{
    allocation_counter::Count();
    return __libc_realloc(p, size);
}
}

#endif
