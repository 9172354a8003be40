#include "main_window.h"

#include "characters_dialog.h"
#include "comparison_dialog.h"
#include "generator/action_line.h"
#include "generator/character_input.h"
#include "generator/character_link.h"
#include "generator/character_text.h"
#include "generator/random_character.h"
#include "layout/window_layout.h"
#include "play_sheet_printer.h"
#include "qt_text.h"
#include "tooltips.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QToolButton>

namespace duskarn::app {
namespace {

constexpr QSize kOuterSize(layout::kOuterWidth, layout::kOuterHeight);

std::size_t slot(MenuItem item) { return static_cast<std::size_t>(item); }

constexpr std::string_view kOpenCaption = "Karakter megnyitása";

// Where the page is published, which the window's links point to; without it a link is the
// fragment alone, which the page opens after its own address.
constexpr std::string_view kPageAddress = DUSKARN_PAGE_ADDRESS;
constexpr auto kTextMime = "text/plain";
constexpr auto kUtf8TextMime = "text/plain;charset=utf-8";

// The one local file a drop carries, if that is what it carries.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// A link dropped from a browser: its text, when that is a link to a character.
QByteArray droppedLink(const QMimeData* data) {
    if (!data || !data->hasText() || !droppedFile(data).isEmpty()) return {};
    const QByteArray text = data->text().toUtf8();
    return isCharacterLink(std::string_view(text.constData(), std::size_t(text.size()))) ? text
                                                                                          : QByteArray();
}

// Windows of the program opened one after another each open a step down and to the right of the
// last, so that none hides another. Each holds a numbered lock in the user's runtime folder
// while it is open and takes the first number free; a window that went away frees its number,
// even when its program crashed. Without a runtime folder every window takes the first place.
constexpr int kPlaces = 8;
constexpr int kPlaceStep = 28;
std::unique_ptr<QLockFile> claimPlace(int& place) {
    place = 0;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return nullptr;
    for (int i = 0; i < kPlaces; ++i) {
        auto lock = std::make_unique<QLockFile>(
            QStringLiteral("%1/duskarn-window-%2.lock").arg(folder).arg(i));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            place = i;
            return lock;
        }
    }
    return nullptr;
}

} // namespace

MainWindow::MainWindow(const CharacterFiles& files, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qText(kProgramCaption));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    widgets_ = std::make_unique<SheetWidgets>(*client);
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("Menu"));
    buildMenu();

    generator_ = std::make_unique<Generator>(static_cast<GeneratorView&>(*this));
    widgets_->mirrorAll(generator_->sheet());
    keeper_ = new CharacterKeeper(
        files, [this]() -> const Generator& { return *generator_; }, this);
    notice_ = new NoticeStrip(client);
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
    buildBar();
    bindPlayerInput();
    bindKeys();
    // The session ending and a quit asked for by a signal close no window first: the character
    // is kept before the program goes.
    connect(qApp, &QGuiApplication::commitDataRequest, keeper_, &CharacterKeeper::keepNow);
    connect(qApp, &QCoreApplication::aboutToQuit, keeper_, &CharacterKeeper::keepNow);
    setAcceptDrops(true);
    widgets_->tooltips().setCurrentText(
        [this](const QWidget& widget) { return currentExplanation(widget); });
    widgets_->tooltips().setCompleteText([this](const QWidget& widget) {
        return currentExplanation(widget, layout::ChangeDetail::Complete);
    });
    focusFollower_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Focus leaving the program changes no description. Otherwise, without a listening
            // screen reader only the focused control keeps what a click would change: the one
            // left would soon say what an earlier state's click did.
            if (!now) return;
            if (old && !QAccessible::isActive()) describeWithoutPreview(*old);
            describe(*now);
        });

    // Until the frame is known the client takes the whole outer size; keepWithinOuterSize
    // shrinks it by the frame once the window manager has put one around it.
    setMaximumSize(kOuterSize);
    resize(kOuterSize);
    const QRect desktop = screen()->availableGeometry();
    int place = 0;
    place_ = claimPlace(place);
    const QPoint step(kPlaceStep * place, kPlaceStep * place);
    const QPoint centred(std::max(0, (desktop.width() - kOuterSize.width()) / 2),
                         std::max(0, (desktop.height() - kOuterSize.height()) / 2));
    const QPoint room(std::max(0, desktop.width() - kOuterSize.width()),
                      std::max(0, desktop.height() - kOuterSize.height()));
    // Never past the screen's edge: on a small screen the later windows stop at its corner.
    move(desktop.topLeft() + QPoint(std::min(centred.x() + step.x(), room.x()),
                                    std::min(centred.y() + step.y(), room.y())));
}

