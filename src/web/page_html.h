#pragma once
// The web page's document: the window built from the layout table, showing the starting
// character, so that the complete sheet is painted before any script has run.

#include <string>
#include <string_view>

namespace duskarn::web {

std::string pageHtml();

// The page's stylesheet: `source` with the layout table's measures written in place of their
// names in capitals between at signs (@OUTER_WIDTH@ and the like), so that the window's size,
// font and race group are stated only in the table; without comments, indentation and blank
// lines. Throws std::invalid_argument naming a name the table has no measure for.
std::string stylesheet(std::string_view source);

// What the page must show, for the page's tests: every control's id, rectangle on the client
// area, accessible name and description, and whether the Tab key stops at it, in Tab order.
//   {"controls": [{"id": "Edit8", "rect": [x, y, width, height], "name": "...",
//                  "description": "...", "tab": true}, ...]}
std::string layoutJson();

} // namespace duskarn::web
