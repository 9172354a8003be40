#pragma once
// A character as the fragment of a link to the page: the choices of its character text in a
// few letters each, so that a typical character's link stays short enough for a message.
//
//   k=i5f0c2a9e41d7b3a86c10.r4.3b1.2b2.c12.c15.n.tKov%C3%A1cs%20%C3%96d%C3%B6n
//
// After "k=" come tokens separated by '.': `rN` (race N), `bN` (click ButtonN), `cN` (click
// CheckBoxN), `n` (menu new), `tTEXT` (type TEXT, percent-encoded UTF-8) and `iDIGITS` (the
// character's identity). A count before a token repeats it: `3b1` is three presses of
// Button1. The last token is the link's check,
// `xLENGTH-SUM`: the bytes of the character text it encodes and their checksum, in base 36, so
// that a link cut short or altered on its way is refused rather than opening another character.
// The fragment only carries lines; the strict opener of character texts checks them.

#include "limits.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace duskarn {

// The fragment (without '#') of a character text the core wrote.
std::string linkFragment(std::string_view characterText);

// The character text a fragment holds; returns what is wrong, in Hungarian and in words of the
// link, or "".
std::string textOfFragment(std::string_view fragment, std::string& characterText);

} // namespace duskarn
