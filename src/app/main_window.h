#pragma once
// The program's one window, Form1: it owns the rule host and its sheet, shows the sheet, turns the
// player's clicks into the sheet's events, and shows the message boxes the rules ask for.

#include "message_box.h"
#include "sheet/form.h"
#include "sheet_widgets.h"
#include "window_layout.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;

namespace duskarn::app {

class MainWindow final : public QMainWindow, private FormHost {
    Q_OBJECT

public:
    // Builds the window from the layout table and runs start-up: the "Ember" character.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const TForm1& form() const { return *form_; }
    const SheetWidgets& widgets() const { return *widgets_; }
    QAction* menuAction(MenuItem item) const;

    // How message boxes are shown; modal by default.
    void setMessageRunner(MessageRunner runner) { runMessage_ = std::move(runner); }

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showMessage(std::string_view caption, std::string_view text, MessageKind kind) override;
    void closeForm() override;

    void buildMenu();
    void bindPlayerInput();
    // Runs one player event and shows what it changed.
    template <class Event>
    void play(Event&& event);
    void keepWithinOuterSize();

    std::unique_ptr<SheetWidgets> widgets_;
    std::unique_ptr<TForm1> form_;
    std::array<QAction*, layout::kMenu.size()> menuActions_{};
    MessageRunner runMessage_ = runModal;
    QSize frame_; // frame and caption bar around the client, as last seen
};

} // namespace duskarn::app
