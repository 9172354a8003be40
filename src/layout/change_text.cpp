#include "change_text.h"

#include "explanation_phrases.h"
#include "rules/races/race_profiles.h"
#include "rules/traits/trait_table.h"
#include "sheet/texts.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <optional>

namespace duskarn::layout {
namespace {

using namespace explain;

constexpr std::string_view kArrow = " \u2192 ";
constexpr std::string_view kNow = "Most: ";

// So many skills moving by the same amount read as one phrase instead of one by one.
constexpr std::size_t kSkillPhrase = 4;

std::optional<std::int32_t> numberOf(std::string_view text) {
    try {
        return parseInt(text);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

std::string_view boxName(BoxId box);

// One phrase of the text: "Erő 5 → 6", "jelölés levéve: Lopózás és Tagbaszakadt". Phrases of
// one group are joined by commas, groups by semicolons. `names` are the boxes a box phrase lists,
// and `count` how many values or boxes the phrase names, for the short text's tally.
struct Phrase {
    enum class Kind : std::uint8_t {
        Race,
        Message,
        Closing,
        Ticked,
        Unticked,
        Statistic,
        Value,
        Limit,
        Skill,
        Box,
        Slots,
        Heading
    };
    Kind kind;
    int group;
    std::string text;
    std::vector<std::string> names = {};
    std::size_t count = 1;
    std::vector<BoxId> boxes = {};
};

class Changes {
public:
    Changes(const Sheet& before, const Sheet& after) : before_(before), after_(after) {}

    // Every phrase, in the order of the complete text: the race, the statistics, the derived
    // values, the skills, the choices.
    std::vector<Phrase> phrases() const {
        std::vector<Phrase> out;
        race(out);
        statistics(out);
        derived(out);
        skills(out);
        choices(out);
        return out;
    }

private:
    enum Group { RaceGroup, StatisticsGroup, DerivedGroup, SkillsGroup, ChoicesGroup };

    // "Erő 5 → 6", when the field changed.
    void value(std::string_view name, EditId field, int group, Phrase::Kind kind,
               std::vector<Phrase>& out) const {
        const std::string_view from = before_.text(field), to = after_.text(field);
        if (from != to)
            out.push_back({kind, group, cat({name, " ", shownText(from), kArrow, shownText(to)})});
    }

    void race(std::vector<Phrase>& out) const {
        if (before_.raceIndex() == after_.raceIndex() || after_.raceIndex() == kNoRace) return;
        const auto name = [](int r) {
            return r == kNoRace ? std::string("nincs") : std::string(raceName(r));
        };
        out.push_back(
            {Phrase::Kind::Race, RaceGroup,
             cat({"faj", " ", name(before_.raceIndex()), kArrow, name(after_.raceIndex())})});
    }

    void statistics(std::vector<Phrase>& out) const {
        for (Stat s : kStats) {
            const EditId field = valueField(s), word = descriptorField(s);
            const bool valueMoved = before_.text(field) != after_.text(field);
            const bool wordMoved = before_.text(word) != after_.text(word);
            if (!valueMoved && !wordMoved) continue;
            std::string text;
            if (valueMoved)
                text = cat({nameOf(s), " ", shownText(before_.text(field)), kArrow,
                            shownText(after_.text(field))});
            if (wordMoved)
                text += cat({text.empty() ? "" : " ", "(", before_.text(word), kArrow,
                             after_.text(word), ")"});
            out.push_back({Phrase::Kind::Statistic, StatisticsGroup, std::move(text)});
        }
        value(cat({"elosztható ", kPoint.one}), kPointsField, StatisticsGroup, Phrase::Kind::Value,
              out);
        limits("alsó határa", &minimumCounter, out);
        limits("felső határa", &maximumCounter, out);
    }

    void derived(std::vector<Phrase>& out) const {
        for (int i = 0; i < kSecondaryCount; ++i) {
            const auto v = static_cast<Secondary>(i);
            value(spokenName(v), valueField(v), DerivedGroup, Phrase::Kind::Value, out);
        }
    }

    void skills(std::vector<Phrase>& out) const {
        // Skills moving by the same amount, when many do, read as one phrase.
        std::map<std::int32_t, std::vector<Skill>> byAmount;
        for (int i = 0; i < kSkillCount; ++i) {
            const EditId field = valueField(skillAt(i));
            const auto from = numberOf(before_.text(field)), to = numberOf(after_.text(field));
            if (from && to && *from != *to) byAmount[add(*to, -*from)].push_back(skillAt(i));
        }
        std::vector<Skill> phrased;
        // Gains before costs: what a pick gives is its gist.
        for (auto it = byAmount.rbegin(); it != byAmount.rend(); ++it) {
            const auto& [amount, skills] = *it;
            if (skills.size() < kSkillPhrase) continue;
            std::vector<std::string> names;
            for (Skill s : skills) names.push_back(std::string(nameOf(s)));
            out.push_back({Phrase::Kind::Skill,
                           SkillsGroup,
                           cat({skills.size() == kSkillCount ? "minden képzettség" : listed(names),
                                " ", signedNumber(amount)}),
                           {},
                           skills.size()});
            phrased.insert(phrased.end(), skills.begin(), skills.end());
        }
        for (int i = 0; i < kSkillCount; ++i)
            if (std::find(phrased.begin(), phrased.end(), skillAt(i)) == phrased.end())
                value(nameOf(skillAt(i)), valueField(skillAt(i)), SkillsGroup, Phrase::Kind::Skill,
                      out);
    }

    void choices(std::vector<Phrase>& out) const {
        std::vector<BoxId> ticked, unticked, shown, hidden, enabled, disabled;
        for (int n = 1; n <= kCheckBoxCount; ++n) {
            const BoxState from = before_.boxState({n}), to = after_.boxState({n});
            if (from.checked != to.checked) (to.checked ? ticked : unticked).push_back({n});
            if (from.visible != to.visible) (to.visible ? shown : hidden).push_back({n});
            if (from.enabled != to.enabled) (to.enabled ? enabled : disabled).push_back({n});
        }
        const auto boxes = [&](Phrase::Kind kind, std::string_view what, std::vector<BoxId>& ids) {
            if (ids.empty()) return;
            std::vector<std::string> names;
            for (BoxId box : ids) names.emplace_back(boxName(box));
            const std::size_t count = ids.size();
            out.push_back({kind, ChoicesGroup, cat({what, ": ", listed(names)}), std::move(names),
                           count, std::move(ids)});
        };
        boxes(Phrase::Kind::Ticked, "bejelölve", ticked);
        boxes(Phrase::Kind::Unticked, "jelölés levéve", unticked);
        boxes(Phrase::Kind::Box, "megjelenik", shown);
        boxes(Phrase::Kind::Box, "eltűnik", hidden);
        boxes(Phrase::Kind::Box, "újra választható", enabled);
        boxes(Phrase::Kind::Box, "nem választható", disabled);
        const auto slots = [&](std::string_view what, Counter c) {
            if (before_.counter(c) != after_.counter(c))
                out.push_back({Phrase::Kind::Slots, ChoicesGroup,
                               cat({what, " ", number(before_.counter(c)), kArrow,
                                    number(after_.counter(c))})});
        };
        slots("szabad megjelölés", Counter::TagSlots);
        slots("választható jellemvonás", Counter::TraitSlots);
        // The trait heading is the only other field a rule may rewrite.
        value("címsor", kTraitHeading, ChoicesGroup, Phrase::Kind::Heading, out);
    }

    // Changed limits as changes, statistics sharing one in a phrase: "az Erő és az Ügyesség alsó
    // határa 1 → 2"; all seven read as "minden képesség".
    void limits(std::string_view bound, Counter (*limit)(Stat), std::vector<Phrase>& out) const {
        const auto from = [&](Stat s) { return before_.counter(limit(s)); };
        const auto to = [&](Stat s) { return after_.counter(limit(s)); };
        std::bitset<kStatCount> told;
        for (std::size_t i = 0; i < kStats.size(); ++i) {
            const Stat s = kStats[i];
            if (told[i] || from(s) == to(s)) continue;
            std::vector<std::string> names;
            for (std::size_t j = i; j < kStats.size(); ++j)
                if (from(kStats[j]) == from(s) && to(kStats[j]) == to(s)) {
                    names.push_back(withArticle(nameOf(kStats[j])));
                    told[j] = true;
                }
            const std::size_t count = names.size();
            out.push_back({Phrase::Kind::Limit,
                           StatisticsGroup,
                           cat({count == kStatCount ? "minden képesség" : listed(names), " ", bound,
                                " ", number(from(s)), kArrow, number(to(s))}),
                           {},
                           count});
        }
    }

    const Sheet& before_;
    const Sheet& after_;
};

// Phrases joined as the text reads: commas within a group, semicolons between groups.
std::string joined(const std::vector<Phrase>& phrases) {
    std::string text;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (i) text += phrases[i].group == phrases[i - 1].group ? ", " : "; ";
        text += phrases[i].text;
    }
    return text;
}

std::size_t wordsIn(std::string_view text) {
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool blank = c == ' ';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words;
}

std::string_view boxName(BoxId box) {
    return isTagBox(box) ? nameOf(taggedSkill(box)) : nameOf(boxTrait(box));
}

using BoxSet = std::bitset<kCheckBoxCount + 1>;

// What the short text leaves out, counted by kind, each box once and none the text told: "és
// további 12 képzettség és 3 érték változik".
class Tally {
public:
    explicit Tally(const BoxSet& told) : boxesTold_(told) {}

    void add(const Phrase& p) {
        if (p.kind == Phrase::Kind::Box) {
            for (BoxId box : p.boxes)
                if (!boxesTold_.test(static_cast<std::size_t>(box.n)))
                    boxes_.set(static_cast<std::size_t>(box.n));
            return;
        }
        (p.kind == Phrase::Kind::Skill ? skills_ : values_) += p.count;
    }

    // `alone`: nothing before it in the text.
    std::string text(bool alone) const {
        std::vector<std::string> kinds;
        const auto some = [&](std::size_t n, std::string_view what) {
            if (n) kinds.push_back(cat({number(static_cast<std::int32_t>(n)), " ", what}));
        };
        some(skills_, "képzettség");
        some(values_, "érték");
        some(boxes_.count(), "jelölőnégyzet");
        if (kinds.empty()) return {};
        return cat({alone ? "" : "és további ", listed(kinds), " változik"});
    }

private:
    const BoxSet& boxesTold_;
    std::size_t skills_ = 0, values_ = 0;
    BoxSet boxes_;
};

// The short text, read at a glance. First what would be lost for good, by name ("elvész: a
// Lopózás megjelölése"); then the gist, always told: the race, every statistic moving alike, the
// clicked tag's skill and the tags left, the traits that vanish or appear, a box ticked along,
// an error box, the closing; then the other phrases in the order of the complete text while they
// fit kShortWords; then how many values, skills and boxes the rest would change. The clicked box
// itself is never announced: the player knows what they click.
//
// Each part of the gist marks the phrases and boxes it told, which the rest leaves out.
class ShortText {
public:
    ShortText(const std::vector<Phrase>& phrases, Action action, const Sheet& before,
              const Sheet& after)
        : phrases_(phrases), action_(action), before_(before), after_(after),
          toldPhrases_(phrases.size()),
          raceChanges_(before.raceIndex() != after.raceIndex() && after.raceIndex() != kNoRace) {}

    // Once for each ShortText: every part marks what it told.
    std::string text() {
        tellLosses();
        tellRace();
        tellStatisticsMovingAlike();
        tellClickedTag();
        tellTraitsComingAndGoing();
        tellBoxesTickedAlong();
        tellMessages();
        return withTheRest(untold());
    }

private:
    using K = Phrase::Kind;

    // A phrase is known by its place among `phrases_`, a box by its number.
    void markTold(const Phrase& p) {
        toldPhrases_[static_cast<std::size_t>(&p - phrases_.data())] = true;
    }
    bool told(const Phrase& p) const {
        return toldPhrases_[static_cast<std::size_t>(&p - phrases_.data())];
    }
    void markTold(BoxId box) { toldBoxes_.set(static_cast<std::size_t>(box.n)); }
    bool told(BoxId box) const { return toldBoxes_.test(static_cast<std::size_t>(box.n)); }
    // Each told part of the gist is a group of its own.
    void tell(std::string text) { kept_.push_back({K::Message, group_--, std::move(text)}); }

    // "elvész: a Lopózás és a Javítás megjelölése, a Tagbaszakadt és a címsor szövege".
    void tellLosses() {
        std::vector<std::string> lostTags, lost;
        for (const Phrase& p : phrases_) {
            if (p.kind == K::Unticked) {
                for (BoxId b : p.boxes) {
                    (isTagBox(b) ? lostTags : lost).push_back(withArticle(boxName(b)));
                    markTold(b);
                }
                markTold(p);
            }
            if (p.kind == K::Heading) {
                lost.push_back("a címsor szövege");
                markTold(p);
            }
        }
        losses_ = lostTags.empty() ? "" : cat({listed(lostTags), " megjelölése"});
        if (!lost.empty()) losses_ += cat({losses_.empty() ? "" : ", ", listed(lost)});
        if (!losses_.empty()) tell(cat({"elvész: ", losses_}));
    }

    // A race brings its own traits: "faj Ember → Robot (a jellemvonásaival)".
    void tellRace() {
        for (const Phrase& p : phrases_)
            if (p.kind == K::Race) {
                tell(cat({p.text, raceChanges_ ? " (a jellemvonásaival)" : ""}));
                markTold(p);
            }
    }

    // How far a statistic's value moves, when both its texts are numbers.
    std::optional<std::int32_t> statMove(Stat s) const {
        const auto from = numberOf(before_.text(valueField(s))),
                   to = numberOf(after_.text(valueField(s)));
        return from && to ? std::optional(*to - *from) : std::nullopt;
    }

    // Every statistic moving alike reads as one: "minden képesség +1 (nem váltható vissza
    // karakterpontra)".
    void tellStatisticsMovingAlike() {
        const auto first = statMove(kStats[0]);
        const auto alike = [&](Stat s) { return statMove(s) == first; };
        if (!first || *first == 0 || !std::all_of(kStats.begin(), kStats.end(), alike)) return;
        // Only a rise locks: what a release takes back, nothing holds any more.
        const bool locked = *first > 0 && std::all_of(kStats.begin(), kStats.end(), [&](Stat s) {
            return after_.counter(minimumCounter(s)) - before_.counter(minimumCounter(s)) == *first;
        });
        tell(cat({"minden képesség ", signedNumber(*first),
                  locked ? cat({" (nem váltható vissza ", kPoint.onto, ")"}) : ""}));
        for (const Phrase& p : phrases_)
            if (p.kind == K::Statistic ||
                (locked && p.kind == K::Limit && p.text.find("alsó") != std::string::npos))
                markTold(p);
    }

    // The clicked tag: its skill, and the tags still free.
    void tellClickedTag() {
        const std::optional<BoxId> clicked =
            action_.kind == Action::Kind::CheckBox ? std::optional(BoxId{action_.n}) : std::nullopt;
        if (clicked) markTold(*clicked);
        const bool tagged =
            clicked && isTagBox(*clicked) && after_.checked(*clicked) && !before_.checked(*clicked);
        if (tagged) {
            const std::string skill = cat({nameOf(taggedSkill(*clicked)), " "});
            for (const Phrase& p : phrases_)
                if (p.kind == K::Skill && p.text.starts_with(skill)) {
                    tell(cat({p.text, " (megjelölve)"}));
                    markTold(p);
                }
        }
        const std::int32_t free = after_.counter(Counter::TagSlots);
        // A release that frees a tag brings back the boxes the full tags hid: that is its gist.
        const bool released =
            clicked && isTagBox(*clicked) && before_.checked(*clicked) && !after_.checked(*clicked);
        std::vector<Skill> shown;
        for (int i = 0; i < kSkillCount; ++i)
            if (!before_.visible(tagBox(skillAt(i))) && after_.visible(tagBox(skillAt(i))))
                shown.push_back(skillAt(i));
        if (released && !shown.empty()) {
            tell(shown.size() > 1
                     ? cat({"a többi képzettség újra megjelölhető (még ", number(free),
                            " megjelölés szabad)"})
                     : cat({withArticle(nameOf(shown.front())), " újra megjelölhető"}));
            for (const Skill skill : shown) markTold(tagBox(skill));
            for (const Phrase& p : phrases_)
                if (p.kind == K::Slots && p.text.starts_with("szabad megjelölés")) markTold(p);
            return;
        }
        if (!tagged && (free == before_.counter(Counter::TagSlots) || free > 0)) return;
        tell(free > 0 ? cat({"még ", number(free), " megjelölés szabad"})
                      : std::string("nincs több szabad megjelölés"));
        for (const Phrase& p : phrases_)
            if (p.kind == K::Slots && p.text.starts_with("szabad megjelölés")) markTold(p);
        // The tag boxes that come and go with the free tags are told by it.
        for (int i = 0; i < kSkillCount; ++i)
            if (before_.visible(tagBox(skillAt(i))) != after_.visible(tagBox(skillAt(i))))
                markTold(tagBox(skillAt(i)));
    }

    // The traits that vanish or appear, by name or as a whole.
    void tellTraitsComingAndGoing() {
        std::vector<std::string> vanish, appear;
        bool othersGone = after_.counter(Counter::TraitSlots) == 0;
        for (int i = 0; i < kTraitCount; ++i) {
            const BoxId box = traitBox(traitAt(i));
            if (before_.visible(box) != after_.visible(box)) {
                (after_.visible(box) ? appear : vanish).emplace_back(nameOf(traitAt(i)));
                markTold(box);
            }
            othersGone = othersGone && (after_.checked(box) || !after_.visible(box));
        }
        // A race change told them with the race.
        if (raceChanges_) return;
        const bool slotsFreed =
            before_.counter(Counter::TraitSlots) == 0 && after_.counter(Counter::TraitSlots) > 0;
        const bool picked = action_.kind == Action::Kind::CheckBox && !isTagBox({action_.n}) &&
                            after_.checked(BoxId{action_.n});
        if (othersGone && !vanish.empty() && picked) {
            // The pick's own effect first; that it fills the last place, after it, once (the
            // count of traits left to choose says the same again).
            last_ = "ez a második jellemvonás (a többi eltűnik)";
            for (const Phrase& p : phrases_)
                if (p.kind == K::Slots && p.text.starts_with("választható jellemvonás")) markTold(p);
        } else if (othersGone && !vanish.empty()) {
            tell("a többi jellemvonás eltűnik (nincs több szabad hely)");
        } else if (slotsFreed && !appear.empty() && vanish.empty()) {
            tell("a többi jellemvonás újra választható");
        } else {
            if (!vanish.empty()) tell(cat({"eltűnik: ", listed(vanish)}));
            if (!appear.empty()) tell(cat({"megjelenik: ", listed(appear)}));
        }
    }

    // Boxes ticked along with the click: "az Ökölharc megjelölve".
    void tellBoxesTickedAlong() {
        for (const Phrase& p : phrases_) {
            if (p.kind != K::Ticked) continue;
            std::vector<std::string> along;
            for (BoxId b : p.boxes)
                if (!told(b)) {
                    along.push_back(withArticle(boxName(b)));
                    markTold(b);
                }
            if (!along.empty()) tell(cat({listed(along), " megjelölve"}));
            markTold(p);
        }
    }

    // An error box and the closing.
    void tellMessages() {
        for (const Phrase& p : phrases_)
            if (p.kind == K::Message || p.kind == K::Closing) {
                tell(p.text);
                markTold(p);
            }
    }

    // The phrases the gist left to tell, in the order of the complete text.
    std::vector<Phrase> untold() const {
        std::vector<Phrase> out;
        for (const Phrase& p : phrases_) {
            if (told(p)) continue;
            // A box phrase whose every box is told says nothing more.
            if (p.kind == K::Box &&
                std::all_of(p.boxes.begin(), p.boxes.end(), [&](BoxId b) { return told(b); }))
                continue;
            out.push_back(p);
            // Past four names, skills moving alike are told by their number: "5 képzettség −10".
            if (p.kind == K::Skill && p.count > 4 && p.count < std::size_t(kSkillCount))
                out.back().text =
                    cat({number(std::int32_t(p.count)), " képzettség",
                         std::string_view(p.text).substr(p.text.rfind(' '))});
            // A statistic's number says enough without its word: "Erő 5 → 7".
            if (const auto word = p.text.find(" (");
                p.kind == K::Statistic && word != std::string::npos && p.text.find(kArrow) < word)
                out.back().text.resize(word);
        }
        return out;
    }

    // The gist, then the untold phrases in order while they and the tally of the phrases after
    // them fit; the losses, never left out, do not count. Then the tally of the rest.
    std::string withTheRest(const std::vector<Phrase>& untold) {
        std::size_t words = wordsIn(kNow) + wordsIn(joined(kept_)) + wordsIn(last_);
        if (!losses_.empty()) words -= wordsIn(cat({"elvész: ", losses_}));
        std::size_t taken = 0;
        for (; taken < untold.size(); ++taken) {
            Tally later(toldBoxes_);
            for (std::size_t i = taken + 1; i < untold.size(); ++i) later.add(untold[i]);
            const Phrase& next = untold[taken];
            if (words + wordsIn(next.text) + wordsIn(later.text(false)) > kShortWords) break;
            words += wordsIn(next.text);
            kept_.push_back(next);
            if (next.kind == K::Box)
                for (BoxId b : next.boxes) markTold(b);
        }
        if (!last_.empty()) tell(last_);
        Tally rest(toldBoxes_);
        for (std::size_t i = taken; i < untold.size(); ++i) rest.add(untold[i]);
        std::string text = cat({kNow, joined(kept_)});
        if (const std::string left = rest.text(kept_.empty()); !left.empty())
            text += cat({kept_.empty() ? "" : ", ", left});
        return text + ".";
    }

    const std::vector<Phrase>& phrases_;
    const Action action_;
    const Sheet& before_;
    const Sheet& after_;
    // What the text holds so far, and the group the next told part opens.
    std::vector<Phrase> kept_;
    // Told after the untold phrases that fit: what the pick means for the other traits.
    std::string last_;
    int group_ = -1;
    BoxSet toldBoxes_;
    std::vector<bool> toldPhrases_;
    // "elvész: …" without its word.
    std::string losses_;
    const bool raceChanges_;
};

// The held trait whose pick tagged the skill for free and locks its tag, if any.
std::optional<Trait> heldTraitTagging(const Sheet& sheet, Skill skill) {
    for (const TraitRow& row : kTraitRows)
        if (contains(row.freeTags, skill) && sheet.checked(row.trait)) return row.trait;
    return std::nullopt;
}

// Why a hidden or locked box cannot be clicked: the rule that put it out of reach.
std::string whyOutOfReach(const Sheet& sheet, BoxId box) {
    if (isTagBox(box)) {
        const Skill skill = taggedSkill(box);
        if (sheet.checked(box))
            if (const auto trait = heldTraitTagging(sheet, skill))
                return cat({withArticle(nameOf(*trait)), " miatt a megjelölése nem vehető le"});
        if (sheet.counter(Counter::TagSlots) <= 0) return "nincs több szabad megjelölés";
        return "egy kiválasztott jellemvonás miatt most nem választható";
    }
    const Trait trait = traitAt(box.n - kFirstTraitBox);
    if (const RaceProfile* race = raceProfile(sheet.raceIndex()); race && !race->offers(trait))
        return "a faj nem kínálja";
    if (sheet.counter(Counter::TraitSlots) <= 0) return "nincs több választható jellemvonás";
    // A trait that locks points into a statistic stays out of reach while its pick would
    // carry the statistic past its maximum.
    const TraitRow& row = traitRow(trait);
    for (const Stat stat : kStats) {
        const auto value = numberOf(sheet.text(valueField(stat)));
        if (row.locksPoints && row.stat(stat) > 0 && value &&
            *value + row.stat(stat) > sheet.counter(maximumCounter(stat)))
            return cat({"a választásával ", withArticle(nameOf(stat)),
                        " a maximuma fölé kerülne"});
    }
    return "egy kiválasztott jellemvonás miatt most nem választható";
}

// Why an action changes nothing, where the rule's own condition says so.
std::string whyNothing(const Sheet& sheet, Action action) {
    switch (action.kind) {
    case Action::Kind::Button: {
        const Stat stat = kStats[static_cast<std::size_t>((action.n - 1) % kStatCount)];
        const bool raise = action.n <= kStatCount;
        const auto value = numberOf(sheet.text(valueField(stat)));
        // A trait may carry a statistic past its limit: then it is not "at" the limit, and the
        // reason says where it stands.
        const auto limit = [&](std::int32_t bound, std::string_view at,
                               std::string_view past) -> std::string {
            if (*value == bound) return cat({withArticle(nameOf(stat)), " már a ", at, " van"});
            return cat({withArticle(nameOf(stat)), " (", number(*value), ") már a ", past, " (",
                        number(bound), ") ", raise ? "fölött" : "alatt", " van"});
        };
        const std::int32_t maximum = sheet.counter(maximumCounter(stat));
        const std::int32_t minimum = sheet.counter(minimumCounter(stat));
        if (raise && value && *value >= maximum) return limit(maximum, "maximumán", "maximuma");
        if (raise && numberOf(sheet.text(kPointsField)).value_or(0) <= 0)
            return cat({"nincs elosztható ", kPoint.one});
        if (!raise && value && *value <= minimum) return limit(minimum, "minimumán", "minimuma");
        return {};
    }
    case Action::Kind::CheckBox: {
        const BoxId box{action.n};
        if (!sheet.visible(box) || !sheet.enabled(box)) return whyOutOfReach(sheet, box);
        if (sheet.checked(box)) return "a jelölés nem vehető le";
        if (isTagBox(box) && sheet.counter(Counter::TagSlots) <= 0)
            return "nincs több szabad megjelölés";
        if (!isTagBox(box) && sheet.counter(Counter::TraitSlots) <= 0)
            return "nincs több választható jellemvonás";
        return {};
    }
    case Action::Kind::Race:
        return sheet.raceIndex() == action.n ? "már ez a faj van kiválasztva" : std::string{};
    case Action::Kind::Menu:
        return "a lap már a kezdő állapotában van";
    }
    return {};
}

} // namespace

std::optional<std::string> nothingChangesBecause(const Generator& before, const Generator& after,
                                                 Action action,
                                                 const std::vector<ShownMessage>& shown) {
    if (!shown.empty() || after.closed() != before.closed() ||
        !Changes(before.sheet(), after.sheet()).phrases().empty())
        return std::nullopt;
    // A working value the player does not see still makes the click a choice of its own.
    for (int c = 0; c < kCounterCount; ++c)
        if (before.sheet().counter(static_cast<Counter>(c)) !=
            after.sheet().counter(static_cast<Counter>(c)))
            return std::nullopt;
    return whyNothing(before.sheet(), action);
}

std::string changeText(const Generator& before, const Generator& after, Action action,
                       const std::vector<ShownMessage>& shown, ChangeDetail detail) {
    std::vector<Phrase> phrases = Changes(before.sheet(), after.sheet()).phrases();
    // Each error box and the closing read as groups of their own.
    int group = 100;
    for (const ShownMessage& m : shown)
        if (m.kind == MessageKind::Error)
            phrases.push_back({Phrase::Kind::Message, group++, "hibaüzenet jelenik meg"});
    if (after.closed() && !before.closed())
        phrases.push_back({Phrase::Kind::Closing, group++, "a program bezárul"});

    if (phrases.empty()) {
        const std::string why = whyNothing(before.sheet(), action);
        return cat({kNow, "semmi sem változik", why.empty() ? "" : ", mert ", why, "."});
    }
    if (detail == ChangeDetail::Short)
        return ShortText(phrases, action, before.sheet(), after.sheet()).text();
    return cat({kNow, joined(phrases), "."});
}

} // namespace duskarn::layout
