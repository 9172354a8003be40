// The window: its layout, the player's input reaching the rules, the widgets mirroring the sheet,
// the message boxes, Exit, and keyboard use. Runs on Qt's offscreen platform.

#include "application.h"
#include "characters_dialog.h"
#include "comparison_dialog.h"
#include "driver/sheet_driver.h"
#include "generator/character_link.h"
#include "generator/character_status.h"
#include "generator/character_input.h"
#include "generator/character_text.h"
#include "generator/limits.h"
#include "layout/commands.h"
#include "layout/explanations.h"
#include "layout/window_layout.h"
#include "main_window.h"
#include "message_box.h"
#include "qt_text.h"
#include "sheet/texts.h"
#include "tooltips.h"
#include "table_panel.h"
#include "web/page_session.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
#include <memory>

using duskarn::BoxId;
using duskarn::EditId;
using duskarn::MenuItem;
using duskarn::MessageKind;
using duskarn::app::MainWindow;

// A character text without its identity line: the choices alone, whichever character made them.
std::string withoutIdentity(std::string text) {
    const std::string line = "\n" + std::string(duskarn::kIdentityLine);
    if (const auto at = text.find(line); at != std::string::npos)
        text.erase(at, text.find('\n', at + 1) - at);
    return text;
}
using duskarn::app::qText;
using duskarn::app::utf8;

Q_DECLARE_METATYPE(MenuItem)

namespace {

struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality;
};

// The offscreen platform says, for every window it shows, which window manager requests it
// ignores; they say nothing about the program.
QtMessageHandler passOn = nullptr;
void quietOffscreenPlatform(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    passOn(type, context, message);
}

QString plain(QString menuText) { return menuText.remove(QLatin1Char('&')); }

// The columns of a rendered line edit that carry text ink; the frame is left out.
struct Ink {
    int left = -1;
    int right = -1;
    friend bool operator==(const Ink&, const Ink&) = default;
};

Ink inkOf(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image);
    constexpr int kFrame = 2;
    constexpr int kInkGrey = 128;
    Ink ink;
    for (int x = kFrame; x < image.width() - kFrame; ++x)
        for (int y = kFrame; y < image.height() - kFrame; ++y)
            if (qGray(image.pixel(x, y)) < kInkGrey) {
                if (ink.left < 0) ink.left = x;
                ink.right = x;
            }
    return ink;
}

// A copy of the control, rendered at its own width and at ample width, shows the same ink when
// its text fits: a text that does not is scrolled or cut.
template <class Control>
bool textFits(const Control& control) {
    constexpr int kAmpleWidth = 1000;
    auto copyAt = [&](int width) {
        auto copy = std::make_unique<Control>(control.text());
        copy->setFont(control.font());
        copy->resize(width, control.height());
        return copy;
    };
    const auto narrow = copyAt(control.width());
    const auto wide = copyAt(kAmpleWidth);
    return inkOf(*narrow) == inkOf(*wide);
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsSitWhereTheLayoutPutsThem();
    void windowShowsItsTextsAndTheStartingCharacter();
    void menuHasFileAndAboutOnTheBar();
    void everyCommandHasAButtonThatRunsIt();
    void everyTextFitsItsControl();
    void toolkitTextsAreHungarian();
    void windowNeverGrowsBeyondItsOuterSize();

    void statisticButtonsReachTheSheet_data();
    void statisticButtonsReachTheSheet();
    void tagBoxesPickByClickAndSpace();
    void hiddenBoxCannotBeClicked();
    void raceItemsSelectByClickAndArrowKeys();
    void traitHeadingTakesTyping();
    void newCharacterResetsTheWindow();
    void keysTakeChoicesBackAndPlayThemAgain();
    void charactersTravelByClipboardAsTheDriversText();
    void aDroppedOrNamedFileOpensItsCharacter();
    void messageCommandsShowTheirBox_data();
    void messageCommandsShowTheirBox();
    void errorBoxCarriesTheErrorIcon();
    void exitAndTheFrameCloseTheWindow_data();
    void exitAndTheFrameCloseTheWindow();

    void tabGoesPanelByPanel_data();
    void tabGoesPanelByPanel();
    void altOpensTheMenu();
    void altLettersReachTheCommands();
    void controlsCarryAccessibleNames_data();
    void controlsCarryAccessibleNames();
    void controlsExplainThemselves();
    void descriptionsFromTheStartAndEveryChangeOnShiftF1();
    void tooltipsNeverCoverTheirControl_data();
    void tooltipsNeverCoverTheirControl();
    void tooltipLinesKeepAChangeWithItsName();
    void messageBoxesFitTheirCaptionInATitleBar();

    // Keeping, the bar and the ways a character comes and goes.
    void aChangedCharacterIsKeptAndTheStartIsNot();
    void theNextStartOffersTheLastCharacterByName();
    void twoWindowsKeepBothVersionsOfOneCharacter();
    void copyFromAReadOnlyFieldAndPasteALink();
    void refusedInputsGiveOneReasonEverywhere_data();
    void refusedInputsGiveOneReasonEverywhere();
    void aClearingClickIsToldWithTheWayBack();
    void theHeadingHoldsWhatItsTextCarries();
    void deletedCharactersWaitInTheBinUntilEmptied();
    void deletingTheShownCharacterStartsAfreshAndCanBeTakenBack();
    void noRouteWritesOneCharacterOverAnother_data();
    void noRouteWritesOneCharacterOverAnother();
    void openingACharacterAgainAddsNoFile();
    void keptFilesAreNamedAfterTheirCharacters();
    void aFolderThatCannotBeWrittenIsToldUntilItCanAndExitAsks();
    void aFullDiskEmptiesNoFileAndIsTold();
    void aTextTooLongToOpenNeverReplacesTheKeptOne();
    void theNameFieldFollowsTheNameWhileItHasTheFocus();
    void aCharacterKeepsOneFileWhateverAnotherWindowOrTheBinDid();
    void filesThatCannotBeReadAreToldAndLeftAlone();
    void aRandomCharacterIsOneStepAndWindowsTellThemselvesApart();
    void aPartyIsSetSideBySideAndACopyIsKept();
    void theCharacterAtTheTableIsKeptAndTakenBack();
    void aMessageOfSeveralLinksOpensEachAndKeepsThem();

private:
    // The character files kept in this test's data folder.
    QStringList keptFiles() const;
    void openWindow();
    template <class Widget = QWidget>
    Widget* find(const QString& name) const {
        return window_->findChild<Widget*>(name);
    }
    QLineEdit* edit(int n) const { return find<QLineEdit>(QStringLiteral("Edit%1").arg(n)); }
    QCheckBox* box(int n) const { return find<QCheckBox>(QStringLiteral("CheckBox%1").arg(n)); }
    QRadioButton* raceItem(int race) const {
        return find<QRadioButton>(QStringLiteral("RadioGroup1Item%1").arg(race));
    }
    // The first widget that does not show its sheet element, or an empty text.
    QString differenceFromSheet() const;

    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<MainWindow> window_;
    QList<ShownBox> shown_;
    bool hungarianLoaded_ = false;
};

void WindowTest::initTestCase() {
    passOn = qInstallMessageHandler(quietOffscreenPlatform);
    hungarianLoaded_ = duskarn::app::setUpApplication(*qApp);
}

void WindowTest::init() {
    // Each test keeps its characters in a data folder of its own.
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", data_->path().toUtf8());
    openWindow();
}

QStringList WindowTest::keptFiles() const {
    const QDir folder(duskarn::app::CharacterFiles::defaultFolder());
    return folder.entryList({QStringLiteral("*.duskarn.txt")}, QDir::Files);
}

void WindowTest::openWindow() {
    window_ = std::make_unique<MainWindow>();
    window_->setMessageRunner([this](QMessageBox& box) {
        shown_.append({box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                       box.windowModality()});
    });
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // What the window does once its first frame is up: every control's description, and the
    // offer of the last character.
    QCoreApplication::processEvents();
}

void WindowTest::cleanup() {
    window_.reset();
    shown_.clear();
    data_.reset();
}

QString WindowTest::differenceFromSheet() const {
    const duskarn::Sheet& sheet = window_->generator().sheet();
    for (int n = 1; n <= duskarn::kEditCount; ++n)
        if (edit(n)->text() != qText(sheet.text({n})))
            return QStringLiteral("Edit%1 shows '%2', the sheet holds '%3'")
                .arg(n)
                .arg(edit(n)->text(), qText(sheet.text({n})));
    for (int n = 1; n <= duskarn::kCheckBoxCount; ++n) {
        const QCheckBox* b = box(n);
        if (b->isChecked() != sheet.checked(BoxId{n}) || b->isHidden() == sheet.visible(BoxId{n}) ||
            b->isEnabled() != sheet.enabled(BoxId{n}))
            return QStringLiteral("CheckBox%1 differs from the sheet").arg(n);
    }
    for (int race = 0; race < duskarn::kRaceCount; ++race)
        if (raceItem(race)->isChecked() != (sheet.raceIndex() == race))
            return QStringLiteral("race item %1 differs from the sheet").arg(race);
    return {};
}

// --- The layout -------------------------------------------------------------------------------

void WindowTest::controlsSitWhereTheLayoutPutsThem() {
    namespace layout = duskarn::layout;
    // Panels in client coordinates, controls relative to their panel.
    const auto sitsAt = [&](const QString& id, const QString& parent, const layout::Rect& rect) {
        const QWidget* widget = find(id);
        QVERIFY2(widget, qPrintable(id));
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), QRect(rect.x, rect.y, rect.width, rect.height));
    };
    for (const layout::PanelRow& panel : layout::kPanels)
        sitsAt(qText(panel.name), QStringLiteral("client"), panel.rect);
    for (const layout::Placed& p : layout::readingOrder()) {
        if (p.control.kind == layout::Kind::RaceItem) continue;
        sitsAt(qText(layout::controlId(p.control)), qText(layout::panelRow(p.panel).name),
               p.column->rect(p.row));
    }
    sitsAt(QStringLiteral("RadioGroup1"), qText(layout::panelRow(layout::kRaceGroup.parent).name),
           layout::kRaceGroup.rect);
}

