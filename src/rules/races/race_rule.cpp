#include "race_rule.h"

#include "race_profiles.h"
#include "rules/baseline.h"
#include "rules/traits/trait_rule.h"
#include "sheet/texts.h"

#include <utility>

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
    sheet.setCounter(Counter::TraitSlots, kTraitPicks);
    for (int i = 0; i < kTraitCount; ++i)
        sheet.setVisible(traitBox(traitAt(i)), race->offers(traitAt(i)));

    for (Stat s : kStats) {
        sheet.setCounter(maximumCounter(s), (*race)[s].maximum);
        sheet.setCounter(minimumCounter(s), (*race)[s].minimum);
    }
    for (Stat s : kStats) sheet.setNumber(valueField(s), (*race)[s].initial);
    for (Stat s : kStats) sheet.setText(descriptorField(s), descriptorWord((*race)[s].initial));
    sheet.setNumber(kPointsField, race->points);

    for (int i = 0; i < kSecondaryCount; ++i) {
        const auto value = static_cast<Secondary>(i);
        const RaceVariant variant = variantOf(*race, value);
        if (!variant.word.empty())
            sheet.setText(valueField(value), variant.word);
        else
            writeBaseline(sheet, value, variant.bonus);
    }
    // The resistances start their working values where they are numbers; an immune race's
    // keep what they held.
    for (const auto& [value, working] :
         {std::pair{Secondary::RadiationResistance, Counter::RadiationResistanceWorking},
          std::pair{Secondary::PoisonResistance, Counter::PoisonResistanceWorking}})
        if (variantOf(*race, value).word.empty())
            sheet.setCounter(working, sheet.number(valueField(value)));
    writeBaselineSkills(sheet);
}

} // namespace duskarn
