/*
 * Turns the layout tables into client-area rectangles, control ids, accessible names and the
 * orders in which controls are read and tabbed through. A panel's row supplies the offset from
 * panel to client coordinates, and the reading order uses those coordinates to sort each panel's
 * controls. The tab order is the reading order filtered by kind. Nothing is cached, so each call
 * walks the tables again.
 */
#include "window_layout.h"

#include <algorithm>
#include <utility>

namespace duskarn::layout {
namespace {

// The panel's row in the table, or none for the client area itself.
const PanelRow* panelRow(std::span<const PanelRow> panels, Place panel) {
    const auto it = std::find_if(panels.begin(), panels.end(),
                                 [&](const PanelRow& row) { return row.panel == panel; });
    return it == panels.end() ? nullptr : &*it;
}

// A parent without a row leaves the rectangle unchanged. In the Skills panel, at 536, 0, a control
// at 8, 48 lands at 544, 48.
Rect onClient(std::span<const PanelRow> panels, Place parent, const Rect& rect) {
    const PanelRow* panel = panelRow(panels, parent);
    if (!panel) return rect;
    return {rect.x + panel->rect.x, rect.y + panel->rect.y, rect.width, rect.height};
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

Rect clientRect(Place parent, const Rect& rect) { return onClient(kPanels, parent, rect); }

std::string controlId(const Control& control) {
    const std::string n = std::to_string(control.n);
    switch (control.kind) {
    case Kind::Box:
        return "CheckBox" + n;
    case Kind::Button:
        return "Button" + n;
    case Kind::RaceItem:
        return "RadioGroup1Item" + n;
    // Headings, labels and values share one number series, so their columns must not overlap in
    // numbers.
    default:
        return "Edit" + n;
    }
}

std::string accessibleName(const Column& column, int row) {
    if (column.caption == 0) return std::string(ownText(column, row));
    // For the column with first 8 and caption 1, row 2 is Edit10, named by the label of field 3
    // plus the suffix.
    std::string name(fieldLabel({column.caption + row}));
    return name.append(column.nameSuffix);
}

std::vector<Placed> readingOrder() { return readingOrder(kPanels, kColumns, kRaceGroup); }

// Each entry of a column points into `columns`, so that table must outlive the returned list.
std::vector<Placed> readingOrder(std::span<const PanelRow> panels, std::span<const Column> columns,
                                 const RaceGroupRow& raceGroup) {
    std::vector<Placed> placed;
    const auto place = [&](Place panel) {
        // An index rather than an iterator, because push_back may move the storage. It also
        // confines the sort below to this panel's controls.
        const auto first = static_cast<std::ptrdiff_t>(placed.size());
        for (const Column& column : columns) {
            if (column.parent != panel) continue;
            for (int row = 0; row < column.count; ++row)
                placed.push_back({{column.kind, column.first + row},
                                  &column,
                                  row,
                                  panel,
                                  onClient(panels, panel, column.rect(row))});
        }
        if (raceGroup.parent == panel) {
            const Rect group = onClient(panels, panel, raceGroup.rect);
            for (int i = 0; i < kRaceCount; ++i)
                placed.push_back({{Kind::RaceItem, i}, nullptr, i, panel, group});
        }
        // The race items share one rectangle and compare equal; stability keeps them in index
        // order.
        std::stable_sort(placed.begin() + first, placed.end(),
                         [](const Placed& a, const Placed& b) {
                             return std::pair(a.onClient.y, a.onClient.x) <
                                    std::pair(b.onClient.y, b.onClient.x);
                         });
    };
    // What stands on the client area itself first, then each panel in its turn: its row in the
    // table.
    place(Place::Window);
    // A control whose parent is neither Window nor in this table is left out.
    for (const PanelRow& row : panels) place(row.panel);
    return placed;
}

std::vector<Control> tabOrder() {
    std::vector<Control> order;
    for (const Placed& p : readingOrder())
        if (takesTab(p.control.kind)) order.push_back(p.control);
    return order;
}

} // namespace duskarn::layout
