/*
 * Turns Hungarian explanation sentences into claims that can be checked as numbers. A text is cut
 * into clauses at ';' and '.', each clause is searched for names from a fixed table, and from the
 * end of a name that covers the asked element the words are read on until an amount, range,
 * formula or value appears. What was found is then kept or dropped by the kind of element, because
 * a statistic's value, minimum and maximum share one name. Formulas become lists of terms that can
 * be evaluated for given statistics. The only shared state is the name table, built on first use
 * and constant afterwards.
 */
#include "explanation_reader.h"

#include "sheet/texts.h"

#include <algorithm>

namespace duskarn::testing {
namespace {

using Type = Element::Type;

// What a name in an explanation stands for.
enum class Target {
    Stat,
    Secondary,
    Skill,
    Points,
    TagPicks,
    AllPrimaries,
    AllMinimums,
    AllSecondaries,
    AllSkills,
    SkillsOf, // "<statistic>-alapú képzettségek"
};

struct Name {
    std::string text;
    Target target;
    // Position in kStats for Stat and SkillsOf, the enum value for Secondary, the skillAt()
    // position for Skill; the other targets leave it 0.
    int index = 0;
};

// These signs take several bytes in UTF-8, so the code steps over them by size(), never by one
// char. kMinus marks a negative amount, while the similar looking kDash joins the two ends of a
// range; they are not interchangeable.
constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kTimes = "\u00d7";
constexpr std::string_view kDash = "\u2013";

// Changes ASCII letters only: a text that begins with an accented letter comes back as it was,
// since its first byte lies outside 'A' to 'Z'.
std::string lowerFirst(std::string_view text) {
    std::string s(text);
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}
std::string upperFirst(std::string_view text) {
    std::string s(text);
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Every name, longest first, so that "Erő bónusz" wins over "Erő".
const std::vector<Name>& names() {
    // Built once and never changed, which is what lets an Occurrence keep a plain pointer to an
    // entry.
    static const std::vector<Name> table = [] {
        std::vector<Name> t;
        for (int i = 0; i < kStatCount; ++i) {
            const std::string stat(fieldLabel(captionField(kStats[static_cast<std::size_t>(i)])));
            t.push_back({stat, Target::Stat, i});
            t.push_back({stat + "-alapú képzettségek", Target::SkillsOf, i});
        }
        for (int i = 0; i < kSecondaryCount; ++i)
            t.push_back({std::string(fieldLabel(captionField(static_cast<Secondary>(i)))),
                         Target::Secondary, i});
        for (int i = 0; i < kSkillCount; ++i)
            t.push_back({std::string(fieldLabel(captionField(skillAt(i)))), Target::Skill, i});
        const std::string_view points = fieldLabel(kPointsCaption);
        // Both spellings are listed because the search compares bytes exactly, and the name may
        // open a sentence or stand inside one.
        t.push_back({upperFirst(points), Target::Points});
        t.push_back({lowerFirst(points), Target::Points});
        t.push_back({"Megjelölés", Target::TagPicks});
        for (const auto& [group, target] :
             {std::pair{"minden képesség", Target::AllPrimaries},
              std::pair{"minden minimum", Target::AllMinimums},
              std::pair{"minden másodlagos képesség", Target::AllSecondaries},
              std::pair{"minden képzettség", Target::AllSkills}}) {
            t.push_back({group, target});
            t.push_back({upperFirst(group), target});
        }
        std::stable_sort(t.begin(), t.end(), [](const Name& a, const Name& b) {
            // Length is counted in bytes. That is enough here: when one name is the beginning of
            // another, the longer one also has more bytes and is tried first.
            return a.text.size() > b.text.size();
        });
        return t;
    }();
    return table;
}

struct Occurrence {
    std::size_t begin, end;
    // Points into the table of names(), so it outlives the clause.
    const Name* name;
};

// Bytes from 0x80 up count as letters, so that every byte of "ő" or "é" belongs to its word. The
// bytes of "−", "×" and "–" count too, hence a name is found after such a sign only with a space
// between them.
bool letterByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

// Finds names from left to right without overlap. A name has to start at the start of a word but
// need not end with it, so "Erő" is also found in a suffixed form such as "Erőtől". Names must not
// be empty, since the search moves on by the length of the match.
std::vector<Occurrence> occurrences(std::string_view clause) {
    std::vector<Occurrence> found;
    for (std::size_t pos = 0; pos < clause.size();) {
        const Name* match = nullptr;
        if (pos == 0 || !letterByte(clause[pos - 1]))
            for (const Name& n : names())
                if (clause.substr(pos).starts_with(n.text)) {
                    match = &n;
                    break;
                }
        if (!match) {
            ++pos;
            continue;
        }
        found.push_back({pos, pos + match->text.size(), match});
        pos += match->text.size();
    }
    return found;
}

struct Token {
    std::string_view text; // without brackets and trailing punctuation
    // Offset in the whole clause, past any opening brackets, so that it can be compared with an
    // Occurrence.
    std::size_t begin;
};

// Splits at spaces from the offset `from`, which may lie inside a word when a name carries a
// suffix; the rest of that word is then the first token. A word made only of brackets gives an
// empty token, which later matches no kind of number.
std::vector<Token> tokens(std::string_view clause, std::size_t from) {
    std::vector<Token> list;
    std::size_t pos = from;
    while (pos < clause.size()) {
        while (pos < clause.size() && clause[pos] == ' ') ++pos;
        const std::size_t end = std::min(clause.find(' ', pos), clause.size());
        // Only spaces were left, so there is no further word.
        if (end == pos) break;
        std::string_view word = clause.substr(pos, end - pos);
        std::size_t begin = pos;
        while (!word.empty() && word.front() == '(') {
            word.remove_prefix(1);
            ++begin;
        }
        while (!word.empty() && (word.back() == ',' || word.back() == ':' || word.back() == ')'))
            word.remove_suffix(1);
        list.push_back({word, begin});
        pos = end;
    }
    return list;
}

// False for an empty text, so callers can pass an accepted one to std::stoi, which throws only if
// the number does not fit an int.
bool digits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The sign is required: "+2" gives 2 and "−10" gives -10, while "2" gives nothing and is left to
// be read as a value. The ASCII hyphen is not taken as a minus.
std::optional<std::int32_t> signedAmount(std::string_view s) {
    int sign = 1;
    if (s.starts_with("+"))
        s.remove_prefix(1);
    else if (s.starts_with(kMinus))
        s.remove_prefix(kMinus.size()), sign = -1;
    else
        return std::nullopt;
    if (!digits(s)) return std::nullopt;
    return sign * std::stoi(std::string(s));
}

std::optional<Stat> statNamed(std::string_view word) {
    for (Stat s : kStats)
        if (word == fieldLabel(captionField(s))) return s;
    return std::nullopt;
}

// Reads "2 × Erő + 5 − Ügyesség / 2" from the words; stops at a word that is neither a number,
// a statistic nor an operator, or after a word that ended its clause or a comma. `conditional`
// tells whether a comma stopped it and "ha" followed.
std::optional<Formula> readFormula(const std::vector<std::string_view>& words, bool& conditional) {
    // "2 × Erő + 5 − Ügyesség / 2" becomes three terms: factor 2 with Erő, factor 5 alone, and
    // factor -1 with Ügyesség and divisor 2.
    Formula f;
    std::int32_t sign = 1;
    bool expectOperand = true;
    conditional = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view w = words[i];
        bool last = false;
        if (!w.empty() && (w.back() == ',' || w.back() == '.' || w.back() == ';')) {
            // Has to be settled before the punctuation is cut off, as only a comma can introduce
            // the condition; "15, ha" sets it, "15. ha" does not.
            conditional = w.back() == ',' && i + 1 < words.size() && words[i + 1] == "ha";
            w.remove_suffix(1);
            last = true;
        }
        if (expectOperand) {
            Formula::Term term;
            if (digits(w))
                term.factor = std::stoi(std::string(w));
            else if (const auto s = statNamed(w))
                term.stat = s;
            else
                return std::nullopt;
            // The sign belongs to the operator read before this operand; a formula's first operand
            // has none and counts as positive.
            term.factor *= sign;
            f.terms.push_back(term);
            expectOperand = false;
        } else if (w == "+" || w == kMinus) {
            sign = w == "+" ? 1 : -1;
            expectOperand = true;
        } else if ((w == kTimes || w == "/") && i + 1 < words.size()) {
            // The right side is consumed here together with its operator, so its own trailing
            // punctuation needs the same treatment as above.
            std::string_view next = words[++i];
            if (!next.empty() && (next.back() == ',' || next.back() == '.' || next.back() == ';')) {
                conditional = next.back() == ',' && i + 1 < words.size() && words[i + 1] == "ha";
                next.remove_suffix(1);
                last = true;
            }
            Formula::Term& term = f.terms.back();
            // Division accepts only a number and multiplication only a statistic, once per term.
            // "2 × 3" or "Erő × 2" therefore rejects the whole formula instead of returning part
            // of it.
            if (w == "/" && digits(next))
                term.divisor = std::stoi(std::string(next));
            else if (const auto s = statNamed(next); w == kTimes && s && !term.stat)
                term.stat = s;
            else
                return std::nullopt;
        } else {
            // An ordinary word after a complete operand ends the formula, and what was read so far
            // is kept.
            break;
        }
        if (last) break;
    }
    // A formula that ends in "+" or "−" still waits for an operand and is refused.
    if (f.terms.empty() || expectOperand) return std::nullopt;
    return f;
}

// Unlike tokens(), leaves punctuation on the words, because readFormula needs it to see where the
// clause ends.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> list;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (end > pos) list.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return list;
}

// The first number after `from` in the clause, skipping the names listed with it.
Claim numberAfter(std::string_view clause, std::size_t from, const std::vector<Occurrence>& found) {
    // Stays a Mention if no token fits. Words that are no number are passed over, so names listed
    // together share what follows: in "Erő és Ügyesség +2" both get +2.
    Claim claim;
    for (const Token& t : tokens(clause, from)) {
        const bool inName = std::any_of(found.begin(), found.end(), [&](const Occurrence& o) {
            return t.begin >= o.begin && t.begin < o.end;
        });
        if (inName) continue;
        const std::string_view w = t.text;
        if (const auto change = signedAmount(w)) {
            claim.kind = Claim::Kind::Change;
            claim.change = *change;
            // "de 0 alá nem megy": the change stops at that value.
            if (const auto at = clause.find(" alá nem"); at != std::string_view::npos) {
                // Takes the word before " alá nem": in "−2, de 0 alá nem megy" that is "0". If no
                // space precedes it, rfind gives npos and the added 1 wraps to 0, the start of the
                // clause.
                const std::size_t start = clause.rfind(' ', at - 1) + 1;
                if (const auto floor = clause.substr(start, at - start); digits(floor))
                    claim.floor = std::stoi(std::string(floor));
            }
            return claim;
        }
        if (const auto dash = w.find(kDash); dash != std::string_view::npos &&
                                             digits(w.substr(0, dash)) &&
                                             digits(w.substr(dash + kDash.size()))) {
            claim.kind = Claim::Kind::Range;
            claim.low = std::stoi(std::string(w.substr(0, dash)));
            claim.high = std::stoi(std::string(w.substr(dash + kDash.size())));
            return claim;
        }
        // Must come before the plain value below, which would take the "15" of "15 × Erő" as the
        // whole claim. If the formula cannot be read, the number falls through to that check. A
        // condition after the formula is not considered here.
        if (digits(w) && clause.substr(t.begin + w.size()).starts_with(" " + std::string(kTimes))) {
            bool conditional = false;
            if (auto f = readFormula(words(clause.substr(t.begin)), conditional)) {
                claim.kind = Claim::Kind::Formula;
                claim.formula = std::move(*f);
                return claim;
            }
        }
        // Accepts "0", "0%" and "0/40" and keeps them as text; a number with a suffix, such as
        // "3-tól", is skipped.
        const std::size_t numberEnd = std::min(w.find_first_not_of("0123456789"), w.size());
        const std::string_view rest = w.substr(numberEnd);
        if ((numberEnd > 0 &&
             (rest.empty() || rest == "%" || (rest.starts_with("/") && digits(rest.substr(1))))) ||
            w == "immunis" || w == "változó") {
            claim.kind = Claim::Kind::Value;
            claim.value = std::string(w);
            return claim;
        }
    }
    return claim;
}

// The separators are dropped and leading spaces stay, which the later splitting skips. An empty
// piece between two separators is kept and simply holds no names.
std::vector<std::string_view> clauses(std::string_view text) {
    std::vector<std::string_view> list;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find_first_of(";.", pos), text.size());
        list.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return list;
}

