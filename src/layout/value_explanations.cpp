// What the primary statistics are and what follows from them, how every secondary statistic and
// skill is computed, and what the buttons, tag boxes and points do. Formulas come from the
// baseline tables, race differences from the race profiles.

#include "explanation_parts.h"
#include "explanation_phrases.h"
#include "rules/allocation.h"
#include "rules/skills/tag_rule.h"
#include "rules/traits/trait_table.h"
#include "sheet/texts.h"

#include <algorithm>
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

// The values whose formula reads the statistic.
std::string followers(Stat stat) {
    std::vector<std::string> names;
    for (int i = 0; i < kSecondaryCount; ++i)
        if (secondaryDependsOn(static_cast<Secondary>(i), stat))
            names.push_back(std::string(spokenName(static_cast<Secondary>(i))));
    for (int i = 0; i < kSkillCount; ++i)
        if (skillDependsOn(skillAt(i), stat)) names.push_back(std::string(nameOf(skillAt(i))));
    return listed(names);
}

std::string healingSteps() {
    std::string text = cat(
        {number(kHealingRateSteps.front().fromEndurance - 1), "-ig ", number(kHealingRateBelow)});
    for (std::size_t i = 0; i < kHealingRateSteps.size(); ++i) {
        const HealingRateStep& step = kHealingRateSteps[i];
        text += i + 1 == kHealingRateSteps.size() ? " és " : ", ";
        text += cat({fromNumber(step.fromEndurance), " ", number(step.rate)});
    }
    return text;
}

// "kétszerese": a whole taken `weight` times.
std::string timesWord(std::int32_t weight) {
    constexpr std::string_view kMultipleWords[] = {
        "",          "",           "kétszerese", "háromszorosa", "négyszerese",
        "ötszöröse", "hatszorosa", "hétszerese"};
    if (weight > 1 && weight < static_cast<std::int32_t>(std::size(kMultipleWords)))
        return std::string(kMultipleWords[weight]);
    return multipleOf(weight);
}

// "az Állóképesség kétszerese": a statistic taken `weight` times.
std::string weighted(std::int32_t weight, Stat stat) {
    const std::string name = withArticle(nameOf(stat));
    return weight == 1 ? name : cat({name, " ", timesWord(weight)});
}

// A linear formula in words, a sum read term by term without stacked possessives: "az Erő,
// plusz az Állóképesség kétszerese, plusz 15"; statistics taken alike as their sum's multiple:
// "az Érzékelés és az Ügyesség összegének kétszerese".
std::string inWords(const LinearFormula& formula) {
    std::vector<std::string> names;
    std::vector<std::string> terms;
    std::int32_t sharedWeight = 0;
    bool alike = true;
    for (Stat s : kStats)
        if (formula[s] != 0) {
            names.push_back(withArticle(nameOf(s)));
            terms.push_back(weighted(formula[s], s));
            alike = alike && (sharedWeight == 0 || sharedWeight == formula[s]);
            sharedWeight = formula[s];
        }
    if (alike && sharedWeight > 1 && names.size() > 1)
        terms = {cat({listed(names), " összegének ", timesWord(sharedWeight)})};
    if (formula.constant != 0) terms.push_back(number(formula.constant));
    // One term alone reads as what the value equals, unless it is a multiple.
    if (terms.size() == 1 && formula.constant == 0 && sharedWeight > 1) return terms.front();
    if (terms.size() == 1) return cat({"annyi, mint ", terms.front()});
    std::string text = terms.front();
    for (std::size_t i = 1; i < terms.size(); ++i) text += cat({", plusz ", terms[i]});
    return text;
}

// Whether some race writes the value its own way.
bool anyRaceVariant(Secondary value) {
    return std::any_of(kRaceProfiles.begin(), kRaceProfiles.end(),
                       [&](const RaceProfile& race) { return raceVariant(race, value); });
}

