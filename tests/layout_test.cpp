// The window's layout table, which every front-end builds the same window from: every control is
// placed once, inside its panel, clear of the others, and has a name for assistive technology.
// And the printed sheet to play from, which keeps every text on its page.

#include "generator/limits.h"
#include "layout/play_sheet.h"
#include "layout/window_layout.h"
#include "phrases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace duskarn::layout {
namespace {

struct Laid {
    std::string name; // EditN, CheckBoxN or ButtonN
    const Column* column;
    int row;
    Rect onClient;
};

// Every control of the columns (the race items have none).
std::vector<Laid> everyControl() {
    std::vector<Laid> all;
    for (const Placed& p : readingOrder())
        if (p.column) all.push_back({controlId(p.control), p.column, p.row, p.onClient});
    return all;
}

// Neighbours may share their one-pixel border: the "+" and "-" buttons are 25 pixels square and
// stand 24 apart, their frames drawn over each other.
bool overlap(const Rect& a, const Rect& b) {
    constexpr int kSharedBorder = 1;
    return a.x + kSharedBorder < b.x + b.width && b.x + kSharedBorder < a.x + a.width &&
           a.y + kSharedBorder < b.y + b.height && b.y + kSharedBorder < a.y + a.height;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(Layout, PlacesEveryControlExactlyOnce) {
    std::map<std::string, int> seen;
    for (const Laid& p : everyControl()) ++seen[p.name];
    const std::pair<const char*, int> families[] = {
        {"Edit", kEditCount}, {"CheckBox", kCheckBoxCount}, {"Button", kButtonCount}};
    std::size_t expected = 0;
    for (const auto& [prefix, count] : families) {
        for (int n = 1; n <= count; ++n)
            EXPECT_EQ(seen[prefix + std::to_string(n)], 1) << prefix << n;
        expected += static_cast<std::size_t>(count);
    }
    EXPECT_EQ(seen.size(), expected) << "a control outside its family's numbers";
}

TEST(Layout, ControlsLieInsideTheirPanelAndClearOfEachOther) {
    const std::vector<Laid> all = everyControl();
    for (const Laid& p : all) {
        if (p.column->parent == Place::Window) continue;
        const Rect panel = clientRect(Place::Window, panelRow(p.column->parent).rect);
        EXPECT_TRUE(inside(p.onClient, panel)) << p.name;
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(overlap(all[i].onClient, all[j].onClient))
                << all[i].name << " and " << all[j].name;
    const Rect raceGroup = clientRect(kRaceGroup.parent, kRaceGroup.rect);
    EXPECT_TRUE(inside(raceGroup, clientRect(Place::Window, panelRow(kRaceGroup.parent).rect)));
    for (const Laid& p : all) EXPECT_FALSE(overlap(p.onClient, raceGroup)) << p.name;
}

TEST(Layout, EveryControlHasAnAccessibleName) {
    for (const Laid& p : everyControl())
        EXPECT_FALSE(accessibleName(*p.column, p.row).empty()) << p.name;
    // A row's controls are named after its statistic or skill.
    const Column& raise = *std::find_if(kColumns.begin(), kColumns.end(),
                                        [](const Column& c) { return c.kind == Kind::Button; });
    EXPECT_EQ(accessibleName(raise, 0), "Erő növelése");
}

TEST(Layout, TabStopsAtEveryControlThePlayerUsesOnce) {
    std::map<std::pair<Kind, int>, int> stops;
    for (const Control& stop : tabOrder()) ++stops[{stop.kind, stop.n}];
    for (int n = 1; n <= kButtonCount; ++n)
        EXPECT_EQ((stops[{Kind::Button, n}]), 1) << "Button" << n;
    for (int n = 1; n <= kCheckBoxCount; ++n)
        EXPECT_EQ((stops[{Kind::Box, n}]), 1) << "CheckBox" << n;
    for (int i = 0; i < kRaceCount; ++i) EXPECT_EQ((stops[{Kind::RaceItem, i}]), 1) << "race " << i;
    EXPECT_EQ((stops[{Kind::EditableHeading, kTraitHeading.n}]), 1);
    EXPECT_EQ((stops[{Kind::Value, valueField(Stat::Strength).n}]), 1);
    EXPECT_EQ((stops[{Kind::Label, captionField(Stat::Strength).n}]), 0)
        << "a caption takes no Tab";
}

// The panels stand apart, and their table lists them as they are read: a row of panels from
// left to right, then the next row down. Moving a panel, or swapping two, means reordering the
// table too, which the Tab order and the page's reading order follow.
TEST(Layout, PanelsStandApartAndTheTableListsThemAsTheyAreRead) {
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        for (std::size_t j = i + 1; j < kPanels.size(); ++j)
            EXPECT_FALSE(overlap(kPanels[i].rect, kPanels[j].rect))
                << kPanels[i].name << " and " << kPanels[j].name << " overlap";
        if (i == 0) continue;
        const Rect& before = kPanels[i - 1].rect;
        const Rect& now = kPanels[i].rect;
        EXPECT_TRUE(before.y < now.y || (before.y == now.y && before.x < now.x))
            << kPanels[i - 1].name << " (" << before.x << ", " << before.y << ") is listed before "
            << kPanels[i].name << " (" << now.x << ", " << now.y << "), which is read first";
    }
}

// Tab goes panel by panel in the order the panels' table lists them, whatever their names: listing
// the skills first puts their controls first. A panel's own controls follow its rows, the race
// group where it stands.
TEST(Layout, TabTurnsFollowTheOrderOfThePanelsTable) {
    const Column columns[] = {
        {Kind::Value, Place::PrimaryStats, 1, 2, 8, 8, 25, kRowPitch},
        {Kind::Box, Place::Skills, 1, 1, 8, 8, 17},
    };
    const RaceGroupRow group{Place::PrimaryStats, {8, 64, 100, 40}, "", 0, 1, 0};
    const PanelRow left{Place::PrimaryStats, "Panel1", {0, 0, 120, 120}, false};
    const PanelRow right{Place::Skills, "Panel3", {200, 0, 120, 120}, false};
    const auto order = [&](std::span<const PanelRow> panels) {
        std::vector<std::string> ids;
        for (const Placed& p : readingOrder(panels, columns, group))
            if (p.control.kind != Kind::RaceItem || p.control.n == 0)
                ids.push_back(controlId(p.control));
        return ids;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(order(std::array{left, right}),
              (Ids{"Edit1", "Edit2", "RadioGroup1Item0", "CheckBox1"}));
    EXPECT_EQ(order(std::array{right, left}),
              (Ids{"CheckBox1", "Edit1", "Edit2", "RadioGroup1Item0"}));
}

} // namespace
} // namespace duskarn::layout

namespace duskarn::layout {
namespace {

// --- The sheet to play from -------------------------------------------------------------------

// The printed page keeps every text on the paper and clear of the room to write in, whatever
// the character: every pair of traits (the longest effects together), and the longest name.
// A sheet written directly, with no rule running.
struct NoRules final : SheetEvents {
    void textChanged(EditId) override {}
    void checkBoxClicked(BoxId) override {}
    void raceSelected() override {}
};

bool insideABox(const PrintedPage& page, const PrintText& t) {
    return std::any_of(page.frames.begin(), page.frames.end(), [&](const PrintFrame& f) {
        return t.x >= f.x && t.x <= f.x + f.width && t.y > f.y && t.y <= f.y + f.height;
    });
}

// The character at the table fills the room to write in, however much it holds: the numbers in
// their boxes, the equipment and notes as far as they fit, and what does not fit said so.
TEST(PlaySheet, TheCharacterAtTheTableFillsItsBoxesOnOnePage) {
    NoRules noRules;
    Sheet sheet(noRules);
    sheet.setText(valueField(Secondary::HitPoints), "39");
    TableState table;
    table.hp = 25;
    table.xp = limits::kTableNumberMost;
    table.level = 12;
    table.money = 120;
    for (std::size_t i = 0; i < limits::kItems; ++i)
        table.items.push_back({std::string(limits::kItemNameCharacters, 'W'), 99999,
                               std::string(limits::kItemNoteCharacters, 'W')});
    for (std::size_t i = 0; i < limits::kNoteLines; ++i)
        table.notes += std::string(limits::kNoteLineCharacters, 'W') + "\n";
    sheet.setTable(table);
    const PrintedPage page = playSheet(sheet);
    std::vector<std::string> texts;
    for (const PrintText& t : page.texts) {
        texts.push_back(t.text);
        EXPECT_TRUE(t.x >= 0 && t.x <= PrintedPage::kWidth && t.y <= PrintedPage::kHeight)
            << t.text;
        EXPECT_LE(t.text.size(), 200U) << t.text;
        EXPECT_TRUE(t.y <= 214 || insideABox(page, t)) << t.text << " at " << t.y << " mm";
    }
    const auto has = [&](std::string_view wanted) {
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    };
    EXPECT_TRUE(has("25 / 39"));
    EXPECT_TRUE(has("9999999"));
    EXPECT_TRUE(has("12"));
    EXPECT_TRUE(has("120"));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("és további ") && t.ends_with(" tárgy");
    }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.ends_with(" …"); }));
}

