// The sheet: its panels in the page's order, the rows a player reads as one line, each control
// as the starting character shows it with its explanation, and the race group.

#include "layout/window_layout.h"
#include "page_writer.h"
#include "sheet/texts.h"

#include <array>
#include <string>
#include <string_view>

namespace duskarn::web {

namespace {

using layout::Kind;
using layout::Place;

// The rectangle the window gives the element, as custom properties: the stylesheet places the
// element there where the window fits the screen, and reflows the sheet where it does not.
void appendRect(std::string& out, const layout::Rect& r) {
    out += " style=\"--x:" + std::to_string(r.x) + "px;--y:" + std::to_string(r.y) +
           "px;--w:" + std::to_string(r.width) + "px;--h:" + std::to_string(r.height) + "px\"";
}

// A row's button that shows the explanations of the controls it names (ids, space-separated)
// without acting on them, for screens without hover; the stylesheet shows it where the sheet
// reflows.
void appendInfoButton(std::string& out, std::string_view name, std::string_view explains) {
    out += "<button type=\"button\" class=\"info\" tabindex=\"-1\" aria-expanded=\"false\" "
           "aria-controls=\"Explanation\"";
    appendAttribute(out, "aria-label", std::string("Magyarázat: ").append(name));
    appendAttribute(out, "data-explains", explains);
    out += "></button>";
}

// The page's order of the panels: the races first, because choosing a race resets every other
// choice, then the window's order. A phone shows the panels one under the other in this order,
// and the Tab key and a screen reader follow it; on the desktop each panel stands where the
// window has it.
constexpr std::array<layout::PanelRow, layout::kPanelCount> pagePanels() {
    std::array<layout::PanelRow, layout::kPanelCount> order{};
    std::size_t next = 0;
    order[next++] = layout::panelRow(Place::Races);
    for (const layout::PanelRow& panel : layout::kPanels)
        if (panel.panel != Place::Races) order[next++] = panel;
    return order;
}
constexpr auto kPagePanels = pagePanels();

bool isTrait(const layout::Placed& p) {
    return p.control.kind == Kind::Box && !isTagBox({p.control.n});
}

// A row is what a player reads as one line: a statistic, value or skill with its fields and
// buttons, a heading, or one trait (the window shows two traits side by side).
bool startsRow(const layout::Placed& rowStart, const layout::Placed& p) {
    return p.onClient.y != rowStart.onClient.y || isTrait(p) || isTrait(rowStart);
}

} // namespace

std::vector<layout::Placed> pageReadingOrder() {
    return layout::readingOrder(kPagePanels, layout::kColumns, layout::kRaceGroup);
}

// The client area: the panels, each with its controls in rows, and the race group in its panel.
void PageWriter::sheet() {
    out_ += "<div id=\"client\" class=\"client\">\n";
    const std::vector<layout::Placed> controls = pageReadingOrder();
    for (const layout::PanelRow& panel : kPagePanels) {
        out_ += "<div";
        appendAttribute(out_, "id", panel.name);
        out_ += panel.windowColour ? " class=\"panel window-colour\"" : " class=\"panel\"";
        appendRect(out_, panel.rect);
        out_ += ">\n";
        // The panel's controls, in reading order.
        const layout::Placed* rowStart = nullptr;
        std::string rowControls;
        for (const layout::Placed& p : controls) {
            if (p.panel != panel.panel || p.control.kind == Kind::RaceItem) continue;
            if (!rowStart || startsRow(*rowStart, p)) {
                if (rowStart) endRow(*rowStart, rowControls);
                rowStart = &p;
                rowControls.clear();
                out_ += "<div class=\"row\">\n";
            }
            control(p, panel.rect);
            rowControls.append(rowControls.empty() ? "" : " ").append(layout::controlId(p.control));
        }
        if (rowStart) endRow(*rowStart, rowControls);
        if (layout::kRaceGroup.parent == panel.panel) raceGroup();
        out_ += "</div>\n";
    }
    out_ += "</div>\n";
}

// A row ends with the button that explains its controls, named after the first of them.
void PageWriter::endRow(const layout::Placed& rowStart, std::string_view rowControls) {
    appendInfoButton(out_, layout::accessibleName(*rowStart.column, rowStart.row), rowControls);
    out_ += "\n</div>\n";
}

void PageWriter::control(const layout::Placed& p, const layout::Rect& panel) {
    const layout::Rect r{p.onClient.x - panel.x, p.onClient.y - panel.y, p.onClient.width,
                         p.onClient.height};
    const std::string name = layout::accessibleName(*p.column, p.row);
    const int n = p.control.n;
    switch (p.control.kind) {
    case Kind::Heading:
    case Kind::EditableHeading:
    case Kind::Label:
    case Kind::Value: {
        const Kind kind = p.control.kind;
        out_ += "<input type=\"text\"";
        appendAttribute(out_, "id", layout::controlId(p.control));
        out_ += kind == Kind::Heading || kind == Kind::EditableHeading ? " class=\"heading\""
                : kind == Kind::Label                                  ? " class=\"label\""
                                                                       : " class=\"value\"";
        if (kind != Kind::EditableHeading) out_ += " readonly";
        if (!layout::takesTab(kind)) out_ += " tabindex=\"-1\"";
        appendAttribute(out_, "aria-label", name);
        appendExplanation(p.control);
        appendAttribute(out_, "value", sheet_.text({n}));
        appendRect(out_, r);
        out_ += ">\n";
        break;
    }
    case Kind::Box: {
        const BoxId box{n};
        // The tooltip shows over the box and its caption alike: the script gives the label
        // its title when the pointer comes, from the box's explanation in the state then.
        out_ += "<label class=\"box\"";
        if (!sheet_.visible(box)) out_ += " hidden";
        appendRect(out_, r);
        out_ += "><input type=\"checkbox\"";
        appendAttribute(out_, "id", layout::controlId(p.control));
        appendAttribute(out_, "aria-label", name);
        appendExplanation(p.control, "aria-description");
        if (sheet_.checked(box)) out_ += " checked";
        if (!sheet_.enabled(box)) out_ += " disabled";
        out_ += '>';
        if (!isTagBox(box))
            appendEscaped(out_, kTraitCaptions[static_cast<std::size_t>(index(boxTrait(box)))]);
        out_ += "</label>\n";
        break;
    }
    case Kind::Button:
        out_ += "<button type=\"button\" class=\"stat\"";
        appendAttribute(out_, "id", layout::controlId(p.control));
        appendAttribute(out_, "aria-label", name);
        appendExplanation(p.control);
        appendRect(out_, r);
        out_ += '>';
        appendEscaped(out_, p.column->text);
        out_ += "</button>\n";
        break;
    case Kind::RaceItem:
        break;
    }
}

// The control's explanation: as "title", the browser's tooltip on hover and the control's
// description for assistive technology; as "aria-description", the description alone. It
// says what a click would change on the starting sheet, so that a screen reader has it
// before the script has run.
void PageWriter::appendExplanation(const layout::Control& control, std::string_view attribute) {
    const std::string text = explainer_.explain(start_, control.kind, control.n);
    if (!text.empty()) appendAttribute(out_, attribute, text);
}

void PageWriter::raceGroup() {
    const layout::RaceGroupRow& group = layout::kRaceGroup;
    out_ += "<fieldset id=\"RadioGroup1\" class=\"races\"";
    appendExplanation({Kind::RaceItem, kNoRace});
    appendRect(out_, group.rect);
    out_ += "><legend>";
    appendEscaped(out_, group.caption);
    appendInfoButton(out_, group.caption, "RadioGroup1");
    out_ += "</legend><div class=\"items\">\n";
    for (int i = 0; i < kRaceCount; ++i) {
        out_ += "<div class=\"row\"><label class=\"race\"><input type=\"radio\" name=\"race\"";
        appendAttribute(out_, "id", layout::controlId({Kind::RaceItem, i}));
        appendAttribute(out_, "value", std::to_string(i));
        appendExplanation({Kind::RaceItem, i}, "aria-description");
        if (sheet_.raceIndex() == i) out_ += " checked";
        out_ += '>';
        appendEscaped(out_, kRaceNames[static_cast<std::size_t>(i)]);
        out_ += "</label>\n";
        appendInfoButton(out_, kRaceNames[static_cast<std::size_t>(i)],
                         layout::controlId({Kind::RaceItem, i}));
        out_ += "\n</div>\n";
    }
    out_ += "</div></fieldset>\n";
}

} // namespace duskarn::web
