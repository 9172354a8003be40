// Random play: long seeded sequences of what a player can do, checking the invariants in every
// state. DUSKARN_ACTIONS sets the length (default 100000) and DUSKARN_SEED the seed.

#include "invariants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace duskarn::testing {
namespace {

unsigned long fromEnvironment(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtoul(value, nullptr, 10) : fallback;
}

TEST(RandomPlay, EveryReachableStateKeepsTheInvariants) {
    const unsigned long actions = fromEnvironment("DUSKARN_ACTIONS", 100000);
    const unsigned long seed = fromEnvironment("DUSKARN_SEED", 20261217);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    // Buttons and boxes are what players press most; races and the menu now and then.
    std::discrete_distribution<int> kind({30, 60, 8, 2});

    InvariantChecker checker;
    std::vector<int> played;
    for (unsigned long i = 0; i < actions; ++i) {
        int code = 0;
        switch (kind(random)) {
        case 0:
            code = std::uniform_int_distribution<int>(0, kButtonCount - 1)(random);
            break;
        case 1: {
            // Only boxes the player can see and reach.
            const Sheet& sheet = checker.driver().generator().sheet();
            std::vector<int> clickable;
            for (int n = 1; n <= kCheckBoxCount; ++n)
                if (sheet.visible({n}) && sheet.enabled({n})) clickable.push_back(n);
            std::uniform_int_distribution<std::size_t> pick(0, clickable.size() - 1);
            code = kButtonCount - 1 + clickable[pick(random)];
            break;
        }
        case 2:
            code = kButtonCount + kCheckBoxCount +
                   std::uniform_int_distribution<int>(0, kRaceCount - 1)(random);
            break;
        default:
            // Exit rarely: it ends the program, which then starts afresh.
            code = kActionCount - 4 + std::uniform_int_distribution<int>(0, 3)(random);
        }
        played.push_back(code);
        if (const std::string failure = checker.play(code); !failure.empty()) {
            FAIL() << "seed " << seed << ", action " << i + 1 << ": " << failure
                   << "\nreproducer for duskarn-sheet:\n"
                   << shrunkReproducer(played);
        }
        // Start a new program now and then so that a reproducer stays short.
        if (played.size() == 2000) {
            checker.restart();
            played.clear();
        }
    }
}

} // namespace
} // namespace duskarn::testing
