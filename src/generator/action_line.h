#pragma once
// The player's actions as lines of text: `click ButtonN`, `click CheckBoxN`, `race N`,
// `menu WORD` and `type TEXT`. The headless driver, the character text and every front-end read
// and write them here, so a line means the same everywhere.

#include "generator.h"

#include <string>
#include <string_view>

namespace duskarn {

// What is wrong with a line that should name an action.
enum class ActionFault : std::uint8_t {
    None,
    UnknownCommand, // not click, race or menu
    NoSuchControl,  // click: not Button1..Button14 or CheckBox1..CheckBox47
    NoSuchRace,     // race: not an index of the race selector, written without leading zeros
    NoSuchMenuItem, // menu: not new, save, about or exit
    BadNumber,      // race or click: the number not written as the game writes it (blanks,
                    // signs, leading zeros)
};

// Reads the action of a command and its one argument ("click" and "CheckBox12").
ActionFault parseAction(std::string_view command, std::string_view argument, Action& action);

// The line that names an action: "click Button1", "race 4", "menu new".
std::string actionLine(Action action);

// The word of a menu command: new, save, about or exit.
std::string_view menuWord(MenuItem item);

// Text that is well-formed UTF-8 (no overlong forms, no surrogates).
bool validUtf8(std::string_view text);
// The bytes of the well-formed UTF-8 character at the start of `text`; 0 when there is none.
std::size_t utf8CharacterLength(std::string_view text);
// A control character (below a space, or DEL): no key types one, and no line of a character
// text or link may carry one in a heading.
constexpr bool isControlCharacter(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
}

// The heading as the sheet keeps it, so that its `type` line carries it exactly: a control
// character (a pasted line break, a tab) stands as a space, a byte that is no UTF-8 as U+FFFD,
// and it ends after limits::kHeadingCharacters characters.
struct Heading {
    std::string text;
    bool cut = false; // longer text was typed or pasted
};
Heading typedHeading(std::string_view typed);

} // namespace duskarn
