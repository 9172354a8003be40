/*
 * Builds the comparison table row by row, each value row holding one cell per character in the
 * order given. Most rows go through rowOf, which fills the cells, marks the highest numbers and
 * appends the row; the name row and the panel headings are appended directly and skip the marking.
 * Cells own copies of their text, so the table does not depend on the sheets afterwards. The
 * pointers passed in must not be null.
 */
#include "party_comparison.h"

#include "generator/character_status.h"
#include "sheet/texts.h"

#include <algorithm>
#include <optional>

namespace duskarn::layout {
namespace {

// The number a value field holds, where it holds one: "30" and "30%"; words hold none.
std::optional<long> numberIn(std::string_view text) {
    const bool negative = text.starts_with('-');
    std::size_t at = negative ? 1 : 0;
    const std::size_t first = at;
    long value = 0;
    // At most nine digits are read, which keeps the value within even a 32-bit long; a tenth digit
    // is left over and makes the text count as no number.
    for (; at < text.size() && at - first < 9 && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10 + (text[at] - '0');
    // Only a single "%" may follow the digits: "-12%" gives -12, while "12/30", "-" and an empty
    // text give nothing.
    if (at == first || (at < text.size() && text.substr(at) != "%")) return std::nullopt;
    return negative ? -value : value;
}

// Marks the highest numbers of a row, where they are not all the same.
void markHighest(ComparedRow& row) {
    std::optional<long> highest, lowest;
    for (const ComparedCell& cell : row.cells) {
        const std::optional<long> n = numberIn(cell.text);
        if (!n) continue;
        // value_or(*n) lets the first number found start both extremes, so no sentinel is needed.
        highest = std::max(highest.value_or(*n), *n);
        lowest = std::min(lowest.value_or(*n), *n);
    }
    // Also stops a row with a single number, where both extremes are that number.
    if (!highest || highest == lowest) return;
    // Ties are all marked: 30, 45%, 45 marks the last two. A cell of words yields nullopt, which
    // never equals the engaged highest.
    for (ComparedCell& cell : row.cells) cell.highest = numberIn(cell.text) == highest;
}

} // namespace

std::vector<ComparedRow> compareCharacters(const std::vector<const Sheet*>& characters) {
    std::vector<ComparedRow> rows;
    const auto rowOf = [&](std::string label, auto&& cell) {
        ComparedRow row{std::move(label), false, {}};
        for (const Sheet* sheet : characters) row.cells.push_back(cell(*sheet));
        markHighest(row);
        rows.push_back(std::move(row));
    };
    const auto field = [](EditId edit) {
        // Captures edit by value because the returned lambda outlives this call's parameter.
        return [edit](const Sheet& sheet) { return ComparedCell{std::string(sheet.text(edit))}; };
    };
    // Appended without rowOf, so a character named "7" is not marked as the highest number.
    rows.push_back({"Név", false, {}});
    for (const Sheet* sheet : characters) {
        const std::string name = typedName(*sheet);
        rows.back().cells.push_back({name.empty() ? "–" : name});
    }
    rowOf("Faj", [](const Sheet& sheet) {
        // An index outside the known races leaves the cell empty instead of reaching raceName().
        const int race = sheet.raceIndex();
        return ComparedCell{race >= 0 && race < kRaceCount ? std::string(raceName(race)) : ""};
    });

    rows.push_back({std::string(fieldLabel({24})), true, {}});
    for (const Stat s : kStats)
        rowOf(std::string(fieldLabel(captionField(s))), field(valueField(s)));
    rowOf(std::string(fieldLabel({22})), field(kPointsField));
    rows.push_back({std::string(fieldLabel({25})), true, {}});
    for (int i = 0; i < kSecondaryCount; ++i) {
        const auto value = static_cast<Secondary>(i);
        rowOf(std::string(fieldLabel(captionField(value))), field(valueField(value)));
    }
    rows.push_back({std::string(fieldLabel({54})), true, {}});
    for (int i = 0; i < kSkillCount; ++i) {
        const Skill skill = skillAt(i);
        rowOf(std::string(fieldLabel(captionField(skill))), [skill](const Sheet& sheet) {
            return ComparedCell{std::string(sheet.text(valueField(skill))), false,
                                sheet.checked(tagBox(skill))};
        });
    }
    rows.push_back({std::string(fieldLabel(kTraitHeading)), true, {}});
    rowOf("Választott", [](const Sheet& sheet) {
        std::string traits;
        for (int i = 0; i < kTraitCount; ++i) {
            // The same index serves as Trait value and as position in kTraitCaptions, so the two
            // must keep one order.
            if (!sheet.checked(static_cast<Trait>(i))) continue;
            if (!traits.empty()) traits += ", ";
            traits += kTraitCaptions[static_cast<std::size_t>(i)];
        }
        return ComparedCell{traits.empty() ? "–" : traits};
    });
    return rows;
}

} // namespace duskarn::layout
