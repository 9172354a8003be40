#include "baseline.h"

namespace duskarn {
namespace {

constexpr int bit(Stat s) { return 1 << index(s); }

// The primary statistics each secondary baseline reads, in field order.
// clang-format off
constexpr std::array<int, kSecondaryCount> kSecondaryInputs{
    bit(Stat::Strength) | bit(Stat::Endurance),  // Hit points
    bit(Stat::Strength),                         // Carrying capacity
    bit(Stat::Dexterity),                        // Action points
    bit(Stat::Perception),                       // Starting value
    bit(Stat::Strength),                         // Strength bonus
    bit(Stat::Luck),                             // Critical chance
    bit(Stat::Endurance),                        // Healing rate
    bit(Stat::Endurance),                        // Poison resistance
    bit(Stat::Endurance),                        // Radiation resistance
    0,                                           // Gas resistance
    0,                                           // Electricity resistance
    bit(Stat::Dexterity),                        // Base armour level
    bit(Stat::Endurance),                        // Hit points per level
    bit(Stat::Intelligence),                     // Skill points per level
};
// clang-format on

// Tables that cover the primary values 1 to 10: a base plus half the value, remainder dropped.
std::optional<std::int32_t> halfValueTable(std::int32_t value, std::int32_t base) {
    if (value < 1 || value > 10) return std::nullopt;
    return base + value / 2;
}

constexpr std::int32_t kActionPointsBase = 5;
constexpr std::int32_t kHitPointsPerLevelBase = 3;

} // namespace

std::int32_t skillBaseline(const Sheet& sheet, Skill skill) {
    const SkillFormula& f = kSkillFormulas[static_cast<std::size_t>(index(skill))];
    std::int32_t sum = f.constant;
    for (Stat s : kStats) {
        if (const int w = f.weight[static_cast<std::size_t>(index(s))]; w != 0)
            sum += w * statValue(sheet, s);
    }
    return sum;
}

bool secondaryDependsOn(Secondary value, Stat stat) {
    return (kSecondaryInputs[static_cast<std::size_t>(index(value))] & bit(stat)) != 0;
}

std::optional<std::int32_t> actionPoints(std::int32_t dexterity, std::int32_t shift) {
    return halfValueTable(dexterity, kActionPointsBase + shift);
}

std::optional<std::int32_t> hitPointsPerLevel(std::int32_t endurance, std::int32_t shift) {
    return halfValueTable(endurance, kHitPointsPerLevelBase + shift);
}

std::int32_t healingRate(std::int32_t endurance, std::int32_t shift) {
    const std::int32_t rate = endurance < 6 ? 1 : endurance <= 8 ? 2 : endurance <= 10 ? 3 : 4;
    return rate + shift;
}

std::int32_t strengthBonus(std::int32_t strength) { return strength >= 7 ? strength - 5 : 1; }

void writeIfAny(Sheet& sheet, EditId edit, std::optional<std::int32_t> value) {
    if (value) sheet.setNumber(edit, *value);
}

void writeBaseline(Sheet& sheet, Secondary value) {
    const EditId field = valueField(value);
    const auto stat = [&](Stat s) { return statValue(sheet, s); };
    switch (value) {
    case Secondary::HitPoints:
        return sheet.setNumber(field, stat(Stat::Strength) + 2 * stat(Stat::Endurance) + 15);
    case Secondary::CarryingCapacity:
        return sheet.setNumber(field, 25 * stat(Stat::Strength) + 25);
    case Secondary::ActionPoints:
        return writeIfAny(sheet, field, actionPoints(stat(Stat::Dexterity)));
    case Secondary::StartingValue:
        return sheet.setNumber(field, 2 * stat(Stat::Perception));
    case Secondary::StrengthBonus:
        return sheet.setNumber(field, strengthBonus(stat(Stat::Strength)));
    case Secondary::CriticalChance:
        // A copy of Luck's text, not a number computed from it.
        return sheet.setText(field, sheet.text(valueField(Stat::Luck)));
    case Secondary::HealingRate:
        return sheet.setNumber(field, healingRate(stat(Stat::Endurance)));
    case Secondary::PoisonResistance:
        return sheet.setNumber(field, 5 * stat(Stat::Endurance));
    case Secondary::RadiationResistance:
        return sheet.setNumber(field, 2 * stat(Stat::Endurance));
    case Secondary::GasResistance:
        return sheet.setText(field, kNoGasProtection);
    case Secondary::ElectricityResistance:
        return sheet.setText(field, kEmberElectricity);
    case Secondary::BaseArmourLevel:
        return sheet.setText(field, sheet.text(valueField(Stat::Dexterity)));
    case Secondary::HitPointsPerLevel:
        return writeIfAny(sheet, field, hitPointsPerLevel(stat(Stat::Endurance)));
    case Secondary::SkillPointsPerLevel:
        return sheet.setNumber(field, 2 * stat(Stat::Intelligence) + 5);
    }
}

void writeBaselineSkills(Sheet& sheet) {
    for (int i = 0; i < kSkillCount; ++i)
        sheet.setNumber(valueField(skillAt(i)), skillBaseline(sheet, skillAt(i)));
}

void writeBaselineDerived(Sheet& sheet) {
    for (int i = 0; i < kSecondaryCount; ++i) writeBaseline(sheet, static_cast<Secondary>(i));
    writeBaselineSkills(sheet);
}

} // namespace duskarn
