/*
 * Appends JSON text straight to the caller's string, building no tree first. Keys and values alike
 * pass through startValue(), which decides from the level bits and the after-key flag whether a
 * separator goes first, so calls must come in document order.
 */
#include "json_writer.h"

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

void JsonWriter::startValue() {
    // The key already took the separator and cleared the level's bit, so its value only uses up
    // the flag.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!(empty_ & 1)) out_ += ", ";
    empty_ &= ~std::uint64_t{1};
}

JsonWriter& JsonWriter::open(char bracket) {
    startValue();
    out_ += bracket;
    // startValue() marks the parent filled before this shift, so after close() a sibling gets its
    // comma: empty_ goes 1, 0, binary 01, then 0 again.
    empty_ = (empty_ << 1) | 1;
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    out_ += bracket;
    empty_ >>= 1;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    startValue();
    appendJsonString(out_, name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    startValue();
    appendJsonString(out_, text);
    return *this;
}

JsonWriter& JsonWriter::number(int value) {
    startValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    startValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    startValue();
    out_ += "null";
    return *this;
}

} // namespace duskarn
