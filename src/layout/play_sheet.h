#pragma once
// The sheet to play from at the table: one A4 page per character, laid out once here as texts,
// lines and frames in millimetres, so that every printer draws the same page: the window's
// print dialog and `duskarn --pdf` paint it with Qt. It holds the name and race, the statistics
// with their words, the derived values, the skills with the tagged ones marked, the traits with
// their effect, and room to write in at the table.

#include "sheet/sheet.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace duskarn::layout {

struct PrintText {
    enum class Align : std::uint8_t { Left, Right };
    float x, y; // where the baseline starts (Left) or ends (Right), in mm from the top left
    float size; // in points
    bool bold = false;
    Align align = Align::Left;
    std::string text;
};
struct PrintLine {
    float x1, y1, x2, y2;
};
struct PrintFrame {
    float x, y, width, height;
};

struct PrintedPage {
    static constexpr float kWidth = 210; // A4, in mm
    static constexpr float kHeight = 297;
    std::vector<PrintText> texts;
    std::vector<PrintLine> lines;
    std::vector<PrintFrame> frames;
};

// The headings of the room to write in at the table, in the order they stand.
inline constexpr std::array<std::string_view, 6> kPlayFields = {
    "Jelenlegi Életerő", "Tapasztalat", "Szint", "Pénz", "Felszerelés", "Jegyzetek"};

// The page of the character on the sheet.
PrintedPage playSheet(const Sheet& sheet);

} // namespace duskarn::layout
