#pragma once
// Player actions as numbers, and the invariants every state the player can reach must keep.
// Shared by random play and the fuzz target.

#include "driver/sheet_driver.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace duskarn::testing {

// Everything a player can do: 14 buttons, 47 boxes, 7 race items, 4 menu items.
inline constexpr int kActionCount = kButtonCount + kCheckBoxCount + kRaceCount + 4;

// The driver command of action code 0..kActionCount-1.
std::string actionCommand(int code);

// The sheet without the working values, which no reset promises to restore.
struct Snapshot {
    int race = kNoRace;
    std::array<std::string, kEditCount> texts;
    std::array<std::array<bool, 3>, kCheckBoxCount> boxes{};
    std::array<std::int32_t, static_cast<int>(Counter::SkillPointsPerLevelWorking)> counters{};
    std::size_t messages = 0;
    bool closed = false;

    bool sameSheet(const Snapshot& o) const {
        return race == o.race && texts == o.texts && boxes == o.boxes && counters == o.counters;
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
