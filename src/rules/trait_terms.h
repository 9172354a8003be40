#pragma once
// The terms of the held traits in a recomputation: what the rows of the trait table add to a
// derived value or a skill, and which of them a given rule leaves out.

#include "sheet/elements.h"
#include "sheet/sheet.h"

#include <cstdint>
#include <optional>

namespace duskarn {

// Picks a character starts with: three tags and two traits, and what a tag adds to its skill.
inline constexpr std::int32_t kTagPicks = 3;
inline constexpr std::int32_t kTraitPicks = 2;
inline constexpr std::int32_t kTagBonus = 20;

// Who recomputes: a "+" or "-" button, where every term applies, or a trait's own pick or
// release, which leave out the terms the rows mark as lost there.
struct Recomputation {
    std::optional<Trait> trait;
    bool release = false;

    static constexpr Recomputation byButton() { return {}; }
    static constexpr Recomputation byPick(Trait t) { return {t, false}; }
    static constexpr Recomputation byRelease(Trait t) { return {t, true}; }
};

// Whether a held trait has a term on the value in this recomputation.
bool anyTerm(const Sheet& sheet, Secondary value, Recomputation by);
// `base` with the terms of the held traits on the value: additions first, then the additions
// that stop at 0, then what replaces the value.
std::int32_t adjusted(const Sheet& sheet, Secondary value, std::int32_t base, Recomputation by);

// What a held trait puts in place of the value in this recomputation, if any.
std::optional<std::int32_t> heldOverride(const Sheet& sheet, Secondary value, Recomputation by);

// Sets the skill's working value to its baseline plus its own tag's bonus and the modifier of
// every held trait that applies, and writes it into the skill's field.
void recomputeSkill(Sheet& sheet, Skill skill, Recomputation by);
// Recomputes, in skill order, every skill whose baseline reads the statistic.
void recomputeSkillsOf(Sheet& sheet, Stat stat, Recomputation by);

} // namespace duskarn
