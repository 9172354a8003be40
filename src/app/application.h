#pragma once
// What the whole program shares, set up once before the window is made.

class QApplication;

namespace duskarn::app {

// True when the toolkit has somewhere to open the window: an X or Wayland display, or a
// platform named for it. Without one the toolkit would abort with a long message.
bool displayAvailable(int argc, const char* const* argv);

// The application-wide font, Qt's own texts in Hungarian (edit menus, the OK button) and the
// window icon. Returns false when Qt's Hungarian catalogue is not installed; the program then
// runs with the toolkit's English texts.
bool setUpApplication(QApplication& app);

} // namespace duskarn::app
