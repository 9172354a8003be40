/*
 * Turns the trait table's rows into numbers: terms of held traits are filtered by who recomputes,
 * then folded onto a base. Derived values share one filter, forEachTerm, and the functions built
 * on it only read the sheet. Skills have their own filter, and recomputeSkill writes its result
 * back.
 */
#include "trait_terms.h"

#include "baseline.h"
#include "rules/traits/trait_table.h"

#include <algorithm>

namespace duskarn {
namespace {

using Kind = ValueTerm::Kind;

// The terms of the held traits on a value that this recomputation applies, in trait order.
template <typename Visit>
void forEachTerm(const Sheet& sheet, Secondary value, Recomputation by, Visit visit) {
    for (int i = 0; i < kTraitCount; ++i) {
        const TraitRow& row = traitRow(traitAt(i));
        const ValueTerm* term = row.term(value);
        if (!term || !sheet.checked(row.trait)) continue;
        // Only another trait's pick drops such a term; a button, a release or the row's own pick
        // keeps it.
        if (term->lostInOtherPicks && by.trait && !by.release && by.trait != row.trait) continue;
        visit(*term);
    }
}

bool appliesToSkill(const TraitRow& row, Skill skill, Recomputation by) {
    // For another trait, a release drops the row's whole skill column, while a pick drops just the
    // listed skills.
    if (!by.trait || by.trait == row.trait) return true;
    return by.release ? !row.lostInReleases : !contains(row.skillsLostInOtherPicks, skill);
}

} // namespace

bool anyTerm(const Sheet& sheet, Secondary value, Recomputation by) {
    bool any = false;
    forEachTerm(sheet, value, by, [&](const ValueTerm&) { any = true; });
    return any;
}

std::int32_t adjusted(const Sheet& sheet, Secondary value, std::int32_t base, Recomputation by) {
    // Separate passes keep trait order from changing the sum: base 1 with +4 and a floored -2
    // gives 3, whereas flooring first would give 4.
    forEachTerm(sheet, value, by, [&](const ValueTerm& t) {
        if (t.kind == Kind::Add) base += t.amount;
    });
    forEachTerm(sheet, value, by, [&](const ValueTerm& t) {
        if (t.kind == Kind::AddNotBelowZero) base = std::max(base + t.amount, 0);
    });
    // Replacements run last and discard the sums above; among several, the last in trait order
    // wins.
    forEachTerm(sheet, value, by, [&](const ValueTerm& t) {
        if (t.kind == Kind::Override) base = t.amount;
        if (t.kind == Kind::PerStrength) base = t.amount * statValue(sheet, Stat::Strength);
    });
    return base;
}

std::optional<std::int32_t> heldOverride(const Sheet& sheet, Secondary value, Recomputation by) {
    std::optional<std::int32_t> replaced;
    forEachTerm(sheet, value, by, [&](const ValueTerm& t) {
        if (t.kind == Kind::Override) replaced = t.amount;
    });
    return replaced;
}

void recomputeSkill(Sheet& sheet, Skill skill, Recomputation by) {
    // A reference into the sheet, restarted from the baseline so earlier bonuses do not pile up.
    std::int32_t& working = sheet.counter(workingValue(skill));
    working = skillBaseline(sheet, skill);
    if (sheet.checked(tagBox(skill))) working += kTagBonus;
    for (int i = 0; i < kTraitCount; ++i) {
        const TraitRow& row = traitRow(traitAt(i));
        if (sheet.checked(row.trait) && appliesToSkill(row, skill, by)) working += row.skill(skill);
    }
    sheet.setNumber(valueField(skill), working);
}

void recomputeSkillsOf(Sheet& sheet, Stat stat, Recomputation by) {
    for (int i = 0; i < kSkillCount; ++i)
        if (skillDependsOn(skillAt(i), stat)) recomputeSkill(sheet, skillAt(i), by);
}

} // namespace duskarn
