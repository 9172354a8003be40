#pragma once
// What holding a trait adds to a value whenever a rule recomputes it, and the skill modifiers
// table: which checked boxes add to a recomputed skill, and by how much.

#include "sheet/elements.h"
#include "sheet/sheet.h"

#include <array>
#include <cstdint>

namespace duskarn {

// Picks a character starts with: three tags and two traits.
inline constexpr std::int32_t kTagPicks = 3;
inline constexpr std::int32_t kTraitPicks = 2;

// What a tag or a picked trait adds. Each trait's own word names it (a gloss in the comment).
// clang-format off
inline constexpr std::int32_t kTagBonus                  = 20;  // a tag box, on its skill
inline constexpr std::int32_t kExtraTagPick              = 1;   // "Lapátkezű" and "Béta szoftver"
inline constexpr std::int32_t kGyorsAnyagcsereHealing    = 2;   // "Gyors anyagcsere" (fast metabolism)
inline constexpr std::int32_t kGyorsAnyagcsereResistance = 0;   //   poison and radiation resistance
inline constexpr std::int32_t kTagbaszakadtStrength      = 2;   // "Tagbaszakadt" (burly)
inline constexpr std::int32_t kTagbaszakadtActionPoints  = -2;
inline constexpr std::int32_t kCingarDexterity           = 1;   // "Cingár" (skinny)
inline constexpr std::int32_t kCingarCarryPerStrength    = 15;  //   carrying capacity 15 x Strength
inline constexpr std::int32_t kFineszesCritical          = 10;  // "Fineszes" (finesse)
inline constexpr std::int32_t kKamikazeStartingValue     = 5;   // "Kamikaze"
inline constexpr std::int32_t kKamikazeArmour            = 0;   //   base armour level
inline constexpr std::int32_t kNehezkezuStrengthBonus    = 4;   // "Nehézkezű" (heavy-handed)
inline constexpr std::int32_t kSzeliditettStrengthBonus  = -2;  // "Szelidített" (tamed),
inline constexpr std::int32_t kSzeliditettStrengthFloor  = 0;   //   not below this
inline constexpr std::int32_t kSzeliditettIntelligence   = 1;
inline constexpr std::int32_t kKepzettSkill              = 10;  // "Képzett" (skilled), every skill
inline constexpr std::int32_t kKepzettSkillPoints        = 5;
inline constexpr std::int32_t kAldottStat                = 1;   // "Áldott" (blessed), every statistic
inline constexpr std::int32_t kAldottSkill               = -10;
inline constexpr std::int32_t kAldottSkillPoints         = -5;
inline constexpr std::int32_t kTechnomagusSkill          = 15;  // "Technomágus" (technomage)
inline constexpr std::int32_t kTechnomagusPerception     = -1;
inline constexpr std::int32_t kDerengoRadiation          = 50;  // "Derengő" (glowing)
inline constexpr std::int32_t kVegyiborArmour            = 10;  // "Vegyibőr" (chemical skin)
// clang-format on

// Columns of the skill modifiers table. A recomputation names the columns it applies.
enum Term : std::uint8_t {
    OwnTag = 1 << 0,
    JoTermeszetu = 1 << 1,
    Kepzett = 1 << 2,
    Aldott = 1 << 3,
    Technomagus = 1 << 4,
    Lapatkezu = 1 << 5,
};
using Terms = std::uint8_t;
inline constexpr Terms kAllTerms =
    OwnTag | JoTermeszetu | Kepzett | Aldott | Technomagus | Lapatkezu;

// The modifier of one column on one skill (0: none).
std::int32_t skillModifier(Term column, Skill skill);

// Sets the skill's working value to its baseline, adds the modifier of every applied column
// whose box is checked, in column order, and writes the working value into the skill's field.
void recomputeSkill(Sheet& sheet, Skill skill, Terms terms);
// Recomputes, in skill order, every skill whose baseline reads the statistic.
void recomputeSkillsOf(Sheet& sheet, Stat stat, Terms terms);

} // namespace duskarn
