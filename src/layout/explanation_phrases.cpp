/*
 * Turns names, numbers, changes and formulas into the Hungarian phrases that explanations are put
 * together from. Names come from the sheet's captions, number() sets the minus sign and the digit
 * groups, and suffixed() adds the ending whose vowels fit the numeral as it is spoken. The
 * grouping functions gather the names that share an amount or a word and leave the commas and the
 * "és" to listed(), while cat() joins the pieces. Nothing here keeps state between calls.
 */
#include "explanation_phrases.h"

#include "sheet/texts.h"

#include <algorithm>
#include <span>

namespace duskarn::layout::explain {
namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kTimes = " \u00d7 ";
constexpr std::string_view kAnd = " és ";
constexpr std::string_view kComma = ", ";

// Initial vowels of Hungarian words, which take "az" instead of "a".
constexpr std::string_view kVowels[] = {"A", "E", "I", "O", "U", "Á", "É", "Í", "Ó", "Ö",
                                        "Ő", "Ú", "Ü", "Ű", "a", "e", "i", "o", "u", "á",
                                        "é", "í", "ó", "ö", "ő", "ú", "ü", "ű"};

} // namespace

std::string_view nameOf(Stat stat) { return fieldLabel(captionField(stat)); }
std::string_view nameOf(Secondary value) { return fieldLabel(captionField(value)); }
std::string_view nameOf(Skill skill) { return fieldLabel(captionField(skill)); }
// The captions are read by trait index, so kTraitCaptions has to stay in that order.
std::string_view nameOf(Trait trait) {
    return kTraitCaptions[static_cast<std::size_t>(index(trait))];
}

std::string_view spokenName(Secondary value) {
    switch (value) {
    case Secondary::HitPointsPerLevel:
        return "Életerő szintenként";
    case Secondary::SkillPointsPerLevel:
        return "Képzettségpont szintenként";
    default: {
        // "Életerő (HP)" reads as "Életerő".
        const std::string_view caption = nameOf(value);
        // A caption without " (" is returned whole, because find then gives npos and substr takes
        // everything.
        return caption.substr(0, caption.find(" ("));
    }
    }
}

// The sign is dropped in 64 bits, since the lowest 32-bit value has no positive counterpart in 32.
std::string number(std::int32_t value) {
    // Five digits and more are grouped by threes with a space that does not break: "10 000".
    std::string digits = std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : value);
    // Works from the right so that the positions still to come stay valid: 1234567 gets its spaces
    // at 4, then at 1. The counter is signed because it ends at or below zero.
    if (digits.size() > 4)
        for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<std::size_t>(at), "\u00a0");
    return value < 0 ? cat({kMinus, digits}) : digits;
}

std::string signedNumber(std::int32_t change) {
    // Zero goes through number() and so carries no sign.
    return change > 0 ? cat({"+", std::to_string(change)}) : number(change);
}

namespace {

// The vowel class of a numeral's last spoken word, which picks a suffix's form.
enum class Harmony { Back, Front, Rounded };

Harmony harmonyOf(std::int32_t value) {
    const std::int64_t n = value < 0 ? -static_cast<std::int64_t>(value) : value;
    using H = Harmony;
    // (none), egy, kettő, három, négy, öt, hat, hét, nyolc, kilenc
    constexpr H kUnits[] = {H::Back,    H::Front, H::Front, H::Back, H::Front,
                            H::Rounded, H::Back,  H::Front, H::Back, H::Front};
    // (none), tíz, húsz, harminc, negyven, ötven, hatvan, hetven, nyolcvan, kilencven
    constexpr H kTens[] = {H::Back,  H::Front, H::Back,  H::Back, H::Front,
                           H::Front, H::Back,  H::Front, H::Back, H::Front};
    // The last non-zero digit among the final three decides: 25 ends in "öt" and is Rounded, 20 in
    // "húsz" and is Back, 300 in "száz" and is Back. The "(none)" entries are never read, as a
    // zero digit falls through to the next test.
    if (n % 10 != 0) return kUnits[n % 10];
    if (n % 100 != 0) return kTens[n / 10 % 10];
    if (n % 1000 != 0) return H::Back;  // száz
    return n == 0 ? H::Back : H::Front; // nulla, ezer
}

// Gives "3-szor", "2-szer" and "5-ször" from the three forms of one suffix. A suffix with only two
// forms passes its front one again as the rounded one, as fromNumber() does.
std::string suffixed(std::int32_t value, std::string_view back, std::string_view front,
                     std::string_view rounded) {
    const Harmony h = harmonyOf(value);
    return cat({number(value), "-",
                h == Harmony::Back    ? back
                : h == Harmony::Front ? front
                                      : rounded});
}

} // namespace

std::string fromNumber(std::int32_t value) { return suffixed(value, "tól", "től", "től"); }

