#pragma once
// JSON as every tool of the program writes it: the driver's dump, the page's changes, and what
// the page writer tells the page's tests. One line, ", " between members and items, ": " after a
// key, texts as UTF-8 with only what JSON requires escaped.

#include <cstdint>
#include <string>
#include <string_view>

namespace duskarn {

// A JSON string literal of a UTF-8 text.
void appendJsonString(std::string& out, std::string_view text);

// Appends one JSON value to a string, member by member and item by item; it puts the separators
// in, the caller the structure: every begin has its end, and in an object a key comes before
// each value.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }

    JsonWriter& key(std::string_view name);
    JsonWriter& string(std::string_view text);
    JsonWriter& number(int value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

private:
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    // Starts a value: after a key, straight on; otherwise after a separator from the one before.
    void startValue();

    std::string& out_;
    // One bit per level, the innermost lowest, from the top level (which holds one value) to the
    // object or array open now: set while it holds nothing yet. The program's JSON nests four
    // deep at most (a dump's table items).
    std::uint64_t empty_ = 1;
    bool afterKey_ = false;
};

} // namespace duskarn
