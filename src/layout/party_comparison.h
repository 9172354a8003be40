#pragma once
// "Összevetés": several characters side by side, one column each, one row per statistic,
// derived value and skill, with the traits last. Tagged skills are marked, and in every row of
// numbers the highest stands out. The window and the page show the same table.

#include "sheet/sheet.h"

#include <string>
#include <vector>

namespace duskarn::layout {

struct ComparedCell {
    std::string text;
    bool highest = false; // the highest number of its row, where the characters differ
    bool tagged = false;  // a tagged skill
};

struct ComparedRow {
    std::string label;
    bool heading = false; // a panel's heading: its label alone, no cells
    std::vector<ComparedCell> cells;
};

// The rows for the characters, in their order: first the name ("–" for a character without one)
// and the race, then the panels of the sheet.
std::vector<ComparedRow> compareCharacters(const std::vector<const Sheet*>& characters);

} // namespace duskarn::layout
