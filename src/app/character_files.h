#pragma once
// The characters the window keeps: one character text per file, `<id>.duskarn.txt`, in the
// user's data folder, so that a player can back them up and `duskarn FILE` opens any of them.
// A deleted character moves to the bin (`deleted/`), where it stays until the player empties it.
// A file is written whole or not at all, and a file the program cannot read is never written
// over, moved or deleted.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace duskarn::app {

struct KeptCharacter {
    QString id;
    QByteArray text;   // the character text; empty when it cannot be read
    QString name;      // what the player typed into the trait heading, or ""
    QString race;      // the race's name
    QDateTime changed; // when the file was last written
    QString error;     // why the file cannot be opened, in Hungarian; "" for a good one
};

class CharacterFiles {
public:
    // The files under `folder`; by default the user's data folder of the program.
    explicit CharacterFiles(QString folder = defaultFolder());
    static QString defaultFolder();

    enum class Shelf { Kept, Deleted };
    // The characters on a shelf, newest first, each read and summarised; files that cannot be
    // read are listed with their error.
    QList<KeptCharacter> list(Shelf shelf = Shelf::Kept) const;
    // The newest kept character that opens, if any.
    std::optional<KeptCharacter> newest() const;

    // A new id, which no file of either shelf has.
    QString newId() const;
    // What the kept file of this id holds now; empty when there is none or it cannot be read.
    QByteArray read(const QString& id) const;
    // Writes the kept file of this id whole (a temporary file renamed into place). Returns what
    // went wrong, in Hungarian, or "".
    QString write(const QString& id, const QByteArray& text) const;
    // Moves a kept character to the bin and back; empties the bin. False when nothing moved.
    bool remove(const QString& id) const;
    bool restore(const QString& id) const;
    void emptyBin() const;

    QString path(const QString& id, Shelf shelf = Shelf::Kept) const;
    const QString& folder() const { return folder_; }

private:
    QString shelfFolder(Shelf shelf) const;
    QString folder_;
};

// Whether an id can name a kept file: a file name of the folder, no path.
bool isCharacterId(const QString& id);

} // namespace duskarn::app
