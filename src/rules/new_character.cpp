#include "new_character.h"

#include "baseline.h"
#include "rules/races/race_rule.h"
#include "rules/skills/tag_rule.h"
#include "rules/traits/trait_rule.h"
#include "sheet/texts.h"

namespace duskarn {
namespace {

constexpr std::int32_t kStartingValue = 5;
constexpr std::int32_t kStartingPoints = 5;

void writeStartingCharacter(Sheet& sheet) {
    sheet.setCounter(Counter::TagSlots, kTagPicks);
    sheet.setCounter(Counter::TraitSlots, kTraitPicks);
    for (Stat s : kStats) sheet.setNumber(valueField(s), kStartingValue);
    for (Stat s : kStats) sheet.setText(descriptorField(s), descriptorWord(kStartingValue));
    sheet.setNumber(kPointsField, kStartingPoints);
    writeBaselineDerived(sheet);
}

} // namespace

void startUp(Sheet& sheet) {
    sheet.setRaceIndex(kNoRace);
    writeStartingCharacter(sheet);
    // Selecting the first race writes its limits, offered traits and resistance working values.
    sheet.setRaceIndex(kStartingRace);
}

void newCharacter(Sheet& sheet) {
    // Selecting "Ember" runs the race rule only when another race was selected; releasing a
    // picked trait runs it too. Otherwise trait boxes keep the visibility they had.
    sheet.setRaceIndex(kStartingRace);
    uncheckAllBoxes(sheet);
    writeStartingCharacter(sheet);
}

} // namespace duskarn
