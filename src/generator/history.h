#pragma once
// The player's history: what each action changed on the sheet, so that it can be taken back and
// played again. A step holds only the elements that changed, each with its value before and
// after, so an undo costs what the action changed, whatever the length of the history.
//
// It also keeps the player's choices on the way from the start to the sheet as it stands, the
// actions of the steps still done, however old: the character as the choices that rebuild it.
// Typing into the trait heading is no choice there, as the sheet itself keeps the heading and no
// rule reads it.
//
// And it keeps which character the sheet is (its identity), as undo and redo move between
// characters: the first step away from the start makes one, so does "Új karakter", and a step
// that puts another character in place brings that one's.

#include "action.h"
#include "identity.h"
#include "limits.h"
#include "sheet/sheet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace duskarn {

// What a rule can read on the sheet (every element but the trait heading, which no rule reads),
// folded into 64 bits: sheets with the same print are taken for the same. Two sheets a player
// reaches share a print by chance about once in 2^64, and no choice steers a print. The print is
// a sum over the elements, so a change of one element changes it by that element's part alone:
// the history keeps the sheet's print as it records what changed, at the cost of the change.
using SheetPrint = std::uint64_t;
SheetPrint sheetPrint(const Sheet& sheet);

// A way of choices from the start, with the print of the sheet after each: the character as the
// choices that rebuild it, and where it stood after each, to find the detours it came back from
// without playing it again.
struct Way {
    std::vector<Action> choices;
    std::vector<SheetPrint> prints; // prints[i]: the sheet after choices[i]

    void push(Action choice, SheetPrint after) {
        choices.push_back(choice);
        prints.push_back(after);
    }
    void pop() {
        choices.pop_back();
        prints.pop_back();
    }
    void swap(Way& other) noexcept {
        choices.swap(other.choices);
        prints.swap(other.prints);
    }
    void clear() {
        choices.clear();
        prints.clear();
    }
    bool empty() const { return choices.empty(); }
    std::size_t bytes() const {
        return choices.capacity() * sizeof(Action) + prints.capacity() * sizeof(SheetPrint);
    }
};

class History {
public:
    // How many steps an undo reaches back, and the bytes the steps may hold; past either, the
    // oldest steps are forgotten.
    static constexpr std::size_t kDepth = limits::kUndoSteps;
    static constexpr std::size_t kMaxBytes = limits::kHistoryBytes;

    // Starts an empty history at the sheet as it is now. From then on the history is the one
    // reader of the sheet's log of written elements, which it clears at every record, undo and
    // redo.
    explicit History(Sheet& sheet);

    // Records what changed on the sheet since the last record as one step, made by `choice` (none
    // for typing), and drops what could be redone. When nothing changed, nothing is recorded,
    // save for "Új karakter", which always starts another character.
    // A run of typing is one step, as in any editor: typing that follows typing, with nothing
    // recorded, undone or redone between, joins the step before it; typing that comes back to
    // the text the run started from leaves no step at all.
    // `tableBefore`: the character at the table before the action, where it may have changed it
    // ("Új karakter" starts it afresh).
    void record(Sheet& sheet, std::optional<Action> choice,
                const TableState* tableBefore = nullptr);
    // Records what changed as one step that puts another character in place, with its way of
    // choices and its identity: a character opened from its text, or rolled (`roll`). Recorded
    // when the sheet or the identity changes.
    void recordReplacement(Sheet& sheet, Way way, Identity identity, bool roll = false,
                           const TableState* tableBefore = nullptr);
    // Records a change of the character at the table (the sheet's table() now, `before` it) as
    // one step of its own; none when it is the same.
    void recordTable(Sheet& sheet, TableState before);
    // Writes the values before the last step back / the values after the next undone step again.
    // False when there is nothing to take back / to play again.
    bool undo(Sheet& sheet);
    bool redo(Sheet& sheet);

    // Ends a run of typing: the next typing is a step of its own (after a character rebuilt
    // from its text, whose last line may be typing).
    void endTypingRun() { typing_ = false; }
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return undone_ > 0; }
    // The choices of the steps done, from the start, in order; and the same with the sheet's
    // print after each.
    const std::vector<Action>& choices() const { return way_.choices; }
    const Way& way() const { return way_; }
    // Which character the sheet is; none for the starting sheet before its first change.
    const Identity& identity() const { return identity_; }
    // The sheet, rebuilt choice by choice from a kept text, is the character of that text: it
    // takes the identity the text carries in place of the one its choices made.
    void takeIdentity(const Identity& identity);
    // Whether the newest step done is a roll of "Véletlen karakter", untouched since.
    bool newestIsRoll() const;
    // The heap bytes the steps hold, for the benchmarks.
    std::size_t bytes() const;

