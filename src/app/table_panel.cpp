/*
 * Shows a character's state in play and turns what the player does into text lines such as "hp
 * 12", sent through linePlayed; the notes go out whole through notesWritten. The panel changes no
 * table itself: showTable fills the widgets from the state it is given. While it does so showing_
 * is set, which keeps the widgets' own change signals from being sent back as the player's input.
 * notesShown_ holds the notes as last given, and writeNotes compares the typed text with it.
 */
#include "table_panel.h"

#include "generator/limits.h"
#include "qt_text.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace duskarn::app {
namespace {

// The spin box keeps its value within least and most, so a value set from outside the range
// becomes the nearer end. With keyboard tracking off, typing 120 reports 120 once, not 1, 12 and
// 120.
QSpinBox* numberField(int least, int most, const QString& name, QWidget* parent) {
    auto* field = new QSpinBox(parent);
    field->setRange(least, most);
    field->setAccessibleName(name);
    field->setKeyboardTracking(false); // a typed number counts when it is whole
    field->setGroupSeparatorShown(true);
    return field;
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a number field
    // would then press one of them.
    made->setAutoDefault(false);
    return made;
}

// A row's cell as its line writes it: no '|', which separates the parts, and no line break.
QString cellText(const QTableWidgetItem* item) {
    // A cell that was never given an item reads as empty.
    if (!item) return {};
    QString text = item->text();
    text.replace(QLatin1Char('|'), QLatin1Char('/'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

} // namespace

TablePanel::TablePanel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TablePanel"));
    setWindowTitle(QStringLiteral("Játék"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);

    // The hit points it has now: "−", the number, "/ 39", "+".
    auto* hpRow = new QHBoxLayout;
    auto* lower = button(QStringLiteral("−"), QStringLiteral("HitPointsDown"), this);
    auto* raise = button(QStringLiteral("+"), QStringLiteral("HitPointsUp"), this);
    lower->setAccessibleName(QStringLiteral("Életerő −1"));
    raise->setAccessibleName(QStringLiteral("Életerő +1"));
    hp_ = numberField(int(limits::kHitPointsLeast), int(limits::kHitPointsMost),
                      QStringLiteral("Jelenlegi Életerő"), this);
    hp_->setObjectName(QStringLiteral("HitPointsNow"));
    QFont large = hp_->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    hp_->setFont(large);
    hpOf_ = new QLabel(this);
    hpOf_->setFont(large);
    hpMax_ = numberField(1, int(limits::kHitPointsMost), QStringLiteral("Az Életerő maximuma"), this);
    hpMax_->setObjectName(QStringLiteral("HitPointsMaximum"));
    // The special text stands in for the field's lowest value. The minimum is therefore lowered
    // from 1 to 0, and 0, which showTable sets when the table has no maximum, reads "?".
    hpMax_->setSpecialValueText(QStringLiteral("?"));
    hpMax_->setMinimum(0);
    hpRow->addWidget(lower);
    hpRow->addWidget(hp_);
    hpRow->addWidget(hpOf_);
    hpRow->addWidget(hpMax_);
    hpRow->addWidget(raise);
    hpRow->addStretch(1);
    form->addRow(QStringLiteral("Jelenlegi Életerő"), hpRow);
    xp_ = numberField(0, limits::kTableNumberMost, QStringLiteral("Tapasztalat"), this);
    level_ = numberField(1, limits::kLevelMost, QStringLiteral("Szint"), this);
    money_ = numberField(0, limits::kTableNumberMost, QStringLiteral("Pénz"), this);
    xp_->setObjectName(QStringLiteral("Experience"));
    level_->setObjectName(QStringLiteral("Level"));
    money_->setObjectName(QStringLiteral("Money"));
    form->addRow(QStringLiteral("Tapasztalat"), xp_);
    form->addRow(QStringLiteral("Szint"), level_);
    form->addRow(QStringLiteral("Pénz"), money_);

    // Connects a field so that a new value goes out as its word and the number: 12 in hp_ sends
    // "hp 12". The slots keep only the pointer to the word, so it must be a string literal or live
    // as long. The connections come after the ranges are set, so a value adjusted by setRange
    // sends nothing.
    const auto played = [this](const char* word, QSpinBox* field) {
        connect(field, &QSpinBox::valueChanged, this, [this, word](int value) {
            if (!showing_) emit linePlayed(QStringLiteral("%1 %2").arg(QLatin1String(word)).arg(value));
        });
    };
    played("hp", hp_);
    played("xp", xp_);
    played("level", level_);
    played("money", money_);
    connect(hpMax_, &QSpinBox::valueChanged, this, [this](int value) {
        // 0 is the "?" state and not a maximum, so it sends no line; 39 sends "hpmax 39".
        if (!showing_ && value > 0) emit linePlayed(QStringLiteral("hpmax %1").arg(value));
    });
    // The buttons step the field itself, so a step goes out as the same "hp" line as typing and
    // stops at the ends of the range.
    connect(lower, &QPushButton::clicked, hp_, &QSpinBox::stepDown);
    connect(raise, &QPushButton::clicked, hp_, &QSpinBox::stepUp);

    // The equipment, a row each: name, amount, note.
    column->addWidget(new QLabel(QStringLiteral("Felszerelés"), this));
    items_ = new QTableWidget(0, 3, this);
    items_->setObjectName(QStringLiteral("Equipment"));
    items_->setAccessibleName(QStringLiteral("Felszerelés"));
    items_->setHorizontalHeaderLabels(
        {QStringLiteral("Név"), QStringLiteral("Mennyiség"), QStringLiteral("Megjegyzés")});
    items_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    items_->setSelectionBehavior(QAbstractItemView::SelectRows);
    items_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Filling the table in showTable changes items too; showing_ tells that apart from the
    // player's editing.
    connect(items_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!showing_) playItemRow(item->row());
    });
    auto* itemButtons = new QHBoxLayout;
    auto* add = button(QStringLiteral("Hozzáadás"), QStringLiteral("AddItem"), this);
    auto* remove = button(QStringLiteral("Törlés"), QStringLiteral("RemoveItem"), this);
    auto* up = button(QStringLiteral("Fel"), QStringLiteral("ItemUp"), this);
    auto* down = button(QStringLiteral("Le"), QStringLiteral("ItemDown"), this);
    for (QPushButton* b : {add, remove, up, down}) itemButtons->addWidget(b);
    itemButtons->addStretch(1);
    column->addWidget(items_, 1);
    column->addLayout(itemButtons);
    // The new row is opened for typing as soon as the line is sent. This needs the receiver to
    // call showTable before the emit returns, since the last row is taken to be the new one.
    connect(add, &QPushButton::clicked, this, [this] {
        emit linePlayed(QStringLiteral("item Új tárgy | 1 |"));
        items_->setCurrentCell(items_->rowCount() - 1, 0);
        items_->editItem(items_->item(items_->rowCount() - 1, 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Rows count from 0 here and from 1 in the lines: the third row, index 2, sends "itemdel
        // 3". Without a row nothing is sent.
        if (const int row = selectedRow(); row >= 0)
            emit linePlayed(QStringLiteral("itemdel %1").arg(row + 1));
    });
    // Moves the selected item one place up or down. Index 2 moved by -1 sends "itemmove 3 2"; the
    // first row going up or the last going down sends nothing.
    const auto move = [this](int by) {
        const int row = selectedRow();
        if (row < 0 || row + by < 0 || row + by >= items_->rowCount()) return;
        emit linePlayed(QStringLiteral("itemmove %1 %2").arg(row + 1).arg(row + by + 1));
        // showTable keeps the selection by row number, which after the move is the neighbour's
        // row. Selecting the new row lets repeated clicks carry the same item on.
        items_->selectRow(row + by);
    };
    connect(up, &QPushButton::clicked, this, [move] { move(-1); });
    connect(down, &QPushButton::clicked, this, [move] { move(+1); });

    column->addWidget(new QLabel(QStringLiteral("Jegyzetek"), this));
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("Notes"));
    notes_->setAccessibleName(QStringLiteral("Jegyzetek"));
    notes_->setTabChangesFocus(true);
    // Lets eventFilter see the notes lose the focus without a subclass of the text field.
    notes_->installEventFilter(this);
    // A run of typing is one change: the notes are written when the player pauses, or leaves
    // them, or closes the panel.
    constexpr int kPauseMs = 800;
    notesPause_ = new QTimer(this);
    notesPause_->setSingleShot(true);
    notesPause_->setInterval(kPauseMs);
    connect(notesPause_, &QTimer::timeout, this, &TablePanel::writeNotes);
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        // Starting a running timer begins its wait anew: keys at 0, 500 and 1000 ms lead to one
        // write at about 1800 ms.
        if (!showing_) notesPause_->start();
    });
    column->addWidget(notes_, 1);
    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("TableRefusal"));
    // The message is shown letter for letter; otherwise the label could take text that looks like
    // markup for rich text.
    refusal_->setTextFormat(Qt::PlainText);
    refusal_->setWordWrap(true);
    column->addWidget(refusal_);
    resize(460, 520);
}