void WindowTest::windowShowsItsTextsAndTheStartingCharacter() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Duskarn Karaktergenerátor v2.0"));
    // The menu bar sits above the client area that the layout's coordinates count from.
    QCOMPARE(window_->centralWidget()->objectName(), QStringLiteral("client"));
    QVERIFY(window_->menu()->geometry().bottom() < window_->centralWidget()->geometry().top());

    for (int n = 1; n <= duskarn::kEditCount; ++n) {
        const QLineEdit* e = edit(n);
        QVERIFY2(e, qPrintable(QStringLiteral("Edit%1").arg(n)));
        const bool heading = n == 24 || n == 25 || n == 54 || n == 93;
        QCOMPARE(e->font().bold(), heading);
        QCOMPARE(e->isReadOnly(), n != 93);
        if (duskarn::isLabelField({n}))
            QCOMPARE(e->text(), qText(duskarn::fieldLabel({n})));
        else
            QVERIFY2(!e->text().isEmpty(), "start-up fills every value field");
    }
    for (int n = 1; n <= duskarn::kButtonCount; ++n)
        QCOMPARE(find<QPushButton>(QStringLiteral("Button%1").arg(n))->text(),
                 n <= duskarn::kStatCount ? QStringLiteral("+") : QStringLiteral("-"));
    for (int n = 1; n <= duskarn::kCheckBoxCount; ++n)
        QCOMPARE(box(n)->text(), n < duskarn::kFirstTraitBox
                                     ? QString()
                                     : qText(duskarn::kTraitCaptions[n - duskarn::kFirstTraitBox]));

    // The race group: its caption and seven items in one column; start-up selected "Ember".
    QCOMPARE(find<QGroupBox>(QStringLiteral("RadioGroup1"))->title(),
             QStringLiteral("Játszható fajok"));
    for (int race = 0; race < duskarn::kRaceCount; ++race) {
        QCOMPARE(raceItem(race)->text(), qText(duskarn::kRaceNames[race]));
        QCOMPARE(raceItem(race)->isChecked(), race == 0);
        if (race > 0) {
            QCOMPARE(raceItem(race)->x(), raceItem(0)->x());
            QVERIFY(raceItem(race)->geometry().top() >= raceItem(race - 1)->geometry().bottom());
        }
    }
    QCOMPARE(edit(15)->text(), QStringLiteral("5"));
    QCOMPARE(edit(8)->text(), QStringLiteral("Átlagos"));
    QVERIFY2(differenceFromSheet().isEmpty(), qPrintable(differenceFromSheet()));
}

void WindowTest::menuHasFileAndAboutOnTheBar() {
    const QList<QAction*> bar = window_->menu()->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(plain(bar[0]->text()), QStringLiteral("File"));
    QVERIFY(bar[0]->menu());
    QStringList items;
    for (const QAction* a : bar[0]->menu()->actions()) items << plain(a->text());
    QCOMPARE(items, (QStringList{QStringLiteral("Új karakter"), QStringLiteral("Karakter mentése"),
                                 QStringLiteral("Kilépés")}));
    // "Névjegy" is a command of the bar itself, with no drop-down.
    QCOMPARE(plain(bar[1]->text()), QStringLiteral("Névjegy"));
    QVERIFY(!bar[1]->menu());
    QCOMPARE(bar[1], window_->menuAction(MenuItem::About));
}

void WindowTest::everyCommandHasAButtonThatRunsIt() {
    // Each command the table puts on the window's bar or in its list has its button, with the
    // table's word and tooltip, and a handler behind it: a row without one fails by its word.
    using duskarn::layout::CommandRow;
    for (const CommandRow& c : duskarn::layout::kCommands) {
        if (!(c.surfaces & duskarn::layout::kWindowBar)) continue;
        const QString word = qText(c.word);
        const QToolButton* button = window_->bar().command(c.command);
        QVERIFY2(button, qPrintable(word + QStringLiteral(": no button on the bar")));
        QCOMPARE(button->objectName(), qText(c.id));
        QCOMPARE(button->toolTip(), qText(duskarn::layout::commandTip(c)));
        QVERIFY2(window_->bar().handles(c.command),
                 qPrintable(word + QStringLiteral(": its button on the bar runs nothing")));
    }
    window_->showCharacters([](duskarn::app::CharactersDialog& list) {
        for (const CommandRow& c : duskarn::layout::kCommands) {
            if (!(c.surfaces & (duskarn::layout::kWindowList | duskarn::layout::kWindowBin)))
                continue;
            const QString word = qText(c.word);
            QVERIFY2(list.button(c.command),
                     qPrintable(word + QStringLiteral(": no button in Karaktereim")));
            QVERIFY2(list.handles(c.command),
                     qPrintable(word + QStringLiteral(": its button in Karaktereim runs nothing")));
        }
    });
}

void WindowTest::everyTextFitsItsControl() {
    // Every race, for the words it writes ("változó", "immunis", "0/40", "50%").
    for (int race = 0; race < duskarn::kRaceCount; ++race) {
        raceItem(race)->click();
        for (const QLineEdit* e : window_->findChildren<QLineEdit*>())
            QVERIFY2(textFits(*e), qPrintable(e->objectName() + QStringLiteral(": ") + e->text()));
    }
    // Every descriptor word in the descriptor column.
    QLineEdit descriptor(edit(8)->text());
    descriptor.setFont(edit(8)->font());
    descriptor.resize(edit(8)->size());
    for (std::string_view word : duskarn::kDescriptorWords) {
        descriptor.setText(qText(word));
        QVERIFY2(textFits(descriptor), qPrintable(descriptor.text()));
    }
    for (const QCheckBox* b : window_->findChildren<QCheckBox*>())
        QVERIFY2(textFits(*b), qPrintable(b->text()));
    for (const QRadioButton* b : window_->findChildren<QRadioButton*>())
        QVERIFY2(textFits(*b), qPrintable(b->text()));
}

void WindowTest::toolkitTextsAreHungarian() {
    QVERIFY2(hungarianLoaded_, "Qt's Hungarian catalogue (qtbase_hu.qm) was not found");
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    const std::unique_ptr<QMenu> menu(edit(93)->createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << plain(a->text()).section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("Másolás")), qPrintable(texts.join(QLatin1Char(','))));
    QVERIFY2(texts.contains(QStringLiteral("Összes kijelölése")),
             qPrintable(texts.join(QLatin1Char(','))));
}

void WindowTest::windowNeverGrowsBeyondItsOuterSize() {
    const QSize outer(800, 600);
    QCOMPARE(window_->frameGeometry().size(), outer);
    window_->resize(1000, 900);
    QVERIFY(window_->frameGeometry().width() <= outer.width());
    QVERIFY(window_->frameGeometry().height() <= outer.height());
    window_->showMaximized();
    QTRY_VERIFY(window_->isMaximized() || window_->windowState() == Qt::WindowMaximized);
    QVERIFY(window_->frameGeometry().width() <= outer.width());
    QVERIFY(window_->frameGeometry().height() <= outer.height());
}

// --- Player input reaches the rules, the widgets show the result ------------------------------

void WindowTest::statisticButtonsReachTheSheet_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("points");
    QTest::newRow("Strength +") << 1 << 15 << "6"
                                << "Jó"
                                << "4";
    QTest::newRow("Strength -") << 8 << 15 << "4"
                                << "Elmegy"
                                << "6";
    QTest::newRow("Luck +") << 7 << 21 << "6"
                            << "Jó"
                            << "4";
    QTest::newRow("Luck -") << 14 << 21 << "4"
                            << "Elmegy"
                            << "6";
}

void WindowTest::statisticButtonsReachTheSheet() {
    QFETCH(int, button);
    QFETCH(int, value);
    QFETCH(QString, shows);
    QFETCH(QString, word);
    QFETCH(QString, points);
    QTest::mouseClick(find(QStringLiteral("Button%1").arg(button)), Qt::LeftButton);
    QCOMPARE(edit(value)->text(), shows);
    QCOMPARE(edit(value - 7)->text(), word); // the descriptor field of the row
    QCOMPARE(edit(23)->text(), points);
    // Derived values follow, as the rules computed them.
    QVERIFY2(differenceFromSheet().isEmpty(), qPrintable(differenceFromSheet()));
}

