// What the page must show, for the page's tests (page_html.h): every control as the page reads
// it, and the commands it offers and where.

#include "page_html.h"

#include "driver/json_writer.h"
#include "layout/commands.h"
#include "layout/explanations.h"
#include "page_writer.h"
#include "sheet/texts.h"

namespace duskarn::web {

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

} // namespace duskarn::web
