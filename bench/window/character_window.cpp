// The program as main() starts it: the application set-up, the window and start-up.

#include "application.h"
#include "first_frame.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
    duskarn::app::FontConfigReader fontConfig;
    duskarn::bench::ProbedApplication app(argc, argv);
    fontConfig.join();
    duskarn::app::setUpApplication(app);
    duskarn::app::MainWindow window;
    window.show();
    return duskarn::bench::reportFirstFrame(app);
}
