/*
 * Builds the sheet's widgets from the layout table and keeps them showing what the Sheet holds.
 * Construction goes in one fixed order: the panels, then the columns and the race group that sit
 * on them, then the Tab order, which looks up widgets already made. After that data flows one way,
 * from the Sheet to the widgets. mirrorAll shows every element, while mirror compares each
 * element's change stamp with shown_, the stamp of the last mirror, and touches only the newer
 * ones.
 */
#include "sheet_widgets.h"

#include "layout/explanations.h"
#include "qt_text.h"
#include "sheet_check_box.h"
#include "tooltips.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace duskarn::app {
namespace {

using layout::Kind;
using layout::Place;

QRect qRect(const layout::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Edits, boxes and buttons are numbered from 1 and their arrays from 0, so control 1 sits in slot
// 0. The number must be at least 1: 0 would wrap round to the largest index.
std::size_t slot(int n) { return static_cast<std::size_t>(n - 1); }

} // namespace

// One text serves the tooltip, the accessible description and the What's This help. A control with
// an action also enters acting_, which is where actingControl finds it; one without stays out.
void SheetWidgets::explain(QWidget& widget, layout::Kind kind, int n) {
    const QString text = qText(layout::explanation(kind, n));
    widget.setToolTip(text);
    widget.setAccessibleDescription(text);
    widget.setWhatsThis(text);
    tooltips_->watch(widget);
    if (layout::actionOf(kind, n)) acting_.insert(&widget, {kind, n});
}

// The hash is keyed by non-const pointers, hence the cast; the lookup changes nothing in the
// widget.
std::optional<layout::Control> SheetWidgets::actingControl(const QWidget* widget) const {
    const auto it = acting_.constFind(const_cast<QWidget*>(widget));
    if (it == acting_.constEnd()) return std::nullopt;
    return *it;
}

// The widgets made here have the client or one of its children as parent, so Qt deletes them with
// it. The pointers kept in this class own nothing and hold only as long as the client lives.
SheetWidgets::SheetWidgets(QWidget& client) : client_(&client) { build(client); }

QFrame* SheetWidgets::panel(Place panel) const { return panels_[layout::panelSlot(panel)]; }
QLineEdit* SheetWidgets::edit(EditId edit) const { return edits_[slot(edit.n)]; }
QCheckBox* SheetWidgets::box(BoxId box) const { return boxes_[slot(box.n)]; }
QPushButton* SheetWidgets::button(int button) const { return buttons_[slot(button)]; }

// Window means the client area itself. For another place the frame must already be in panels_, or
// the control would be made without a parent.
QWidget* SheetWidgets::parentOf(Place place) const {
    return place == Place::Window ? client_ : panel(place);
}

void SheetWidgets::build(QWidget& client) {
    // Made before the controls, because explain registers each of them with it.
    tooltips_ = new Tooltips(&client);
    // The window shows the border colour, the panels the button colour (the primary statistics the window's).
    QPalette windowPalette = client.palette();
    const QColor buttonColour = windowPalette.color(QPalette::Button);
    windowPalette.setColor(QPalette::Window, buttonColour.darker(layout::kWindowShadePercent));
    client.setPalette(windowPalette);
    client.setAutoFillBackground(true);

    for (const layout::PanelRow& row : layout::kPanels) {
        auto* frame = new QFrame(&client);
        frame->setObjectName(qText(row.name));
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setGeometry(qRect(row.rect));
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window,
                         row.windowColour ? windowPalette.color(QPalette::Window) : buttonColour);
        frame->setPalette(palette);
        // Without this the frame would not paint its own colour, and the client's would show
        // through.
        frame->setAutoFillBackground(true);
        panels_[layout::panelSlot(row.panel)] = frame;
    }

    for (const layout::Column& column : layout::kColumns) buildColumn(column);
    buildRaceGroup();
    chainTabOrder();
}

// A column is a run of controls of one kind with consecutive numbers: first 5 and count 3 make
// controls 5, 6 and 7. Each case stores its widget in the array for its kind; the geometry and the
// explanation are set once, after the switch.
void SheetWidgets::buildColumn(const layout::Column& column) {
    QWidget* parent = parentOf(column.parent);
    for (int row = 0; row < column.count; ++row) {
        const int n = column.first + row;
        QWidget* widget = nullptr;
        switch (column.kind) {
        case Kind::Heading:
        case Kind::EditableHeading:
        case Kind::Label:
        case Kind::Value: {
            auto* edit = new QLineEdit(parent);
            edit->setObjectName(qText(layout::controlId({column.kind, n})));
            edit->setReadOnly(column.kind != Kind::EditableHeading);
            if (column.kind == Kind::Heading || column.kind == Kind::EditableHeading) {
                QFont bold = edit->font();
                bold.setBold(true);
                edit->setFont(bold);
            }
            // Captions are labels: a click can select and copy them, Tab passes them by.
            if (column.kind == Kind::Heading || column.kind == Kind::Label)
                edit->setFocusPolicy(Qt::ClickFocus);
            edit->setAccessibleName(qText(layout::accessibleName(column, row)));
            edits_[slot(n)] = edit;
            widget = edit;
            break;
        }
        case Kind::Box: {
            const BoxId id{n};
            // Clicks leave this box as it was, but setChecked does not go through nextCheckState,
            // so showBox can still change it.
            auto* box = new SheetCheckBox(parent);
            box->setObjectName(qText(layout::controlId({column.kind, n})));
            if (!isTagBox(id))
                box->setText(qText(kTraitCaptions[static_cast<std::size_t>(index(boxTrait(id)))]));
            box->setAccessibleName(qText(layout::accessibleName(column, row)));
            boxes_[slot(n)] = box;
            widget = box;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(qText(column.text), parent);
            button->setObjectName(qText(layout::controlId({column.kind, n})));
            button->setAccessibleName(qText(layout::accessibleName(column, row)));
            buttons_[slot(n)] = button;
            widget = button;
            break;
        }
        case Kind::RaceItem: // the race group builds its own items
            // No widget was made, so the steps after the switch, which dereference it, must be
            // skipped.
            continue;
        }
        widget->setGeometry(qRect(column.rect(row)));
        explain(*widget, column.kind, n);
    }
}

