// The core as a WebAssembly module for the web page: one session of the program, played by the
// page's events as lines of the driver's protocol.

#include "page_session.h"

#include "generator/limits.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cstdint>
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
std::string explainComplete(const std::string& id) {
    return session().explain(id, duskarn::layout::ChangeDetail::Complete);
}
std::string character() { return session().character(); }
std::string open(const std::string& text) { return session().open(text); }
// A file's bytes as they are, so that the opener judges them as it judges the window's: the page
// writes them into the inbox, at most one byte more than a text may hold, and opens them.
std::string& inbox() {
    static std::string bytes;
    return bytes;
}
std::uintptr_t inboxOf(std::size_t length) {
    inbox().assign(std::min(length, duskarn::limits::kTextBytes + 1), '\0');
    return reinterpret_cast<std::uintptr_t>(inbox().data());
}
std::string openInbox() {
    std::string error = session().open(inbox());
    inbox() = {};
    return error;
}
std::string limits() { return duskarn::web::PageSession::limits(); }
std::string link() { return session().link(); }
std::string openLink(const std::string& fragment) { return session().openLink(fragment); }
std::string restore(const std::string& text) { return session().restore(text); }
std::string unavailable() { return session().unavailable(); }
std::string status() { return session().status(); }
std::string summary(const std::string& text) { return session().summary(text); }
std::string notice(bool previousKept) { return session().notice(previousKept); }

} // namespace

EMSCRIPTEN_BINDINGS(duskarn) {
    emscripten::function("play", &play);
    emscripten::function("dump", &dump);
    emscripten::function("changes", &changes);
    emscripten::function("explain", &explain);
    emscripten::function("explainComplete", &explainComplete);
    emscripten::function("character", &character);
    emscripten::function("open", &open);
    emscripten::function("inboxOf", &inboxOf);
    emscripten::function("openInbox", &openInbox);
    emscripten::function("limits", &limits);
    emscripten::function("link", &link);
    emscripten::function("openLink", &openLink);
    emscripten::function("restore", &restore);
    emscripten::function("unavailable", &unavailable);
    emscripten::function("status", &status);
    emscripten::function("summary", &summary);
    emscripten::function("notice", &notice);
}
