// The page's stylesheet with the layout table's measures written in: the window's width, the
// sheet's area, the font and the race group are stated only in the table.

#include "page_html.h"

#include "layout/window_layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace duskarn::web {

namespace {

// The client area the page gives the panels: as far right and down as they reach, with the margin
// the leftmost keeps from the window's edge beyond them too.
layout::Rect sheetArea() {
    int margin = layout::kPanels.front().rect.x, right = 0, bottom = 0;
    for (const layout::PanelRow& panel : layout::kPanels) {
        margin = std::min(margin, panel.rect.x);
        right = std::max(right, panel.rect.x + panel.rect.width);
        bottom = std::max(bottom, panel.rect.y + panel.rect.height);
    }
    return {0, 0, right + margin, bottom + margin};
}

// The table's measures that the stylesheet names, as it writes them.
std::string measure(std::string_view name) {
    const auto number = [](int n) { return std::to_string(n); };
    if (name == "OUTER_WIDTH") return number(layout::kOuterWidth);
    if (name == "SHEET_WIDTH") return number(sheetArea().width);
    if (name == "CLIENT_HEIGHT") return number(sheetArea().height);
    if (name == "FONT_FAMILY") return std::string(layout::kFontFamily);
    if (name == "FONT_POINT_SIZE") return number(layout::kFontPointSize);
    if (name == "RACE_CAPTION_GAP") return number(layout::kRaceGroup.captionGap);
    if (name == "RACE_ITEM_COLUMNS") return number(layout::kRaceGroup.itemColumns);
    if (name == "RACE_ITEM_MARGIN") return number(layout::kRaceGroup.itemMargin);
    throw std::invalid_argument("the layout table has no measure @" + std::string(name) + "@");
}

} // namespace

std::string stylesheet(std::string_view source) {
    std::string out;
    out.reserve(source.size());
    const auto isNameLetter = [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; };
    bool lineStart = true;
    for (std::size_t at = 0; at < source.size(); ++at) {
        // The browser gets it without comments, indentation and blank lines: a third fewer
        // bytes on a first visit. The stylesheet has no string or URL that holds "/*".
        if (source.compare(at, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", at + 2);
            if (end == std::string_view::npos)
                throw std::invalid_argument("the stylesheet has an unclosed comment");
            at = end + 1;
            continue;
        }
        if (lineStart && (source[at] == ' ' || source[at] == '\n')) continue;
        lineStart = source[at] == '\n';
        // A name: capitals and underscores between two at signs; any other "@" is the CSS's own
        // (@media, @font-face).
        if (source[at] == '@') {
            std::size_t end = at + 1;
            while (end < source.size() && isNameLetter(source[end])) ++end;
            if (end > at + 1 && end < source.size() && source[end] == '@') {
                out += measure(source.substr(at + 1, end - at - 1));
                at = end;
                continue;
            }
        }
        out += source[at];
    }
    return out;
}

} // namespace duskarn::web