std::string formulaOf(Secondary value) {
    const SecondaryFormula& f = secondaryFormula(value);
    const std::string input = withArticle(nameOf(inputOf(f)));
    switch (f.derivation) {
    case Derivation::Sum:
    case Derivation::Copy:
        return inWords(f.terms);
    case Derivation::HalfTable:
        return cat({number(f.terms.constant), ", plusz ", input, " fele lefelé kerekítve, ha ",
                    input, " ", number(kTableFirst), " és ", number(kTableLast),
                    " között van; máskor az előző érték marad"});
    case Derivation::StrengthBonus:
        return cat({input, " mínusz ", number(kStrengthBonusOffset), ", ha ", input, " legalább ",
                    number(kStrengthBonusFrom), ", különben ", number(kStrengthBonusBelow)});
    case Derivation::HealingRate:
        return cat({input, " szerint ", healingSteps()});
    case Derivation::Word:
        return cat({anyRaceVariant(value) ? "alapesetben " : "mindig ", f.word});
    }
    return {};
}

// The races that write the value in their own way: "Ghoul +30; Robot immunis".
std::string raceVariants(Secondary value) {
    std::vector<Worded> items;
    for (int r = 0; r < kRaceCount; ++r)
        if (const auto variant = raceVariant(kRaceProfiles[static_cast<std::size_t>(r)], value))
            items.push_back({std::string(raceName(r)), *variant});
    if (items.empty()) return {};
    return cat({" Fajonként: ", groupedWords(items, "; "), "."});
}

// The traits whose pick changes a value or a skill: " Módosító jellemvonás: Tagbaszakadt és
// Kamikaze."
template <typename Changes>
std::string traitTerms(Changes changes) {
    std::vector<std::string> names;
    for (const TraitRow& row : kTraitRows)
        if (changes(row)) names.push_back(std::string(nameOf(row.trait)));
    if (names.empty()) return {};
    return cat({" Módosító jellemvonás: ", listed(names), "."});
}

} // namespace

std::string statistic(Stat stat) {
    return cat({nameOf(stat), ": ", kStatMeanings[static_cast<std::size_t>(index(stat))],
                ". Ettől függ: ", followers(stat), "."});
}

std::string descriptor(Stat stat) {
    return cat({capitalised(withArticle(nameOf(stat))),
                " szavas minősítése: ", number(kLowestDescribed), " és ", number(kHighestDescribed),
                " között minden értéknek saját megnevezése van, a „", kDescriptorWords.front(),
                "”-tól a „", kDescriptorWords.back(), "”-ig; ", number(kLowestDescribed),
                " alatt és ", number(kHighestDescribed), " fölött a minősítés marad, ami volt."});
}

std::string raiseButton(Stat stat) {
    return cat({nameOf(stat), " ", signedNumber(kAllocationStep), " egy elosztható ", kPoint.forOne,
                ", a faj maximumáig."});
}

std::string lowerButton(Stat stat) {
    return cat({nameOf(stat), " ", signedNumber(-kAllocationStep), ", a ", kPoint.one,
                " visszakerül az elosztható ", kPoint.many,
                " közé; a minimumnál lejjebb nem megy."});
}

std::string secondary(Secondary value) {
    return cat({spokenName(value), ": ", formulaOf(value), ".", raceVariants(value),
                traitTerms([&](const TraitRow& row) { return row.term(value) != nullptr; })});
}

std::string skill(Skill skill) {
    return cat({nameOf(skill), ": ", inWords(skillFormula(skill)), "; megjelölve ",
                signedNumber(kTagBonus), ".",
                traitTerms([&](const TraitRow& row) { return row.skill(skill) != 0; })});
}

std::string tagLimit() {
    return cat({"Legfeljebb ", number(kTagPicks), " képzettség jelölhető meg (",
                withArticle(nameOf(Trait::BetaSzoftver)), "rel ",
                number(kTagPicks + traitRow(Trait::BetaSzoftver).tagPicks), "; ",
                withArticle(nameOf(Trait::Lapatkezu)), " által ingyen megjelölt ",
                nameOf(Skill::FistFighting), " ebbe nem számít bele)"});
}

std::string tagBox(Skill skill) {
    return cat({nameOf(skill), " megjelölése: a képzettség ", signedNumber(kTagBonus), ". ",
                tagLimit(), "."});
}

std::string points() {
    return cat({"Az elosztható ", kPoint.many,
                ": a „+” gomb elvesz belőlük egyet, a „-” gomb visszaad egyet. Kezdetben annyi "
                "van, amennyit a faj ad."});
}

} // namespace duskarn::layout::explain
