// What shows over or under the sheet when the page asks for it: the explanation of a row, the
// end screen, the message box, the buttons of "Karaktereim", and the line a browser without
// script shows instead of the page.

#include "layout/commands.h"
#include "page_writer.h"
#include "sheet/texts.h"

namespace duskarn::web {

// The explanation the player asked for: the page puts it under the row it explains, or under the
// window where the window fits the screen. Escape closes it from the keyboard, so its button takes
// no turn of the Tab key. Every change a click would make is one step further, under "Részletek".
void PageWriter::explanation() {
    out_ += "<div id=\"Explanation\" class=\"explanation\" hidden>"
            "<div class=\"explanation-body\"><p id=\"ExplanationText\"></p>"
            "<details id=\"ExplanationMore\" hidden><summary>Részletek</summary>"
            "<p id=\"ExplanationComplete\"></p></details></div><button type=\"button\" "
            "id=\"ExplanationClose\" tabindex=\"-1\" aria-label=\"Magyarázat bezárása\">"
            "</button></div>\n";
}

// After the window: the end screen, the message box, the buttons of "Karaktereim" and the line
// for a browser without script.
void PageWriter::dialogs() {
    out_ += "<div id=\"Ended\" class=\"ended\" role=\"alert\" hidden>\n<p>";
    appendEscaped(out_, kProgramCaption);
    out_ += " bezárult.</p>\n<p id=\"EndedKept\">A karaktered megmaradt a böngészőben, a "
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
            "működik.</p></noscript>\n";
}

} // namespace duskarn::web
