#pragma once
// The window's layout: every panel, control, the race group and the menu, as one table. The
// window is built from these rows; no control is placed anywhere else. Positions are in pixels of
// the parent: a panel, or the client area below the menu bar for the window's own controls.

#include "sheet/elements.h"
#include "sheet/texts.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace duskarn::layout {

struct Rect {
    int x, y, width, height;
};

// --- The window -------------------------------------------------------------------------------

// At most this size including the frame, caption bar and menu bar; the window opens at it.
inline constexpr int kOuterWidth = 800;
inline constexpr int kOuterHeight = 600;

// Every text at this font. It has every Hungarian accent (ő and ű too), and at this size the
// longest captions fit their fields ("Elektromosság ellenállás" in 129 pixels), which the wider
// DejaVu Sans, even condensed, does not.
inline constexpr std::string_view kFontFamily = "Liberation Sans";
inline constexpr int kFontPointSize = 8;

// The window shows the colour of an active window's border, the panels the colour of buttons.
// The palette has no border role, so the window takes the button colour a shade darker.
inline constexpr int kWindowShadePercent = 115;

// --- Panels -----------------------------------------------------------------------------------

// Where a control sits: on the window's client area, or in the panel that holds it. The order
// here means nothing: the panels' table below gives the one order of the panels.
enum class Place : std::uint8_t { Window, PrimaryStats, SecondaryStats, Skills, Traits, Races };

struct PanelRow {
    Place panel;
    std::string_view name; // the panel's object name, its id in every front-end
    Rect rect;
    bool windowColour; // blends into the window, where the others stand out in button colour
};

// The panels in the order the Tab key visits them.
// clang-format off
inline constexpr auto kPanels = std::to_array<PanelRow>({
    {Place::PrimaryStats,   "Panel1", {8,   0,   265, 265}, true},   // and the points
    {Place::SecondaryStats, "Panel2", {304, 0,   201, 393}, false},
    {Place::Skills,         "Panel3", {536, 0,   241, 513}, false},  // with their tag boxes
    {Place::Traits,         "Panel4", {8,   280, 265, 273}, false},
    {Place::Races,          "Panel6", {304, 400, 201, 153}, false},
});
// clang-format on
inline constexpr std::size_t kPanelCount = kPanels.size();

// A panel's place in that table; a place with no row does not compile where it is constant.
constexpr std::size_t panelSlot(Place panel) {
    for (std::size_t i = 0; i < kPanels.size(); ++i)
        if (kPanels[i].panel == panel) return i;
    throw "no panel row for this place";
}
constexpr const PanelRow& panelRow(Place panel) { return kPanels[panelSlot(panel)]; }

// --- Controls ---------------------------------------------------------------------------------

enum class Kind : std::uint8_t {
    Heading,         // bold, read-only label of a panel
    EditableHeading, // bold; the player may type into it (the trait heading)
    Label,           // read-only caption field
    Value,           // read-only field a rule writes: values, descriptor words, points
    Box,             // check box: a tag box without caption, or a trait box with its caption
    Button,          // "+" or "-"
    RaceItem,        // one item of the race group, one per race (in no column)
};

// Edit boxes are 21 pixels high, check boxes 17, buttons 25 square.
constexpr int heightOf(Kind kind) {
    return kind == Kind::Box ? 17 : kind == Kind::Button ? 25 : 21;
}

// Statistic rows start at 48 and follow every 24 pixels; trait rows at 32, every 16.
inline constexpr int kHeadingY = 8;
inline constexpr int kRowY = 48;
inline constexpr int kRowPitch = 24;
inline constexpr int kTraitY = 32;
inline constexpr int kTraitPitch = 16;
inline constexpr int kPointsY = 232;

// A column of like controls: `count` controls numbered from `first` (EditN, CheckBoxN or
// ButtonN) in the panel `parent`, the first at x, y and each next one `pitch` lower. Each
// control's accessible name is the caption of the statistic or skill of its row (the caption
// field `caption` + row, then `nameSuffix`); with `caption` 0 the control's own text names it.
// Fields show the sheet, trait boxes their trait; `text` is the fixed text of the buttons.
struct Column {
    Kind kind;
    Place parent;
    int first, count;
    int x, y, width;
    int pitch = 0;
    int caption = 0;
    std::string_view nameSuffix = {};
    std::string_view text = {};

    constexpr Rect rect(int row) const { return {x, y + row * pitch, width, heightOf(kind)}; }
};

// The traits fill the left column first; the right one takes the rest.
inline constexpr int kTraitsInLeftColumn = (kTraitCount + 1) / 2;

