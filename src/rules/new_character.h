#pragma once
// The character the program opens with, and "Új karakter" (new character).

#include "sheet/sheet.h"

namespace duskarn {

// Start-up: three tag picks, two trait picks, every statistic at 5 with 5 points to distribute,
// the derived values by their baselines, and then the first race, "Ember", selected.
void startUp(Sheet& sheet);

// Back to "Ember" with every box unchecked and the starting values written again.
void newCharacter(Sheet& sheet);

} // namespace duskarn
