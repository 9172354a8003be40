#pragma once
// The two trait picks: the bookkeeping every trait box shares, and each trait's own effect
// as its row in the trait table says.

#include "sheet/sheet.h"

#include <cstdint>

namespace duskarn {

// A character picks two traits.
inline constexpr std::int32_t kTraitPicks = 2;

// The click rule of a trait box, run after its checked flag changed: the trait's own pick or
// release effect first, then the common steps. Every release ends in the race rule.
void traitRule(Sheet& sheet, Trait trait);

} // namespace duskarn