namespace columns {
using enum Kind;
using enum Place;

// clang-format off
inline constexpr std::array kColumns{
    //     kind             parent          first count            x    y          width pitch        caption, name suffix, text
    // The primary statistics, a row each, and the distributable points.
    Column{Heading,         PrimaryStats,   24,   1,               8,   kHeadingY, 249},
    Column{Label,           PrimaryStats,   1,    kStatCount,      8,   kRowY,     73,   kRowPitch},
    Column{Value,           PrimaryStats,   8,    kStatCount,      88,  kRowY,     81,   kRowPitch,   1, " minősítése"},
    Column{Value,           PrimaryStats,   15,   kStatCount,      176, kRowY,     25,   kRowPitch,   1},
    Column{Label,           PrimaryStats,   22,   1,               8,   kPointsY,  161},
    Column{Value,           PrimaryStats,   23,   1,               176, kPointsY,  25,   0,           22},
    // Each statistic's "+" and "-" buttons, beside its value.
    Column{Button,          PrimaryStats,   1,    kStatCount,      208, kRowY,     25,   kRowPitch,   1, " növelése", "+"},
    Column{Button,          PrimaryStats,   8,    kStatCount,      232, kRowY,     25,   kRowPitch,   1, " csökkentése", "-"},
    Column{Heading,         SecondaryStats, 25,   1,               8,   kHeadingY, 185},
    Column{Label,           SecondaryStats, 26,   kSecondaryCount, 8,   kRowY,     129,  kRowPitch},
    Column{Value,           SecondaryStats, 40,   kSecondaryCount, 144, kRowY,     49,   kRowPitch,   26},
    // The skills, each with its tag box.
    Column{Heading,         Skills,         54,   1,               8,   kHeadingY, 225},
    Column{Box,             Skills,         1,    kSkillCount,     8,   kRowY,     17,   kRowPitch,   55},
    Column{Label,           Skills,         55,   kSkillCount,     40,  kRowY,     145,  kRowPitch},
    Column{Value,           Skills,         74,   kSkillCount,     192, kRowY,     41,   kRowPitch,   55},
    // The traits in two columns under the editable heading.
    Column{EditableHeading, Traits,         93,   1,               8,   kHeadingY, 249},
    Column{Box,             Traits,         kFirstTraitBox,                       kTraitsInLeftColumn,
           8,   kTraitY,   113,  kTraitPitch},
    Column{Box,             Traits,         kFirstTraitBox + kTraitsInLeftColumn, kTraitCount - kTraitsInLeftColumn,
           144, kTraitY,   113,  kTraitPitch},
};
// clang-format on
} // namespace columns
using columns::kColumns;

// --- The race group ---------------------------------------------------------------------------

// "Játszható fajok": its caption, then a frame `captionGap` pixels below the caption's line, and
// in it the races in `itemColumns` columns, sharing its height evenly within `itemMargin` pixels
// of the frame.
struct RaceGroupRow {
    Place parent;
    Rect rect;
    std::string_view caption;
    int captionGap;
    int itemColumns;
    int itemMargin;
};
inline constexpr RaceGroupRow kRaceGroup{
    Place::Races, {8, 8, 185, 137}, kRaceGroupCaption, 3, 1, 4};

// --- The menu ---------------------------------------------------------------------------------

// One row per command, in menu order. A command with a drop-down title sits in that drop-down
// (made at its first row); one without sits on the menu bar itself. "&" marks the letter that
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

// --- What the tables imply ---------------------------------------------------------------------

// Where a rectangle given in its parent lies on the window's client area.
Rect clientRect(Place parent, const Rect& rect);

// The text assistive technology knows a column's control of the given row by.
std::string accessibleName(const Column& column, int row);

// One control: EditN, CheckBoxN or ButtonN by its number, or a race item by its index.
struct Control {
    Kind kind;
    int n;
    friend constexpr bool operator==(const Control&, const Control&) = default;
};

// The name a control goes by in every front-end and in the driver's words: EditN, CheckBoxN,
// ButtonN, or RadioGroup1ItemN for race item N.
std::string controlId(const Control& control);

// A control where the table puts it: its column and row (none for a race item), the panel it
// stands in, and its rectangle on the client area.
struct Placed {
    Control control;
    const Column* column;
    int row;
    Place panel;
    Rect onClient;
};

// Every control in reading order, which the Tab key follows: panel by panel in the order of the
// panels' table, and within a panel row by row, left to right. The race items come together,
// where their group stands.
std::vector<Placed> readingOrder();
// The same for another window's tables.
std::vector<Placed> readingOrder(std::span<const PanelRow> panels, std::span<const Column> columns,
                                 const RaceGroupRow& raceGroup);

// Captions and headings are labels, which the Tab key passes by.
constexpr bool takesTab(Kind kind) { return kind != Kind::Heading && kind != Kind::Label; }

// The controls the Tab key stops at, in reading order.
std::vector<Control> tabOrder();

} // namespace duskarn::layout