void WindowTest::tagBoxesPickByClickAndSpace() {
    for (int n : {1, 2, 3}) QTest::mouseClick(box(n), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(box(1)->isChecked());
    QCOMPARE(edit(74)->text(), QStringLiteral("45")); // Small weapons 25, tagged +20
    // Three picks used: the untagged boxes hide.
    QVERIFY(box(4)->isHidden());
    QVERIFY2(differenceFromSheet().isEmpty(), qPrintable(differenceFromSheet()));

    box(1)->setFocus();
    QTest::keyClick(box(1), Qt::Key_Space);
    QVERIFY(!box(1)->isChecked());
    QVERIFY(!window_->generator().sheet().checked(BoxId{1}));
    QCOMPARE(edit(74)->text(), QStringLiteral("25"));
    QVERIFY(!box(4)->isHidden());
    QVERIFY2(differenceFromSheet().isEmpty(), qPrintable(differenceFromSheet()));
}

void WindowTest::hiddenBoxCannotBeClicked() {
    // "Derengő" is not offered to "Ember".
    QCheckBox* derengo = box(37);
    QVERIFY(derengo->isHidden());
    const duskarn::ChangeStamp before = window_->generator().sheet().stamp();
    derengo->click();
    QCOMPARE(window_->generator().sheet().stamp(), before);
    QVERIFY(!derengo->isChecked());
}

void WindowTest::raceItemsSelectByClickAndArrowKeys() {
    constexpr int robot = duskarn::raceNamed("Robot");
    QTest::mouseClick(raceItem(robot), Qt::LeftButton, {},
                      QPoint(6, raceItem(robot)->height() / 2));
    QCOMPARE(window_->generator().sheet().raceIndex(), robot);
    QVERIFY(raceItem(robot)->isChecked());
    QCOMPARE(edit(40)->text(), QStringLiteral("változó")); // Robot's hit points
    QVERIFY2(differenceFromSheet().isEmpty(), qPrintable(differenceFromSheet()));

    raceItem(robot)->setFocus();
    QTest::keyClick(raceItem(robot), Qt::Key_Up);
    QCOMPARE(window_->generator().sheet().raceIndex(), robot - 1);
    QVERIFY(raceItem(robot - 1)->isChecked() && raceItem(robot - 1)->hasFocus());
    QTest::keyClick(raceItem(robot - 1), Qt::Key_Down);
    QCOMPARE(window_->generator().sheet().raceIndex(), robot);
    QVERIFY2(differenceFromSheet().isEmpty(), qPrintable(differenceFromSheet()));
}

void WindowTest::traitHeadingTakesTyping() {
    QLineEdit* heading = edit(93);
    heading->setFocus();
    heading->selectAll();
    // Typed with its accents in one key event: keyClicks cannot send them.
    QTest::sendKeyEvent(QTest::Click, heading, Qt::Key_unknown, QStringLiteral("Hősök"), {});
    QTest::keyClicks(heading, "!");
    QCOMPARE(qText(window_->generator().sheet().text(duskarn::kTraitHeading)),
             QStringLiteral("Hősök!"));
    QCOMPARE(heading->text(), QStringLiteral("Hősök!"));
    // The mirror leaves the typing alone: the cursor stays where the player is.
    QCOMPARE(heading->cursorPosition(), heading->text().size());
}

void WindowTest::newCharacterResetsTheWindow() {
    raceItem(6)->click();
    find<QPushButton>(QStringLiteral("Button2"))->click();
    box(21)->click(); // "Tagbaszakadt"
    window_->menuAction(MenuItem::NewCharacter)->trigger();
    QCOMPARE(window_->generator().sheet().raceIndex(), 0);
    QVERIFY(raceItem(0)->isChecked());
    QCOMPARE(edit(16)->text(), QStringLiteral("5"));
    QVERIFY(!box(21)->isChecked());
    QVERIFY2(differenceFromSheet().isEmpty(), qPrintable(differenceFromSheet()));
    QVERIFY(shown_.isEmpty());
}

void WindowTest::keysTakeChoicesBackAndPlayThemAgain() {
    // The same clicks and keys in the window and as the driver's commands.
    duskarn::SheetDriver driver;
    std::string ignored;
    const auto both = [&](const char* command, const std::function<void()>& input) {
        input();
        QCOMPARE(driver.run(command, ignored), std::string());
        QCOMPARE(duskarn::dumpJson(window_->generator(), {}), driver.dump());
        QVERIFY2(differenceFromSheet().isEmpty(), qPrintable(differenceFromSheet()));
    };
    const auto key = [&](Qt::KeyboardModifiers modifiers, Qt::Key k) {
        return [=, this] { QTest::keyClick(box(1), k, modifiers); };
    };
    box(1)->setFocus();
    both("race 3", [&] { raceItem(3)->click(); });
    both("click CheckBox13", [&] { box(13)->click(); });
    both("click Button2", [&] { find<QPushButton>(QStringLiteral("Button2"))->click(); });
    both("click CheckBox21", [&] { box(21)->click(); });
    both("race 1", [&] { raceItem(1)->click(); }); // clears the tag and the trait
    both("undo", key(Qt::ControlModifier, Qt::Key_Z));
    QVERIFY(box(13)->isChecked() && box(21)->isChecked() && raceItem(3)->isChecked());
    both("undo", key(Qt::ControlModifier, Qt::Key_Z));
    both("redo", key(Qt::ControlModifier, Qt::Key_Y));
    both("redo", key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    QVERIFY(raceItem(1)->isChecked() && !box(21)->isChecked());
    both("redo", key(Qt::ControlModifier, Qt::Key_Y)); // nothing left to play again
    // The menu keeps its items: undo is only a key.
    QCOMPARE(window_->menu()->actions().size(), 2);
}

void WindowTest::charactersTravelByClipboardAsTheDriversText() {
    duskarn::SheetDriver driver;
    std::string printed;
    for (const char* line : {"race 3", "click Button2", "click CheckBox13", "type Kovács Ödön"})
        QCOMPARE(driver.run(line, printed), std::string());
    raceItem(3)->click();
    find<QPushButton>(QStringLiteral("Button2"))->click();
    box(13)->click();
    edit(93)->setText(QStringLiteral("Kovács Ödön"));
    emit edit(93)->textEdited(edit(93)->text());
    const QString text = qText(duskarn::characterText(window_->generator()));
    QCOMPARE(withoutIdentity(utf8(text)), withoutIdentity(duskarn::characterText(driver.generator())));
    QClipboard* clipboard = QGuiApplication::clipboard();

    // In the heading the keys keep their text meaning.
    edit(93)->setFocus();
    edit(93)->selectAll();
    QTest::keyClick(edit(93), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("Kovács Ödön"));
    box(1)->setFocus();
    QTest::keyClick(box(1), Qt::Key_C, Qt::ControlModifier);
    // The text, and its link as a comment the opener skips.
    const QString link = QStringLiteral("#") + qText(duskarn::linkFragment(utf8(text)));
    QCOMPARE(clipboard->text(), text + QStringLiteral("# Link: ") + link + QLatin1Char('\n'));

    // Pasted into a fresh window, the text gives the driver's sheet; undo gives the start back.
    window_ = std::make_unique<MainWindow>();
    window_->setMessageRunner([this](QMessageBox& b) {
        shown_.append({b.windowTitle(), b.text(), b.icon(), {}, {}});
    });
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    const std::string start = duskarn::dumpJson(window_->generator(), {});
    box(1)->setFocus();
    QTest::keyClick(box(1), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}),
             duskarn::dumpJson(driver.generator(), {}));
    QVERIFY2(differenceFromSheet().isEmpty(), qPrintable(differenceFromSheet()));
    QTest::keyClick(box(1), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), start);
    QVERIFY(shown_.isEmpty());

    // A bad text is told, as plain text, and changes nothing.
    clipboard->setText(QStringLiteral("<b>race 4</b>"));
    QTest::keyClick(box(1), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), start);
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(shown_[0].caption, QStringLiteral("Karakter megnyitása"));
    QVERIFY(shown_[0].text.contains(QStringLiteral("1. sora")));
    QCOMPARE(shown_[0].icon, QMessageBox::Critical);
}

void WindowTest::aDroppedOrNamedFileOpensItsCharacter() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hős.duskarn.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(duskarn::kCharacterHeader.data(),
                          static_cast<qsizetype>(duskarn::kCharacterHeader.size())) +
               "\nrace 6\nclick Button1\n");
    file.close();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    QCOMPARE(window_->generator().sheet().raceIndex(), 6);
    QVERIFY(raceItem(6)->isChecked());
    QVERIFY(shown_.isEmpty());

    QVERIFY(!window_->openCharacterFile(folder.filePath(QStringLiteral("nincs.txt"))));
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(window_->generator().sheet().raceIndex(), 6);
}

void WindowTest::messageCommandsShowTheirBox_data() {
    QTest::addColumn<MenuItem>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("Karakter mentése") << MenuItem::SaveCharacter << "Karakter mentése"
                                      << "Fejlesztés alatt! Próbáld PrintScr-el!";
    QTest::newRow("Névjegy") << MenuItem::About << "Névjegy"
                             << "Duskarn Karaktergenerátor v2.0";
}

void WindowTest::messageCommandsShowTheirBox() {
    QFETCH(MenuItem, item);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    const duskarn::ChangeStamp before = window_->generator().sheet().stamp();
    for (int time = 0; time < 2; ++time) window_->menuAction(item)->trigger();
    QCOMPARE(shown_.size(), 2);
    for (const ShownBox& shown : shown_) {
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.icon, QMessageBox::NoIcon);
        QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(shown.modality != Qt::NonModal);
    }
    QCOMPARE(window_->generator().sheet().stamp(), before);
    QVERIFY(window_->isVisible());
}

void WindowTest::errorBoxCarriesTheErrorIcon() {
    // No reachable state fails a parse, so the box is built as the window would build it.
    const auto box = duskarn::app::makeMessageBox(
        window_.get(), QStringLiteral("duskarn"),
        QStringLiteral("'x' is not a valid integer value."), MessageKind::Error);
    QCOMPARE(box->windowTitle(), QStringLiteral("duskarn"));
    QCOMPARE(box->text(), QStringLiteral("'x' is not a valid integer value."));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(box->windowModality() != Qt::NonModal);
}

void WindowTest::exitAndTheFrameCloseTheWindow_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Kilépés") << true;
    QTest::newRow("frame") << false;
}

void WindowTest::exitAndTheFrameCloseTheWindow() {
    QFETCH(bool, byMenu);
    if (byMenu)
        window_->menuAction(MenuItem::Exit)->trigger();
    else
        window_->close();
    QVERIFY(!window_->isVisible());
    QVERIFY(shown_.isEmpty()); // at once, without a question
}

// --- Keyboard and accessibility ---------------------------------------------------------------

void WindowTest::tabGoesPanelByPanel_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("next");
    // Row by row within a panel; captions are passed by, hidden boxes too.
    QTest::newRow("descriptor to value") << "Edit8"
                                         << "Edit15";
    QTest::newRow("value to +") << "Edit15"
                                << "Button1";
    QTest::newRow("+ to -") << "Button1"
                            << "Button8";
    QTest::newRow("- to next row") << "Button8"
                                   << "Edit9";
    QTest::newRow("tag box to skill") << "CheckBox1"
                                      << "Edit74";
    QTest::newRow("heading to traits") << "Edit93"
                                       << "CheckBox20";
    // The traits stand in two columns: a row goes left to right, past a box the starting race
    // does not offer to the next row.
    const auto traitBox = [](int n) { return QStringLiteral("CheckBox%1").arg(n); };
    constexpr int kRight = duskarn::kFirstTraitBox + duskarn::layout::kTraitsInLeftColumn;
    QTest::newRow("trait row") << traitBox(duskarn::kFirstTraitBox) << traitBox(kRight);
    {
        duskarn::SilentView view;
        const duskarn::Generator start(view);
        const auto shown = [&](int n) { return start.sheet().visible(duskarn::BoxId{n}); };
        for (int left = duskarn::kFirstTraitBox; left + 1 < kRight; ++left)
            if (shown(left) && !shown(left + duskarn::layout::kTraitsInLeftColumn) &&
                shown(left + 1)) {
                QTest::newRow("past a hidden box") << traitBox(left) << traitBox(left + 1);
                break;
            }
    }
    // From panel to panel, in the order of the panels' table: the rows come from the table, so
    // that a reordered table takes them along and a half-done one fails here. The starting
    // sheet's stops: its visible boxes, and of the races the one selected.
    using duskarn::layout::Kind;
    duskarn::SilentView view;
    const duskarn::Generator start(view);
    std::vector<duskarn::layout::Placed> stops;
    for (const duskarn::layout::Placed& p : duskarn::layout::readingOrder()) {
        const duskarn::layout::Control c = p.control;
        if (!duskarn::layout::takesTab(c.kind)) continue;
        if (c.kind == Kind::Box && !start.sheet().visible(duskarn::BoxId{c.n})) continue;
        if (c.kind == Kind::RaceItem && c.n != start.sheet().raceIndex()) continue;
        stops.push_back(p);
    }
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        if (stops[i].panel == stops[i + 1].panel) continue;
        const std::string from = duskarn::layout::controlId(stops[i].control);
        const std::string next = duskarn::layout::controlId(stops[i + 1].control);
        QTest::newRow((from + " to the next panel").c_str())
            << QString::fromStdString(from) << QString::fromStdString(next);
    }
}

void WindowTest::tabGoesPanelByPanel() {
    QFETCH(QString, from);
    QFETCH(QString, next);
    QWidget* start = find(from);
    start->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(start->hasFocus());
    QTest::keyClick(start, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), next);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), from);
}

void WindowTest::altOpensTheMenu() {
    // Alt alone moves to the menu bar; Down opens "File"; a letter picks its item.
    QTest::keyClick(window_.get(), Qt::Key_Alt);
    QTRY_VERIFY(window_->menu()->hasFocus());
    QCOMPARE(plain(window_->menu()->activeAction()->text()), QStringLiteral("File"));
    QTest::keyClick(window_->menu(), Qt::Key_Down);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(plain(file->title()), QStringLiteral("File"));
    QTest::keyClick(file, Qt::Key_K); // "Kilépés"
    QTRY_VERIFY(!window_->isVisible());
}

void WindowTest::altLettersReachTheCommands() {
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::AltModifier); // "Névjegy" on the bar
    QTRY_COMPARE(shown_.size(), 1);
    QCOMPARE(shown_.last().caption, QStringLiteral("Névjegy"));
    QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_M); // "Karakter mentése"
    QTRY_COMPARE(shown_.size(), 2);
    QCOMPARE(shown_.last().caption, QStringLiteral("Karakter mentése"));
}

