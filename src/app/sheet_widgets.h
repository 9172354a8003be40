#pragma once
// The widgets that show the character sheet, built from the layout table, and the mirror that
// brings them up to the sheet after every event.

#include "layout/window_layout.h"
#include "sheet/sheet.h"

#include <QHash>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace duskarn::app {

class Tooltips;

class SheetWidgets {
public:
    // Builds the panels, every control and the race group on the window's client area, gives
    // each its explanation as tooltip and accessible description, and chains the Tab order panel
    // by panel, row by row.
    explicit SheetWidgets(QWidget& client);
    SheetWidgets(const SheetWidgets&) = delete;
    SheetWidgets& operator=(const SheetWidgets&) = delete;

    QFrame* panel(layout::Place panel) const;
    QLineEdit* edit(EditId edit) const;
    QCheckBox* box(BoxId box) const;
    QPushButton* button(int button) const;
    QGroupBox* raceGroup() const { return raceGroup_; }
    QButtonGroup* races() const { return races_; }
    Tooltips& tooltips() const { return *tooltips_; }
    // The control a widget is, when the player acts with it (a button, a box, a race item).
    std::optional<layout::Control> actingControl(const QWidget* widget) const;
    // The widgets the player acts with.
    QList<QWidget*> actingWidgets() const { return acting_.keys(); }

    // Shows every element of the sheet, changed or not.
    void mirrorAll(const Sheet& sheet);
    // Shows what changed since the last mirror, touching no other widget. Setting a widget's
    // state runs no rule: player input is bound to clicks and typing only.
    void mirror(const Sheet& sheet);
    // Shows one text as the sheet holds it, where the field may hold other text (typing the
    // heading's limit cut).
    void showText(const Sheet& sheet, EditId edit);

private:
    void build(QWidget& client);
    void buildColumn(const layout::Column& column);
    void buildRaceGroup();
    void chainTabOrder();
    void explain(QWidget& widget, layout::Kind kind, int n);
    QWidget* parentOf(layout::Place place) const;
    void showBox(const Sheet& sheet, BoxId box);
    void showRace(int raceIndex);

    QWidget* client_ = nullptr;
    Tooltips* tooltips_ = nullptr;
    std::array<QFrame*, layout::kPanelCount> panels_{};
    std::array<QLineEdit*, kEditCount> edits_{};
    std::array<QCheckBox*, kCheckBoxCount> boxes_{};
    std::array<QPushButton*, kButtonCount> buttons_{};
    QGroupBox* raceGroup_ = nullptr;
    QButtonGroup* races_ = nullptr;
    QHash<QWidget*, layout::Control> acting_;
    ChangeStamp shown_ = 0; // the sheet's stamp at the last mirror
};

} // namespace duskarn::app
