#pragma once
// The character at the table as lines of text, after the choices in a character text and as the
// driver's commands:
//   hp N            the hit points it has now
//   hpmax N         the maximum, where the sheet's Életerő is no number (the Robot's "változó")
//   xp N, level N, money N
//   item NAME | AMOUNT | NOTE     adds a row of equipment (the note may be empty)
//   note TEXT       adds a line to the notes (an empty one too)
// and, for editing, `itemset N NAME | AMOUNT | NOTE` (row N, from 1), `itemdel N`,
// `itemmove N M` (row N to place M) and `noteclear`. A text holds the state as it is now, not
// how it came to be.

#include "sheet/sheet.h"
#include "sheet/table_state.h"

#include <string>
#include <string_view>

namespace duskarn {

// Whether a line's first word names a table line (whether or not the rest is good).
bool isTableLine(std::string_view line);

// Applies one table line. Returns why it is refused, in Hungarian (after "A … sora "), and leaves
// the state as it was; "" when applied.
std::string applyTableLine(TableState& state, std::string_view line);

// The lines that rebuild the state from nothing, each ended by '\n'; "" for an empty state.
std::string tableLines(const TableState& state);

// Puts the notes as a whole in place of the state's (lines apart by '\n', as a text field holds
// them), each line checked as its `note` line; blank lines at the end are no part of them.
// Returns the refusal, leaving the state as it was, or "".
std::string replaceNotes(TableState& state, std::string_view notes);

// The hit points as the table counts them: the maximum is the sheet's Életerő where it is a
// number, else the one typed at the table (none until typed); before the first hit the character
// has them all.
struct HitPoints {
    bool maximumTyped = false;
    std::optional<std::int32_t> maximum;
    std::optional<std::int32_t> now;
};
HitPoints hitPoints(const Sheet& sheet);

} // namespace duskarn
