#pragma once
// How the page calls a WebAssembly module of ours. It writes a call's argument (UTF-8 text, or a
// file's bytes) into the module's inbox, calls the function, and reads the answer (UTF-8 text)
// from its outbox; each function returns the answer's length in bytes. Plain C exports and two
// buffers need no binding library, which would double the script's glue and add a third to the
// module. Each module includes this once.

#include "generator/limits.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace duskarn::web::calls {

inline std::string& inbox() {
    static std::string bytes;
    return bytes;
}
inline std::string& outbox() {
    static std::string text;
    return text;
}
inline std::string_view input() { return inbox(); }
inline std::size_t answer(std::string text) {
    outbox() = std::move(text);
    return outbox().size();
}

} // namespace duskarn::web::calls

extern "C" {

// Room in the inbox for `length` bytes, at most one more than the longest text or link: the page
// writes no more than that, which shows the module the limit was passed.
EMSCRIPTEN_KEEPALIVE inline std::uintptr_t duskarn_inbox(std::size_t length) {
    std::string& inbox = duskarn::web::calls::inbox();
    inbox.assign(std::min(length, duskarn::limits::kInboxBytes), '\0');
    // The room a long text took goes once the calls are short again.
    if (inbox.size() < 4096 && inbox.capacity() > 4096) inbox.shrink_to_fit();
    return reinterpret_cast<std::uintptr_t>(inbox.data());
}
EMSCRIPTEN_KEEPALIVE inline std::uintptr_t duskarn_outbox() {
    return reinterpret_cast<std::uintptr_t>(duskarn::web::calls::outbox().data());
}

} // extern "C"

// A call of the page's: `duskarn_NAME`, which answers with the expression.
#define DUSKARN_CALL(name, ...)                                                                    \
    extern "C" EMSCRIPTEN_KEEPALIVE std::size_t duskarn_##name() {                                 \
        using namespace duskarn::web::calls;                                                       \
        return answer(__VA_ARGS__);                                                                \
    }