void WindowTest::controlsCarryAccessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Button1") << "Erő növelése";
    QTest::newRow("Button14") << "Szerencse csökkentése";
    QTest::newRow("Edit15") << "Erő";
    QTest::newRow("Edit10") << "Állóképesség minősítése";
    QTest::newRow("Edit23") << "Elosztható karakterpontok";
    QTest::newRow("Edit40") << "Életerő (HP)";
    QTest::newRow("Edit92") << "Túlélés";
    QTest::newRow("CheckBox1") << "Kis fegyverhasználat";
    QTest::newRow("CheckBox19") << "Túlélés";
    QTest::newRow("CheckBox47") << "Béta szoftver";
    QTest::newRow("Edit93") << "Jellemvonások";
    QTest::newRow("RadioGroup1Item2") << "Szuper Mutáns";
}

void WindowTest::controlsCarryAccessibleNames() {
    QFETCH(QString, name);
    QWidget* widget = find(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    const QString accessible = widget->accessibleName().isEmpty()
                                   ? qobject_cast<QAbstractButton*>(widget)->text()
                                   : widget->accessibleName();
    QCOMPARE(accessible, name);
}

// --- Explanations ------------------------------------------------------------------------------

void WindowTest::controlsExplainThemselves() {
    using duskarn::layout::Kind;
    struct Expected {
        QWidget* widget;
        Kind kind;
        int n;
    };
    QList<Expected> controls;
    for (const duskarn::layout::Placed& p : duskarn::layout::readingOrder()) {
        const auto [kind, n] = p.control;
        const QString name = kind == Kind::Box        ? QStringLiteral("CheckBox%1").arg(n)
                             : kind == Kind::Button   ? QStringLiteral("Button%1").arg(n)
                             : kind == Kind::RaceItem ? QStringLiteral("RadioGroup1Item%1").arg(n)
                                                      : QStringLiteral("Edit%1").arg(n);
        controls.append({find(name), kind, n});
    }
    controls.append({find(QStringLiteral("RadioGroup1")), Kind::RaceItem, duskarn::kNoRace});
    // A state a few clicks away from the start: the texts must be those of this state.
    raceItem(4)->click();
    find<QPushButton>(QStringLiteral("Button6"))->click();
    box(42)->click(); // "Szelidített"
    duskarn::layout::Explainer explainer;
    for (const Expected& c : controls) {
        QVERIFY(c.widget);
        const QString name = c.widget->objectName();
        const QString expected = qText(explainer.explain(window_->generator(), c.kind, c.n));
        QVERIFY2(!expected.isEmpty(), qPrintable(name));
        // The screen reader's text when the control gains focus.
        if (c.widget->isVisible() && c.widget->isEnabled() &&
            (c.widget->focusPolicy() & Qt::TabFocus)) {
            c.widget->setFocus();
            QCOMPARE(c.widget->accessibleDescription(), expected);
        }
        // The tip a resting pointer shows.
        if (c.widget->isVisible()) {
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), c.widget->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(c.widget, &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text().split(QLatin1Char('\n')).join(QLatin1Char(' ')), expected);
            QCOMPARE(c.widget->toolTip(), expected);
            QToolTip::hideText();
        }
    }
    // A click changes what the focused control's description says at once.
    QPushButton* plus = find<QPushButton>(QStringLiteral("Button1"));
    plus->setFocus();
    QTest::keyClick(plus, Qt::Key_Space);
    QCOMPARE(plus->accessibleDescription(),
             qText(explainer.explain(window_->generator(), duskarn::layout::Kind::Button, 1)));
}

void WindowTest::descriptionsFromTheStartAndEveryChangeOnShiftF1() {
    using duskarn::layout::ChangeDetail;
    using duskarn::layout::Kind;
    duskarn::layout::Explainer explainer;
    // Before any event, every acting control tells what a click would change.
    for (int n = 1; n <= duskarn::kCheckBoxCount; ++n)
        QCOMPARE(box(n)->accessibleDescription(),
                 qText(explainer.explain(window_->generator(), Kind::Box, n)));
    for (int race = 0; race < duskarn::kRaceCount; ++race)
        QVERIFY(raceItem(race)->accessibleDescription().contains(QStringLiteral("Most: ")));

    // A race change from a built character changes more than its tip says; Shift+F1 on the
    // focused race item shows every change.
    raceItem(2)->click();
    box(35)->click(); // "Áldott"
    box(1)->click();
    find<QPushButton>(QStringLiteral("Button3"))->click();
    QRadioButton* ember = raceItem(0);
    ember->setFocus();
    const QString brief = qText(explainer.explain(window_->generator(), Kind::RaceItem, 0));
    const QString complete =
        qText(explainer.explain(window_->generator(), Kind::RaceItem, 0, ChangeDetail::Complete));
    QVERIFY(brief != complete);
    QCOMPARE(ember->accessibleDescription(), brief);
    QTest::keyClick(ember, Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(ember->whatsThis(), Qt::convertFromPlainText(complete));
    QCOMPARE(window_->generator().sheet().raceIndex(), 2); // nothing was clicked
}

void WindowTest::tooltipsNeverCoverTheirControl_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("pointer");      // where the pointer rests, from the control's corner
    QTest::addColumn<bool>("atScreenBottom"); // the window moved down to the screen's bottom
    // The pointer at the top edge, where a tip a cursor's height below it would overlap a tall
    // control; near the screen's bottom the tip goes above the control.
    QTest::newRow("trait at the top edge") << "CheckBox21" << QPoint(20, 0) << false;
    QTest::newRow("trait in the middle") << "CheckBox21" << QPoint(20, 8) << false;
    QTest::newRow("button at the top edge") << "Button14" << QPoint(12, 0) << false;
    QTest::newRow("last skill value") << "Edit92" << QPoint(10, 1) << false;
    QTest::newRow("last trait row, screen bottom") << "CheckBox33" << QPoint(20, 0) << true;
    QTest::newRow("race item, screen bottom") << "RadioGroup1Item6" << QPoint(10, 8) << true;
    QTest::newRow("skill value, screen bottom") << "Edit92" << QPoint(10, 10) << true;
}

void WindowTest::tooltipsNeverCoverTheirControl() {
    QFETCH(QString, control);
    QFETCH(QPoint, pointer);
    QFETCH(bool, atScreenBottom);
    QWidget* widget = find(control);
    QVERIFY(widget);
    if (atScreenBottom) {
        const QRect screen = window_->screen()->geometry();
        window_->move(window_->x(), screen.bottom() + 1 - window_->frameGeometry().height());
        QTRY_COMPARE(window_->frameGeometry().bottom(), screen.bottom());
    }
    QHelpEvent help(QEvent::ToolTip, pointer, widget->mapToGlobal(pointer));
    QApplication::sendEvent(widget, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("qtooltip_label")) tip = w;
    QVERIFY(tip);
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QVERIFY2(!tip->frameGeometry().intersects(onScreen), qPrintable(control));
    QVERIFY(widget->screen()->geometry().contains(tip->frameGeometry()));

    // The tip shows the explanation in lines of a readable width, not in one long line across
    // the screen; a change stays on the line of its name.
    const QStringList lines = QToolTip::text().split(QLatin1Char('\n'));
    QCOMPARE(lines.join(QLatin1Char(' ')), widget->toolTip());
    QVERIFY(tip->width() <= widget->screen()->geometry().width() / 2);
    for (const QString& line : lines)
        QVERIFY2(!line.startsWith(QChar(0x2212)) && !line.startsWith(QLatin1Char('+')),
                 qPrintable(line));
    QToolTip::hideText();
}

void WindowTest::tooltipLinesKeepAChangeWithItsName() {
    // Lines as wide as the name alone: the change goes to the next line with part of the name.
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("Akció Pontok (AP) \u22122 és Erő +2");
    const int width = metrics.horizontalAdvance(QStringLiteral("Akció Pontok (AP)"));
    const QStringList lines = duskarn::app::wrapped(text, metrics, width).split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 1);
    QCOMPARE(lines.join(QLatin1Char(' ')), text);
    for (const QString& line : lines)
        QVERIFY2(!line.startsWith(QChar(0x2212)) && !line.startsWith(QLatin1Char('+')),
                 qPrintable(line));
}

void WindowTest::messageBoxesFitTheirCaptionInATitleBar() {
    const QStringList captions{QStringLiteral("Karakter mentése"), QStringLiteral("Névjegy"),
                               QStringLiteral("duskarn")};
    for (const QString& caption : captions) {
        const auto box = duskarn::app::makeMessageBox(window_.get(), caption, QStringLiteral("x"),
                                                      MessageKind::Information);
        box->show();
        QTRY_VERIFY(box->isVisible());
        // Qt's own allowance, the caption in the title face and 50 pixels, is too narrow for the
        // buttons of a title bar beside it.
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY(duskarn::app::titleBarWidth(caption) > title.horizontalAdvance(caption) + 50);
        QVERIFY2(box->width() >= duskarn::app::titleBarWidth(caption), qPrintable(caption));
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        box->hide();
    }
}

// --- Keeping ----------------------------------------------------------------------------------

void WindowTest::aChangedCharacterIsKeptAndTheStartIsNot() {
    // Untouched, then closed: nothing is kept.
    window_->close();
    QVERIFY(keptFiles().isEmpty());

    openWindow();
    find<QPushButton>(QStringLiteral("Button1"))->click();
    // Kept a moment after the change, as the character text the driver writes.
    QTRY_COMPARE(keptFiles().size(), 1);
    box(2)->click();
    window_->menuAction(MenuItem::Exit)->trigger(); // Kilépés asks nothing and closes
    const QDir folder(duskarn::app::CharacterFiles::defaultFolder());
    QFile kept(folder.filePath(keptFiles().constFirst()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll().toStdString(), duskarn::characterText(window_->generator()));
    QCOMPARE(keptFiles().size(), 1);
}

void WindowTest::theNextStartOffersTheLastCharacterByName() {
    raceItem(4)->click();
    edit(93)->setText(QStringLiteral("Kovács Ödön"));
    emit edit(93)->textEdited(edit(93)->text());
    const std::string dump = duskarn::dumpJson(window_->generator(), {});
    window_->close();

    openWindow();
    QPushButton* resume = window_->bar().resumeButton();
    // (The folder is read off the window's thread, so the offer comes a moment after the start.)
    QTRY_VERIFY(!resume->isHidden());
    // The name set apart, so that nothing in it turns the button's words around.
    QCOMPARE(resume->text(), QStringLiteral("Folytatás: \u2068Kovács Ödön\u2069"));
    QVERIFY(window_->bar().nameField()->text().isEmpty()); // the start keeps its heading
    const std::string start = duskarn::dumpJson(window_->generator(), {});
    resume->click();
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), dump);
    QVERIFY(resume->isHidden());
    QCOMPARE(window_->bar().nameField()->text(), QStringLiteral("Kovács Ödön"));
    QVERIFY(window_->notice().text().startsWith(QStringLiteral("Megnyitottad a karaktert")));
    QTest::keyClick(box(1), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), start);
    // The kept character goes on in its own file, not in a copy.
    QTest::keyClick(box(1), Qt::Key_Y, Qt::ControlModifier);
    find<QPushButton>(QStringLiteral("Button1"))->click();
    window_->keepNow();
    QCOMPARE(keptFiles().size(), 1);
}

