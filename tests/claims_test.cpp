// Every claim a trait's explanation makes, held against the rules in a systematic set of states:
// every race; every trait it offers, alone and before each other trait it offers; after no
// change or one change of each statistic; with no tag, a tag on a skill the traits touch, and
// every tag used. Where a pick leaves a field off its formula and no claim says so, the walk
// fails too, and so does a row effect no claim tells.

#include "layout/explanation_phrases.h"
#include "layout/explanations.h"
#include "phrases.h"
#include "play.h"
#include "rules/allocation.h"
#include "rules/races/race_profiles.h"
#include "rules/skills/tag_rule.h"
#include "rules/traits/trait_claims.h"
#include "rules/traits/trait_table.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace duskarn::testing {
namespace {

using layout::explain::nameOf;
using layout::explain::spokenName;
using K = Claim::Kind;
using U = Claim::Until;

// The fields a claim can be about: the derived values, then the skills.
constexpr int kTargets = kSecondaryCount + kSkillCount;
// One index names a derived value or a skill: numbers below kSecondaryCount are derived values,
// and the rest count on into the skills, so i = kSecondaryCount is skillAt(0). A Texts array uses
// the same index. The accessors do not check the half, so ask isSkill() before calling value() or
// skill().
struct Target {
    int i;
    bool isSkill() const { return i >= kSecondaryCount; }
    Secondary value() const { return static_cast<Secondary>(i); }
    Skill skill() const { return skillAt(i - kSecondaryCount); }
    EditId field() const { return isSkill() ? valueField(skill()) : valueField(value()); }
    std::string name() const {
        return std::string(isSkill() ? nameOf(skill()) : spokenName(value()));
    }
    bool in(const ClaimTargets& t) const { return isSkill() ? t.has(skill()) : t.has(value()); }
    bool dependsOn(Stat s) const {
        return isSkill() ? skillDependsOn(skill(), s) : secondaryDependsOn(value(), s);
    }
};
using Texts = std::array<std::string, kTargets>;

// Builds the name a claim goes by in failure messages: trait, kind, amount, targets, then
// conditions. The mutation test searches for pieces of this text, such as "Derengő Adds 51", so a
// change of wording or order here has to be carried over there.
std::string describe(const Claim& c) {
    static constexpr const char* kKinds[] = {
        "Adds",    "AddsNotBelowZero", "Sets", "SetsPerStrength", "RaisesStatistic", "TagPicks",
        "FreeTag", "HidesTagWhenFull", "Lags", "Exceeds",         "LeavesOut",       "OwnTermOnly",
        "Plain"};
    // The table is indexed by the kind's numeric value, and this check compares the count alone.
    // The names must therefore stand in the order of the enumerators, with Plain as the last of
    // them.
    static_assert(std::size(kKinds) == static_cast<std::size_t>(K::Plain) + 1, "a name per kind");
    std::string text = std::string(nameOf(c.trait)) + " " + kKinds[static_cast<int>(c.kind)];
    // An amount of 0 is left out, so kinds that carry no number read as trait, kind and targets.
    if (c.amount) text += " " + std::to_string(c.amount);
    std::string on;
    for (int i = 0; i < kTargets; ++i)
        if (Target{i}.in(c.targets)) on += (on.empty() ? "" : ", ") + Target{i}.name();
    for (Stat s : kStats)
        if (c.targets.has(s)) on += (on.empty() ? "" : ", ") + std::string(nameOf(s));
    const auto traits = [](TraitSet set) {
        std::string names;
        for (int i = 0; i < kTraitCount; ++i)
            if (contains(set, traitAt(i)))
                names += (names.empty() ? "" : "/") + std::string(nameOf(traitAt(i)));
        return names;
    };
    if (!on.empty()) text += " on " + on;
    if (c.pickedBy) text += " when " + traits(c.pickedBy) + " is picked";
    if (c.with) text += " with " + traits(c.with);
    if (c.without) text += " without " + traits(c.without);
    return text;
}

// A sheet whose rules do not run: fields and flags written directly.
struct Quiet final : SheetEvents {
    // With the events swallowed, unticking a trait's box on such a sheet runs no release rule.
    // Statistics and counters stay where the pick put them, which settled() depends on when it
    // leaves a trait's terms out.
    void textChanged(EditId) override {}
    void checkBoxClicked(BoxId) override {}
    void raceSelected() override {}
};

// Drives a real sheet through the states and compares its fields with two things: the formulas
// recomputed on a quiet copy, and what the claims predict. A mismatch goes to failures_, and a
// claim seen at work is entered in confirmed_. A clean result needs both lists looked at, since a
// claim that no state exercises produces no failure.
class ClaimWalk {
public:
    explicit ClaimWalk(std::vector<Claim> claims) : claims_(std::move(claims)) {}

