#pragma once
// TForm1, the rule host: it owns the character sheet, runs the rule of every element that
// changes, and carries the named event rules that the window and the headless driver bind to.

#include "sheet.h"

#include <string_view>

namespace duskarn {

enum class MessageKind { Information, Error };

// What the rules need from the window: message boxes and closing.
class FormHost {
public:
    virtual void showMessage(std::string_view caption, std::string_view text, MessageKind kind) = 0;
    virtual void closeForm() = 0;

protected:
    ~FormHost() = default;
};

enum class MenuItem { NewCharacter, SaveCharacter, Exit, About };

inline constexpr int kButtonCount = 14; // Button1..Button7 raise, Button8..Button14 lower

class TForm1 final : private SheetEvents {
public:
    // Creates the sheet and runs FormCreate: the starting "Ember" character.
    explicit TForm1(FormHost& host);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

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

    // The rules, named after the control and event that start them.
    void FormCreate();
    void EditChange(EditId edit);  // Edit15Change .. Edit21Change: the descriptor word
    void ButtonClick(int button);  // Button1Click .. Button14Click
    void CheckBoxClick(BoxId box); // CheckBox1Click .. CheckBox47Click
    void RadioGroup1Click();
    void jkarakter1Click();
    void Karaktermentse1Click();
    void Kilps1Click();
    void Nvjegy1Click();

private:
    void textChanged(EditId edit) override;
    void checkBoxClicked(BoxId box) override;
    void raceSelected() override;

    template <class Rule>
    void event(Rule&& rule);
    void writeStartingCharacter();

    FormHost& host_;
    Sheet sheet_;
    bool closed_ = false;
};

} // namespace duskarn
