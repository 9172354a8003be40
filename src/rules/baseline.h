#pragma once
// How every derived value follows from the primary statistics when no race variant, tag or
// trait applies. Every other rule states only what it adds, subtracts or replaces.

#include "sheet/elements.h"
#include "sheet/sheet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace duskarn {

// A primary value, parsed from its field at the moment it is needed.
inline std::int32_t statValue(const Sheet& sheet, Stat s) { return sheet.number(valueField(s)); }

// The primary values for a pass over many skills, each parsed from its field the first time a
// formula reads it. Writing a skill runs no rule that changes a statistic, so a value read once
// holds for the whole pass, and a field that does not parse fails at the same skill as before.
class PrimaryValues {
public:
    explicit PrimaryValues(const Sheet& sheet) : sheet_(sheet) {}
    std::int32_t operator[](Stat s) {
        const auto i = static_cast<std::size_t>(index(s));
        if ((read_ & 1u << i) == 0) {
            values_[i] = statValue(sheet_, s);
            read_ |= 1u << i;
        }
        return values_[i];
    }

private:
    const Sheet& sheet_;
    std::array<std::int32_t, kStatCount> values_{};
    unsigned read_ = 0;
};

// A weighted sum of primary values plus a constant.
struct LinearFormula {
    std::array<std::int8_t, kStatCount> weight; // Str, Per, End, Cha, Int, Dex, Lck
    std::int8_t constant;

    constexpr std::int32_t operator[](Stat s) const {
        return weight[static_cast<std::size_t>(index(s))];
    }
};
std::int32_t weightedSum(PrimaryValues& values, const LinearFormula& formula);
inline std::int32_t weightedSum(const Sheet& sheet, const LinearFormula& formula) {
    PrimaryValues values(sheet);
    return weightedSum(values, formula);
}

