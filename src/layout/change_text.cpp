#include "change_text.h"

#include "explanation_phrases.h"
#include "sheet/texts.h"

#include <algorithm>
#include <map>
#include <optional>

namespace duskarn::layout {
namespace {

using namespace explain;

constexpr std::string_view kArrow = " \u2192 ";

// So many skills moving by the same amount read as one phrase instead of one by one.
constexpr std::size_t kSkillPhrase = 6;

std::optional<std::int32_t> numberOf(std::string_view text) {
    try {
        return parseInt(text);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

class Changes {
public:
    Changes(const Sheet& before, const Sheet& after) : before_(before), after_(after) {}

    // "Erő 5 → 6", when the field changed.
    void value(std::string_view name, EditId field, std::vector<std::string>& out) const {
        const std::string_view from = before_.text(field), to = after_.text(field);
        if (from != to) out.push_back(cat({name, " ", from, kArrow, to}));
    }

    std::string statistics() const {
        std::vector<std::string> parts;
        for (Stat s : kStats) {
            std::vector<std::string> own;
            value(nameOf(s), valueField(s), own);
            const EditId word = descriptorField(s);
            if (before_.text(word) != after_.text(word))
                own.push_back(cat({"(", before_.text(word), kArrow, after_.text(word), ")"}));
            if (!own.empty()) parts.push_back(own.size() == 1 ? own[0] : own[0] + " " + own[1]);
        }
        value("elosztható pont", kPointsField, parts);
        limits("legalább", "marad", &minimumCounter, parts);
        limits("legfeljebb", "lehet", &maximumCounter, parts);
        return joined(parts);
    }

    std::string derived() const {
        std::vector<std::string> parts;
        for (int i = 0; i < kSecondaryCount; ++i) {
            const auto v = static_cast<Secondary>(i);
            value(spokenName(v), valueField(v), parts);
        }
        return joined(parts);
    }

    std::string skills() const {
        // Skills moving by the same amount, when many do, read as one phrase.
        std::map<std::int32_t, std::vector<Skill>> byAmount;
        for (int i = 0; i < kSkillCount; ++i) {
            const EditId field = valueField(skillAt(i));
            const auto from = numberOf(before_.text(field)), to = numberOf(after_.text(field));
            if (from && to && *from != *to) byAmount[add(*to, -*from)].push_back(skillAt(i));
        }
        std::vector<std::string> parts;
        std::vector<Skill> phrased;
        for (const auto& [amount, skills] : byAmount) {
            if (skills.size() < kSkillPhrase) continue;
            std::vector<std::string> names;
            for (Skill s : skills) names.push_back(std::string(nameOf(s)));
            parts.push_back(cat({skills.size() == kSkillCount ? "minden képzettség" : listed(names),
                                 " ", signedNumber(amount)}));
            phrased.insert(phrased.end(), skills.begin(), skills.end());
        }
        for (int i = 0; i < kSkillCount; ++i)
            if (std::find(phrased.begin(), phrased.end(), skillAt(i)) == phrased.end())
                value(nameOf(skillAt(i)), valueField(skillAt(i)), parts);
        return joined(parts);
    }

    std::string choices() const {
        std::vector<std::string> ticked, unticked, shown, hidden, enabled, disabled;
        for (int n = 1; n <= kCheckBoxCount; ++n) {
            const BoxState from = before_.boxState({n}), to = after_.boxState({n});
            const std::string name(boxName({n}));
            if (from.checked != to.checked) (to.checked ? ticked : unticked).push_back(name);
            if (from.visible != to.visible) (to.visible ? shown : hidden).push_back(name);
            if (from.enabled != to.enabled) (to.enabled ? enabled : disabled).push_back(name);
        }
        std::vector<std::string> parts;
        const auto add = [&](std::string_view what, const std::vector<std::string>& names) {
            if (!names.empty()) parts.push_back(cat({what, ": ", listed(names)}));
        };
        add("bejelölve", ticked);
        add("jelölés levéve", unticked);
        add("megjelenik", shown);
        add("eltűnik", hidden);
        add("újra választható", enabled);
        add("nem választható", disabled);
        const auto slots = [&](std::string_view what, Counter c) {
            if (before_.counter(c) != after_.counter(c))
                parts.push_back(cat(
                    {what, " ", number(before_.counter(c)), kArrow, number(after_.counter(c))}));
        };
        slots("szabad képzettségjelölés", Counter::TagSlots);
        slots("szabad jellemvonás-hely", Counter::TraitSlots);
        // The trait heading is the only other field a rule may rewrite.
        value("címsor", kTraitHeading, parts);
        return joined(parts);
    }

    std::string race() const {
        if (before_.raceIndex() == after_.raceIndex() || after_.raceIndex() == kNoRace) return {};
        const auto name = [](int r) {
            return r == kNoRace ? std::string("nincs") : std::string(raceName(r));
        };
        return cat({"faj", " ", name(before_.raceIndex()), kArrow, name(after_.raceIndex())});
    }

private:
    // Changed limits, statistics sharing a new limit in one phrase: "az Erő és az Ügyesség
    // legalább 2 marad"; all seven read as "minden képesség".
    void limits(std::string_view bound, std::string_view verb, Counter (*limit)(Stat),
                std::vector<std::string>& out) const {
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
            out.push_back(cat({names.size() == kStatCount ? "minden képesség" : listed(names), " ",
                               bound, " ", number(value), " ", verb}));
        }
    }

    static std::string joined(const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& p : parts) text += (text.empty() ? "" : ", ") + p;
        return text;
    }
    static std::string_view boxName(BoxId box) {
        return isTagBox(box) ? nameOf(taggedSkill(box)) : nameOf(boxTrait(box));
    }

    const Sheet& before_;
    const Sheet& after_;
};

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
            return "nincs elosztható pont";
        if (!raise && value && *value <= sheet.counter(minimumCounter(stat)))
            return cat({withArticle(nameOf(stat)), " már a minimumán van"});
        return {};
    }
    case Action::Kind::CheckBox: {
        const BoxId box{action.n};
        if (!sheet.visible(box) || !sheet.enabled(box)) return "most nem választható";
        if (sheet.checked(box)) return "a jelölés nem vehető le";
        if (isTagBox(box) && sheet.counter(Counter::TagSlots) <= 0)
            return "nincs több szabad képzettségjelölés";
        if (!isTagBox(box) && sheet.counter(Counter::TraitSlots) <= 0)
            return "nincs több szabad jellemvonás-hely";
        return {};
    }
    case Action::Kind::Race:
        return sheet.raceIndex() == action.n ? "ez a faj van kiválasztva" : std::string{};
    case Action::Kind::Menu:
        return "a lap már a kezdő állapotában van";
    }
    return {};
}

} // namespace

std::string changeText(const Generator& before, const Generator& after, Action action,
                       const std::vector<ShownMessage>& shown) {
    const Changes changes(before.sheet(), after.sheet());
    std::vector<std::string> groups;
    for (std::string group : {changes.race(), changes.statistics(), changes.derived(),
                              changes.skills(), changes.choices()})
        if (!group.empty()) groups.push_back(std::move(group));
    for (const ShownMessage& m : shown)
        if (m.kind == MessageKind::Error) groups.push_back("hibaüzenet jelenik meg");
    if (after.closed() && !before.closed()) groups.push_back("a program bezárul");

    if (groups.empty()) {
        const std::string why = whyNothing(before.sheet(), action);
        return cat({"Most: nem változtat semmit", why.empty() ? "" : ", mert ", why, "."});
    }
    std::string text = "Most: ";
    for (std::size_t i = 0; i < groups.size(); ++i) text += (i ? "; " : "") + groups[i];
    return text + ".";
}

} // namespace duskarn::layout
