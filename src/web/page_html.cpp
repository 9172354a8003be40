#include "page_html.h"

#include "driver/json_writer.h"
#include "driver/sheet_driver.h"
#include "generator/action_line.h"
#include "generator/character_status.h"
#include "layout/commands.h"
#include "layout/explanations.h"
#include "layout/window_layout.h"
#include "sheet/texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>

namespace duskarn::web {

// The window's icon as a data URL, which the build makes from it (favicon.cpp).
extern const std::string_view kFaviconUrl;

namespace {

using layout::Kind;
using layout::Place;

// A key as the page's aria-keyshortcuts names it: "Ctrl+P" is "Control+P".
std::string pageKeys(std::string_view key) {
    constexpr std::string_view kCtrl = "Ctrl+";
    return key.starts_with(kCtrl) ? "Control+" + std::string(key.substr(kCtrl.size()))
                                  : std::string(key);
}

void appendNumber(std::string& out, float value) {
    std::array<char, 16> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), error == std::errc() ? end : digits.data());
}

// The icon as SVG, in the colour of the text.
void appendIcon(std::string& out, const layout::CommandIcon& icon) {
    out += "<svg class=\"icon\" aria-hidden=\"true\" viewBox=\"0 0 ";
    out += std::to_string(layout::kIconGrid) + ' ' + std::to_string(layout::kIconGrid) + "\"";
    out += " fill=\"none\" stroke=\"currentColor\" stroke-linejoin=\"round\" stroke-width=\"";
    appendNumber(out, layout::kIconLineWidth);
    out += "\"><path d=\"";
    for (const layout::IconStroke& stroke : icon.strokes) {
        char command = 'M';
        for (const layout::IconPoint& point : stroke.points) {
            out += command;
            appendNumber(out, point.x);
            out += ' ';
            appendNumber(out, point.y);
            command = 'L';
        }
        if (stroke.closed) out += 'Z';
    }
    out += "\"/>";
    for (const layout::IconCircle& circle : icon.circles) {
        out += "<circle cx=\"";
        appendNumber(out, circle.centre.x);
        out += "\" cy=\"";
        appendNumber(out, circle.centre.y);
        out += "\" r=\"";
        appendNumber(out, circle.radius);
        out += "\"/>";
    }
    out += "</svg>";
}

// Appends text with the characters that HTML reads as markup escaped, for element content and
// quoted attribute values alike.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

void appendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
}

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

// A menu text with "&" before its Alt letter, split around that letter.
struct Mnemonic {
    std::string_view before, letter, after;
};

Mnemonic splitMnemonic(std::string_view text) {
    const auto amp = text.find('&');
    if (amp == std::string_view::npos || amp + 1 >= text.size()) return {text, {}, {}};
    // The letter may take more than one byte (Ú): its UTF-8 sequence runs to the next lead byte.
    std::size_t end = amp + 2;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return {text.substr(0, amp), text.substr(amp + 1, end - amp - 1), text.substr(end)};
}

// The text with its Alt letter underlined.
void appendMnemonic(std::string& out, std::string_view text) {
    const Mnemonic m = splitMnemonic(text);
    appendEscaped(out, m.before);
    if (!m.letter.empty()) {
        out += "<u>";
        appendEscaped(out, m.letter);
        out += "</u>";
    }
    appendEscaped(out, m.after);
}

// The Alt letter, in lower case where it is a plain letter.
std::string accessKey(std::string_view text) {
    std::string key(splitMnemonic(text).letter);
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
        key[0] = static_cast<char>(key[0] - 'A' + 'a');
    return key;
}

