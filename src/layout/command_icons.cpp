/*
 * Keeps the line drawings of five commands as compile-time tables and hands each out by reference.
 * Points make up strokes, and strokes and circles make up an icon, each stroke and icon holding
 * spans over the arrays here instead of copies. The arrays must therefore keep static storage, and
 * repeated calls of an accessor return the same object.
 */
#include "command_icons.h"

namespace duskarn::layout {
namespace {

// Each end lies 1.8 across and 0.9 up or down from a circle's centre, about 2 away, which is the
// radius, so the lines stop at the rims.
constexpr IconPoint kShareLineUp[] = {{10.7F, 4.4F}, {5.3F, 7.1F}};
constexpr IconPoint kShareLineDown[] = {{5.3F, 8.9F}, {10.7F, 11.6F}};
constexpr IconStroke kShareStrokes[] = {{kShareLineUp}, {kShareLineDown}};
constexpr IconCircle kShareCircles[] = {{{12.5F, 3.5F}, 2}, {{3.5F, 8}, 2}, {{12.5F, 12.5F}, 2}};

constexpr IconPoint kArrowShaft[] = {{8, 1.5F}, {8, 10.5F}};
constexpr IconPoint kArrowHead[] = {{4, 6.5F}, {8, 10.5F}, {12, 6.5F}};
constexpr IconPoint kTray[] = {{2, 11.5F}, {2, 14.5F}, {14, 14.5F}, {14, 11.5F}};
constexpr IconStroke kSaveStrokes[] = {{kArrowShaft}, {kArrowHead}, {kTray}};

constexpr IconPoint kFolder[] = {{1.5F, 2.5F},  {6.5F, 2.5F},   {8, 4.5F},
                                 {14.5F, 4.5F}, {14.5F, 13.5F}, {1.5F, 13.5F}};
constexpr IconStroke kOpenStrokes[] = {{kFolder, true}};

constexpr IconPoint kDie[] = {{2, 2}, {14, 2}, {14, 14}, {2, 14}};
constexpr IconStroke kDieStrokes[] = {{kDie, true}};
constexpr IconCircle kDiePips[] = {{{5, 5}, 0.9F}, {{8, 8}, 0.9F}, {{11, 11}, 0.9F}};

// Left open between x 4 and 12, where the lower page passes through; closing it would draw a line
// across that page.
constexpr IconPoint kPrinterBody[] = {{4, 11.5F}, {1.5F, 11.5F}, {1.5F, 5.5F},
                                      {14.5F, 5.5F}, {14.5F, 11.5F}, {12, 11.5F}};
constexpr IconPoint kPaperIn[] = {{4, 5.5F}, {4, 1.5F}, {12, 1.5F}, {12, 5.5F}};
constexpr IconPoint kPaperOut[] = {{4, 9}, {12, 9}, {12, 14.5F}, {4, 14.5F}};
constexpr IconStroke kPrintStrokes[] = {{kPrinterBody}, {kPaperIn}, {kPaperOut, true}};

} // namespace

const CommandIcon& shareIcon() {
    static constexpr CommandIcon icon{kShareStrokes, kShareCircles};
    return icon;
}

const CommandIcon& saveIcon() {
    static constexpr CommandIcon icon{kSaveStrokes, {}};
    return icon;
}

const CommandIcon& openIcon() {
    static constexpr CommandIcon icon{kOpenStrokes, {}};
    return icon;
}

const CommandIcon& printIcon() {
    static constexpr CommandIcon icon{kPrintStrokes, {}};
    return icon;
}

const CommandIcon& randomIcon() {
    static constexpr CommandIcon icon{kDieStrokes, kDiePips};
    return icon;
}

} // namespace duskarn::layout