private:
    // One changed element. A box's flags are packed into the numbers; a text's are short texts
    // packed, or the lengths of texts in the step's text pool, where the one before comes first.
    struct Change {
        ElementRef::Part part;
        std::uint8_t n;
        std::int32_t before;
        std::int32_t after;
    };
    struct Step {
        std::vector<Change> changes;
        std::string texts;
        // The choice that made the step; or, for a replacement, the way of choices not in
        // place: the one before the step while it is done, the one after it while it is undone.
        std::optional<Action> choice;
        bool replacesChoices = false;
        Way otherWay;
        // The identity not in place, as for the way, when the step changed the character.
        bool swapsIdentity = false;
        bool roll = false;
        Identity otherIdentity;
        // The character at the table not in place, as for the way, when the step changed it.
        std::unique_ptr<TableState> otherTable;
    };
    // The sheet as the history last saw it.
    struct Mirror {
        // Each text packed, when short; else kept whole in longTexts.
        std::array<std::int32_t, kEditCount> texts{};
        std::array<std::string, kEditCount> longTexts;
        std::array<BoxState, kCheckBoxCount> boxes;
        int race = kNoRace;
        std::array<std::int32_t, kCounterCount> counters{};
        // Each element's part of the print, so that a change computes only the new part.
        std::array<SheetPrint, kEditCount> textParts{};
        std::array<SheetPrint, kCheckBoxCount> boxParts{};
        SheetPrint racePart = 0;
        std::array<SheetPrint, kCounterCount> counterParts{};
    };

    // Puts an element's new part into the print in place of its old one.
    void replacePart(SheetPrint& held, SheetPrint now);
    // Puts a text into the mirror; returns it packed, or negative when it is kept whole.
    std::int32_t hold(int n, std::string_view text);
    // Collects what changed since the last record in the scratch step; false when nothing did.
    bool collect(Sheet& sheet);
    // Keeps the scratch step as the newest one done, and drops what could be redone.
    void keep();
    // Writes one side of a step to the sheet and the mirror, and the choices to match.
    void apply(Step& step, bool after, Sheet& sheet);
    // Joins the scratch step, one text change, to the newest step when both are one change of the
    // same text; false when they are not.
    bool joinTyping();
    // Notes in the scratch step the character at the table before the action, where it changed.
    void noteTable(const Sheet& sheet, const TableState* before);
    // The step `i` places after the oldest one kept.
    Step& step(std::size_t i) { return ring_[(oldest_ + i) % ring_.size()]; }
    const Step& step(std::size_t i) const { return ring_[(oldest_ + i) % ring_.size()]; }
    // Makes the scratch step put `identity` in place.
    void changeIdentity(const Identity& identity);
    // The heap bytes a step holds.
    static std::size_t bytesOf(const Step& step);
    // Keeps the steps within kMaxBytes: gives back the room of the steps no longer in use, then
    // forgets the oldest steps, down to the newest one.
    void keepWithinBytes();

    Mirror seen_;
    SheetPrint print_ = 0;      // the print of the sheet as the history last saw it
    std::size_t heldBytes_ = 0; // what the ring's steps hold, kept as they change
    // The steps, in a ring that grows (a new room right after the newest step) up to kDepth and
    // then reuses its oldest step's storage: from the oldest, `done_` steps that can be taken
    // back, then `undone_` steps that can be played again, the next one first. A new step is
    // written over the first undone one, so recording allocates nothing once the steps' buffers
    // have grown to the size of what changes, until the steps' bytes pass kMaxBytes and the room
    // of the oldest is given back.
    std::vector<Step> ring_;
    std::size_t oldest_ = 0;
    std::size_t done_ = 0;
    std::size_t undone_ = 0;
    // Collects the next step, which is then copied into the room of the step it is kept in.
    Step scratch_;
    Way way_;
    Identity identity_;
    // The newest step is typing, and nothing was recorded, undone or redone since.
    bool typing_ = false;
};

} // namespace duskarn