bool covers(const Name& n, Element e) {
    switch (n.target) {
    case Target::Stat:
        // A statistic's name stands for its value and both limits alike; claimsAbout decides which
        // of the three the number belongs to.
        return (e.type == Type::Primary || e.type == Type::Minimum || e.type == Type::Maximum) &&
               n.index == e.index;
    case Target::Secondary:
        return e.type == Type::Secondary && n.index == e.index;
    case Target::Skill:
        return e.type == Type::Skill && n.index == e.index;
    case Target::Points:
        return e.type == Type::Points;
    case Target::TagPicks:
        return e.type == Type::TagPicks;
    case Target::AllPrimaries:
        return e.type == Type::Primary || e.type == Type::Minimum || e.type == Type::Maximum;
    case Target::AllMinimums:
        return e.type == Type::Minimum;
    case Target::AllSecondaries:
        return e.type == Type::Secondary;
    case Target::AllSkills:
    // Covers each skill whatever its statistic, as n.index is not compared.
    case Target::SkillsOf:
        return e.type == Type::Skill;
    }
    return false;
}

} // namespace

std::string Element::name() const {
    switch (type) {
    case Type::Primary:
        return std::string(fieldLabel(captionField(kStats[static_cast<std::size_t>(index)])));
    case Type::Minimum:
    case Type::Maximum:
        // Limits have no caption on the sheet that is used here, so they go by the name of the
        // counter that holds them.
        return std::string(kCounterNames[static_cast<std::size_t>(
            type == Type::Minimum ? minimumCounter(kStats[static_cast<std::size_t>(index)])
                                  : maximumCounter(kStats[static_cast<std::size_t>(index)]))]);
    case Type::Points:
        return "distributable points";
    case Type::TagPicks:
        return "tag slots";
    case Type::Secondary:
        return std::string(fieldLabel(captionField(static_cast<Secondary>(index))));
    case Type::Skill:
        return std::string(fieldLabel(captionField(skillAt(index))));
    }
    return {};
}

