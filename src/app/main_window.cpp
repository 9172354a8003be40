#include "main_window.h"

#include "generator/character_text.h"
#include "layout/window_layout.h"
#include "qt_text.h"
#include "tooltips.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>

namespace duskarn::app {
namespace {

constexpr QSize kOuterSize(layout::kOuterWidth, layout::kOuterHeight);

std::size_t slot(MenuItem item) { return static_cast<std::size_t>(item); }

constexpr std::string_view kOpenCaption = "Karakter megnyitása";

// The one local file a drop carries, if that is what it carries.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The heading is one line: a line break pasted into it stands as a space, as a character text
// keeps it.
std::string oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return utf8(text);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qText(kProgramCaption));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    widgets_ = std::make_unique<SheetWidgets>(*client);
    buildMenu();

    generator_ = std::make_unique<Generator>(static_cast<GeneratorView&>(*this));
    widgets_->mirrorAll(generator_->sheet());
    bindPlayerInput();
    bindKeys();
    setAcceptDrops(true);
    widgets_->tooltips().setCurrentText(
        [this](const QWidget& widget) { return currentExplanation(widget); });
    widgets_->tooltips().setCompleteText([this](const QWidget& widget) {
        return currentExplanation(widget, layout::ChangeDetail::Complete);
    });
    // A screen reader's browse mode reads every description at once: each holds what a click
    // would change from the start.
    describeEveryControl();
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
    move(desktop.topLeft() + QPoint(std::max(0, (desktop.width() - kOuterSize.width()) / 2),
                                    std::max(0, (desktop.height() - kOuterSize.height()) / 2)));
}

// The controls lose their focus while they are destroyed, after the sheet's widgets are gone.
MainWindow::~MainWindow() { disconnect(focusFollower_); }

QAction* MainWindow::menuAction(MenuItem item) const { return menuActions_[slot(item)]; }

void MainWindow::buildMenu() {
    QMenu* dropDown = nullptr;
    for (const layout::MenuRow& row : layout::kMenu) {
        QAction* action = nullptr;
        if (row.dropDown.empty()) {
            action = menuBar()->addAction(qText(row.text));
        } else {
            if (!dropDown || dropDown->title() != qText(row.dropDown))
                dropDown = menuBar()->addMenu(qText(row.dropDown));
            action = dropDown->addAction(qText(row.text));
        }
        const MenuItem item = row.item;
        connect(action, &QAction::triggered, this,
                [this, item] { play([&] { generator_->chooseMenu(item); }); });
        menuActions_[slot(item)] = action;
    }
}

void MainWindow::bindPlayerInput() {
    // Clicks only: a box's toggled signal also fires when the mirror sets it, which would feed
    // the rules their own result.
    for (int n = 1; n <= kButtonCount; ++n)
        connect(widgets_->button(n), &QPushButton::clicked, this,
                [this, n] { play([&] { generator_->pressButton(n); }); });
    for (int n = 1; n <= kCheckBoxCount; ++n)
        connect(widgets_->box({n}), &QCheckBox::clicked, this,
                [this, n] { play([&] { generator_->clickCheckBox({n}); }); });
    connect(widgets_->races(), &QButtonGroup::idClicked, this,
            [this](int race) { play([&] { generator_->clickRace(race); }); });
    connect(widgets_->edit(kTraitHeading), &QLineEdit::textEdited, this,
            [this](const QString& text) {
                play([&] { generator_->typeTraitHeading(oneLine(text)); });
            });
}

void MainWindow::bindKeys() {
    // Undo and redo have the keys every editor gives them and no menu item, so the menu stays
    // as the game has it. While the heading is being edited, its own undo takes the keys.
    const auto addKeys = [this](const QList<QKeySequence>& keys, bool (Generator::*step)()) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this,
                [this, step] { play([&] { (generator_.get()->*step)(); }); });
    };
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Z)}, &Generator::undo);
    addKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            &Generator::redo);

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

void MainWindow::copyCharacter() {
    QGuiApplication::clipboard()->setText(qText(characterText(*generator_)));
}

void MainWindow::pasteCharacter() {
    openCharacterText(QGuiApplication::clipboard()->text().toUtf8());
}

bool MainWindow::openCharacterText(const QByteArray& text) {
    std::string error;
    play([&] {
        error = openCharacter(
            *generator_, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    });
    if (error.empty()) return true;
    refuseCharacter(qText(error));
    return false;
}

bool MainWindow::openCharacterFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuseCharacter(QStringLiteral("A fájl nem nyitható meg: %1").arg(path));
        return false;
    }
    // One byte past the limit is enough for the core to refuse a text that is too long.
    return openCharacterText(file.read(static_cast<qint64>(kCharacterMaxBytes) + 1));
}

void MainWindow::refuseCharacter(const QString& reason) {
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(this, qText(kOpenCaption), reason, MessageKind::Error);
    runMessage_(*box);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openCharacterFile(path);
}

template <class Event>
void MainWindow::play(Event&& event) {
    event();
    widgets_->mirror(generator_->sheet());
    refreshDescriptions();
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
