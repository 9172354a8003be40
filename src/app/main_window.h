#pragma once
// The program's one window, Form1: it owns the character generator, shows its sheet, turns the
// player's clicks into the generator's events, and shows the message boxes the rules ask for.

#include "generator/generator.h"
#include "layout/explanations.h"
#include "layout/window_layout.h"
#include "message_box.h"
#include "sheet_widgets.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;

namespace duskarn::app {

class MainWindow final : public QMainWindow, private GeneratorView {
    Q_OBJECT

public:
    // Builds the window from the layout table and runs start-up: the "Ember" character.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const Generator& generator() const { return *generator_; }
    const SheetWidgets& widgets() const { return *widgets_; }
    QAction* menuAction(MenuItem item) const;

    // How message boxes are shown; modal by default.
    void setMessageRunner(MessageRunner runner) { runMessage_ = std::move(runner); }

    // Keeping and sharing a character as its text: Ctrl+C copies it, Ctrl+V opens the one on the
    // clipboard, a dropped file or `duskarn FILE` opens that. Opening is one step that undo
    // takes back; a text the core refuses is told in a message box and changes nothing.
    void copyCharacter();
    void pasteCharacter();
    bool openCharacterText(const QByteArray& text);
    bool openCharacterFile(const QString& path);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showMessage(std::string_view caption, std::string_view text, MessageKind kind) override;
    void closeWindow() override;

    void buildMenu();
    void bindPlayerInput();
    void bindKeys();
    void refuseCharacter(const QString& reason);
    // Runs one player event and shows what it changed.
    template <class Event>
    void play(Event&& event);
    void keepWithinOuterSize();
    // The explanation of an acting control in the current state, with the short or the complete
    // list of what a click would change; empty for any other widget.
    QString currentExplanation(const QWidget& widget,
                               layout::ChangeDetail detail = layout::ChangeDetail::Short);
    // Gives a control its current explanation as tooltip and accessible description; or only
    // what it is, without what a click would change.
    void describe(QWidget& widget);
    void describeWithoutPreview(QWidget& widget);
    void describeEveryControl();
    // Keeps accessible descriptions current: the focused control's always, every acting
    // control's while an assistive technology listens.
    void refreshDescriptions();

    std::unique_ptr<SheetWidgets> widgets_;
    std::unique_ptr<Generator> generator_;
    std::array<QAction*, layout::kMenu.size()> menuActions_{};
    MessageRunner runMessage_ = runModal;
    layout::Explainer explainer_;
    // Whether every acting control's description says what a click would change, as it does
    // from the start: once the sheet changes, the ones not kept current must lose it.
    bool previewsOnEveryControl_ = false;
    QMetaObject::Connection focusFollower_;
    QSize frame_; // frame and caption bar around the client, as last seen
};

} // namespace duskarn::app
