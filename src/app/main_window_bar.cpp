// The line the menu and the bar share: the game's menu, the bar's commands and the keys that run
// them, and the keys that carry the whole character (undo, redo, copy, paste) past the fields.

#include "generator/random_character.h"
#include "layout/window_layout.h"
#include "main_window.h"
#include "main_window_play.h"
#include "qt_text.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>

namespace duskarn::app {
namespace {

std::size_t slot(MenuItem item) { return static_cast<std::size_t>(item); }

} // namespace

QAction* MainWindow::menuAction(MenuItem item) const { return menuActions_[slot(item)]; }

void MainWindow::buildMenu() {
    QMenu* dropDown = nullptr;
    for (const layout::MenuRow& row : layout::kMenu) {
        QAction* action = nullptr;
        if (row.dropDown.empty()) {
            action = menu_->addAction(qText(row.text));
        } else {
            if (!dropDown || dropDown->title() != qText(row.dropDown))
                dropDown = menu_->addMenu(qText(row.dropDown));
            action = dropDown->addAction(qText(row.text));
        }
        const MenuItem item = row.item;
        connect(action, &QAction::triggered, this, [this, item] {
            if (item == MenuItem::Exit && !mayLoseCharacter()) return;
            play([&] { generator_->chooseMenu(item); }, Event::Choice,
                 Action{Action::Kind::Menu, static_cast<int>(item)});
        });
        menuActions_[slot(item)] = action;
    }
}

void MainWindow::buildBar() {
    buildMenuLine();
    connect(bar_->undoButton(), &QPushButton::clicked, this, &MainWindow::playUndo);
    connect(bar_->redoButton(), &QPushButton::clicked, this, [this] { playHistory(false); });
    connect(bar_->resumeButton(), &QPushButton::clicked, this, [this] {
        if (offered_) openKept(*offered_);
    });
    using layout::Command;
    bar_->onCommand(Command::Characters, [this] { showCharacters(); });
    bar_->onCommand(Command::Share, [this] { shareCharacter(); });
    bar_->onCommand(Command::RandomCharacter, [this] {
        const std::uint64_t seed = QRandomGenerator::global()->generate64();
        play([&] { playRandomCharacter(*generator_, seed); }, Event::Random);
    });
    bar_->onCommand(Command::SaveToFile, [this] { saveToFile(); });
    bar_->onCommand(Command::Open, [this] { openLinkOrFile(); });
    bar_->onCommand(Command::Print, [this] { printCharacter(); });
    bar_->onCommand(Command::Table, [this] { showTable(); });
    bindCommandKeys();
    showStatus();
}

void MainWindow::buildMenuLine() {
    // The menu and the bar share one line: the menu as wide as its entries, the bar the rest,
    // at the menu's height.
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("MenuLine"));
    line->setAutoFillBackground(true);
    line->setBackgroundRole(QPalette::Button);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    menu_->setParent(line);
    row->addWidget(menu_);
    bar_ = new CharacterBar(line);
    bar_->setFixedHeight(menu_->sizeHint().height());
    row->addWidget(bar_, 1);
    setMenuWidget(line);
}

void MainWindow::bindCommandKeys() {
    // A command's key runs what its button runs.
    for (const layout::CommandRow& c : layout::kCommands) {
        if (!(c.surfaces & layout::kWindowBar) || c.key.empty()) continue;
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(qText(c.key)));
        addAction(action);
        connect(action, &QAction::triggered, bar_->command(c.command), &QToolButton::click);
    }
}

void MainWindow::bindKeys() {
    bindTableKeys();
    // Undo and redo have the keys every editor gives them and no menu item, so the menu stays
    // as the game has it. While the heading is being edited, its own undo takes the keys.
    const auto addKeys = [this](const QList<QKeySequence>& keys, bool undo) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, undo] { playHistory(undo); });
    };
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Z)}, true);
    addKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            false);

    // Copy and paste carry the whole character; in the heading they keep their text meaning.
    const auto addKey = [this](QKeySequence::StandardKey key, void (MainWindow::*command)()) {
        auto* action = new QAction(this);
        action->setShortcuts(key);
        addAction(action);
        connect(action, &QAction::triggered, this, command);
    };
    addKey(QKeySequence::Copy, &MainWindow::copyCharacter);
    addKey(QKeySequence::Paste, &MainWindow::pasteCharacter);

    // Copy, paste, undo and redo of the whole character reach every field but where the
    // player edits text there.
    for (int n = 1; n <= kEditCount; ++n) widgets_->edit({n})->installEventFilter(this);
    bar_->nameField()->installEventFilter(this);
}

bool MainWindow::claimKeyForCharacter(QObject* watched, QKeyEvent& key) {
    // A field takes Ctrl+C, Ctrl+V, Ctrl+Z and Ctrl+Y for itself before the window's keys see
    // them. Where the player is not editing text, they leave the field for the whole character.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return false;
    const bool editable = !field->isReadOnly();
    const bool forCharacter =
        (key.matches(QKeySequence::Copy) && !(editable && field->hasSelectedText())) ||
        key.matches(QKeySequence::Paste) ||
        (key.matches(QKeySequence::Undo) && !(editable && field->isUndoAvailable())) ||
        (key.matches(QKeySequence::Redo) && !(editable && field->isRedoAvailable()));
    if (!forCharacter) return false;
    key.ignore();
    return true;
}

} // namespace duskarn::app
