#include "trait_terms.h"

#include "baseline.h"

namespace duskarn {
namespace {

struct Column {
    Term term;
    Trait trait; // the box that must be checked; the own tag box for OwnTag
    std::array<std::int8_t, kSkillCount> amount;
};

using Amounts = std::array<std::int8_t, kSkillCount>;

constexpr Amounts uniform(std::int32_t amount) {
    Amounts a{};
    a.fill(static_cast<std::int8_t>(amount));
    return a;
}

// Amounts per skill, Small weapons ... Survival in skill order, in the order they are added.
// clang-format off
constexpr std::array<Column, 6> kColumns{{
    {OwnTag, Trait{}, uniform(kTagBonus)},
    {JoTermeszetu, Trait::JoTermeszetu,
     {-10, -10, -10, -10, -10, 0, 20, 20, 0, 0, 0, 0, 0, 0, 0, 20, 20, 0, 0}},
    {Kepzett, Trait::Kepzett, uniform(kKepzettSkill)},
    {Aldott, Trait::Aldott, uniform(kAldottSkill)},
    {Technomagus, Trait::Technomagus, {0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 15, 15, 0, 0, 0, 0, 0}},
    {Lapatkezu, Trait::Lapatkezu,
     {-20, 0, 0, 0, 0, 0, -20, -20, 0, -20, 0, 0, -20, -20, 0, 0, 0, 0, 0}},
}};
// clang-format on

} // namespace

std::int32_t skillModifier(Term column, Skill skill) {
    for (const Column& c : kColumns)
        if (c.term == column) return c.amount[static_cast<std::size_t>(index(skill))];
    return 0;
}

void recomputeSkill(Sheet& sheet, Skill skill, Terms terms) {
    std::int32_t& working = sheet.counter(workingValue(skill));
    working = skillBaseline(sheet, skill);
    for (const Column& c : kColumns) {
        if (!(terms & c.term)) continue;
        const BoxId box = c.term == OwnTag ? tagBox(skill) : traitBox(c.trait);
        if (sheet.checked(box)) working += c.amount[static_cast<std::size_t>(index(skill))];
    }
    sheet.setNumber(valueField(skill), working);
}

void recomputeSkillsOf(Sheet& sheet, Stat stat, Terms terms) {
    for (int i = 0; i < kSkillCount; ++i)
        if (skillDependsOn(skillAt(i), stat)) recomputeSkill(sheet, skillAt(i), terms);
}

} // namespace duskarn