void WindowTest::aRandomCharacterIsOneStepAndWindowsTellThemselvesApart() {
    const QString caption = qText(duskarn::kProgramCaption);
    QCOMPARE(window_->windowTitle(), caption);
    raceItem(3)->click();
    const std::string before = duskarn::dumpJson(window_->generator(), {});
    window_->bar().command(duskarn::layout::Command::RandomCharacter)->click();
    const std::string random = duskarn::dumpJson(window_->generator(), {});
    QVERIFY(random != before);
    // Complete: every tag and trait used (the core's tests check every point spent, seed by
    // seed), and the window shows it.
    const duskarn::CharacterStatus status = duskarn::characterStatus(window_->generator());
    QCOMPARE(status.tagsUsed, status.tagsOf);
    QCOMPARE(status.traitsUsed, status.traitsOf);
    QVERIFY(differenceFromSheet().isEmpty());
    QVERIFY2(window_->notice().text().startsWith(QStringLiteral("Véletlen karakter")),
             qPrintable(window_->notice().text()));
    // It is kept as a character of its own, beside the one before it; rolling again while it
    // is untouched rolls the same character again, and taking the rolls back leaves no file.
    window_->keepNow();
    QCOMPARE(keptFiles().size(), 2);
    window_->bar().command(duskarn::layout::Command::RandomCharacter)->click();
    window_->keepNow();
    QCOMPARE(keptFiles().size(), 2);
    QTest::keyClick(box(1), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box(1), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), before);
    window_->keepNow();
    QCOMPARE(keptFiles().size(), 1);

    // The title carries the name, and a second window opens a step down and to the right.
    window_->bar().nameField()->setText(QStringLiteral("Kovács Ödön"));
    emit window_->bar().nameField()->textEdited(window_->bar().nameField()->text());
    QCOMPARE(window_->windowTitle(), QStringLiteral("\u2068Kovács Ödön\u2069 – ") + caption);
    MainWindow other;
    QCOMPARE(other.windowTitle(), caption);
    // (Where the screen leaves no room to the right, it only steps down.)
    QVERIFY2(other.pos().x() >= window_->pos().x() && other.pos().y() > window_->pos().y(),
             qPrintable(QStringLiteral("%1,%2 after %3,%4")
                            .arg(other.pos().x())
                            .arg(other.pos().y())
                            .arg(window_->pos().x())
                            .arg(window_->pos().y())));
}

void WindowTest::aPartyIsSetSideBySideAndACopyIsKept() {
    using duskarn::app::CharactersDialog;
    // Three players' characters, kept as their files.
    const duskarn::app::CharacterFiles files;
    for (const char* lines : {"random 1\ntype Kovács Ödön\n", "random 2\n", "race 4\nclick "
                                                                                  "CheckBox5\n"}) {
        duskarn::SheetDriver driver;
        std::string printed;
        for (const QString& line : QString::fromUtf8(lines).split(u'\n', Qt::SkipEmptyParts))
            QCOMPARE(driver.run(utf8(line), printed), std::string());
        QCOMPARE(files.add(QByteArray::fromStdString(duskarn::characterText(driver.generator()))),
                 QString());
    }
    const QList<duskarn::app::KeptCharacter> kept = files.list();
    QCOMPARE(kept.size(), 3);
    window_->showCharacters([&](CharactersDialog& list) {
        list.list()->selectAll();
        list.button("Compare")->click();
        // A copy of the first, to try a variant: it stands first, as the newest.
        list.list()->setCurrentRow(0);
        list.button("CopyKept")->click();
        QCOMPARE(list.list()->count(), 4);
    });
    QCOMPARE(keptFiles().size(), 4);
    // The copy is a character of its own, named as a copy.
    const duskarn::app::KeptCharacter copy = files.list().front();
    QCOMPARE(copy.name, duskarn::app::fileLabel(kept.front().name, kept.front().race) +
                            QStringLiteral(" (másolat)"));
    QVERIFY(copy.identity != kept.front().identity);
    QVERIFY(keptFiles().contains(copy.name + QStringLiteral(".duskarn.txt")));

    // One column per character, in the list's order; each row its values, the tagged skills
    // marked and the highest of a row in bold.
    const auto* comparison = window_->findChild<duskarn::app::ComparisonDialog*>();
    QVERIFY(comparison);
    const QTableWidget* table = comparison->table();
    QCOMPARE(table->columnCount(), 3);
    const auto rowOf = [&](const QString& label) {
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->verticalHeaderItem(r) && table->verticalHeaderItem(r)->text() == label)
                return r;
        return -1;
    };
    int marks = 0, bold = 0;
    for (int c = 0; c < 3; ++c) {
        duskarn::CharacterReader reader;
        QCOMPARE(reader.read(std::string_view(kept[c].text.constData(), kept[c].text.size())),
                 std::string());
        const duskarn::Sheet& sheet = reader.character().sheet();
        const std::string name = duskarn::typedName(sheet);
        QCOMPARE(table->item(rowOf(QStringLiteral("Név")), c)->text(),
                 qText(duskarn::isolated(name.empty() ? "–" : name)));
        QCOMPARE(table->item(rowOf(QStringLiteral("Erő")), c)->text(), qText(sheet.text({15})));
        QVERIFY(table->item(rowOf(QStringLiteral("Túlélés")), c)->text().endsWith(
            qText(sheet.text({92}))));
        for (int r = 0; r < table->rowCount(); ++r) {
            const QTableWidgetItem* item = table->item(r, c);
            marks += item && item->text().startsWith(QStringLiteral("● "));
            bold += item && r > 0 && item->font().bold() && table->columnSpan(r, 0) == 1;
        }
    }
    QVERIFY(marks >= 3); // the random characters' tags, and the Halálkarom's
    QVERIFY(bold > 0);
}

void WindowTest::twoWindowsKeepBothVersionsOfOneCharacter() {
    raceItem(2)->click();
    window_->keepNow();
    const auto kept = duskarn::app::CharacterFiles().newest();
    QVERIFY(kept);
    MainWindow other;
    other.setMessageRunner([](QMessageBox&) {});
    other.openKept(*kept);
    find<QPushButton>(QStringLiteral("Button1"))->click();
    window_->keepNow();
    const QByteArray first = duskarn::app::CharacterFiles().read(kept->id);
    other.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    other.keepNow();
    // One character, one file: the other window's version went to the bin, to be brought back.
    QCOMPARE(keptFiles().size(), 1);
    const QList<duskarn::app::KeptCharacter> binned =
        duskarn::app::CharacterFiles().list(duskarn::app::CharacterFiles::Shelf::Deleted);
    QCOMPARE(binned.size(), 1);
    QCOMPARE(binned.front().text, first);
    QVERIFY(other.notice().text().contains(QStringLiteral("másik ablak")));
    QCOMPARE(duskarn::app::CharacterFiles().read(kept->id),
             QByteArray::fromStdString(duskarn::characterText(other.generator())));
}

void WindowTest::copyFromAReadOnlyFieldAndPasteALink() {
    // The window starts with the focus in a read-only field, where Ctrl+C copies the character.
    raceItem(4)->click();
    box(2)->click();
    edit(40)->setFocus();
    QTest::keyClick(edit(40), Qt::Key_C, Qt::ControlModifier);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard->text().startsWith(qText(duskarn::kCharacterHeader)));
    QVERIFY(window_->notice().text().contains(QStringLiteral("vágólapon")));
    const std::string dump = duskarn::dumpJson(window_->generator(), {});

    // A link pasted into a fresh window opens its character, the heading included.
    window_->shareCharacter();
    const QString link = clipboard->text();
    QVERIFY(link.startsWith(QStringLiteral("#k=")));
    openWindow();
    edit(93)->setFocus();
    QTest::keyClick(edit(93), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), dump);
    QVERIFY(shown_.isEmpty());
    // Plain words paste into the heading, and Ctrl+Z there takes them back.
    clipboard->setText(QStringLiteral("Kovács\tÖdön"));
    edit(93)->selectAll();
    QTest::keyClick(edit(93), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit(93)->text(), QStringLiteral("Kovács Ödön")); // a tab stands as a space
    QTest::keyClick(edit(93), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), dump);
    // `duskarn LINK` opens it too.
    openWindow();
    QVERIFY(window_->openArgument(QStringLiteral("https://example.org/duskarn/") + link));
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), dump);
}

void WindowTest::refusedInputsGiveOneReasonEverywhere_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("contents"); // what a regular file holds
    QTest::addColumn<QString>("reason");
    const QByteArray header = QByteArray(duskarn::kCharacterHeader.data()) + "\n";
    QTest::newRow("pipe") << QByteArray("pipe") << QByteArray() << "csővezeték";
    QTest::newRow("directory") << QByteArray("directory") << QByteArray() << "mappa";
    QTest::newRow("device") << QByteArray("device") << QByteArray() << "eszköz";
    QTest::newRow("too large") << QByteArray("file")
                               << header + QByteArray(qsizetype(duskarn::limits::kTextBytes), '#')
                               << "túl hosszú";
    QTest::newRow("invalid UTF-8") << QByteArray("file") << header + "type \xC3\x28\n"
                                   << "2. sora nem érvényes UTF-8";
    QTest::newRow("two byte-order marks") << QByteArray("file")
                                          << "\xEF\xBB\xBF\xEF\xBB\xBF" + header
                                          << "1. sora láthatatlan jellel (BOM) kezdődik";
}

void WindowTest::refusedInputsGiveOneReasonEverywhere() {
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("be.duskarn.txt"));
    if (kind == "pipe") QCOMPARE(::mkfifo(path.toUtf8().constData(), 0600), 0);
    if (kind == "directory") path = folder.path();
    if (kind == "device") path = QStringLiteral("/dev/zero");
    if (kind == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // The window refuses it at once, whatever it is, and changes nothing.
    const std::string start = duskarn::dumpJson(window_->generator(), {});
    QVERIFY(!window_->openCharacterFile(path));
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), start);
    QCOMPARE(shown_.size(), 1);
    QVERIFY2(shown_[0].text.contains(reason), qPrintable(shown_[0].text));
    // The driver says the same words, and the page, which reads what the player hands it, the
    // same of the same contents.
    duskarn::SheetDriver driver;
    std::string printed;
    QCOMPARE(qText(driver.run("open " + utf8(path), printed)), shown_[0].text);
    if (kind == "file") {
        duskarn::web::PageSession page;
        QCOMPARE(qText(page.open(std::string_view(contents.constData(), std::size_t(contents.size())))),
                 shown_[0].text);
    }
}

