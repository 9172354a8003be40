#pragma once
// The two trait picks: the bookkeeping all 28 trait boxes share, and each trait's own effect.

#include "sheet/sheet.h"

namespace duskarn {

// The click rule of a trait box, run after its checked flag changed: the trait's own pick or
// release effect first, then the common steps. Every release ends in the race rule.
void traitRule(Sheet& sheet, Trait trait);

} // namespace duskarn
