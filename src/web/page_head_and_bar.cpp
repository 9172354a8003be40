// The top of the page: the document's head, the window's menu beside the page's commands, and
// the bar that stays in view with the character at a glance and the way back.

#include "generator/action_line.h"
#include "generator/character_status.h"
#include "layout/commands.h"
#include "page_writer.h"
#include "sheet/texts.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace duskarn::web {

// The window's icon as a data URL, which the build makes from it (favicon.cpp).
extern const std::string_view kFaviconUrl;

namespace {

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

} // namespace

void PageWriter::head() {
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

void PageWriter::menu() {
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
        appendAttribute(out_, row.dropDown.empty() ? "accesskey" : "data-key", accessKey(row.text));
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
        if (c.command == layout::Command::Characters) out_ += " aria-haspopup=\"dialog\"";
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
void PageWriter::bar() {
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

} // namespace duskarn::web
