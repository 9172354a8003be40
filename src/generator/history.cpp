#include "history.h"

#include "sheet/texts.h"

#include <algorithm>
#include <array>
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
// Every room holds at least a click's usual changes, so that most steps reuse their room
// without allocating.
constexpr std::size_t kUsualChanges = 32;
template <typename Buffer>
void fit(Buffer& buffer) {
    if (buffer.capacity() <= 2 * buffer.size() + kUsualChanges) return;
    Buffer fitted;
    fitted.reserve(std::max(buffer.size(), kUsualChanges));
    fitted.assign(buffer.begin(), buffer.end());
    buffer.swap(fitted);
}

// One element's part of the print: the element and its value mixed (splitmix64's finaliser), so
// that parts differ wherever elements or values do.
std::uint64_t mixed(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

SheetPrint part(std::uint64_t element, std::uint64_t value) {
    return mixed(element * 0x9E3779B97F4A7C15ull ^ value);
}

// A text as a step holds it. Nearly every value the rules write is short ("12", "-5", "0/0"):
// up to three bytes are packed into the change itself, the bytes in bits 0-23 and the length in
// bits 24-25, a number never negative. A longer text, and every trait heading (whose runs of
// typing join), lies in the step's text pool, and the change holds -1 minus its length.
constexpr std::size_t kPackedBytes = 3;
constexpr std::int32_t kPooled = -1; // how the mirror marks a text it holds whole

bool packs(int n, std::string_view text) {
    return text.size() <= kPackedBytes && n != kTraitHeading.n;
}
std::int32_t packedText(std::string_view text) {
    std::uint32_t packed = static_cast<std::uint32_t>(text.size()) << 24;
    for (std::size_t i = 0; i < text.size(); ++i)
        packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return static_cast<std::int32_t>(packed);
}
std::string_view unpackedText(std::int32_t packed, std::array<char, kPackedBytes>& room) {
    const auto bits = static_cast<std::uint32_t>(packed);
    const std::size_t size = bits >> 24;
    for (std::size_t i = 0; i < size; ++i) room[i] = static_cast<char>(bits >> (8 * i) & 0xFF);
    return {room.data(), size};
}
std::int32_t pooledText(std::size_t length) { return -1 - static_cast<std::int32_t>(length); }
std::size_t pooledLength(std::int32_t held) {
    return held < 0 ? static_cast<std::size_t>(-1 - static_cast<std::int64_t>(held)) : 0;
}

// A text as a number for the print: a short one's packed bytes, a longer one's 64-bit FNV-1a
// hash with the top bit set, so that the two kinds never meet.
std::uint64_t textKey(std::string_view text) {
    if (text.size() <= kPackedBytes) return static_cast<std::uint32_t>(packedText(text));
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash | 1ull << 63;
}

// Where each kind of element counts from, so that no two elements share a number.
constexpr std::uint64_t kBoxes = 1000;
constexpr std::uint64_t kRace = 2000;
constexpr std::uint64_t kCounters = 3000;

SheetPrint textPart(int n, std::uint64_t key) {
    // The heading is no part: no rule reads it.
    return n == kTraitHeading.n ? 0 : part(static_cast<std::uint64_t>(n), key);
}
SheetPrint textPart(int n, std::string_view text) {
    return n == kTraitHeading.n ? 0 : textPart(n, textKey(text));
}
SheetPrint boxPart(int n, BoxState s) {
    return part(kBoxes + static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(packed(s)));
}
SheetPrint racePart(int race) { return part(kRace, static_cast<std::uint64_t>(race + 1)); }
SheetPrint counterPart(std::size_t c, std::int32_t value) {
    return part(kCounters + c, static_cast<std::uint32_t>(value));
}

} // namespace

