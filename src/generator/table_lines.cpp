/*
 * Turns a character's state at the table into lines of text and back. A line splits at its first
 * blank into a word and a rest; applyTableLine works out the word's branch on a copy of the state
 * and puts the copy in place only when nothing refused it, so a refusal is a returned Hungarian
 * message and no half-made change. tableLines goes the other way, in the form applyTableLine
 * reads. replaceNotes feeds a whole text through the same note branch, which keeps one set of
 * limits for both. hitPoints only reads, and settles whether the sheet or the table gives the
 * maximum.
 */
#include "table_lines.h"

#include "action_line.h"
#include "limits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

namespace duskarn {
namespace {

constexpr std::array kWords{"hp",   "hpmax",   "xp",     "level",    "money",    "item",
                            "note", "itemset", "itemdel", "itemmove", "noteclear"};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A whole number as the program writes it: an optional minus, digits, no leading zero.
std::optional<std::int32_t> wholeNumber(std::string_view text) {
    // The sign is taken off first so that the length and leading-zero checks see digits alone:
    // "-05" is refused as "05" is, while "-0" passes and reads as 0.
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // At most nine digits: 999999999 fits in 32 bits, so from_chars below cannot overflow and its
    // result needs no check.
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits.front() == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return negative ? -value : value;
}

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx): "Erő" is four bytes but
    // three characters. The count is right only for valid UTF-8, which badText checks first.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Text a player typed: UTF-8, no control character, within its length.
std::string badText(std::string_view text, std::size_t most, std::string_view what) {
    if (!validUtf8(text) || std::any_of(text.begin(), text.end(), isControlCharacter))
        return std::string(what) + " vezérlőkaraktert vagy hibás UTF-8 bájtot tartalmaz";
    if (characters(text) > most)
        return std::string(what) + " legfeljebb " + std::to_string(most) + " jel lehet";
    return {};
}

std::string outOfRange(std::string_view what, std::int32_t least, std::int32_t most) {
    return std::string(what) + " egy egész szám " + std::to_string(least) + " és " +
           std::to_string(most) + " között";
}

// "NAME | AMOUNT | NOTE" into a row, or why not.
std::string readItem(std::string_view text, TableItem& item) {
    const std::size_t first = text.find('|');
    // With no first bar the second is npos as well, so the one test below refuses both "Kard" and
    // "Kard | 1".
    const std::size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
    if (second == std::string_view::npos)
        return "felszerelése három részből áll: név | mennyiség | megjegyzés";
    const std::string_view name = trimmed(text.substr(0, first));
    const std::string_view amount = trimmed(text.substr(first + 1, second - first - 1));
    // Only the first two bars divide the line. A later one stays in the note: "Kard | 1 | a | b"
    // has the note "a | b", while a name can hold none.
    const std::string_view note = trimmed(text.substr(second + 1));
    if (name.empty()) return "felszerelésének nincs neve";
    if (std::string bad = badText(name, limits::kItemNameCharacters, "a felszerelés neve");
        !bad.empty())
        return bad;
    const auto count = wholeNumber(amount);
    if (!count || *count < 0 || *count > limits::kItemAmountMost)
        return outOfRange("a felszerelés mennyisége", 0, limits::kItemAmountMost);
    if (std::string bad = badText(note, limits::kItemNoteCharacters, "a felszerelés megjegyzése");
        !bad.empty())
        return bad;
    // The row is written only here, after every check, so a refused line leaves it untouched.
    item = {std::string(name), *count, std::string(note)};
    return {};
}

// A row number of the equipment, from 1.
std::optional<std::size_t> rowOf(std::string_view text, const TableState& state) {
    const auto row = wholeNumber(text);
    // The test for less than 1 comes before the cast to an unsigned type, which would turn a
    // negative number into a huge one. With three rows, "3" gives index 2, and "0" and "4" give
    // nothing; with no rows every number is refused.
    if (!row || *row < 1 || static_cast<std::size_t>(*row) > state.items.size())
        return std::nullopt;
    return static_cast<std::size_t>(*row - 1);
}

} // namespace