// The controls lose their focus while they are destroyed, after the sheet's widgets are gone.
MainWindow::~MainWindow() { disconnect(focusFollower_); }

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

void MainWindow::bindPlayerInput() {
    // Clicks only: a box's toggled signal also fires when the mirror sets it, which would feed
    // the rules their own result.
    for (int n = 1; n <= kButtonCount; ++n)
        connect(widgets_->button(n), &QPushButton::clicked, this, [this, n] {
            play([&] { generator_->pressButton(n); }, Event::Choice, Action{Action::Kind::Button, n});
        });
    for (int n = 1; n <= kCheckBoxCount; ++n)
        connect(widgets_->box({n}), &QCheckBox::clicked, this, [this, n] {
            play([&] { generator_->clickCheckBox({n}); }, Event::Choice,
                 Action{Action::Kind::CheckBox, n});
        });
    connect(widgets_->races(), &QButtonGroup::idClicked, this, [this](int race) {
        play([&] { generator_->clickRace(race); }, Event::Choice, Action{Action::Kind::Race, race});
    });
    // The heading has two places to type it: its field on the sheet, and the bar's name.
    const auto typed = [this](const QString& text) {
        play([&] { generator_->typeTraitHeading(utf8(text)); });
    };
    connect(widgets_->edit(kTraitHeading), &QLineEdit::textEdited, this, typed);
    connect(bar_->nameField(), &QLineEdit::textEdited, this, typed);
    connect(bar_->nameField(), &QLineEdit::editingFinished, this,
            [this] { generator_->endTypingRun(); });

    // Copy, paste, undo and redo of the whole character reach every field but where the
    // player edits text there.
    for (int n = 1; n <= kEditCount; ++n) widgets_->edit({n})->installEventFilter(this);
    bar_->nameField()->installEventFilter(this);
}

void MainWindow::buildBar() {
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
    bar_->onCommand(Command::Open, [this] {
        // A link pasted here, or the choice of a file.
        QInputDialog ask(this);
        ask.setWindowTitle(QStringLiteral("Megnyitás"));
        ask.setLabelText(QStringLiteral("Illeszd be a karakter linkjét, vagy válassz fájlt:"));
        ask.setOkButtonText(QStringLiteral("Megnyitás"));
        ask.setCancelButtonText(QStringLiteral("Fájl kiválasztása…"));
        if (ask.exec() == QDialog::Accepted) {
            if (!ask.textValue().trimmed().isEmpty())
                openCharacterText(ask.textValue().trimmed().toUtf8());
            return;
        }
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Karakter megnyitása"), QDir::homePath(),
            QStringLiteral("Karakterfájlok (*.duskarn.txt *.txt);;Minden fájl (*)"));
        if (!path.isEmpty()) openCharacterFile(path);
    });
    // The sheet to play from, on the printer (or PDF) the system's dialog chooses.
    bar_->onCommand(Command::Print, [this] {
        printSheets({layout::playSheet(generator_->sheet())},
                    qText(characterStatus(*generator_).windowTitle));
    });
    // A command's key runs what its button runs.
    for (const layout::CommandRow& c : layout::kCommands) {
        if (!(c.surfaces & layout::kWindowBar) || c.key.empty()) continue;
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(qText(c.key)));
        addAction(action);
        connect(action, &QAction::triggered, bar_->command(c.command), &QToolButton::click);
    }
    showStatus();
}

void MainWindow::showStatus() {
    const CharacterStatus status = characterStatus(*generator_);
    bar_->show(status);
    setWindowTitle(qText(status.windowTitle));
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
        {
            const QString path = QDir::toNativeSeparators(keeper_->files().path(k.id));
            QString reason =
                k.error.endsWith(QLatin1Char('.')) ? k.error : k.error + QLatin1Char('.');
            // (A reason that names the file says it already.)
            unreadable.append(reason.contains(path)
                                  ? reason.replace(path, shownPath(path))
                                  : QStringLiteral("%1: %2").arg(shownPath(path), reason));
        }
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
    constexpr int kNamedAtMost = 2;
    notice_->tell(unreadable.size() <= kNamedAtMost
                      ? QStringLiteral("Ezek a megtartott karakterek nem nyithatók meg, ezért a "
                                       "program érintetlenül hagyja őket. %1")
                            .arg(unreadable.join(QLatin1Char(' ')))
                      : QStringLiteral("%1 megtartott karakter nem nyitható meg, ezért a program "
                                       "érintetlenül hagyja őket; a Karaktereim listája "
                                       "mindegyiknél megmutatja, miért.")
                            .arg(unreadable.size()));
}

