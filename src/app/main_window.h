#pragma once
// The program's one window, Form1: it owns the character generator, shows its sheet, turns the
// player's clicks into the generator's events, and shows the message boxes the rules ask for.
// Its definitions live in a file per concern: main_window.cpp (construction, the sheet's events,
// status), main_window_bar.cpp (the menu, the bar, keys), main_window_files.cpp (clipboard,
// opening and saving), main_window_characters.cpp (keeping, Karaktereim, comparison, printing,
// closing) and main_window_descriptions.cpp (tooltips and accessible descriptions).

#include "character_bar.h"
#include "character_keeper.h"
#include "generator/character_status.h"
#include "generator/generator.h"
#include "layout/explanations.h"
#include "layout/play_sheet.h"
#include "layout/window_layout.h"
#include "message_box.h"
#include "sheet_widgets.h"

#include <QLockFile>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenuBar;

namespace duskarn::app {

class MainWindow final : public QMainWindow, private GeneratorView {
    Q_OBJECT

public:
    // Builds the window from the layout table and runs start-up: the "Ember" character. The
    // window keeps its characters under `files` (by default the user's data folder) and offers
    // the one worked on last.
    explicit MainWindow(const CharacterFiles& files = CharacterFiles(), QWidget* parent = nullptr);
    ~MainWindow() override;

    const Generator& generator() const { return *generator_; }
    const SheetWidgets& widgets() const { return *widgets_; }
    QAction* menuAction(MenuItem item) const;
    // The menu, which shares its line with the bar.
    QMenuBar* menu() const { return menu_; }

    // How message boxes are shown; modal by default.
    void setMessageRunner(MessageRunner runner) { runMessage_ = std::move(runner); }

    // Keeping and sharing a character as its text or link: Ctrl+C copies both, Ctrl+V opens
    // the one on the clipboard, a dropped file or link, "Megnyitás…" and `duskarn FILE|LINK`
    // open theirs. Opening is one step that undo takes back, with a notice; what the core
    // refuses is told in a message box and changes nothing.
    void copyCharacter();
    void pasteCharacter();
    bool openCharacterText(const QByteArray& text);
    bool openCharacterFile(const QString& path);
    // Opens a command-line argument: a link, or the path of a character file.
    bool openArgument(const QString& argument);
    // The page's link to the character as it stands.
    QString characterLink() const;
    // "Megosztás": the link goes to the clipboard, and the notice shows it.
    void shareCharacter();
    // "Mentés fájlba…": writes the character text to `path`; false, told, when it cannot.
    bool saveCharacterTo(const QString& path);
    // "Mentés fájlba…" with the system's dialog; false when nothing was saved.
    bool saveToFile();
    // Opens a kept character, as "Karaktereim" and "Folytatás" do; a copy, as opening it ends
    // the offer it may come from.
    void openKept(KeptCharacter kept);
    // "Karaktereim", shown modal; the dialog is given to `prepare` first (tests drive it).
    void showCharacters(const std::function<void(class CharactersDialog&)>& prepare = {});
    // "Játék": the character at the table, in a panel beside the window.
    void showTable();
    class TablePanel* tablePanel() const { return table_; }
    // Plays a table line (hp 24, item …), as one step; the refusal, or "".
    QString playTableLine(const QString& line);
    // "Összevetés": the kept characters side by side, in a window beside this one.
    void compareKept(const QList<KeptCharacter>& characters);
    // Writes the character now, as the window does when it closes.
    void keepNow() { keeper_->keepNow(); }

