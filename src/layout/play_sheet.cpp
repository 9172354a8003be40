#include "play_sheet.h"

#include "explanation_parts.h"
#include "generator/character_status.h"
#include "sheet/texts.h"

#include <algorithm>

namespace duskarn::layout {
namespace {

using Align = PrintText::Align;

constexpr float kLeft = 15; // the page's margins, in mm
constexpr float kRight = 195;
constexpr float kMiddle = 105;
constexpr float kColumnGap = 5;
constexpr float kHeadingSize = 11; // points
constexpr float kRowSize = 10;
constexpr float kSmallSize = 9; // nothing printed is smaller
// The effect of a trait wraps at this many characters: at 9 points a line of the column holds
// more than this in any font a printer uses.
constexpr std::size_t kEffectLine = 48;
constexpr float kEffectStep = 3.8F;
constexpr float kTraitStep = 6;
// The room to write in starts here; nothing above may run into it.
constexpr float kFieldsTop = 214;
// A name longer than this many characters is set smaller, and past the second cut short, so
// that it never runs into the race beside it.
constexpr std::size_t kLongName = 24;
constexpr std::size_t kLongestName = 40;

class PageWriter {
public:
    void text(float x, float y, float size, std::string_view text, bool bold = false,
              Align align = Align::Left) {
        page_.texts.push_back({x, y, size, bold, align, std::string(text)});
    }
    void line(float x1, float y1, float x2, float y2) { page_.lines.push_back({x1, y1, x2, y2}); }
    void frame(float x, float y, float width, float height) {
        page_.frames.push_back({x, y, width, height});
    }
    // A panel's heading, underlined across its column.
    void heading(float x, float right, float y, std::string_view text) {
        this->text(x, y, kHeadingSize, text, true);
        line(x, y + 1.5F, right, y + 1.5F);
    }
    // A box to write in, its heading at its top left.
    void field(float x, float y, float width, float height, std::string_view heading) {
        frame(x, y, width, height);
        text(x + 1.5F, y + 4, kSmallSize, heading, true);
    }
    PrintedPage take() { return std::move(page_); }

private:
    PrintedPage page_;
};

std::size_t characters(std::string_view s) {
    std::size_t count = 0;
    for (const char c : s) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The first `count` characters of a text, with "…" when that cuts it short.
std::string cut(std::string_view text, std::size_t count) {
    if (characters(text) <= count) return std::string(text);
    std::size_t at = 0;
    for (std::size_t kept = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (kept++ == count - 1) break;
    }
    return std::string(text.substr(0, at)) + "…";
}

// A text's sentences, each with its full stop: they end where ". " is followed by a capital.
std::vector<std::string> sentencesOf(std::string_view text) {
    std::vector<std::string> sentences;
    std::size_t start = 0;
    for (std::size_t at = text.find(". "); at != std::string_view::npos;
         at = text.find(". ", at + 1)) {
        const auto byte = [&](std::size_t i) -> unsigned char {
            return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        };
        const unsigned char next = byte(at + 2), second = byte(at + 3);
        // A capital: an ASCII one, or a Hungarian accented one (Á É Í Ó Ö Ú Ü; Ő Ű).
        const bool capital = (next >= 'A' && next <= 'Z') || (next == 0xC3 && second < 0xA0) ||
                             (next == 0xC5 && (second == 0x90 || second == 0xB0));
        if (!capital) continue;
        sentences.emplace_back(text.substr(start, at + 1 - start));
        start = at + 2;
    }
    if (start < text.size()) sentences.emplace_back(text.substr(start));
    return sentences;
}

// The words of a text in lines of at most `width` characters (a longer word stands alone).
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string> lines(1);
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (!lines.back().empty() && characters(lines.back()) + 1 + characters(word) > width)
            lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
    }
    return lines;
}

// The two columns: the statistics and derived values on the left, the skills and traits on the
// right.
constexpr float kLeftEnd = kMiddle - kColumnGap;
constexpr float kRightStart = kMiddle + kColumnGap;
constexpr float kColumnsTop = 38;

using Lines = std::vector<std::string>;

// An effect's sentences as its lines in the column.
Lines effectLines(const std::vector<std::string>& sentences) {
    std::string text;
    for (const std::string& sentence : sentences) text += (text.empty() ? "" : " ") + sentence;
    return wrapped(text, kEffectLine);
}

// The last lines of the longest effects go, `needed` down to `lines`; an effect cut short ends
// in "…".
void cutShort(std::vector<Lines>& effects, std::size_t needed, std::size_t lines) {
    for (; needed > lines; --needed) {
        auto& longest = *std::max_element(effects.begin(), effects.end(),
                                          [](auto& a, auto& b) { return a.size() < b.size(); });
        longest.pop_back();
        if (!longest.empty()) {
            std::string& last = longest.back();
            if (!last.ends_with("…"))
                last = characters(last) >= kEffectLine ? cut(last, kEffectLine - 1) : last + " …";
        }
    }
}

// The effects of the picked traits, as they apply to a character holding them all, in at most
// `lines` lines between them: while they need more, the longest gives up its last whole
// sentence; only a single sentence that still does not fit is cut, and ends in "…".
std::vector<Lines> fittedEffects(const std::vector<Trait>& picked, std::size_t lines) {
    TraitSet held = 0;
    for (const Trait trait : picked) held |= traitSet({trait});
    std::vector<std::vector<std::string>> sentences;
    for (const Trait trait : picked)
        sentences.push_back(sentencesOf(explain::traitEffect(trait, held)));
    std::vector<Lines> effects;
    std::size_t needed = 0;
    for (const auto& parts : sentences) {
        effects.push_back(effectLines(parts));
        needed += effects.back().size();
    }
    while (needed > lines) {
        std::size_t longest = effects.size();
        for (std::size_t t = 0; t < effects.size(); ++t)
            if (sentences[t].size() > 1 &&
                (longest == effects.size() || effects[t].size() > effects[longest].size()))
                longest = t;
        if (longest == effects.size()) break;
        sentences[longest].pop_back();
        needed -= effects[longest].size();
        effects[longest] = effectLines(sentences[longest]);
        needed += effects[longest].size();
    }
    cutShort(effects, needed, lines);
    return effects;
}

// The name to play by, or a line to write it on; the race beside it.
void writeNameAndRace(PageWriter& page, const Sheet& sheet) {
    const std::string name = typedName(sheet);
    if (name.empty()) {
        page.text(kLeft, 24, kRowSize, "Név:");
        page.line(kLeft + 10, 24.5F, kMiddle, 24.5F);
    } else {
        const bool longName = characters(name) > kLongName;
        page.text(kLeft, 24, longName ? 13 : 20, cut(name, kLongestName), true);
    }
    const int race = sheet.raceIndex();
    if (race >= 0 && race < kRaceCount)
        page.text(kRight, 24, 13, "Faj: " + std::string(raceName(race)), false, Align::Right);
    page.text(kRight, 13, kSmallSize, kProgramCaption, false, Align::Right);
    page.line(kLeft, 28, kRight, 28);
}

// The left column: the statistics with their words and the points left, then the derived values.
void writeStatistics(PageWriter& page, const Sheet& sheet) {
    float y = kColumnsTop;
    page.heading(kLeft, kLeftEnd, y, fieldLabel({24}));
    for (const Stat s : kStats) {
        y += 6;
        page.text(kLeft, y, kRowSize, sheet.text(captionField(s)));
        page.text(kLeft + 58, y, kRowSize, sheet.text(valueField(s)), true, Align::Right);
        page.text(kLeft + 62, y, kRowSize, sheet.text(descriptorField(s)));
    }
    y += 6;
    page.text(kLeft, y, kRowSize, fieldLabel({22}));
    page.text(kLeft + 58, y, kRowSize, sheet.text(kPointsField), true, Align::Right);
    y += 11;
    page.heading(kLeft, kLeftEnd, y, fieldLabel({25}));
    for (int i = 0; i < kSecondaryCount; ++i) {
        const auto value = static_cast<Secondary>(i);
        y += 5.5F;
        page.text(kLeft, y, kRowSize, sheet.text(captionField(value)));
        page.text(kLeftEnd, y, kRowSize, sheet.text(valueField(value)), true, Align::Right);
    }
}

// The skills atop the right column, the tagged ones marked; returns where the traits start.
float writeSkills(PageWriter& page, const Sheet& sheet) {
    float y = kColumnsTop;
    page.heading(kRightStart, kRight, y, fieldLabel({54}));
    for (int i = 0; i < kSkillCount; ++i) {
        const Skill skill = skillAt(i);
        y += 5.5F;
        const bool tagged = sheet.checked(tagBox(skill));
        page.text(kRightStart, y, kRowSize, tagged ? "■" : "□");
        page.text(kRightStart + 5, y, kRowSize, sheet.text(captionField(skill)), tagged);
        page.text(kRight, y, kRowSize, sheet.text(valueField(skill)), true, Align::Right);
    }
    page.text(kRightStart + 5, y + 5, kSmallSize, "■ megjelölt képzettség");
    y += 15;
    return y;
}

// The picked traits from `y` down, each with what it does, in the lines left above the room to
// write in.
void writeTraits(PageWriter& page, const Sheet& sheet, float y) {
    page.heading(kRightStart, kRight, y, fieldLabel(kTraitHeading));
    std::vector<Trait> picked;
    for (int i = 0; i < kTraitCount; ++i)
        if (sheet.checked(static_cast<Trait>(i))) picked.push_back(static_cast<Trait>(i));
    if (picked.empty())
        page.text(kRightStart, y + kTraitStep, kRowSize, "nincs választott jellemvonás");
    const float room = kFieldsTop - 3 - y - kTraitStep * static_cast<float>(picked.size());
    const auto lines = static_cast<std::size_t>(std::max(room, 0.0F) / kEffectStep);
    const std::vector<Lines> effects = fittedEffects(picked, lines);
    for (std::size_t t = 0; t < picked.size(); ++t) {
        y += kTraitStep;
        page.text(kRightStart, y, kRowSize,
                  kTraitCaptions[static_cast<std::size_t>(index(picked[t]))], true);
        for (const std::string& line : effects[t]) {
            y += kEffectStep;
            page.text(kRightStart, y, kSmallSize, line);
        }
    }
}

// At the bottom, room to write in at the table.
// The room to write in at the table, filled from the character at the table: the hit points
// now against the sheet's Életerő ("25 / 39", or "/ 39" to write beside), the numbers, the
// equipment as a table with room for more rows, and the notes.
void writeFieldsToFillIn(PageWriter& page, const Sheet& sheet) {
    const TableState& table = sheet.table();
    constexpr float kQuarter = (kRight - kLeft - 3 * kColumnGap) / 4;
    constexpr float kValueY = kFieldsTop + 12;
    for (std::size_t i = 0; i < 4; ++i) {
        const float x = kLeft + static_cast<float>(i) * (kQuarter + kColumnGap);
        page.field(x, kFieldsTop, kQuarter, 16, kPlayFields[i]);
        std::string value;
        if (i == 0) {
            const std::string_view full = sheet.text(valueField(Secondary::HitPoints));
            const bool isNumber =
                !full.empty() && full.find_first_not_of("-0123456789") == std::string_view::npos;
            const std::string maximum =
                isNumber ? std::string(full)
                         : (table.hpMax ? std::to_string(*table.hpMax) : std::string("____"));
            value = (table.hp ? std::to_string(*table.hp) + " " : std::string()) + "/ " + maximum;
        } else if (i == 1 && table.xp != 0) {
            value = std::to_string(table.xp);
        } else if (i == 2 && table.level != 1) {
            value = std::to_string(table.level);
        } else if (i == 3 && table.money != 0) {
            value = std::to_string(table.money);
        }
        if (!value.empty())
            page.text(x + kQuarter - 2, kValueY, kHeadingSize, value, true, Align::Right);
    }

    // The equipment: a row each, in two columns of rows, the rest left to write in.
    constexpr float kItemsTop = kFieldsTop + 20;
    constexpr float kItemsHeight = 30;
    constexpr float kRowStep = 3.8F;
    page.field(kLeft, kItemsTop, kRight - kLeft, kItemsHeight, kPlayFields[4]);
    constexpr std::size_t kRowsPerColumn = 6;
    constexpr float kHalf = (kRight - kLeft) / 2;
    const std::size_t shown = std::min(table.items.size(), 2 * kRowsPerColumn);
    for (std::size_t i = 0; i < shown; ++i) {
        const TableItem& item = table.items[i];
        const float x = kLeft + 1.5F + static_cast<float>(i / kRowsPerColumn) * kHalf;
        const float y = kItemsTop + 8 + static_cast<float>(i % kRowsPerColumn) * kRowStep;
        const bool last = i + 1 == shown && table.items.size() > shown;
        std::string row = last ? "és további " + std::to_string(table.items.size() - i) + " tárgy"
                               : std::to_string(item.amount) + " × " + item.name;
        if (!last && !item.note.empty()) row += " – " + item.note;
        page.text(x, y, kSmallSize, cut(row, 52));
    }

    // The notes, line by line, as many as the box holds.
    constexpr float kNotesTop = kItemsTop + kItemsHeight + 4;
    constexpr float kNotesHeight = 297 - 10 - kNotesTop;
    page.field(kLeft, kNotesTop, kRight - kLeft, kNotesHeight, kPlayFields[5]);
    const auto lines = static_cast<std::size_t>((kNotesHeight - 6) / kRowStep);
    std::vector<std::string> notes;
    for (std::size_t at = 0; at < table.notes.size();) {
        const std::size_t end = table.notes.find('\n', at);
        std::vector<std::string> wrappedLine =
            wrapped(std::string_view(table.notes).substr(at, end - at), 2 * 52);
        if (wrappedLine.empty()) wrappedLine.emplace_back(); // an empty line stays one
        for (std::string& line : wrappedLine) notes.push_back(std::move(line));
        at = end + 1;
    }
    for (std::size_t i = 0; i < std::min(notes.size(), lines); ++i) {
        const bool cutHere = i + 1 == lines && notes.size() > lines;
        page.text(kLeft + 1.5F, kNotesTop + 8 + static_cast<float>(i) * kRowStep, kSmallSize,
                  cutHere ? cut(notes[i], 2 * 52 - 1) + " …" : notes[i]);
    }
}

} // namespace

PrintedPage playSheet(const Sheet& sheet) {
    PageWriter page;
    writeNameAndRace(page, sheet);
    writeStatistics(page, sheet);
    writeTraits(page, sheet, writeSkills(page, sheet));
    writeFieldsToFillIn(page, sheet);
    return page.take();
}

} // namespace duskarn::layout
