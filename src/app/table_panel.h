#pragma once
// "Játék": the character at the table, beside the sheet. The hit points it has now against the
// sheet's Életerő ("25 / 39", with − and + and a typed number), the maximum typed where the sheet
// has none (the Robot's "változó"), experience, level and money, the equipment as rows, and the
// player's notes. The sheet itself stays as it was built. Every change is a table line the
// window plays as one undoable step, so the panel holds nothing of its own: it shows what the
// character holds.

#include "generator/table_lines.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace duskarn::app {

class TablePanel final : public QDialog {
    Q_OBJECT

public:
    explicit TablePanel(QWidget* parent = nullptr);

    // Shows the character at the table and its hit points (the maximum typed here where the
    // sheet's Életerő is a word, such as "változó").
    void showTable(const TableState& table, const HitPoints& points);
    // Why the last change was refused, or "" to clear it.
    void tell(const QString& refusal);

    QSpinBox* hitPoints() const { return hp_; }
    QTableWidget* items() const { return items_; }
    QPlainTextEdit* notes() const { return notes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

signals:
    // A table line to play (hp 24, item …, itemdel 2…).
    void linePlayed(const QString& line);
    // The notes as a whole, when the player leaves the field.
    void notesWritten(const QString& notes);

private:
    void playItemRow(int row);
    // The notes, when they differ from what the character holds.
    void writeNotes();
    int selectedRow() const;

    QSpinBox* hp_ = nullptr;
    QLabel* hpOf_ = nullptr;    // "/ 39"
    QSpinBox* hpMax_ = nullptr; // where the sheet's Életerő is no number
    QSpinBox* xp_ = nullptr;
    QSpinBox* level_ = nullptr;
    QSpinBox* money_ = nullptr;
    QTableWidget* items_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* refusal_ = nullptr;
    bool showing_ = false; // filling the controls, which is no change of the player's
    QString notesShown_;
    QTimer* notesPause_ = nullptr;
};

} // namespace duskarn::app
