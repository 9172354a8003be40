#pragma once
// Keeps the character a window shows, as it changes: a moment after every change, and at once
// when the window closes. Each character goes to its own file, found by its identity, so no
// undo, opening or new character can write one character into another's file, and opening a
// kept character again adds no file. The starting sheet is not kept.
//
// A character this window made and then took back (a roll undone, an opening of a character
// that was not kept before, "Új karakter" undone) leaves no file behind. A version of a kept
// character that this window did not write (another window's, or the one an opened newer
// version replaced) goes to the bin before it is written over, where the player can bring it
// back.

#include "character_files.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>

namespace duskarn {
class Generator;
}

namespace duskarn::app {

class CharacterKeeper final : public QObject {
    Q_OBJECT

public:
    // `shown` gives the generator whose character the window shows.
    CharacterKeeper(CharacterFiles files, std::function<const Generator&()> shown,
                    QObject* parent = nullptr);

    const CharacterFiles& files() const { return files_; }
    // The file the shown character is kept in; "" until it is first kept.
    QString currentId() const;
    // Whether a character of this window could not be kept at the last try.
    bool failing() const { return failing_; }
    // The characters that wait to be kept, their last try failed, by identity.
    int waiting() const { return int(waiting_.size()); }
    bool waiting(const QString& identity) const { return waiting_.contains(identity); }

    // The sheet changed, by a step taken back when `undo`: it is kept once the program is idle.
    void changed(bool undo = false);
    // Writes the character now if it changed since it was last kept.
    void keepNow();

    // What opening a character found among the kept ones.
    struct Opening {
        enum class Found { New, Same, Replaced } found = Found::New;
        QDateTime keptChanged; // when the replaced version was last kept
    };
    // A character was just opened in place of the one shown: where another version of it is
    // kept, the opened one takes its place and the kept one goes to the bin.
    Opening opened();
    // A kept file went to the bin: this window no longer keeps anything in it.
    void forget(const QString& id);

signals:
    // Keeping failed (`reason` says why, in Hungarian), or works again (`reason` is "").
    void keepingChanged(const QString& reason);
    // Something about the kept characters the player should know.
    void told(const QString& what);
    // The character shown is kept in the file at `path` now; "" when nothing is kept (the
    // starting sheet).
    void keptIn(const QString& path);

private:
    struct Known {
        QString id;       // its file; "" until it has one
        QByteArray base;  // what this window last wrote to, or read from, its file
        bool created = false;   // this window made its file, and has not left it since
        bool replacing = false; // an opened version replaces the kept one at the next write
    };
    Known& learn(const QString& identity);
    // Writes one character's text to its file; what went wrong, in Hungarian, or "".
    QString keep(const QString& identity, const QByteArray& text, const QString& label);
    void left(const QString& identity, bool undo);
    void fail(const QString& reason);

    CharacterFiles files_;
    std::function<const Generator&()> shown_;
    QTimer idle_;
    QHash<QString, Known> known_; // by identity
    struct Waiting {
        QByteArray text;
        QString label; // what its file is named after
    };
    QHash<QString, Waiting> waiting_; // by identity: to be kept, its last try failed
    QString showing_;             // the identity shown when the keeper last looked
    bool dirty_ = false;          // changed since it was last kept
    bool failing_ = false;
};

} // namespace duskarn::app
