// Fuzz target for what comes from outside: the input is a character text, or, when its first
// byte is odd, the fragment of a link. A refused input must change nothing; an accepted one must
// give a character whose own text opens to the same sheet on a fresh page.
//
// When the first byte's second bit is set, the rest (after a second byte) is repeated up to
// around the limit of a text or a link, just under or just over it as the second byte says: the
// fuzzer's small inputs then also try the largest ones the program takes, and the first it
// refuses.

#include "generator/limits.h"
#include "web/page_session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string sheetOf(const duskarn::web::PageSession& page) {
    std::string dump = page.dump();
    const auto from = dump.find(", \"messages\": ");
    return dump.erase(from, dump.rfind(", \"closed\": ") - from);
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static duskarn::web::PageSession page;
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool link = (data[0] & 1) != 0;
    std::string large;
    if ((data[0] & 2) != 0 && input.size() > 1) {
        const std::size_t limit = link ? duskarn::limits::kLinkBytes : duskarn::limits::kTextBytes;
        const std::size_t target = limit - 64 + static_cast<unsigned char>(input[0]) % 128;
        input.remove_prefix(1);
        while (large.size() < target) large.append(input);
        large.resize(target);
        input = large;
    }
    page.play("restart");
    page.play("race 2");
    page.play("click Button3");
    const std::string before = page.dump();
    const std::string error = link ? page.openLink(input) : page.open(input);
    if (!error.empty()) {
        if (page.dump() != before) fail("a refused input changed the sheet");
        if (error.find('<') != std::string::npos) fail("a refusal carries markup");
        return 0;
    }
    duskarn::web::PageSession fresh;
    if (!fresh.open(page.character()).empty()) fail("the opened character's text is refused");
    if (sheetOf(fresh) != sheetOf(page)) fail("the opened character's text gives another sheet");
    if (!fresh.openLink(page.link()).empty()) fail("the opened character's link is refused");
    return 0;
}
