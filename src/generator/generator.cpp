/*
 * Turns what the player does into changes of the sheet. Buttons, boxes, races, menu items and
 * typing pass through event(), which runs one rule; the sheet's callbacks then start further rules
 * inside it, and the history records the outcome once, after the whole cascade. Replacing the
 * character and changing the table bypass event() and record themselves, so no rule runs for them.
 * The closed flag set by the Exit item makes all these paths refuse further work.
 */
#include "generator.h"

#include "action_line.h"
#include "rules/allocation.h"
#include "rules/new_character.h"
#include "rules/races/race_rule.h"
#include "rules/skills/tag_rule.h"
#include "rules/traits/trait_rule.h"
#include "sheet/texts.h"
#include "table_lines.h"

#include <string>

namespace duskarn {
namespace {

constexpr std::string_view kSaveCaption = "Karakter mentése";
constexpr std::string_view kSaveText = "Fejlesztés alatt! Próbáld PrintScr-el!";
constexpr std::string_view kAboutCaption = "Névjegy";

} // namespace

// The history is created only after start-up, because it takes the sheet it is given as its
// baseline: the writes of startUp() can't be undone.
Generator::Generator(GeneratorView& view) : view_(view), sheet_(*this) {
    startUp(sheet_);
    history_.emplace(sheet_);
}

// history_ stays empty here, so events still run their rules but record nothing, undo and redo
// return false, and identity() is the empty one.
Generator::Generator(GeneratorView& view, const Generator& original) : view_(view), sheet_(*this) {
    copyFrom(original);
}

void Generator::copyFrom(const Generator& other) {
    sheet_.copyFrom(other.sheet_);
    closed_ = other.closed_;
}

// --- The player's events ----------------------------------------------------------------------

template <class Rule>
void Generator::event(std::optional<Action> choice, Rule&& rule) {
    // Cleared even when the window is closed, so that an earlier cut isn't reported for this
    // event.
    headingCut_ = false;
    if (closed_) return;
    try {
        rule();
    } catch (const ConvertError& error) {
        // The rule and every rule it was nested in stop here; what they wrote stays written.
        view_.showMessage(kProgramName, std::string(error.what()) + ".", MessageKind::Error);
    }
    // "Új karakter" is another character: nothing of the last one's evenings stays with it.
    std::optional<TableState> tableBefore;
    // The old table is copied before it is emptied, since the step needs it for undo to put back.
    if (choice && isNewCharacter(*choice) && !closed_ && !sheet_.table().empty()) {
        tableBefore = sheet_.table();
        sheet_.setTable({});
    }
    // What the action changed, the part written before a failed parse included, is one step.
    if (history_) history_->record(sheet_, choice, tableBefore ? &*tableBefore : nullptr);
}

void Generator::play(Action action) {
    switch (action.kind) {
    case Action::Kind::Button:
        return pressButton(action.n);
    case Action::Kind::CheckBox:
        clickCheckBox({action.n});
        return;
    case Action::Kind::Race:
        return clickRace(action.n);
    case Action::Kind::Menu:
        return chooseMenu(static_cast<MenuItem>(action.n));
    }
}

bool Generator::undo() {
    headingCut_ = false;
    return !closed_ && history_ && history_->undo(sheet_);
}

bool Generator::redo() {
    headingCut_ = false;
    return !closed_ && history_ && history_->redo(sheet_);
}

void Generator::pressButton(int button) {
    if (button < 1 || button > kButtonCount) return;
    event(Action{Action::Kind::Button, button}, [&] { statButtonRule(button); });
}

// True means the click was taken, even if its rule then stopped on a failed parse, which event()
// reports itself.
bool Generator::clickCheckBox(BoxId box) {
    if (box.n < 1 || box.n > kCheckBoxCount) return false;
    if (closed_ || !sheet_.visible(box) || !sheet_.enabled(box)) return false;
    event(Action{Action::Kind::CheckBox, box.n},
          [&] { sheet_.setChecked(box, !sheet_.checked(box)); });
    return true;
}

void Generator::clickRace(int raceIndex) {
    event(Action{Action::Kind::Race, raceIndex}, [&] { sheet_.setRaceIndex(raceIndex); });
}

// Saving, leaving and the about box write nothing to the sheet, so record() finds no change and
// adds no step for them.
void Generator::chooseMenu(MenuItem item) {
    event(Action{Action::Kind::Menu, static_cast<int>(item)}, [&] {
        switch (item) {
        case MenuItem::NewCharacter:
            return newCharacter(sheet_);
        case MenuItem::SaveCharacter:
            return saveCharacter();
        case MenuItem::Exit:
            return exitProgram();
        case MenuItem::About:
            return showAbout();
        }
    });
}

bool Generator::typeTraitHeading(std::string_view text) {
    const Heading heading = typedHeading(text);
    // Without a choice the history treats this as typing: it can join the previous typing step and
    // adds nothing to the way of choices.
    event(std::nullopt, [&] { sheet_.setText(kTraitHeading, heading.text); });
    // Has to follow event(), which resets the flag.
    headingCut_ = heading.cut && !closed_;
    return !heading.cut;
}

bool Generator::replaceCharacter(const Generator& opened, Way way, const Identity& identity,
                                 bool roll) {
    headingCut_ = false;
    if (closed_) return false;
    // Copied before the sheet is overwritten, so that the history can compare both tables and undo
    // can restore this one.
    const TableState tableBefore = sheet_.table();
    sheet_.restoreFrom(opened.sheet_);
    if (history_) history_->recordReplacement(sheet_, std::move(way), identity, roll, &tableBefore);
    return true;
}

std::string Generator::playTableLine(std::string_view line) {
    // The line is played on a copy, so a refused one leaves the sheet's table untouched.
    TableState table = sheet_.table();
    if (std::string error = applyTableLine(table, line); !error.empty()) return error;
    setTable(std::move(table));
    return {};
}

bool Generator::setTable(TableState table) {
    headingCut_ = false;
    // An equal table is turned away here, before it is written or recorded.
    if (closed_ || table == sheet_.table()) return false;
    TableState before = sheet_.table();
    sheet_.setTable(std::move(table));
    if (history_) history_->recordTable(sheet_, std::move(before));
    return true;
}

const Identity& Generator::identity() const {
    // Static, so that the returned reference stays valid when there is no history to refer to.
    static const Identity none;
    return history_ ? history_->identity() : none;
}

// --- The rules ----------------------------------------------------------------------------------

void Generator::textChanged(EditId edit) {
    if (const auto stat = statOfValueField(edit)) writeDescriptorWord(sheet_, *stat);
}

void Generator::checkBoxClicked(BoxId box) {
    if (isTagBox(box))
        tagRule(sheet_, taggedSkill(box));
    else
        traitRule(sheet_, boxTrait(box));
}

void Generator::raceSelected() { applyRace(sheet_); }

// Both halves map to the same statistics: button 1 gives index 0 and raises it, button 8 gives 7 %
// 7 = 0 and lowers it, button 14 gives 13 % 7 = 6. pressButton() has already checked the range.
void Generator::statButtonRule(int button) {
    // Button1..Button7 raise the statistics in their order, Button8..Button14 lower them.
    const Stat stat = kStats[static_cast<std::size_t>((button - 1) % kStatCount)];
    button <= kStatCount ? raiseStat(sheet_, stat) : lowerStat(sheet_, stat);
}

void Generator::saveCharacter() {
    view_.showMessage(kSaveCaption, kSaveText, MessageKind::Information);
}

void Generator::exitProgram() {
    // Set before the view is told, so that an event arriving while the window closes is already
    // refused.
    closed_ = true;
    view_.closeWindow();
}

void Generator::showAbout() {
    view_.showMessage(kAboutCaption, kProgramCaption, MessageKind::Information);
}

} // namespace duskarn
