#include "sheet_dump.h"

#include <array>

namespace duskarn {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                                   '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
                out += "\\u00";
                out += hex[static_cast<unsigned char>(c) >> 4];
                out += hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

namespace {

void appendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

template <class Item>
void appendObject(std::string& out, int first, int last, Item&& item) {
    out += '{';
    for (int n = first; n <= last; ++n) {
        if (n != first) out += ", ";
        item(n);
    }
    out += '}';
}

} // namespace

std::string dumpJson(const Generator& generator, const std::vector<ShownMessage>& messages) {
    const Sheet& sheet = generator.sheet();
    std::string out;
    out.reserve(16384);
    out += "{\"race\": ";
    out += std::to_string(sheet.raceIndex());

    out += ", \"edits\": ";
    appendObject(out, 1, kEditCount, [&](int n) {
        appendJsonString(out, "Edit" + std::to_string(n));
        out += ": ";
        appendJsonString(out, sheet.text({n}));
    });

    out += ", \"checkboxes\": ";
    appendObject(out, 1, kCheckBoxCount, [&](int n) {
        appendJsonString(out, "CheckBox" + std::to_string(n));
        out += ": {\"checked\": ";
        appendBool(out, sheet.checked({n}));
        out += ", \"visible\": ";
        appendBool(out, sheet.visible({n}));
        out += ", \"enabled\": ";
        appendBool(out, sheet.enabled({n}));
        out += '}';
    });

    out += ", \"counters\": ";
    appendObject(out, 0, kCounterCount - 1, [&](int i) {
        appendJsonString(out, kCounterNames[static_cast<std::size_t>(i)]);
        out += ": ";
        out += std::to_string(sheet.counter(static_cast<Counter>(i)));
    });

    out += ", \"messages\": [";
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (i != 0) out += ", ";
        out += "{\"caption\": ";
        appendJsonString(out, messages[i].caption);
        out += ", \"text\": ";
        appendJsonString(out, messages[i].text);
        out += '}';
    }
    out += "], \"closed\": ";
    appendBool(out, generator.closed());
    out += '}';
    return out;
}

} // namespace duskarn
