#pragma once
// The window's layout: every panel, control, the race group and the menu, as one table. The
// window is built from these rows; no control is placed anywhere else. Positions are in pixels of
// the parent (a panel, or the client area below the menu bar for the window's own controls).

#include "sheet/elements.h"
#include "sheet/form.h"
#include "sheet/texts.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace duskarn::app::layout {

struct Rect {
    int x, y, width, height;
};

// --- The window -------------------------------------------------------------------------------

// At most this size including the frame, caption bar and menu bar; the window opens at it.
inline constexpr int kOuterWidth = 800;
inline constexpr int kOuterHeight = 600;

// Every text at this font; it has every Hungarian accent (ő, ű too) and at this size the longest
// captions fit their fields ("Elektromosság ellenállás" in 129 pixels).
inline constexpr std::string_view kFontFamily = "Liberation Sans";
inline constexpr int kFontPointSize = 8;

// The window shows the colour of an active window's border; the panels the colour of buttons.
// The palette has no border role, so the window takes the button colour one shade darker.
inline constexpr int kWindowShadePercent = 115;

// --- Panels -----------------------------------------------------------------------------------

enum class Panel : std::uint8_t { Panel1, Panel2, Panel3, Panel4, Panel6 };
inline constexpr int kPanelCount = 5;

struct PanelRow {
    Panel panel;
    std::string_view name;
    Rect rect;
    bool windowColour; // Panel1 blends into the window; the others stand out in button colour
};

inline constexpr std::array<PanelRow, kPanelCount> kPanels{{
    {Panel::Panel1,
     "Panel1",
     {8, 0, 265, 265},
     true}, // primary statistics and distributable points
    {Panel::Panel2, "Panel2", {304, 0, 201, 393}, false},   // secondary statistics
    {Panel::Panel3, "Panel3", {536, 0, 241, 513}, false},   // skills and tag boxes
    {Panel::Panel4, "Panel4", {8, 280, 265, 273}, false},   // traits
    {Panel::Panel6, "Panel6", {304, 400, 201, 153}, false}, // the race selector
}};

// --- Controls ---------------------------------------------------------------------------------

enum class Kind : std::uint8_t {
    Heading,         // bold, read-only label of a panel
    EditableHeading, // bold; the player may type into it (the trait heading)
    Label,           // read-only caption field
    Value,           // read-only field a rule writes: values, descriptor words, points
    Box,             // check box: a tag box without caption, or a trait box with its caption
    Button,          // "+" or "-"
};

// Where a control sits: in a panel, or directly on the window's client area.
enum class Parent : std::uint8_t { Window, Panel1, Panel2, Panel3, Panel4, Panel6 };

constexpr Panel panelOf(Parent parent) {
    return static_cast<Panel>(static_cast<int>(parent) - static_cast<int>(Parent::Panel1));
}
static_assert(panelOf(Parent::Panel1) == Panel::Panel1 && panelOf(Parent::Panel6) == Panel::Panel6);

// Edit boxes are all this high; statistic rows start at 48 and follow every 24 pixels.
inline constexpr int kEditHeight = 21;
inline constexpr int kHeadingY = 8;
inline constexpr int kRowY = 48;
inline constexpr int kRowPitch = 24;
inline constexpr int kButtonSize = 25;
inline constexpr int kBoxHeight = 17;
inline constexpr int kTagBoxWidth = 17;
inline constexpr int kTraitBoxWidth = 113;
inline constexpr int kTraitRowY = 32;
inline constexpr int kTraitRowPitch = 16;
inline constexpr int kPointsY = 232;

// A column of like controls: `count` controls numbered from `first` (EditN, CheckBoxN or
// ButtonN), the i-th at y + i * pitch. Each control's accessible name is the caption of the
// statistic or skill it belongs to (the caption field numbered `caption` + i, followed by
// `nameSuffix`); 0 means the control's own text names it.
struct Column {
    Kind kind;
    Parent parent;
    Panel tabGroup; // whose panel's turn in the Tab order the controls take
    int first, count;
    Rect rect; // of the first control
    int pitch;
    int caption;
    std::string_view nameSuffix = {};
    std::string_view text = {}; // fixed text (the buttons); fields show the sheet, boxes theirs
};

inline constexpr Rect row(int x, int width, int height = kEditHeight) {
    return {x, kRowY, width, height};
}

