#include "history.h"

#include <string_view>

namespace duskarn {
namespace {

std::int32_t packed(BoxState s) { return s.checked | s.visible << 1 | s.enabled << 2; }
BoxState unpacked(std::int32_t bits) { return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0}; }

std::size_t at(int n) { return static_cast<std::size_t>(n - 1); }

} // namespace

History::History(const Sheet& sheet) : seenStamp_(sheet.stamp()) {
    for (int n = 1; n <= kEditCount; ++n) seen_.texts[at(n)] = sheet.text({n});
    for (int n = 1; n <= kCheckBoxCount; ++n) seen_.boxes[at(n)] = sheet.boxState({n});
    seen_.race = sheet.raceIndex();
    for (std::size_t c = 0; c < seen_.counters.size(); ++c)
        seen_.counters[c] = sheet.counter(static_cast<Counter>(c));
}

void History::record(const Sheet& sheet, std::optional<Action> choice) {
    if (!collect(sheet)) return;
    scratch_.choice = choice;
    scratch_.replacesChoices = false;
    if (choice) choices_.push_back(*choice);
    keep();
}

void History::recordReplacement(const Sheet& sheet, std::vector<Action> choices) {
    if (!collect(sheet)) return;
    scratch_.choice.reset();
    scratch_.replacesChoices = true;
    scratch_.choicesBefore = std::move(choices_);
    scratch_.choicesAfter = choices;
    choices_ = std::move(choices);
    keep();
    scratch_.choicesBefore.clear();
    scratch_.choicesAfter.clear();
}

bool History::collect(const Sheet& sheet) {
    // Collected in a scratch step that keeps its buffers; the step kept is an exact-size copy.
    Step& step = scratch_;
    step.changes.clear();
    step.texts.clear();
    // Only elements stamped since the last record can differ from what the history saw; a
    // value written twice in one action is one change, and one written back is none.
    for (int n = 1; n <= kEditCount; ++n) {
        if (sheet.textStamp({n}) <= seenStamp_) continue;
        std::string& seen = seen_.texts[at(n)];
        const std::string_view now = sheet.text({n});
        if (seen == now) continue;
        step.changes.push_back({Element::Text, static_cast<std::uint8_t>(n),
                                static_cast<std::int32_t>(seen.size()),
                                static_cast<std::int32_t>(now.size())});
        step.texts.append(seen).append(now);
        seen.assign(now);
    }
    for (int n = 1; n <= kCheckBoxCount; ++n) {
        if (sheet.boxStamp({n}) <= seenStamp_) continue;
        BoxState& seen = seen_.boxes[at(n)];
        const BoxState now = sheet.boxState({n});
        if (seen == now) continue;
        step.changes.push_back(
            {Element::Box, static_cast<std::uint8_t>(n), packed(seen), packed(now)});
        seen = now;
    }
    if (sheet.raceIndex() != seen_.race) {
        step.changes.push_back({Element::Race, 0, seen_.race, sheet.raceIndex()});
        seen_.race = sheet.raceIndex();
    }
    // Counters carry no stamps: all forty are compared.
    for (std::size_t c = 0; c < seen_.counters.size(); ++c) {
        const std::int32_t now = sheet.counter(static_cast<Counter>(c));
        if (now == seen_.counters[c]) continue;
        step.changes.push_back(
            {Element::Counter, static_cast<std::uint8_t>(c), seen_.counters[c], now});
        seen_.counters[c] = now;
    }
    seenStamp_ = sheet.stamp();
    return !step.changes.empty();
}

void History::keep() {
    done_.push_back(scratch_);
    // A forgotten step's choice stays on the way: only its undo goes.
    if (done_.size() > kDepth) done_.pop_front();
    undone_.clear();
}

void History::apply(const Step& step, bool after, Sheet& sheet) {
    std::size_t offset = 0;
    for (const Change& c : step.changes) {
        const std::int32_t value = after ? c.after : c.before;
        switch (c.element) {
        case Element::Text: {
            const auto before = static_cast<std::size_t>(c.before);
            const std::string_view text(step.texts.data() + offset + (after ? before : 0),
                                        static_cast<std::size_t>(value));
            offset += before + static_cast<std::size_t>(c.after);
            sheet.restoreText({c.n}, text);
            seen_.texts[at(c.n)].assign(text);
            break;
        }
        case Element::Box:
            sheet.restoreBox({c.n}, unpacked(value));
            seen_.boxes[at(c.n)] = unpacked(value);
            break;
        case Element::Race:
            sheet.restoreRace(value);
            seen_.race = value;
            break;
        case Element::Counter:
            sheet.counter(static_cast<Counter>(c.n)) = value;
            seen_.counters[c.n] = value;
            break;
        }
    }
    seenStamp_ = sheet.stamp();
    if (step.replacesChoices)
        choices_ = after ? step.choicesAfter : step.choicesBefore;
    else if (step.choice && after)
        choices_.push_back(*step.choice);
    else if (step.choice)
        choices_.pop_back();
}

bool History::undo(Sheet& sheet) {
    if (done_.empty()) return false;
    apply(done_.back(), false, sheet);
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return true;
}

bool History::redo(Sheet& sheet) {
    if (undone_.empty()) return false;
    apply(undone_.back(), true, sheet);
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return true;
}

std::size_t History::bytes() const {
    const auto stepBytes = [](const Step& s) {
        // Short texts live inside the string itself.
        const std::size_t pool = s.texts.capacity() > 15 ? s.texts.capacity() : 0;
        return sizeof(Step) + s.changes.capacity() * sizeof(Change) + pool +
               (s.choicesBefore.capacity() + s.choicesAfter.capacity()) * sizeof(Action);
    };
    std::size_t total = sizeof(*this) + undone_.capacity() * sizeof(Step) +
                        choices_.capacity() * sizeof(Action);
    for (const Step& s : done_) total += stepBytes(s);
    for (const Step& s : undone_) total += stepBytes(s) - sizeof(Step);
    for (const std::string& t : seen_.texts) total += t.capacity() > 15 ? t.capacity() : 0;
    return total;
}

} // namespace duskarn