// Only looks on: the event goes on to the base class, so the notes field still handles its loss of
// focus.
bool TablePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == notes_ && event->type() == QEvent::FocusOut) writeNotes();
    return QDialog::eventFilter(watched, event);
}

// Closing the panel hides it, so typing still waiting for the pause is written here.
void TablePanel::hideEvent(QHideEvent* event) {
    writeNotes();
    QDialog::hideEvent(event);
}

// Called from the timer, on loss of focus and on hiding. Text equal to notesShown_ sends nothing.
// The timer is stopped first, so the same typing does not come due again, and a showTable that
// runs during the emit finds no write pending.
void TablePanel::writeNotes() {
    notesPause_->stop();
    if (notes_->toPlainText() != notesShown_) emit notesWritten(notes_->toPlainText());
}

void TablePanel::showTable(const TableState& table, const HitPoints& points) {
    // The setters below emit the same signals as the player's input. The flag must stay set until
    // the last of them is done, so an early return in between would leave the panel mute.
    showing_ = true;
    // A typed maximum has its own field after "/". Otherwise the field is hidden and the label
    // carries the number, as in "/ 39".
    hpMax_->setVisible(points.maximumTyped);
    hpOf_->setText(points.maximumTyped ? QStringLiteral("/")
                                       : QStringLiteral("/ %1").arg(points.maximum.value_or(0)));
    hpMax_->setValue(table.hpMax.value_or(0));
    hp_->setValue(points.now.value_or(0));
    xp_->setValue(table.xp);
    level_->setValue(table.level);
    money_->setValue(table.money);
    // Read before the row count changes, because removing rows can move the current cell.
    const int current = items_->currentRow();
    items_->setRowCount(int(table.items.size()));
    for (int row = 0; row < items_->rowCount(); ++row) {
        const TableItem& item = table.items[std::size_t(row)];
        // The table owns its items: setItem deletes the one that was in the cell.
        items_->setItem(row, 0, new QTableWidgetItem(qText(item.name)));
        items_->setItem(row, 1, new QTableWidgetItem(QString::number(item.amount)));
        items_->setItem(row, 2, new QTableWidgetItem(qText(item.note)));
    }
    if (current >= 0 && current < items_->rowCount()) items_->selectRow(current);
    // Updated even when the field keeps the player's unfinished text, so writeNotes compares that
    // text with the table's latest notes. One closing line break is left off: "a\nb\n" is shown as
    // "a\nb".
    notesShown_ = qText(table.notes);
    if (notesShown_.endsWith(QLatin1Char('\n'))) notesShown_.chop(1);
    // Not over what the player is typing, unless it is written.
    if (!notes_->hasFocus() || !notesPause_->isActive()) notes_->setPlainText(notesShown_);
    showing_ = false;
}

// The message stays until the next call, since showTable does not touch it.
void TablePanel::tell(const QString& refusal) { refusal_->setText(refusal); }

// Sends the whole row whichever cell changed. An amount that reads as a whole number goes out in
// plain form, "007" as 7; other text goes out as it was typed, for the receiver to judge.
void TablePanel::playItemRow(int row) {
    bool whole = false;
    const int amount = cellText(items_->item(row, 1)).toInt(&whole);
    // The three texts are put in by a single arg call, so a name that contains "%3" is not taken
    // for a placeholder. Row 1 with Kötél, 3 and no note gives "itemset 2 Kötél | 3 | ".
    emit linePlayed(QStringLiteral("itemset %1 %2 | %3 | %4")
                        .arg(row + 1)
                        .arg(cellText(items_->item(row, 0)),
                             whole ? QString::number(amount) : cellText(items_->item(row, 1)),
                             cellText(items_->item(row, 2))));
}

// Without a selection the current cell's row counts, which is -1 when there is none; callers must
// test for that.
int TablePanel::selectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = items_->selectedRanges();
    return ranges.isEmpty() ? items_->currentRow() : ranges.front().topRow();
}

} // namespace duskarn::app
