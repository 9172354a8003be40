// Fuzz target: every input byte is one player action; the invariants must hold after each.

#include "invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace duskarn::testing;
    // Built once and kept between inputs; the restart is what keeps one input's actions out of the
    // next.
    static InvariantChecker checker;
    checker.restart();
    for (std::size_t i = 0; i < size; ++i) {
        const std::string failure = checker.play(data[i] % kActionCount);
        if (failure.empty()) continue;
        std::fprintf(stderr,
                     "invariant broken after action %zu: %s\nreproducer for duskarn-sheet:\n",
                     i + 1, failure.c_str());
        // The failing action is included, and the modulo matches the one played: a failure at i =
        // 2 prints three commands.
        for (std::size_t k = 0; k <= i; ++k)
            std::fprintf(stderr, "%s\n", actionCommand(data[k] % kActionCount).c_str());
        // Aborting makes the fuzzer keep this input as a crash; returning would pass it.
        std::abort();
    }
    return 0;
}
