#pragma once
// Test fixture: a window driven through the headless driver's commands, with readers for the
// sheet's elements.

#include "driver/sheet_driver.h"
#include "layout/window_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace duskarn::testing {

// A field as the player knows it, for failure messages: its row's label ("Beszéd" for the value
// beside it), with its id.
inline std::string fieldName(int edit) {
    const std::string id = "Edit" + std::to_string(edit);
    for (const layout::Column& column : layout::kColumns)
        if (edit >= column.first && edit < column.first + column.count &&
            layout::controlId({column.kind, edit}) == id)
            return layout::accessibleName(column, edit - column.first) + " (" + id + ")";
    return id;
}

// Fields named by what they hold: field(Strength), word(Strength) for its descriptor,
// field(HitPoints), field(Sciences).
using enum Stat;
using enum Secondary;
using enum Skill;
constexpr EditId field(Stat s) { return valueField(s); }
constexpr EditId field(Secondary s) { return valueField(s); }
constexpr EditId field(Skill s) { return valueField(s); }
constexpr EditId word(Stat s) { return descriptorField(s); }

class Play : public ::testing::Test {
protected:
    // Runs driver commands separated by ';' (blanks around them are ignored); every one must be
    // good.
    void play(std::string_view script) {
        std::string out;
        while (!script.empty()) {
            const auto end = script.find(';');
            std::string_view line = script.substr(0, end);
            script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            ASSERT_EQ(driver.run(line, out), "") << "command: " << line;
        }
    }

    const Sheet& sheet() const { return driver.generator().sheet(); }
    std::string text(EditId edit) const { return std::string(sheet().text(edit)); }
    std::string text(int edit) const { return text(EditId{edit}); }
    // Texts of the fields first..last, joined by blanks.
    std::string texts(int first, int last) const {
        std::string joined;
        for (int n = first; n <= last; ++n) joined += (n == first ? "" : " ") + text(n);
        return joined;
    }
    std::string secondaries() const { return texts(40, 53); }
    std::string skills() const { return texts(74, 92); }
    std::string primaries() const { return texts(15, 21); }
    std::int32_t counter(Counter c) const { return sheet().counter(c); }
    bool checked(int box) const { return sheet().checked({box}); }
    bool visible(int box) const { return sheet().visible({box}); }
    bool enabled(int box) const { return sheet().enabled({box}); }
    // Visibility of a range of boxes as 'x' (shown) and '-' (hidden).
    std::string shown(int first, int last) const {
        std::string marks;
        for (int n = first; n <= last; ++n) marks += visible(n) ? 'x' : '-';
        return marks;
    }
    std::string shownTraits() const { return shown(kFirstTraitBox, kCheckBoxCount); }

    // A dump without the working values, which the race rule does not reset.
    std::string dumpWithoutWorkingValues() const {
        std::string dump = driver.dump();
        const auto from = dump.find(", \"Skill points per level working value\"");
        const auto to = dump.find('}', from);
        return dump.erase(from, to - from);
    }

    SheetDriver driver;
};

// A table row: commands to play and the field texts and counters expected afterwards.
struct Scenario {
    const char* name;
    const char* script;
    std::vector<std::pair<EditId, const char*>> fields;
    std::vector<std::pair<Counter, std::int32_t>> counters = {};
};

class Scenarios : public Play {
protected:
    void check(const Scenario& s) {
        SCOPED_TRACE(s.name);
        driver.run("restart", sink);
        play(s.script);
        for (const auto& [edit, expected] : s.fields)
            EXPECT_EQ(text(edit), expected) << "Edit" << edit.n;
        for (const auto& [c, expected] : s.counters)
            EXPECT_EQ(counter(c), expected) << kCounterNames[static_cast<std::size_t>(c)];
    }
    std::string sink;
};

} // namespace duskarn::testing
