#pragma once
// The web page's document: the window built from the layout table, showing the starting
// character, so that the complete sheet is painted before any script has run.

#include <string>

namespace duskarn::web {

std::string pageHtml();

} // namespace duskarn::web
