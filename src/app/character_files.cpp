#include "character_files.h"

#include "generator/character_input.h"
#include "generator/character_status.h"
#include "generator/character_text.h"
#include "qt_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <tuple>

#include <fcntl.h>
#include <unistd.h>

namespace duskarn::app {
namespace {

constexpr auto kBinFolder = "deleted";
// What is read of a kept file to find its identity line.
constexpr qint64 kHeadBytes = 4096;
// Beyond this many characters of one name, a file takes the first number free, counted on.
constexpr int kMostNumbered = 9999;
// A write cut short is at least this old before its temporary file counts as left behind.
constexpr qint64 kLeftoverSeconds = 3600;

QString suffix() { return qText(kCharacterFileSuffix); }
QString idOf(const QString& fileName) { return fileName.chopped(int(suffix().size())); }

QStringList characterFiles(const QDir& dir, QDir::SortFlags sort = QDir::NoSort) {
    // Pipes and devices too (System), to be listed as what cannot be opened.
    return dir.entryList({QStringLiteral("*") + suffix()},
                         QDir::Files | QDir::Hidden | QDir::System, sort);
}

} // namespace

bool makeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) return true;
    // Only the player reads their characters.
    return QDir().mkpath(folder) &&
           QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
}

bool isCharacterId(const QString& id) {
    return !id.isEmpty() && !id.startsWith(QLatin1Char('.')) && !id.contains(QLatin1Char('/')) &&
           !id.contains(QLatin1Char('\\'));
}

QString fileLabel(const QString& name, const QString& race) {
    return name.isEmpty() ? race : name;
}

CharacterFiles::CharacterFiles(QString folder) : folder_(std::move(folder)) {}

QString CharacterFiles::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString CharacterFiles::shelfFolder(Shelf shelf) const {
    return shelf == Shelf::Kept ? folder_ : folder_ + QLatin1Char('/') + QLatin1String(kBinFolder);
}

QString CharacterFiles::path(const QString& id, Shelf shelf) const {
    return shelfFolder(shelf) + QLatin1Char('/') + id + suffix();
}

