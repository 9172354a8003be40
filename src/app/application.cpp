#include "application.h"

#include "qt_text.h"
#include "window_layout.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <string_view>

namespace duskarn::app {
namespace {

constexpr QLocale::Language kLanguage = QLocale::Hungarian;
constexpr QLocale::Territory kTerritory = QLocale::Hungary;
// Qt's catalogue of its own widget texts (qtbase_hu.qm).
constexpr auto kQtCatalogue = "qtbase";
constexpr auto kIconFolder = ":/icons";
// The desktop entry that names the program and its icon to the desktop.
constexpr auto kDesktopFileName = "duskarn";

bool set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

} // namespace

bool displayAvailable(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-platform") return true;
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

bool setUpApplication(QApplication& app) {
    QFont font(qText(layout::kFontFamily));
    font.setPointSize(layout::kFontPointSize);
    QApplication::setFont(font);

    QIcon icon;
    const QDir icons(QString::fromLatin1(kIconFolder));
    for (const QString& file : icons.entryList(QDir::Files)) icon.addFile(icons.filePath(file));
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
