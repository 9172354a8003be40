#pragma once
// The player's actions on the sheet.

#include "sheet/elements.h"

#include <cstdint>

namespace duskarn {

// One thing the player does on the sheet: presses a "+"/"-" button (n = 1..kButtonCount), clicks
// a box (n = 1..kCheckBoxCount), clicks a race item (n = its race's index, from 0 to
// kRaceCount - 1) or chooses a menu command (n = its MenuItem).
struct Action {
    enum class Kind : std::uint8_t { Button, CheckBox, Race, Menu };
    Kind kind;
    int n;
    friend constexpr bool operator==(Action, Action) = default;
};

// "Új karakter", the one menu command that starts another character.
constexpr bool isNewCharacter(Action a) {
    return a.kind == Action::Kind::Menu && a.n == static_cast<int>(MenuItem::NewCharacter);
}

} // namespace duskarn