    // Walks every state; with `only`, just the sequences that pick that trait.
    void walk(std::optional<Trait> only = {}) {
        // In these loops -1 stands for "none": changed = -1 keeps the race's own statistics, and b
        // = -1 picks a alone. Pairs are ordered, so (a, b) and (b, a) are both walked, because a
        // claim may depend on which trait came first.
        for (int race = 0; race < kRaceCount; ++race)
            for (int changed = -1; changed < kStatCount; ++changed) {
                if (!start(race, changed)) continue;
                for (int a = 0; a < kTraitCount; ++a)
                    for (int b = -1; b < kTraitCount; ++b) {
                        if (b == a || !offered(race, a) || (b >= 0 && !offered(race, b))) continue;
                        // The trait asked for may stand in either place. As the first pick it can
                        // be affected by a later one, and as the second it meets a trait already
                        // held.
                        if (only && traitAt(a) != *only && (b < 0 || traitAt(b) != *only)) continue;
                        // The tag states are 0 for no tag, 1 for a tag on the touched skill, and 2
                        // for that tag plus others until no slot is left.
                        for (int tags = 0; tags < 3; ++tags) sequence(a, b, tags);
                    }
            }
    }

    // The claims no state confirmed: each must hold somewhere to be worth saying.
    std::vector<std::string> unconfirmed() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < claims_.size(); ++i)
            if (!confirmed_.contains(i)) out.push_back(describe(claims_[i]));
        return out;
    }
    const std::vector<std::string>& failures() const { return failures_; }

