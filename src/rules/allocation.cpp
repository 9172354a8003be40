#include "allocation.h"

#include "baseline.h"
#include "rules/races/race_profiles.h"
#include "rules/traits/trait_table.h"
#include "sheet/texts.h"

#include <algorithm>

namespace duskarn {
namespace {

// The raise rules of Strength and Dexterity keep a trait out of reach when its pick would carry
// the statistic past its maximum, and the lower rules offer it again.
struct GuardRule {
    Stat stat;
    bool raiseNeedsTraitSlot; // Strength hides only while a trait can still be picked
    bool hideAtMaximumOnly;   // Dexterity hides only at its maximum exactly, not above it
};

constexpr std::array<GuardRule, 2> kGuardRules{{
    {Stat::Strength, true, false},
    {Stat::Dexterity, false, true},
}};

const GuardRule* guardRule(Stat stat) {
    const auto* it = std::find_if(kGuardRules.begin(), kGuardRules.end(),
                                  [&](const GuardRule& r) { return r.stat == stat; });
    return it == kGuardRules.end() ? nullptr : it;
}

bool traitSlotFree(const Sheet& sheet) { return sheet.counter(Counter::TraitSlots) > 0; }

// Runs visit(trait, points) for each trait whose pick locks points into the statistic.
template <typename Visit>
void forEachLockingTrait(Stat stat, Visit visit) {
    for (int i = 0; i < kTraitCount; ++i)
        if (const TraitRow& row = traitRow(traitAt(i)); row.locksPoints && row.stat(stat) > 0)
            visit(row.trait, row.stat(stat));
}

void hideStep(Sheet& sheet, Stat stat) {
    const GuardRule* rule = guardRule(stat);
    if (!rule || (rule->raiseNeedsTraitSlot && !traitSlotFree(sheet))) return;
    const std::int32_t maximum = sheet.counter(maximumCounter(stat));
    if (!rule->hideAtMaximumOnly) return hideTraitsPast(sheet, stat, maximum);
    forEachLockingTrait(stat, [&](Trait trait, std::int32_t) {
        if (statValue(sheet, stat) == maximum && !sheet.checked(trait))
            sheet.setVisible(traitBox(trait), false);
    });
}

void showStep(Sheet& sheet, Stat stat) {
    const GuardRule* rule = guardRule(stat);
    if (!rule || !traitSlotFree(sheet)) return;
    forEachLockingTrait(stat, [&](Trait trait, std::int32_t points) {
        if (statValue(sheet, stat) + points <= sheet.counter(maximumCounter(stat)))
            sheet.setVisible(traitBox(trait), true);
    });
}

// The selected race's variant of a value; none while no race is selected.
RaceVariant variantOf(const Sheet& sheet, Secondary value) {
    const RaceProfile* race = raceProfile(sheet.raceIndex());
    return race ? variantOf(*race, value) : RaceVariant{};
}

} // namespace

void raiseStat(Sheet& sheet, Stat stat) {
    const EditId field = valueField(stat);
    const std::int32_t value = sheet.number(field);
    if (value < sheet.counter(maximumCounter(stat))) {
        if (const std::int32_t points = sheet.number(kPointsField); points > 0) {
            sheet.setNumber(field, value + kAllocationStep);
            sheet.setNumber(kPointsField, points - kAllocationStep);
            recomputeDependents(sheet, stat);
        }
    }
    // A refused raise still runs the hide step.
    hideStep(sheet, stat);
}

void lowerStat(Sheet& sheet, Stat stat) {
    const EditId field = valueField(stat);
    const std::int32_t value = sheet.number(field);
    if (value <= sheet.counter(minimumCounter(stat))) return;
    sheet.setNumber(field, value - kAllocationStep);
    sheet.addTo(kPointsField, kAllocationStep);
    recomputeDependents(sheet, stat);
    showStep(sheet, stat);
}

void writeDescriptorWord(Sheet& sheet, Stat stat) {
    // Values outside 1..10 leave the word that was there.
    if (const auto word = descriptorWord(statValue(sheet, stat)); !word.empty())
        sheet.setText(descriptorField(stat), word);
}

void hideTraitsPast(Sheet& sheet, Stat stat, std::int32_t maximum, std::optional<Trait> except) {
    forEachLockingTrait(stat, [&](Trait trait, std::int32_t points) {
        if (trait != except && statValue(sheet, stat) + points > maximum && !sheet.checked(trait))
            sheet.setVisible(traitBox(trait), false);
    });
}

void recomputeDependents(Sheet& sheet, Stat stat) {
    for (int i = 0; i < kSecondaryCount; ++i)
        if (const auto value = static_cast<Secondary>(i); secondaryDependsOn(value, stat))
            recompute(sheet, value);
    recomputeSkills(sheet, skillsOf(stat), {});
}

void recompute(Sheet& sheet, Secondary value, Recomputation by) {
    const EditId field = valueField(value);
    const RaceVariant race = variantOf(sheet, value);
    const auto stat = [&](Stat s) { return statValue(sheet, s); };
    const auto withTerms = [&](std::int32_t base) { return adjusted(sheet, value, base, by); };
    // Values kept in a working value: built there, then written as a number or as the race's
    // word (the resistances of an immune race).
    const auto viaWorking = [&](Counter counter, std::int32_t base) {
        sheet.setCounter(counter, withTerms(base + race.bonus));
        if (race.word.empty())
            sheet.setNumber(field, sheet.counter(counter));
        else
            sheet.setText(field, race.word);
    };

    switch (value) {
    case Secondary::HitPoints:
        if (!race.word.empty()) return sheet.setText(field, race.word);
        break;
    case Secondary::ActionPoints:
        if (const auto points = actionPoints(stat(Stat::Dexterity)))
            sheet.setNumber(field, withTerms(*points));
        return;
    case Secondary::StrengthBonus:
        return viaWorking(Counter::StrengthBonusWorking, strengthBonus(stat(Stat::Strength)));
    case Secondary::HealingRate:
        if (anyTerm(sheet, value, by))
            return sheet.setNumber(field, withTerms(healingRate(stat(Stat::Endurance))));
        if (!race.word.empty()) return sheet.setText(field, race.word);
        break;
    case Secondary::PoisonResistance:
        return viaWorking(Counter::PoisonResistanceWorking, baselineSum(sheet, value));
    case Secondary::RadiationResistance:
        return viaWorking(Counter::RadiationResistanceWorking, baselineSum(sheet, value));
    case Secondary::HitPointsPerLevel:
        // Also for an immune race: the plain table, not its fixed word.
        return writeIfAny(sheet, field, hitPointsPerLevel(stat(Stat::Endurance), race.bonus));
    case Secondary::SkillPointsPerLevel:
        return viaWorking(Counter::SkillPointsPerLevelWorking, baselineSum(sheet, value));
    case Secondary::BaseArmourLevel:
        return viaWorking(Counter::BaseArmourLevelWorking, baselineSum(sheet, value));
    case Secondary::GasResistance:
    case Secondary::ElectricityResistance:
        // Words only the race rule and the plain baselines write.
        return;
    default:
        break;
    }
    // A plain baseline, or a number once a held trait changes it.
    if (anyTerm(sheet, value, by))
        sheet.setNumber(field, withTerms(baselineSum(sheet, value)));
    else
        writeBaseline(sheet, value);
}

std::vector<Trait> traitsShownByLowering(Stat stat) {
    std::vector<Trait> traits;
    if (guardRule(stat)) forEachLockingTrait(stat, [&](Trait trait, std::int32_t) {
        traits.push_back(trait);
    });
    return traits;
}

} // namespace duskarn
