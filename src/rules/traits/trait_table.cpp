#include "trait_table.h"

#include "rules/allocation.h"
#include "rules/skills/tag_rule.h"

#include <algorithm>
#include <bit>

namespace duskarn {
namespace {

using Kind = ValueTerm::Kind;
using S = Secondary;

// --- Quirks ----------------------------------------------------------------------------------

// "Cingár": Base armour level becomes a copy of Dexterity's text, or a held trait's override,
// with no addition and no working value.
void copyDexterityToArmour(Sheet& sheet, const TraitRow& row) {
    const EditId armour = valueField(S::BaseArmourLevel);
    if (const auto replaced = heldOverride(sheet, S::BaseArmourLevel, {row.trait}))
        sheet.setNumber(armour, *replaced);
    else
        sheet.setText(armour, sheet.text(valueField(Stat::Dexterity)));
}

// "Áldott": every derived value back to its plain baseline, with no race variant and no other
// trait's term; Skill points per level with the terms, but no working value.
void writePlainBaselines(Sheet& sheet, const TraitRow& row) {
    for (int i = index(S::HitPoints); i <= index(S::HitPointsPerLevel); ++i)
        writeBaseline(sheet, static_cast<S>(i));
    const S perLevel = S::SkillPointsPerLevel;
    sheet.setNumber(valueField(perLevel),
                    adjusted(sheet, perLevel, baselineSum(sheet, perLevel), {row.trait}));
}

// "Szelidített": what depends on Intelligence, as a "+" press recomputes it.
void recomputeAfterIntelligence(Sheet& sheet, const TraitRow&) {
    recomputeDependents(sheet, Stat::Intelligence);
}

// "Vegyibőr": the armour it added to what the field showed goes into the working value, unless
// a held trait overrides it.
void keepArmourInWorkingValue(Sheet& sheet, const TraitRow& row) {
    const EditId armour = valueField(S::BaseArmourLevel);
    const std::int32_t working =
        heldOverride(sheet, S::BaseArmourLevel, {row.trait}).value_or(sheet.number(armour));
    sheet.setCounter(Counter::BaseArmourLevelWorking, working);
    sheet.setNumber(armour, working);
}

// "Lapátkezű": its free tag (Fist fighting) is tagged and locked; the skills of its column
// become their baseline plus its modifier and nothing else, no tag and no other trait.
void lockFreeTagsAndRecomputeColumn(Sheet& sheet, const TraitRow& row) {
    for (int i = 0; i < kSkillCount; ++i) {
        if (!contains(row.freeTags, skillAt(i))) continue;
        sheet.setVisible(tagBox(skillAt(i)), true);
        sheet.setChecked(tagBox(skillAt(i)), true); // its tag pick uses the pick the row added
        sheet.setEnabled(tagBox(skillAt(i)), false);
    }
    PrimaryValues values(sheet);
    for (int i = 0; i < kSkillCount; ++i) {
        if (row.skill(skillAt(i)) == 0) continue;
        const std::int32_t working = skillBaseline(values, skillAt(i)) + row.skill(skillAt(i));
        sheet.setCounter(workingValue(skillAt(i)), working);
        sheet.setNumber(valueField(skillAt(i)), working);
    }
}
void unlockFreeTags(Sheet& sheet, const TraitRow& row) {
    for (int i = 0; i < kSkillCount; ++i) {
        if (!contains(row.freeTags, skillAt(i))) continue;
        sheet.setEnabled(tagBox(skillAt(i)), true);
        sheet.setChecked(tagBox(skillAt(i)), false);
    }
}

// "Béta szoftver": every tag box but that of Sciences comes back, checked or not.
void showTagBoxesButSciences(Sheet& sheet, const TraitRow&) {
    for (int i = 0; i < kSkillCount; ++i)
        if (skillAt(i) != Skill::Sciences) sheet.setVisible(tagBox(skillAt(i)), true);
}

// "Gyors anyagcsere": Radiation resistance's working value from its baseline and the terms still
// held, without the race's bonus; the field is left to the reset.
void recomputeRadiationWorking(Sheet& sheet, const TraitRow& row) {
    const S radiation = S::RadiationResistance;
    sheet.setCounter(Counter::RadiationResistanceWorking,
                     adjusted(sheet, radiation, baselineSum(sheet, radiation), {row.trait, true}));
}

// "Nehézkezű": its term comes off the working value, whatever recomputation left it there.
void takeBackStrengthBonus(Sheet& sheet, const TraitRow& row) {
    sheet.addToCounter(Counter::StrengthBonusWorking, -row.term(S::StrengthBonus)->amount);
}

// --- The table -------------------------------------------------------------------------------

constexpr std::array<std::int8_t, kStatCount> only(Stat stat, std::int8_t amount) {
    std::array<std::int8_t, kStatCount> stats{};
    stats[static_cast<std::size_t>(index(stat))] = amount;
    return stats;
}
constexpr std::array<std::int8_t, kSkillCount> column(std::int8_t amount, SkillSet skills) {
    std::array<std::int8_t, kSkillCount> amounts{};
    for (int i = 0; i < kSkillCount; ++i)
        if (contains(skills, skillAt(i))) amounts[static_cast<std::size_t>(i)] = amount;
    return amounts;
}
constexpr auto plus(std::array<std::int8_t, kSkillCount> a,
                    std::array<std::int8_t, kSkillCount> b) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::int8_t>(a[i] + b[i]);
    return a;
}

using enum Skill;
} // namespace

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
     .recomputes = {S::HitPoints, S::StrengthBonus}, .recomputesSkills = skillsOf(Stat::Strength)},
    // Skinny: Dexterity that cannot be sold back, little carrying capacity.
    {.trait = Trait::Cingar, .stats = only(Stat::Dexterity, 1), .locksPoints = true,
     .guardsAtUsualMaximum = true, .values = {{{S::CarryingCapacity, Kind::PerStrength, 15}}},
     .recomputes = {S::ActionPoints}, .recomputesSkills = skillsOf(Stat::Dexterity),
     .pick = copyDexterityToArmour},
    {.trait = Trait::Egykezes},
    // Finesse: better critical chance.
    {.trait = Trait::Fineszes, .values = {{{S::CriticalChance, Kind::Add, 10}}}},
    // Starts sooner, wears no armour.
    {.trait = Trait::Kamikaze,
     .values = {{{S::StartingValue, Kind::Add, 5}, {S::BaseArmourLevel, Kind::Override, 0}}},
     .recomputes = {S::StartingValue}, .releaseRecomputes = S::BaseArmourLevel},
    // Heavy-handed: hits harder.
    {.trait = Trait::Nehezkezu, .values = {{{S::StrengthBonus, Kind::Add, 4}}},
     .recomputes = {S::StrengthBonus}, .release = takeBackStrengthBonus},
    {.trait = Trait::Gyorstuzelo}, {.trait = Trait::Verengzo}, {.trait = Trait::Atkozott},
    // Good-natured: a better healer and talker, a worse fighter.
    {.trait = Trait::JoTermeszetu,
     .skills = plus(column(-10, skillSet({SmallWeapons, BigWeapons, EnergyWeapons, FistFighting,
                                          CloseCombat})),
                    column(20, skillSet({FirstAid, Doctoring, Speech, Trading})))},
    {.trait = Trait::Szerfuggo}, {.trait = Trait::Szerturo}, {.trait = Trait::Ejjellato},
    // Skilled: more on every skill, more skill points per level.
    {.trait = Trait::Kepzett, .values = {{{S::SkillPointsPerLevel, Kind::Add, 5}}},
     .skills = column(10, kEverySkill)},
    // Blessed: a point on every statistic that cannot be sold back, paid for with skill; the
    // derived values lose their race's and the other trait's terms.
    {.trait = Trait::Aldott, .stats = {1, 1, 1, 1, 1, 1, 1}, .locksPoints = true,
     .values = {{{S::SkillPointsPerLevel, Kind::Add, -5}}}, .skills = column(-10, kEverySkill),
     .recomputesSkills = kEverySkill, .pick = writePlainBaselines},
    {.trait = Trait::Szexepil},
    // Glowing: radiation bothers it less.
    {.trait = Trait::Derengo, .values = {{{S::RadiationResistance, Kind::Add, 50}}}},
    // Technomage: better with machines, worse at noticing things, Perception even below its
    // minimum. Other traits' picks leave its bonus out of Lock opening; a release need not, as
    // its own release, which always comes in the reset, recomputes Lock opening last.
    {.trait = Trait::Technomagus, .stats = only(Stat::Perception, -1),
     .skills = column(15, skillSet({LockOpening, Sciences, Repair})),
     .skillsLostInOtherPicks = skillSet({LockOpening}), .recomputesSkills = skillSet({LockOpening})},
    {.trait = Trait::Halalfelelem},
    // Chemical skin: a hide like armour.
    {.trait = Trait::Vegyibor, .values = {{{S::BaseArmourLevel, Kind::Add, 10}}},
     .pick = keepArmourInWorkingValue},
    // Shovel-handed: Fist fighting tagged for free and locked; fine work suffers. Other traits'
    // picks keep its penalty on Small weapons only, releases nowhere.
    {.trait = Trait::Lapatkezu,
     .skills = column(-20, skillSet({SmallWeapons, FirstAid, Doctoring, LockOpening, Sciences,
                                     Repair})),
     .skillsLostInOtherPicks = kEverySkill & ~skillSet({SmallWeapons}), .columnLostInReleases = true,
     .tagPicks = 1, .freeTags = skillSet({FistFighting}), .pick = lockFreeTagsAndRecomputeColumn,
     .release = unlockFreeTags},
    // Tamed: cleverer, Intelligence even past its maximum, and gentler; other traits' picks
    // leave the gentleness out of Strength bonus.
    {.trait = Trait::Szeliditett, .stats = only(Stat::Intelligence, 1),
     .values = {{{S::StrengthBonus, Kind::AddNotBelowZero, -2, true}}},
     .recomputes = {S::StrengthBonus}, .pick = recomputeAfterIntelligence},
    {.trait = Trait::Veszett}, {.trait = Trait::LazaCsavarozas},
    {.trait = Trait::Celzoberendezes}, {.trait = Trait::EmpArnyekolas},
    // Beta software: one more tag pick, though not for Sciences.
    {.trait = Trait::BetaSzoftver, .tagPicks = 1, .pick = showTagBoxesButSciences},
}};