SheetPrint sheetPrint(const Sheet& sheet) {
    SheetPrint print = racePart(sheet.raceIndex());
    for (int n = 1; n <= kEditCount; ++n) print += textPart(n, sheet.text({n}));
    for (int n = 1; n <= kCheckBoxCount; ++n) print += boxPart(n, sheet.boxState({n}));
    for (std::size_t c = 0; c < kCounterCount; ++c)
        print += counterPart(c, sheet.counter(static_cast<Counter>(c)));
    return print;
}

History::History(Sheet& sheet) {
    sheet.forgetWritten();
    for (int n = 1; n <= kEditCount; ++n) hold(n, sheet.text({n}));
    for (int n = 1; n <= kCheckBoxCount; ++n) seen_.boxes[at(n)] = sheet.boxState({n});
    seen_.race = sheet.raceIndex();
    for (std::size_t c = 0; c < seen_.counters.size(); ++c)
        seen_.counters[c] = sheet.counter(static_cast<Counter>(c));
    for (int n = 1; n <= kEditCount; ++n)
        replacePart(seen_.textParts[at(n)], textPart(n, sheet.text({n})));
    for (int n = 1; n <= kCheckBoxCount; ++n)
        replacePart(seen_.boxParts[at(n)], boxPart(n, seen_.boxes[at(n)]));
    replacePart(seen_.racePart, racePart(seen_.race));
    for (std::size_t c = 0; c < seen_.counters.size(); ++c)
        replacePart(seen_.counterParts[c], counterPart(c, seen_.counters[c]));
}

void History::replacePart(SheetPrint& held, SheetPrint now) {
    print_ += now - held;
    held = now;
}

std::int32_t History::hold(int n, std::string_view text) {
    std::int32_t& held = seen_.texts[at(n)];
    if (packs(n, text)) {
        held = packedText(text);
    } else {
        seen_.longTexts[at(n)].assign(text);
        held = kPooled;
    }
    return held;
}

void History::takeIdentity(const Identity& identity) {
    // The step that made the sheet's identity keeps, in its place, the one before it: undo
    // still goes back to that one, and redo brings this one.
    if (!identity_.empty() && !identity.empty()) identity_ = identity;
}

void History::changeIdentity(const Identity& identity) {
    scratch_.swapsIdentity = true;
    scratch_.otherIdentity = identity_;
    identity_ = identity;
}

bool History::newestIsRoll() const { return done_ > 0 && step(done_ - 1).roll; }

void History::noteTable(const Sheet& sheet, const TableState* before) {
    scratch_.otherTable.reset();
    if (before && *before != sheet.table()) scratch_.otherTable = std::make_unique<TableState>(*before);
}

void History::recordTable(Sheet& sheet, TableState before) {
    if (before == sheet.table()) return;
    collect(sheet);
    typing_ = false;
    scratch_.choice.reset();
    scratch_.replacesChoices = false;
    scratch_.otherWay.clear();
    scratch_.swapsIdentity = false;
    scratch_.roll = false;
    scratch_.otherTable = std::make_unique<TableState>(std::move(before));
    // A starting sheet noted at the table is a character from then on.
    if (identity_.empty()) changeIdentity(Identity::fresh());
    keep();
}

void History::record(Sheet& sheet, std::optional<Action> choice, const TableState* tableBefore) {
    const bool newCharacter = choice && isNewCharacter(*choice);
    noteTable(sheet, tableBefore);
    if (!collect(sheet) && !scratch_.otherTable) {
        // "Új karakter" starts another character even where the sheet stays as it was (a name
        // alone, which it leaves): a step of its own, that typing after it does not join.
        if (!newCharacter || identity_.empty()) return;
        typing_ = false;
        scratch_.choice.reset();
        scratch_.replacesChoices = false;
        scratch_.otherWay.clear();
        scratch_.roll = false;
        changeIdentity(Identity::fresh());
        keep();
        return;
    }
    const bool typing = !choice;
    if (typing && typing_ && joinTyping()) return;
    typing_ = typing;
    scratch_.choice = choice;
    scratch_.replacesChoices = false;
    scratch_.otherWay.clear();
    scratch_.swapsIdentity = false;
    scratch_.roll = false;
    // The first change of a starting sheet makes a character, and "Új karakter" a new one.
    if (identity_.empty() || newCharacter) changeIdentity(Identity::fresh());
    if (choice) way_.push(*choice, print_);
    keep();
}

