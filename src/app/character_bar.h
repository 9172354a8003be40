#pragma once
// The bar on the menu line: the window's own commands beside the menu (the commands' table), the
// character at a glance (its name, which is the trait heading, its race, the points left, the
// tags and traits used, whether it is kept) and "Visszavonás" / "Újra". Until the first change it offers the
// character worked on last. Notices stand in a strip over the panels' headings: what a click
// cleared, with the offer to take it back.

#include "generator/character_status.h"
#include "layout/commands.h"

#include <QFrame>
#include <QHash>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace duskarn::app {

class CharacterBar final : public QWidget {
    Q_OBJECT

public:
    explicit CharacterBar(QWidget* parent = nullptr);

    // The button of a command the window's bar shows (the commands' table), or null.
    QToolButton* command(layout::Command command) const;
    // What a command's button runs; whether it runs anything.
    void onCommand(layout::Command command, std::function<void()> run);
    bool handles(layout::Command command) const;
    QLineEdit* nameField() const { return name_; }
    QPushButton* undoButton() const { return undo_; }
    QPushButton* redoButton() const { return redo_; }
    QPushButton* resumeButton() const { return resume_; }

    // Brings the bar up to the character, the name field included: it always shows the name,
    // whatever changed it (typing there, which it already shows, aside).
    void show(const CharacterStatus& status);
    // Offers the character worked on last by its name; an empty name takes the offer away.
    void offerResume(const QString& name);
    // Whether the character shown is kept: in the file `path` (""), or not, and why (`failure`).
    void showKept(const QString& path, const QString& failure = {});
    QString keptText() const { return keptText_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintIcons();

    QHash<layout::Command, QToolButton*> commands_;
    QHash<layout::Command, std::function<void()>> handlers_;
    QPushButton* resume_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* race_ = nullptr;
    QLabel* counts_ = nullptr;
    QAction* keptMark_ = nullptr; // in the name field
    QString keptText_, keptPath_, keptFailure_;
    QPushButton* undo_ = nullptr;
    QPushButton* redo_ = nullptr;
};

// A notice over the top of the client area, across the panels' headings, which no player acts
// with: its text, the offer to undo, and a button that closes it. It stays until the next change.
class NoticeStrip final : public QFrame {
    Q_OBJECT

public:
    explicit NoticeStrip(QWidget* client);
    // Shows a notice, as plain text; with `act`, a button runs it, "Visszavonás" unless
    // `actText` names another.
    void tell(const QString& text, std::function<void()> act = {},
              const QString& actText = {});
    void dismiss();
    QString text() const;
    QPushButton* undoButton() const { return undo_; }

private:
    QLabel* text_ = nullptr;
    QPushButton* undo_ = nullptr;
    std::function<void()> onUndo_;
};

} // namespace duskarn::app