bool isTableLine(std::string_view line) {
    // A line without a blank is a word as a whole, since substr takes npos as "to the end". Whole
    // words are compared, so "notes" is not taken for "note".
    const std::string_view word = line.substr(0, line.find(' '));
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

std::string applyTableLine(TableState& state, std::string_view line) {
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
    // All changes go into this copy, so a branch may return early, or leave a half-filled value
    // behind an error, without touching the state.
    TableState next = state;
    const auto number = [&](std::int32_t least, std::int32_t most, std::string_view what,
                            std::int32_t& into) -> std::string {
        // Takes the whole rest as the number, so "xp 5 6" is refused, and writes the target only
        // when the value is in range.
        const auto value = wholeNumber(rest);
        if (!value || *value < least || *value > most) return outOfRange(what, least, most);
        into = *value;
        return {};
    };
    std::string error;
    if (word == "hp" || word == "hpmax") {
        // The fields for hit points are optional, so the number is read into a plain integer
        // first. After a refusal the 0 still lands in the copy, which is then dropped with the
        // error.
        std::int32_t value = 0;
        error = word == "hp" ? number(limits::kHitPointsLeast, limits::kHitPointsMost,
                                      "a jelenlegi Életerő", value)
                             : number(1, limits::kHitPointsMost, "az Életerő maximuma", value);
        (word == "hp" ? next.hp : next.hpMax) = value;
    } else if (word == "xp") {
        error = number(0, limits::kTableNumberMost, "a Tapasztalat", next.xp);
    } else if (word == "level") {
        error = number(1, limits::kLevelMost, "a Szint", next.level);
    } else if (word == "money") {
        error = number(0, limits::kTableNumberMost, "a Pénz", next.money);
    } else if (word == "item" || word == "itemset") {
        // Holds a row for itemset and stays empty for item, which decides below between replacing
        // and appending. The limit on rows is tested for item alone, so a full list can still be
        // edited.
        std::optional<std::size_t> row;
        std::string_view item = rest;
        if (word == "itemset") {
            row = rowOf(rest.substr(0, rest.find(' ')), state);
            if (!row) return "nem létező felszerelést módosít";
            // A row number with nothing after it leaves an empty text, which readItem refuses for
            // its missing parts.
            item = rest.find(' ') == std::string_view::npos ? "" : rest.substr(rest.find(' ') + 1);
        } else if (state.items.size() >= limits::kItems) {
            return "a felszerelés legfeljebb " + std::to_string(limits::kItems) + " sor lehet";
        }
        TableItem read;
        error = readItem(item, read);
        if (error.empty()) {
            if (row)
                next.items[*row] = std::move(read);
            else
                next.items.push_back(std::move(read));
        }
    } else if (word == "itemdel") {
        const auto row = rowOf(rest, state);
        if (!row) return "nem létező felszerelést töröl";
        next.items.erase(next.items.begin() + static_cast<std::ptrdiff_t>(*row));
    } else if (word == "itemmove") {
        const std::size_t gap = rest.find(' ');
        const auto from = rowOf(rest.substr(0, gap), state);
        const auto to =
            gap == std::string_view::npos ? std::nullopt : rowOf(rest.substr(gap + 1), state);
        // Only one of the loops below runs, and neither when both rows are the same. Moving row 1
        // to 3 in A B C D gives B A C D, then B C A D: the rows between keep their order and shift
        // by one place.
        if (!from || !to) return "nem létező felszerelést mozgat";
        // Step by step, one swap at a time: the page's core carries no vector insert for it.
        for (std::size_t at = *from; at < *to; ++at) std::swap(next.items[at], next.items[at + 1]);
        for (std::size_t at = *from; at > *to; --at) std::swap(next.items[at], next.items[at - 1]);
    } else if (word == "note") {
        // Each stored line ends in '\n', so counting those counts the lines, empty ones included.
        if (std::count(state.notes.begin(), state.notes.end(), '\n') >=
            static_cast<std::ptrdiff_t>(limits::kNoteLines))
            return "a jegyzetek legfeljebb " + std::to_string(limits::kNoteLines) + " sor lehetnek";
        // Blanks at the end of a line are no part of it (an editor may take them away).
        std::string_view text = rest;
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        error = badText(text, limits::kNoteLineCharacters, "a jegyzet egy sora");
        next.notes.append(text).push_back('\n');
    } else if (word == "noteclear" && rest.empty()) {
        next.notes.clear();
    } else {
        // Reached by an unknown word, and by noteclear with something after it.
        return "nem a karakter játékbeli állapotát írja le";
    }
    if (!error.empty()) return error;
    state = std::move(next);
    return {};
}

std::string tableLines(const TableState& state) {
    std::string lines;
    const auto number = [&](std::string_view word, std::int32_t value) {
        lines.append(word).append(" ").append(std::to_string(value)).push_back('\n');
    };
    // Hit points are written whenever they are set, even at 0, because unset means something else:
    // hitPoints then takes the maximum. The numbers below are left out at their starting values.
    if (state.hp) number("hp", *state.hp);
    if (state.hpMax) number("hpmax", *state.hpMax);
    if (state.xp != 0) number("xp", state.xp);
    if (state.level != 1) number("level", state.level);
    if (state.money != 0) number("money", state.money);
    for (const TableItem& item : state.items) {
        lines.append("item ").append(item.name).append(" | ").append(std::to_string(item.amount));
        // With an empty note the line shrinks to "item Kard | 1 |". The second bar stops the
        // trimming, and readItem needs just that bar to see three parts.
        lines.append(" | ").append(item.note);
        // No blank at the end of a line: an editor may take it away.
        while (lines.back() == ' ') lines.pop_back();
        lines.push_back('\n');
    }
    for (std::size_t at = 0; at < state.notes.size();) {
        // Relies on every note line ending in '\n', as the note branch stores them. Without the
        // last one, end would be npos, end + 1 would wrap to 0 and the loop would start over
        // without end.
        const std::size_t end = state.notes.find('\n', at);
        lines.append("note ").append(state.notes, at, end - at);
        if (lines.back() == ' ') lines.pop_back(); // an empty line: "note"
        lines.push_back('\n');
        at = end + 1;
    }
    return lines;
}

std::string replaceNotes(TableState& state, std::string_view notes) {
    TableState next = state;
    // The old notes are cleared in the copy first, so the limit on lines counts only the new ones.
    std::string refusal = applyTableLine(next, "noteclear");
    while (refusal.empty()) {
        const std::size_t end = notes.find('\n');
        refusal = applyTableLine(next, "note " + std::string(notes.substr(0, end)));
        // The piece after the last '\n' is applied too, even when empty: "a\n" gives the lines "a"
        // and "", and the trimming below takes the empty one away again.
        if (end == std::string_view::npos) break;
        notes.remove_prefix(end + 1);
    }
    if (!refusal.empty()) return refusal;
    while (next.notes.ends_with("\n\n")) next.notes.pop_back();
    // Notes of nothing but blank lines are down to a single '\n' here, which would otherwise stay
    // as one empty line.
    if (next.notes == "\n") next.notes.clear();
    state = std::move(next);
    return {};
}

HitPoints hitPoints(const Sheet& sheet) {
    const std::string_view life = sheet.text(valueField(Secondary::HitPoints));
    HitPoints points;
    // A text with a minus sign counts as no number here, though wholeNumber would read it, so the
    // maximum then comes from the table. Where the sheet does give a number, a typed maximum is
    // ignored.
    const auto full = life.starts_with('-') ? std::nullopt : wholeNumber(life);
    points.maximumTyped = !full;
    points.maximum = full ? full : sheet.table().hpMax;
    // Stays empty when neither the current hit points nor any maximum is known.
    points.now = sheet.table().hp ? sheet.table().hp : points.maximum;
    return points;
}

} // namespace duskarn