void MainWindow::bindKeys() {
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
}

QString MainWindow::characterLink() const {
    return qText(kPageAddress) + QLatin1Char('#') + qText(linkFragment(characterText(*generator_)));
}

void MainWindow::copyCharacter() {
    // The text opens as it stands, and its last line carries the link, which a comment may.
    const QString link = characterLink();
    QGuiApplication::clipboard()->setText(qText(characterText(*generator_)) +
                                          QStringLiteral("# Link: ") + link + QLatin1Char('\n'));
    notice_->tell(QStringLiteral("Kimásoltad a karaktert: a szövege és a linkje a vágólapon van. "
                                 "Ctrl+V vagy a „Megnyitás…” nyitja meg."));
}

void MainWindow::shareCharacter() {
    const QString link = characterLink();
    QGuiApplication::clipboard()->setText(link);
    notice_->tell(QStringLiteral("A karakter linkje a vágólapon van: %1").arg(link));
}

void MainWindow::pasteCharacter() {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    // The bytes as the clipboard holds them: a text that is not UTF-8 is told as such.
    QByteArray bytes;
    for (const char* mime : {kTextMime, kUtf8TextMime})
        if (held && bytes.isEmpty()) bytes = held->data(QLatin1String(mime));
    if (bytes.isEmpty() && !QGuiApplication::clipboard()->text().isEmpty()) {
        // Qt has decoded it already, bad bytes as U+FFFD: the text was not UTF-8.
        const QString text = QGuiApplication::clipboard()->text();
        if (text.contains(QChar::ReplacementCharacter)) {
            refuseCharacter(QStringLiteral("A vágólap szövege nem érvényes UTF-8, így nem "
                                           "karakterszöveg és nem link."));
            return;
        }
        bytes = text.toUtf8();
    }
    auto* field = qobject_cast<QLineEdit*>(focusWidget());
    const bool heading = field && !field->isReadOnly();
    if (heading && !isCharacterInput(view(bytes)) && bytes.size() <= qsizetype(limits::kTextBytes) &&
        validUtf8(view(bytes)) && !bytes.contains('\0'))
        return pasteIntoHeading(*field, QString::fromUtf8(bytes));
    if (bytes.isEmpty()) {
        refuseCharacter(QStringLiteral("A vágólapon nincs szöveg: előbb másolj ki egy "
                                       "karakterszöveget vagy egy karakter linkjét."));
        return;
    }
    openCharacterText(bytes);
}

void MainWindow::pasteIntoHeading(QLineEdit& field, const QString& text) {
    QString heading = field.text();
    const int start = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
    heading.replace(start, field.selectedText().size(), text);
    play([&] { generator_->typeTraitHeading(utf8(heading)); });
    field.setCursorPosition(start + int(text.size()));
}

bool MainWindow::openCharacterText(const QByteArray& text) {
    std::string error;
    play([&] { error = openCharacterInput(*generator_, view(text)); }, Event::Opened);
    if (error.empty()) return true;
    refuseCharacter(qText(error));
    return false;
}

bool MainWindow::openCharacterFile(const QString& path) {
    std::string contents;
    if (std::string error = readCharacterFile(utf8(path), contents); !error.empty()) {
        refuseCharacter(qText(error));
        return false;
    }
    return openCharacterText(QByteArray::fromStdString(contents));
}

bool MainWindow::openArgument(const QString& argument) {
    const QByteArray bytes = argument.toUtf8();
    if (isCharacterLink(view(bytes))) return openCharacterText(bytes);
    return openCharacterFile(argument);
}

void MainWindow::openKept(KeptCharacter kept) {
    std::string error;
    play([&] { error = openCharacter(*generator_, view(kept.text)); }, Event::Opened);
    if (!error.empty()) return refuseCharacter(qText(error));
}

bool MainWindow::saveToFile() {
    const CharacterStatus status = characterStatus(*generator_);
    const QString suggested = qText(characterFileName(status));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Mentés fájlba"), QDir::home().filePath(suggested),
        QStringLiteral("Karakterfájlok (*.duskarn.txt);;Minden fájl (*)"));
    return !path.isEmpty() && saveCharacterTo(path);
}

