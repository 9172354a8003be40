#pragma once
// The tag boxes: up to three skills tagged, +20 each.

#include "sheet/sheet.h"

namespace duskarn {

// The click rule of a skill's tag box, run after its checked flag changed.
void tagRule(Sheet& sheet, Skill skill);

} // namespace duskarn