private:
    static bool offered(int race, int trait) {
        return kRaceProfiles[static_cast<std::size_t>(race)].offers(traitAt(trait));
    }

    // Runs a driver line; whether it changed the sheet.
    bool run(SheetDriver& d, const std::string& line) {
        // Comparing stamps is how the walk learns that a press was refused: a button that cannot
        // move its statistic leaves the stamp as it was. start() and checkUntil() choose between
        // "+" and "-" by this answer.
        const ChangeStamp before = d.generator().sheet().stamp();
        d.run(line, sink_);
        return d.generator().sheet().stamp() != before;
    }

    // The skill the traits touch first, which the tagged states tag.
    static Skill touchedSkill(int a, int b) {
        // The skills form the outer loop, so the result is the lowest-numbered skill that either
        // trait changes or recomputes, whichever trait that is. A missing second trait arrives as
        // -1 and is skipped. Traits that touch no skill get SmallWeapons, so the tagged states
        // still have a tag.
        for (int i = 0; i < kSkillCount; ++i)
            for (const int t : {a, b})
                if (t >= 0 && (traitRow(traitAt(t)).skill(skillAt(i)) != 0 ||
                               contains(traitRow(traitAt(t)).recomputesSkills, skillAt(i))))
                    return skillAt(i);
        return Skill::SmallWeapons;
    }

    // The race, and the change of one statistic (or none), shared by the sequences after them;
    // false when the statistic cannot change, which would repeat the unchanged state.
    bool start(int race, int changed) {
        SheetDriver& d = driver_;
        // Restarting first keeps the picks and tags of the previous race and statistic out of this
        // one.
        d.run("restart", sink_);
        d.run("race " + std::to_string(race), sink_);
        start_ = std::string(raceName(race));
        if (changed >= 0) {
            const Stat s = kStats[static_cast<std::size_t>(changed)];
            // Buttons 1 to kStatCount raise the statistics and the next kStatCount lower them, so
            // changed = 0 tries Button1 and then Button(1 + kStatCount). Lowering is tried when
            // raising was refused, so a statistic that can move in one direction alone still gives
            // a state.
            if (run(d, "click Button" + std::to_string(1 + changed)))
                start_ += ", " + std::string(nameOf(s)) + " +1";
            else if (run(d, "click Button" + std::to_string(1 + kStatCount + changed)))
                start_ += ", " + std::string(nameOf(s)) + " −1";
            else
                return false;
        }
        // Kept so that each sequence can begin from a copy instead of replaying the race and the
        // statistic change. It has to be taken after the change above.
        started_.copyFrom(d.generator().sheet());
        return true;
    }

    // Plays one sequence on the driver: restore the start, set the tags, then pick a and, if there
    // is one, b. Both picks are followed by their checks at once, so a failure of the first is
    // reported with a state_ that does not yet mention the second.
    void sequence(int a, int b, int tags) {
        SheetDriver& d = driver_;
        d.generator().sheet().copyFrom(started_);
        state_ = start_;
        if (tags > 0) {
            const Skill touched = touchedSkill(a, b);
            run(d, "click CheckBox" + std::to_string(tagBox(touched).n));
            state_ += ", " + std::string(nameOf(touched)) + " megjelölve";
            // Tags further skills in their own order while slots remain. The counter is read again
            // on each round because the click before it may have used the last slot. Skills
            // already tagged are passed over, since another click would release them.
            for (int i = 0; tags == 2 && i < kSkillCount; ++i)
                if (d.generator().sheet().counter(Counter::TagSlots) > 0 &&
                    !d.generator().sheet().checked(tagBox(skillAt(i))))
                    run(d, "click CheckBox" + std::to_string(tagBox(skillAt(i)).n));
            if (tags == 2) state_ += ", minden megjelölés foglalt";
        }
        TraitSet held = 0;
        for (const int t : {a, b}) {
            if (t < 0) break;
            const Trait trait = traitAt(t);
            // A trait whose box is hidden cannot be picked in this state, which ends the sequence.
            // When this happens at b, the checks for a have already run.
            if (!d.generator().sheet().visible(traitBox(trait))) return;
            // checkPick() compares the sheet with this copy, so it must be taken directly before
            // the click. Taken earlier, for b it would also contain the effects of a.
            before_.copyFrom(d.generator().sheet());
            d.run("click CheckBox" + std::to_string(traitBox(trait).n), sink_);
            state_ += " → " + std::string(nameOf(trait));
            // The order matters: checkPick() wants the traits held before this pick, while
            // checkHeld() wants the set with the new trait in it.
            checkPick(trait, held, d.generator().sheet());
            held |= traitSet({trait});
            checkHeld(held, d.generator().sheet());
        }
    }

    // --- What a "+" or "-" press would write -----------------------------------------------------

    // Each target as a press of a statistic it depends on would write it now: the formula with
    // the race's variant and the terms of the traits held, less `leftOut`.
    Texts settled(const Sheet& sheet, TraitSet leftOut = 0, SkillSet untagged = 0) {
        // Everything happens on the scratch copy, so the sheet under test keeps its text.
        // Unticking a box here removes that trait's terms from the formulas but not a statistic it
        // raised. The difference between two calls is thus the terms alone.
        scratch_.copyFrom(sheet);
        for (int i = 0; i < kTraitCount; ++i)
            if (contains(leftOut, traitAt(i))) scratch_.setChecked(traitBox(traitAt(i)), false);
        for (int i = 0; i < kSkillCount; ++i)
            if (contains(untagged, skillAt(i))) scratch_.setChecked(tagBox(skillAt(i)), false);
        // The boxes must be unticked before this point, since the recomputation reads the traits
        // and tags from the scratch sheet.
        for (int i = 0; i < kSecondaryCount; ++i) recompute(scratch_, static_cast<Secondary>(i));
        recomputeSkills(scratch_, kEverySkill, {});
        Texts out = shown(scratch_);
        // Gas and Electricity resistance are the race's own, never recomputed.
        if (const RaceProfile* race = raceProfile(sheet.raceIndex())) {
            // The recomputation above may have written to these two fields, so the race's values
            // are put back in the result. Without a race there is nothing to put back and the
            // recomputed text stands.
            out[index(Secondary::GasResistance)] = race->gasResistance;
            out[index(Secondary::ElectricityResistance)] = race->electricityResistance;
        }
        return out;
    }
    // The baseline is written for the derived values. Skills are not rewritten, so their entries
    // come back as the sheet shows them.
    Texts plain(const Sheet& sheet) {
        scratch_.copyFrom(sheet);
        for (int i = 0; i < kSecondaryCount; ++i)
            writeBaseline(scratch_, static_cast<Secondary>(i));
        return shown(scratch_);
    }
    static Texts shown(const Sheet& sheet) {
        Texts out;
        for (int i = 0; i < kTargets; ++i)
            out[static_cast<std::size_t>(i)] = sheet.text(Target{i}.field());
        return out;
    }
    // A field may hold a word instead of a number, and parseInt reports that by throwing. Callers
    // get an empty result and then compare the texts or skip the target.
    static std::optional<std::int32_t> numberIn(const std::string& text) {
        try {
            return parseInt(text);
        } catch (const ConvertError&) {
            return std::nullopt;
        }
    }

    // Pass a claim when that claim alone is at fault, and null when the mismatch belongs to a sum
    // of claims or to a departure nobody mentions. Twenty messages are kept, because one wrong
    // claim can fail in a great many states. Later ones are dropped, but the list stays non-empty
    // and the test still fails.
    void fail(const Claim* claim, const std::string& what) {
        if (failures_.size() < 20)
            failures_.push_back((claim ? describe(*claim) + ": " : std::string()) + state_ + ": " +
                                what);
    }
    void confirm(const Claim& c) {
        // The index is the distance from the start of claims_, so c must be a reference into that
        // vector. Passing a copy would give a meaningless number.
        confirmed_.insert(static_cast<std::size_t>(&c - claims_.data()));
    }

    static bool conditionHolds(const Claim& c, TraitSet others) {
        // One trait of `with` is enough, while a single trait of `without` spoils the condition.
        // With {A, B} as `with`, holding B passes. An empty set places no condition. Callers leave
        // the claim's own trait out of `others`.
        return (!c.with || (c.with & others)) && !(c.without & others);
    }

    // --- While held ---------------------------------------------------------------------------

    // The held traits' claims on a target, read together as the rules apply them: the
    // additions, then the ones that stop at 0, then what replaces the value.
    void checkHeld(TraitSet held, const Sheet& sheet) {
        // Both texts are fresh formulas, not what the sheet shows now. A field that lags behind or
        // departs from its formula is therefore no failure here and is left to checkPick().
        const Texts with = settled(sheet), without = settled(sheet, held);
        for (int i = 0; i < kTargets; ++i) {
            const Target t{i};
            std::vector<const Claim*> saying;
            // The comparison of kinds relies on the enumerators' order: the four that describe a
            // lasting term come first and end with SetsPerStrength. A new kind placed among them
            // would be read as a term here.
            for (const Claim& c : claims_)
                if (c.kind <= K::SetsPerStrength && contains(held, c.trait) && t.in(c.targets) &&
                    conditionHolds(c, held & ~traitSet({c.trait})))
                    saying.push_back(&c);
            const auto w = numberIn(with[i]), wo = numberIn(without[i]);
            if (!w || !wo) continue; // a race's word ("immunis") takes no term
            std::int32_t expected = *wo;
            // The steps run in a fixed order whatever the order of the claims. From 3, Adds 2
            // gives 5, then AddsNotBelowZero -8 gives max(-3, 0) = 0, and a Sets 50 would replace
            // that with 50. Run the other way round, the additions would shift a value that is
            // meant to be fixed.
            for (const K step : {K::Adds, K::AddsNotBelowZero, K::Sets})
                for (const Claim* c : saying) {
                    if (c->kind == K::Adds && step == K::Adds) expected += c->amount;
                    if (c->kind == K::AddsNotBelowZero && step == K::AddsNotBelowZero)
                        expected = std::max(expected + c->amount, 0);
                    if (c->kind == K::Sets && step == K::Sets) expected = c->amount;
                    if (c->kind == K::SetsPerStrength && step == K::Sets)
                        expected = c->amount * statValue(sheet, Stat::Strength);
                }
            // The claims on a target are confirmed together, since it is their combined result
            // that matched. With no claims the expected value is the one without the traits, so an
            // effect nobody claims shows up as a mismatch.
            if (*w == expected) {
                for (const Claim* c : saying) confirm(*c);
                continue;
            }
            std::string names;
            for (const Claim* c : saying) names += (names.empty() ? "" : " + ") + describe(*c);
            fail(nullptr, t.name() + " is " + with[i] + " with the traits held, " + without[i] +
                              " without them; " +
                              (names.empty() ? "no claim of theirs says so"
                                             : names + " make it " + std::to_string(expected)));
        }
    }

    // --- At a pick ----------------------------------------------------------------------------

    void checkPick(Trait picked, TraitSet heldBefore, const Sheet& after) {
        const Sheet& before = before_;
        // Claims about statistics, tags and tag boxes describe what the click itself did and have
        // a check of their own. The rest of this method deals with departures, meaning fields
        // whose text differs from what their formula gives.
        for (const Claim& c : claims_)
            if (c.trait == picked && !c.atPick() && c.kind >= K::RaisesStatistic)
                checkOwnPick(c, heldBefore, before, after);

        const Texts shownBefore = shown(before), shownAfter = shown(after);
        const Texts formulaBefore = settled(before), formulaAfter = settled(after);
        const TraitSet held = heldBefore | traitSet({picked});
        // Both are filled on first use and serve the rest of the targets. Recomputing a sheet
        // gives the texts of all targets at once, so doing it again per target would repeat the
        // same work.
        std::optional<Texts> plainAfter;
        std::map<const Claim*, Texts> leftOut;
        for (int i = 0; i < kTargets; ++i) {
            const Target t{i};
            const bool offBefore = shownBefore[i] != formulaBefore[i];
            const bool offAfter = shownAfter[i] != formulaAfter[i];
            std::vector<const Claim*> saying;
            for (const Claim& c : claims_) {
                // A claim may belong to a trait held from earlier and come into force through this
                // pick. With pickedBy set, the picked trait must be in that set. Without it, the
                // claim applies when its own trait is being picked.
                if (!c.atPick() || !t.in(c.targets) || !contains(held, c.trait)) continue;
                const bool byThisPick =
                    c.pickedBy ? contains(c.pickedBy, picked) : c.trait == picked;
                if (byThisPick && conditionHolds(c, held & ~traitSet({c.trait})))
                    saying.push_back(&c);
            }
            if (saying.empty()) {
                // A pick may end an earlier departure, or keep it, but not make one unsaid.
                if (offAfter && (!offBefore || shownAfter[i] != shownBefore[i]) &&
                    departureOf(shownAfter[i], formulaAfter[i]) !=
                        departureOf(shownBefore[i], formulaBefore[i]))
                    fail(nullptr, "picking " + std::string(nameOf(picked)) + " leaves " + t.name() +
                                      " at " + shownAfter[i] + ", its formula gives " +
                                      formulaAfter[i]);
                continue;
            }
            // Each claim is held against the field separately, unlike in checkHeld(), where claims
            // add up. Two claims that apply to one target at the same pick must therefore predict
            // the same text.
            for (const Claim* c : saying) {
                std::string expected;
                switch (c->kind) {
                case K::Lags:
                    // A lagging field was not rewritten by the pick, so it must show exactly the
                    // text from before it.
                    expected = shownBefore[i];
                    break;
                case K::Exceeds:
                    // With a formula of 40 and an amount of 10 the field must show 50. If the
                    // formula gives a word, nothing can be added and the word itself is expected.
                    expected = numberIn(formulaAfter[i])
                                   ? std::to_string(*numberIn(formulaAfter[i]) + c->amount)
                                   : formulaAfter[i];
                    break;
                case K::LeavesOut:
                case K::OwnTermOnly: {
                    // LeavesOut drops the terms of the claim's own trait. OwnTermOnly does the
                    // reverse: it drops those of the other held traits, and the tags on the
                    // claim's target skills as well.
                    auto [at, fresh] = leftOut.try_emplace(c);
                    if (fresh)
                        at->second =
                            c->kind == K::LeavesOut
                                ? settled(after, traitSet({c->trait}))
                                : settled(after, held & ~traitSet({c->trait}), c->targets.skills);
                    expected = at->second[i];
                    break;
                }
                default:
                    if (!plainAfter) plainAfter = plain(after);
                    expected = (*plainAfter)[i];
                    break;
                }
                if (shownAfter[i] != expected) {
                    fail(c, "picking " + std::string(nameOf(picked)) + " leaves " + t.name() +
                                " at " + shownAfter[i] + "; the claim makes it " + expected);
                    continue;
                }
                // Only a real departure shows what ends it.
                if (offAfter && checkUntil(*c, t, after, shownAfter[i], formulaAfter[i]))
                    confirm(*c);
            }
        }
    }

    // Expresses how far a field is from its formula, so that departures can be compared after both
    // have moved. Shown 30 against 25 gives "5", and so does 35 against 30. Equal texts give an
    // empty string, meaning no departure. If either side is a word, the pair of texts is used
    // instead.
    static std::string departureOf(const std::string& shown, const std::string& formula) {
        if (shown == formula) return {};
        const auto s = numberIn(shown), f = numberIn(formula);
        return s && f ? std::to_string(*s - *f) : shown + "/" + formula;
    }

    // What ends a departure: a change of a statistic the target depends on ends a NextChange one,
    // and nothing but the release ends a Release one. A tag's release keeps it, 20 lower.
    bool checkUntil(const Claim& c, Target t, const Sheet& after, const std::string& shownNow,
                    const std::string& formulaNow) {
        // The yardstick for the whole method: it is compared with the departure left after each
        // experiment, instead of comparing field texts, which may rightly change along with the
        // formula.
        const std::string departure = departureOf(shownNow, formulaNow);
        bool ended = false;
        for (std::size_t s = 0; s < kStats.size(); ++s) {
            // The experiments run on the twin and start from a new copy each time, so neither the
            // sequence on the main driver nor the next statistic sees their effects.
            twin_.generator().sheet().copyFrom(after);
            const std::string up = "click Button" + std::to_string(1 + s);
            const std::string down = "click Button" + std::to_string(1 + kStatCount + s);
            // The statistic is moved and then moved back, in whichever direction is possible
            // first. Both presses run the rules, which is what should end a NextChange departure.
            // A statistic that cannot move in either direction says nothing and is skipped.
            if (run(twin_, up)) {
                run(twin_, down);
            } else if (run(twin_, down)) {
                run(twin_, up);
            } else {
                continue;
            }
            const Sheet& moved = twin_.generator().sheet();
            const std::string now(moved.text(t.field()));
            // A statistic the target does not depend on must leave even a NextChange departure
            // alone, so such presses test the claim from the other side.
            const bool ends = c.until == U::NextChange && t.dependsOn(kStats[s]);
            // The formula is worked out again from the moved sheet, because the second press may
            // have been refused and left the statistic one step away.
            const std::string formula = settled(moved)[static_cast<std::size_t>(t.i)];
            const std::string left = departureOf(now, formula);
            if (ends && !left.empty())
                fail(&c, t.name() + " is still " + now + " after " +
                             std::string(nameOf(kStats[s])) + " changed; its formula gives " +
                             formula);
            if (!ends && left != departure)
                fail(&c, t.name() + " went " + shownNow + " → " + now + " when " +
                             std::string(nameOf(kStats[s])) +
                             " changed, which the claim does not say");
            ended = ended || ends;
        }
        // A locked tag cannot be released by a click, so this is tried for tags that are both
        // checked and enabled. Field and formula drop together: 60 against 50 becomes 40 against
        // 30, and the departure is "10" both times.
        if (t.isSkill() && after.checked(tagBox(t.skill())) && after.enabled(tagBox(t.skill()))) {
            twin_.generator().sheet().copyFrom(after);
            run(twin_, "click CheckBox" + std::to_string(tagBox(t.skill()).n));
            const Sheet& untagged = twin_.generator().sheet();
            if (departureOf(std::string(untagged.text(t.field())), settled(untagged)[t.i]) !=
                departure)
                fail(&c, t.name() + " lost its departure when its tag was released");
        }
        // Tells the caller whether this state may confirm the claim, not whether the checks
        // passed. A NextChange claim needs at least one statistic that could be moved and that the
        // target depends on; otherwise its ending was not seen.
        return c.until == U::Release || ended;
    }

    void checkOwnPick(const Claim& c, TraitSet heldBefore, const Sheet& before,
                      const Sheet& after) {
        // The condition is judged by the traits held before the pick, which do not include the
        // claim's own.
        if (!conditionHolds(c, heldBefore)) return;
        const auto tagsAndPicks = [](const Sheet& s) {
            // Free slots and checked tags are counted together, so turning a slot into a tag
            // leaves the sum alone. With 2 slots free and 1 tag the sum is 3, and a FreeTag claim
            // of amount 1 makes it 4 although the slots stay at 2.
            std::int32_t n = s.counter(Counter::TagSlots);
            for (int i = 0; i < kSkillCount; ++i) n += s.checked(tagBox(skillAt(i)));
            return n;
        };
        switch (c.kind) {
        case K::RaisesStatistic:
            for (Stat s : kStats) {
                if (!c.targets.has(s)) continue;
                // The statistic must move by the amount, and its minimum must follow when the
                // claim says the points are locked. With amount 2 and locks, a Strength of 5 with
                // minimum 1 becomes 7 with minimum 3; without locks the minimum stays at 1.
                const std::int32_t moved = statValue(after, s) - statValue(before, s);
                const std::int32_t floor =
                    after.counter(minimumCounter(s)) - before.counter(minimumCounter(s));
                if (moved != c.amount || floor != (c.locks ? c.amount : 0))
                    fail(&c, std::string(nameOf(s)) + " moved by " + std::to_string(moved) +
                                 " and its minimum by " + std::to_string(floor));
                // Only a state at the limit shows that the pick passes it.
                const bool atLimit =
                    c.amount > 0 ? statValue(before, s) >= before.counter(maximumCounter(s))
                                 : statValue(before, s) <= before.counter(minimumCounter(s));
                // A claim that the pick goes past the limit waits for a state where the statistic
                // already stood at its maximum, or at its minimum for a negative amount. Other
                // claims are confirmed by the move itself.
                if (atLimit || !c.pastLimit) confirm(c);
            }
            break;
        case K::TagPicks:
        case K::FreeTag:
            if (tagsAndPicks(after) - tagsAndPicks(before) != c.amount)
                fail(&c, "the tags and tag picks grew by " +
                             std::to_string(tagsAndPicks(after) - tagsAndPicks(before)));
            for (int i = 0; c.kind == K::FreeTag && i < kSkillCount; ++i) {
                const BoxId box = tagBox(skillAt(i));
                // A free tag has to be checked and disabled, since an enabled box could be
                // released by the player and the slot used elsewhere.
                if (c.targets.has(skillAt(i)) && (!after.checked(box) || after.enabled(box)))
                    fail(&c, "the tag of " + std::string(nameOf(skillAt(i))) +
                                 " is not checked and locked");
            }
            confirm(c);
            break;
        default: // HidesTagWhenFull
            for (int i = 0; i < kSkillCount; ++i) {
                const BoxId box = tagBox(skillAt(i));
                // A skill that is already tagged keeps its box whatever the slots say, so it can
                // show nothing about hiding.
                if (!c.targets.has(skillAt(i)) || after.checked(box)) continue;
                const bool full = before.counter(Counter::TagSlots) == 0;
                // The box should be visible exactly when a slot was free before the pick, so
                // equality of the two flags is the mismatch in both directions.
                if (after.visible(box) == full)
                    fail(&c, "the tag box of " + std::string(nameOf(skillAt(i))) + " is " +
                                 (full ? "shown" : "hidden") + " after the pick");
                // With slots free the box stays visible and the hiding was not seen, so such a
                // state does not confirm the claim.
                if (!full) continue;
                // Releasing another tag shows it again.
                for (int j = 0; j < kSkillCount; ++j) {
                    if (j == i || !after.checked(tagBox(skillAt(j))) ||
                        !after.enabled(tagBox(skillAt(j))))
                        continue;
                    // One releasable tag is enough, and it is released on the twin so that the
                    // main sheet goes on with its tags. If all the other tags are locked, the loop
                    // ends without confirming the claim.
                    twin_.generator().sheet().copyFrom(after);
                    run(twin_, "click CheckBox" + std::to_string(tagBox(skillAt(j)).n));
                    if (!twin_.generator().sheet().visible(box))
                        fail(&c, "the tag box stays hidden after a tag was released");
                    confirm(c);
                    break;
                }
            }
            break;
        }
    }

    // Must not grow or be reordered after construction: confirmed_ holds positions in it, and the
    // checks pass around pointers to its elements.
    std::vector<Claim> claims_;
    std::set<std::size_t> confirmed_;
    std::vector<std::string> failures_;
    // sink_ collects whatever the driver prints, which the walk does not read.
    std::string start_, state_, sink_;
    // driver_ holds the sequence being walked, and twin_ is for experiments that would disturb it.
    SheetDriver driver_, twin_;
    // Declared ahead of the sheets that are built with it, because members are initialised in the
    // order of their declaration.
    Quiet quiet_;
    Sheet scratch_{quiet_}, before_{quiet_}, started_{quiet_};
};