bool MainWindow::saveCharacterTo(const QString& path) {
    QSaveFile file(path);
    const QByteArray text = QByteArray::fromStdString(characterText(*generator_));
    // A failed flush (a full disk) is a failed save, never a file cut short that is told saved.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush() ||
        !file.commit()) {
        refuseCharacter(QStringLiteral("A karakter nem menthető ide: %1 (%2)")
                            .arg(shownPath(path), file.errorString()));
        return false;
    }
    notice_->tell(QStringLiteral("Elmentetted a karaktert: %1").arg(shownPath(path)));
    return true;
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

namespace {

// Kept characters rebuilt from their texts, for their sheets; a text that no longer opens is
// left out (the list shows it as one that cannot be opened).
std::vector<std::unique_ptr<CharacterReader>> readKept(const QList<KeptCharacter>& characters) {
    std::vector<std::string_view> texts;
    for (const KeptCharacter& kept : characters) texts.push_back(view(kept.text));
    return readCharacters(texts);
}

} // namespace

void MainWindow::compareKept(const QList<KeptCharacter>& characters) {
    const auto read = readKept(characters);
    std::vector<const Sheet*> sheets;
    for (const auto& reader : read) sheets.push_back(&reader->character().sheet());
    // Beside the window, not over it: the player may go on with the sheet.
    auto* comparison = new ComparisonDialog(layout::compareCharacters(sheets), this);
    comparison->setAttribute(Qt::WA_DeleteOnClose);
    comparison->show();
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

void MainWindow::refuseCharacter(const QString& reason) {
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(this, qText(kOpenCaption), reason, MessageKind::Error);
    runMessage_(*box);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty() || !droppedLink(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    const QByteArray link = droppedLink(event->mimeData());
    if (path.isEmpty() && link.isEmpty()) return;
    event->acceptProposedAction();
    if (!path.isEmpty()) openCharacterFile(path);
    else openCharacterText(link);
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
    const QString what = others == 0 ? QStringLiteral("A karakter nincs megőrizve, így ha most "
                                                      "kilépsz, elvész.")
                         : shownWaits ? QStringLiteral("Ez és még %1 karakter nincs megőrizve, így "
                                                       "ha most kilépsz, elvesznek.")
                                            .arg(others)
                                      : QStringLiteral("%1 korábban szerkesztett karakter nincs "
                                                       "megőrizve, így ha most kilépsz, elvész.")
                                            .arg(others);
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(this, QStringLiteral("Kilépés"),
                       what + QStringLiteral("\n\n") + keepWarning_, MessageKind::Error);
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

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstFrameAwaited_ && windowHandle()) {
        firstFrameAwaited_ = true;
        windowHandle()->installEventFilter(this);
    }
}

// What no player sees at once waits until the window is on the screen, so that the first frame
// waits for neither the kept characters' files nor every control's preview.
void MainWindow::afterFirstFrame() {
    // A screen reader's browse mode reads every description at once: each holds what a click
    // would change now.
    describeEveryControl();
    if (!generator_->canUndo() && !generator_->canRedo()) offerLastCharacter();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, &MainWindow::afterFirstFrame);
        return false;
    }
    // A field takes Ctrl+C, Ctrl+V, Ctrl+Z and Ctrl+Y for itself before the window's keys see
    // them. Where the player is not editing text, they leave the field for the whole character.
    if (event->type() != QEvent::ShortcutOverride) return QMainWindow::eventFilter(watched, event);
    auto* field = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!field) return false;
    const bool editable = !field->isReadOnly();
    const bool forCharacter =
        (key->matches(QKeySequence::Copy) && !(editable && field->hasSelectedText())) ||
        key->matches(QKeySequence::Paste) ||
        (key->matches(QKeySequence::Undo) && !(editable && field->isUndoAvailable())) ||
        (key->matches(QKeySequence::Redo) && !(editable && field->isRedoAvailable()));
    if (!forCharacter) return false;
    event->ignore();
    return true;
}

void MainWindow::playUndo() { playHistory(true); }

void MainWindow::playHistory(bool undo) {
    // What the step taken back or played again leaves is kept as it stands first.
    keeper_->keepNow();
    undoing_ = undo;
    play([&] { undo ? generator_->undo() : generator_->redo(); });
    undoing_ = false;
}

