#pragma once
// Keeps the character a window shows, as it changes: in the idle time after every change, and at
// once when the window closes. The starting sheet is not kept. Each window keeps its own
// characters: a kept file that another window changed since this one wrote it is not written
// over, and this window's version goes to a new file, so both stay.

#include "character_files.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace duskarn::app {

class CharacterKeeper final : public QObject {
    Q_OBJECT

public:
    // `currentText` gives the character text of the sheet as it stands.
    CharacterKeeper(CharacterFiles files, std::function<QByteArray()> currentText,
                    QObject* parent = nullptr);

    const CharacterFiles& files() const { return files_; }
    // The id of the file the shown character is kept in; empty until it is first kept.
    const QString& currentId() const { return current_; }

    // The sheet changed: it is kept once the program is idle.
    void changed();
    // Writes the character now if it changed since it was last kept.
    void keepNow();
    // The sheet shows another character (a new one, or one opened from outside): the one before
    // stays kept as it was, and this one gets a file of its own.
    void startAnother();
    // The sheet shows this kept character: changes go to its file.
    void continueWith(const KeptCharacter& kept);
    // A kept character went to the bin; if it is the shown one, only a later change keeps it
    // anew.
    void forget(const QString& id);

signals:
    // Keeping failed; told once until keeping works again.
    void failed(const QString& reason);

private:
    struct Worked {
        QString id;
        QByteArray written; // what this window last wrote to, or read from, its file
    };
    Worked* worked(const QString& id);

    CharacterFiles files_;
    std::function<QByteArray()> currentText_;
    QTimer idle_;
    QList<Worked> worked_; // the characters this window kept
    QString current_;
    bool another_ = false;
    bool dirty_ = false; // changed since it was last kept
    bool failing_ = false;
};

} // namespace duskarn::app
