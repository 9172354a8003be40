#include "history.h"

#include <string_view>
#include <utility>

namespace duskarn {
namespace {

using Part = ElementRef::Part;

std::int32_t packed(BoxState s) { return s.checked | s.visible << 1 | s.enabled << 2; }
BoxState unpacked(std::int32_t bits) { return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0}; }

std::size_t at(int n) { return static_cast<std::size_t>(n - 1); }

// A kept step holds little more room than it needs, so that the room a large step took (a race
// change rewrites most of the sheet) does not stay with the small steps written over it later.
// Steps of like size, as a run of "+" and "-", reuse their room without allocating.
template <typename Buffer>
void fit(Buffer& buffer) {
    if (buffer.capacity() > 2 * buffer.size() + 32) buffer.shrink_to_fit();
}

} // namespace

History::History(Sheet& sheet) {
    sheet.forgetWritten();
    for (int n = 1; n <= kEditCount; ++n) seen_.texts[at(n)] = sheet.text({n});
    for (int n = 1; n <= kCheckBoxCount; ++n) seen_.boxes[at(n)] = sheet.boxState({n});
    seen_.race = sheet.raceIndex();
    for (std::size_t c = 0; c < seen_.counters.size(); ++c)
        seen_.counters[c] = sheet.counter(static_cast<Counter>(c));
}

void History::record(Sheet& sheet, std::optional<Action> choice) {
    if (!collect(sheet)) return;
    const bool typing = !choice;
    if (typing && typing_ && joinTyping()) return;
    typing_ = typing;
    scratch_.choice = choice;
    scratch_.replacesChoices = false;
    scratch_.otherChoices.clear();
    if (choice) choices_.push_back(*choice);
    keep();
}

void History::recordReplacement(Sheet& sheet, std::vector<Action> choices) {
    if (!collect(sheet)) return;
    typing_ = false;
    scratch_.choice.reset();
    scratch_.replacesChoices = true;
    scratch_.otherChoices = std::move(choices);
    std::swap(scratch_.otherChoices, choices_);
    keep();
}

bool History::joinTyping() {
    Step& newest = step(done_ - 1);
    if (scratch_.changes.size() != 1 || newest.changes.size() != 1) return false;
    Change& joined = newest.changes.front();
    const Change& next = scratch_.changes.front();
    if (joined.part != Part::Text || next.part != Part::Text || joined.n != next.n) return false;
    // The run's text before it, then the text now: the texts between are no state to go back to.
    const auto before = static_cast<std::size_t>(joined.before);
    const std::string_view now(scratch_.texts.data() + next.before,
                               static_cast<std::size_t>(next.after));
    if (std::string_view(newest.texts).substr(0, before) == now) {
        --done_; // typed back to where the run started: nothing to take back
        typing_ = false;
        return true;
    }
    newest.texts.resize(before);
    newest.texts.append(now);
    joined.after = next.after;
    return true;
}

bool History::collect(Sheet& sheet) {
    Step& step = scratch_;
    step.changes.clear();
    step.texts.clear();
    // Only the elements written since the history last looked can differ from what it saw; a
    // value written twice in one action is one change, and one written back is none.
    for (const ElementRef element : sheet.written()) {
        const int n = element.n;
        switch (element.part) {
        case Part::Text: {
            std::string& seen = seen_.texts[at(n)];
            const std::string_view now = sheet.text({n});
            if (sameText(seen, now)) break;
            step.changes.push_back({Part::Text, element.n, static_cast<std::int32_t>(seen.size()),
                                    static_cast<std::int32_t>(now.size())});
            step.texts.append(seen).append(now);
            seen.assign(now);
            break;
        }
        case Part::Box: {
            BoxState& seen = seen_.boxes[at(n)];
            const BoxState now = sheet.boxState({n});
            if (seen == now) break;
            step.changes.push_back({Part::Box, element.n, packed(seen), packed(now)});
            seen = now;
            break;
        }
        case Part::Race:
            if (sheet.raceIndex() == seen_.race) break;
            step.changes.push_back({Part::Race, 0, seen_.race, sheet.raceIndex()});
            seen_.race = sheet.raceIndex();
            break;
        case Part::Counter: {
            std::int32_t& seen = seen_.counters[element.n];
            const std::int32_t now = sheet.counter(static_cast<Counter>(n));
            if (seen == now) break;
            step.changes.push_back({Part::Counter, element.n, seen, now});
            seen = now;
            break;
        }
        }
    }
    sheet.forgetWritten();
    return !step.changes.empty();
}

