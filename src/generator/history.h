#pragma once
// The player's history: what each action changed on the sheet, so that it can be taken back and
// played again. A step holds only the elements that changed, each with its value before and
// after, so an undo costs what the action changed, whatever the length of the history.
//
// It also keeps the player's choices on the way from the start to the sheet as it stands, the
// actions of the steps still done, however old: the character as the choices that rebuild it.
// Typing into the trait heading is no choice there, as the sheet itself keeps the heading and no
// rule reads it.

#include "action.h"
#include "sheet/sheet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace duskarn {

class History {
public:
    // How many steps an undo reaches back; older steps are forgotten.
    static constexpr std::size_t kDepth = 1000;

    // Starts an empty history at the sheet as it is now.
    explicit History(const Sheet& sheet);

    // Records what changed on the sheet since the last record as one step, made by `choice` (none
    // for typing), and drops what could be redone. When nothing changed, nothing is recorded.
    void record(const Sheet& sheet, std::optional<Action> choice);
    // Records what changed as one step that puts a whole other way of choices in place: a
    // character opened from its text.
    void recordReplacement(const Sheet& sheet, std::vector<Action> choices);
    // Writes the values before the last step back / the values after the next undone step again.
    // False when there is nothing to take back / to play again.
    bool undo(Sheet& sheet);
    bool redo(Sheet& sheet);

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // The choices of the steps done, from the start, in order.
    const std::vector<Action>& choices() const { return choices_; }
    // The heap bytes the steps hold, for the benchmarks.
    std::size_t bytes() const;

private:
    enum class Element : std::uint8_t { Text, Box, Race, Counter };
    // One changed element. A box's flags are packed into the numbers; a text's values are the
    // lengths of its texts before and after, which follow each other in the step's text pool.
    struct Change {
        Element element;
        std::uint8_t n;
        std::int32_t before;
        std::int32_t after;
    };
    struct Step {
        std::vector<Change> changes;
        std::string texts;
        // The choice that made the step, or, for a replacement, the choices before and after it.
        std::optional<Action> choice;
        std::vector<Action> choicesBefore;
        std::vector<Action> choicesAfter;
        bool replacesChoices = false;
    };
    // The sheet as the history last saw it.
    struct Mirror {
        std::array<std::string, kEditCount> texts;
        std::array<BoxState, kCheckBoxCount> boxes;
        int race = kNoRace;
        std::array<std::int32_t, kCounterCount> counters{};
    };

    // Collects what changed since the last record in the scratch step; false when nothing did.
    bool collect(const Sheet& sheet);
    // Keeps the scratch step as the newest one done, and drops what could be redone.
    void keep();
    // Writes one side of a step to the sheet and the mirror, and the choices to match.
    void apply(const Step& step, bool after, Sheet& sheet);

    Mirror seen_;
    ChangeStamp seenStamp_ = 0;
    std::deque<Step> done_;
    std::vector<Step> undone_;
    Step scratch_;
    std::vector<Action> choices_;
};

} // namespace duskarn
