#pragma once
// "Véletlen karakter": a complete character chosen at random by the rules, for a one-shot or a
// non-player character. The same seed gives the same character on every platform.

#include "generator.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace duskarn {

// Builds a random character: a race, then both traits, every tag and every point, each choice
// made among those the rules allow at that moment, as a player would click them. Where the race
// leaves fewer choices, it takes what there is.
struct RandomCharacter {
    SilentView view;
    Generator character{view};
    Way way;
};
void buildRandomCharacter(RandomCharacter& built, std::uint64_t seed);

// Puts a random character in place of the generator's, as one step that undo takes back. False
// when the window is closed.
bool playRandomCharacter(Generator& generator, std::uint64_t seed);

// A seed as the driver's `random` line writes it: decimal digits within 64 bits.
std::optional<std::uint64_t> parseSeed(std::string_view text);

} // namespace duskarn
