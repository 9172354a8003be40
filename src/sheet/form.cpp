/*
 * Turns the player's button, box, race and menu events into rule runs on the character sheet. A
 * public event method goes through event(), which refuses work once the window is closed and
 * catches failed number parses. The rule then writes to sheet_, and a changed element calls back
 * at once through the SheetEvents overrides, which start further rules nested inside the first.
 * FormCreate and the new character command share writeStartingCharacter for the values a character
 * begins with.
 */
#include "form.h"

#include "allocation.h"
#include "baseline.h"
#include "rules/races/race_rule.h"
#include "rules/skills/tag_rule.h"
#include "rules/traits/trait_rule.h"
#include "texts.h"

#include <string>

namespace duskarn {
namespace {

constexpr std::int32_t kStartingValue = 5;
constexpr std::int32_t kStartingPoints = 5;

constexpr std::string_view kSaveCaption = "Karakter mentése";
constexpr std::string_view kSaveText = "Fejlesztés alatt! Próbáld PrintScr-el!";
constexpr std::string_view kAboutCaption = "Névjegy";

bool isPrimaryValueField(EditId edit) {
    return edit.n >= valueField(Stat::Strength).n && edit.n <= valueField(Stat::Luck).n;
}

} // namespace

// Sheet's constructor only keeps the reference to this object and runs no handler, so no rule
// starts before FormCreate.
TForm1::TForm1(FormHost& host) : host_(host), sheet_(*this) { FormCreate(); }

// --- The player's events ----------------------------------------------------------------------

template <class Rule>
void TForm1::event(Rule&& rule) {
    if (closed_) return;
    try {
        // Nested handlers are plain calls inside rule(), not new events, so this one catch ends
        // the entire cascade.
        rule();
    } catch (const ConvertError& error) {
        // The rule and every rule it was nested in stop here; what they wrote stays written.
        host_.showMessage(kProgramName, std::string(error.what()) + ".", MessageKind::Error);
    }
}

void TForm1::pressButton(int button) {
    if (button < 1 || button > kButtonCount) return;
    event([&] { ButtonClick(button); });
}

bool TForm1::clickCheckBox(BoxId box) {
    if (box.n < 1 || box.n > kCheckBoxCount) return false;
    // True means the click was taken, even if its rule then stopped on a failed parse.
    if (closed_ || !sheet_.visible(box) || !sheet_.enabled(box)) return false;
    event([&] { sheet_.setChecked(box, !sheet_.checked(box)); });
    return true;
}

void TForm1::clickRace(int raceIndex) {
    // setRaceIndex clamps the number: one past the last race selects the last, and kNoRace clears
    // the selection without running a rule.
    event([&] { sheet_.setRaceIndex(raceIndex); });
}

void TForm1::chooseMenu(MenuItem item) {
    event([&] {
        switch (item) {
        case MenuItem::NewCharacter:
            return jkarakter1Click();
        case MenuItem::SaveCharacter:
            return Karaktermentse1Click();
        case MenuItem::Exit:
            return Kilps1Click();
        case MenuItem::About:
            return Nvjegy1Click();
        }
    });
}

void TForm1::typeTraitHeading(std::string_view text) {
    event([&] { sheet_.setText(kTraitHeading, text); });
}

// --- Control events ---------------------------------------------------------------------------

void TForm1::textChanged(EditId edit) {
    // EditChange writes a descriptor field (Edit8..Edit14), which arrives here too and is ignored,
    // so that cascade ends.
    if (isPrimaryValueField(edit)) EditChange(edit);
}

void TForm1::checkBoxClicked(BoxId box) { CheckBoxClick(box); }

void TForm1::raceSelected() { RadioGroup1Click(); }

// --- The rules --------------------------------------------------------------------------------

void TForm1::FormCreate() {
    // On a sheet that already had "Ember" selected, the selection below would change nothing and
    // skip the race rule; clearing first makes it a real change.
    sheet_.setRaceIndex(kNoRace);
    writeStartingCharacter();
    // Selecting the first race writes its limits, offered traits and resistance working values.
    sheet_.setRaceIndex(index(Race::Ember));
}

void TForm1::writeStartingCharacter() {
    sheet_.counter(Counter::TagSlots) = kTagPicks;
    sheet_.counter(Counter::TraitSlots) = kTraitPicks;
    for (Stat s : kStats) sheet_.setNumber(valueField(s), kStartingValue);
    for (Stat s : kStats) sheet_.setText(descriptorField(s), descriptorWord(kStartingValue));
    sheet_.setNumber(kPointsField, kStartingPoints);
    writeBaselineDerived(sheet_);
}

void TForm1::EditChange(EditId edit) {
    // Edit17 gives 17 - 15 = 2, Endurance, whose word goes to Edit10. Only fields 15 to 21 are
    // valid here.
    const Stat stat = kStats[static_cast<std::size_t>(edit.n - valueField(Stat::Strength).n)];
    // Values outside 1..10 leave the word that was there.
    if (const auto word = descriptorWord(sheet_.number(edit)); !word.empty())
        sheet_.setText(descriptorField(stat), word);
}

void TForm1::ButtonClick(int button) {
    const bool raise = button <= kStatCount;
    // Button10 is above 7, so it lowers; (10 - 1) % 7 = 2 picks Endurance, the same statistic as
    // Button3.
    const Stat stat = kStats[static_cast<std::size_t>((button - 1) % kStatCount)];
    raise ? raiseStat(sheet_, stat) : lowerStat(sheet_, stat);
}

void TForm1::CheckBoxClick(BoxId box) {
    if (isTagBox(box))
        tagRule(sheet_, taggedSkill(box));
    else
        traitRule(sheet_, boxTrait(box));
}

void TForm1::RadioGroup1Click() { applyRace(sheet_); }

void TForm1::jkarakter1Click() {
    // Selecting "Ember" runs the race rule only when another race was selected; releasing a
    // picked trait runs it too. Otherwise trait boxes keep the visibility they had.
    sheet_.setRaceIndex(index(Race::Ember));
    // Unchecking runs rules that may change values, so the starting values are written afterwards.
    uncheckAllBoxes(sheet_);
    writeStartingCharacter();
}

void TForm1::Karaktermentse1Click() {
    host_.showMessage(kSaveCaption, kSaveText, MessageKind::Information);
}

void TForm1::Kilps1Click() {
    // Set before the host is told, so an event arriving during closing is already refused.
    closed_ = true;
    host_.closeForm();
}

void TForm1::Nvjegy1Click() {
    host_.showMessage(kAboutCaption, kProgramCaption, MessageKind::Information);
}

} // namespace duskarn
