/*
 * Holds the constant table of what each trait is said to do and hands it out either whole or one
 * trait at a time. The table is built at compile time and not changed afterwards, so callers get
 * views into it rather than copies. Lookup by trait is a binary search, which works only because
 * the entries are sorted by trait index; a compile-time check guards that order. Nothing here
 * touches a sheet or applies an effect: the entries are plain data that restate amounts,
 * conditions and durations.
 */
#include "trait_claims.h"

#include "rules/baseline.h"

#include <algorithm>
#include <array>

namespace duskarn {
namespace {

using K = Claim::Kind;
using U = Claim::Until;
using S = Secondary;
using T = Trait;
using enum Skill;

// Shared by several Lapatkezu entries so that they name the same skills. The entry for a pick of
// Aldott masks SmallWeapons out, because that pick still counts the Lapatkezu term on this one
// skill.
constexpr SkillSet kFineWork =
    skillSet({SmallWeapons, FirstAid, Doctoring, LockOpening, Sciences, Repair});
// Every derived value with a formula of the statistics, but Skill points per level.
constexpr ClaimTargets kFormulaValues =
    onValues({S::HitPoints, S::CarryingCapacity, S::ActionPoints, S::StartingValue,
              S::StrengthBonus, S::CriticalChance, S::HealingRate, S::PoisonResistance,
              S::RadiationResistance, S::BaseArmourLevel, S::HitPointsPerLevel});

// Fields left out take their defaults: no `until` means as long as the trait is held, and an empty
// `pickedBy` means the trait's own pick. Where another trait changes the outcome, the claim is
// split into entries with opposite conditions: Derengo adds 50 to radiation resistance without
// GyorsAnyagcsere, but with it the 50 stays only until the next change. The stats mask 0x7f sets
// bits 0 to 6, so Aldott raises all seven statistics. A new entry must stand beside its trait's
// others, at the place where its sentence should be read.
constexpr auto kClaims = std::to_array<Claim>({
    {.trait = T::GyorsAnyagcsere,
     .kind = K::Adds,
     .targets = onValues({S::HealingRate}),
     .amount = 2},
    {.trait = T::GyorsAnyagcsere,
     .kind = K::Sets,
     .targets = onValues({S::PoisonResistance, S::RadiationResistance}),
     .amount = 0},

    {.trait = T::Tagbaszakadt,
     .kind = K::RaisesStatistic,
     .targets = onStat(Stat::Strength),
     .amount = 2,
     .locks = true},
    {.trait = T::Tagbaszakadt,
     .kind = K::Adds,
     .targets = onValues({S::ActionPoints}),
     .amount = -2},
    {.trait = T::Tagbaszakadt,
     .kind = K::Lags,
     .targets = onValues({S::CarryingCapacity}),
     .until = U::NextChange},

    {.trait = T::Cingar,
     .kind = K::RaisesStatistic,
     .targets = onStat(Stat::Dexterity),
     .amount = 1,
     .locks = true},
    {.trait = T::Cingar,
     .kind = K::SetsPerStrength,
     .targets = onValues({S::CarryingCapacity}),
     .amount = 15},

    {.trait = T::Fineszes, .kind = K::Adds, .targets = onValues({S::CriticalChance}), .amount = 10},

    {.trait = T::Kamikaze, .kind = K::Adds, .targets = onValues({S::StartingValue}), .amount = 5},
    {.trait = T::Kamikaze, .kind = K::Sets, .targets = onValues({S::BaseArmourLevel}), .amount = 0},

    {.trait = T::Nehezkezu, .kind = K::Adds, .targets = onValues({S::StrengthBonus}), .amount = 4},

    {.trait = T::JoTermeszetu,
     .kind = K::Adds,
     .targets = onSkills(skillSet({FirstAid, Doctoring, Speech, Trading})),
     .amount = 20},
    {.trait = T::JoTermeszetu,
     .kind = K::Adds,
     .targets =
         onSkills(skillSet({SmallWeapons, BigWeapons, EnergyWeapons, FistFighting, CloseCombat})),
     .amount = -10},

    {.trait = T::Kepzett, .kind = K::Adds, .targets = onSkills(kEverySkill), .amount = 10},
    {.trait = T::Kepzett,
     .kind = K::Adds,
     .targets = onValues({S::SkillPointsPerLevel}),
     .amount = 5},

    {.trait = T::Aldott,
     .kind = K::RaisesStatistic,
     .targets = {.stats = 0x7f},
     .amount = 1,
     .locks = true,
     .pastLimit = true},
    {.trait = T::Aldott, .kind = K::Adds, .targets = onSkills(kEverySkill), .amount = -10},
    {.trait = T::Aldott,
     .kind = K::Adds,
     .targets = onValues({S::SkillPointsPerLevel}),
     .amount = -5},
    {.trait = T::Aldott, .kind = K::Plain, .targets = kFormulaValues, .until = U::NextChange},
    {.trait = T::Aldott,
     .kind = K::Plain,
     .targets = onValues({S::GasResistance, S::ElectricityResistance}),
     .until = U::Release},

    {.trait = T::Derengo,
     .kind = K::Adds,
     .targets = onValues({S::RadiationResistance}),
     .amount = 50,
     .without = traitSet({T::GyorsAnyagcsere})},
    {.trait = T::Derengo,
     .kind = K::Exceeds,
     .targets = onValues({S::RadiationResistance}),
     .amount = 50,
     .with = traitSet({T::GyorsAnyagcsere}),
     .until = U::NextChange},

    {.trait = T::Technomagus,
     .kind = K::Adds,
     .targets = onSkills(skillSet({LockOpening, Sciences, Repair})),
     .amount = 15},
    {.trait = T::Technomagus,
     .kind = K::RaisesStatistic,
     .targets = onStat(Stat::Perception),
     .amount = -1,
     .pastLimit = true},
    {.trait = T::Technomagus,
     .kind = K::Lags,
     .targets = {.values = onValues({S::StartingValue}).values,
                 .skills = skillSet({FirstAid, Doctoring, Traps, Driving})},
     .until = U::NextChange},
    {.trait = T::Technomagus,
     .kind = K::LeavesOut,
     .targets = onSkills(skillSet({LockOpening})),
     .pickedBy = traitSet({T::Cingar, T::Aldott}),
     .until = U::NextChange},

    {.trait = T::Vegyibor,
     .kind = K::Adds,
     .targets = onValues({S::BaseArmourLevel}),
     .amount = 10,
     .without = traitSet({T::Kamikaze})},
    {.trait = T::Vegyibor,
     .kind = K::Sets,
     .targets = onValues({S::BaseArmourLevel}),
     .amount = 0,
     .with = traitSet({T::Kamikaze})},
    {.trait = T::Vegyibor,
     .kind = K::LeavesOut,
     .targets = onValues({S::BaseArmourLevel}),
     .pickedBy = traitSet({T::Cingar}),
     .until = U::NextChange},

    {.trait = T::Lapatkezu,
     .kind = K::FreeTag,
     .targets = onSkills(skillSet({FistFighting})),
     .amount = 1},
    {.trait = T::Lapatkezu, .kind = K::Adds, .targets = onSkills(kFineWork), .amount = -20},
    {.trait = T::Lapatkezu,
     .kind = K::OwnTermOnly,
     .targets = onSkills(kFineWork),
     .until = U::NextChange},
    {.trait = T::Lapatkezu,
     .kind = K::LeavesOut,
     .targets = onSkills(skillSet({LockOpening})),
     .pickedBy = traitSet({T::Cingar, T::Technomagus}),
     .until = U::NextChange},
    {.trait = T::Lapatkezu,
     .kind = K::LeavesOut,
     .targets = onSkills(kFineWork & ~skillSet({SmallWeapons})),
     .pickedBy = traitSet({T::Aldott}),
     .until = U::NextChange},

    {.trait = T::Szeliditett,
     .kind = K::RaisesStatistic,
     .targets = onStat(Stat::Intelligence),
     .amount = 1,
     .pastLimit = true},
    {.trait = T::Szeliditett,
     .kind = K::AddsNotBelowZero,
     .targets = onValues({S::StrengthBonus}),
     .amount = -2},
    {.trait = T::Szeliditett,
     .kind = K::LeavesOut,
     .targets = onValues({S::StrengthBonus}),
     .pickedBy = traitSet({T::Tagbaszakadt, T::Nehezkezu}),
     .until = U::NextChange},

    {.trait = T::BetaSzoftver, .kind = K::TagPicks, .targets = {}, .amount = 1},
    {.trait = T::BetaSzoftver,
     .kind = K::HidesTagWhenFull,
     .targets = onSkills(skillSet({Sciences}))},
});

// The comparison looks at the trait index alone and is strict, so neighbours with the same trait
// pass and a trait can have several entries. The order of entries within one trait is not checked
// here; moving them still builds but changes the order in which the explanation reads.
constexpr bool inTraitOrder() {
    return std::is_sorted(kClaims.begin(), kClaims.end(), [](const Claim& a, const Claim& b) {
        return index(a.trait) < index(b.trait);
    });
}
static_assert(inTraitOrder(), "a trait's claims stand together, in trait order");

} // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would stay private to this file. The span points at the static table, so it stays valid for
// the whole run.
const std::span<const Claim> kTraitClaims{kClaims};

std::span<const Claim> claimsOf(Trait trait) {
    // Only the probe's trait takes part in the comparison; its kind and targets merely complete
    // the object. The result is the half-open run of equal traits: two GyorsAnyagcsere entries and
    // three Tagbaszakadt entries come first, so Cingar gets positions 5 up to but not including 7.
    // A trait with no entry gets two equal iterators, hence an empty span.
    const auto [first, last] = std::equal_range(
        kClaims.begin(), kClaims.end(), Claim{.trait = trait, .kind = K::Adds, .targets = {}},
        [](const Claim& a, const Claim& b) { return index(a.trait) < index(b.trait); });
    return {first, last};
}

} // namespace duskarn