inline constexpr std::array kColumns{
    // Panel1: the primary statistics, a row each, and the distributable points.
    Column{Kind::Heading,
           Parent::Panel1,
           Panel::Panel1,
           24,
           1,
           {8, kHeadingY, 249, kEditHeight},
           0,
           0},
    Column{Kind::Label, Parent::Panel1, Panel::Panel1, 1, kStatCount, row(8, 73), kRowPitch, 0},
    Column{Kind::Value, Parent::Panel1, Panel::Panel1, 8, kStatCount, row(88, 81), kRowPitch, 1,
           " minősítése"},
    Column{Kind::Value, Parent::Panel1, Panel::Panel1, 15, kStatCount, row(176, 25), kRowPitch, 1},
    Column{
        Kind::Label, Parent::Panel1, Panel::Panel1, 22, 1, {8, kPointsY, 161, kEditHeight}, 0, 0},
    Column{
        Kind::Value, Parent::Panel1, Panel::Panel1, 23, 1, {176, kPointsY, 25, kEditHeight}, 0, 22},
    // The buttons belong to the window itself and stand over Panel1, beside their statistic.
    Column{Kind::Button, Parent::Window, Panel::Panel1, 1, kStatCount,
           row(216, kButtonSize, kButtonSize), kRowPitch, 1, " növelése", "+"},
    Column{Kind::Button, Parent::Window, Panel::Panel1, 8, kStatCount,
           row(240, kButtonSize, kButtonSize), kRowPitch, 1, " csökkentése", "-"},
    // Panel2: the secondary statistics.
    Column{Kind::Heading,
           Parent::Panel2,
           Panel::Panel2,
           25,
           1,
           {8, kHeadingY, 185, kEditHeight},
           0,
           0},
    Column{Kind::Label, Parent::Panel2, Panel::Panel2, 26, kSecondaryCount, row(8, 129), kRowPitch,
           0},
    Column{Kind::Value, Parent::Panel2, Panel::Panel2, 40, kSecondaryCount, row(144, 49), kRowPitch,
           26},
    // Panel3: the skills, each with its tag box.
    Column{Kind::Heading,
           Parent::Panel3,
           Panel::Panel3,
           54,
           1,
           {8, kHeadingY, 225, kEditHeight},
           0,
           0},
    Column{Kind::Box, Parent::Panel3, Panel::Panel3, 1, kSkillCount,
           row(8, kTagBoxWidth, kBoxHeight), kRowPitch, 55},
    Column{Kind::Label, Parent::Panel3, Panel::Panel3, 55, kSkillCount, row(40, 145), kRowPitch, 0},
    Column{Kind::Value, Parent::Panel3, Panel::Panel3, 74, kSkillCount, row(192, 41), kRowPitch,
           55},
    // Panel4: the traits in two columns of fourteen under the editable heading.
    Column{Kind::EditableHeading,
           Parent::Panel4,
           Panel::Panel4,
           93,
           1,
           {8, kHeadingY, 249, kEditHeight},
           0,
           0},
    Column{Kind::Box,
           Parent::Panel4,
           Panel::Panel4,
           20,
           kTraitCount / 2,
           {8, kTraitRowY, kTraitBoxWidth, kBoxHeight},
           kTraitRowPitch,
           0},
    Column{Kind::Box,
           Parent::Panel4,
           Panel::Panel4,
           34,
           kTraitCount / 2,
           {144, kTraitRowY, kTraitBoxWidth, kBoxHeight},
           kTraitRowPitch,
           0},
};

// --- The race group ---------------------------------------------------------------------------

// "Játszható fajok" with the seven races in one column, evenly spread over its height.
struct RaceGroupRow {
    Parent parent;
    Rect rect;
    std::string_view caption;
    int itemColumns;
};
inline constexpr RaceGroupRow kRaceGroup{Parent::Panel6, {8, 8, 185, 137}, kRaceGroupCaption, 1};

// --- The menu ---------------------------------------------------------------------------------

// One row per command, in menu order. A command with a drop-down title sits in that drop-down
// (created at its first row); one without sits on the menu bar itself. "&" marks the letter that
// opens the entry with Alt; the texts read exactly as written without it.
struct MenuRow {
    std::string_view dropDown;
    std::string_view text;
    MenuItem item;
};

inline constexpr std::array kMenu{
    MenuRow{"&File", "&Új karakter", MenuItem::NewCharacter},
    MenuRow{"&File", "Karakter &mentése", MenuItem::SaveCharacter},
    MenuRow{"&File", "&Kilépés", MenuItem::Exit},
    MenuRow{{}, "&Névjegy", MenuItem::About},
};

} // namespace duskarn::app::layout
