#pragma once
// The web page's document: the window built from the layout table, showing the starting
// character, so that the complete sheet is painted before any script has run.

#include <string>

namespace duskarn::web {

std::string pageHtml();

// What the page must show, for the page's tests: every control's id, rectangle on the client
// area, accessible name and description, and whether the Tab key stops at it, in Tab order.
//   {"controls": [{"id": "Edit8", "rect": [x, y, width, height], "name": "...",
//                  "description": "...", "tab": true}, ...]}
std::string layoutJson();

} // namespace duskarn::web
