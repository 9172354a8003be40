// The characters the window keeps: keeping the one worked on as the player goes, the offer of
// the last one at start, "Karaktereim" and what it opens, compares, prints and deletes, printing
// the sheet to play from, and asking before a character that is not kept is lost.

#include "characters_dialog.h"
#include "comparison_dialog.h"
#include "generator/character_input.h"
#include "generator/character_text.h"
#include "main_window.h"
#include "main_window_play.h"
#include "play_sheet_printer.h"
#include "qt_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

namespace duskarn::app {
namespace {

// Kept characters rebuilt from their texts, for their sheets; a text that no longer opens is
// left out (the list shows it as one that cannot be opened).
std::vector<std::unique_ptr<CharacterReader>> readKept(const QList<KeptCharacter>& characters) {
    std::vector<std::string_view> texts;
    for (const KeptCharacter& kept : characters) texts.push_back(view(kept.text));
    return readCharacters(texts);
}

// A kept file that cannot be opened, as the notice names it.
QString unreadableKept(const QString& path, const QString& error) {
    QString reason = error.endsWith(QLatin1Char('.')) ? error : error + QLatin1Char('.');
    // (A reason that names the file says it already.)
    return reason.contains(path) ? reason.replace(path, shownPath(path))
                                 : QStringLiteral("%1: %2").arg(shownPath(path), reason);
}

// The notice of the kept files that cannot be opened: a few are named, more are counted.
QString unreadableNotice(const QStringList& unreadable) {
    constexpr int kNamedAtMost = 2;
    return unreadable.size() <= kNamedAtMost
               ? QStringLiteral("Ezek a megtartott karakterek nem nyithatók meg, ezért a "
                                "program érintetlenül hagyja őket. %1")
                     .arg(unreadable.join(QLatin1Char(' ')))
               : QStringLiteral("%1 megtartott karakter nem nyitható meg, ezért a program "
                                "érintetlenül hagyja őket; a Karaktereim listája "
                                "mindegyiknél megmutatja, miért.")
                     .arg(unreadable.size());
}

// What quitting now would lose: the character shown, where it waits to be kept
// (`shownWaits`), and the `others` left earlier that wait too.
QString lossWarning(bool shownWaits, int others) {
    return others == 0  ? QStringLiteral("A karakter nincs megőrizve, így ha most "
                                          "kilépsz, elvész.")
           : shownWaits ? QStringLiteral("Ez és még %1 karakter nincs megőrizve, így "
                                         "ha most kilépsz, elvesznek.")
                              .arg(others)
                        : QStringLiteral("%1 korábban szerkesztett karakter nincs "
                                         "megőrizve, így ha most kilépsz, elvész.")
                              .arg(others);
}

} // namespace

void MainWindow::bindKeeping() {
    // While characters cannot be kept, the warning stays, offering another place, until they
    // can again.
    connect(keeper_, &CharacterKeeper::keepingChanged, this, [this](const QString& reason) {
        keepWarning_ = reason.isEmpty() ? QString()
                                        : reason + QStringLiteral(" Amíg így van, a karakter "
                                                                  "csak a „Mentés fájlba…” "
                                                                  "paranccsal menthető.");
        if (keepWarning_.isEmpty()) notice_->dismiss();
        else showKeepWarning();
        if (!reason.isEmpty()) bar_->showKept({}, reason);
    });
    connect(keeper_, &CharacterKeeper::keptIn, this, [this](const QString& path) {
        if (!keeper_->failing()) bar_->showKept(path);
    });
    connect(keeper_, &CharacterKeeper::told, this, [this](const QString& what) {
        notice_->tell(what);
    });
    // The session ending and a quit asked for by a signal close no window first: the character
    // is kept before the program goes.
    connect(qApp, &QGuiApplication::commitDataRequest, keeper_, &CharacterKeeper::keepNow);
    connect(qApp, &QCoreApplication::aboutToQuit, keeper_, &CharacterKeeper::keepNow);
}

void MainWindow::offerLastCharacter() {
    // Read off the window's thread: a folder of many or large files never holds the window up.
    auto* watcher = new QFutureWatcher<QList<KeptCharacter>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        offerFrom(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([files = keeper_->files()] {
        files.removeLeftovers();
        return files.list();
    }));
}

void MainWindow::offerFrom(const QList<KeptCharacter>& kept) {
    QStringList unreadable;
    // Only until the first change: after it, the player has chosen what to work on.
    const bool offering = !generator_->canUndo() && !generator_->canRedo();
    for (const KeptCharacter& k : kept) {
        if (!k.error.isEmpty())
            unreadable.append(
                unreadableKept(QDir::toNativeSeparators(keeper_->files().path(k.id)), k.error));
        else if (offering && !offered_)
            offered_ = k;
    }
    if (offered_) bar_->offerResume(shownName(fileLabel(offered_->name, offered_->race)));
    // Told once a run of the program: the files stay as they are for the player to look at.
    static QStringList told;
    unreadable.removeIf([](const QString& file) { return told.contains(file); });
    // Not over a notice the player may still act on (a keep that failed, a way back): told at
    // a later start instead.
    if (unreadable.isEmpty() || !notice_->text().isEmpty()) return;
    told.append(unreadable);
    notice_->tell(unreadableNotice(unreadable));
}

void MainWindow::openKept(KeptCharacter kept) {
    std::string error;
    play([&] { error = openCharacter(*generator_, view(kept.text)); }, Event::Opened);
    if (!error.empty()) return refuseCharacter(qText(error));
}

void MainWindow::showCharacters(const std::function<void(CharactersDialog&)>& prepare) {
    keeper_->keepNow();
    CharactersDialog dialog(keeper_->files(), this);
    // "Összevetés" opens beside the window once the list has closed: the list holds every other
    // window while it is open.
    QList<KeptCharacter> toCompare;
    connect(&dialog, &CharactersDialog::compareRequested, this,
            [&](const QList<KeptCharacter>& characters) {
                toCompare = characters;
                dialog.accept();
            });
    connect(&dialog, &CharactersDialog::printRequested, this,
            [this](const QList<KeptCharacter>& characters) {
                std::vector<layout::PrintedPage> pages;
                for (const auto& reader : readKept(characters))
                    pages.push_back(layout::playSheet(reader->character().sheet()));
                printSheets(pages, QStringLiteral("Karakterlapok"));
            });
    dialog.setMessageRunner(runMessage_);
    dialog.markShown(qText(generator_->identity().digits()));
    connect(&dialog, &CharactersDialog::openRequested, this, &MainWindow::openKept);
    connect(&dialog, &CharactersDialog::removed, this, &MainWindow::removedKept);
    connect(&dialog, &CharactersDialog::newRequested, this, [this] {
        play([&] { generator_->chooseMenu(MenuItem::NewCharacter); }, Event::Choice,
             Action{Action::Kind::Menu, static_cast<int>(MenuItem::NewCharacter)});
    });
    if (prepare)
        prepare(dialog);
    else
        dialog.exec();
    if (!toCompare.isEmpty()) compareKept(toCompare);
}

void MainWindow::compareKept(const QList<KeptCharacter>& characters) {
    const auto read = readKept(characters);
    std::vector<const Sheet*> sheets;
    for (const auto& reader : read) sheets.push_back(&reader->character().sheet());
    // Beside the window, not over it: the player may go on with the sheet.
    auto* comparison = new ComparisonDialog(layout::compareCharacters(sheets), this);
    comparison->setAttribute(Qt::WA_DeleteOnClose);
    comparison->show();
}

void MainWindow::removedKept(const KeptCharacter& kept, const QString& binned) {
    keeper_->forget(kept.id);
    const bool shown = kept.identity == qText(generator_->identity().digits());
    const QString name = shownName(fileLabel(kept.name, kept.race));
    // The character on screen, once deleted, is not kept again by the next click: the window
    // starts afresh, and "Visszavonás" brings the character back from the bin and opens it.
    if (shown) startAfresh();
    notice_->tell(shown ? QStringLiteral("Törölted a megnyitott karaktert (%1): a Törölt "
                                         "karakterek közé került, a lap új karakterrel indul.")
                              .arg(name)
                        : QStringLiteral("Törölted: %1. A Törölt karakterek közé került.")
                              .arg(name),
                  [this, binned, shown] {
                      const QString restored = keeper_->files().restore(binned);
                      if (restored.isEmpty() || !shown) return notice_->dismiss();
                      std::string contents;
                      if (readCharacterFile(utf8(keeper_->files().path(restored)), contents)
                              .empty())
                          openCharacterText(QByteArray::fromStdString(contents));
                  });
}

void MainWindow::startAfresh() {
    generator_ = std::make_unique<Generator>(static_cast<GeneratorView&>(*this));
    keeper_->changed();
    widgets_->mirrorAll(generator_->sheet());
    refreshDescriptions();
    showStatus();
}

// The sheet to play from, on the printer (or PDF) the system's dialog chooses.
void MainWindow::printCharacter() {
    printSheets({layout::playSheet(generator_->sheet())},
                qText(characterStatus(*generator_).windowTitle));
}

void MainWindow::printSheets(const std::vector<layout::PrintedPage>& pages, const QString& name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(name);
    // The sheet is laid out for A4; the dialog may choose another paper, which it then fills.
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Nyomtatás"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!paintPlaySheets(printer, pages)) {
        const std::unique_ptr<QMessageBox> box =
            makeMessageBox(this, QStringLiteral("Nyomtatás"),
                           QStringLiteral("A nyomtató nem fogadta a lapot."), MessageKind::Error);
        runMessage_(*box);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // However the window closes (Kilépés, the frame's button, the window manager), the
    // character is kept first; where it cannot be, the player is asked once ("Kilépés" asked
    // before the rules closed the window).
    if (!generator_->closed() && !mayLoseCharacter()) return event->ignore();
    QMainWindow::closeEvent(event);
}

bool MainWindow::mayLoseCharacter() {
    keeper_->keepNow();
    if (!keeper_->failing()) return true;
    // Whatever is shown now: a character left earlier may still wait to be kept. (One too long
    // to keep waits for nothing, but is lost all the same.)
    const bool shownInWaiting = keeper_->waiting(qText(generator_->identity().digits()));
    const bool shownWaits =
        shownInWaiting || (keeper_->waiting() == 0 && !choosesNothing(characterText(*generator_)));
    const int others = keeper_->waiting() - (shownInWaiting ? 1 : 0);
    if (!shownWaits && others == 0) return true;
    const std::unique_ptr<QMessageBox> box = makeMessageBox(
        this, QStringLiteral("Kilépés"),
        lossWarning(shownWaits, others) + QStringLiteral("\n\n") + keepWarning_, MessageKind::Error);
    box->setStandardButtons(QMessageBox::NoButton);
    // "Mentés fájlba…" saves the character shown, where it is one that waits.
    QPushButton* save = shownWaits ? box->addButton(QStringLiteral("Mentés fájlba…"),
                                                    QMessageBox::AcceptRole)
                                   : nullptr;
    QPushButton* leave =
        box->addButton(QStringLiteral("Kilépés mentés nélkül"), QMessageBox::DestructiveRole);
    QPushButton* stay = box->addButton(QStringLiteral("Mégse"), QMessageBox::RejectRole);
    box->setDefaultButton(save ? save : stay);
    box->setEscapeButton(stay);
    runMessage_(*box);
    if (box->clickedButton() == leave) return true;
    if (save && box->clickedButton() == save) return saveToFile() && others == 0;
    return false;
}

void MainWindow::showKeepWarning() {
    notice_->tell(keepWarning_, [this] { saveToFile(); },
                  qText(layout::windowWord(layout::commandRow(layout::Command::SaveToFile))));
}

} // namespace duskarn::app
