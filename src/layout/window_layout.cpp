#include "window_layout.h"

#include <algorithm>
#include <tuple>

namespace duskarn::layout {
namespace {

const PanelRow* panelRow(Place panel) {
    const auto* it = std::find_if(kPanels.begin(), kPanels.end(),
                                  [&](const PanelRow& row) { return row.panel == panel; });
    return it == kPanels.end() ? nullptr : it;
}

// The text a control shows of its own: its label, trait caption or button text.
std::string_view ownText(const Column& column, int row) {
    const int n = column.first + row;
    switch (column.kind) {
    case Kind::Box:
        return isTagBox({n}) ? std::string_view{}
                             : kTraitCaptions[static_cast<std::size_t>(index(boxTrait({n})))];
    case Kind::Button:
        return column.text;
    default:
        return fieldLabel({n});
    }
}

} // namespace

Rect clientRect(Place parent, const Rect& rect) {
    const PanelRow* panel = panelRow(parent);
    if (!panel) return rect;
    return {rect.x + panel->rect.x, rect.y + panel->rect.y, rect.width, rect.height};
}

std::string controlId(const Control& control) {
    const std::string n = std::to_string(control.n);
    switch (control.kind) {
    case Kind::Box:
        return "CheckBox" + n;
    case Kind::Button:
        return "Button" + n;
    case Kind::RaceItem:
        return "RadioGroup1Item" + n;
    default:
        return "Edit" + n;
    }
}

std::string accessibleName(const Column& column, int row) {
    if (column.caption == 0) return std::string(ownText(column, row));
    std::string name(fieldLabel({column.caption + row}));
    return name.append(column.nameSuffix);
}

std::vector<Placed> readingOrder() {
    std::vector<Placed> placed;
    for (const Column& column : kColumns)
        for (int row = 0; row < column.count; ++row)
            placed.push_back({{column.kind, column.first + row},
                              &column,
                              row,
                              column.tabTurn,
                              clientRect(column.parent, column.rect(row))});
    const Rect group = clientRect(kRaceGroup.parent, kRaceGroup.rect);
    for (int i = 0; i < kRaceCount; ++i)
        placed.push_back({{Kind::RaceItem, i}, nullptr, i, kRaceGroup.parent, group});

    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tuple(a.turn, a.onClient.y, a.onClient.x) <
               std::tuple(b.turn, b.onClient.y, b.onClient.x);
    });
    return placed;
}

std::vector<Control> tabOrder() {
    std::vector<Control> order;
    for (const Placed& p : readingOrder())
        if (takesTab(p.control.kind)) order.push_back(p.control);
    return order;
}

} // namespace duskarn::layout