void WindowTest::aClearingClickIsToldWithTheWayBack() {
    raceItem(4)->click();
    box(2)->click();
    box(21)->click();
    QVERIFY(window_->notice().text().isEmpty());
    const std::string before = duskarn::dumpJson(window_->generator(), {});
    raceItem(1)->click();
    QCOMPARE(window_->notice().text(),
             QStringLiteral("Fajváltás: a képességek és a karakterpontok az új faj kezdő "
                            "állapotát kapták; törölve: Nagy fegyverhasználat megjelölése, "
                            "Tagbaszakadt."));
    window_->notice().undoButton()->click();
    QCOMPARE(duskarn::dumpJson(window_->generator(), {}), before);
    QVERIFY(window_->notice().text().isEmpty());
    // The bar counts what is used, in the page's words, and greys out what cannot act.
    QCOMPARE(find<QLabel>(QStringLiteral("BarCounts"))->text(),
             edit(23)->text() + QStringLiteral(" karakterpont · 1/3 megjelölés · 1/2 jellemvonás"));
    QVERIFY(window_->bar().undoButton()->isEnabled());
    QVERIFY(window_->bar().redoButton()->isEnabled());
}

void WindowTest::theHeadingHoldsWhatItsTextCarries() {
    const auto type = [this](QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->textEdited(text);
    };
    // A tab typed or pasted stands as a space, in the field as on the sheet and in its text.
    type(edit(93), QStringLiteral("Kovács\tÖdön"));
    QCOMPARE(edit(93)->text(), QStringLiteral("Kovács Ödön"));
    QVERIFY(window_->notice().text().isEmpty());
    // Past the limit the rest is cut, in both places to type it, and the player is told; typing
    // on at the limit changes nothing, and is told again.
    const QString longest(int(duskarn::limits::kHeadingCharacters), QLatin1Char('x'));
    for (int round = 0; round < 2; ++round) {
        type(window_->bar().nameField(), longest + QStringLiteral("yz"));
        QCOMPARE(edit(93)->text(), longest);
        QVERIFY2(window_->notice().text().contains(QStringLiteral("legfeljebb 1000 jel")),
                 qPrintable(window_->notice().text()));
    }
    duskarn::SheetDriver driver;
    std::string printed;
    QCOMPARE(driver.run("type " + utf8(longest) + "yz", printed), std::string());
    const std::string text = duskarn::characterText(window_->generator());
    QCOMPARE(withoutIdentity(duskarn::characterText(driver.generator())), withoutIdentity(text));
    duskarn::web::PageSession page;
    QCOMPARE(page.open(text), std::string());
    QCOMPARE(page.dump(), duskarn::dumpJson(window_->generator(), {}));
}

void WindowTest::deletedCharactersWaitInTheBinUntilEmptied() {
    using duskarn::app::CharactersDialog;
    raceItem(4)->click();
    window_->keepNow();
    window_->menuAction(MenuItem::NewCharacter)->trigger();
    raceItem(6)->click();
    window_->keepNow();
    QCOMPARE(keptFiles().size(), 2);
    window_->showCharacters([&](CharactersDialog& list) {
        QCOMPARE(list.list()->count(), 2);
        QVERIFY(list.list()->item(0)->text().startsWith(QStringLiteral("megnyitva · Robot")));
        list.list()->setCurrentRow(1); // the Halálkarom
        list.button("Remove")->click();
        QCOMPARE(list.list()->count(), 1);
    });
    QCOMPARE(keptFiles().size(), 1);
    // Further clicks change nothing in the bin.
    find<QPushButton>(QStringLiteral("Button1"))->click();
    window_->keepNow();
    window_->showCharacters([&](CharactersDialog& list) {
        list.button("ShowBin")->click();
        QCOMPARE(list.list()->count(), 1);
        QVERIFY(list.list()->item(0)->text().startsWith(QStringLiteral("Halálkarom")));
        list.list()->setCurrentRow(0);
        list.button("Restore")->click();
    });
    QCOMPARE(keptFiles().size(), 2);
    // Emptying the bin asks first, naming how many; "Mégse" keeps them.
    QString answer = QStringLiteral("Mégse");
    QString asked;
    window_->setMessageRunner([&](QMessageBox& box) {
        asked = box.text();
        for (QAbstractButton* button : box.buttons())
            if (button->text() == answer) button->click();
    });
    window_->showCharacters([&](CharactersDialog& list) {
        // The Robot on screen: once deleted, the window starts afresh, and the next click
        // keeps a new character, not the Robot again.
        list.list()->setCurrentRow(0);
        list.button("Remove")->click();
        list.button("ShowBin")->click();
        QCOMPARE(list.list()->count(), 1);
        list.button("EmptyBin")->click();
        QCOMPARE(asked, QStringLiteral("Véglegesen törlöd a törölt karaktert? Ez nem vonható "
                                       "vissza."));
        QCOMPARE(list.list()->count(), 1);
        answer = QStringLiteral("Ürítés");
        list.button("EmptyBin")->click();
        QCOMPARE(list.list()->item(0)->text(), QStringLiteral("A törölt karakterek listája üres."));
        // A kept one opens from the list.
        list.button("ShowKept")->click();
        list.list()->setCurrentRow(0);
        list.button("OpenKept")->click();
    });
    QCOMPARE(keptFiles().size(), 1);
    QCOMPARE(window_->generator().sheet().raceIndex(), 4);
}

void WindowTest::deletingTheShownCharacterStartsAfreshAndCanBeTakenBack() {
    raceItem(6)->click();
    edit(93)->setText(QStringLiteral("Robi"));
    emit edit(93)->textEdited(edit(93)->text());
    window_->keepNow();
    const std::string identity(window_->generator().identity().digits());
    QCOMPARE(keptFiles(), QStringList{QStringLiteral("Robi.duskarn.txt")});
    // The bar says it is kept, and the list marks it as the one open.
    QCOMPARE(window_->bar().keptText(), QStringLiteral("megőrizve"));
    window_->showCharacters([](duskarn::app::CharactersDialog& list) {
        QVERIFY(list.list()->item(0)->text().startsWith(QStringLiteral("megnyitva · Robot · ")));
        QVERIFY(list.list()->item(0)->text().endsWith(QStringLiteral(" · \u2068Robi\u2069")));
    });
    const auto removeShown = [this] {
        window_->showCharacters([&](duskarn::app::CharactersDialog& list) {
            list.list()->setCurrentRow(0);
            list.button("Remove")->click();
        });
    };
    removeShown();
    QVERIFY(keptFiles().isEmpty());
    QVERIFY(window_->generator().identity().empty());
    window_->keepNow();
    QCOMPARE(window_->bar().keptText(), QString());
    QVERIFY2(window_->notice().text().contains(QStringLiteral("új karakterrel")),
             qPrintable(window_->notice().text()));
    // "Visszavonás" brings it back from the bin and opens it.
    window_->notice().undoButton()->click();
    QCOMPARE(keptFiles(), QStringList{QStringLiteral("Robi.duskarn.txt")});
    QCOMPARE(std::string(window_->generator().identity().digits()), identity);
    // Deleted again, the next click keeps a new character, not the Robot again.
    removeShown();
    find<QPushButton>(QStringLiteral("Button1"))->click();
    window_->keepNow();
    QCOMPARE(keptFiles(), QStringList{QStringLiteral("Ember.duskarn.txt")});
}

// The routes by which a kept character was once written over: it is opened on a fresh window,
// the opening is taken back, and the sheet changed. Its file stays as it was.
void WindowTest::noRouteWritesOneCharacterOverAnother_data() {
    QTest::addColumn<QString>("route");
    for (const char* route : {"Folytatás", "Karaktereim", "duskarn FILE", "Véletlen karakter"})
        QTest::newRow(route) << QString::fromUtf8(route);
}

void WindowTest::noRouteWritesOneCharacterOverAnother() {
    QFETCH(QString, route);
    raceItem(2)->click();
    find<QPushButton>(QStringLiteral("Button3"))->click();
    edit(93)->setText(QStringLiteral("Teszt Elek"));
    emit edit(93)->textEdited(edit(93)->text());
    window_->close();
    const duskarn::app::CharacterFiles files;
    const QString teszt = QStringLiteral("Teszt Elek");
    const QByteArray before = files.read(teszt);
    QVERIFY(!before.isEmpty());

    openWindow();
    if (route == QStringLiteral("Folytatás")) {
        QTRY_VERIFY(!window_->bar().resumeButton()->isHidden());
        window_->bar().resumeButton()->click();
    } else if (route == QStringLiteral("Karaktereim")) {
        window_->showCharacters([](duskarn::app::CharactersDialog& list) {
            list.list()->setCurrentRow(0);
            list.button("OpenKept")->click();
        });
    } else if (route == QStringLiteral("duskarn FILE")) {
        QVERIFY(window_->openArgument(files.path(teszt)));
    } else {
        window_->bar().command(duskarn::layout::Command::RandomCharacter)->click();
    }
    window_->keepNow();
    QTest::keyClick(box(1), Qt::Key_Z, Qt::ControlModifier);
    find<QPushButton>(QStringLiteral("Button1"))->click();
    raceItem(5)->click();
    window_->close();
    QCOMPARE(files.read(teszt), before);
    // Teszt Elek, and the new character the clicks made; a roll taken back left nothing.
    QCOMPARE(keptFiles().size(), 2);
    QVERIFY(files.list(duskarn::app::CharacterFiles::Shelf::Deleted).isEmpty());
}

void WindowTest::openingACharacterAgainAddsNoFile() {
    raceItem(4)->click();
    find<QPushButton>(QStringLiteral("Button2"))->click();
    window_->keepNow();
    const duskarn::app::CharacterFiles files;
    const QString older = files.path(QStringLiteral("Halálkarom"));
    const QByteArray olderText = files.read(QStringLiteral("Halálkarom"));
    find<QPushButton>(QStringLiteral("Button2"))->click();
    const QByteArray newerText =
        QByteArray::fromStdString(duskarn::characterText(window_->generator()));
    const QString link = window_->characterLink();
    // Taken back: the kept file holds the older version, the link the newer.
    QTest::keyClick(box(1), Qt::Key_Z, Qt::ControlModifier);
    window_->close();
    QCOMPARE(keptFiles().size(), 1);

    // The same file, the same link and the same paste, each twice, in windows of their own.
    QTemporaryDir elsewhere;
    const QString copied = elsewhere.filePath(QStringLiteral("régi.duskarn.txt"));
    QVERIFY(QFile::copy(older, copied));
    for (int round = 0; round < 2; ++round) {
        openWindow();
        QVERIFY(window_->openArgument(copied));
        QVERIFY(window_->openArgument(older));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(olderText));
        window_->pasteCharacter();
        window_->close();
        QCOMPARE(keptFiles().size(), 1);
        QCOMPARE(files.read(QStringLiteral("Halálkarom")), olderText);
    }
    // A newer version replaces the kept one, whose version waits in the bin, and the notice
    // says so; the older one again replaces it back, as the player asked.
    openWindow();
    QVERIFY(window_->openArgument(link));
    QVERIFY2(window_->notice().text().contains(QStringLiteral("a megnyitott változat lépett a "
                                                              "helyére")),
             qPrintable(window_->notice().text()));
    window_->keepNow();
    QCOMPARE(keptFiles().size(), 1);
    QCOMPARE(files.read(QStringLiteral("Halálkarom")), newerText);
    const auto binned = files.list(duskarn::app::CharacterFiles::Shelf::Deleted);
    QCOMPARE(binned.size(), 1);
    QCOMPARE(binned.front().text, olderText);
}

