#include "trait_table.h"

#include "rules/allocation.h"
#include "rules/baseline.h"
#include "rules/trait_terms.h"

namespace duskarn {
namespace {

using Kind = ValueTerm::Kind;
using OnPick = ValueTerm::OnPick;

// --- Quirks: what a trait's own pick or release does beyond its columns ----------------------

Recomputation byThis(Sheet& sheet, const TraitRow& row) {
    return sheet.checked(row.trait) ? Recomputation::byPick(row.trait)
                                    : Recomputation::byRelease(row.trait);
}

// "Tagbaszakadt": what depends on Strength, but Carrying capacity keeps its value.
void recomputeAfterStrength(Sheet& sheet, const TraitRow& row) {
    const auto by = Recomputation::byPick(row.trait);
    recompute(sheet, Secondary::HitPoints, by);
    recompute(sheet, Secondary::StrengthBonus, by);
    recomputeSkillsOf(sheet, Stat::Strength, by);
}

// "Cingár": Action points and the skills of Dexterity; Base armour level becomes a copy of
// Dexterity's text, or the override of a held trait, with no addition and no working value.
void recomputeAfterDexterity(Sheet& sheet, const TraitRow& row) {
    const auto by = Recomputation::byPick(row.trait);
    recompute(sheet, Secondary::ActionPoints, by);
    const EditId armour = valueField(Secondary::BaseArmourLevel);
    if (const auto replaced = heldOverride(sheet, Secondary::BaseArmourLevel, by))
        sheet.setNumber(armour, *replaced);
    else
        sheet.setText(armour, sheet.text(valueField(Stat::Dexterity)));
    recomputeSkillsOf(sheet, Stat::Dexterity, by);
}

// "Áldott": every derived value back to its plain baseline, with no race variant and no other
// trait's term, then Skill points per level (without a working value) and every skill.
void recomputeFromBaselines(Sheet& sheet, const TraitRow& row) {
    const auto by = Recomputation::byPick(row.trait);
    for (int i = index(Secondary::HitPoints); i <= index(Secondary::HitPointsPerLevel); ++i)
        writeBaseline(sheet, static_cast<Secondary>(i));
    const Secondary perLevel = Secondary::SkillPointsPerLevel;
    sheet.setNumber(valueField(perLevel),
                    adjusted(sheet, perLevel, baselineSum(sheet, perLevel), by));
    for (int i = 0; i < kSkillCount; ++i) recomputeSkill(sheet, skillAt(i), by);
}

// "Szelidített": what depends on Intelligence, as a "+" press would recompute it.
void recomputeAfterIntelligence(Sheet& sheet, const TraitRow&) {
    recomputeDependents(sheet, Stat::Intelligence);
}

// "Technomágus": only Lock opening is recomputed; the other skills of Perception and Starting
// value keep what they show.
void recomputeLockOpening(Sheet& sheet, const TraitRow& row) {
    recomputeSkill(sheet, Skill::LockOpening, byThis(sheet, row));
}

// "Vegyibőr": adds onto what Base armour level shows, through its working value, unless a held
// trait overrides it.
void addToArmourShown(Sheet& sheet, const TraitRow& row) {
    const Secondary armour = Secondary::BaseArmourLevel;
    std::int32_t& working = sheet.counter(Counter::BaseArmourLevelWorking);
    working = heldOverride(sheet, armour, Recomputation::byPick(row.trait))
                  .value_or(sheet.number(valueField(armour)) + row.term(armour)->amount);
    sheet.setNumber(valueField(armour), working);
}

// "Lapátkezű": Fist fighting is tagged for free and locked; the skills of its column become
// their baseline plus its modifier and nothing else, no tag and no other trait.
constexpr BoxId kFistTag = tagBox(Skill::FistFighting);
void lockFistFightingTag(Sheet& sheet, const TraitRow& row) {
    sheet.setVisible(kFistTag, true);
    sheet.setChecked(kFistTag, true); // its tag pick uses the pick the row just added
    sheet.setEnabled(kFistTag, false);
    for (int i = 0; i < kSkillCount; ++i) {
        const Skill skill = skillAt(i);
        if (row.skill(skill) == 0) continue;
        std::int32_t& working = sheet.counter(workingValue(skill));
        working = skillBaseline(sheet, skill) + row.skill(skill);
        sheet.setNumber(valueField(skill), working);
    }
}
void unlockFistFightingTag(Sheet& sheet, const TraitRow&) {
    sheet.setEnabled(kFistTag, true);
    sheet.setChecked(kFistTag, false);
}

// "Béta szoftver": every tag box but that of Sciences comes back, checked or not.
void showTagBoxesButSciences(Sheet& sheet, const TraitRow&) {
    for (int i = 0; i < kSkillCount; ++i)
        if (skillAt(i) != Skill::Sciences) sheet.setVisible(tagBox(skillAt(i)), true);
}

// Releases. The reset that ends every release replaces the fields they write, but not the
// working values: those are what a release leaves.

// The skills of the statistics the pick raised, from the statistics taken back.
void recomputeSkillsOfItsStats(Sheet& sheet, const TraitRow& row) {
    for (int i = 0; i < kSkillCount; ++i)
        for (Stat s : kStats)
            if (row.stat(s) != 0 && skillDependsOn(skillAt(i), s)) {
                recomputeSkill(sheet, skillAt(i), Recomputation::byRelease(row.trait));
                break;
            }
}

// "Gyors anyagcsere": the radiation working value from its baseline and the terms still held,
// without the race's bonus.
void recomputeRadiationWorking(Sheet& sheet, const TraitRow& row) {
    const Secondary radiation = Secondary::RadiationResistance;
    sheet.counter(Counter::RadiationResistanceWorking) = adjusted(
        sheet, radiation, baselineSum(sheet, radiation), Recomputation::byRelease(row.trait));
}

// "Kamikaze": Base armour level with the terms still held.
void recomputeArmour(Sheet& sheet, const TraitRow& row) {
    recompute(sheet, Secondary::BaseArmourLevel, Recomputation::byRelease(row.trait));
}

// "Nehézkezű": its term comes off the working value, whatever recomputation left it there.
void takeBackStrengthBonus(Sheet& sheet, const TraitRow& row) {
    sheet.counter(Counter::StrengthBonusWorking) -= row.term(Secondary::StrengthBonus)->amount;
}

// --- The table -------------------------------------------------------------------------------

using S = Secondary;
constexpr std::array<std::int8_t, kStatCount> kEveryStat{1, 1, 1, 1, 1, 1, 1};
constexpr std::array<std::int8_t, kStatCount> only(Stat stat, std::int8_t amount) {
    std::array<std::int8_t, kStatCount> stats{};
    stats[static_cast<std::size_t>(index(stat))] = amount;
    return stats;
}

// clang-format off
constexpr std::array<TraitRow, kTraitCount> kTraitRows{{
    // Heals faster, but loses its poison and radiation resistance.
    {.trait = Trait::GyorsAnyagcsere,
     .values = {{{S::HealingRate, Kind::Add, 2}, {S::PoisonResistance, Kind::Override, 0},
                 {S::RadiationResistance, Kind::Override, 0}}},
     .release = recomputeRadiationWorking},
    // Burly: Strength that cannot be sold back, fewer action points.
    {.trait = Trait::Tagbaszakadt, .stats = only(Stat::Strength, 2), .locksPoints = true,
     .values = {{{S::ActionPoints, Kind::Add, -2}}},
     .pick = recomputeAfterStrength, .release = recomputeSkillsOfItsStats},
    // Skinny: Dexterity that cannot be sold back, little carrying capacity.
    {.trait = Trait::Cingar, .stats = only(Stat::Dexterity, 1), .locksPoints = true,
     .guardsAtUsualMaximum = true,
     .values = {{{S::CarryingCapacity, Kind::PerStrength, 15}}},
     .pick = recomputeAfterDexterity, .release = recomputeSkillsOfItsStats},
    {.trait = Trait::Egykezes},
    // Finesse: better critical chance.
    {.trait = Trait::Fineszes, .values = {{{S::CriticalChance, Kind::Add, 10}}}},
    // Starts sooner, wears no armour.
    {.trait = Trait::Kamikaze,
     .values = {{{S::StartingValue, Kind::Add, 5, OnPick::Recompute},
                 {S::BaseArmourLevel, Kind::Override, 0}}},
     .release = recomputeArmour},
    // Heavy-handed: hits harder.
    {.trait = Trait::Nehezkezu,
     .values = {{{S::StrengthBonus, Kind::Add, 4, OnPick::Recompute}}},
     .release = takeBackStrengthBonus},
    {.trait = Trait::Gyorstuzelo},
    {.trait = Trait::Verengzo},
    {.trait = Trait::Atkozott},
    // Good-natured: a better healer and talker, a worse fighter.
    {.trait = Trait::JoTermeszetu,
     .skills = onSkills({{Skill::SmallWeapons, -10}, {Skill::BigWeapons, -10},
                         {Skill::EnergyWeapons, -10}, {Skill::FistFighting, -10},
                         {Skill::CloseCombat, -10}, {Skill::FirstAid, 20}, {Skill::Doctoring, 20},
                         {Skill::Speech, 20}, {Skill::Trading, 20}})},
    {.trait = Trait::Szerfuggo},
    {.trait = Trait::Szerturo},
    {.trait = Trait::Ejjellato},
    // Skilled: more on every skill, more skill points per level.
    {.trait = Trait::Kepzett, .values = {{{S::SkillPointsPerLevel, Kind::Add, 5}}},
     .skills = everySkill(10)},
    // Blessed: a point on every statistic that cannot be sold back, paid for with skill; the
    // derived values lose their race's and the other trait's terms.
    {.trait = Trait::Aldott, .stats = kEveryStat, .locksPoints = true,
     .values = {{{S::SkillPointsPerLevel, Kind::Add, -5, OnPick::Quirk}}},
     .skills = everySkill(-10),
     .pick = recomputeFromBaselines, .release = recomputeSkillsOfItsStats},
    {.trait = Trait::Szexepil},
    // Glowing: radiation bothers it less.
    {.trait = Trait::Derengo, .values = {{{S::RadiationResistance, Kind::Add, 50}}}},
    // Technomage: better with machines, worse at noticing things; Perception may fall below
    // its minimum. Other traits' recomputations of Lock opening leave its bonus out.
    {.trait = Trait::Technomagus, .stats = only(Stat::Perception, -1),
     .skills = onSkills(15, {Skill::LockOpening, Skill::Sciences, Skill::Repair}),
     .skillsLostInOtherPicks = skillSet({Skill::LockOpening}),
     .pick = recomputeLockOpening, .release = recomputeLockOpening},
    {.trait = Trait::Halalfelelem},
    // Chemical skin: a hide like armour.
    {.trait = Trait::Vegyibor,
     .values = {{{S::BaseArmourLevel, Kind::Add, 10, OnPick::Quirk}}},
     .pick = addToArmourShown},
    // Shovel-handed: Fist fighting tagged for free and locked; fine work suffers. Other
    // traits' picks keep its penalty on Small weapons only, releases nowhere.
    {.trait = Trait::Lapatkezu,
     .skills = onSkills(-20, {Skill::SmallWeapons, Skill::FirstAid, Skill::Doctoring,
                              Skill::LockOpening, Skill::Sciences, Skill::Repair}),
     .skillsLostInOtherPicks = kEverySkill & ~skillSet({Skill::SmallWeapons}),
     .lostInReleases = true, .tagPicks = 1,
     .pick = lockFistFightingTag, .release = unlockFistFightingTag},
    // Tamed: cleverer, Intelligence even past its maximum, and gentler; other traits' picks
    // leave the gentleness out of Strength bonus.
    {.trait = Trait::Szeliditett, .stats = only(Stat::Intelligence, 1),
     .values = {{{S::StrengthBonus, Kind::AddNotBelowZero, -2, OnPick::Recompute, true}}},
     .pick = recomputeAfterIntelligence},
    {.trait = Trait::Veszett},
    {.trait = Trait::LazaCsavarozas},
    {.trait = Trait::Celzoberendezes},
    {.trait = Trait::EmpArnyekolas},
    // Beta software: one more tag pick, though not for Sciences.
    {.trait = Trait::BetaSzoftver, .tagPicks = 1, .pick = showTagBoxesButSciences},
}};
// clang-format on

constexpr bool inTraitOrder() {
    for (int i = 0; i < kTraitCount; ++i)
        if (kTraitRows[static_cast<std::size_t>(i)].trait != traitAt(i)) return false;
    return true;
}
static_assert(inTraitOrder());

} // namespace

const TraitRow& traitRow(Trait trait) { return kTraitRows[static_cast<std::size_t>(index(trait))]; }

} // namespace duskarn
