// The id the running program announces to the desktop (on Wayland its app id, on X11 a window
// property) is how the desktop finds the program's entry, and through it the name and icon it
// shows for the window; software centres find the metainfo by the same id. Checked against the
// files an install puts in place, in the folder DUSKARN_STAGE (the install's /usr).

#include "application.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The value of a key in the desktop entry's main group, or a null string.
QString entryValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The text of the first element of that name (with that type attribute, when given).
QString elementText(const QString& path, const QString& name, const QString& type = {}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name &&
            (type.isEmpty() || xml.attributes().value(QLatin1String("type")) == type))
            return xml.readElementText();
    return {};
}

} // namespace

class AnnouncedIdTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void idIsReverseDomainName();
    void desktopEntryIsNamedByTheIdAndStartsTheProgram();
    void metainfoCarriesTheIdAndLaunchesTheEntry();

private:
    QString id_;
    QString usr_;
};

void AnnouncedIdTest::initTestCase() {
    usr_ = qEnvironmentVariable("DUSKARN_STAGE") + QLatin1String("/usr");
    if (qEnvironmentVariableIsEmpty("DUSKARN_STAGE"))
        QSKIP("DUSKARN_STAGE names no installed tree; CTest sets it");
    duskarn::app::setUpApplication(*qApp);
    id_ = QGuiApplication::desktopFileName();
}

void AnnouncedIdTest::idIsReverseDomainName() {
    // Reverse-DNS with at least three parts, letters, digits and underscores: the form AppStream
    // and freedesktop.org's desktop entries ask for, and a valid D-Bus name.
    static const QRegularExpression form(
        QStringLiteral("^[a-z][a-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*){2,}$"));
    QVERIFY2(form.match(id_).hasMatch(), qPrintable(id_));
}

void AnnouncedIdTest::desktopEntryIsNamedByTheIdAndStartsTheProgram() {
    const QString entry =
        usr_ + QLatin1String("/share/applications/") + id_ + QLatin1String(".desktop");
    QVERIFY2(QFileInfo::exists(entry), qPrintable(entry));
    QCOMPARE(entryValue(entry, QStringLiteral("Icon")), id_);
    // The entry starts the program by the name it is installed under, from a folder on PATH.
    const QString program =
        entryValue(entry, QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0);
    QVERIFY(!program.isEmpty());
    QVERIFY2(QFileInfo(usr_ + QLatin1String("/games/") + program).isExecutable(),
             qPrintable(program));
}

void AnnouncedIdTest::metainfoCarriesTheIdAndLaunchesTheEntry() {
    const QString metainfo =
        usr_ + QLatin1String("/share/metainfo/") + id_ + QLatin1String(".metainfo.xml");
    QVERIFY2(QFileInfo::exists(metainfo), qPrintable(metainfo));
    QCOMPARE(elementText(metainfo, QStringLiteral("id")), id_);
    QCOMPARE(elementText(metainfo, QStringLiteral("launchable"), QStringLiteral("desktop-id")),
             id_ + QLatin1String(".desktop"));
}

QTEST_MAIN(AnnouncedIdTest)
#include "announced_id_test.moc"
