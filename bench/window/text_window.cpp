// A second yardstick: the empty window with one edit field showing a text, so that the cost any
// window pays for its first text (reading the fonts, shaping, drawing glyphs) shows on its own.

#include "first_frame.h"
#include "layout/window_layout.h"

#include <QLineEdit>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    duskarn::bench::ProbedApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLineEdit(QStringLiteral("Elektromosság ellenállás")));
    window.resize(duskarn::layout::kOuterWidth, duskarn::layout::kOuterHeight);
    window.show();
    return duskarn::bench::reportFirstFrame(app);
}
