/*
 * A dialog over one list and two rows of buttons, showing one shelf of the character folder at a
 * time: the kept characters or the bin. refill() reads the shelf into shown_ and adds one list row
 * for each entry, so a row's number is also its index in shown_; an empty shelf gets a placeholder
 * row with no entry behind it. A button's click looks its command up in handlers_, and the
 * commands for a single character go through act(). Files change through files_, while opening,
 * printing and comparing are only asked for by signals. Messages stand in caption_, which refill()
 * overwrites.
 */
#include "characters_dialog.h"

#include "generator/character_status.h"
#include "generator/character_text.h"
#include "layout/commands.h"
#include "qt_text.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace duskarn::app {
namespace {

using Shelf = CharacterFiles::Shelf;

using layout::Command;

} // namespace

QString shownName(const QString& name) {
    // Runs of spaces (no-break ones too) as one, at most so many characters, and set apart: no
    // name can push the race and the date away or turn them around.
    constexpr int kShownCharacters = 60;
    QString shown = name.simplified();
    // The ellipsis counts towards the limit: 60 characters stay whole, while 61 become the first
    // 59 and the sign.
    if (shown.size() > kShownCharacters) shown = shown.left(kShownCharacters - 1) + QChar(0x2026);
    return qText(isolated(utf8(shown)));
}

// A file that cannot be opened has only its file name and the reason on its line. Both go in with
// one arg() call, so a "%2" inside a file name is not taken for a placeholder.
QString keptLine(const KeptCharacter& kept, bool withTime, bool open) {
    if (!kept.error.isEmpty())
        return QStringLiteral("%1: nem nyitható meg (%2)").arg(shownName(kept.id), kept.error);
    // A fixed locale, so that the month's name is Hungarian whatever the system's language is.
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    const QString when = hungarian.toString(
        kept.changed, withTime ? QStringLiteral("yyyy. MMM d. HH:mm:ss") : QStringLiteral("yyyy. MMM d."));
    // What the program says comes first, the name the player typed last: no name can pose as
    // a race, a date or the mark of the character open.
    QString line = QStringLiteral("%1 · %2").arg(kept.race, when);
    // With every part present the line reads "megnyitva · race · date · name"; a character without
    // a name ends at the date.
    if (open) line.prepend(QStringLiteral("megnyitva · "));
    if (!kept.name.isEmpty()) line += QStringLiteral(" · ") + shownName(kept.name);
    return line;
}

