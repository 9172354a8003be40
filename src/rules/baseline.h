#pragma once
// How every derived value follows from the primary statistics when no race variant, tag or
// trait applies. Every other rule states only what it adds, subtracts or replaces.

#include "sheet/elements.h"
#include "sheet/sheet.h"

#include <array>
#include <cstdint>
#include <optional>

namespace duskarn {

// A primary value, parsed from its field at the moment it is needed.
inline std::int32_t statValue(const Sheet& sheet, Stat s) { return sheet.number(valueField(s)); }

// A skill's baseline: a weighted sum of primary values plus a constant.
struct SkillFormula {
    std::array<std::int8_t, kStatCount> weight; // Str, Per, End, Cha, Int, Dex, Lck
    std::int8_t constant;
};
// clang-format off
//                                          Str Per End Cha Int Dex Lck   constant
inline constexpr std::array<SkillFormula, kSkillCount> kSkillFormulas{{
    {{0, 0, 0, 0, 0, 4, 0}, 5},   // Small weapons
    {{0, 0, 0, 0, 0, 2, 0}, 0},   // Big weapons
    {{0, 0, 0, 0, 0, 2, 0}, 0},   // Energy weapons
    {{2, 0, 0, 0, 0, 2, 0}, 30},  // Fist fighting
    {{2, 0, 0, 0, 0, 2, 0}, 20},  // Close combat
    {{0, 0, 0, 0, 0, 4, 0}, 0},   // Weapon throwing
    {{0, 2, 0, 0, 2, 0, 0}, 0},   // First aid
    {{0, 1, 0, 0, 1, 0, 0}, 5},   // Doctoring
    {{0, 0, 0, 0, 0, 3, 0}, 5},   // Sneaking
    {{0, 1, 0, 0, 0, 1, 0}, 10},  // Lock opening
    {{0, 0, 0, 0, 0, 3, 0}, 0},   // Pickpocketing
    {{0, 1, 0, 0, 0, 1, 0}, 10},  // Traps
    {{0, 0, 0, 0, 4, 0, 0}, 0},   // Sciences
    {{0, 0, 0, 0, 3, 0, 0}, 0},   // Repair
    {{0, 2, 0, 0, 0, 2, 0}, 0},   // Driving
    {{0, 0, 0, 5, 0, 0, 0}, 10},  // Speech
    {{0, 0, 0, 4, 0, 0, 0}, 0},   // Trading
    {{0, 0, 0, 0, 0, 0, 5}, 0},   // Gambling
    {{0, 0, 2, 0, 2, 0, 0}, 0},   // Survival
}};
// clang-format on
std::int32_t skillBaseline(const Sheet& sheet, Skill skill);
constexpr bool skillDependsOn(Skill skill, Stat stat) {
    return kSkillFormulas[static_cast<std::size_t>(index(skill))]
               .weight[static_cast<std::size_t>(index(stat))] != 0;
}

// The primary statistics each secondary statistic's baseline reads.
bool secondaryDependsOn(Secondary value, Stat stat);

// The lookup chains. Action points and Hit points per level cover primary values 1 to 10 only
// (outside it they write nothing); `shift` moves the whole table up or down.
std::optional<std::int32_t> actionPoints(std::int32_t dexterity, std::int32_t shift = 0);
std::optional<std::int32_t> hitPointsPerLevel(std::int32_t endurance, std::int32_t shift = 0);
std::int32_t healingRate(std::int32_t endurance, std::int32_t shift = 0);
std::int32_t strengthBonus(std::int32_t strength);

// Writes a table result, or leaves the field as it is when the table has no entry.
void writeIfAny(Sheet& sheet, EditId edit, std::optional<std::int32_t> value);

// Writes one secondary statistic by its baseline (no working value is touched).
void writeBaseline(Sheet& sheet, Secondary value);
// The nineteen skills, each by its baseline.
void writeBaselineSkills(Sheet& sheet);
// The fourteen secondary statistics, then the nineteen skills, each by its baseline.
void writeBaselineDerived(Sheet& sheet);

// Fixed words of the secondary value fields.
inline constexpr std::string_view kNoGasProtection = "0/0";
inline constexpr std::string_view kEmberElectricity = "30%";
inline constexpr std::string_view kImmune = "immunis";
inline constexpr std::string_view kVariable = "változó";

} // namespace duskarn
