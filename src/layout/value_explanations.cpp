// What the primary statistics are and what follows from them, how every secondary statistic and
// skill is computed, and what the buttons, tag boxes and points do. Formulas come from the
// baseline tables, race differences from the race profiles.

#include "explanation_parts.h"
#include "explanation_phrases.h"
#include "rules/allocation.h"
#include "rules/trait_terms.h"
#include "sheet/texts.h"

#include <array>

namespace duskarn::layout::explain {
namespace {

// What each primary statistic stands for, in statistic order.
constexpr std::array<std::string_view, kStatCount> kStatMeanings{
    "testi erő és izomzat",
    "látás, hallás és éberség",
    "szívósság és kitartás",
    "megjelenés és meggyőzőerő",
    "ész, tudás és gyors felfogás",
    "mozgékonyság, kézügyesség és reflexek",
    "a sors kegye",
};

const RaceProfile& reference() { return kRaceProfiles[static_cast<std::size_t>(Race::Ember)]; }

// The values whose formula reads the statistic.
std::string followers(Stat stat) {
    std::vector<std::string> names;
    for (int i = 0; i < kSecondaryCount; ++i)
        if (secondaryDependsOn(static_cast<Secondary>(i), stat))
            names.push_back(std::string(nameOf(static_cast<Secondary>(i))));
    for (int i = 0; i < kSkillCount; ++i)
        if (skillDependsOn(skillAt(i), stat)) names.push_back(std::string(nameOf(skillAt(i))));
    return listed(names);
}

std::string healingSteps() {
    std::string text = cat({"legfeljebb ", number(kHealingRateSteps.front().fromEndurance - 1),
                            ": ", number(kHealingRateBelow)});
    for (std::size_t i = 0; i < kHealingRateSteps.size(); ++i) {
        const HealingRateStep& step = kHealingRateSteps[i];
        text += "; ";
        if (i + 1 == kHealingRateSteps.size())
            text += cat({"legalább ", number(step.fromEndurance)});
        else if (const int last = kHealingRateSteps[i + 1].fromEndurance - 1;
                 last == step.fromEndurance)
            text += number(last);
        else
            text += cat({number(step.fromEndurance), "\u2013", number(last)});
        text += cat({": ", number(step.rate)});
    }
    return text;
}

std::string formulaOf(Secondary value) {
    const SecondaryFormula& f = secondaryFormula(value);
    const std::string_view input = nameOf(inputOf(f));
    switch (f.derivation) {
    case Derivation::Sum:
    case Derivation::Copy:
        return cat({" = ", formulaText(f.terms)});
    case Derivation::HalfTable:
        return cat({" = ", number(f.terms.constant), " + ", input, " / ", number(kTableDivisor),
                    ", lefelé kerekítve"});
    case Derivation::StrengthBonus:
        return cat({" = ", input, " \u2212 ", number(kStrengthBonusOffset), ", ha ",
                    withArticle(input), " legalább ", number(kStrengthBonusFrom), ", különben ",
                    number(kStrengthBonusBelow)});
    case Derivation::HealingRate:
        return cat({" ", withArticle(input), " szerint: ", healingSteps()});
    case Derivation::Word:
        return cat({": ", f.word});
    }
    return {};
}

// The races that write the value in their own way: "Ghoul +30; Robot immunis".
std::string raceVariants(Secondary value) {
    std::vector<Worded> items;
    for (int r = 0; r < kRaceCount; ++r)
        if (const auto variant = raceVariant(kRaceProfiles[static_cast<std::size_t>(r)], value))
            items.push_back({std::string(nameOf(static_cast<Race>(r))), *variant});
    if (items.empty()) return {};
    return cat({" Fajonként: ", groupedWords(items, "; "), "."});
}

} // namespace

std::string statistic(Stat stat) {
    return cat({nameOf(stat), ": ", kStatMeanings[static_cast<std::size_t>(index(stat))],
                ". Ettől függ: ", followers(stat), "."});
}

std::string descriptor(Stat stat) {
    std::string scale;
    for (std::string_view word : kDescriptorWords) scale += cat({scale.empty() ? "" : ", ", word});
    return cat({capitalised(withArticle(nameOf(stat))), " szóban (", number(kLowestDescribed),
                "\u2013", number(kHighestDescribed), "): ", scale, ". ", statistic(stat)});
}

std::string raiseButton(Stat stat) {
    return cat({nameOf(stat), " ", signedNumber(kAllocationStep),
                " az elosztható karakterpontokból, legfeljebb a faj maximumáig. ",
                statistic(stat)});
}

std::string lowerButton(Stat stat) {
    return cat({nameOf(stat), " ", signedNumber(-kAllocationStep),
                ", a pont visszakerül az elosztható karakterpontok közé; a minimum alá nem megy. ",
                statistic(stat)});
}

std::string secondary(Secondary value) {
    return cat({nameOf(value), formulaOf(value), ".", raceVariants(value)});
}

std::string skill(Skill skill) {
    return cat({nameOf(skill), " = ", formulaText(skillFormula(skill)), "; megjelölve ",
                signedNumber(kTagBonus), "."});
}

std::string tagBox(Skill skill) {
    return cat({nameOf(skill), " megjelölése: ", signedNumber(kTagBonus), ". Legfeljebb ",
                number(kTagPicks),
                " képzettség jelölhető meg; ha elfogytak, a többi négyzet eltűnik."});
}

std::string points() {
    std::vector<Worded> others;
    for (int r = 0; r < kRaceCount; ++r)
        if (const RaceProfile& race = kRaceProfiles[static_cast<std::size_t>(r)];
            race.points != reference().points)
            others.push_back({std::string(nameOf(static_cast<Race>(r))), number(race.points)});
    std::string text = cat({fieldLabel(kPointsCaption),
                            ": a „+” gombok ezekből emelik a "
                            "képességeket, a „-” gombok visszaadják őket. Kezdetben ",
                            number(reference().points)});
    if (!others.empty()) text += cat({"; ", groupedWords(others, ", ")});
    return text + ".";
}

} // namespace duskarn::layout::explain