CharactersDialog::CharactersDialog(const CharacterFiles& files, QWidget* parent)
    : QDialog(parent), files_(files) {
    setObjectName(QStringLiteral("CharactersDialog"));
    setWindowTitle(QStringLiteral("Karaktereim"));
    auto* column = new QVBoxLayout(this);
    caption_ = new QLabel(this);
    column->addWidget(caption_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("CharacterList"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    caption_->setBuddy(list_);
    column->addWidget(list_);

    // The buttons of both shelves, from the commands' table; the ones that act on several
    // chosen characters stand apart, on the right.
    auto* keptRow = new QHBoxLayout;
    auto* binRow = new QHBoxLayout;
    // A command meant for both surfaces gets one button, in the kept row, since that flag is
    // looked at first. The order within a row is the table's: the stretch pushes Compare or
    // ShowKept, and whatever follows it in its row, to the right.
    for (const layout::CommandRow& c : layout::kCommands) {
        const bool kept = c.surfaces & layout::kWindowList;
        if (!kept && !(c.surfaces & layout::kWindowBin)) continue;
        if (c.command == Command::Compare || c.command == Command::ShowKept)
            (kept ? keptRow : binRow)->addStretch(1);
        auto* button = new QPushButton(qText(layout::windowWord(c)), this);
        button->setObjectName(qText(c.id));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of these.
        button->setAutoDefault(false);
        if (!c.tip.empty()) button->setToolTip(qText(layout::commandTip(c)));
        // Read back by showShelf() to tell which buttons belong to the shelf shown.
        button->setProperty("shelf", int(kept ? Shelf::Kept : Shelf::Deleted));
        const Command command = c.command;
        // The handler is looked up at the click, not now: handlers_ is filled only after the
        // buttons are made. A command with no handler does nothing.
        connect(button, &QPushButton::clicked, this, [this, command] {
            if (const auto handler = handlers_.constFind(command); handler != handlers_.constEnd())
                (*handler)();
        });
        (kept ? keptRow : binRow)->addWidget(button);
    }
    if (QPushButton* compare = button(Command::Compare))
        compare->setToolTip(compare->toolTip() +
                            QStringLiteral(" (Ctrl vagy Shift és kattintás: több karakter)"));
    column->addLayout(keptRow);
    column->addLayout(binRow);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    column->addWidget(close);

    // The commands for one character go through act(), which picks the row; Compare and PrintKept
    // take all that chosen() gives, and send no signal when that is nothing.
    handlers_ = {
        {Command::OpenKept, [this] { act(&CharactersDialog::open); }},
        {Command::NewCharacter,
         [this] {
             emit newRequested();
             accept();
         }},
        {Command::CopyKept, [this] { act(&CharactersDialog::copy); }},
        {Command::Remove, [this] { act(&CharactersDialog::remove); }},
        {Command::Compare,
         [this] {
             if (const QList<KeptCharacter> characters = chosen(); !characters.isEmpty())
                 emit compareRequested(characters);
         }},
        {Command::PrintKept,
         [this] {
             if (const QList<KeptCharacter> characters = chosen(); !characters.isEmpty())
                 emit printRequested(characters);
         }},
        {Command::ShowBin, [this] { showShelf(Shelf::Deleted); }},
        {Command::Restore, [this] { act(&CharactersDialog::restore); }},
        {Command::EmptyBin, [this] { emptyBin(); }},
        {Command::ShowKept, [this] { showShelf(Shelf::Kept); }},
    };
    // Goes through act() as the buttons do, so that activating the placeholder row of an empty
    // shelf opens or restores nothing.
    connect(list_, &QListWidget::itemActivated, this, [this] {
        act(shelf_ == Shelf::Kept ? &CharactersDialog::open : &CharactersDialog::restore);
    });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(640, 380);
    // Comes last, because it needs the buttons, the caption and the list in place.
    showShelf(Shelf::Kept);
}

QPushButton* CharactersDialog::button(const char* objectName) const {
    return findChild<QPushButton*>(QLatin1String(objectName));
}

// Finds the same widget as the overload above, since the constructor names each button after its
// command's id. Null when the table gave that command no button.
QPushButton* CharactersDialog::button(Command command) const {
    return findChild<QPushButton*>(qText(layout::commandRow(command).id));
}

bool CharactersDialog::handles(Command command) const { return handlers_.contains(command); }

void CharactersDialog::showShelf(Shelf shelf) {
    shelf_ = shelf;
    // The Close button has no "shelf" property and stays visible on both shelves. Without the
    // isValid() test its missing value would read as 0 and could pass for a shelf.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->property("shelf").isValid()) b->setVisible(b->property("shelf").toInt() == int(shelf));
    refill();
}

// Reads the folder again, so the selection is lost and the first row is chosen. It also resets the
// caption: a message must be set after this call, or it is gone at once.
void CharactersDialog::refill() {
    shown_ = files_.list(shelf_);
    caption_->setText(shelf_ == Shelf::Kept
                          ? QStringLiteral("&Karaktereim (a legutóbb változott elöl):")
                          : QStringLiteral("&Törölt karakterek: visszaállíthatók, amíg ki nem "
                                           "üríted őket."));
    // Where two characters go by the same name, the time tells them apart.
    QSet<QString> seen, repeated;
    // A whole pass before any line is written, since a repeat shows only at its second sight: with
    // the labels A, B, A, both lines of A need the time, the first one too.
    for (const KeptCharacter& kept : shown_) {
        const QString name = fileLabel(kept.name, kept.race);
        if (seen.contains(name)) repeated.insert(name);
        seen.insert(name);
    }
    list_->clear();
    for (const KeptCharacter& kept : shown_)
        list_->addItem(keptLine(kept, repeated.contains(fileLabel(kept.name, kept.race)),
                                shelf_ == Shelf::Kept && !open_.isEmpty() &&
                                    kept.identity == open_));
    // Done before the placeholder is added, so only a real character is chosen here.
    if (!shown_.isEmpty()) list_->setCurrentRow(0);
    if (shown_.isEmpty())
        list_->addItem(shelf_ == Shelf::Kept ? QStringLiteral("Még nincs megtartott karakter.")
                                             : QStringLiteral("A törölt karakterek listája üres."));
}

// An empty identity marks nothing. The list is filled again because the mark is part of a line's
// text.
void CharactersDialog::markShown(const QString& identity) {
    open_ = identity;
    refill();
}

void CharactersDialog::act(void (CharactersDialog::*what)(const KeptCharacter&)) {
    // The one chosen: the current row when it is chosen, else the first chosen.
    int row = list_->currentRow();
    // Ctrl and a click can take a row out of the selection yet leave it current, so being current
    // is not enough.
    if (row < 0 || row >= shown_.size() || !list_->item(row)->isSelected()) {
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        row = chosen.isEmpty() ? -1 : list_->row(chosen.front());
    }
    // On an empty shelf the placeholder may be selected as row 0, but shown_ has size 0, so it
    // stops here.
    if (row < 0 || row >= shown_.size()) return;
    (this->*what)(shown_[row]);
}

void CharactersDialog::open(const KeptCharacter& kept) {
    if (!kept.error.isEmpty()) return;
    emit openRequested(kept);
    accept();
}

void CharactersDialog::remove(const KeptCharacter& kept) {
    // A file the program cannot read stays where it is: the player may know better.
    if (!kept.error.isEmpty()) {
        caption_->setText(QStringLiteral("Ezt a fájlt a program nem nyitja meg, ezért nem is "
                                         "törli: a helyén marad."));
        return;
    }
    const QString binned = files_.remove(kept.id);
    refill();
    // An empty name means that the move failed. The message follows refill(), which would have
    // replaced it, and the signal goes out only for a character that reached the bin.
    if (binned.isEmpty())
        caption_->setText(QStringLiteral("A karakter nem tehető a Törölt karakterek közé (%1): "
                                         "a helyén maradt.")
                              .arg(shownPath(files_.path(kept.id))));
    else
        emit removed(kept, binned);
}

void CharactersDialog::emptyBin() {
    // Counted in the folder, not in shown_; for an empty bin nothing is asked.
    const int count = files_.binCount();
    if (count == 0) return;
    // For good, so asked first, naming how many.
    const std::unique_ptr<QMessageBox> box = makeMessageBox(
        this, QStringLiteral("Törölt karakterek ürítése"),
        (count == 1 ? QStringLiteral("Véglegesen törlöd a törölt karaktert?")
                    : QStringLiteral("Véglegesen törlöd mind a %1 törölt karaktert?").arg(count)) +
            QStringLiteral(" Ez nem vonható vissza."),
        MessageKind::Information);
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton* empty = box->addButton(QStringLiteral("Ürítés"), QMessageBox::DestructiveRole);
    QPushButton* keep = box->addButton(QStringLiteral("Mégse"), QMessageBox::RejectRole);
    // Enter and Escape both fall on the button that keeps the bin.
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    runMessage_(*box);
    // Only a click on "Ürítés" goes on; a box closed in some other way empties nothing.
    if (box->clickedButton() != empty) return;
    files_.emptyBin();
    refill();
}

QList<KeptCharacter> CharactersDialog::chosen() const {
    QList<KeptCharacter> characters;
    // Bounded by shown_, not by the list's row count, so the placeholder row is never taken for a
    // character.
    for (int row = 0; row < shown_.size(); ++row)
        if (list_->item(row)->isSelected() && shown_[row].error.isEmpty())
            characters.append(shown_[row]);
    return characters;
}

void CharactersDialog::copy(const KeptCharacter& kept) {
    if (!kept.error.isEmpty()) return;
    // The copy is a new character, named as one; the newest, it stands first, chosen, to be
    // opened and changed.
    std::string copy;
    QString error = qText(copiedCharacter(view(kept.text), copy));
    // The file is added only when the copy could be made, so the one test below serves both steps.
    // On an error the list is not refilled, and the message stays.
    if (error.isEmpty()) error = files_.add(QByteArray::fromStdString(copy));
    if (!error.isEmpty()) {
        caption_->setText(error);
        return;
    }
    refill();
}

void CharactersDialog::restore(const KeptCharacter& kept) {
    const QString restored = files_.restore(kept.id);
    refill();
    if (restored.isEmpty()) {
        caption_->setText(QStringLiteral("A karakter nem állítható vissza: %1.")
                              .arg(shownPath(files_.path(kept.id, Shelf::Deleted))));
        return;
    }
    // The version brought back of the character open in the window: the window opens it, so
    // that its next change goes on from this version.
    if (!open_.isEmpty() && kept.identity == open_) {
        KeptCharacter back = kept;
        back.id = restored;
        emit openRequested(back);
        accept();
    }
}

} // namespace duskarn::app
