#pragma once
// The small pieces of Hungarian every explanation is built from: the game's names of statistics,
// values, skills, traits and races, numbers with their sign, lists and the article before a name.

#include "rules/baseline.h"
#include "sheet/elements.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace duskarn::layout::explain {

// The names the window shows.
std::string_view nameOf(Stat stat);
std::string_view nameOf(Secondary value);
std::string_view nameOf(Skill skill);
std::string_view nameOf(Trait trait);
// A derived value's name as a sentence says it: the caption without its abbreviation, and the
// two per-level values in words.
std::string_view spokenName(Secondary value);

// "5", "−3" (with the minus sign of typesetting), and "+2" for a change.
std::string number(std::int32_t value);
std::string signedNumber(std::int32_t change);

// A number with a suffix in the vowel harmony of the numeral's last spoken word: "6-tól",
// "9-től"; "25-ször", "3-szor", "2-szer"; "15-szöröse", "6-szorosa", "7-szerese".
std::string fromNumber(std::int32_t value);
// A name with its article and "-tól"/"-től", by its last vowel: "az Érzékeléstől", "a Karizmától".
std::string fromName(std::string_view word);
std::string timesNumber(std::int32_t value);
std::string multipleOf(std::int32_t value);

// A sheet text as a sentence shows it: a leading "-" as the minus sign of typesetting.
std::string shownText(std::string_view text);

// "az Erő", "a Karizma": the definite article a Hungarian word takes.
std::string withArticle(std::string_view word);

// The text with its first letter, an ASCII one, in capitals: for an article that opens a sentence.
std::string capitalised(std::string text);

// "A", "A és B", "A, B és C".
std::string listed(const std::vector<std::string>& items);

// Names that move by the same amount, grouped and in first-seen order, positive amounts first:
// "Tudományok és Javítás +15; Zárnyitás +14".
using Change = std::pair<std::string, std::int32_t>;
std::string grouped(const std::vector<Change>& changes);

// Names with a shared text, grouped in first-seen order: "Karizma 1, Intelligencia és Ügyesség 4".
using Worded = std::pair<std::string, std::string>;
std::string groupedWords(const std::vector<Worded>& items, std::string_view separator);

// A linear formula as a player reads it: "Erő + 2 × Állóképesség + 15".
std::string formulaText(const LinearFormula& formula);

// Concatenates texts.
std::string cat(std::initializer_list<std::string_view> parts);

} // namespace duskarn::layout::explain