std::string lines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += "\n  " + item;
    return text;
}

TEST(TraitClaims, HoldInEveryRaceOrderTagAndStatisticChange) {
    ClaimWalk walk({kTraitClaims.begin(), kTraitClaims.end()});
    // The walk has to come first, since both lists are filled by it. An unconfirmed claim fails
    // the test as well: it may be worded wrongly yet never meet a state that would show it.
    walk.walk();
    EXPECT_TRUE(walk.failures().empty()) << lines(walk.failures());
    EXPECT_TRUE(walk.unconfirmed().empty()) << "never confirmed:" << lines(walk.unconfirmed());
}

// Each effect a trait row writes is told by a claim of its trait.
TEST(TraitClaims, TellEveryEffectOfEveryTraitRow) {
    // Pairs the text for the failure message with a test that recognises the claim telling the
    // effect. The effects of a row are gathered first and then looked up among the claims of the
    // same trait.
    struct Effect {
        std::string what;
        std::function<bool(const Claim&)> tells;
    };
    for (const TraitRow& row : kTraitRows) {
        std::vector<Effect> effects;
        for (Stat s : kStats)
            if (const std::int32_t n = row.stat(s); n != 0)
                effects.push_back({std::string(nameOf(s)) + " " + std::to_string(n),
                                   [&row, s, n](const Claim& c) {
                                       // Amount and lock must both match, so a claim with the
                                       // right number but the wrong word on locked points does not
                                       // count as telling the effect.
                                       return c.kind == K::RaisesStatistic && c.targets.has(s) &&
                                              c.amount == n && c.locks == row.locksPoints;
                                   }});
        for (const ValueTerm& term : row.values) {
            // Translates the kind of a row's term into the kind of claim that tells it, with the
            // term's kind as the index. Entries must follow the order of ValueTerm::Kind. Terms of
            // kind None are passed over and need no claim.
            static constexpr K kClaimOf[] = {K::Adds, K::Adds, K::AddsNotBelowZero, K::Sets,
                                             K::SetsPerStrength};
            if (term.kind != ValueTerm::Kind::None)
                effects.push_back(
                    {std::string(spokenName(term.value)) + " " + std::to_string(term.amount),
                     [term](const Claim& c) {
                         return c.kind == kClaimOf[static_cast<int>(term.kind)] &&
                                c.targets.has(term.value) && c.amount == term.amount;
                     }});
        }
        for (int i = 0; i < kSkillCount; ++i)
            if (const std::int32_t n = row.skill(skillAt(i)); n != 0)
                effects.push_back({std::string(nameOf(skillAt(i))) + " " + std::to_string(n),
                                   [i, n](const Claim& c) {
                                       return c.kind == K::Adds && c.targets.has(skillAt(i)) &&
                                              c.amount == n;
                                   }});
        if (row.tagPicks != 0)
            effects.push_back({"tag picks " + std::to_string(row.tagPicks), [&row](const Claim& c) {
                                   // A tag pick may be told in two ways, as a pick to spend or as
                                   // a tag already placed, and either one is accepted.
                                   return (c.kind == K::TagPicks || c.kind == K::FreeTag) &&
                                          c.amount == row.tagPicks;
                               }});
        const auto claims = claimsOf(row.trait);
        for (const Effect& e : effects)
            EXPECT_TRUE(std::any_of(claims.begin(), claims.end(), e.tells))
                << nameOf(row.trait) << ": " << e.what << " has no claim";
    }
}