void WindowTest::keptFilesAreNamedAfterTheirCharacters() {
    const auto type = [this](const QString& name) {
        edit(93)->setText(name);
        emit edit(93)->textEdited(name);
        window_->keepNow();
    };
    raceItem(3)->click();
    window_->keepNow();
    QCOMPARE(keptFiles(), QStringList{QStringLiteral("Félmutáns.duskarn.txt")});
    type(QStringLiteral("Kovács Ödön"));
    QCOMPARE(keptFiles(), QStringList{QStringLiteral("Kovács Ödön.duskarn.txt")});
    // Another character of the same name takes a number; a name no file system takes is made
    // safe.
    window_->menuAction(MenuItem::NewCharacter)->trigger();
    window_->keepNow();
    type(QStringLiteral("Kovács Ödön"));
    type(QStringLiteral("Kovács Ödön "));
    QCOMPARE(keptFiles().size(), 2);
    QVERIFY(keptFiles().contains(QStringLiteral("Kovács Ödön (2).duskarn.txt")));
    type(QStringLiteral("../CON"));
    QVERIFY2(keptFiles().contains(QStringLiteral("_._CON.duskarn.txt")),
             qPrintable(keptFiles().join(u',')));
    QCOMPARE(keptFiles().size(), 2);
}

void WindowTest::aFolderThatCannotBeWrittenIsToldUntilItCanAndExitAsks() {
    // The data folder is a file: nothing can be kept under it.
    const QString folder = duskarn::app::CharacterFiles::defaultFolder();
    QDir().mkpath(QFileInfo(folder).path());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    find<QPushButton>(QStringLiteral("Button1"))->click();
    window_->keepNow();
    const QString warning = window_->notice().text();
    QVERIFY2(warning.contains(QStringLiteral("Mentés fájlba")), qPrintable(warning));
    QCOMPARE(window_->bar().keptText(), QStringLiteral("nincs megőrizve"));
    QCOMPARE(window_->notice().undoButton()->text(), QStringLiteral("Mentés fájlba…"));
    // It stays after further clicks, which are not kept either.
    find<QPushButton>(QStringLiteral("Button2"))->click();
    window_->keepNow();
    QCOMPARE(window_->notice().text(), warning);
    // "Kilépés" asks before the character is lost; "Mégse" keeps the window and its sheet.
    QStringList asked;
    window_->setMessageRunner([&](QMessageBox& box) {
        asked.append(box.text());
        for (QAbstractButton* button : box.buttons())
            if (button->text() == QStringLiteral("Mégse")) button->click();
    });
    window_->menuAction(MenuItem::Exit)->trigger();
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.front().contains(QStringLiteral("elvész")));
    QVERIFY(window_->isVisible());
    QVERIFY(!window_->generator().closed());
    // Once the folder can be written, the warning goes, and Kilépés asks nothing.
    QVERIFY(QFile::remove(folder));
    find<QPushButton>(QStringLiteral("Button3"))->click();
    window_->keepNow();
    QVERIFY(window_->notice().text().isEmpty());
    window_->menuAction(MenuItem::Exit)->trigger();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(keptFiles().size(), 1);
}

// A disk that takes no more bytes (a file size limit, as a full disk would): the buffered bytes
// fail only when flushed, and no kept or saved file may then be left empty, or told saved.
void WindowTest::aFullDiskEmptiesNoFileAndIsTold() {
    raceItem(4)->click();
    // A text longer than the limit below, which the lock file (a line or two) stays within.
    edit(93)->setText(QString(900, QChar(0x0151)) + QStringLiteral(" Ödön"));
    emit edit(93)->textEdited(edit(93)->text());
    window_->keepNow();
    const duskarn::app::CharacterFiles files;
    const QString stem =
        qText(duskarn::fileStem(duskarn::typedName(window_->generator().sheet())));
    const QByteArray kept = files.read(stem);
    QVERIFY(!kept.isEmpty());
    QTemporaryDir elsewhere;
    const QString saved = elsewhere.filePath(QStringLiteral("mentett.duskarn.txt"));
    QVERIFY(window_->saveCharacterTo(saved));
    const QByteArray savedBefore = duskarn::app::CharacterFiles(elsewhere.path()).read(
        QStringLiteral("mentett"));

    struct FullDisk {
        rlimit before{};
        struct sigaction handler {};
        FullDisk() {
            // A write past the limit fails instead of ending the process.
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGXFSZ, &ignore, &handler);
            ::getrlimit(RLIMIT_FSIZE, &before);
            rlimit full = before;
            full.rlim_cur = 1024;
            ::setrlimit(RLIMIT_FSIZE, &full);
        }
        ~FullDisk() {
            ::setrlimit(RLIMIT_FSIZE, &before);
            ::sigaction(SIGXFSZ, &handler, nullptr);
        }
    };
    {
        const FullDisk full;
        find<QPushButton>(QStringLiteral("Button2"))->click();
        window_->keepNow();
        QVERIFY(!window_->saveCharacterTo(saved));
        window_->showCharacters([](duskarn::app::CharactersDialog& list) {
            list.list()->setCurrentRow(0);
            list.button("CopyKept")->click();
        });
    }
    QCOMPARE(files.read(stem), kept);
    QCOMPARE(duskarn::app::CharacterFiles(elsewhere.path()).read(QStringLiteral("mentett")),
             savedBefore);
    QCOMPARE(keptFiles(), QStringList{stem + QStringLiteral(".duskarn.txt")});
    QCOMPARE(window_->bar().keptText(), QStringLiteral("nincs megőrizve"));
    QVERIFY2(window_->notice().text().contains(QStringLiteral("nem menthető ide")),
             qPrintable(window_->notice().text()));
    QVERIFY(!shown_.isEmpty()); // "Mentés fájlba…" told it did not save
    // Room again: the next keep writes the character that waited, the warning goes, and the
    // bar says it is kept.
    window_->keepNow();
    QCOMPARE(window_->bar().keptText(), QStringLiteral("megőrizve"));
    QVERIFY(window_->notice().text().isEmpty());
    QCOMPARE(files.read(stem),
             QByteArray::fromStdString(duskarn::characterText(window_->generator())));
}

namespace {

// Every point of a box once, each one step along one axis from the one before.
std::vector<std::vector<int>> boxWalk(const std::vector<int>& sizes) {
    if (sizes.empty()) return {{}};
    const auto inner = boxWalk({sizes.begin() + 1, sizes.end()});
    std::vector<std::vector<int>> walk;
    for (int v = 0; v < sizes.front(); ++v) {
        auto half = inner;
        if (v % 2 == 1) std::reverse(half.begin(), half.end());
        for (auto& point : half) {
            point.insert(point.begin(), v);
            walk.push_back(point);
        }
    }
    return walk;
}

// Choices whose character text keeps every one of them, as many as fit in `most` bytes: a way
// that never comes back to a sheet it left. Every statistic goes down to its least, then the
// first four walk every point of a box, once for each of a run of tag sets that never repeats.
std::string longWay(std::size_t most) {
    std::string lines(duskarn::kCharacterHeader);
    lines.push_back('\n');
    for (int stat = 0; stat < 7; ++stat)
        for (int i = 0; i < 4; ++i) lines += "click Button" + std::to_string(8 + stat) + "\n";
    auto walk = boxWalk({10, 10, 10, 7});
    for (int tag = 1;; ++tag) {
        std::vector<std::string> steps{"click CheckBox" + std::to_string(tag)};
        if (tag > 1) steps.push_back("click CheckBox" + std::to_string(tag - 1));
        for (std::size_t k = 0; k + 1 < walk.size(); ++k) {
            std::size_t axis = 0;
            while (walk[k][axis] == walk[k + 1][axis]) ++axis;
            const bool up = walk[k + 1][axis] > walk[k][axis];
            steps.push_back("click Button" + std::to_string(int(axis) + 1 + (up ? 0 : 7)));
        }
        for (const std::string& line : steps) {
            if (lines.size() + line.size() + 1 > most) return lines;
            lines += line + "\n";
        }
        std::reverse(walk.begin(), walk.end());
    }
}

} // namespace

// What the program writes, it opens again: a character whose text grows past what the opener
// takes (the longest name on the longest way) is not written over the text that opens; the
// player is told, and Kilépés asks.
void WindowTest::aTextTooLongToOpenNeverReplacesTheKeptOne() {
    const QString name(int(duskarn::limits::kHeadingCharacters), QChar(0x0150)); // Ő, 2 bytes
    const std::string way = longWay(duskarn::limits::kTextBytes - 1000);
    QVERIFY(window_->openCharacterText(QByteArray::fromStdString(way)));
    window_->keepNow();
    const duskarn::app::CharacterFiles files;
    const QString id = files.list().front().id;
    const QByteArray kept = files.read(id);
    QVERIFY(kept.size() > qsizetype(duskarn::limits::kTextBytes) - 2000);
    edit(93)->setText(name);
    emit edit(93)->textEdited(name);
    window_->keepNow();
    QCOMPARE(keptFiles().size(), 1);
    QCOMPARE(files.read(id), kept);
    QVERIFY2(window_->notice().text().contains(QStringLiteral("hosszabb, mint amit a program "
                                                              "megnyit")),
             qPrintable(window_->notice().text()));
    QStringList asked;
    window_->setMessageRunner([&](QMessageBox& box) { asked.append(box.text()); });
    window_->menuAction(MenuItem::Exit)->trigger();
    QCOMPARE(asked.size(), 1);
    QVERIFY(!window_->generator().closed());
    // The name taken back, the character is kept as it stands again.
    QTest::keyClick(box(1), Qt::Key_Z, Qt::ControlModifier);
    window_->keepNow();
    QVERIFY(window_->notice().text().isEmpty());
    QCOMPARE(files.read(id), kept);
}