template <class Run>
void MainWindow::play(Run&& run, Event kind, std::optional<Action> choice) {
    const Sheet& sheet = generator_->sheet();
    NoticeInput input{kind, choice, tickedBoxes(sheet)};
    const ChangeStamp before = sheet.stamp();
    const bool replaces =
        kind == Event::Opened || kind == Event::Random || (choice && isNewCharacter(*choice));
    // The character before a new or opened one is kept as it stands, and the notice says so.
    if (replaces) keeper_->keepNow();
    const bool undo = undoing_;
    input.previousKept = !keeper_->currentId().isEmpty();
    const Identity identityBefore = generator_->identity();
    run();
    input.changed = sheet.stamp() != before;
    // "Új karakter" over a sheet it leaves as it was is another character all the same.
    if (!input.changed && generator_->identity() != identityBefore) keeper_->changed(undo);
    input.headingCut = generator_->headingCut();
    widgets_->mirror(sheet);
    // Typing the heading's limit cut may change nothing, but the field still holds what was
    // typed: it shows the heading again, and the notice tells why.
    if (input.headingCut) widgets_->showText(sheet, kTraitHeading);
    refreshDescriptions();
    showStatus();
    if (!input.changed && input.headingCut) notice_->tell(qText(noticeAfter(sheet, input)));
    if (!input.changed) return;
    if (offered_) {
        offered_.reset();
        bar_->offerResume({});
    }
    keeper_->changed(undo);
    QString text = qText(noticeAfter(sheet, input));
    if (kind == Event::Opened) text += openedNotice(keeper_->opened());
    if (!text.isEmpty())
        notice_->tell(text, [this] { playUndo(); });
    else if (!keepWarning_.isEmpty())
        showKeepWarning();
    else
        notice_->dismiss();
}

QString MainWindow::openedNotice(const CharacterKeeper::Opening& opening) const {
    using Found = CharacterKeeper::Opening::Found;
    if (opening.found == Found::Same)
        return QStringLiteral(" Ez a karakter ebben a változatában már megvolt a Karaktereim "
                              "között: nem került be újra.");
    if (opening.found == Found::Replaced)
        return QStringLiteral(" Ez a karakter már megvolt a Karaktereim között (utoljára "
                              "módosítva: %1): a megnyitott változat lépett a helyére, a korábbi "
                              "a Törölt karakterek közé került.")
            .arg(QLocale(QLocale::Hungarian, QLocale::Hungary)
                     .toString(opening.keptChanged, QStringLiteral("yyyy. MMM d. HH:mm")));
    return {};
}

QString MainWindow::currentExplanation(const QWidget& widget, layout::ChangeDetail detail) {
    const auto control = widgets_->actingControl(&widget);
    if (!control || !generator_) return {};
    return qText(explainer_.explain(*generator_, control->kind, control->n, detail));
}

void MainWindow::describe(QWidget& widget) {
    if (const QString text = currentExplanation(widget); !text.isEmpty()) {
        widget.setAccessibleDescription(text);
        widget.setToolTip(text);
        // What's This, which assistive technology reads as the control's help, is worked out
        // afresh when asked for; until then it says only what the control is.
        const auto control = widgets_->actingControl(&widget);
        widget.setWhatsThis(qText(layout::explanation(control->kind, control->n)));
    }
}

void MainWindow::describeWithoutPreview(QWidget& widget) {
    const auto control = widgets_->actingControl(&widget);
    if (!control) return;
    const QString fixed = qText(layout::explanation(control->kind, control->n));
    widget.setAccessibleDescription(fixed);
    widget.setToolTip(fixed);
    widget.setWhatsThis(fixed);
}

void MainWindow::describeEveryControl() {
    for (QWidget* widget : widgets_->actingWidgets()) describe(*widget);
    previewsOnEveryControl_ = true;
}

void MainWindow::refreshDescriptions() {
    // What a click would do changes with every event. Working it out for every control costs
    // about half a millisecond, paid only while a screen reader may read any of them; otherwise
    // the focused control's is worked out, and the others say only what they are until they
    // are read (a tooltip or focus brings theirs), rather than what a click did before.
    if (QAccessible::isActive()) return describeEveryControl();
    if (previewsOnEveryControl_) {
        for (QWidget* widget : widgets_->actingWidgets()) describeWithoutPreview(*widget);
        previewsOnEveryControl_ = false;
    }
    if (QWidget* focused = focusWidget()) describe(*focused);
}

void MainWindow::showMessage(std::string_view caption, std::string_view text, MessageKind kind) {
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(this, qText(caption), qText(text), kind);
    runMessage_(*box);
}

void MainWindow::closeWindow() { close(); }

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    keepWithinOuterSize();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    keepWithinOuterSize();
}

void MainWindow::keepWithinOuterSize() {
    // The window manager tells the frame's size only once the window is shown; the limit of
    // 800 x 600 counts the frame and caption bar in.
    const QSize frame = frameGeometry().size() - size();
    if (frame == frame_) return;
    frame_ = frame;
    setMaximumSize(kOuterSize - frame);
}

} // namespace duskarn::app
