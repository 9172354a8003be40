#include "character_files.h"

#include "generator/character_status.h"
#include "generator/character_input.h"
#include "generator/character_text.h"
#include "qt_text.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

namespace duskarn::app {
namespace {

constexpr auto kSuffix = ".duskarn.txt";
constexpr auto kBinFolder = "deleted";

QString idOf(const QString& fileName) { return fileName.chopped(int(qstrlen(kSuffix))); }

} // namespace

bool isCharacterId(const QString& id) {
    return !id.isEmpty() && !id.startsWith(QLatin1Char('.')) && !id.contains(QLatin1Char('/')) &&
           !id.contains(QLatin1Char('\\'));
}

CharacterFiles::CharacterFiles(QString folder) : folder_(std::move(folder)) {}

QString CharacterFiles::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString CharacterFiles::shelfFolder(Shelf shelf) const {
    return shelf == Shelf::Kept ? folder_ : folder_ + QLatin1Char('/') + QLatin1String(kBinFolder);
}

QString CharacterFiles::path(const QString& id, Shelf shelf) const {
    return shelfFolder(shelf) + QLatin1Char('/') + id + QLatin1String(kSuffix);
}

QList<KeptCharacter> CharacterFiles::list(Shelf shelf) const {
    QList<KeptCharacter> out;
    const QDir dir(shelfFolder(shelf));
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + QLatin1String(kSuffix)},
                                                  QDir::Files | QDir::Hidden, QDir::Time);
    CharacterReader reader;
    for (const QFileInfo& file : files) {
        KeptCharacter kept;
        kept.id = idOf(file.fileName());
        kept.changed = file.lastModified();
        std::string contents;
        std::string error = readCharacterFile(utf8(file.filePath()), contents);
        if (error.empty()) error = reader.read(contents);
        if (!error.empty()) {
            kept.error = qText(error);
        } else {
            kept.text = QByteArray::fromStdString(contents);
            const CharacterStatus status = characterStatus(reader.character());
            kept.name = qText(status.name);
            kept.race = qText(status.race);
        }
        out.append(kept);
    }
    return out;
}

std::optional<KeptCharacter> CharacterFiles::newest() const {
    for (const KeptCharacter& kept : list())
        if (kept.error.isEmpty()) return kept;
    return std::nullopt;
}

QString CharacterFiles::newId() const {
    // The time keeps names in order for a player who looks at the folder; the random part keeps
    // two windows started in the same millisecond apart.
    for (;;) {
        const QString id =
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
            QLatin1Char('-') +
            QString::number(QRandomGenerator::global()->generate() % 0x100000, 16);
        if (!QFileInfo::exists(path(id)) && !QFileInfo::exists(path(id, Shelf::Deleted)))
            return id;
    }
}

QByteArray CharacterFiles::read(const QString& id) const {
    std::string contents;
    if (!readCharacterFile(utf8(path(id)), contents).empty()) return {};
    return QByteArray::fromStdString(contents);
}

QString CharacterFiles::write(const QString& id, const QByteArray& text) const {
    if (!QDir().mkpath(folder_))
        return QStringLiteral("A karakterek mappája nem hozható létre: %1").arg(folder_);
    QSaveFile file(path(id));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("A karakter nem menthető ide: %1 (%2)")
            .arg(QDir::toNativeSeparators(path(id)), file.errorString());
    return {};
}

bool CharacterFiles::remove(const QString& id) const {
    if (!isCharacterId(id) || !QDir().mkpath(shelfFolder(Shelf::Deleted))) return false;
    return QFile::rename(path(id), path(id, Shelf::Deleted));
}

bool CharacterFiles::restore(const QString& id) const {
    if (!isCharacterId(id) || QFileInfo::exists(path(id))) return false;
    return QFile::rename(path(id, Shelf::Deleted), path(id));
}

void CharacterFiles::emptyBin() const {
    QDir bin(shelfFolder(Shelf::Deleted));
    for (const QString& name : bin.entryList({QStringLiteral("*") + QLatin1String(kSuffix)},
                                             QDir::Files | QDir::Hidden))
        bin.remove(name);
}

} // namespace duskarn::app
