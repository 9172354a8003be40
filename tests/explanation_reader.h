#pragma once
// Reads what an explanation says about one element of the sheet, by the words the explanations
// use: a value's name and then its change ("Erő +2"), its new text ("Méregellenállás 0"), its
// limits ("Erő 1–8") or a formula ("Teherbírás csak 15 × Erő"); "minimuma" or "maximuma" after a
// statistic's name for its limit; "minden képesség", "minden minimum", "minden másodlagos
// képesség" and "minden képzettség" for a whole family. A clause (up to ';' or '.') with
// "szerint" says that its values are computed again by their rule; "az új Erő szerint" names the
// statistic they follow, and "Ügyesség-alapú képzettségek" the skills that do so.

#include "sheet/elements.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duskarn::testing {

struct Element {
    enum class Type { Primary, Minimum, Maximum, Points, TagPicks, Secondary, Skill } type;
    int index = 0; // the statistic, secondary statistic or skill

    std::string name() const;
    // Every element a trait or a race can change.
    static std::vector<Element> all();
};

// A formula as a player reads it: "2 × Erő + 5", "5 + Ügyesség / 2".
struct Formula {
    struct Term {
        std::int32_t factor = 1; // with its sign
        std::optional<Stat> stat;
        std::int32_t divisor = 1; // integer division, remainder dropped
    };
    std::vector<Term> terms;

    std::int32_t operator()(const std::array<std::int32_t, kStatCount>& stats) const;
};

struct Claim {
    enum class Kind {
        Mention, // named without a number
        Change,  // "+2": the value moves by this much
        Value,   // "0", "0%", "immunis": the value's new text
        Range,   // "1–8": the statistic's minimum and maximum
        Formula, // "15 × Erő": the value as computed from the statistics
        Follows, // computed again by its rule, following `follows` if named
    } kind = Kind::Mention;
    std::int32_t change = 0;
    std::optional<std::int32_t> floor; // a change that stops there: "de 0 alá nem megy"
    std::string value;
    std::int32_t low = 0, high = 0;
    Formula formula;
    std::optional<Stat> follows;

    bool carriesNumber() const { return kind != Kind::Mention && kind != Kind::Follows; }
};

std::vector<Claim> claimsAbout(std::string_view explanation, Element element);

// The formula after " = " up to the end of its clause ("Életerő (HP) = Erő + 2 × Állóképesség +
// 15."), or nothing when there is none or it holds only on a condition (", ha ...").
std::optional<Formula> formulaAfterEquals(std::string_view explanation);

} // namespace duskarn::testing
