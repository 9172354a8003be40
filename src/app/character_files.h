#pragma once
// The characters the window keeps: one character text per file in the user's data folder, named
// after its character (`Kovács Ödön.duskarn.txt`, or its race's name while it has none, with
// " (2)", " (3)"… where two share a name), so that a player can back them up, tell them apart
// in the folder, and open any of them with `duskarn FILE`. Which character a file holds is its
// text's identity, not its name: a renamed file is still the same character.
// A deleted character moves to the bin (`deleted/`), where it stays until the player empties it.
// A file is written whole or not at all, readable by its owner only, and a file the program
// cannot read (a symbolic link among them, which it never follows) is never written over,
// moved or deleted.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace duskarn {
class CharacterReader;
}

namespace duskarn::app {

struct KeptCharacter {
    QString id;        // the file's name without ".duskarn.txt"
    QString identity;  // which character it is; "" for a file that cannot be read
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

    // The file (its name without the suffix) that keeps the character with this identity; ""
    // when there is none.
    QString fileOf(const QString& identity) const;
    // A file name for a character called `label` that no other file on the shelf has: the
    // label made safe for every file system, numbered where it is taken. `own` is the file the
    // character has now, whose name it may keep.
    QString freeName(const QString& label, const QString& own = {},
                     Shelf shelf = Shelf::Kept) const;
    // What the kept file of this name holds now; empty when there is none or it cannot be read.
    QByteArray read(const QString& id) const;
    // Writes the kept file of this name whole (a temporary file renamed into place). Returns
    // what went wrong, in Hungarian, or "".
    QString write(const QString& id, const QByteArray& text) const;
    // Keeps a character text in a new file of its own, named after its character. Returns what
    // went wrong, in Hungarian, or "".
    QString add(const QByteArray& text) const;
    // Moves a kept character to the bin, under a name free there, and back under a name free
    // among the kept; the name it has now, or "" when nothing moved.
    QString remove(const QString& id) const;
    QString restore(const QString& id) const;
    // Renames a kept file; false when nothing moved.
    bool rename(const QString& id, const QString& newId) const;
    // Deletes a kept file outright: one this window made a moment ago and then took back.
    bool discard(const QString& id) const;
    // How many characters wait in the bin, and emptying it for good.
    int binCount() const;
    void emptyBin() const;
    // Deletes what a write cut short left behind on both shelves: on file systems without
    // unnamed temporary files, a crash between writing and renaming leaves
    // `NAME.duskarn.txt.XXXXXX`. Only files of that form, an hour old or older (so that no
    // other window is still writing them), and never through a link.
    void removeLeftovers() const;

    QString path(const QString& id, Shelf shelf = Shelf::Kept) const;
    const QString& folder() const { return folder_; }

private:
    QString shelfFolder(Shelf shelf) const;
    static void syncFolder(const QString& folder);
    // Fills in what a kept text is: its identity, name and race, or why it does not open.
    static void summarise(KeptCharacter& kept, CharacterReader& reader);
    QString folder_;
};

// Makes a folder for kept characters that only its owner can enter; true when it is there.
bool makeFolder(const QString& folder);

// Whether an id can name a kept file: a file name of the folder, no path.
bool isCharacterId(const QString& id);

// The name a character's file goes by: its name, or its race's while it has none.
QString fileLabel(const QString& name, const QString& race);

} // namespace duskarn::app
