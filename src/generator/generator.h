#pragma once
// The character generator: it owns the character sheet, turns the player's events into the game's
// rules, and tells its view which message boxes to show and when the program ends.

#include "sheet/sheet.h"

#include <string_view>

namespace duskarn {

enum class MessageKind { Information, Error };

// What the generator needs from the window that shows it: message boxes and closing.
class GeneratorView {
public:
    virtual void showMessage(std::string_view caption, std::string_view text, MessageKind kind) = 0;
    virtual void closeWindow() = 0;

protected:
    ~GeneratorView() = default;
};

class Generator final : private SheetEvents {
public:
    // Creates the sheet and starts up: the starting "Ember" character.
    explicit Generator(GeneratorView& view);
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
    // Replaces the text of the editable trait heading; nothing reacts to it.
    void typeTraitHeading(std::string_view text);

private:
    // The rules a changed element starts, nested inside the rule that changed it.
    void textChanged(EditId edit) override;
    void checkBoxClicked(BoxId box) override;
    void raceSelected() override;

    template <class Rule>
    void event(Rule&& rule);
    void statButtonRule(int button);
    void saveCharacter();
    void exitProgram();
    void showAbout();

    GeneratorView& view_;
    Sheet sheet_;
    bool closed_ = false;
};

} // namespace duskarn
