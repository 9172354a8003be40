#pragma once
// Moving points between the pool of distributable points and the primary statistics, the
// recomputation of every value that depends on a statistic, with its race, tag and trait terms,
// and the descriptor word shown beside each statistic.

#include "rules/traits/trait_table.h"
#include "sheet/elements.h"
#include "sheet/sheet.h"

#include <vector>

namespace duskarn {

// What one press of "+" or "-" moves between the distributable points and a statistic.
inline constexpr std::int32_t kAllocationStep = 1;

// The "+" and "-" buttons of a statistic.
void raiseStat(Sheet& sheet, Stat stat);
void lowerStat(Sheet& sheet, Stat stat);

// The descriptor-word rule, run whenever the text of a statistic's value changes.
void writeDescriptorWord(Sheet& sheet, Stat stat);

// Recomputes a secondary statistic with the selected race's variant and the terms of the held
// traits that apply (Gas and Electricity resistance depend on nothing and are left alone).
void recompute(Sheet& sheet, Secondary value, Recomputation by = {});
// Recomputes every value whose baseline reads the statistic, as a "+" or "-" press does:
// secondary statistics, then skills.
void recomputeDependents(Sheet& sheet, Stat stat);

// Hides each unchecked trait but `except` whose pick would lock its points into the statistic
// past `maximum`.
void hideTraitsPast(Sheet& sheet, Stat stat, std::int32_t maximum,
                    std::optional<Trait> except = {});

// The traits a "-" press of the statistic may show again whatever the race offers: those whose
// pick locks points into it, which its "+" press hides when the pick would pass its maximum.
// None for a statistic that guards no trait.
std::vector<Trait> traitsShownByLowering(Stat stat);

} // namespace duskarn
