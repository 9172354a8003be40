// The page's document as a whole: its parts in the order the browser reads them, and the markup
// every part writes with. The parts are in the files named for them (see page_writer.h).

#include "page_html.h"

#include "driver/sheet_driver.h"
#include "page_writer.h"
#include "sheet/texts.h"

#include <string>
#include <string_view>
#include <utility>

namespace duskarn::web {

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

std::string PageWriter::write() {
    head();
    out_ += "<body>\n<div id=\"Form1\" class=\"window\">\n";
    menu();
    // What only the printed sheet shows: the character's name, or the program's.
    out_ += "<h1 id=\"PrintTitle\" class=\"print-title\">";
    appendEscaped(out_, kProgramCaption);
    out_ += "</h1>\n";
    bar();
    sheet();
    explanation();
    out_ += "</div>\n";
    dialogs();
    out_ += "</body>\n</html>\n";
    return std::move(out_);
}

std::string pageHtml() {
    const SheetDriver start; // the program as it opens: the starting "Ember" character
    return PageWriter(start.generator()).write();
}

} // namespace duskarn::web
