#include "characters_dialog.h"

#include "generator/character_status.h"
#include "generator/character_text.h"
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

QPushButton* addButton(QBoxLayout* row, const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

QString shownName(const QString& name) {
    // Runs of spaces (no-break ones too) as one, at most so many characters, and set apart: no
    // name can push the race and the date away or turn them around.
    constexpr int kShownCharacters = 60;
    QString shown = name.simplified();
    if (shown.size() > kShownCharacters) shown = shown.left(kShownCharacters - 1) + QChar(0x2026);
    return qText(isolated(utf8(shown)));
}

QString keptLine(const KeptCharacter& kept, bool withTime, bool open) {
    if (!kept.error.isEmpty())
        return QStringLiteral("%1: nem nyitható meg (%2)").arg(shownName(kept.id), kept.error);
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    const QString when = hungarian.toString(
        kept.changed, withTime ? QStringLiteral("yyyy. MMM d. HH:mm:ss") : QStringLiteral("yyyy. MMM d."));
    // What the program says comes first, the name the player typed last: no name can pose as
    // a race, a date or the mark of the character open.
    QString line = QStringLiteral("%1 · %2").arg(kept.race, when);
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

    auto* keptRow = new QHBoxLayout;
    auto* open = addButton(keptRow, QStringLiteral("Megnyitás"), "OpenKept", this);
    auto* fresh = addButton(keptRow, QStringLiteral("Új karakter"), "NewCharacter", this);
    auto* copy = addButton(keptRow, QStringLiteral("Másolat"), "CopyKept", this);
    auto* remove = addButton(keptRow, QStringLiteral("Törlés"), "Remove", this);
    keptRow->addStretch(1);
    auto* compare = addButton(keptRow, QStringLiteral("Összevetés"), "Compare", this);
    auto* print = addButton(keptRow, QStringLiteral("Nyomtatás…"), "PrintKept", this);
    compare->setToolTip(QStringLiteral("A kiválasztott karakterek egymás mellett (Ctrl vagy Shift "
                                       "és kattintás: több karakter)"));
    print->setToolTip(QStringLiteral("A kiválasztott karakterek lapja, karakterenként egy oldal"));
    auto* bin = addButton(keptRow, QStringLiteral("Törölt karakterek"), "ShowBin", this);
    column->addLayout(keptRow);
    auto* binRow = new QHBoxLayout;
    auto* restore = addButton(binRow, QStringLiteral("Visszaállítás"), "Restore", this);
    auto* empty = addButton(binRow, QStringLiteral("Törölt karakterek ürítése"), "EmptyBin", this);
    binRow->addStretch(1);
    auto* back = addButton(binRow, QStringLiteral("Vissza a karaktereimhez"), "ShowKept", this);
    column->addLayout(binRow);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    column->addWidget(close);

    connect(open, &QPushButton::clicked, this, [this] { act(&CharactersDialog::open); });
    connect(list_, &QListWidget::itemActivated, this, [this] {
        act(shelf_ == Shelf::Kept ? &CharactersDialog::open : &CharactersDialog::restore);
    });
    connect(fresh, &QPushButton::clicked, this, [this] {
        emit newRequested();
        accept();
    });
    connect(remove, &QPushButton::clicked, this, [this] { act(&CharactersDialog::remove); });
    connect(copy, &QPushButton::clicked, this, [this] { act(&CharactersDialog::copy); });
    connect(compare, &QPushButton::clicked, this, [this] {
        if (const QList<KeptCharacter> characters = chosen(); !characters.isEmpty())
            emit compareRequested(characters);
    });
    connect(print, &QPushButton::clicked, this, [this] {
        if (const QList<KeptCharacter> characters = chosen(); !characters.isEmpty())
            emit printRequested(characters);
    });
    connect(restore, &QPushButton::clicked, this, [this] { act(&CharactersDialog::restore); });
    connect(empty, &QPushButton::clicked, this, &CharactersDialog::emptyBin);
    connect(bin, &QPushButton::clicked, this, [this] { showShelf(Shelf::Deleted); });
    connect(back, &QPushButton::clicked, this, [this] { showShelf(Shelf::Kept); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QPushButton* b : {open, fresh, copy, remove, compare, print, bin})
        b->setProperty("shelf", int(Shelf::Kept));
    for (QPushButton* b : {restore, empty, back}) b->setProperty("shelf", int(Shelf::Deleted));
    resize(640, 380);
    showShelf(Shelf::Kept);
}

QPushButton* CharactersDialog::button(const char* objectName) const {
    return findChild<QPushButton*>(QLatin1String(objectName));
}

void CharactersDialog::showShelf(Shelf shelf) {
    shelf_ = shelf;
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->property("shelf").isValid()) b->setVisible(b->property("shelf").toInt() == int(shelf));
    refill();
}

void CharactersDialog::refill() {
    shown_ = files_.list(shelf_);
    caption_->setText(shelf_ == Shelf::Kept
                          ? QStringLiteral("&Karaktereim (a legutóbb változott elöl):")
                          : QStringLiteral("&Törölt karakterek: visszaállíthatók, amíg ki nem "
                                           "üríted őket."));
    // Where two characters go by the same name, the time tells them apart.
    QSet<QString> seen, repeated;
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
    if (!shown_.isEmpty()) list_->setCurrentRow(0);
    if (shown_.isEmpty())
        list_->addItem(shelf_ == Shelf::Kept ? QStringLiteral("Még nincs megtartott karakter.")
                                             : QStringLiteral("A törölt karakterek listája üres."));
}

void CharactersDialog::markShown(const QString& identity) {
    open_ = identity;
    refill();
}

void CharactersDialog::act(void (CharactersDialog::*what)(const KeptCharacter&)) {
    // The one chosen: the current row when it is chosen, else the first chosen.
    int row = list_->currentRow();
    if (row < 0 || row >= shown_.size() || !list_->item(row)->isSelected()) {
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        row = chosen.isEmpty() ? -1 : list_->row(chosen.front());
    }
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
    if (binned.isEmpty())
        caption_->setText(QStringLiteral("A karakter nem tehető a Törölt karakterek közé (%1): "
                                         "a helyén maradt.")
                              .arg(shownPath(files_.path(kept.id))));
    else
        emit removed(kept, binned);
}

void CharactersDialog::emptyBin() {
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
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    runMessage_(*box);
    if (box->clickedButton() != empty) return;
    files_.emptyBin();
    refill();
}

QList<KeptCharacter> CharactersDialog::chosen() const {
    QList<KeptCharacter> characters;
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
