#pragma once
// What the whole program shares, set up once before the window is made.

#include <thread>

class QApplication;

namespace duskarn::app {

// Reads the font configuration (fontconfig's files and caches) on a thread of its own. The first
// text the window lays out needs it, and reading it takes about as long as the toolkit's own
// start, so the two run side by side: make this before the application object, and join it
// before the window is made.
class FontConfigReader {
public:
    FontConfigReader();
    ~FontConfigReader() { join(); }
    FontConfigReader(const FontConfigReader&) = delete;
    FontConfigReader& operator=(const FontConfigReader&) = delete;

    void join();

private:
    std::thread thread_;
};

// True when the toolkit has somewhere to open the window: an X or Wayland display, or a
// platform named for it. Without one the toolkit would abort with a long message.
bool displayAvailable(int argc, const char* const* argv);

// The application-wide font, Qt's own texts in Hungarian (edit menus, the OK button) and the
// window icon. Returns false when Qt's Hungarian catalogue is not installed; the program then
// runs with the toolkit's English texts.
bool setUpApplication(QApplication& app);

// SIGTERM and SIGHUP (a logout, `kill`, a closed terminal) quit the program as Kilépés does, so
// every window keeps its character before the program goes.
void quitOnSignals();

} // namespace duskarn::app
