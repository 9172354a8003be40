/*
 * Drives a generator through numbered player actions and tests the sheet after each one. An action
 * code becomes a driver command, a snapshot is taken before it runs, and the state afterwards is
 * checked against that snapshot and against the starting sheets recorded for every race at
 * construction. Failures travel as text, an empty string meaning that all held. Replaying a list
 * of codes on a new checker gives the first failure, and shrinking repeats such replays on ever
 * shorter lists.
 */
#include "invariants.h"

#include "rules/skills/tag_rule.h"
#include "rules/traits/trait_rule.h"
#include "sheet/texts.h"

namespace duskarn::testing {

namespace {
// Indexed by the last codes, so its length must match the 4 added in kActionCount.
constexpr const char* kMenuCommands[] = {"menu new", "menu save", "menu about", "menu exit"};
}

// Each family's count is subtracted in turn, leaving a zero-based index into the next: code
// kButtonCount becomes 0 and gives "click CheckBox1". Codes past the last menu item would read
// beyond the table.
std::string actionCommand(int code) {
    if (code < kButtonCount) return "click Button" + std::to_string(code + 1);
    code -= kButtonCount;
    if (code < kCheckBoxCount) return "click CheckBox" + std::to_string(code + 1);
    code -= kCheckBoxCount;
    if (code < kRaceCount) return "race " + std::to_string(code);
    return kMenuCommands[code - kRaceCount];
}

InvariantChecker::InvariantChecker() {
    std::string sink;
    for (int race = 0; race < kRaceCount; ++race) {
        // Selects a different race first, so that the recorded selection is a change of race for
        // race 0 too.
        driver_.run(race == 0 ? "race 1" : "race 0", sink);
        driver_.run("race " + std::to_string(race), sink);
        raceStarts_.push_back(snapshot());
    }
    restart();
}

void InvariantChecker::restart() {
    std::string sink;
    driver_.run("restart", sink);
}

Snapshot InvariantChecker::snapshot() const {
    const Sheet& sheet = driver_.generator().sheet();
    Snapshot s;
    s.race = sheet.raceIndex();
    for (int n = 1; n <= kEditCount; ++n)
        s.texts[static_cast<std::size_t>(n - 1)] = sheet.text({n});
    // The checked flag comes first; check() reads it as element 0 to see a trait released.
    for (int n = 1; n <= kCheckBoxCount; ++n)
        s.boxes[static_cast<std::size_t>(n - 1)] = {sheet.checked({n}), sheet.visible({n}),
                                                    sheet.enabled({n})};
    for (std::size_t c = 0; c < s.counters.size(); ++c)
        s.counters[c] = sheet.counter(static_cast<Counter>(c));
    s.messages = driver_.messages().size();
    s.closed = driver_.generator().closed();
    return s;
}

std::string InvariantChecker::play(int code) {
    const Snapshot before = snapshot();
    std::string sink;
    driver_.run(actionCommand(code), sink);
    // Checked before the restart below, which would replace the state the action left.
    std::string failure = check(code, before);
    // "Kilépés" ends the program; the player starts it again.
    if (failure.empty() && driver_.generator().closed()) restart();
    return failure;
}

std::string InvariantChecker::check(int code, const Snapshot& before) const {
    const Sheet& sheet = driver_.generator().sheet();
    for (const ShownMessage& m : driver_.messages())
        if (m.caption == kProgramName) return "an error box appeared: " + m.text;

    int tags = 0, traits = 0;
    for (int n = 1; n <= kCheckBoxCount; ++n) {
        if (!sheet.checked({n})) continue;
        if (isTagBox({n})) {
            ++tags;
        } else {
            ++traits;
            if (!sheet.visible({n}))
                return "checked trait box CheckBox" + std::to_string(n) + " is hidden";
        }
    }
    // Each of these two traits grants one more tag: with one of them held and two tags checked,
    // kTagPicks - 1 slots must remain.
    const int extraTags = sheet.checked(Trait::Lapatkezu) + sheet.checked(Trait::BetaSzoftver);
    if (sheet.counter(Counter::TraitSlots) != kTraitPicks - traits)
        return "trait slots " + std::to_string(sheet.counter(Counter::TraitSlots)) + " with " +
               std::to_string(traits) + " traits";
    if (sheet.counter(Counter::TagSlots) != kTagPicks - tags + extraTags)
        return "tag slots " + std::to_string(sheet.counter(Counter::TagSlots)) + " with " +
               std::to_string(tags) + " tags";

    const Snapshot after = snapshot();
    const bool raceChanged = before.race != after.race;
    // Button codes give 0 or less and race or menu codes more than kCheckBoxCount, so the range
    // test below rejects them before box - 1 is used as an index.
    const int box = code - kButtonCount + 1;
    const bool traitReleased = box >= kFirstTraitBox && box <= kCheckBoxCount &&
                               before.boxes[static_cast<std::size_t>(box - 1)][0] &&
                               !after.boxes[static_cast<std::size_t>(box - 1)][0];
    if ((raceChanged || traitReleased) &&
        !after.sameStart(raceStarts_[static_cast<std::size_t>(after.race)]))
        return "the sheet is not the starting sheet of race " + std::to_string(after.race);

    // Buttons may only move points between the pool and the primary values: 5 points and a value
    // of 5 may become 4 and 6, both adding up to 10.
    if (code < kButtonCount && !after.closed) {
        std::int32_t sumBefore = parseInt(before.texts[kPointsField.n - 1]);
        std::int32_t sumAfter = sheet.number(kPointsField);
        for (Stat s : kStats) {
            sumBefore += parseInt(before.texts[static_cast<std::size_t>(valueField(s).n - 1)]);
            sumAfter += sheet.number(valueField(s));
        }
        if (sumBefore != sumAfter) return "points plus primary values changed";
    }
    return {};
}

std::optional<std::pair<std::size_t, std::string>> replay(const std::vector<int>& codes) {
    InvariantChecker checker;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (std::string failure = checker.play(codes[i]); !failure.empty())
            return std::pair{i + 1, failure};
    // No action failed; an empty list ends here too.
    return std::nullopt;
}

std::string shrunkReproducer(std::vector<int> codes) {
    if (const auto first = replay(codes)) codes.resize(first->first);
    // Eight codes are tried in chunks of 4, 2 and 1; halving 1 gives 0, which ends the loop.
    for (std::size_t chunk = codes.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= codes.size();) {
            std::vector<int> shorter = codes;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(start),
                          shorter.begin() + static_cast<std::ptrdiff_t>(start + chunk));
            // Any failure counts, even one unlike the first. After a removal start stays put,
            // because the following codes have moved into its place.
            if (const auto failure = replay(shorter)) {
                shorter.resize(failure->first);
                codes = std::move(shorter);
            } else {
                start += chunk;
            }
        }
    }
    std::string commands;
    for (int code : codes) commands += actionCommand(code) + '\n';
    // Replayed once more because the shorter list may fail with another message.
    if (const auto failure = replay(codes)) commands += "# fails: " + failure->second + '\n';
    return commands;
}

} // namespace duskarn::testing
