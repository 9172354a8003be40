#pragma once
// What a player hands the program as a character: a character text, or a link to the page that
// holds one in its fragment; from the clipboard, a drop, a file or the command line. One opener
// tells them apart, so every front-end opens both alike and refuses them in the same words.

#include "generator.h"

#include <string>
#include <string_view>

namespace duskarn {

// Whether the input is a link rather than a character text: one line whose fragment (after '#',
// or the whole line) begins with the link's key, "k=".
bool isCharacterLink(std::string_view input);

// Whether the input is meant as a character (a text that begins as one, after a byte-order mark,
// or a link) rather than as words, such as a name pasted into the heading.
bool isCharacterInput(std::string_view input);

// Opens a character text or a link in place of the generator's character, as one step that undo
// takes back. Returns what is wrong, in Hungarian, and changes nothing when it is refused.
std::string openCharacterInput(Generator& generator, std::string_view input);

// Opens the character a link's fragment (after '#') holds, as openCharacterInput opens a link.
std::string openCharacterLink(Generator& generator, std::string_view fragment);

// The character text an input holds: the input itself, or what its link encodes. Returns what
// is wrong with a link, or "".
std::string characterTextOf(std::string_view input, std::string& text);

// Reads a character file into `contents`: only a regular file, measured before it is read, and
// never waiting on a pipe, a device or a file that is written while it is read. Returns what is
// wrong, in Hungarian and naming the file, or "".
std::string readCharacterFile(const std::string& path, std::string& contents);

} // namespace duskarn