// A skill's baseline.
// clang-format off
//                                          Str Per End Cha Int Dex Lck   constant
inline constexpr std::array<LinearFormula, kSkillCount> kSkillFormulas{{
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
constexpr const LinearFormula& skillFormula(Skill skill) {
    return kSkillFormulas[static_cast<std::size_t>(index(skill))];
}
inline std::int32_t skillBaseline(PrimaryValues& values, Skill skill) {
    return weightedSum(values, skillFormula(skill));
}
constexpr bool skillDependsOn(Skill skill, Stat stat) { return skillFormula(skill)[stat] != 0; }
// The skills whose baseline reads the statistic.
constexpr SkillSet skillsOf(Stat stat) {
    SkillSet set = 0;
    for (int i = 0; i < kSkillCount; ++i)
        if (skillDependsOn(skillAt(i), stat)) set |= 1u << i;
    return set;
}

// Fixed words of the secondary value fields.
inline constexpr std::string_view kNoGasProtection = "0/0";
inline constexpr std::string_view kEmberElectricity = "30%";
inline constexpr std::string_view kImmune = "immunis";
inline constexpr std::string_view kVariable = "változó";
// Healing rate and Hit points per level of an immune race.
inline constexpr std::string_view kImmuneNoGrowth = "0";

// How a secondary statistic's baseline follows from the primary values. Every kind but Sum and
// Word reads exactly one statistic: the one its terms weigh.
enum class Derivation : std::uint8_t {
    Sum,           // the weighted sum of the terms
    HalfTable,     // the constant plus half the statistic, remainder dropped, for values 1 to 10
    StrengthBonus, // the Strength bonus rule
    HealingRate,   // the Healing rate steps
    Copy,          // the statistic's text, copied without parsing
    Word,          // a fixed word
};

struct SecondaryFormula {
    Derivation derivation;
    LinearFormula terms;
    std::string_view word = {}; // a Word's word
};

// clang-format off
//                                                              Str Per End Cha Int Dex Lck  constant
inline constexpr std::array<SecondaryFormula, kSecondaryCount> kSecondaryFormulas{{
    {Derivation::Sum,           {{ 1, 0, 2, 0, 0, 0, 0}, 15}},  // Hit points
    {Derivation::Sum,           {{25, 0, 0, 0, 0, 0, 0}, 25}},  // Carrying capacity
    {Derivation::HalfTable,     {{ 0, 0, 0, 0, 0, 1, 0},  5}},  // Action points
    {Derivation::Sum,           {{ 0, 2, 0, 0, 0, 0, 0},  0}},  // Starting value
    {Derivation::StrengthBonus, {{ 1, 0, 0, 0, 0, 0, 0},  0}},  // Strength bonus
    {Derivation::Copy,          {{ 0, 0, 0, 0, 0, 0, 1},  0}},  // Critical chance
    {Derivation::HealingRate,   {{ 0, 0, 1, 0, 0, 0, 0},  0}},  // Healing rate
    {Derivation::Sum,           {{ 0, 0, 5, 0, 0, 0, 0},  0}},  // Poison resistance
    {Derivation::Sum,           {{ 0, 0, 2, 0, 0, 0, 0},  0}},  // Radiation resistance
    {Derivation::Word,          {},                              kNoGasProtection},   // Gas resistance
    {Derivation::Word,          {},                              kEmberElectricity},  // Electricity resistance
    {Derivation::Copy,          {{ 0, 0, 0, 0, 0, 1, 0},  0}},  // Base armour level
    {Derivation::HalfTable,     {{ 0, 0, 1, 0, 0, 0, 0},  3}},  // Hit points per level
    {Derivation::Sum,           {{ 0, 0, 0, 0, 2, 0, 0},  5}},  // Skill points per level
}};
// clang-format on
constexpr const SecondaryFormula& secondaryFormula(Secondary value) {
    return kSecondaryFormulas[static_cast<std::size_t>(index(value))];
}
// The one statistic a table, rule or copy reads: the one its terms weigh.
constexpr Stat inputOf(const SecondaryFormula& f) {
    for (Stat s : kStats)
        if (f.terms[s] != 0) return s;
    return Stat::Strength;
}
// The weighted sum of a secondary statistic's terms: its baseline for a Sum, the number of the
// copied statistic for a Copy.
std::int32_t baselineSum(const Sheet& sheet, Secondary value);

// The primary statistics each secondary statistic's baseline reads.
constexpr bool secondaryDependsOn(Secondary value, Stat stat) {
    return secondaryFormula(value).terms[stat] != 0;
}

// The half tables cover the primary values from kTableFirst to kTableLast.
inline constexpr std::int32_t kTableFirst = 1;
inline constexpr std::int32_t kTableLast = 10;
inline constexpr std::int32_t kTableDivisor = 2;

// The Strength bonus rule: Strength less kStrengthBonusOffset from kStrengthBonusFrom up,
// kStrengthBonusBelow under it.
inline constexpr std::int32_t kStrengthBonusFrom = 7;
inline constexpr std::int32_t kStrengthBonusOffset = 5;
inline constexpr std::int32_t kStrengthBonusBelow = 1;

// The Healing rate steps: kHealingRateBelow under the first step, each step's rate from its
// Endurance up.
struct HealingRateStep {
    std::int8_t fromEndurance;
    std::int8_t rate;
};
inline constexpr std::int32_t kHealingRateBelow = 1;
inline constexpr std::array<HealingRateStep, 3> kHealingRateSteps{{{6, 2}, {9, 3}, {11, 4}}};

// The lookup chains. Action points and Hit points per level cover primary values 1 to 10 only
// (outside it they write nothing); `shift` moves the whole table up or down.
std::optional<std::int32_t> actionPoints(std::int32_t dexterity, std::int32_t shift = 0);
std::optional<std::int32_t> hitPointsPerLevel(std::int32_t endurance, std::int32_t shift = 0);
std::int32_t healingRate(std::int32_t endurance, std::int32_t shift = 0);
std::int32_t strengthBonus(std::int32_t strength);

// Writes a table result, or leaves the field as it is when the table has no entry.
void writeIfAny(Sheet& sheet, EditId edit, std::optional<std::int32_t> value);

// Writes one secondary statistic by its baseline, moved by `shift` (a table's row shifted);
// no working value is touched.
void writeBaseline(Sheet& sheet, Secondary value, std::int32_t shift = 0);
// The nineteen skills, each by its baseline.
void writeBaselineSkills(Sheet& sheet);
// The fourteen secondary statistics, then the nineteen skills, each by its baseline.
void writeBaselineDerived(Sheet& sheet);

} // namespace duskarn
