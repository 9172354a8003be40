#pragma once
// "Karaktereim": the characters the window keeps, newest first, each with its name, race and
// last change (with the time where names repeat). A click opens one; the list starts a new
// character, copies one to try a variant (a new character, named as a copy), and deletes one. Several chosen at once (Ctrl or Shift
// and a click) are printed, one page each, or set side by side. "Törölt karakterek" shows the
// bin: a deleted character comes back from it until the player empties it, which asks first.

#include "character_files.h"
#include "layout/commands.h"
#include "message_box.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QListWidget;
class QPushButton;
class QLabel;

namespace duskarn::app {

class CharactersDialog final : public QDialog {
    Q_OBJECT

public:
    CharactersDialog(const CharacterFiles& files, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    // Shows the kept characters or the bin.
    void showShelf(CharacterFiles::Shelf shelf);
    CharacterFiles::Shelf shelf() const { return shelf_; }
    QPushButton* button(const char* objectName) const;
    QPushButton* button(layout::Command command) const;
    // Whether a command's button runs anything.
    bool handles(layout::Command command) const;

    // The chosen characters that open, in the list's order.
    QList<KeptCharacter> chosen() const;
    // Marks the character the window shows (by its identity) in the list.
    void markShown(const QString& identity);
    // How the question before emptying the bin is shown; modal by default.
    void setMessageRunner(MessageRunner runner) { runMessage_ = std::move(runner); }

signals:
    void openRequested(const KeptCharacter& kept);
    void printRequested(const QList<KeptCharacter>& characters);
    void compareRequested(const QList<KeptCharacter>& characters);
    void newRequested();
    // A kept character went to the bin, where it is named `binned`.
    void removed(const KeptCharacter& kept, const QString& binned);

private:
    void refill();
    void act(void (CharactersDialog::*what)(const KeptCharacter&));
    void open(const KeptCharacter& kept);
    void remove(const KeptCharacter& kept);
    void restore(const KeptCharacter& kept);
    void copy(const KeptCharacter& kept);
    void emptyBin();

    CharacterFiles files_;
    QHash<layout::Command, std::function<void()>> handlers_;
    CharacterFiles::Shelf shelf_ = CharacterFiles::Shelf::Kept;
    QList<KeptCharacter> shown_;
    QString open_; // the identity of the character the window shows
    QLabel* caption_ = nullptr;
    QListWidget* list_ = nullptr;
    MessageRunner runMessage_ = runModal;
};

// A character's name as a list or a notice shows it: spaces as one, long names cut, and set
// apart from the words around it.
QString shownName(const QString& name);

// The line a kept character stands on in a list: its name (or race), race and last change, and
// whether the window shows it (`open`).
QString keptLine(const KeptCharacter& kept, bool withTime, bool open = false);

} // namespace duskarn::app
