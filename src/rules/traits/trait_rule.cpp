#include "trait_rule.h"

#include "rules/allocation.h"
#include "rules/races/race_rule.h"
#include "trait_table.h"

#include <algorithm>

namespace duskarn {
namespace {

using Kind = ValueTerm::Kind;

void addStats(Sheet& sheet, const TraitRow& row, int sign) {
    for (Stat s : kStats)
        if (row.stat(s) != 0) sheet.addTo(valueField(s), sign * row.stat(s));
}

// A term written onto its field: an addition onto what the field shows, the rest in its place.
void writeTerm(Sheet& sheet, const ValueTerm& term) {
    const EditId field = valueField(term.value);
    switch (term.kind) {
    case Kind::None:
        return;
    case Kind::Add:
        return sheet.addTo(field, term.amount);
    case Kind::AddNotBelowZero:
        return sheet.setNumber(field, std::max(sheet.number(field) + term.amount, 0));
    case Kind::Override:
        return sheet.setNumber(field, term.amount);
    case Kind::PerStrength:
        return sheet.setNumber(field, term.amount * statValue(sheet, Stat::Strength));
    }
}

// The pick: the row's statistics and minimums, its terms and skill column onto what the fields
// show, its tag picks, then what it recomputes and its quirk.
void pick(Sheet& sheet, const TraitRow& row) {
    const Recomputation by{row.trait};
    addStats(sheet, row, 1);
    // Locked points raise the minimums, and keep other traits that lock points into the same
    // statistic out of reach while theirs would no longer fit.
    for (Stat s : kStats) {
        if (!row.locksPoints || row.stat(s) <= 0) continue;
        sheet.addToCounter(minimumCounter(s), row.stat(s));
        hideTraitsPast(sheet, s,
                       row.guardsAtUsualMaximum ? kUsualMaximum : sheet.counter(maximumCounter(s)),
                       row.trait);
    }
    for (const ValueTerm& term : row.values) writeTerm(sheet, term);
    for (int i = 0; i < kSkillCount; ++i)
        if (const std::int32_t m = row.skill(skillAt(i)); m != 0)
            sheet.addTo(valueField(skillAt(i)), m);
    sheet.addToCounter(Counter::TagSlots, row.tagPicks);
    for (const std::optional<Secondary> value : row.recomputes)
        if (value) recompute(sheet, *value, by);
    recomputeSkills(sheet, row.recomputesSkills, by);
    if (row.pick) row.pick(sheet, row);
}

// The release: the reset that follows replaces every field, so it does only what outlasts the
// reset: the tag picks go, and the working values are recomputed from the statistics taken back.
void release(Sheet& sheet, const TraitRow& row) {
    const Recomputation by{row.trait, true};
    sheet.addToCounter(Counter::TagSlots, -row.tagPicks);
    if (!row.recomputesSkills && !row.releaseRecomputes && !row.release) return;
    addStats(sheet, row, -1);
    recomputeSkills(sheet, row.recomputesSkills, by);
    if (row.releaseRecomputes) recompute(sheet, *row.releaseRecomputes, by);
    if (row.release) row.release(sheet, row);
}

void setOtherTraitsVisible(Sheet& sheet, Trait own, bool visible) {
    for (int i = 0; i < kTraitCount; ++i) {
        const Trait other = traitAt(i);
        // Hiding spares checked boxes; showing shows all, whatever the race offers.
        if (other != own && (visible || !sheet.checked(other)))
            sheet.setVisible(traitBox(other), visible);
    }
}

} // namespace

void traitRule(Sheet& sheet, Trait trait) {
    const bool picked = sheet.checked(trait);
    if (picked)
        pick(sheet, traitRow(trait));
    else
        release(sheet, traitRow(trait));

    const std::int32_t slots = sheet.counter(Counter::TraitSlots) + (picked ? -1 : 1);
    sheet.setCounter(Counter::TraitSlots, slots);
    if (picked) {
        if (slots == 0) setOtherTraitsVisible(sheet, trait, false);
    } else if (slots > 0) {
        setOtherTraitsVisible(sheet, trait, true);
        // The full reset: the race rule releases everything else, the other trait included.
        applyRace(sheet);
    }
}

} // namespace duskarn
