// The core as a WebAssembly module for the web page: one session of the program, played by the
// page's events as lines of the driver's protocol.

#include "page_session.h"

#include <emscripten/bind.h>

#include <string>

namespace {

duskarn::web::PageSession& session() {
    static duskarn::web::PageSession page;
    return page;
}

std::string play(const std::string& line) { return session().play(line); }
std::string dump() { return session().dump(); }
std::string changes() { return session().changes(); }
std::string explain(const std::string& id) { return session().explain(id); }

} // namespace

EMSCRIPTEN_BINDINGS(duskarn) {
    emscripten::function("play", &play);
    emscripten::function("dump", &dump);
    emscripten::function("changes", &changes);
    emscripten::function("explain", &explain);
}
