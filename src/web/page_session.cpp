#include "page_session.h"

namespace duskarn::web {
namespace {

void appendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

} // namespace

std::string PageSession::play(std::string_view line) {
    // A dump asked for by a line goes nowhere: the page asks for it through dump().
    std::string ignored;
    return driver_.run(line, ignored);
}

std::string PageSession::changes() {
    const Sheet& sheet = driver_.generator().sheet();
    const bool everything = shownStart_ != driver_.starts();
    if (everything) {
        shownStart_ = driver_.starts();
        shown_ = 0;
        messagesShown_ = 0;
    }

    std::string out = "{\"edits\": [";
    bool first = true;
    for (int n = 1; n <= kEditCount; ++n) {
        if (!everything && sheet.textStamp({n}) <= shown_) continue;
        out += first ? "[" : ", [";
        first = false;
        out += std::to_string(n);
        out += ", ";
        appendJsonString(out, sheet.text({n}));
        out += ']';
    }
    out += "], \"boxes\": [";
    first = true;
    for (int n = 1; n <= kCheckBoxCount; ++n) {
        if (!everything && sheet.boxStamp({n}) <= shown_) continue;
        out += first ? "[" : ", [";
        first = false;
        out += std::to_string(n);
        for (const bool flag : {sheet.checked({n}), sheet.visible({n}), sheet.enabled({n})}) {
            out += ", ";
            appendBool(out, flag);
        }
        out += ']';
    }
    out += ']';
    if (everything || sheet.raceStamp() > shown_) {
        out += ", \"race\": ";
        out += std::to_string(sheet.raceIndex());
    }
    out += ", \"messages\": [";
    const auto& messages = driver_.messages();
    for (std::size_t i = messagesShown_; i < messages.size(); ++i) {
        out += i == messagesShown_ ? "[" : ", [";
        appendJsonString(out, messages[i].caption);
        out += ", ";
        appendJsonString(out, messages[i].text);
        out += ", ";
        appendBool(out, messages[i].kind == MessageKind::Error);
        out += ']';
    }
    out += "], \"closed\": ";
    appendBool(out, driver_.generator().closed());
    if (everything) out += ", \"started\": true";
    out += '}';

    shown_ = sheet.stamp();
    messagesShown_ = messages.size();
    return out;
}

std::string PageSession::explain(std::string_view id) {
    for (const layout::Placed& p : layout::readingOrder())
        if (layout::controlId(p.control) == id)
            return explainer_.explain(driver_.generator(), p.control.kind, p.control.n);
    return {};
}

} // namespace duskarn::web
