/*
 * Stores changes to the sheet's elements and decides which of them start a rule. The set methods
 * skip equal values, then store, stamp and, for texts, checked flags and a selected race, call the
 * SheetEvents handler last. The restore methods follow the same path without the handler, and
 * copyFrom takes over values and stamps together. Stamps also feed the log of written elements, so
 * a write that bypasses stampChange stays unseen there.
 */
#include "sheet.h"

#include "texts.h"

#include <algorithm>

namespace duskarn {

using Part = ElementRef::Part;

Sheet::Sheet(SheetEvents& events) : events_(events) {
    // Written directly, without stamp or handler: the labels do not count as changes, and the
    // events object may still be under construction.
    for (int n = 1; n <= kEditCount; ++n) fields_[slot(n, kEditCount)].text = fieldLabel({n});
}

void Sheet::setText(EditId edit, std::string_view text) {
    Field& f = field(edit);
    // This also ends cascades: a handler that writes back the same text starts nothing further.
    if (sameText(f.text, text)) return;
    f.text.assign(text);
    stampChange(f.changed, Part::Text, edit.n);
    // Last, because the handler reads the new text from the sheet. It may write this field again,
    // so the field can hold another value on return.
    events_.textChanged(edit);
}

void Sheet::setChecked(BoxId id, bool checked) {
    Box& b = box(id);
    if (b.state.checked == checked) return;
    b.state.checked = checked;
    stampChange(b.changed, Part::Box, id.n);
    events_.checkBoxClicked(id);
}

void Sheet::setVisible(BoxId id, bool visible) {
    Box& b = box(id);
    if (b.state.visible == visible) return;
    b.state.visible = visible;
    stampChange(b.changed, Part::Box, id.n);
}

void Sheet::setEnabled(BoxId id, bool enabled) {
    Box& b = box(id);
    if (b.state.enabled == enabled) return;
    b.state.enabled = enabled;
    stampChange(b.changed, Part::Box, id.n);
}

void Sheet::setRaceIndex(int index) {
    // Only kNoRace or a valid race index gets past this line, whatever the caller passes.
    index = std::clamp(index, kNoRace, kRaceCount - 1);
    if (index == race_.index) return;
    race_.index = index;
    stampChange(race_.changed, Part::Race, 0);
    // Clearing the selection runs nothing; selecting a race runs the race rule.
    if (index != kNoRace) events_.raceSelected();
}

void Sheet::setCounter(Counter c, std::int32_t value) {
    CounterValue& counter = counters_[slot(c)];
    if (counter.value == value) return;
    counter.value = value;
    stampChange(counter.changed, Part::Counter, static_cast<int>(c));
}

void Sheet::restoreText(EditId edit, std::string_view text) {
    Field& f = field(edit);
    if (sameText(f.text, text)) return;
    f.text.assign(text);
    stampChange(f.changed, Part::Text, edit.n);
}

void Sheet::restoreBox(BoxId id, BoxState state) {
    Box& b = box(id);
    // The three flags are compared and restored together, so a box gets one new stamp however many
    // of them differ.
    if (b.state == state) return;
    b.state = state;
    stampChange(b.changed, Part::Box, id.n);
}

void Sheet::restoreRace(int index) {
    if (race_.index == index) return;
    race_.index = index;
    stampChange(race_.changed, Part::Race, 0);
}

void Sheet::restoreFrom(const Sheet& other) {
    for (int n = 1; n <= kEditCount; ++n) restoreText({n}, other.text({n}));
    for (int n = 1; n <= kCheckBoxCount; ++n) restoreBox({n}, other.boxState({n}));
    restoreRace(other.raceIndex());
    for (std::size_t c = 0; c < counters_.size(); ++c)
        setCounter(static_cast<Counter>(c), other.counters_[c].value);
    // setTable stamps without comparing, so an equal table must be skipped here.
    if (table_ != other.table_) setTable(other.table_);
}

void Sheet::copyFrom(const Sheet& other) {
    // Assigning element by element keeps the strings' buffers: no allocation once warm.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i].text.assign(other.fields_[i].text);
        fields_[i].changed = other.fields_[i].changed;
    }
    boxes_ = other.boxes_;
    race_ = other.race_;
    counters_ = other.counters_;
    table_ = other.table_;
    stamp_ = other.stamp_;
    // Must follow the copy of stamp_, which it takes as the log's starting point. With an older
    // starting point, a copied element stamped after it would count as already noted, and its next
    // change would be missing from written().
    forgetWritten();
}

} // namespace duskarn
