#pragma once
// Random walks of a player through the headless driver, for the tests of undo, preview and the
// character text.

#include "invariants.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace duskarn::testing {

// The dump without its list of message boxes, which undo leaves as they were shown.
inline std::string withoutMessages(std::string dump) {
    const auto from = dump.find(", \"messages\": ");
    const auto to = dump.rfind(", \"closed\": ");
    return dump.erase(from, to - from);
}

class Walk {
public:
    explicit Walk(unsigned seed) : random_(seed) {}

    std::string run(std::string_view line) {
        std::string printed;
        const std::string error = driver.run(line, printed);
        EXPECT_EQ(error, "") << line;
        return printed.empty() ? printed : printed.substr(0, printed.size() - 1);
    }
    std::string dump() { return run("dump"); }

    // A player action as a driver command: mostly buttons and boxes the player can reach.
    std::string randomAction() {
        const Sheet& sheet = driver.generator().sheet();
        std::discrete_distribution<int> kind({30, 60, 8, 2});
        switch (kind(random_)) {
        case 0:
            return actionCommand(std::uniform_int_distribution<int>(0, kButtonCount - 1)(random_));
        case 1: {
            std::vector<int> clickable;
            for (int n = 1; n <= kCheckBoxCount; ++n)
                if (sheet.visible({n}) && sheet.enabled({n})) clickable.push_back(n);
            return "click CheckBox" +
                   std::to_string(clickable[std::uniform_int_distribution<std::size_t>(
                       0, clickable.size() - 1)(random_)]);
        }
        case 2:
            return "race " +
                   std::to_string(std::uniform_int_distribution<int>(0, kRaceCount - 1)(random_));
        default:
            return actionCommand(kActionCount - 4 +
                                 std::uniform_int_distribution<int>(0, 3)(random_));
        }
    }

    SheetDriver driver;

private:
    std::mt19937 random_;
};

} // namespace duskarn::testing
