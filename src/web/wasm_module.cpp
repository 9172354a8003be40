// The core as a WebAssembly module for the web page: one session of the program, played by the
// page's events as lines of the driver's protocol.
//
// The page talks to it through two buffers in the core's memory. It writes a call's argument
// (UTF-8 text, or a file's bytes) into the inbox, calls the function, and reads the answer
// (UTF-8 text) from the outbox; each function returns the answer's length in bytes. Plain C
// exports and two buffers need no binding library, which would double the script's glue and
// add a third to the core.

#include "page_session.h"

#include "generator/limits.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

duskarn::web::PageSession& session() {
    static duskarn::web::PageSession page;
    return page;
}

std::string& inbox() {
    static std::string bytes;
    return bytes;
}
std::string& outbox() {
    static std::string text;
    return text;
}

std::string_view input() { return inbox(); }

std::size_t answer(std::string text) {
    outbox() = std::move(text);
    return outbox().size();
}

} // namespace

extern "C" {

// Room in the inbox for `length` bytes, at most one more than the longest text or link: the page
// writes no more than that, which shows the core the limit was passed.
EMSCRIPTEN_KEEPALIVE std::uintptr_t duskarn_inbox(std::size_t length) {
    inbox().assign(std::min(length, duskarn::limits::kInboxBytes), '\0');
    // The room a long text took goes once the calls are short again.
    if (inbox().size() < 4096 && inbox().capacity() > 4096) inbox().shrink_to_fit();
    return reinterpret_cast<std::uintptr_t>(inbox().data());
}
EMSCRIPTEN_KEEPALIVE std::uintptr_t duskarn_outbox() {
    return reinterpret_cast<std::uintptr_t>(outbox().data());
}

// The page's calls, each as PageSession's function of the same name.
#define DUSKARN_CALL(name, ...)                                                                 \
    EMSCRIPTEN_KEEPALIVE std::size_t duskarn_##name() { return answer(__VA_ARGS__); }

DUSKARN_CALL(play, session().play(input()))
DUSKARN_CALL(dump, session().dump())
DUSKARN_CALL(changes, session().changes())
DUSKARN_CALL(explain, session().explain(input()))
DUSKARN_CALL(explainComplete, session().explain(input(), duskarn::layout::ChangeDetail::Complete))
DUSKARN_CALL(character, session().character())
DUSKARN_CALL(open, session().open(input()))
DUSKARN_CALL(limits, duskarn::web::PageSession::limits())
DUSKARN_CALL(link, session().link())
DUSKARN_CALL(openLink, session().openLink(input()))
DUSKARN_CALL(restore, session().restore(input()))
DUSKARN_CALL(unavailable, session().unavailable())
DUSKARN_CALL(status, session().status())
DUSKARN_CALL(summary, session().summary(input()))
// The argument: "1" when the character shown before is kept.
DUSKARN_CALL(notice, session().notice(input() == "1"))

#undef DUSKARN_CALL

} // extern "C"
