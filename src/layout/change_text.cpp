#include "change_text.h"

#include "explanation_phrases.h"
#include "sheet/texts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace duskarn::layout {
namespace {

using namespace explain;

constexpr std::string_view kArrow = " \u2192 ";
constexpr std::string_view kNow = "Most: ";

// So many skills moving by the same amount read as one phrase instead of one by one.
constexpr std::size_t kSkillPhrase = 6;

std::optional<std::int32_t> numberOf(std::string_view text) {
    try {
        return parseInt(text);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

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
        Value,
        Limit,
        Skill,
        Box,
        Heading
    };
    Kind kind;
    int group;
    std::string text;
    std::vector<std::string> names = {};
    std::size_t count = 1;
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
            out.push_back({Phrase::Kind::Value, StatisticsGroup, std::move(text)});
        }
        value("elosztható karakterpont", kPointsField, StatisticsGroup, Phrase::Kind::Value, out);
        limits("legalább", "marad", &minimumCounter, out);
        limits("legfeljebb", "lehet", &maximumCounter, out);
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
        for (const auto& [amount, skills] : byAmount) {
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
        std::vector<std::string> ticked, unticked, shown, hidden, enabled, disabled;
        for (int n = 1; n <= kCheckBoxCount; ++n) {
            const BoxState from = before_.boxState({n}), to = after_.boxState({n});
            const std::string name(boxName({n}));
            if (from.checked != to.checked) (to.checked ? ticked : unticked).push_back(name);
            if (from.visible != to.visible) (to.visible ? shown : hidden).push_back(name);
            if (from.enabled != to.enabled) (to.enabled ? enabled : disabled).push_back(name);
        }
        const auto boxes = [&](Phrase::Kind kind, std::string_view what,
                               std::vector<std::string>& names) {
            if (names.empty()) return;
            const std::size_t count = names.size();
            out.push_back(
                {kind, ChoicesGroup, cat({what, ": ", listed(names)}), std::move(names), count});
        };
        boxes(Phrase::Kind::Ticked, "bejelölve", ticked);
        boxes(Phrase::Kind::Unticked, "jelölés levéve", unticked);
        boxes(Phrase::Kind::Box, "megjelenik", shown);
        boxes(Phrase::Kind::Box, "eltűnik", hidden);
        boxes(Phrase::Kind::Box, "újra választható", enabled);
        boxes(Phrase::Kind::Box, "nem választható", disabled);
        const auto slots = [&](std::string_view what, Counter c) {
            if (before_.counter(c) != after_.counter(c))
                out.push_back({Phrase::Kind::Value, ChoicesGroup,
                               cat({what, " ", number(before_.counter(c)), kArrow,
                                    number(after_.counter(c))})});
        };
        slots("szabad képzettségjelölés", Counter::TagSlots);
        slots("szabad jellemvonás-hely", Counter::TraitSlots);
        // The trait heading is the only other field a rule may rewrite.
        value("címsor", kTraitHeading, ChoicesGroup, Phrase::Kind::Heading, out);
    }

    // Changed limits, statistics sharing a new limit in one phrase: "az Erő és az Ügyesség
    // legalább 2 marad"; all seven read as "minden képesség".
    void limits(std::string_view bound, std::string_view verb, Counter (*limit)(Stat),
                std::vector<Phrase>& out) const {
        std::map<std::int32_t, std::vector<std::string>> byValue;
        std::vector<std::int32_t> order;
        for (Stat s : kStats) {
            const std::int32_t value = after_.counter(limit(s));
            if (value == before_.counter(limit(s))) continue;
            if (!byValue.contains(value)) order.push_back(value);
            byValue[value].push_back(withArticle(nameOf(s)));
        }
        for (std::int32_t value : order) {
            const std::vector<std::string>& names = byValue[value];
            out.push_back({Phrase::Kind::Limit,
                           StatisticsGroup,
                           cat({names.size() == kStatCount ? "minden képesség" : listed(names), " ",
                                bound, " ", number(value), " ", verb}),
                           {},
                           names.size()});
        }
    }

