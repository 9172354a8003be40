// The window's side of the character at the table: the "Játék" panel beside the window, each of
// its changes played as one undoable step, and the keys that take hit points off and give them
// back from anywhere in the window.

#include "main_window_play.h"
#include "table_panel.h"

#include "generator/table_lines.h"

#include <QAction>
#include <QSpinBox>

namespace duskarn::app {

void MainWindow::showTable() {
    if (!table_) {
        table_ = new TablePanel(this);
        connect(table_, &TablePanel::linePlayed, this,
                [this](const QString& line) { table_->tell(playTableLine(line)); });
        connect(table_, &TablePanel::notesWritten, this, &MainWindow::writeNotes);
        table_->addActions(tableKeys_);
        // Beside the window, where the screen has room.
        table_->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    showTableNow();
    table_->show();
    table_->raise();
    table_->activateWindow();
}

void MainWindow::bindTableKeys() {
    // Ctrl+Shift+Up and Down: a hit point back, a hit point off, wherever the focus is in the
    // window or its panel, whether or not the panel is open. (Each window's own: with two
    // windows open, an application-wide key would belong to neither.)
    for (const auto& [key, step] : {std::pair{Qt::Key_Up, 1}, std::pair{Qt::Key_Down, -1}}) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
        addAction(action);
        tableKeys_.append(action);
        connect(action, &QAction::triggered, this, [this, delta = step] {
            const std::int32_t now = hitPoints(generator_->sheet()).now.value_or(0);
            const QString refusal = playTableLine(QStringLiteral("hp %1").arg(now + delta));
            if (table_) table_->tell(refusal);
        });
    }
}

void MainWindow::showTableNow() {
    if (!table_) return;
    table_->showTable(generator_->sheet().table(), hitPoints(generator_->sheet()));
}

QString MainWindow::playTableLine(const QString& line) {
    std::string refusal;
    play([&] { refusal = generator_->playTableLine(utf8(line)); }, Event::Other);
    // A refused change leaves the panel showing what the character holds.
    if (!refusal.empty()) showTableNow();
    return qText(refusal);
}

void MainWindow::writeNotes(const QString& notes) {
    // The notes as a whole, one step: every line checked as its table line is.
    TableState table = generator_->sheet().table();
    const std::string refusal = replaceNotes(table, utf8(notes));
    if (refusal.empty()) play([&] { generator_->setTable(std::move(table)); }, Event::Other);
    table_->tell(qText(refusal));
    showTableNow();
}

} // namespace duskarn::app
