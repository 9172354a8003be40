// Duskarn Karaktergenerátor: one window showing a character of the tabletop role-playing game.

#include "application.h"
#include "main_window.h"
#include "play_sheet_printer.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string_view>

namespace {

constexpr auto kUsage =
    "usage: %s [Qt options] [FILE|LINK]\n"
    "       %s --pdf OUT.pdf FILE|LINK...\n"
    "Opens the window with the starting character; with FILE, then opens the character text\n"
    "FILE holds (one that Ctrl+C copied, a kept one, or duskarn-sheet's 'character' printed);\n"
    "with LINK, the character a link from the web page holds.\n"
    "Characters are kept as they change in the user's data folder (duskarn/*.duskarn.txt).\n"
    "With --pdf, writes the sheets to play from, one A4 page per character, into OUT.pdf and\n"
    "exits, without a display; nothing is written when any input is refused.\n"
    "  -h, --help  prints this and exits\n";

} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf(kUsage, argv[0], argv[0]);
            return 0;
        }
    }
    if (argc > 1 && std::string_view(argv[1]) == "--pdf")
        return duskarn::app::runPdfCommand(argc, argv);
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
    // Qt has taken its own options out: what is left is at most the file to open.
    QString file;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString& arg : arguments) {
        const bool option = arg.startsWith(QLatin1Char('-'));
        if (option || !file.isEmpty()) {
            std::fprintf(stderr, option ? "%s: unknown option '%s'\n" : "%s: one FILE only, not '%s'\n",
                         argv[0], qPrintable(arg));
            std::fprintf(stderr, kUsage, argv[0], argv[0]);
            return 2;
        }
        file = arg;
    }
    duskarn::app::setUpApplication(app);
    duskarn::app::MainWindow window;
    window.show();
    duskarn::app::quitOnSignals();
    // Opened from inside the event loop: a box that refuses the file then runs in the loop,
    // where a signal still ends the program.
    if (!file.isEmpty()) QTimer::singleShot(0, &window, [&window, file] { window.openArgument(file); });
    return QApplication::exec();
}
