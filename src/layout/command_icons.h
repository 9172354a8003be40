#pragma once
// The icons of the commands that take a character to and from a file or a link, drawn as lines
// on a 16 × 16 grid in the colour of the text. The window paints them and the page writes them
// as SVG, so that both show the same icons; neither looks up an icon theme, which would cost the
// window's start a tenth of its time.

#include <span>
#include <string_view>

namespace duskarn::layout {

struct IconPoint {
    float x, y;
};

// An open line through its points, or a closed outline when `closed`.
struct IconStroke {
    std::span<const IconPoint> points;
    bool closed = false;
};

struct IconCircle {
    IconPoint centre;
    float radius;
};

struct CommandIcon {
    std::span<const IconStroke> strokes;
    std::span<const IconCircle> circles;
};

inline constexpr int kIconGrid = 16;
inline constexpr float kIconLineWidth = 1.3F;

// The link to send: three points joined.
const CommandIcon& shareIcon();
// To a file: an arrow down into a tray.
const CommandIcon& saveIcon();
// From a file: a folder.
const CommandIcon& openIcon();
// A random character: a die showing three.
const CommandIcon& randomIcon();
// The sheet to play from: a printer with a page in it.
const CommandIcon& printIcon();

} // namespace duskarn::layout