    static std::string_view boxName(BoxId box) {
        return isTagBox(box) ? nameOf(taggedSkill(box)) : nameOf(boxTrait(box));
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

// The short text: first what would be lost (unticked boxes, the heading's text), named in full;
// then the phrases that matter most, in the order of the complete text's groups, while they fit
// the word limit; then how many values, skills and boxes the rest would change.
std::string shortened(const std::vector<Phrase>& phrases) {
    using K = Phrase::Kind;
    std::vector<std::string> lost;
    for (const Phrase& p : phrases) {
        if (p.kind == K::Unticked) lost.insert(lost.end(), p.names.begin(), p.names.end());
        if (p.kind == K::Heading) lost.push_back("a címsor szövege");
    }
    std::vector<Phrase> kept;
    if (!lost.empty()) kept.push_back({K::Unticked, -1, "Elvész: " + listed(lost)});
    // Short, and what the click is about, they are always told: the race, the boxes it ticks,
    // an error box, the closing.
    const auto alwaysTold = [](const Phrase& p) {
        return p.kind == K::Race || p.kind == K::Ticked || p.kind == K::Message ||
               p.kind == K::Closing;
    };
    // The boxes the text names: a box that also appears or goes is not counted again.
    std::set<std::string> named(lost.begin(), lost.end());
    for (const Phrase& p : phrases) {
        if (!alwaysTold(p)) continue;
        kept.push_back(p);
        named.insert(p.names.begin(), p.names.end());
    }

    // What is left out is counted by kind, each box once: "és további 12 képzettség és
    // 3 érték változik".
    struct Tally {
        explicit Tally(const std::set<std::string>& alreadyNamed) : named(alreadyNamed) {}
        const std::set<std::string>& named;
        std::size_t skills = 0, values = 0;
        std::set<std::string> boxes;
        void add(const Phrase& p) {
            if (p.kind == K::Box) {
                for (const std::string& box : p.names)
                    if (!named.contains(box)) boxes.insert(box);
                return;
            }
            (p.kind == K::Skill ? skills : values) += p.count;
        }
        std::string text(bool alone) const {
            std::vector<std::string> kinds;
            const auto some = [&](std::size_t n, std::string_view what) {
                if (n) kinds.push_back(cat({number(static_cast<std::int32_t>(n)), " ", what}));
            };
            some(skills, "képzettség");
            some(values, "érték");
            some(boxes.size(), "jelölőnégyzet");
            if (kinds.empty()) return {};
            return cat({alone ? "" : "és további ", listed(kinds), " változik"});
        }
    };
    std::vector<const Phrase*> optional;
    for (const Phrase& p : phrases)
        if (p.kind != K::Unticked && p.kind != K::Heading && !alwaysTold(p)) optional.push_back(&p);
    // The phrases go in, in order, while they and the tally of the phrases after them fit.
    std::size_t words = wordsIn(kNow) + wordsIn(joined(kept));
    std::size_t taken = 0;
    for (; taken < optional.size(); ++taken) {
        Tally after(named);
        for (std::size_t i = taken + 1; i < optional.size(); ++i) after.add(*optional[i]);
        const Phrase& next = *optional[taken];
        if (words + wordsIn(next.text) + wordsIn(after.text(false)) > kShortWords) break;
        words += wordsIn(next.text);
        kept.push_back(next);
        named.insert(next.names.begin(), next.names.end());
    }
    Tally rest(named);
    for (std::size_t i = taken; i < optional.size(); ++i) rest.add(*optional[i]);
    std::string text = cat({kNow, joined(kept)});
    if (const std::string left = rest.text(kept.empty()); !left.empty())
        text += cat({kept.empty() ? "" : ", ", left});
    return text + ".";
}

// Why an action changes nothing, where the rule's own condition says so.
std::string whyNothing(const Sheet& sheet, Action action) {
    switch (action.kind) {
    case Action::Kind::Button: {
        const Stat stat = kStats[static_cast<std::size_t>((action.n - 1) % kStatCount)];
        const bool raise = action.n <= kStatCount;
        const auto value = numberOf(sheet.text(valueField(stat)));
        if (raise && value && *value >= sheet.counter(maximumCounter(stat)))
            return cat({withArticle(nameOf(stat)), " már a maximumán van"});
        if (raise && numberOf(sheet.text(kPointsField)).value_or(0) <= 0)
            return "nincs elosztható karakterpont";
        if (!raise && value && *value <= sheet.counter(minimumCounter(stat)))
            return cat({withArticle(nameOf(stat)), " már a minimumán van"});
        return {};
    }
    case Action::Kind::CheckBox: {
        const BoxId box{action.n};
        if (!sheet.visible(box) || !sheet.enabled(box)) return "jelenleg nem választható";
        if (sheet.checked(box)) return "a jelölés nem vehető le";
        if (isTagBox(box) && sheet.counter(Counter::TagSlots) <= 0)
            return "nincs több szabad képzettségjelölés";
        if (!isTagBox(box) && sheet.counter(Counter::TraitSlots) <= 0)
            return "nincs több szabad jellemvonás-hely";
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
    if (detail == ChangeDetail::Short) return shortened(phrases);
    return cat({kNow, joined(phrases), "."});
}

} // namespace duskarn::layout
