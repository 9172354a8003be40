#include "application.h"

#include "layout/window_layout.h"
#include "qt_text.h"
#include "sheet_style.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QTranslator>

#include <QSocketNotifier>

#include <fontconfig/fontconfig.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace duskarn::app {
namespace {

constexpr QLocale::Language kLanguage = QLocale::Hungarian;
constexpr QLocale::Territory kTerritory = QLocale::Hungary;
// Qt's catalogue of its own widget texts (qtbase_hu.qm).
constexpr auto kQtCatalogue = "qtbase";
// The window icon's sizes, rendered at build time as raw premultiplied ARGB32 pixels: nothing to
// decode, so Qt need not load its image plugins to pick a decoder.
constexpr int kIconSizes[] = {DUSKARN_ICON_SIZES};
constexpr auto kIconFile = ":/icons/duskarn-%1.argb";
// The application id, which is also the desktop entry's file name: a desktop matches the window
// to its entry, icon and name by it. The build defines it once for every file that carries it.
constexpr auto kDesktopFileName = DUSKARN_APP_ID;

// The signal handler may only write to a descriptor; the event loop reads the other end.
int signalSocket[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalSocket[0], &byte, 1);
}

bool set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

} // namespace

FontConfigReader::FontConfigReader() : thread_([] { FcInit(); }) {}

void FontConfigReader::join() {
    if (thread_.joinable()) thread_.join();
}

bool displayAvailable(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-platform") return true;
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

bool setUpApplication(QApplication& app) {
    // The style the toolkit picked, with square frames and no images it would load at start.
    QApplication::setStyle(new SheetStyle(QApplication::style()->name()));
    QFont font(qText(layout::kFontFamily));
    font.setPointSize(layout::kFontPointSize);
    // Glyphs drawn from their outlines alone look at this size as the lightly hinted ones do, and
    // cost less than half as much to render: the first frame draws some hundred of them.
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);

    QIcon icon;
    for (int size : kIconSizes) {
        const QByteArray pixels =
            QResource(QString::fromLatin1(kIconFile).arg(size)).uncompressedData();
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                           QImage::Format_ARGB32_Premultiplied);
        if (pixels.size() == image.sizeInBytes()) icon.addPixmap(QPixmap::fromImage(image));
    }
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));

    const QLocale hungarian(kLanguage, kTerritory);
    QLocale::setDefault(hungarian);
    auto* qtTexts = new QTranslator(&app);
    if (!qtTexts->load(hungarian, QString::fromLatin1(kQtCatalogue), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(qtTexts);
    return true;
}

} // namespace duskarn::app

namespace duskarn::app {

void quitOnSignals() {
    if (signalSocket[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalSocket[1], &byte, 1);
        // Every window keeps its character as the program quits.
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace duskarn::app