// Each claim is said in its trait's explanation: its amount, the traits of its condition, and its
// values by name or in a phrase that sums them up.
TEST(TraitClaims, AreSaidInTheirTraitsExplanation) {
    using layout::explain::multipleOf;
    using layout::explain::number;
    using layout::explain::signedNumber;
    // (without their first letter, which a sentence may capitalise)
    constexpr std::string_view kSums[] = {"inden képzettség", "inden képesség",
                                          "többi másodlagos képesség", " kivételével",
                                          "zek a képzettségek"};
    for (const Claim& c : kTraitClaims) {
        const std::string text = layout::explanation(layout::Kind::Box, traitBox(c.trait).n);
        SCOPED_TRACE(describe(c) + "\n" + text);
        std::vector<std::string> said;
        // These kinds are spoken with their sign, while a value that is set is looked for as a
        // bare number and a multiple of Strength in its own wording. The helpers come from the
        // explanation code, so the expected wording follows it.
        if (c.kind == K::Adds || c.kind == K::AddsNotBelowZero || c.kind == K::RaisesStatistic ||
            c.kind == K::Exceeds)
            said.push_back(signedNumber(c.amount));
        if (c.kind == K::Sets) said.push_back(number(c.amount));
        if (c.kind == K::SetsPerStrength) said.push_back(multipleOf(c.amount));
        // Traits that bring the claim about or must be held with it have to be named. Those in
        // `without` are not demanded by this test.
        for (int i = 0; i < kTraitCount; ++i)
            if (contains(c.pickedBy | c.with, traitAt(i))) said.emplace_back(nameOf(traitAt(i)));
        // When the text sums its targets up in one of these phrases, their names are not looked
        // for. Amounts and condition traits are still required.
        const bool summed = std::any_of(std::begin(kSums), std::end(kSums),
                                        [&](std::string_view sum) { return holds(text, sum); });
        for (int i = 0; i < kTargets && !summed; ++i)
            if (Target{i}.in(c.targets)) said.push_back(Target{i}.name());
        for (Stat st : kStats)
            if (c.targets.has(st) && !summed) said.emplace_back(nameOf(st));
        for (const std::string& phrase : said) EXPECT_TRUE(holds(text, phrase));
    }
}

