#include "allocation.h"

#include "baseline.h"
#include "rules/races/race_profiles.h"
#include "sheet/texts.h"
#include "trait_terms.h"

#include <algorithm>

namespace duskarn {
namespace {

// The raise rules of Strength and Dexterity keep a trait out of reach when its pick would carry
// the statistic past its maximum, and the lower rules offer it again.
struct TraitGuard {
    Trait trait;
    std::int32_t margin; // what the trait's pick adds to the statistic
};

struct GuardRule {
    Stat stat;
    std::array<TraitGuard, 2> guards;
    bool raiseNeedsTraitSlot; // Strength hides only while a trait can still be picked
    bool hideAtMaximumOnly;   // Dexterity hides only at its maximum exactly, not above it
};

// clang-format off
constexpr std::array<GuardRule, 2> kGuardRules{{
    {Stat::Strength, {{{Trait::Tagbaszakadt, kTagbaszakadtStrength}, {Trait::Aldott, kAldottStat}}},
     true, false},
    {Stat::Dexterity, {{{Trait::Cingar, kCingarDexterity}, {Trait::Aldott, kAldottStat}}},
     false, true},
}};
// clang-format on

const GuardRule* guardRule(Stat stat) {
    const auto* it = std::find_if(kGuardRules.begin(), kGuardRules.end(),
                                  [&](const GuardRule& r) { return r.stat == stat; });
    return it == kGuardRules.end() ? nullptr : it;
}

bool traitSlotFree(const Sheet& sheet) { return sheet.counter(Counter::TraitSlots) > 0; }

void hideStep(Sheet& sheet, Stat stat) {
    const GuardRule* rule = guardRule(stat);
    if (!rule || (rule->raiseNeedsTraitSlot && !traitSlotFree(sheet))) return;
    const std::int32_t maximum = sheet.counter(maximumCounter(stat));
    for (const TraitGuard& g : rule->guards) {
        if (!rule->hideAtMaximumOnly)
            hideUnlessFits(sheet, stat, g.trait, g.margin, maximum);
        else if (statValue(sheet, stat) == maximum && !sheet.checked(g.trait))
            sheet.setVisible(traitBox(g.trait), false);
    }
}

void showStep(Sheet& sheet, Stat stat) {
    const GuardRule* rule = guardRule(stat);
    if (!rule || !traitSlotFree(sheet)) return;
    for (const TraitGuard& g : rule->guards)
        showIfFits(sheet, stat, g.trait, g.margin, sheet.counter(maximumCounter(stat)));
}

// Every value whose baseline reads the statistic: secondary statistics, then skills.
void recomputeRow(Sheet& sheet, Stat stat) {
    for (int i = 0; i < kSecondaryCount; ++i)
        if (const auto value = static_cast<Secondary>(i); secondaryDependsOn(value, stat))
            recompute(sheet, value);
    recomputeSkillsOf(sheet, stat, kAllTerms);
}

constexpr RaceProfile kNoRaceVariant{};

const RaceProfile& variant(const Sheet& sheet) {
    const RaceProfile* profile = raceProfile(sheet.raceIndex());
    return profile ? *profile : kNoRaceVariant;
}

std::int32_t onlyIf(bool held, std::int32_t term) { return held ? term : 0; }

} // namespace

void raiseStat(Sheet& sheet, Stat stat) {
    const EditId field = valueField(stat);
    const std::int32_t value = sheet.number(field);
    if (value < sheet.counter(maximumCounter(stat))) {
        if (const std::int32_t points = sheet.number(kPointsField); points > 0) {
            sheet.setNumber(field, value + kAllocationStep);
            sheet.setNumber(kPointsField, points - kAllocationStep);
            recomputeRow(sheet, stat);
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
    recomputeRow(sheet, stat);
    showStep(sheet, stat);
}

void writeDescriptorWord(Sheet& sheet, Stat stat) {
    // Values outside 1..10 leave the word that was there.
    if (const auto word = descriptorWord(statValue(sheet, stat)); !word.empty())
        sheet.setText(descriptorField(stat), word);
}

void hideUnlessFits(Sheet& sheet, Stat stat, Trait trait, std::int32_t margin,
                    std::int32_t maximum) {
    if (statValue(sheet, stat) + margin > maximum && !sheet.checked(trait))
        sheet.setVisible(traitBox(trait), false);
}

void showIfFits(Sheet& sheet, Stat stat, Trait trait, std::int32_t margin, std::int32_t maximum) {
    if (statValue(sheet, stat) + margin <= maximum) sheet.setVisible(traitBox(trait), true);
}

void writeStrengthBonus(Sheet& sheet, bool szeliditettTerm) {
    std::int32_t& working = sheet.counter(Counter::StrengthBonusWorking);
    working = strengthBonus(statValue(sheet, Stat::Strength)) + variant(sheet).strengthBonusBonus;
    working += onlyIf(sheet.checked(Trait::Nehezkezu), kNehezkezuStrengthBonus);
    if (szeliditettTerm && sheet.checked(Trait::Szeliditett))
        working = std::max(working + kSzeliditettStrengthBonus, kSzeliditettStrengthFloor);
    sheet.setNumber(valueField(Secondary::StrengthBonus), working);
}

void recompute(Sheet& sheet, Secondary value) {
    const EditId field = valueField(value);
    const RaceProfile& race = variant(sheet);
    const auto stat = [&](Stat s) { return statValue(sheet, s); };
    const auto held = [&](Trait t) { return sheet.checked(t); };
    // The resistances of an immune race are words; the working value is built all the same.
    const auto writeResistance = [&](Counter counter, std::int32_t working) {
        sheet.counter(counter) =
            held(Trait::GyorsAnyagcsere) ? kGyorsAnyagcsereResistance : working;
        if (race.immune)
            sheet.setText(field, kImmune);
        else
            sheet.setNumber(field, sheet.counter(counter));
    };

    switch (value) {
    case Secondary::HitPoints:
        if (race.immune) return sheet.setText(field, kVariable);
        return writeBaseline(sheet, value);
    case Secondary::CarryingCapacity:
        if (held(Trait::Cingar))
            return sheet.setNumber(field, kCingarCarryPerStrength * stat(Stat::Strength));
        return writeBaseline(sheet, value);
    case Secondary::ActionPoints:
        return writeIfAny(sheet, field,
                          actionPoints(stat(Stat::Dexterity), onlyIf(held(Trait::Tagbaszakadt),
                                                                     kTagbaszakadtActionPoints)));
    case Secondary::StartingValue:
        return sheet.setNumber(field, baselineSum(sheet, value) +
                                          onlyIf(held(Trait::Kamikaze), kKamikazeStartingValue));
    case Secondary::StrengthBonus:
        return writeStrengthBonus(sheet, true);
    case Secondary::CriticalChance:
        if (held(Trait::Fineszes))
            return sheet.setNumber(field, baselineSum(sheet, value) + kFineszesCritical);
        return writeBaseline(sheet, value);
    case Secondary::HealingRate:
        if (held(Trait::GyorsAnyagcsere))
            return sheet.setNumber(field,
                                   healingRate(stat(Stat::Endurance), kGyorsAnyagcsereHealing));
        if (race.immune) return sheet.setText(field, kImmuneNoGrowth);
        return writeBaseline(sheet, value);
    case Secondary::PoisonResistance:
        return writeResistance(Counter::PoisonResistanceWorking,
                               baselineSum(sheet, value) + race.poisonBonus);
    case Secondary::RadiationResistance:
        return writeResistance(Counter::RadiationResistanceWorking,
                               baselineSum(sheet, value) + race.radiationBonus +
                                   onlyIf(held(Trait::Derengo), kDerengoRadiation));
    case Secondary::HitPointsPerLevel:
        // Also for an immune race: the plain table, not its fixed "0".
        return writeIfAny(sheet, field,
                          hitPointsPerLevel(stat(Stat::Endurance), race.hitPointsPerLevelBonus));
    case Secondary::SkillPointsPerLevel: {
        std::int32_t& working = sheet.counter(Counter::SkillPointsPerLevelWorking);
        working = baselineSum(sheet, value) + onlyIf(held(Trait::Kepzett), kKepzettSkillPoints) +
                  onlyIf(held(Trait::Aldott), kAldottSkillPoints);
        return sheet.setNumber(field, working);
    }
    case Secondary::BaseArmourLevel: {
        std::int32_t& working = sheet.counter(Counter::BaseArmourLevelWorking);
        working = baselineSum(sheet, value) + onlyIf(held(Trait::Vegyibor), kVegyiborArmour);
        if (held(Trait::Kamikaze)) working = kKamikazeArmour;
        return sheet.setNumber(field, working);
    }
    case Secondary::GasResistance:
    case Secondary::ElectricityResistance:
        return;
    }
}

} // namespace duskarn
