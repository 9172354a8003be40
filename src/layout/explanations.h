#pragma once
// What every control of the window does, in the player's words: one to three short Hungarian
// sentences for each trait, race, statistic, derived value, skill, tag box, button and heading.
// The numbers come from the rules' own constants and tables, so a changed rule changes its
// explanation. Every front-end shows the same words: the window as tooltips and as the
// controls' accessible descriptions, the web page likewise.

#include "window_layout.h"

#include <string>

namespace duskarn::layout {

// The explanation of a control, by the control's number: EditN for Heading, EditableHeading,
// Label and Value, CheckBoxN for Box, ButtonN for Button, the race index for RaceItem, and
// kNoRace for the race group itself (its caption). UTF-8; empty for a control that has none.
std::string explanation(Kind kind, int n);

} // namespace duskarn::layout