// The walk notices a claim one number or one word off, and names it.
TEST(TraitClaims, FailNamingTheClaimWhenOneNumberOrWordIsOff) {
    // Returns a position in kTraitClaims, with nth counted from 0, so nth = 1 is the trait's
    // second claim of that kind. The subtraction works because claimsOf() yields a part of that
    // same table. If nothing matches, the test is marked failed and 0 is returned to keep the
    // index usable.
    const auto find = [](Trait trait, K kind, int nth = 0) {
        const auto claims = claimsOf(trait);
        for (const Claim& c : claims)
            if (c.kind == kind && nth-- == 0)
                return static_cast<std::size_t>(&c - kTraitClaims.data());
        ADD_FAILURE() << "no such claim";
        return std::size_t{0};
    };
    struct Mutation {
        const char* name;
        Trait trait;
        std::size_t claim;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*change)(Claim&);
        const char* named; // what the failure must say
    };
    const Mutation mutations[] = {
        {"an amount", Trait::Derengo, find(Trait::Derengo, K::Adds),
         [](Claim& c) { c.amount = 51; }, "Derengő Adds 51"},
        {"a later pick", Trait::Lapatkezu, find(Trait::Lapatkezu, K::LeavesOut, 1),
         [](Claim& c) { c.pickedBy = traitSet({Trait::Cingar}); }, "Lapátkezű LeavesOut"},
        {"a condition", Trait::Vegyibor, find(Trait::Vegyibor, K::Sets),
         [](Claim& c) { c.with = traitSet({Trait::Cingar}); }, "Vegyibőr"},
        {"what ends it", Trait::Aldott, find(Trait::Aldott, K::Plain, 1),
         [](Claim& c) { c.until = U::NextChange; }, "Áldott Plain"},
        {"a target too many", Trait::Technomagus, find(Trait::Technomagus, K::Lags),
         [](Claim& c) { c.targets.skills |= skillSet({Skill::LockOpening}); }, "Technomágus Lags"},
        {"a claim left out", Trait::Tagbaszakadt, find(Trait::Tagbaszakadt, K::Lags),
         [](Claim& c) { c.targets = {}; }, "picking Tagbaszakadt leaves Teherbírás"},
        {"a statistic not locked", Trait::Cingar, find(Trait::Cingar, K::RaisesStatistic),
         [](Claim& c) { c.locks = false; }, "Cingár RaisesStatistic"},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(m.name);
        // A new copy for each mutation, so that one change does not carry over to the next. The
        // order is that of the table, which keeps the position from find() valid.
        std::vector<Claim> claims(kTraitClaims.begin(), kTraitClaims.end());
        m.change(claims[m.claim]);
        ClaimWalk walk(claims);
        // Only sequences with the mutated trait are walked, which is enough to expose the change
        // and saves the rest.
        walk.walk(m.trait);
        std::vector<std::string> said = walk.failures();
        // A wrong claim can show itself in two ways: by a failed check, or by no longer being
        // confirmed anywhere. Both lists are searched. Claims of other traits may also be listed
        // as unconfirmed in this narrowed walk, so the test looks for the expected name and not
        // for a single message.
        for (const std::string& u : walk.unconfirmed()) said.push_back("never confirmed: " + u);
        EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                [&](const std::string& f) { return f.find(m.named) != f.npos; }))
            << "expected a failure naming " << m.named << ", got:" << lines(said);
    }
}

} // namespace
} // namespace duskarn::testing
