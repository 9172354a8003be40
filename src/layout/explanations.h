#pragma once
// What every control of the window does, in the player's words. An explanation has two parts:
// one or two short Hungarian sentences on what the control is and its lasting trade-off, the
// same in every state; and, for a control the player acts with (a "+"/"-" button, a box, a race
// item), "Most:" and exactly what acting on it now would change, which the rules themselves
// work out on a copy of the sheet. Every front-end shows the same words: the window as tooltips
// and as the controls' accessible descriptions, the web page likewise.

#include "change_text.h"
#include "generator/preview.h"
#include "window_layout.h"

#include <optional>
#include <string>

namespace duskarn::layout {

// What a control is, by the control's number: EditN for Heading, EditableHeading, Label and
// Value, CheckBoxN for Box, ButtonN for Button, the race index for RaceItem, and kNoRace for the
// race group itself (its caption). UTF-8; empty for a control that has none.
std::string explanation(Kind kind, int n);

// The player's action a control starts, if it starts one.
std::optional<Action> actionOf(Kind kind, int n);

// Explanations in the current state: the part above, then "Most: …" for a control that acts,
// short (for tooltips and descriptions) or with every change (one step away: What's This, the
// page's "Részletek").
class Explainer {
public:
    std::string explain(const Generator& current, Kind kind, int n,
                        ChangeDetail detail = ChangeDetail::Short);
    // "Most: …" alone: what the action would change now.
    std::string whatItWouldChange(const Generator& current, Action action, ChangeDetail detail);
    // Why the action would change nothing now ("" when no rule names a reason), or nothing when
    // it would change something.
    std::optional<std::string> whyUnavailable(const Generator& current, Action action);

private:
    Preview preview_;
};

} // namespace duskarn::layout
