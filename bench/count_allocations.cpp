/*
 * Routes global new and delete through malloc and free, counting each request before trying it.
 */
#include "count_allocations.h"

#include <cstdlib>
#include <new>

std::atomic<long> duskarn::bench::allocations{0};

void* operator new(std::size_t size) {
    ++duskarn::bench::allocations;
    // malloc(0) may return null, so size 0 asks for 1 byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
