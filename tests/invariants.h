#pragma once
// Player actions as numbers, and the invariants every state the player can reach must keep.
// Shared by random play and the fuzz target.

#include "driver/sheet_driver.h"
#include "sheet/texts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace duskarn::testing {

// Everything a player can do: the buttons, the boxes, the race items and four menu items.
inline constexpr int kActionCount = kButtonCount + kCheckBoxCount + kRaceCount + 4;

// The driver command of action code 0..kActionCount-1.
std::string actionCommand(int code);

// Everything the player and the rules can see of the sheet: texts, boxes, race and all forty
// counters, working values included.
struct Snapshot {
    int race = kNoRace;
    std::array<std::string, kEditCount> texts;
    std::array<std::array<bool, 3>, kCheckBoxCount> boxes{};
    std::array<std::int32_t, kCounterCount> counters{};
    std::size_t messages = 0;
    bool closed = false;

    // The same starting sheet: the working values aside, since the race rule does not write
    // them and they keep what the last recomputation left.
    bool sameStart(const Snapshot& o) const {
        constexpr auto firstWorking =
            static_cast<std::ptrdiff_t>(Counter::SkillPointsPerLevelWorking);
        return race == o.race && texts == o.texts && boxes == o.boxes &&
               std::equal(counters.begin(), counters.begin() + firstWorking, o.counters.begin());
    }
};

// Plays actions on a driver and checks the invariants after each one.
class InvariantChecker {
public:
    InvariantChecker();
    // Plays one action; returns what went wrong, or an empty string.
    std::string play(int code);
    // A fresh program, as after "restart".
    void restart();
    const SheetDriver& driver() const { return driver_; }

private:
    Snapshot snapshot() const;
    std::string check(int code, const Snapshot& before) const;

    SheetDriver driver_;
    std::vector<Snapshot> raceStarts_;
};

// Replays a list of action codes on a fresh program; returns the first failure, if any, with the
// number of actions it took.
std::optional<std::pair<std::size_t, std::string>> replay(const std::vector<int>& codes);

// The smallest sublist of `codes` (by removing chunks) that still fails, as driver commands.
std::string shrunkReproducer(std::vector<int> codes);

} // namespace duskarn::testing
