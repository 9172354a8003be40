#pragma once
// The character generator: it owns the character sheet, turns the player's events into the game's
// rules, and tells its view which message boxes to show and when the program ends.

#include "action.h"
#include "history.h"
#include "sheet/sheet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duskarn {

enum class MessageKind { Information, Error };

struct ShownMessage {
    std::string caption;
    std::string text;
    MessageKind kind = MessageKind::Information;
};

// What the generator needs from the window that shows it: message boxes and closing.
class GeneratorView {
public:
    virtual void showMessage(std::string_view caption, std::string_view text, MessageKind kind) = 0;
    virtual void closeWindow() = 0;

protected:
    ~GeneratorView() = default;
};

// A view that shows nothing: for generators that try or build characters out of sight.
class SilentView final : public GeneratorView {
public:
    void showMessage(std::string_view, std::string_view, MessageKind) override {}
    void closeWindow() override {}
};

class Generator final : private SheetEvents {
public:
    // Creates the sheet and starts up: the starting "Ember" character, with an empty history.
    explicit Generator(GeneratorView& view);
    // A generator for trying actions: its sheet is a copy of `original`'s and it keeps no history.
    Generator(GeneratorView& view, const Generator& original);
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    const Sheet& sheet() const { return sheet_; }
    // Direct access for tools that drive the rules without the player's events.
    Sheet& sheet() { return sheet_; }
    bool closed() const { return closed_; }

    // The player's events. Each runs one rule with its cascade; a rule that stops on a failed
    // parse is reported in the error box and the program goes on. A closed window takes none,
    // and controls that do not exist are ignored.
    void pressButton(int button);
    // Inverts the box's checked flag; false when the box is hidden or disabled.
    bool clickCheckBox(BoxId box);
    // Selects a race item; the selected one runs nothing.
    void clickRace(int raceIndex);
    void chooseMenu(MenuItem item);
    // Replaces the text of the editable trait heading; nothing reacts to it. The heading keeps
    // what its `type` line can carry (typedHeading): control characters as spaces, and at most
    // limits::kHeadingCharacters. False when the text was cut, as headingCut() then tells.
    bool typeTraitHeading(std::string_view text);
    // Whether the last event was typing that the heading's limit cut.
    bool headingCut() const { return headingCut_; }
    // Any of the four kinds of action above.
    void play(Action action);

    // The character at the table (hit points now, experience, equipment, notes…) changed as a
    // whole: one step that undo takes back, running no rule. False when it is the same, or the
    // window is closed.
    bool setTable(TableState table);
    // One table line (see table_lines.h) played on the character at the table, as one step.
    // Returns why it is refused, in Hungarian, changing nothing; "" when played.
    std::string playTableLine(std::string_view line);

    // Makes this generator's sheet and closing a copy of another's, running nothing.
    void copyFrom(const Generator& other);
    // Puts another generator's character in place of this one's, running nothing, as one step
    // that undo takes back; `way` is the way of choices that built it and `identity` which
    // character it is (a new one when empty), `roll` whether "Véletlen karakter" rolled it.
    // False when the window is closed, which takes nothing.
    bool replaceCharacter(const Generator& opened, Way way, const Identity& identity,
                          bool roll = false);
    // Which character the sheet is: none while it is the starting sheet (and in a generator
    // that keeps no history, which is nobody's), never changed.
    const Identity& identity() const;
    // The sheet, rebuilt choice by choice from a kept text, is the character of that text.
    void takeIdentity(const Identity& identity) {
        if (history_) history_->takeIdentity(identity);
    }

    // The history of the player's actions since the start: each action that changed the sheet is
    // one step. Undo writes back the sheet as it was before the last step, redo as it was after
    // the step undone last; a new step drops what could be redone. A closed window takes
    // neither. False when there was nothing to take back or play again.
    bool undo();
    bool redo();
    bool canUndo() const { return !closed_ && history_ && history_->canUndo(); }
    bool canRedo() const { return !closed_ && history_ && history_->canRedo(); }
    // The next typing into the heading starts a step of its own.
    void endTypingRun() {
        if (history_) history_->endTypingRun();
    }
    const History* history() const { return history_ ? &*history_ : nullptr; }

private:
    // The rules a changed element starts, nested inside the rule that changed it.
    void textChanged(EditId edit) override;
    void checkBoxClicked(BoxId box) override;
    void raceSelected() override;

    // Runs one event of the player; `choice` is the action it is, none for typing.
    template <class Rule>
    void event(std::optional<Action> choice, Rule&& rule);
    void statButtonRule(int button);
    void saveCharacter();
    void exitProgram();
    void showAbout();

    GeneratorView& view_;
    Sheet sheet_;
    bool closed_ = false;
    bool headingCut_ = false;
    std::optional<History> history_;
};

} // namespace duskarn
