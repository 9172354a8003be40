#pragma once
// What a player hands the program as a character: a character text, or a link to the page that
// holds one in its fragment; from the clipboard, a drop, a file or the command line. One opener
// tells them apart, so every front-end opens both alike and refuses them in the same words.

#include "generator.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace duskarn {

// Whether the input is a link rather than a character text: one line whose fragment (after '#',
// or the whole line) begins with the link's key, "k=".
bool isCharacterLink(std::string_view input);

// Whether the input is meant as a character (a text that begins as one, after a byte-order mark,
// or a link) rather than as words, such as a name pasted into the heading.
bool isCharacterInput(std::string_view input);

// The characters an input holds, in order: one text or link, several texts one after another,
// or several links among other words (a chat's message). A link may have what a sentence puts
// around it ("(…)", "….", quotes). An input that holds none is returned whole, for the opener to
// refuse in its words.
std::vector<std::string_view> characterInputs(std::string_view input);

// Opens a character text or a link in place of the generator's character, as one step that undo
// takes back. Returns what is wrong, in Hungarian, and changes nothing when it is refused.
std::string openCharacterInput(Generator& generator, std::string_view input);

// Opens the character a link's fragment (after '#') holds, as openCharacterInput opens a link.
std::string openCharacterLink(Generator& generator, std::string_view fragment);

// The character text an input holds: the input itself, or what its link encodes. Returns what
// is wrong with a link, or "".
std::string characterTextOf(std::string_view input, std::string& text);

// The end of every character file's name.
inline constexpr std::string_view kCharacterFileSuffix = ".duskarn.txt";
// The longest name of a character file, in bytes, suffixes and the numbers that tell two
// characters of one name apart included: within what every common file system takes, an
// encrypted home folder's 143 bytes among them.
inline constexpr std::size_t kFileNameBytes = 140;
// Room left in a file's name for the number that tells two characters of one name apart, " (99)".
inline constexpr std::size_t kFileNumberBytes = 8;

// A character's name (or its race's) as the stem of a file name that every file system takes:
// no '/', '\\', control character (C1 and direction controls included) or character that some
// systems refuse (<>:"|?*); no leading dot, no trailing dot or space, none of the names that
// some systems reserve (CON, NUL, COM1, CONIN$…);
// and short enough that the stem, a number and the suffix stay within kFileNameBytes, cut
// between characters. "Karakter" where nothing is left.
std::string fileStem(std::string_view name);

// Reads a character file into `contents`: only a regular file, measured before it is read, and
// never waiting on a pipe, a device or a file that is written while it is read. Returns what is
// wrong, in Hungarian and naming the file, or "".
std::string readCharacterFile(const std::string& path, std::string& contents);

} // namespace duskarn
