#pragma once
// The race rule: puts the sheet into the starting state of the selected race.

#include "sheet/sheet.h"

namespace duskarn {

// Unchecks every box in ascending order; each box that was checked runs its release at once.
void uncheckAllBoxes(Sheet& sheet);

// Clears every tag and trait, then writes the selected race's limits, offered traits, starting
// values and derived values. Does nothing while no race is selected.
void applyRace(Sheet& sheet);

} // namespace duskarn
