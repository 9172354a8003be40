#pragma once
// The character at a glance, as the bar over the sheet shows it in the window and on the page:
// its name and race, the points left, the tags and traits used, whether undo and redo can act;
// and the notice after a click that cleared choices or put another character in place, which
// says what went. One copy of these words for every front-end.

#include "generator.h"

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace duskarn {

struct CharacterStatus {
    std::string name;  // what the player typed into the trait heading, trimmed; "" if nothing
    std::string race;  // the selected race's name; "" when none is selected
    std::string title; // "name · race", or the race alone
    // The window's title: the character's name (isolated) before the program's caption, so that
    // windows tell themselves apart; the caption alone while the character has no name.
    std::string windowTitle;
    std::string counts; // "5 karakterpont · 1/3 megjelölés · 0/2 jellemvonás"
    int tagsUsed = 0, tagsOf = 0, traitsUsed = 0, traitsOf = 0;
    bool undo = false, redo = false;
};

CharacterStatus characterStatus(const Generator& generator);
// The same of a sheet alone, with nothing to take back or play again.
CharacterStatus characterStatus(const Sheet& sheet);

// A name set apart from the text around it, so that no character in it (a right-to-left
// override, say) reverses or reorders what the program writes after it.
std::string isolated(std::string_view name);

// The name a character's file goes by: its name, or its race's while it has none; and the whole
// file name, made safe for every file system (fileStem), as the window keeps and the page
// downloads it.
std::string fileLabel(const CharacterStatus& status);
std::string characterFileName(const CharacterStatus& status);

// The name the player typed into the trait heading, trimmed; "" while it reads its label.
std::string typedName(const Sheet& sheet);

// Which boxes are ticked: taken before an event, so that the notice after it can name the
// choices the event cleared.
using TickedBoxes = std::bitset<kCheckBoxCount + 1>;
TickedBoxes tickedBoxes(const Sheet& sheet);

// What put the sheet where it is, for the notice.
enum class Event : std::uint8_t {
    Choice, // an action of the player's (`action` says which)
    Opened, // another character put in place: a file, a paste, a link, a kept one
    Random, // a random character put in place ("Véletlen karakter")
    Other,  // anything that needs no notice (typing, undo, redo)
};

struct NoticeInput {
    Event event = Event::Other;
    std::optional<Action> action; // the choice, for Event::Choice
    TickedBoxes before;           // the boxes ticked before the event
    bool changed = false;         // whether the event changed the sheet
    bool previousKept = false;    // whether the character shown before is kept, to be found again
    bool headingCut = false;      // typing that the heading's limit cut (Generator::headingCut)
};

// The notice after an event, or "" when the event cleared nothing and replaced nothing: a race
// change, a released trait or "Új karakter" that changed the sheet, an opened or random
// character, or a name cut to the heading's limit.
std::string noticeAfter(const Sheet& sheet, const NoticeInput& input);

// The name a box goes by in a notice: a trait by its caption, a tag as the skill's tag.
std::string boxName(const Sheet& sheet, BoxId box);

} // namespace duskarn