std::string withoutMnemonic(std::string_view text) {
    const Mnemonic m = splitMnemonic(text);
    return std::string(m.before).append(m.letter).append(m.after);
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

std::vector<layout::Placed> pageReadingOrder() {
    return layout::readingOrder(kPagePanels, layout::kColumns, layout::kRaceGroup);
}

class PageWriter {
public:
    explicit PageWriter(const Generator& start) : start_(start), sheet_(start.sheet()) {}

    std::string write() {
        head();
        out_ += "<body>\n<div id=\"Form1\" class=\"window\">\n";
        menu();
        // What only the printed sheet shows: the character's name, or the program's.
        out_ += "<h1 id=\"PrintTitle\" class=\"print-title\">";
        appendEscaped(out_, kProgramCaption);
        out_ += "</h1>\n";
        bar();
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
                rowControls.append(rowControls.empty() ? "" : " ")
                    .append(layout::controlId(p.control));
            }
            if (rowStart) endRow(*rowStart, rowControls);
            if (layout::kRaceGroup.parent == panel.panel) raceGroup();
            out_ += "</div>\n";
        }
        out_ += "</div>\n";
        // The explanation the player asked for: the page puts it under the row it explains,
        // or under the window where the window fits the screen. Escape closes it from the
        // keyboard, so its button takes no turn of the Tab key.
        // Every change a click would make is one step further, under "Részletek".
        out_ += "<div id=\"Explanation\" class=\"explanation\" hidden>"
                "<div class=\"explanation-body\"><p id=\"ExplanationText\"></p>"
                "<details id=\"ExplanationMore\" hidden><summary>Részletek</summary>"
                "<p id=\"ExplanationComplete\"></p></details></div><button type=\"button\" "
                "id=\"ExplanationClose\" tabindex=\"-1\" aria-label=\"Magyarázat bezárása\">"
                "</button></div>\n";
        out_ += "</div>\n";
        tail();
        return std::move(out_);
    }

