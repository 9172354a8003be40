// The yardstick: an empty Qt main window of the program's outer size, built and started the same
// way as the program.

#include "first_frame.h"
#include "layout/window_layout.h"

#include <QMainWindow>

int main(int argc, char* argv[]) {
    duskarn::bench::ProbedApplication app(argc, argv);
    QMainWindow window;
    window.resize(duskarn::layout::kOuterWidth, duskarn::layout::kOuterHeight);
    window.show();
    return duskarn::bench::reportFirstFrame(app);
}
