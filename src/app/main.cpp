// Duskarn Karaktergenerátor: one window showing a character of the tabletop role-playing game.

#include "application.h"
#include "main_window.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (!duskarn::app::displayAvailable(argc, argv)) {
        std::fprintf(stderr,
                     "%s: no display to open the window on; start it under X or Wayland, or "
                     "try: xvfb-run -a %s\n",
                     argv[0], argv[0]);
        return 1;
    }
    duskarn::app::FontConfigReader fontConfig;
    QApplication app(argc, argv);
    fontConfig.join();
    duskarn::app::setUpApplication(app);
    duskarn::app::MainWindow window;
    window.show();
    return QApplication::exec();
}
