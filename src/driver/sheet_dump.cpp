/*
 * Builds the dump in one pass, appending each section to a single string through one writer. The
 * order of the calls fixes the order of the keys, and an object or array has to be closed before
 * the next section begins. Generator and messages are only read, so dumping leaves the window as
 * it was.
 */
#include "sheet_dump.h"

#include "json_writer.h"

namespace duskarn {

std::string dumpJson(const Generator& generator, const std::vector<ShownMessage>& messages) {
    const Sheet& sheet = generator.sheet();
    std::string out;
    out.reserve(16384);
    JsonWriter json(out);
    json.beginObject().key("race").number(sheet.raceIndex());

    json.key("edits").beginObject();
    for (int n = 1; n <= kEditCount; ++n)
        json.key("Edit" + std::to_string(n)).string(sheet.text({n}));
    json.endObject();

    json.key("checkboxes").beginObject();
    for (int n = 1; n <= kCheckBoxCount; ++n) {
        json.key("CheckBox" + std::to_string(n)).beginObject();
        json.key("checked").boolean(sheet.checked({n}));
        json.key("visible").boolean(sheet.visible({n}));
        json.key("enabled").boolean(sheet.enabled({n}));
        json.endObject();
    }
    json.endObject();

    json.key("counters").beginObject();
    // Counters run from 0, unlike the edits and boxes; i is both the enum value and the index of
    // the name, so kCounterNames has to keep the order of Counter.
    for (int i = 0; i < kCounterCount; ++i)
        json.key(kCounterNames[static_cast<std::size_t>(i)])
            .number(sheet.counter(static_cast<Counter>(i)));
    json.endObject();

    // The character at the table, beside the sheet.
    const TableState& table = sheet.table();
    // An unset value becomes null, which a reader can tell from a real 0; returning the writer
    // lets the next key be chained on.
    const auto optional = [&](const std::optional<std::int32_t>& value) -> JsonWriter& {
        return value ? json.number(*value) : json.null();
    };
    json.key("play").beginObject().key("hp");
    optional(table.hp).key("hpmax");
    optional(table.hpMax).key("xp").number(table.xp).key("level").number(table.level);
    json.key("money").number(table.money).key("items").beginArray();
    for (const TableItem& item : table.items)
        json.beginObject().key("name").string(item.name).key("amount").number(item.amount)
            .key("note").string(item.note).endObject();
    json.endArray().key("notes").string(table.notes).endObject();

    json.key("messages").beginArray();
    for (const ShownMessage& message : messages)
        json.beginObject()
            .key("caption")
            .string(message.caption)
            .key("text")
            .string(message.text)
            .endObject();
    json.endArray();

    // The last endObject closes the object opened before "race"; no newline is added here.
    json.key("closed").boolean(generator.closed()).endObject();
    return out;
}

} // namespace duskarn
