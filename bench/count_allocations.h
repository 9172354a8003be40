#pragma once
// Heap allocations made by the program so far (operator new is replaced to count them).

#include <atomic>

namespace duskarn::bench {
extern std::atomic<long> allocations;
}