namespace {
// clang-format on

constexpr bool inTraitOrder() {
    for (int i = 0; i < kTraitCount; ++i)
        if (kTraitRows[static_cast<std::size_t>(i)].trait != traitAt(i)) return false;
    return true;
}
static_assert(inTraitOrder());

// --- Reading the held traits' terms ----------------------------------------------------------

// The traits with a term on each value, and those with a skill column, bit i for trait i: a
// recomputation visits only those rows, in trait order.
static_assert(kTraitCount <= 32, "a trait set is a 32-bit word");
constexpr auto kTermTraits = [] {
    std::array<std::uint32_t, kSecondaryCount> traits{};
    for (const TraitRow& row : kTraitRows)
        for (const ValueTerm& t : row.values)
            if (t.kind != Kind::None)
                traits[static_cast<std::size_t>(index(t.value))] |= 1u << index(row.trait);
    return traits;
}();
constexpr std::uint32_t kSkillTraits = [] {
    std::uint32_t traits = 0;
    for (const TraitRow& row : kTraitRows)
        if (row.skills != decltype(row.skills){}) traits |= 1u << index(row.trait);
    return traits;
}();
template <typename Visit>
void forEachRow(std::uint32_t traits, Visit visit) {
    for (; traits != 0; traits &= traits - 1)
        visit(kTraitRows[static_cast<std::size_t>(std::countr_zero(traits))]);
}

// The terms of the held traits on a value that this recomputation applies.
template <typename Visit>
void forEachTerm(const Sheet& sheet, Secondary value, Recomputation by, Visit visit) {
    forEachRow(kTermTraits[static_cast<std::size_t>(index(value))], [&](const TraitRow& row) {
        const ValueTerm& term = *row.term(value);
        const bool lost = term.lostInOtherPicks && by.trait && !by.release && by.trait != row.trait;
        if (sheet.checked(row.trait) && !lost) visit(term);
    });
}

bool appliesToSkill(const TraitRow& row, Skill skill, Recomputation by) {
    if (!by.trait || by.trait == row.trait) return true;
    return by.release ? !row.columnLostInReleases : !contains(row.skillsLostInOtherPicks, skill);
}

} // namespace

