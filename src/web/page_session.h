#pragma once
// The web page's side of the character generator: it plays the page's events as lines of the
// driver's protocol, so that the page and duskarn-sheet are one program, and tells the page
// exactly which elements to redraw.

#include "driver/sheet_driver.h"
#include "layout/explanations.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace duskarn::web {

class PageSession {
public:
    // Runs one line of the driver's protocol; returns the error of a bad line, or "".
    std::string play(std::string_view line);
    // The whole state, exactly as duskarn-sheet's dump prints it.
    std::string dump() const { return driver_.dump(); }

    // What changed since the last call, as one JSON object:
    //   {"edits": [[n, "text"], ...], "boxes": [[n, checked, visible, enabled], ...],
    //    "race": i, "messages": [["caption", "text", isError], ...], "closed": false}
    // "edits" and "boxes" list the elements whose change stamp moved, "race" is there only when
    // the selection moved, "messages" holds the boxes asked for since. The first call, and the
    // first after a restart, reports every element and says "started": true.
    std::string changes();

    // The explanation of the page element with this id in the current state, what a click on it
    // would change included: the same words as the window's tooltip. Empty for an unknown id.
    std::string explain(std::string_view id);

private:
    SheetDriver driver_;
    layout::Explainer explainer_;
    int shownStart_ = 0; // which start of the program the page shows
    ChangeStamp shown_ = 0;
    std::size_t messagesShown_ = 0;
};

} // namespace duskarn::web