void History::recordReplacement(Sheet& sheet, Way way, Identity identity, bool roll,
                                const TableState* tableBefore) {
    noteTable(sheet, tableBefore);
    // (A text that makes no choice is the starting sheet, which is nobody.)
    if (!collect(sheet) && identity == identity_ && !scratch_.otherTable) return;
    typing_ = false;
    scratch_.choice.reset();
    scratch_.replacesChoices = true;
    scratch_.otherWay = std::move(way);
    scratch_.otherWay.swap(way_);
    scratch_.swapsIdentity = false;
    scratch_.roll = roll;
    if (identity != identity_) changeIdentity(identity);
    keep();
}

bool History::joinTyping() {
    Step& newest = step(done_ - 1);
    if (scratch_.changes.size() != 1 || newest.changes.size() != 1) return false;
    Change& joined = newest.changes.front();
    const Change& next = scratch_.changes.front();
    if (joined.part != Part::Text || next.part != Part::Text || joined.n != next.n) return false;
    // The run's text before it, then the text now: the texts between are no state to go back to.
    const std::size_t before = pooledLength(joined.before);
    const std::string_view now(scratch_.texts.data() + pooledLength(next.before),
                               pooledLength(next.after));
    if (std::string_view(newest.texts).substr(0, before) == now) {
        --done_; // typed back to where the run started: nothing to take back
        typing_ = false;
        // The run was the starting sheet's first change: it is nobody again.
        if (newest.swapsIdentity) std::swap(identity_, newest.otherIdentity);
        return true;
    }
    heldBytes_ -= bytesOf(newest);
    newest.texts.resize(before);
    newest.texts.append(now);
    heldBytes_ += bytesOf(newest);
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
            std::int32_t& seen = seen_.texts[at(n)];
            const std::string_view now = sheet.text({n});
            const bool packed = packs(n, now);
            const std::int32_t held = packed ? packedText(now) : kPooled;
            if (packed ? held == seen : seen < 0 && sameText(seen_.longTexts[at(n)], now)) break;
            Change change{Part::Text, element.n, seen, held};
            if (seen < 0) {
                const std::string& before = seen_.longTexts[at(n)];
                step.texts.append(before);
                change.before = pooledText(before.size());
            }
            if (!packed) {
                step.texts.append(now);
                change.after = pooledText(now.size());
                seen_.longTexts[at(n)].assign(now);
            }
            step.changes.push_back(change);
            seen = held;
            const std::uint64_t key = packed ? static_cast<std::uint32_t>(held) : textKey(now);
            replacePart(seen_.textParts[at(n)], textPart(n, key));
            break;
        }
        case Part::Box: {
            BoxState& seen = seen_.boxes[at(n)];
            const BoxState now = sheet.boxState({n});
            if (seen == now) break;
            step.changes.push_back({Part::Box, element.n, packed(seen), packed(now)});
            replacePart(seen_.boxParts[at(n)], boxPart(n, now));
            seen = now;
            break;
        }
        case Part::Race:
            if (sheet.raceIndex() == seen_.race) break;
            step.changes.push_back({Part::Race, 0, seen_.race, sheet.raceIndex()});
            replacePart(seen_.racePart, racePart(sheet.raceIndex()));
            seen_.race = sheet.raceIndex();
            break;
        case Part::Counter: {
            std::int32_t& seen = seen_.counters[element.n];
            const std::int32_t now = sheet.counter(static_cast<Counter>(n));
            if (seen == now) break;
            step.changes.push_back({Part::Counter, element.n, seen, now});
            replacePart(seen_.counterParts[element.n], counterPart(element.n, now));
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
    heldBytes_ -= bytesOf(kept);
    // Copied into the room of the step written over; the scratch step keeps its own room, as
    // large as the largest step so far.
    if (kept.changes.capacity() < kUsualChanges) kept.changes.reserve(kUsualChanges);
    kept.changes.assign(scratch_.changes.begin(), scratch_.changes.end());
    kept.texts.assign(scratch_.texts);
    fit(kept.changes);
    fit(kept.texts);
    kept.choice = scratch_.choice;
    kept.replacesChoices = scratch_.replacesChoices;
    kept.swapsIdentity = scratch_.swapsIdentity;
    kept.roll = scratch_.roll;
    kept.otherIdentity = scratch_.otherIdentity;
    kept.otherTable = std::move(scratch_.otherTable);
    if (!kept.otherWay.empty() || !scratch_.otherWay.empty()) kept.otherWay.swap(scratch_.otherWay);
    heldBytes_ += bytesOf(kept);
    ++done_;
    keepWithinBytes();
}