private:
    void head() {
        out_ += "<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\">\n"
                // Only the page's own files run, whatever a link or a file brings: no inline
                // script, WebAssembly compiled from the page's own module.
                "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; "
                "script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; style-src-attr "
                "'unsafe-inline'; "
                "img-src 'self' data: blob:; object-src 'none'; base-uri 'none'; "
                "form-action 'none'\">\n"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                "<title>";
        appendEscaped(out_, kProgramCaption);
        out_ += "</title>\n"
                "<meta name=\"description\" content=\"Karaktergenerátor egy asztali "
                "szerepjátékhoz\">\n"
                "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n"
                "<link rel=\"icon\" href=\"";
        appendEscaped(out_, kFaviconUrl);
        out_ += "\" type=\"image/svg+xml\">\n"
                "<link rel=\"stylesheet\" href=\"sheet.css\">\n"
                // The stylesheet takes the font only if it is there by the first paint.
                "<link rel=\"preload\" href=\"DuskarnSans-Regular.woff2\" as=\"font\" "
                "type=\"font/woff2\" crossorigin>\n"
                "<link rel=\"preload\" href=\"DuskarnSans-Bold.woff2\" as=\"font\" "
                "type=\"font/woff2\" crossorigin>\n"
                "<link rel=\"preload\" href=\"duskarn_core.wasm\" as=\"fetch\" "
                "type=\"application/wasm\" crossorigin>\n"
                "<script type=\"module\" src=\"page.js\"></script>\n"
                "</head>\n";
    }

    void menu() {
        // The window's menu, and beside it what only the page offers: the character as a link,
        // as a file, and opening one.
        out_ += "<div class=\"topbar\">\n<div class=\"menubar\" role=\"menubar\">\n";
        std::string_view openDropDown;
        for (const layout::MenuRow& row : layout::kMenu) {
            if (row.dropDown != openDropDown && !openDropDown.empty()) out_ += "</div></div>\n";
            if (!row.dropDown.empty() && row.dropDown != openDropDown) {
                out_ += "<div class=\"menu\"><button type=\"button\" role=\"menuitem\" "
                        "aria-haspopup=\"menu\" aria-expanded=\"false\"";
                appendAttribute(out_, "accesskey", accessKey(row.dropDown));
                appendAttribute(out_, "aria-label", withoutMnemonic(row.dropDown));
                out_ += '>';
                appendMnemonic(out_, row.dropDown);
                out_ += "</button><div class=\"drop-down\" role=\"menu\" hidden>\n";
            }
            openDropDown = row.dropDown;
            out_ += "<button type=\"button\" role=\"menuitem\"";
            appendAttribute(out_, "data-menu", menuWord(row.item));
            appendAttribute(out_, row.dropDown.empty() ? "accesskey" : "data-key",
                            accessKey(row.text));
            appendAttribute(out_, "aria-label", withoutMnemonic(row.text));
            out_ += '>';
            appendMnemonic(out_, row.text);
            out_ += "</button>\n";
        }
        if (!openDropDown.empty()) out_ += "</div></div>\n";
        // The commands' table: "Karaktereim", a random character, the character to and from a
        // file or a link, and its printed sheet. On the desktop all but "Karaktereim" show as
        // icons, as in the window, so that the menu line keeps room for the character's name;
        // their words stay their accessible names, and show where the page reflows.
        out_ += "</div>\n<div class=\"sharing\" role=\"group\" aria-label=\"A karakter\">\n";
        for (const layout::CommandRow& c : layout::kCommands) {
            if (!(c.surfaces & layout::kPageBar)) continue;
            out_ += "<button type=\"button\"";
            appendAttribute(out_, "id", c.id);
            if (c.command == layout::Command::Characters)
                out_ += " aria-haspopup=\"dialog\"";
            if (!c.key.empty()) appendAttribute(out_, "aria-keyshortcuts", pageKeys(c.key));
            appendAttribute(out_, "title", layout::commandTip(c));
            out_ += '>';
            if (c.icon) {
                appendIcon(out_, c.icon());
                out_ += "<span class=\"word\">";
            }
            appendEscaped(out_, c.word);
            out_ += c.icon ? "</span></button>\n" : "</button>\n";
        }
        out_ += "<input type=\"file\" id=\"OpenFile\" accept=\".txt,text/plain\" hidden "
                "tabindex=\"-1\" aria-label=\"Karakterfájl\">\n"
                "</div>\n</div>\n";
    }

    // The character at a glance, and the way back from any click: a bar that stays in view while
    // the sheet scrolls on a phone. The script keeps it up to date; here it shows the start. Under
    // it, notices about the whole page: what a click took away, with the offer to take it back.
    void bar() {
        // The name is the trait heading's second place to type it: empty while the heading
        // still holds its label.
        out_ += "<div id=\"Bar\" class=\"bar\" role=\"region\" aria-label=\"A karakter "
                "állapota\">\n<div class=\"bar-row\"><p class=\"summary\"><span class=\"who\">"
                "<input type=\"text\" id=\"BarName\" dir=\"auto\" placeholder=\"Név\" "
                "autocomplete=\"off\" "
                "spellcheck=\"false\" aria-label=\"A karakter neve (a jellemvonások fejléce)\">"
                "<span id=\"BarRace\">";
        appendEscaped(out_, raceName(sheet_.raceIndex()));
        out_ += "</span></span> <span id=\"BarCounts\">";
        appendEscaped(out_, characterStatus(sheet_).counts);
        out_ += "</span></p>\n<button type=\"button\" id=\"Undo\" disabled "
                "aria-keyshortcuts=\"Control+Z\">Visszavonás</button>\n"
                "<button type=\"button\" id=\"Redo\" disabled "
                "aria-keyshortcuts=\"Control+Y\">Újra</button></div>\n"
                "<div id=\"Notices\" class=\"notices\" aria-live=\"polite\"></div>\n</div>\n";
    }

    // A row is what a player reads as one line: a statistic, value or skill with its fields and
    // buttons, a heading, or one trait (the window shows two traits side by side).
    static bool startsRow(const layout::Placed& rowStart, const layout::Placed& p) {
        return p.onClient.y != rowStart.onClient.y || isTrait(p) || isTrait(rowStart);
    }

    static bool isTrait(const layout::Placed& p) {
        return p.control.kind == Kind::Box && !isTagBox({p.control.n});
    }

    // A row ends with the button that explains its controls, named after the first of them.
    void endRow(const layout::Placed& rowStart, std::string_view rowControls) {
        appendInfoButton(out_, layout::accessibleName(*rowStart.column, rowStart.row), rowControls);
        out_ += "\n</div>\n";
    }

    void control(const layout::Placed& p, const layout::Rect& panel) {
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
    void appendExplanation(const layout::Control& control, std::string_view attribute = "title") {
        const std::string text = explainer_.explain(start_, control.kind, control.n);
        if (!text.empty()) appendAttribute(out_, attribute, text);
    }

    void raceGroup() {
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

    void tail() {
        out_ += "<div id=\"Ended\" class=\"ended\" role=\"alert\" hidden>\n<p>";
        appendEscaped(out_, kProgramCaption);
        out_ += " véget ért.</p>\n<p id=\"EndedKept\">A karaktered megmaradt a böngészőben, a "
                "Karaktereim között: az Újraindítás és az oldal újratöltése is visszahozza.</p>\n"
                "<button type=\"button\" id=\"Restart\">Újraindítás</button>\n</div>\n"
                "<dialog id=\"MessageBox\" aria-labelledby=\"MessageBoxCaption\" "
                "aria-describedby=\"MessageBoxText\">\n"
                "<div class=\"caption\" id=\"MessageBoxCaption\"></div>\n"
                "<div class=\"message\"><span class=\"icon\" aria-hidden=\"true\"></span>"
                "<p id=\"MessageBoxText\"></p></div>\n"
                "<form method=\"dialog\"><button value=\"ok\" autofocus>OK</button></form>\n"
                "</dialog>\n"
                // The buttons of "Karaktereim", which its script sets up when first opened.
                "<template id=\"CharacterCommands\">";
        for (const layout::CommandRow& c : layout::kCommands) {
            if (!(c.surfaces & (layout::kPageList | layout::kPageBin))) continue;
            out_ += "<button type=\"button\"";
            appendAttribute(out_, "id", c.id);
            if (!c.tip.empty()) appendAttribute(out_, "title", layout::commandTip(c));
            out_ += '>';
            appendEscaped(out_, c.word);
            out_ += "</button>";
        }
        out_ += "</template>\n"
                "<noscript><p class=\"noscript\">A karaktergenerátor JavaScript nélkül nem "
                "működik.</p></noscript>\n"
                "</body>\n</html>\n";
    }

    const Generator& start_;
    const Sheet& sheet_;
    layout::Explainer explainer_;
    std::string out_;
};

} // namespace

