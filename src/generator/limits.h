#pragma once
// What the program takes in and keeps at most, in one place. Every writer stays within what its
// readers take: a heading fits its `type` line, a character text holds any heading, and a link
// holds any text. Every reader (the window, the page, the driver) measures its input against
// these before it copies or reads it. No player meets them; an attacker meets a refusal.

#include <cstddef>

namespace duskarn::limits {

// The trait heading, which is the character's name, in characters (Unicode code points): far
// more than any name, and at most four bytes each. Longer typing or pasting is cut here.
inline constexpr std::size_t kHeadingCharacters = 1000;
inline constexpr std::size_t kHeadingBytes = 4 * kHeadingCharacters;

// A character text in bytes. Its lines are its choices, at most 17 bytes each ("click
// CheckBox12"), so it holds a way of some 30,000 choices that never come back to a sheet they
// left, and the heading. It has no limit of its own on lines: the bytes bound the time to read it.
inline constexpr std::size_t kTextBytes = 512 * 1024;


// The character at the table: its numbers, its equipment and the player's notes, in characters
// (code points). Ten times what a campaign needs, and all of it together stays far within a
// character text.
inline constexpr int kTableNumberMost = 9'999'999;  // experience, money
inline constexpr int kHitPointsMost = 99'999;       // hit points now, and a typed maximum
inline constexpr int kHitPointsLeast = -9'999;      // past zero, as some tables play it
inline constexpr int kLevelMost = 999;
inline constexpr int kItemAmountMost = 99'999;
inline constexpr std::size_t kItems = 100;
inline constexpr std::size_t kItemNameCharacters = 60;
inline constexpr std::size_t kItemNoteCharacters = 120;
inline constexpr std::size_t kNoteLines = 100;
inline constexpr std::size_t kNoteLineCharacters = 200;

// The lines of the character at the table at their longest, in bytes: every number, every row
// and every line of the notes at its most, four bytes a character.
inline constexpr std::size_t kTableBytes =
    5 * 16 + kItems * (5 + 4 * kItemNameCharacters + 3 + 5 + 3 + 4 * kItemNoteCharacters + 1) +
    kNoteLines * (5 + 4 * kNoteLineCharacters + 1);

// A link's fragment. A token is never longer than its line, except a heading's and a table
// line's, whose bytes may each take three ("%C3"), so every text the program writes fits.
inline constexpr std::size_t kLinkBytes = kTextBytes + 2 * kHeadingBytes + 2 * kTableBytes + 64;

// What the page hands its core at most in one call (a text, a file's bytes, a link): one byte
// more than the longest it takes, which shows the core that the limit was passed.
inline constexpr std::size_t kInboxBytes = (kLinkBytes > kTextBytes ? kLinkBytes : kTextBytes) + 1;

// The undo history: the steps an undo reaches back, and the bytes they may hold (a step that
// opened another character holds that character's whole way of choices). Past either, the
// oldest steps are forgotten; the character's way of choices stays whole.
inline constexpr std::size_t kUndoSteps = 1000;
inline constexpr std::size_t kHistoryBytes = 4 * 1024 * 1024;

} // namespace duskarn::limits
