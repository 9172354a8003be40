#include "race_rule.h"

#include "race_profiles.h"
#include "rules/baseline.h"
#include "rules/trait_terms.h"
#include "sheet/texts.h"

namespace duskarn {

void uncheckAllBoxes(Sheet& sheet) {
    for (int n = 1; n <= kCheckBoxCount; ++n) sheet.setChecked({n}, false);
}

void applyRace(Sheet& sheet) {
    const RaceProfile* race = raceProfile(sheet.raceIndex());
    if (!race) return;

    // Releasing a checked trait calls this rule again, nested; the innermost run completes
    // first and every run writes the same profile.
    uncheckAllBoxes(sheet);
    sheet.counter(Counter::TraitSlots) = kTraitPicks;
    for (int i = 0; i < kTraitCount; ++i)
        sheet.setVisible(traitBox(traitAt(i)), race->offers(traitAt(i)));

    for (Stat s : kStats) {
        sheet.counter(maximumCounter(s)) = (*race)[s].maximum;
        sheet.counter(minimumCounter(s)) = (*race)[s].minimum;
    }
    for (Stat s : kStats) sheet.setNumber(valueField(s), (*race)[s].initial);
    for (Stat s : kStats) sheet.setText(descriptorField(s), descriptorWord((*race)[s].initial));
    sheet.setNumber(kPointsField, race->points);

    const auto stat = [&](Stat s) { return statValue(sheet, s); };
    const auto field = [](Secondary v) { return valueField(v); };
    writeBaseline(sheet, Secondary::CriticalChance);
    writeBaseline(sheet, Secondary::BaseArmourLevel);
    writeBaseline(sheet, Secondary::SkillPointsPerLevel);
    writeBaseline(sheet, Secondary::CarryingCapacity);
    writeBaseline(sheet, Secondary::ActionPoints);
    writeBaseline(sheet, Secondary::StartingValue);
    sheet.setNumber(field(Secondary::StrengthBonus),
                    strengthBonus(stat(Stat::Strength)) + race->strengthBonusBonus);
    sheet.setText(field(Secondary::GasResistance), race->gasResistance);
    sheet.setText(field(Secondary::ElectricityResistance), race->electricityResistance);

    if (race->immune) {
        // Fixed texts; the resistance working values keep what they held.
        sheet.setText(field(Secondary::HitPoints), kVariable);
        sheet.setText(field(Secondary::RadiationResistance), kImmune);
        sheet.setText(field(Secondary::PoisonResistance), kImmune);
        sheet.setText(field(Secondary::HitPointsPerLevel), kImmuneNoGrowth);
        sheet.setText(field(Secondary::HealingRate), kImmuneNoGrowth);
    } else {
        writeBaseline(sheet, Secondary::HitPoints);
        writeBaseline(sheet, Secondary::HealingRate);
        std::int32_t& radiation = sheet.counter(Counter::RadiationResistanceWorking);
        radiation = baselineSum(sheet, Secondary::RadiationResistance) + race->radiationBonus;
        sheet.setNumber(field(Secondary::RadiationResistance), radiation);
        std::int32_t& poison = sheet.counter(Counter::PoisonResistanceWorking);
        poison = baselineSum(sheet, Secondary::PoisonResistance) + race->poisonBonus;
        sheet.setNumber(field(Secondary::PoisonResistance), poison);
        writeIfAny(sheet, field(Secondary::HitPointsPerLevel),
                   hitPointsPerLevel(stat(Stat::Endurance), race->hitPointsPerLevelBonus));
    }

    writeBaselineSkills(sheet);
}

} // namespace duskarn
