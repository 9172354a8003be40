/*
 * Turns character texts into what the page prints, compares, copies or names a file by. Lists of
 * characters arrive as one string parted by NUL bytes; readAll() rebuilds each in its own reader,
 * and the layout functions work on those readers' sheets. The results are JSON, except the plain
 * file name.
 */
#include "paper.h"

#include "driver/json_writer.h"
#include "generator/character_status.h"
#include "generator/character_text.h"
#include "layout/party_comparison.h"
#include "layout/play_sheet.h"

#include <memory>
#include <vector>

namespace duskarn::web {
namespace {

// The characters of texts separated by NUL bytes.
std::vector<std::unique_ptr<CharacterReader>> readAll(std::string_view texts) {
    // A NUL ends a text rather than opening another, so one at the very end adds nothing, while
    // two in a row give an empty text between them. Empty input gives an empty list.
    std::vector<std::string_view> each;
    while (!texts.empty()) {
        const std::size_t end = texts.find('\0');
        each.push_back(texts.substr(0, end));
        texts = end == std::string_view::npos ? std::string_view{} : texts.substr(end + 1);
    }
    return readCharacters(each);
}

int tenths(float value) { return static_cast<int>(value * 10 + (value < 0 ? -0.5F : 0.5F)); }

void writePage(JsonWriter& json, const layout::PrintedPage& page) {
    json.beginObject().key("texts").beginArray();
    for (const layout::PrintText& t : page.texts) {
        // Entries are bare arrays, so position carries the meaning: x, y, size, bold,
        // right-aligned, text. Reordering these calls changes the format.
        json.beginArray().number(tenths(t.x)).number(tenths(t.y)).number(tenths(t.size));
        json.boolean(t.bold).boolean(t.align == layout::PrintText::Align::Right).string(t.text);
        json.endArray();
    }
    json.endArray().key("lines").beginArray();
    for (const layout::PrintLine& l : page.lines) {
        json.beginArray().number(tenths(l.x1)).number(tenths(l.y1));
        json.number(tenths(l.x2)).number(tenths(l.y2)).endArray();
    }
    json.endArray().key("frames").beginArray();
    for (const layout::PrintFrame& f : page.frames) {
        json.beginArray().number(tenths(f.x)).number(tenths(f.y));
        json.number(tenths(f.width)).number(tenths(f.height)).endArray();
    }
    json.endArray().endObject();
}

} // namespace

std::string playSheetsJson(std::string_view texts) {
    std::string out;
    JsonWriter json(out);
    json.beginArray();
    for (const auto& reader : readAll(texts))
        writePage(json, layout::playSheet(reader->character().sheet()));
    json.endArray();
    return out;
}

std::string comparisonJson(std::string_view texts) {
    const auto read = readAll(texts);
    std::vector<const Sheet*> sheets;
    // The pointers lead into the readers, so read must stay alive until the comparison is done.
    for (const auto& reader : read) sheets.push_back(&reader->character().sheet());
    std::string out;
    JsonWriter json(out);
    json.beginArray();
    for (const layout::ComparedRow& row : layout::compareCharacters(sheets)) {
        json.beginObject().key("label").string(row.label).key("heading").boolean(row.heading);
        json.key("cells").beginArray();
        for (const layout::ComparedCell& cell : row.cells)
            json.beginArray()
                .string(cell.text)
                .boolean(cell.highest)
                .boolean(cell.tagged)
                .endArray();
        json.endArray().endObject();
    }
    json.endArray();
    return out;
}

std::string fileNameOf(std::string_view text) {
    CharacterReader reader;
    reader.read(text); // a text that does not open still gets a name, from what it built
    return characterFileName(characterStatus(reader.character()));
}

std::string copyJson(std::string_view text) {
    std::string out;
    JsonWriter json(out);
    json.beginObject();
    std::string copied;
    // Exactly one key is written: "error" when copying gives a message, otherwise "text".
    if (std::string error = copiedCharacter(text, copied); !error.empty()) {
        json.key("error").string(error);
    } else {
        json.key("text").string(copied);
    }
    json.endObject();
    return out;
}

} // namespace duskarn::web