    CharacterBar& bar() const { return *bar_; }
    NoticeStrip& notice() const { return *notice_; }
    const CharacterKeeper& keeper() const { return *keeper_; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // main_window.cpp: the window built, placed and sized; the sheet's controls and the history
    // played as the player's events; the first frame; the status; what the rules ask.
    void showMessage(std::string_view caption, std::string_view text, MessageKind kind) override;
    void closeWindow() override;
    // The window's size, and its place on the screen among the program's other windows.
    void placeOnScreen();
    void bindPlayerInput();
    // Runs one player event and shows what it changed: the sheet, the bar, the notice of what
    // it cleared or replaced, and keeps the character. Defined in main_window_play.h.
    template <class Run>
    void play(Run&& run, Event kind = Event::Other, std::optional<Action> choice = {});
    void playUndo();
    // Ctrl+Z or Ctrl+Y and their buttons: a step taken back (`undo`) or played again.
    void playHistory(bool undo);
    // Brings the bar and the window title up to the character.
    void showStatus();
    void afterFirstFrame();
    void keepWithinOuterSize();

    // main_window_bar.cpp: the menu, the bar and its commands, and the keys.
    void buildMenu();
    void buildBar();
    // The one line the menu and the bar share.
    void buildMenuLine();
    void bindCommandKeys();
    void bindKeys();
    // Whether a key a field would take for itself goes to the whole character instead.
    static bool claimKeyForCharacter(QObject* watched, QKeyEvent& key);

    // main_window_files.cpp: the character as a text, a link or a file.
    // "Megnyitás…": a link pasted into its dialog, or the file chosen.
    void openLinkOrFile();
    void pasteIntoHeading(QLineEdit& field, const QString& text);
    // What the notice adds after an opening, from what the kept characters held.
    QString openedNotice(const CharacterKeeper::Opening& opening) const;
    void refuseCharacter(const QString& reason);

    // main_window_characters.cpp: keeping, the kept characters, the comparison and printing.
    // The keeper's news in the bar and the notice, and keeping before the program goes.
    void bindKeeping();
    void offerLastCharacter();
    void offerFrom(const QList<KeptCharacter>& kept);
    // "Nyomtatás": the character's sheet to play from.
    void printCharacter();
    // The pages through the system's print dialog, under `name` in the printer's queue.
    void printSheets(const std::vector<layout::PrintedPage>& pages, const QString& name);
    // Whether the window may close: the character is kept, or the player chose to lose it
    // (or saved it to a file) when asked.
    bool mayLoseCharacter();
    void showKeepWarning();
    // A kept character went to the bin from "Karaktereim" (`binned` is its name there).
    void removedKept(const KeptCharacter& kept, const QString& binned);
    // The window shows a new starting sheet, with a history of its own.
    void startAfresh();

    // main_window_descriptions.cpp: what a control says it is and what a click would change.
    // The tooltips' texts, and descriptions that follow the focus.
    void bindDescriptions();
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
    // main_window_table.cpp: the character at the table.
    void bindTableKeys();
    void showTableNow();
    void writeNotes(const QString& notes);

    std::unique_ptr<SheetWidgets> widgets_;
    QMenuBar* menu_ = nullptr;
    CharacterBar* bar_ = nullptr;
    NoticeStrip* notice_ = nullptr;
    CharacterKeeper* keeper_ = nullptr;
    class TablePanel* table_ = nullptr; // made when first asked for
    QList<QAction*> tableKeys_;         // its keys, which work in the window and in the panel
    std::optional<KeptCharacter> offered_; // the last character, offered until the first change
    std::unique_ptr<Generator> generator_;
    std::array<QAction*, layout::kMenu.size()> menuActions_{};
    MessageRunner runMessage_ = runModal;
    layout::Explainer explainer_;
    // Whether every acting control's description says what a click would change, as it does
    // from the start: once the sheet changes, the ones not kept current must lose it.
    bool previewsOnEveryControl_ = false;
    bool firstFrameAwaited_ = false;
    bool undoing_ = false;  // the event being played takes a step back
    QString keepWarning_;   // why characters cannot be kept now; "" while they can
    QMetaObject::Connection focusFollower_;
    // The place this window holds among the program's open windows (see claimPlace).
    std::unique_ptr<QLockFile> place_;
    QSize frame_; // frame and caption bar around the client, as last seen
};

} // namespace duskarn::app
