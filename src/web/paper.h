#pragma once
// What the page puts on paper or side by side, from character texts it holds: the sheets to play
// from and "Összevetés". Its own small module, which the page loads only when asked to print or
// compare, so that a first visit does not carry it.

#include <string>
#include <string_view>

namespace duskarn::web {

// The sheets to play from (layout/play_sheet.h) of character texts separated by NUL bytes, one
// page each; lengths in tenths of a millimetre and sizes in tenths of a point:
//   [{"texts": [[x, y, size, bold, right, "text"], …], "lines": [[x1, y1, x2, y2], …],
//     "frames": [[x, y, width, height], …]}, …]
// A text that does not rebuild a character is left out.
std::string playSheetsJson(std::string_view texts);

// "Összevetés" of character texts separated by NUL bytes (layout/party_comparison.h):
//   [{"label": "Erő", "heading": false, "cells": [["6", true, false], …]}, …]
// with each cell's text, whether it is the highest of its row and whether it is tagged.
std::string comparisonJson(std::string_view texts);

// What "Letöltés" names the file of a character text: its name, else its race, made safe for
// every file system as the window names its files (characterFileName), with the suffix.
std::string fileNameOf(std::string_view text);

// "Másolat" of a kept character text: {"text": "…"}, a new character named as a copy, or
// {"error": "…"} for a text that does not rebuild a character.
std::string copyJson(std::string_view text);

} // namespace duskarn::web