QList<KeptCharacter> CharacterFiles::list(Shelf shelf) const {
    QList<KeptCharacter> out;
    const QDir dir(shelfFolder(shelf));
    const QFileInfoList files = dir.entryInfoList(
        {QStringLiteral("*") + suffix()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Time);
    CharacterReader reader;
    for (const QFileInfo& file : files) {
        KeptCharacter kept;
        kept.id = idOf(file.fileName());
        kept.changed = file.lastModified();
        std::string contents;
        // A link in the folder may point anywhere: the program follows none.
        std::string error = file.isSymLink()
                                ? "szimbolikus link, amelyet a program nem követ"
                                : readCharacterFile(utf8(file.filePath()), contents);
        if (!error.empty()) {
            kept.error = qText(error);
        } else {
            kept.text = QByteArray::fromStdString(contents);
            summarise(kept, reader);
        }
        out.append(kept);
    }
    return out;
}

void CharacterFiles::summarise(KeptCharacter& kept, CharacterReader& reader) {
    // Rebuilding a long character takes its time: what a text was found to be is remembered
    // (for as many texts as a large folder holds), so the list opens again at once, and the
    // start's reading in the background serves the list's first opening too.
    struct Summary {
        QString identity, name, race, error;
    };
    static QMutex guard;
    static QHash<QByteArray, Summary> known; // by the text's SHA-256
    constexpr qsizetype kRemembered = 4096;
    const QByteArray key = QCryptographicHash::hash(kept.text, QCryptographicHash::Sha256);
    {
        const QMutexLocker locked(&guard);
        if (const auto found = known.constFind(key); found != known.constEnd()) {
            std::tie(kept.identity, kept.name, kept.race, kept.error) =
                std::tie(found->identity, found->name, found->race, found->error);
            if (!kept.error.isEmpty()) kept.text.clear();
            return;
        }
    }
    Summary summary;
    if (const std::string error = reader.read(view(kept.text)); !error.empty()) {
        summary.error = qText(error);
    } else {
        summary.identity = qText(reader.identity().digits());
        const CharacterStatus status = characterStatus(reader.character());
        summary.name = qText(status.name);
        summary.race = qText(status.race);
    }
    const QMutexLocker locked(&guard);
    if (known.size() >= kRemembered) known.clear();
    known.insert(key, summary);
    std::tie(kept.identity, kept.name, kept.race, kept.error) =
        std::tie(summary.identity, summary.name, summary.race, summary.error);
    if (!kept.error.isEmpty()) kept.text.clear();
}

std::optional<KeptCharacter> CharacterFiles::newest() const {
    for (const KeptCharacter& kept : list())
        if (kept.error.isEmpty()) return kept;
    return std::nullopt;
}

QString CharacterFiles::fileOf(const QString& identity) const {
    if (identity.isEmpty()) return {};
    // Newest first: where two files claim one character (copied by hand), the newer wins.
    for (const QString& name : characterFiles(QDir(folder_), QDir::Time)) {
        const QString id = idOf(name);
        // The program writes the identity on the second line: the head of a file tells, and
        // only a file written before identities is read whole.
        QFile file(path(id));
        // A regular file only: a pipe would wait to be written, a link may point anywhere.
        const QFileInfo kind(file);
        if (kind.isSymLink() || !kind.isFile() || !file.open(QIODevice::ReadOnly)) continue;
        const QByteArray head = file.read(kHeadBytes);
        const qsizetype at = head.indexOf(QByteArray("\n") + qText(kIdentityLine).toUtf8());
        if (at >= 0 && head.indexOf('\n', at + 1) > 0) {
            const qsizetype from = at + 1 + qText(kIdentityLine).toUtf8().size();
            // (Only a file that opens is the character's: one that does not is left alone.)
            if (head.mid(from, head.indexOf('\n', at + 1) - from).trimmed() == identity.toUtf8() &&
                !read(id).isEmpty())
                return id;
            continue;
        }
        const QByteArray text = read(id);
        if (!text.isEmpty() && qText(identityOfText(view(text)).digits()) == identity) return id;
    }
    return {};
}

QString CharacterFiles::freeName(const QString& label, const QString& own, Shelf shelf) const {
    const QString stem = qText(fileStem(utf8(label)));
    for (int n = 1; n <= kMostNumbered; ++n) {
        const QString id = n == 1 ? stem : QStringLiteral("%1 (%2)").arg(stem, QString::number(n));
        const QFileInfo taken(path(id, shelf));
        if (id == own || (!taken.exists() && !taken.isSymLink())) return id;
    }
    // Thousands of characters of one name: counted on from the time.
    return QStringLiteral("%1 (%2)").arg(stem, QString::number(QDateTime::currentMSecsSinceEpoch()));
}

QByteArray CharacterFiles::read(const QString& id) const {
    std::string contents;
    if (!isCharacterId(id) || QFileInfo(path(id)).isSymLink() ||
        !readCharacterFile(utf8(path(id)), contents).empty())
        return {};
    return QByteArray::fromStdString(contents);
}

QString CharacterFiles::write(const QString& id, const QByteArray& text) const {
    if (!makeFolder(folder_))
        return QStringLiteral("A karakterek mappája nem hozható létre: %1.")
            .arg(shownPath(folder_));
    // Never written through a link, which may point anywhere.
    if (QFileInfo(path(id)).isSymLink())
        return QStringLiteral("A karakter nem menthető ide: %1 (szimbolikus link).")
            .arg(shownPath(path(id)));
    QSaveFile file(path(id));
    // The data must reach the disk before the file takes the old one's place: a failed flush
    // is a failed write, never a file cut short. Only the player reads their characters.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(text) != text.size() || !file.flush() || !file.commit())
        return QStringLiteral("A karakter nem menthető ide: %1 (%2).")
            .arg(shownPath(path(id)), file.errorString());
    syncFolder(folder_);
    return {};
}

void CharacterFiles::syncFolder(const QString& folder) {
    // The new name is on the disk only once the folder is: a crash right after a keep then
    // finds the file kept, not the one before it.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QString CharacterFiles::add(const QByteArray& text) const {
    CharacterReader reader;
    if (const std::string error = reader.read(view(text)); !error.empty()) return qText(error);
    const CharacterStatus status = characterStatus(reader.character());
    return write(freeName(qText(fileLabel(status))), text);
}

QString CharacterFiles::remove(const QString& id) const {
    if (!isCharacterId(id) || !makeFolder(shelfFolder(Shelf::Deleted))) return {};
    const QString binned = freeName(id, {}, Shelf::Deleted);
    return QFile::rename(path(id), path(binned, Shelf::Deleted)) ? binned : QString();
}

QString CharacterFiles::restore(const QString& id) const {
    if (!isCharacterId(id) || QFileInfo(path(id, Shelf::Deleted)).isSymLink()) return {};
    // One character, one file: where a version of it is kept, the one brought back takes its
    // place, and that one goes to the bin in turn (the same text: it just leaves the bin).
    std::string text;
    if (!readCharacterFile(utf8(path(id, Shelf::Deleted)), text).empty()) return {};
    if (const QString kept = fileOf(qText(identityOfText(text).digits())); !kept.isEmpty()) {
        if (view(read(kept)) == text) return QFile::remove(path(id, Shelf::Deleted)) ? kept : QString();
        if (remove(kept).isEmpty()) return {};
    }
    const QString kept = freeName(id);
    return QFile::rename(path(id, Shelf::Deleted), path(kept)) ? kept : QString();
}

bool CharacterFiles::rename(const QString& id, const QString& newId) const {
    return isCharacterId(id) && isCharacterId(newId) && !QFileInfo::exists(path(newId)) &&
           QFile::rename(path(id), path(newId));
}

bool CharacterFiles::discard(const QString& id) const {
    return isCharacterId(id) && !QFileInfo(path(id)).isSymLink() && QFile::remove(path(id));
}

int CharacterFiles::binCount() const {
    int count = 0;
    for (const KeptCharacter& deleted : list(Shelf::Deleted)) count += deleted.error.isEmpty();
    return count;
}

void CharacterFiles::emptyBin() const {
    // Only what the program can read: a file it cannot is never deleted, moved or written over.
    QDir bin(shelfFolder(Shelf::Deleted));
    for (const KeptCharacter& deleted : list(Shelf::Deleted))
        if (deleted.error.isEmpty()) bin.remove(deleted.id + suffix());
}

void CharacterFiles::removeLeftovers() const {
    // Qt names a temporary file after the file it replaces, with six letters or digits added.
    static const QRegularExpression temporary(
        QRegularExpression::anchoredPattern(QStringLiteral(".+\\.duskarn\\.txt\\.[A-Za-z0-9]{6}")));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-kLeftoverSeconds);
    for (const Shelf shelf : {Shelf::Kept, Shelf::Deleted}) {
        QDir dir(shelfFolder(shelf));
        const QFileInfoList files =
            dir.entryInfoList({QStringLiteral("*") + suffix() + QStringLiteral(".??????")},
                              QDir::Files | QDir::Hidden);
        for (const QFileInfo& file : files)
            if (!file.isSymLink() && temporary.match(file.fileName()).hasMatch() &&
                file.lastModified() < old)
                dir.remove(file.fileName());
    }
}

} // namespace duskarn::app