std::vector<Element> Element::all() {
    std::vector<Element> list;
    for (int i = 0; i < kStatCount; ++i) {
        list.push_back({Type::Primary, i});
        list.push_back({Type::Minimum, i});
        list.push_back({Type::Maximum, i});
    }
    // These two exist once, so their index stays 0 and is not read.
    list.push_back({Type::Points});
    list.push_back({Type::TagPicks});
    for (int i = 0; i < kSecondaryCount; ++i) list.push_back({Type::Secondary, i});
    for (int i = 0; i < kSkillCount; ++i) list.push_back({Type::Skill, i});
    return list;
}

std::int32_t Formula::operator()(const std::array<std::int32_t, kStatCount>& stats) const {
    std::int32_t sum = 0;
    for (const Term& t : terms) {
        std::int32_t value =
            t.factor * (t.stat ? stats[static_cast<std::size_t>(index(*t.stat))] : 1);
        // Each term is divided by itself, after its sign is applied, and C++ truncates toward
        // zero: with Erő 6 and Ügyesség 7, "2 × Erő + 5 − Ügyesség / 2" is 12 + 5 - 3 = 14.
        sum += value / t.divisor;
    }
    return sum;
}

// Returns the claims in the order of the text, one for each fitting occurrence, so a name that
// appears twice can give two. Empty means that the text says nothing of the element.
std::vector<Claim> claimsAbout(std::string_view explanation, Element element) {
    std::vector<Claim> claims;
    for (std::string_view clause : clauses(explanation)) {
        const std::vector<Occurrence> found = occurrences(clause);
        // A clause with "szerint" computes its values again; the statistic right before the word
        // is the one they follow.
        const std::size_t follows = clause.find(" szerint");
        std::optional<Stat> followed;
        const Occurrence* followedAt = nullptr;
        for (const Occurrence& o : found)
            if (follows != std::string_view::npos && o.end == follows &&
                o.name->target == Target::Stat) {
                followed = kStats[static_cast<std::size_t>(o.name->index)];
                // The address stays valid because `found` is not changed after this; it marks the
                // one occurrence that is a reason, not a claim.
                followedAt = &o;
            }
        for (const Occurrence& o : found) {
            if (&o == followedAt || !covers(*o.name, element)) continue;
            // A statistic inside a formula ("15 × Erő") is part of another value's claim.
            if (o.begin >= 3 && clause.substr(0, o.begin).ends_with(std::string(kTimes) + " "))
                continue;
            // Numbers in such a clause are not read. `follows` stays empty when no statistic
            // stands directly before the word.
            if (follows != std::string_view::npos) {
                Claim c;
                c.kind = Claim::Kind::Follows;
                c.follows = followed;
                claims.push_back(c);
                continue;
            }
            Claim c = numberAfter(clause, o.end, found);
            const bool limit = element.type == Type::Minimum || element.type == Type::Maximum;
            // Only a Minimum element gets here through this name, so the number needs no
            // "minimuma" beside it.
            if (o.name->target == Target::AllMinimums) {
                claims.push_back(c);
            } else if (c.kind == Claim::Kind::Range) {
                // "Erő 1–8" speaks of the limits, not of the present value: the Minimum and
                // Maximum elements each get the claim with both ends, and the Primary gets none.
                if (limit) claims.push_back(c);
            } else if (!limit) {
                claims.push_back(c);
            } else if (o.name->target == Target::Stat) {
                // "Erő +2, minimuma is +2": the limit's own word after the statistic's name.
                const std::string_view word =
                    element.type == Type::Minimum ? "minimuma" : "maximuma";
                // In "Erő +2, minimuma is +2" the Primary gets the first +2 and the Minimum the
                // second, while the Maximum gets no claim. The search runs from the name to the
                // end of the clause.
                if (const auto at = clause.find(word, o.end); at != std::string_view::npos)
                    claims.push_back(numberAfter(clause, at + word.size(), found));
            }
        }
    }
    return claims;
}

std::optional<Formula> formulaAfterEquals(std::string_view explanation) {
    const auto at = explanation.find(" = ");
    if (at == std::string_view::npos) return std::nullopt;
    bool conditional = false;
    // Skips the three bytes of " = ". The rest of the text is passed uncut, since readFormula
    // stops by itself at the first word that ends in ',', '.' or ';'.
    auto f = readFormula(words(explanation.substr(at + 3)), conditional);
    if (conditional) return std::nullopt;
    return f;
}

} // namespace duskarn::testing
