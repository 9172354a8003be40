#pragma once
// What holding a trait adds to a value whenever a rule recomputes it, and the skill modifiers
// table: which checked boxes add to a recomputed skill, and by how much.

#include "elements.h"
#include "sheet.h"

#include <array>
#include <cstdint>

namespace duskarn {

// Terms of the secondary statistics.
// clang-format off
inline constexpr std::int32_t kTagBonus = 20;                    // a tag box, on its skill
inline constexpr std::int32_t kFastMetabolismHealing = 2;        // "Gyors anyagcsere"
inline constexpr std::int32_t kBruiserStrength = 2;              // "Tagbaszakadt": Strength +2
inline constexpr std::int32_t kBruiserActionPoints = -2;         //   and Action points -2
inline constexpr std::int32_t kSmallFrameDexterity = 1;          // "Cingár": Dexterity +1
inline constexpr std::int32_t kSmallFrameCarryPerStrength = 15;  //   carrying 15 x Str
inline constexpr std::int32_t kFinesseCritical = 10;             // "Fineszes"
inline constexpr std::int32_t kKamikazeStart = 5;                // "Kamikaze"
inline constexpr std::int32_t kHeavyHandedBonus = 4;             // "Nehézkezű"
inline constexpr std::int32_t kTamedBonus = -2;                  // "Szelidített", not below 0
inline constexpr std::int32_t kTamedIntelligence = 1;
inline constexpr std::int32_t kGiftedSkill = 10;                 // "Képzett", every skill
inline constexpr std::int32_t kGiftedSkillPoints = 5;
inline constexpr std::int32_t kBlessedStat = 1;                  // "Áldott", every statistic
inline constexpr std::int32_t kBlessedSkill = -10;
inline constexpr std::int32_t kBlessedSkillPoints = -5;
inline constexpr std::int32_t kTechnomageSkill = 15;             // "Technomágus", three skills
inline constexpr std::int32_t kTechnomagePerception = -1;
inline constexpr std::int32_t kGlowingRadiation = 50;            // "Derengő"
inline constexpr std::int32_t kChemSkinArmour = 10;              // "Vegyibőr"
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