TEST(PlaySheet, EveryTextStaysOnThePageAndClearOfTheRoomToWriteIn) {
    NoRules noRules;
    const std::string longestName(1000, 'W');
    for (int first = kSkillCount + 1; first <= kCheckBoxCount; ++first) {
        for (int second = first + 1; second <= kCheckBoxCount; ++second) {
            SCOPED_TRACE("CheckBox" + std::to_string(first) + " and CheckBox" +
                         std::to_string(second));
            Sheet sheet(noRules);
            sheet.setChecked({first}, true);
            sheet.setChecked({second}, true);
            sheet.setText(kTraitHeading, longestName);
            const PrintedPage page = playSheet(sheet);
            float fieldsTop = PrintedPage::kHeight;
            for (const PrintText& t : page.texts)
                if (std::find(kPlayFields.begin(), kPlayFields.end(), t.text) != kPlayFields.end())
                    fieldsTop = std::min(fieldsTop, t.y - 4);
            ASSERT_LT(fieldsTop, PrintedPage::kHeight) << "no room to write in";
            for (const PrintText& t : page.texts) {
                // Below it, only what stands in its boxes (their headings, "/ 39").
                EXPECT_TRUE(t.y < fieldsTop || insideABox(page, t))
                    << t.text << " at " << t.y << " mm";
                EXPECT_TRUE(t.x >= 0 && t.x <= PrintedPage::kWidth && t.y <= PrintedPage::kHeight)
                    << t.text;
                EXPECT_GE(t.size, 9) << t.text; // nothing printed is smaller
                // A line of 48 characters, or the name cut short, fits its place.
                EXPECT_LE(t.text.size(), 200U) << t.text;
            }
            // The effects are whole sentences about this character: none cut short, and no
            // note about a trait it does not hold.
            std::string effects;
            bool underTraits = false;
            for (const PrintText& t : page.texts) {
                if (t.text == fieldLabel(kTraitHeading))
                    underTraits = true;
                else if (underTraits && t.size == 9 && !t.bold)
                    effects += t.text + " ";
            }
            EXPECT_TRUE(testing::lacks(effects, "…")) << "an effect cut short";
            // A trait's name as a word of its own ("Képzett", not "Képzettségpont").
            const auto names = [&](std::string_view name) {
                for (auto at = effects.find(name); at != std::string::npos;
                     at = effects.find(name, at + 1)) {
                    const unsigned char next = effects[at + name.size()]; // ends in a space
                    if (!std::isalpha(next) && next < 0x80) return true;
                }
                return false;
            };
            for (int i = 0; i < kTraitCount; ++i) {
                const std::string_view name = kTraitCaptions[static_cast<std::size_t>(i)];
                const bool held = i + kFirstTraitBox == first || i + kFirstTraitBox == second;
                EXPECT_TRUE(held || !names(name))
                    << name << ", which the character does not hold, in: " << effects;
            }
        }
    }
}

} // namespace
} // namespace duskarn::layout