void WindowTest::theNameFieldFollowsTheNameWhileItHasTheFocus() {
    QLineEdit* name = window_->bar().nameField();
    name->setFocus();
    name->setText(QStringLiteral("Alfa"));
    emit name->textEdited(name->text());
    find<QPushButton>(QStringLiteral("Button1"))->click();
    name->setFocus();
    name->setText(QStringLiteral("Alfa Béta"));
    emit name->textEdited(name->text());
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(name->hasFocus());
    QCOMPARE(name->text(), QStringLiteral("Alfa"));
    // Text that is not UTF-8, which the toolkit decoded with replacement characters, is refused
    // as it is everywhere else, and changes nothing.
    auto* bad = new QMimeData;
    bad->setData(QStringLiteral("text/plain;charset=utf-8"),
                 QByteArray(duskarn::kCharacterHeader.data()) + "\ntype \xFF\n");
    QGuiApplication::clipboard()->setMimeData(bad);
    {
        const qsizetype shownBefore = shown_.size();
        window_->pasteCharacter();
        QCOMPARE(shown_.size(), shownBefore + 1);
        QVERIFY2(shown_.back().text.contains(QStringLiteral("UTF-8")), qPrintable(shown_.back().text));
        QCOMPARE(name->text(), QStringLiteral("Alfa"));
    }
    // An opened character's name shows at once too.
    QGuiApplication::clipboard()->setText(
        qText(duskarn::kCharacterHeader) + QStringLiteral("\nrace 1\ntype Béta\n"));
    window_->pasteCharacter();
    QCOMPARE(name->text(), QStringLiteral("Béta"));
}

// Another window renames a character this one shows, and an older version comes back from the
// bin: the character still has one file, and no version is lost.
void WindowTest::aCharacterKeepsOneFileWhateverAnotherWindowOrTheBinDid() {
    const auto name = [](MainWindow& window, const QString& text) {
        QLineEdit* heading = window.findChild<QLineEdit*>(QStringLiteral("Edit93"));
        heading->setText(text);
        emit heading->textEdited(text);
        window.keepNow();
    };
    raceItem(1)->click();
    name(*window_, QStringLiteral("Aladár"));
    const duskarn::app::CharacterFiles files;
    MainWindow other;
    other.setMessageRunner([](QMessageBox&) {});
    other.openKept(*files.newest());
    name(other, QStringLiteral("Béla"));
    QCOMPARE(keptFiles(), QStringList{QStringLiteral("Béla.duskarn.txt")});
    find<QPushButton>(QStringLiteral("Button1"))->click();
    window_->keepNow();
    QCOMPARE(keptFiles(), QStringList{QStringLiteral("Aladár.duskarn.txt")});
    const auto binned = files.list(duskarn::app::CharacterFiles::Shelf::Deleted);
    QCOMPARE(binned.size(), 1);
    QCOMPARE(binned.front().name, QStringLiteral("Béla"));
    // Béla's version back from the bin takes the kept one's place, which goes to the bin.
    const QByteArray aladar = files.read(QStringLiteral("Aladár"));
    QCOMPARE(files.restore(binned.front().id), QStringLiteral("Béla"));
    QCOMPARE(keptFiles(), QStringList{QStringLiteral("Béla.duskarn.txt")});
    QCOMPARE(files.list(duskarn::app::CharacterFiles::Shelf::Deleted).front().text, aladar);
}

// A link, a pipe and garbage in the folder: told at the start, listed with their reasons,
// never followed, written over or emptied with the bin.
void WindowTest::filesThatCannotBeReadAreToldAndLeftAlone() {
    window_->close();
    const QString folder = duskarn::app::CharacterFiles::defaultFolder();
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/deleted")));
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("jegyzet.txt"));
    QFile note(target);
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("a kaland jegyzetei\n");
    note.close();
    QVERIFY(QFile::link(target, folder + QStringLiteral("/Ember.duskarn.txt")));
    QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/cső.duskarn.txt")).constData(),
                      0600),
             0);
    for (const QString& garbage : {folder + QStringLiteral("/szemét.duskarn.txt"),
                                   folder + QStringLiteral("/deleted/szemét.duskarn.txt")}) {
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("nem karakter\n");
    }
    // What writes cut short left behind: gone when an hour old, on both shelves, but not while
    // another window may still be writing it, and never through a link.
    const QDateTime hoursAgo = QDateTime::currentDateTime().addSecs(-2 * 3600);
    const QString leftover = folder + QStringLiteral("/Ember.duskarn.txt.Ab12Cd");
    const QString binLeftover = folder + QStringLiteral("/deleted/Ember.duskarn.txt.Qq11Rr");
    const QString fresh = folder + QStringLiteral("/Ember.duskarn.txt.Xy34Zw");
    const QString linked = folder + QStringLiteral("/Ember.duskarn.txt.Zz99Zz");
    for (const QString& path : {leftover, binLeftover, fresh}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# Duskarn karakter 1\n");
        file.flush();
        if (path != fresh) QVERIFY(file.setFileTime(hoursAgo, QFileDevice::FileModificationTime));
    }
    QVERIFY(note.open(QIODevice::ReadWrite));
    QVERIFY(note.setFileTime(hoursAgo, QFileDevice::FileModificationTime));
    note.close();
    QVERIFY(QFile::link(target, linked));
    openWindow();
    QTRY_VERIFY2(window_->notice().text().startsWith(QStringLiteral("3 megtartott karakter nem "
                                                                    "nyitható meg")),
                 qPrintable(window_->notice().text()));
    QVERIFY(!QFileInfo::exists(leftover));
    QVERIFY(!QFileInfo::exists(binLeftover));
    QVERIFY(QFileInfo::exists(fresh));
    QVERIFY(QFileInfo(linked).isSymLink());
    // The Ember kept beside the link, which still points to the note as it was.
    find<QPushButton>(QStringLiteral("Button1"))->click();
    window_->keepNow();
    QVERIFY(keptFiles().contains(QStringLiteral("Ember (2).duskarn.txt")));
    QVERIFY(QFileInfo(folder + QStringLiteral("/Ember.duskarn.txt")).isSymLink());
    QVERIFY(note.open(QIODevice::ReadOnly));
    QCOMPARE(note.readAll(), QByteArray("a kaland jegyzetei\n"));
    QCOMPARE(QFileInfo(folder + QStringLiteral("/Ember (2).duskarn.txt")).permissions() & 0x0077,
             QFileDevice::Permissions());
    window_->setMessageRunner([](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == QStringLiteral("Ürítés")) button->click();
    });
    window_->showCharacters([](duskarn::app::CharactersDialog& list) {
        QStringList lines;
        for (int row = 0; row < list.list()->count(); ++row) lines << list.list()->item(row)->text();
        QVERIFY2(lines.join(u'\n').contains(QStringLiteral("szimbolikus link")),
                 qPrintable(lines.join(u'\n')));
        // The Ember goes to the bin beside the garbage; emptying it takes only the Ember.
        for (int row = 0; row < list.list()->count(); ++row)
            if (list.list()->item(row)->text().startsWith(QStringLiteral("megnyitva"))) {
                list.list()->setCurrentRow(row);
                list.button("Remove")->click();
                break;
            }
        list.button("ShowBin")->click();
        QCOMPARE(list.list()->count(), 2);
        list.button("EmptyBin")->click();
    });
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/deleted/szemét.duskarn.txt")));
    QCOMPARE(QDir(folder + QStringLiteral("/deleted")).entryList(QDir::Files),
             QStringList{QStringLiteral("szemét.duskarn.txt")});
}

void WindowTest::theCharacterAtTheTableIsKeptAndTakenBack() {
    // "Játék" from the bar: a hit, a hit point back by key, a row of equipment, notes; each
    // one step, kept in the character's file, and the panel shows what undo brings back.
    raceItem(2)->click();
    window_->bar().command(duskarn::layout::Command::Table)->click();
    auto* panel = window_->tablePanel();
    QVERIFY(panel && panel->isVisible());
    const QString full = edit(40)->text(); // the sheet's Életerő
    QCOMPARE(panel->hitPoints()->value(), full.toInt());
    for (int i = 0; i < 5; ++i) panel->findChild<QPushButton*>(QStringLiteral("HitPointsDown"))->click();
    QTest::keyClick(window_.get(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window_->generator().sheet().table().hp, full.toInt() - 4);
    panel->findChild<QPushButton*>(QStringLiteral("AddItem"))->click();
    panel->items()->item(0, 0)->setText(QStringLiteral("Vadászpuska"));
    panel->items()->item(0, 2)->setText(QStringLiteral("3d6, 20 m | 12 lőszer"));
    // Notes are written when the typing pauses.
    panel->notes()->setPlainText(QStringLiteral("A romok alatt egy ajtó.\nKulcs: a kútnál"));
    const duskarn::TableState& table = window_->generator().sheet().table();
    QTRY_COMPARE(table.notes, std::string("A romok alatt egy ajtó.\nKulcs: a kútnál\n"));
    QCOMPARE(table.items.size(), std::size_t{1});
    QCOMPARE(table.items[0].name, std::string("Vadászpuska"));
    QCOMPARE(table.items[0].note, std::string("3d6, 20 m / 12 lőszer")); // '|' parts a line
    window_->keepNow();
    const QList<duskarn::app::KeptCharacter> kept =
        duskarn::app::CharacterFiles(duskarn::app::CharacterFiles::defaultFolder()).list();
    QVERIFY(!kept.isEmpty());
    QVERIFY2(kept.front().text.contains("\nitem Vadászpuska | 1 | 3d6, 20 m / 12 lőszer\n"),
             kept.front().text.constData());
    // A refused change says why and changes nothing.
    panel->items()->item(0, 1)->setText(QStringLiteral("sok"));
    QVERIFY(!panel->findChild<QLabel*>(QStringLiteral("TableRefusal"))->text().isEmpty());
    QCOMPARE(panel->items()->item(0, 1)->text(), QStringLiteral("1"));
    // Undo takes back the notes, then the note of the row, then its name…
    window_->bar().undoButton()->click();
    QCOMPARE(panel->notes()->toPlainText(), QString());
    window_->bar().undoButton()->click();
    QCOMPARE(panel->items()->item(0, 2)->text(), QString());
    // The panel's controls carry their names for assistive technology.
    QCOMPARE(panel->hitPoints()->accessibleName(), QStringLiteral("Jelenlegi Életerő"));
    QCOMPARE(panel->items()->accessibleName(), QStringLiteral("Felszerelés"));
}

void WindowTest::aMessageOfSeveralLinksOpensEachAndKeepsThem() {
    // A game master pastes a chat message with the party's links, as a chat writes them: each
    // opens in turn and is kept, and the last one stays on screen.
    const auto linkOf = [](std::initializer_list<const char*> lines) {
        duskarn::SheetDriver driver;
        std::string out;
        for (const char* line : lines) driver.run(line, out);
        return qText("#" + duskarn::linkFragment(duskarn::characterText(driver.generator())));
    };
    const QString first = linkOf({"race 1", "type Alfa"});
    const QString second = linkOf({"race 3", "type Béta", "hp 9"});
    QGuiApplication::clipboard()->setText(QStringLiteral("Itt a csapat: (%1), és %2.").arg(first, second));
    window_->pasteCharacter();
    window_->keepNow();
    QCOMPARE(find<QLineEdit>(QStringLiteral("BarName"))->text(), QStringLiteral("Béta"));
    QCOMPARE(window_->generator().sheet().table().hp, 9);
    QVERIFY2(keptFiles().contains(QStringLiteral("Alfa.duskarn.txt")), qPrintable(keptFiles().join(u' ')));
    QVERIFY(keptFiles().contains(QStringLiteral("Béta.duskarn.txt")));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
