#pragma once
// The tag boxes: up to three skills tagged, +20 each.

#include "sheet/sheet.h"

#include <cstdint>

namespace duskarn {

// A character tags three skills; a tag adds 20 to its skill.
inline constexpr std::int32_t kTagPicks = 3;
inline constexpr std::int32_t kTagBonus = 20;

// The click rule of a skill's tag box, run after its checked flag changed.
void tagRule(Sheet& sheet, Skill skill);

} // namespace duskarn