std::size_t History::bytesOf(const Step& s) {
    // Short texts live inside the string itself.
    const std::size_t pool = s.texts.capacity() > 15 ? s.texts.capacity() : 0;
    return s.changes.capacity() * sizeof(Change) + pool + s.otherWay.bytes();
}

void History::keepWithinBytes() {
    if (heldBytes_ <= kMaxBytes) return;
    const auto release = [this](Step& s) {
        heldBytes_ -= bytesOf(s);
        s = Step{};
    };
    for (std::size_t i = done_; i < ring_.size(); ++i) release(step(i));
    while (heldBytes_ > kMaxBytes && done_ > 1) {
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
            std::array<char, kPackedBytes> room{};
            const std::size_t before = pooledLength(c.before);
            const std::string_view text =
                value >= 0 ? unpackedText(value, room)
                           : std::string_view(step.texts)
                                 .substr(offset + (after ? before : 0), pooledLength(value));
            offset += before + pooledLength(c.after);
            sheet.restoreText({c.n}, text);
            replacePart(seen_.textParts[at(c.n)], textPart(c.n, text));
            hold(c.n, text);
            break;
        }
        case Part::Box:
            sheet.restoreBox({c.n}, unpacked(value));
            replacePart(seen_.boxParts[at(c.n)], boxPart(c.n, unpacked(value)));
            seen_.boxes[at(c.n)] = unpacked(value);
            break;
        case Part::Race:
            sheet.restoreRace(value);
            replacePart(seen_.racePart, racePart(value));
            seen_.race = value;
            break;
        case Part::Counter:
            sheet.setCounter(static_cast<Counter>(c.n), value);
            replacePart(seen_.counterParts[c.n], counterPart(c.n, value));
            seen_.counters[c.n] = value;
            break;
        }
    }
    if (step.otherTable) {
        TableState now = sheet.table();
        sheet.setTable(std::move(*step.otherTable));
        *step.otherTable = std::move(now);
    }
    sheet.forgetWritten();
    if (step.swapsIdentity) std::swap(identity_, step.otherIdentity);
    if (step.replacesChoices) {
        // The step now holds the other way, of another size: the history's bytes follow.
        heldBytes_ -= bytesOf(step);
        way_.swap(step.otherWay);
        heldBytes_ += bytesOf(step);
    } else if (step.choice && after) {
        way_.push(*step.choice, print_);
    } else if (step.choice) {
        way_.pop();
    }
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
    std::size_t total =
        sizeof(*this) + ring_.capacity() * sizeof(Step) + way_.bytes() + bytesOf(scratch_);
    for (const Step& s : ring_) total += bytesOf(s);
    for (const std::string& t : seen_.longTexts) total += t.capacity() > 15 ? t.capacity() : 0;
    return total;
}

} // namespace duskarn
