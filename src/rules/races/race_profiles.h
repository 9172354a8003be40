#pragma once
// The playable races: limits and starting values of the primary statistics, the starting
// pool of distributable points, the traits each race offers and its derived-value variant.

#include "rules/baseline.h"
#include "sheet/elements.h"
#include "sheet/texts.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace duskarn {

struct StatProfile {
    std::int8_t initial;
    std::int8_t minimum;
    std::int8_t maximum;
};

struct RaceProfile {
    std::array<StatProfile, kStatCount> stats;
    std::int8_t points;
    std::uint32_t offeredTraits; // bit i: trait box CheckBox(20 + i) is shown
    std::string_view gasResistance;
    std::string_view electricityResistance;
    std::int8_t radiationBonus;
    std::int8_t poisonBonus;
    std::int8_t hitPointsPerLevelBonus;
    std::int8_t strengthBonusBonus;
    // Hit points, Healing rate, Poison and Radiation resistance and Hit points per level are
    // words, as variantOf says.
    bool immune;

    constexpr const StatProfile& operator[](Stat s) const {
        return stats[static_cast<std::size_t>(index(s))];
    }
    constexpr bool offers(Trait t) const { return (offeredTraits >> index(t)) & 1u; }
};

namespace detail {
// Offered traits written as in the race table: one character per trait box, 'x' shown.
constexpr std::uint32_t offer(std::string_view marks) {
    // A row with a mark too few or too many fails the build here: a new trait needs its mark
    // in every race's row.
    if (marks.size() != static_cast<std::size_t>(kTraitCount))
        throw "a race's offered traits mark every trait box, one character each";
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] == 'x') bits |= 1u << i;
    return bits;
}
} // namespace detail

// Offered traits read left to right, one mark for each trait box from the first
// ("Gyors anyagcsere") to the last.
// clang-format off
inline constexpr auto kRaceProfiles = std::to_array<RaceProfile>({
    // "Ember"
    {{{{5, 1, 10}, {5, 1, 10}, {5, 1, 10}, {5, 1, 10}, {5, 1, 10}, {5, 1, 10}, {5, 1, 10}}},
     5, detail::offer("xxxxxxxxxxxxxxxxx-x---------"), "0/0", "30%", 0, 0, 0, 0, false},
    // "Ghoul"
    {{{{5, 1, 8}, {5, 4, 13}, {5, 1, 10}, {5, 1, 10}, {5, 2, 10}, {5, 1, 6}, {5, 5, 12}}},
     5, detail::offer("xxxxxxxxxxxxxxxx-xxx--------"), "0/0", "0%", 80, 30, 0, 0, false},
    // "Szuper Mutáns"
    {{{{5, 5, 13}, {5, 1, 11}, {5, 4, 11}, {5, 1, 7}, {5, 1, 11}, {5, 1, 8}, {5, 1, 10}}},
     5, detail::offer("xxxxxxxxxxxxxxxx--x-xx------"), "0/0", "0%", 50, 20, 2, 0, false},
    // "Félmutáns"
    {{{{5, 3, 12}, {5, 1, 10}, {5, 2, 11}, {5, 1, 10}, {5, 1, 10}, {5, 1, 8}, {5, 1, 10}}},
     5, detail::offer("xxxxxxxxxxxxxxxx--x-xx------"), "0/0", "0%", 15, 15, 0, 0, false},
    // "Halálkarom"
    {{{{6, 6, 14}, {5, 4, 12}, {5, 1, 13}, {3, 1, 3}, {4, 1, 4}, {6, 6, 16}, {5, 1, 10}}},
     6, detail::offer("xxx-xxx-xx-xxx-x------xx----"), "0/40", "0%", 0, 0, 2, 5, false},
    // "Kutya"
    {{{{5, 1, 7}, {5, 4, 14}, {5, 1, 6}, {5, 1, 5}, {3, 1, 3}, {5, 1, 15}, {5, 1, 10}}},
     7, detail::offer("xxx-xxx-xx-xxx-x------xx----"), "0/0", "50%", 0, 0, 0, 0, false},
    // "Robot"
    {{{{7, 7, 12}, {7, 7, 12}, {7, 7, 12}, {1, 1, 1}, {5, 1, 12}, {5, 1, 12}, {5, 5, 5}}},
     3, detail::offer("-xxxxxxxxx--------x-----xxxx"), "immunis", "immunis", 0, 0, 0, 0, true},
});
// clang-format on
static_assert(kRaceProfiles.size() == kRaceNames.size(), "one profile for every race offered");

// Every starting value lies within its limits.
constexpr bool startsWithinLimits() {
    for (const RaceProfile& race : kRaceProfiles)
        for (const StatProfile& s : race.stats)
            if (s.minimum > s.initial || s.initial > s.maximum) return false;
    return true;
}
static_assert(startsWithinLimits());

// How a race writes a derived value: its baseline moved by `bonus`, or `word` in its place.
struct RaceVariant {
    std::int32_t bonus = 0;
    std::string_view word;
};

// The race's variant of each derived value, read from its profile: the one place that says
// which column of the race table changes which value.
constexpr RaceVariant variantOf(const RaceProfile& race, Secondary value) {
    const auto immune = [&](std::string_view word) { return race.immune ? word : ""; };
    switch (value) {
    case Secondary::HitPoints:
        return {0, immune(kVariable)};
    case Secondary::StrengthBonus:
        return {race.strengthBonusBonus, {}};
    case Secondary::HealingRate:
        return {0, immune(kImmuneNoGrowth)};
    case Secondary::PoisonResistance:
        return {race.poisonBonus, immune(kImmune)};
    case Secondary::RadiationResistance:
        return {race.radiationBonus, immune(kImmune)};
    case Secondary::GasResistance:
        return {0, race.gasResistance};
    case Secondary::ElectricityResistance:
        return {0, race.electricityResistance};
    case Secondary::HitPointsPerLevel:
        return {race.hitPointsPerLevelBonus, immune(kImmuneNoGrowth)};
    default:
        return {};
    }
}

// The profile of a race index, or nullptr when no race is selected.
constexpr const RaceProfile* raceProfile(int raceIndex) {
    if (raceIndex < 0 || raceIndex >= kRaceCount) return nullptr;
    return &kRaceProfiles[static_cast<std::size_t>(raceIndex)];
}

} // namespace duskarn
