#pragma once
// "Most: …": what acting on a control would change now, read off the sheet before and the sheet
// the preview gives after. Every value the player sees is named with its old and new text,
// grouped as the window groups them: statistics, derived values, skills, then the choices.

#include "generator/generator.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duskarn::layout {

// The complete text names every change. The short one, for tooltips and descriptions, keeps to
// kShortWords words: first what would be lost ("elvész: …", never left out), then the changes
// that matter most, then how many more would change ("és további 12 képzettség változik").
enum class ChangeDetail : std::uint8_t { Short, Complete };
inline constexpr std::size_t kShortWords = 24;

// Why the action would change nothing on the sheet ("nincs elosztható karakterpont"; "" when no
// rule names a reason), or nothing when it would change something. `shown`: the message boxes
// the action would show.
std::optional<std::string> nothingChangesBecause(const Generator& before, const Generator& after,
                                                 Action action,
                                                 const std::vector<ShownMessage>& shown);

// What the action would change, short or complete; `shown` as above.
std::string changeText(const Generator& before, const Generator& after, Action action,
                       const std::vector<ShownMessage>& shown, ChangeDetail detail);

} // namespace duskarn::layout
