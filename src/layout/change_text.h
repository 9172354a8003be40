#pragma once
// "Most: …": what acting on a control would change now, read off the sheet before and the sheet
// the preview gives after. Every value the player sees is named with its old and new text,
// grouped as the window groups them: statistics, derived values, skills, then the choices.

#include "generator/generator.h"

#include <string>
#include <vector>

namespace duskarn::layout {

// `shown`: the message boxes the action would show.
std::string changeText(const Generator& before, const Generator& after, Action action,
                       const std::vector<ShownMessage>& shown);

} // namespace duskarn::layout
