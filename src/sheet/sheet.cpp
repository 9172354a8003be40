#include "sheet.h"

#include "texts.h"

#include <algorithm>
#include <cassert>

namespace duskarn {

Sheet::Sheet(SheetEvents& events) : events_(events) {
    for (int n = 1; n <= kEditCount; ++n) fields_[slot(n, kEditCount)].text = fieldLabel({n});
}

std::size_t Sheet::slot(int n, int count) {
    // Control numbers come from the game's tables and from validated input only.
    assert(n >= 1 && n <= count);
    (void)count;
    return static_cast<std::size_t>(n - 1);
}

void Sheet::setText(EditId edit, std::string_view text) {
    Field& f = field(edit);
    if (f.text == text) return;
    f.text.assign(text);
    f.changed = next();
    events_.textChanged(edit);
}

void Sheet::setChecked(BoxId id, bool checked) {
    Box& b = box(id);
    if (b.state.checked == checked) return;
    b.state.checked = checked;
    b.changed = next();
    events_.checkBoxClicked(id);
}

void Sheet::setVisible(BoxId id, bool visible) {
    Box& b = box(id);
    if (b.state.visible == visible) return;
    b.state.visible = visible;
    b.changed = next();
}

void Sheet::setEnabled(BoxId id, bool enabled) {
    Box& b = box(id);
    if (b.state.enabled == enabled) return;
    b.state.enabled = enabled;
    b.changed = next();
}

void Sheet::setRaceIndex(int index) {
    index = std::clamp(index, kNoRace, kRaceCount - 1);
    if (index == race_.index) return;
    race_.index = index;
    race_.changed = next();
    // Clearing the selection runs nothing; selecting a race runs the race rule.
    if (index != kNoRace) events_.raceSelected();
}

void Sheet::restoreText(EditId edit, std::string_view text) {
    Field& f = field(edit);
    if (f.text == text) return;
    f.text.assign(text);
    f.changed = next();
}

void Sheet::restoreBox(BoxId id, BoxState state) {
    Box& b = box(id);
    if (b.state == state) return;
    b.state = state;
    b.changed = next();
}

void Sheet::restoreRace(int index) {
    if (race_.index == index) return;
    race_.index = index;
    race_.changed = next();
}

void Sheet::restoreFrom(const Sheet& other) {
    for (int n = 1; n <= kEditCount; ++n) restoreText({n}, other.text({n}));
    for (int n = 1; n <= kCheckBoxCount; ++n) restoreBox({n}, other.boxState({n}));
    restoreRace(other.raceIndex());
    counters_ = other.counters_;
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
    stamp_ = other.stamp_;
}

} // namespace duskarn