std::string layoutJson() {
    std::string out;
    JsonWriter json(out);
    json.beginObject().key("controls").beginArray();
    for (const layout::Placed& p : pageReadingOrder()) {
        const layout::Rect& r = p.onClient;
        json.beginObject().key("id").string(layout::controlId(p.control));
        json.key("rect").beginArray().number(r.x).number(r.y).number(r.width).number(r.height);
        json.endArray();
        json.key("name").string(p.column ? layout::accessibleName(*p.column, p.row)
                                         : kRaceNames[static_cast<std::size_t>(p.control.n)]);
        json.key("description").string(layout::explanation(p.control.kind, p.control.n));
        json.key("tab").boolean(layout::takesTab(p.control.kind)).endObject();
    }
    json.endArray();
    // The commands the page shows, where: the bar, or a shelf of "Karaktereim".
    json.key("commands").beginArray();
    for (const layout::CommandRow& c : layout::kCommands) {
        if (!(c.surfaces & (layout::kPageBar | layout::kPageList | layout::kPageBin))) continue;
        json.beginObject().key("id").string(c.id).key("word").string(c.word);
        json.key("tip").string(layout::commandTip(c)).key("key").string(c.key);
        json.key("bar").boolean(c.surfaces & layout::kPageBar);
        json.key("list").boolean(c.surfaces & (layout::kPageList | layout::kPageBin));
        json.endObject();
    }
    json.endArray().endObject();
    return out += '\n';
}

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

std::string pageHtml() {
    const SheetDriver start; // the program as it opens: the starting "Ember" character
    return PageWriter(start.generator()).write();
}

} // namespace duskarn::web