// Race items are numbered from 0, unlike the other controls. The same number is the item's id in
// the button group, so showRace and chainTabOrder can look it up directly.
void SheetWidgets::buildRaceGroup() {
    const layout::RaceGroupRow& row = layout::kRaceGroup;
    raceGroup_ = new QGroupBox(qText(row.caption), parentOf(row.parent));
    raceGroup_->setObjectName(QStringLiteral("RadioGroup1"));
    raceGroup_->setGeometry(qRect(row.rect));
    explain(*raceGroup_, Kind::RaceItem, kNoRace);
    auto* grid = new QGridLayout(raceGroup_);
    grid->setSpacing(0);
    grid->setContentsMargins(row.itemMargin, row.itemMargin, row.itemMargin, row.itemMargin);
    races_ = new QButtonGroup(raceGroup_);
    for (int i = 0; i < kRaceCount; ++i) {
        auto* item = new QRadioButton(qText(kRaceNames[static_cast<std::size_t>(i)]), raceGroup_);
        item->setObjectName(qText(layout::controlId({layout::Kind::RaceItem, i})));
        // The items share the group's height evenly, as many rows as it takes.
        item->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        // Filled row by row: with two columns, item 5 would go to row 2, column 1.
        grid->addWidget(item, i / row.itemColumns, i % row.itemColumns);
        races_->addButton(item, i);
        explain(*item, Kind::RaceItem, i);
    }
}

// Qt sets the Tab order pair by pair, so each stop is linked to the one before it, in the order of
// the list. The first stop has none before it and is only remembered.
void SheetWidgets::chainTabOrder() {
    QWidget* previous = nullptr;
    for (const layout::Control& stop : layout::tabOrder()) {
        QWidget* widget = nullptr;
        switch (stop.kind) {
        case Kind::Box:
            widget = box({stop.n});
            break;
        case Kind::Button:
            widget = button(stop.n);
            break;
        case Kind::RaceItem:
            widget = races_->button(stop.n);
            break;
        default:
            widget = edit({stop.n});
            break;
        }
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// Looks at no stamps, so it is the one to use when shown_ says nothing about the sheet, as at the
// first showing.
void SheetWidgets::mirrorAll(const Sheet& sheet) {
    for (int n = 1; n <= kEditCount; ++n) showText(sheet, {n});
    for (int n = 1; n <= kCheckBoxCount; ++n) showBox(sheet, {n});
    showRace(sheet.raceIndex());
    shown_ = sheet.stamp();
}

// With shown_ at 7, an element stamped 8 is shown and one stamped 7 is left alone. This relies on
// stamps that grow with each change.
void SheetWidgets::mirror(const Sheet& sheet) {
    if (sheet.stamp() == shown_) return;
    for (int n = 1; n <= kEditCount; ++n)
        if (sheet.textStamp({n}) > shown_) showText(sheet, {n});
    for (int n = 1; n <= kCheckBoxCount; ++n)
        if (sheet.boxStamp({n}) > shown_) showBox(sheet, {n});
    if (sheet.raceStamp() > shown_) showRace(sheet.raceIndex());
    // Moved on only after the loops, since every comparison above needs the old value.
    shown_ = sheet.stamp();
}

void SheetWidgets::showText(const Sheet& sheet, EditId id) {
    QLineEdit* e = edit(id);
    const QString text = qText(sheet.text(id));
    // The trait heading already holds what the player typed; setting it again would move the
    // cursor and drop the undo history.
    if (e->text() == text) return;
    // setText emits textChanged but not textEdited, so a slot bound to textEdited hears typing
    // only.
    e->setText(text);
    e->setCursorPosition(0); // a text shows from its start
}

// A box has one stamp for its check mark, enabled state and visibility, so the three are shown
// together.
void SheetWidgets::showBox(const Sheet& sheet, BoxId id) {
    QCheckBox* b = box(id);
    b->setChecked(sheet.checked(id));
    b->setEnabled(sheet.enabled(id));
    b->setVisible(sheet.visible(id));
}

// Checking an item makes the exclusive group uncheck the previous one. An index without an item,
// as for no race, gives a null button and falls through to the clearing below.
void SheetWidgets::showRace(int raceIndex) {
    if (QAbstractButton* item = races_->button(raceIndex)) {
        item->setChecked(true);
        return;
    }
    // No race: an exclusive group keeps one item checked, so clear it with exclusivity lifted.
    if (QAbstractButton* checked = races_->checkedButton()) {
        races_->setExclusive(false);
        checked->setChecked(false);
        // Back on at once, or the next choice would leave two items checked.
        races_->setExclusive(true);
    }
}

} // namespace duskarn::app
