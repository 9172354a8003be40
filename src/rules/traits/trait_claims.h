#pragma once
// What each trait does, said once as data: every sentence of a trait's explanation is rendered
// from these claims, and a test holds each claim against the rules in every race, order of
// picks, tag and statistic change. A claim restates its numbers on purpose: it is what the
// player is told, and the rows must keep to it.

#include "sheet/elements.h"

#include <cstdint>
#include <initializer_list>
#include <span>

namespace duskarn {

// A set of traits, bit i for trait i.
using TraitSet = std::uint32_t;
constexpr TraitSet traitSet(std::initializer_list<Trait> traits) {
    TraitSet set = 0;
    for (Trait t : traits) set |= 1u << index(t);
    return set;
}
constexpr bool contains(TraitSet set, Trait trait) { return (set >> index(trait)) & 1u; }

// The values a claim is about: derived values (bit i for Secondary i), skills and statistics.
struct ClaimTargets {
    std::uint16_t values = 0;
    SkillSet skills = 0;
    std::uint8_t stats = 0;

    constexpr bool has(Secondary v) const { return (values >> index(v)) & 1u; }
    constexpr bool has(Skill s) const { return contains(skills, s); }
    constexpr bool has(Stat s) const { return (stats >> index(s)) & 1u; }
};
constexpr ClaimTargets onValues(std::initializer_list<Secondary> values) {
    ClaimTargets t;
    for (Secondary v : values) t.values = static_cast<std::uint16_t>(t.values | 1u << index(v));
    return t;
}
constexpr ClaimTargets onSkills(SkillSet skills) { return {.skills = skills}; }
constexpr ClaimTargets onStat(Stat stat) {
    return {.stats = static_cast<std::uint8_t>(1u << index(stat))};
}

struct Claim {
    enum class Kind : std::uint8_t {
        // While the trait is held, what a "+" or "-" press writes into each target:
        Adds,             // `amount` more than without the trait
        AddsNotBelowZero, // `amount` more, but not below 0
        Sets,             // `amount`
        SetsPerStrength,  // `amount` times Strength
        // What the trait's own pick does:
        RaisesStatistic,  // the statistic `amount` more, never stopped at its limit (which the
                          // sentence says when `pastLimit`); its minimum too when `locks`, so
                          // the points cannot be sold back
        TagPicks,         // `amount` more skills can be tagged while it is held
        FreeTag,          // the target skill is tagged for free and cannot be untagged
        HidesTagWhenFull, // picked with no tag left, the target's tag box stays hidden until a
                          // tag is released
        // What a pick leaves on a target's field until `until` (a pick of `pickedBy`, or the
        // trait's own when that is empty; while `with` is held):
        Lags,        // what it showed before the pick: it follows the statistic only later
        Exceeds,     // `amount` more than its formula gives
        LeavesOut,   // its formula without this trait's term
        OwnTermOnly, // its baseline and this trait's term alone: no tag, no other trait
        Plain,       // its bare formula: no race variant, no trait
    };
    enum class Until : std::uint8_t {
        Lasting,    // as long as the trait is held
        NextChange, // the next change of a statistic the target depends on
        Release,    // the trait's release
    };

    Trait trait;
    Kind kind;
    ClaimTargets targets;
    std::int8_t amount = 0;
    TraitSet pickedBy = 0;
    TraitSet with = 0;    // holds only while one of these is held too (none: always)
    TraitSet without = 0; // holds only while none of these is held
    Until until = Until::Lasting;
    bool locks = false;
    bool pastLimit = false; // RaisesStatistic: said to pass the statistic's limit

    constexpr bool atPick() const { return kind >= Kind::Lags; }
};

// Every claim, grouped by trait in trait order; within a trait, in the order its explanation
// says them.
extern const std::span<const Claim> kTraitClaims;

// The claims of one trait, in order.
std::span<const Claim> claimsOf(Trait trait);

} // namespace duskarn
