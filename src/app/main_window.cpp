// The window as a whole: building it, its size and its place on the screen, the sheet's controls
// and the history played as the player's events, what waits for the first frame, the bar's
// status, and the message boxes and closing the rules ask for. The other concerns have files of
// their own (see main_window.h).

#include "main_window.h"

#include "main_window_play.h"
#include "qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

namespace duskarn::app {
namespace {

constexpr QSize kOuterSize(layout::kOuterWidth, layout::kOuterHeight);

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
    bindKeeping();
    buildBar();
    bindPlayerInput();
    bindKeys();
    setAcceptDrops(true);
    bindDescriptions();
    placeOnScreen();
}

// The controls lose their focus while they are destroyed, after the sheet's widgets are gone.
MainWindow::~MainWindow() { disconnect(focusFollower_); }

void MainWindow::placeOnScreen() {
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
    if (event->type() == QEvent::ShortcutOverride)
        return claimKeyForCharacter(watched, *static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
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
}

void MainWindow::playUndo() { playHistory(true); }

void MainWindow::playHistory(bool undo) {
    // What the step taken back or played again leaves is kept as it stands first.
    keeper_->keepNow();
    undoing_ = undo;
    play([&] { undo ? generator_->undo() : generator_->redo(); });
    undoing_ = false;
}

void MainWindow::showStatus() {
    const CharacterStatus status = characterStatus(*generator_);
    bar_->show(status);
    setWindowTitle(qText(status.windowTitle));
    showTableNow();
}

void MainWindow::showMessage(std::string_view caption, std::string_view text, MessageKind kind) {
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(this, qText(caption), qText(text), kind);
    runMessage_(*box);
}

void MainWindow::closeWindow() { close(); }

} // namespace duskarn::app
