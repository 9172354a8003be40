// Duskarn Karaktergenerátor: one window showing a character of the tabletop role-playing game.

#include "application.h"
#include "main_window.h"
#include "play_sheet_printer.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string_view>

namespace {

// The player's language, like every other text of the program.
constexpr auto kUsage =
    "használat: %s [Qt-kapcsolók] [FÁJL|LINK...]\n"
    "           %s --pdf KIMENET.pdf FÁJL|LINK...\n"
    "Megnyitja az ablakot a kezdő karakterrel; FÁJL vagy LINK megadásával sorban megnyitja a\n"
    "karaktereket, amelyeket tartalmaznak (a Ctrl+C-vel másolt vagy megőrzött karakterszöveget,\n"
    "több egymás utáni karakterszöveget, vagy a weboldal linkjét).\n"
    "A karakterek változás közben megmaradnak a felhasználó adatmappájában\n"
    "(duskarn/*.duskarn.txt).\n"
    "A --pdf a játékhoz való karakterlapokat írja a KIMENET.pdf fájlba, karakterenként egy A4-es\n"
    "oldalt, kijelző nélkül, és kilép: 0, ha minden karakter elkészült; 3, ha egyes bemenetek\n"
    "nem nyithatók meg (ezeket okukkal együtt a hibakimenet nevezi meg); 1, ha egyik sem.\n"
    "  -h, --help  kiírja ezt, és kilép\n";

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
                     "%s: nincs kijelző, amelyen az ablak megnyílhatna; indítsd X vagy Wayland "
                     "alatt, vagy próbáld így: xvfb-run -a %s\n",
                     argv[0], argv[0]);
        return 1;
    }
    duskarn::app::FontConfigReader fontConfig;
    QApplication app(argc, argv);
    fontConfig.join();
    // Qt has taken its own options out: what is left are the files and links to open.
    QStringList files;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString& arg : arguments) {
        if (arg.startsWith(QLatin1Char('-'))) {
            std::fprintf(stderr, "%s: ismeretlen kapcsoló: „%s”\n", argv[0], qPrintable(arg));
            std::fprintf(stderr, kUsage, argv[0], argv[0]);
            return 2;
        }
        files.append(arg);
    }
    duskarn::app::setUpApplication(app);
    duskarn::app::MainWindow window;
    window.show();
    duskarn::app::quitOnSignals();
    // Opened from inside the event loop, in the order given: a box that refuses one then runs in
    // the loop, where a signal still ends the program.
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, files] {
            for (const QString& file : files) window.openArgument(file);
        });
    return QApplication::exec();
}
