#pragma once
// The character sheet and its small control layer: text fields, check boxes with their three
// flags, the race selector and the counters.
//
// Writing a text, a checked flag or the race index to the value it already holds does nothing.
// A real change is stored and then the element's handler runs at once, nested, to its end before
// the writer goes on - also for hidden or disabled boxes. Visible and enabled flags and counters
// run nothing. Every change carries a stamp, counters' too, so a view can redraw exactly what
// changed and the history compare only what was written.

#include "elements.h"
#include "table_state.h"
#include "text_value.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace duskarn {

// Who runs the rules when an element changes.
class SheetEvents {
public:
    virtual void textChanged(EditId edit) = 0;
    virtual void checkBoxClicked(BoxId box) = 0;
    virtual void raceSelected() = 0;

protected:
    ~SheetEvents() = default;
};

using ChangeStamp = std::uint64_t;

// One element of the sheet: a text field, a check box, the race selector or a counter, by its
// number (a counter by its index).
struct ElementRef {
    enum class Part : std::uint8_t { Text, Box, Race, Counter };
    Part part;
    std::uint8_t n;
};

// The three flags of a check box.
struct BoxState {
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    friend constexpr bool operator==(BoxState, BoxState) = default;
};

class Sheet {
public:
    // Creates the sheet as the window's creation leaves it: labels in the caption fields and
    // headings, empty value fields, every box unchecked, visible and enabled, no race, counters 0.
    explicit Sheet(SheetEvents& events);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Text fields.
    std::string_view text(EditId edit) const { return field(edit).text; }
    void setText(EditId edit, std::string_view text);
    std::int32_t number(EditId edit) const { return parseInt(text(edit)); }
    void setNumber(EditId edit, std::int32_t value) { setText(edit, DecimalText(value)); }
    // Relative change: parse the current text, add, write back.
    void addTo(EditId edit, std::int32_t delta) { setNumber(edit, add(number(edit), delta)); }

    // Check boxes.
    bool checked(BoxId box) const { return this->box(box).state.checked; }
    bool visible(BoxId box) const { return this->box(box).state.visible; }
    bool enabled(BoxId box) const { return this->box(box).state.enabled; }
    bool checked(Trait t) const { return checked(traitBox(t)); }
    BoxState boxState(BoxId id) const { return box(id).state; }
    void setChecked(BoxId box, bool checked);
    void setVisible(BoxId box, bool visible);
    void setEnabled(BoxId box, bool enabled);

    // The race selector: kNoRace, or a race's index (0 to kRaceCount - 1).
    int raceIndex() const { return race_.index; }
    void setRaceIndex(int index);

    // Counters: plain data, no rule runs on a write.
    std::int32_t counter(Counter c) const { return counters_[slot(c)].value; }
    void setCounter(Counter c, std::int32_t value);
    void addToCounter(Counter c, std::int32_t delta) { setCounter(c, counter(c) + delta); }

    // Taking changes back: writes an element's earlier value as it was, with a new stamp and
    // without running any handler (the rules already ran when the value was first written).
    void restoreText(EditId edit, std::string_view text);
    void restoreBox(BoxId box, BoxState state);
    void restoreRace(int index);

    // Writes every element of another sheet that differs from this one's, and its counters, as
    // restore does: new stamps, no handler run.
    void restoreFrom(const Sheet& other);

    // Makes this sheet a copy of another one, stamps included, running nothing: a sheet on which
    // the rules can try an action without touching the original.
    void copyFrom(const Sheet& other);

    // The character at the table (what changes in play): no rule reads it and no element holds
    // it, but a change of it is a change of the sheet, with a new stamp.
    const TableState& table() const { return table_; }
    void setTable(TableState table) {
        table_ = std::move(table);
        ++stamp_;
    }

    // Change stamps: every change gets a new, higher stamp.
    ChangeStamp stamp() const { return stamp_; }
    ChangeStamp textStamp(EditId edit) const { return field(edit).changed; }
    ChangeStamp boxStamp(BoxId box) const { return this->box(box).changed; }
    ChangeStamp raceStamp() const { return race_.changed; }
    ChangeStamp counterStamp(Counter c) const { return counters_[slot(c)].changed; }

    // The elements changed since the last forgetWritten(), each once, in the order of their
    // first change: what an event changed costs what it changed to find, not a look at every
    // element. The history is the one reader: it forgets them once it has recorded them, so
    // nothing else may call forgetWritten() on a sheet that has a history.
    std::span<const ElementRef> written() const { return {written_.data(), writtenCount_}; }
    void forgetWritten() {
        writtenCount_ = 0;
        writtenSince_ = stamp_;
    }

private:
    struct Field {
        std::string text;
        ChangeStamp changed = 0;
    };
    struct Box {
        BoxState state;
        ChangeStamp changed = 0;
    };
    struct RaceSelector {
        int index = kNoRace;
        ChangeStamp changed = 0;
    };
    struct CounterValue {
        std::int32_t value = 0;
        ChangeStamp changed = 0;
    };

    const Field& field(EditId edit) const { return fields_[slot(edit.n, kEditCount)]; }
    Field& field(EditId edit) { return fields_[slot(edit.n, kEditCount)]; }
    const Box& box(BoxId box) const { return boxes_[slot(box.n, kCheckBoxCount)]; }
    Box& box(BoxId box) { return boxes_[slot(box.n, kCheckBoxCount)]; }
    static std::size_t slot(int n, int count) {
        // Control numbers come from the game's tables and from validated input only.
        assert(n >= 1 && n <= count);
        (void)count;
        return static_cast<std::size_t>(n - 1);
    }
    static std::size_t slot(Counter c) { return static_cast<std::size_t>(c); }
    // Gives an element a new stamp, and notes it as written when it is the first change since
    // forgetWritten().
    void stampChange(ChangeStamp& changed, ElementRef element) {
        if (changed <= writtenSince_) written_[writtenCount_++] = element;
        changed = ++stamp_;
    }
    void stampChange(ChangeStamp& changed, ElementRef::Part part, int n) {
        stampChange(changed, {part, static_cast<std::uint8_t>(n)});
    }

    SheetEvents& events_;
    std::array<Field, kEditCount> fields_;
    std::array<Box, kCheckBoxCount> boxes_;
    RaceSelector race_;
    std::array<CounterValue, kCounterCount> counters_{};
    TableState table_;
    ChangeStamp stamp_ = 0;
    // Each element is noted once at most, so the log never holds more than every element.
    std::array<ElementRef, kEditCount + kCheckBoxCount + 1 + kCounterCount> written_{};
    std::size_t writtenCount_ = 0;
    ChangeStamp writtenSince_ = 0;
};

} // namespace duskarn