bool anyTerm(const Sheet& sheet, Secondary value, Recomputation by) {
    bool any = false;
    forEachTerm(sheet, value, by, [&](const ValueTerm&) { any = true; });
    return any;
}

std::int32_t adjusted(const Sheet& sheet, Secondary value, std::int32_t base, Recomputation by) {
    std::optional<std::int32_t> replaced;
    bool floored = false;
    forEachTerm(sheet, value, by, [&](const ValueTerm& t) {
        if (t.kind == Kind::Add) base += t.amount;
        if (t.kind == Kind::AddNotBelowZero) floored = true;
        if (t.kind == Kind::Override) replaced = t.amount;
        if (t.kind == Kind::PerStrength) replaced = t.amount * statValue(sheet, Stat::Strength);
    });
    // The additions that stop at 0 come after every plain one.
    if (floored)
        forEachTerm(sheet, value, by, [&](const ValueTerm& t) {
            if (t.kind == Kind::AddNotBelowZero) base = std::max(base + t.amount, 0);
        });
    return replaced.value_or(base);
}

std::optional<std::int32_t> heldOverride(const Sheet& sheet, Secondary value, Recomputation by) {
    std::optional<std::int32_t> replaced;
    forEachTerm(sheet, value, by, [&](const ValueTerm& t) {
        if (t.kind == Kind::Override) replaced = t.amount;
    });
    return replaced;
}

void recomputeSkills(Sheet& sheet, SkillSet skills, Recomputation by) {
    PrimaryValues values(sheet);
    for (int i = 0; i < kSkillCount; ++i) {
        const Skill skill = skillAt(i);
        if (!contains(skills, skill)) continue;
        std::int32_t working =
            skillBaseline(values, skill) + (sheet.checked(tagBox(skill)) ? kTagBonus : 0);
        forEachRow(kSkillTraits, [&](const TraitRow& row) {
            if (sheet.checked(row.trait) && appliesToSkill(row, skill, by))
                working += row.skill(skill);
        });
        sheet.setCounter(workingValue(skill), working);
        sheet.setNumber(valueField(skill), working);
    }
}

} // namespace duskarn