void History::keep() {
    // What could be redone is dropped; past kDepth steps the oldest is forgotten (its choice
    // stays on the way: only its undo goes).
    undone_ = 0;
    if (done_ == kDepth) {
        oldest_ = (oldest_ + 1) % ring_.size();
        --done_;
    }
    // Only while the ring grows: a new room right after the newest step.
    if (ring_.size() == done_ && oldest_ == 0) {
        ring_.emplace_back();
    } else if (ring_.size() == done_) {
        ring_.emplace(ring_.begin() + static_cast<std::ptrdiff_t>(oldest_));
        ++oldest_;
    }
    Step& kept = step(done_);
    // Copied into the room of the step written over; the scratch step keeps its own room, as
    // large as the largest step so far.
    kept.changes.assign(scratch_.changes.begin(), scratch_.changes.end());
    kept.texts.assign(scratch_.texts);
    fit(kept.changes);
    fit(kept.texts);
    kept.choice = scratch_.choice;
    kept.replacesChoices = scratch_.replacesChoices;
    if (!kept.otherChoices.empty() || !scratch_.otherChoices.empty())
        kept.otherChoices.swap(scratch_.otherChoices);
    ++done_;
    keepWithinBytes();
}

std::size_t History::bytesOf(const Step& s) {
    // Short texts live inside the string itself.
    const std::size_t pool = s.texts.capacity() > 15 ? s.texts.capacity() : 0;
    return s.changes.capacity() * sizeof(Change) + pool + s.otherChoices.capacity() * sizeof(Action);
}

void History::keepWithinBytes() {
    std::size_t held = 0;
    for (const Step& s : ring_) held += bytesOf(s);
    if (held <= kMaxBytes) return;
    const auto release = [&held](Step& s) {
        held -= bytesOf(s);
        s = Step{};
    };
    for (std::size_t i = done_; i < ring_.size(); ++i) release(step(i));
    while (held > kMaxBytes && done_ > 1) {
        release(step(0));
        oldest_ = (oldest_ + 1) % ring_.size();
        --done_;
    }
}

void History::apply(Step& step, bool after, Sheet& sheet) {
    std::size_t offset = 0;
    for (const Change& c : step.changes) {
        const std::int32_t value = after ? c.after : c.before;
        switch (c.part) {
        case Part::Text: {
            const auto before = static_cast<std::size_t>(c.before);
            const std::string_view text(step.texts.data() + offset + (after ? before : 0),
                                        static_cast<std::size_t>(value));
            offset += before + static_cast<std::size_t>(c.after);
            sheet.restoreText({c.n}, text);
            seen_.texts[at(c.n)].assign(text);
            break;
        }
        case Part::Box:
            sheet.restoreBox({c.n}, unpacked(value));
            seen_.boxes[at(c.n)] = unpacked(value);
            break;
        case Part::Race:
            sheet.restoreRace(value);
            seen_.race = value;
            break;
        case Part::Counter:
            sheet.setCounter(static_cast<Counter>(c.n), value);
            seen_.counters[c.n] = value;
            break;
        }
    }
    sheet.forgetWritten();
    if (step.replacesChoices)
        std::swap(choices_, step.otherChoices);
    else if (step.choice && after)
        choices_.push_back(*step.choice);
    else if (step.choice)
        choices_.pop_back();
}

bool History::undo(Sheet& sheet) {
    typing_ = false;
    if (done_ == 0) return false;
    --done_;
    ++undone_;
    apply(step(done_), false, sheet);
    return true;
}

bool History::redo(Sheet& sheet) {
    typing_ = false;
    if (undone_ == 0) return false;
    apply(step(done_), true, sheet);
    ++done_;
    --undone_;
    return true;
}

std::size_t History::bytes() const {
    std::size_t total = sizeof(*this) + ring_.capacity() * sizeof(Step) +
                        choices_.capacity() * sizeof(Action) + bytesOf(scratch_);
    for (const Step& s : ring_) total += bytesOf(s);
    for (const std::string& t : seen_.texts) total += t.capacity() > 15 ? t.capacity() : 0;
    return total;
}

} // namespace duskarn