// The result begins with the article: "Karizma" becomes "a Karizmától". The final letter can be
// cut off as one byte, because only a plain "a" or "e" is replaced.
std::string fromName(std::string_view word) {
    // The vowel class of the word's last vowel: a back one takes "-tól", the others "-től".
    constexpr std::string_view kBack[] = {"a", "á", "o", "ó", "u", "ú"};
    constexpr std::string_view kOthers[] = {"e", "é", "i", "í", "ö", "ő", "ü", "ű"};
    // Gives the byte position of the last such vowel plus one, which leaves 0 to mean that there
    // is none.
    const auto lastOf = [&](std::span<const std::string_view> vowels) {
        std::size_t last = 0;
        for (std::string_view v : vowels)
            if (const auto at = word.rfind(v); at != std::string_view::npos)
                last = std::max(last, at + 1);
        return last;
    };
    // The two can be equal only when both are 0, so a word with none of these vowels takes "től".
    const std::string_view suffix = lastOf(kBack) > lastOf(kOthers) ? "tól" : "től";
    // A final "a" or "e" lengthens before a suffix: "Karizmától", "Szerencsétől".
    if (word.ends_with('a') || word.ends_with('e'))
        return cat({withArticle(word.substr(0, word.size() - 1)), word.ends_with('a') ? "á" : "é",
                    suffix});
    return cat({withArticle(word), suffix});
}
std::string timesNumber(std::int32_t value) { return suffixed(value, "szor", "szer", "ször"); }
std::string multipleOf(std::int32_t value) {
    return suffixed(value, "szorosa", "szerese", "szöröse");
}

std::string shownText(std::string_view text) {
    // A lone "-" stays as it is, since there is no number after it.
    if (text.size() > 1 && text.front() == '-') return cat({kMinus, text.substr(1)});
    return std::string(text);
}

// Vowels are compared as strings, not as single characters, because an accented one takes two
// bytes in UTF-8.
std::string withArticle(std::string_view word) {
    const bool vowel = std::any_of(std::begin(kVowels), std::end(kVowels),
                                   [&](std::string_view v) { return word.starts_with(v); });
    return cat({vowel ? "az " : "a ", word});
}

std::string capitalised(std::string text) {
    // Only a plain a to z is raised; a text that starts with an accented letter comes back
    // unchanged.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Three items read "A, B és C", two "A és B", one stands alone, and an empty list gives an empty
// text.
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? kAnd : kComma;
        text += items[i];
    }
    return text;
}

// Changes of A +1, B -2 and C +1 become "A és C +1; B −2". Names keep the order they came in
// within their group.
std::string grouped(const std::vector<Change>& changes) {
    std::vector<std::int32_t> amounts;
    for (const auto& [name, amount] : changes)
        if (std::find(amounts.begin(), amounts.end(), amount) == amounts.end())
            amounts.push_back(amount);
    // Gains come before losses, and the stable partition keeps the order of first appearance on
    // both sides; a plain partition could shuffle it.
    std::stable_partition(amounts.begin(), amounts.end(), [](std::int32_t a) { return a > 0; });
    std::vector<std::string> parts;
    for (std::int32_t amount : amounts) {
        std::vector<std::string> names;
        for (const auto& [name, a] : changes)
            if (a == amount) names.push_back(name);
        parts.push_back(cat({listed(names), " ", signedNumber(amount)}));
    }
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// Groups as grouped() does, but by word and without reordering: the groups stand in the order in
// which their words first appear.
std::string groupedWords(const std::vector<Worded>& items, std::string_view separator) {
    std::vector<std::string> words;
    for (const auto& [name, word] : items)
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    std::string text;
    for (const std::string& word : words) {
        std::vector<std::string> names;
        for (const auto& [name, w] : items)
            if (w == word) names.push_back(name);
        if (!text.empty()) text += separator;
        text += cat({listed(names), " ", word});
    }
    return text;
}

// Weights of 2 and -1 with a constant of 5 read "2 × A − B + 5", the statistics in the order of
// kStats.
std::string formulaText(const LinearFormula& formula) {
    std::string text;
    // Each term after the first joined by its sign; a weight of 1 is not written.
    const auto append = [&](std::int32_t value, std::string_view name) {
        const std::int32_t size = value < 0 ? -value : value;
        // An empty name marks the constant, and is tested first so that a constant of 1 is still
        // written out.
        std::string term = name.empty() ? std::to_string(size)
                           : size == 1  ? std::string(name)
                                        : cat({std::to_string(size), kTimes, name});
        // The first term carries its minus directly, "−A"; later ones have it set between spaces
        // as an operator.
        if (text.empty())
            text = value < 0 ? cat({kMinus, term}) : term;
        else
            text += cat({" ", value < 0 ? kMinus : "+", " ", term});
    };
    for (Stat s : kStats)
        if (formula[s] != 0) append(formula[s], nameOf(s));
    // A zero constant is written only when no statistic counts, so the text is "0" and not empty.
    if (formula.constant != 0 || text.empty()) append(formula.constant, {});
    return text;
}

// The parts are only viewed, so temporary strings may be passed in the braces: they last until the
// call has returned its own copy.
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view p : parts) text += p;
    return text;
}

} // namespace duskarn::layout::explain
