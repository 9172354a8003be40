// The explanations of the window's controls, held against what the rules do: every value that a
// trait's pick or a race changes is named with its change, every formula computes the value it
// explains, and every text is Hungarian.

#include "explanation_reader.h"
#include "layout/explanations.h"
#include "play.h"
#include "sheet/texts.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace duskarn::testing {
namespace {

using Type = Element::Type;
using layout::explanation;
using layout::Kind;

std::string valueOf(const Sheet& sheet, Element e) {
    const auto stat = [&] { return kStats[static_cast<std::size_t>(e.index)]; };
    switch (e.type) {
    case Type::Primary:
        return std::string(sheet.text(valueField(stat())));
    case Type::Minimum:
        return std::to_string(sheet.counter(minimumCounter(stat())));
    case Type::Maximum:
        return std::to_string(sheet.counter(maximumCounter(stat())));
    case Type::Points:
        return std::string(sheet.text(kPointsField));
    case Type::TagPicks:
        return std::to_string(sheet.counter(Counter::TagSlots));
    case Type::Secondary:
        return std::string(sheet.text(valueField(static_cast<Secondary>(e.index))));
    case Type::Skill:
        return std::string(sheet.text(valueField(skillAt(e.index))));
    }
    return {};
}

std::optional<std::int32_t> numberIn(const std::string& text) {
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// The elements of a sheet, in the order of Element::all(), and its primary values.
struct Values {
    std::vector<std::string> texts;
    std::array<std::int32_t, kStatCount> stats{};

    const std::string& operator[](std::size_t i) const { return texts[i]; }
};

// Whether a claim holds of an element whose value went from `from` to `to`.
void expectHolds(const Claim& c, const Element& e, const std::string& from, const std::string& to,
                 const Values& now) {
    SCOPED_TRACE(e.name());
    switch (c.kind) {
    case Claim::Kind::Change: {
        const auto a = numberIn(from);
        const auto b = numberIn(to);
        if (!a || !b) return; // a word such as "változó" has no number to move
        if (c.floor && *a + c.change < *c.floor)
            EXPECT_EQ(*b, *c.floor) << "stops at " << *c.floor;
        else
            EXPECT_EQ(*b - *a, c.change) << from << " -> " << to;
        return;
    }
    case Claim::Kind::Value:
        EXPECT_EQ(to, c.value);
        return;
    case Claim::Kind::Range:
        EXPECT_EQ(to, std::to_string(e.type == Type::Minimum ? c.low : c.high));
        return;
    case Claim::Kind::Formula:
        EXPECT_EQ(numberIn(to), c.formula(now.stats));
        return;
    case Claim::Kind::Mention:
    case Claim::Kind::Follows:
        return;
    }
}

bool namedWithNumber(const std::vector<Claim>& claims) {
    return std::any_of(claims.begin(), claims.end(),
                       [](const Claim& c) { return c.carriesNumber(); });
}

class Explanations : public Play {
protected:
    Values values() const {
        Values v;
        for (const Element& e : Element::all()) v.texts.push_back(valueOf(sheet(), e));
        for (Stat s : kStats)
            v.stats[static_cast<std::size_t>(index(s))] = sheet().number(valueField(s));
        return v;
    }

    void fresh(int race) {
        driver.run("restart", sink);
        play("race " + std::to_string(race));
    }

    // Moves the statistics to the targets with the "-" buttons first, then the "+" buttons, so
    // that the freed points pay for the raises; false when a limit or the points stop it.
    bool moveTo(const std::array<std::int32_t, kStatCount>& targets) {
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < kStatCount; ++i) {
                const EditId field = valueField(kStats[static_cast<std::size_t>(i)]);
                const auto target = targets[static_cast<std::size_t>(i)];
                const int button = pass == 0 ? 1 + kStatCount + i : 1 + i;
                for (int step = 0; step < 20 && (pass == 0 ? sheet().number(field) > target
                                                           : sheet().number(field) < target);
                     ++step)
                    play("click Button" + std::to_string(button));
            }
        return values().stats == targets;
    }

    std::string sink;
};

// --- Traits -----------------------------------------------------------------------------------

TEST_F(Explanations, EveryTraitNamesWhatItsPickChangesUnderEveryRaceThatOffersIt) {
    const std::vector<Element> elements = Element::all();
    for (int t = 0; t < kTraitCount; ++t) {
        const int box = kFirstTraitBox + t;
        const std::string text = explanation(Kind::Box, box);
        const std::string_view races =
            std::string_view(text).substr(std::min(text.find("Csak"), text.size()));
        for (int r = 0; r < kRaceCount; ++r) {
            SCOPED_TRACE(std::string(kTraitCaptions[static_cast<std::size_t>(t)]) + " under " +
                         std::string(kRaceNames[static_cast<std::size_t>(r)]) + ": " + text);
            fresh(r);
            // The races a trait names are the ones that offer it.
            if (races.find("választhatja") != std::string_view::npos) {
                EXPECT_EQ(races.find(kRaceNames[static_cast<std::size_t>(r)]) !=
                              std::string_view::npos,
                          visible(box));
            }
            if (!visible(box)) continue;

            const Values before = values();
            play("click CheckBox" + std::to_string(box));
            const Values after = values();
            for (std::size_t i = 0; i < elements.size(); ++i) {
                const Element& e = elements[i];
                const std::vector<Claim> claims = claimsAbout(text, e);
                for (const Claim& c : claims) expectHolds(c, e, before[i], after[i], after);
                if (before[i] == after[i]) continue;

                EXPECT_FALSE(claims.empty()) << e.name() << " changes but is not named";
                if (claims.empty() || namedWithNumber(claims)) continue;
                // Named without a number: a derived value computed again by its rule. One that
                // follows a statistic comes out as the "+" or "-" button would make it.
                EXPECT_TRUE(e.type == Type::Secondary || e.type == Type::Skill) << e.name();
                for (const Claim& c : claims) {
                    EXPECT_TRUE(c.kind == Claim::Kind::Follows)
                        << e.name() << " changes; named without its change or its rule";
                    if (!c.follows) continue;
                    const auto s = static_cast<std::size_t>(index(*c.follows));
                    auto targets = before.stats;
                    targets[s] = after.stats[s];
                    fresh(r);
                    if (moveTo(targets)) {
                        EXPECT_EQ(valueOf(sheet(), e), after[i]) << e.name();
                    }
                }
            }
        }
    }
}

// --- Races ------------------------------------------------------------------------------------

TEST_F(Explanations, EveryRaceNamesWhereItDiffersFromEmber) {
    const std::vector<Element> elements = Element::all();
    fresh(index(Race::Ember));
    const Values ember = values();
    for (int r = 0; r < kRaceCount; ++r) {
        const std::string text = explanation(Kind::RaceItem, r);
        SCOPED_TRACE(std::string(kRaceNames[static_cast<std::size_t>(r)]) + ": " + text);
        fresh(r);
        const Values race = values();
        std::vector<bool> offered;
        for (int t = 0; t < kTraitCount; ++t) offered.push_back(visible(kFirstTraitBox + t));

        // The derived values are held against an Ember with the race's statistics, so that only
        // the race's own differences remain.
        fresh(index(Race::Ember));
        ASSERT_TRUE(moveTo(race.stats));
        const Values equal = values();

        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Element& e = elements[i];
            const bool derived = e.type == Type::Secondary || e.type == Type::Skill;
            const std::string& usual = derived ? equal[i] : ember[i];
            const std::vector<Claim> claims = claimsAbout(text, e);
            for (const Claim& c : claims) expectHolds(c, e, usual, race[i], race);
            if (usual != race[i]) {
                EXPECT_TRUE(namedWithNumber(claims)) << e.name() << " differs but is not named";
            }
        }
        // The traits it names are offered.
        for (int t = 0; t < kTraitCount; ++t)
            if (text.find(kTraitCaptions[static_cast<std::size_t>(t)]) != std::string::npos) {
                EXPECT_TRUE(offered[static_cast<std::size_t>(t)])
                    << kTraitCaptions[static_cast<std::size_t>(t)];
            }
    }
}

// --- Formulas ---------------------------------------------------------------------------------

TEST_F(Explanations, FormulasComputeTheValuesTheyExplain) {
    // Ember, whose derived values are the formulas alone, at the ends and the middle of 1..10.
    const std::array<std::array<std::int32_t, kStatCount>, 4> allocations{{
        {5, 5, 5, 5, 5, 5, 5},
        {1, 2, 3, 4, 10, 10, 10},
        {10, 10, 10, 5, 1, 1, 1},
        {7, 4, 2, 10, 5, 6, 5},
    }};
    for (const auto& stats : allocations) {
        fresh(index(Race::Ember));
        ASSERT_TRUE(moveTo(stats));
        for (int i = 0; i < kSkillCount; ++i) {
            const EditId field = valueField(skillAt(i));
            const std::string text = explanation(Kind::Value, field.n);
            const auto formula = formulaAfterEquals(text);
            ASSERT_TRUE(formula) << text;
            EXPECT_EQ((*formula)(stats), sheet().number(field)) << text;
        }
        for (int i = 0; i < kSecondaryCount; ++i) {
            const EditId field = valueField(static_cast<Secondary>(i));
            const std::string text = explanation(Kind::Value, field.n);
            if (const auto formula = formulaAfterEquals(text)) {
                EXPECT_EQ((*formula)(stats), sheet().number(field)) << text;
            }
        }
    }
}

// --- Words ------------------------------------------------------------------------------------

// English words that would betray a text left untranslated.
constexpr std::string_view kEnglish[] = {
    "the",       "and",      "of",           "with",      "to",     "for",      "points",
    "point",     "skill",    "skills",       "trait",     "traits", "value",    "values",
    "race",      "races",    "tag",          "tagged",    "level",  "strength", "perception",
    "endurance", "charisma", "intelligence", "dexterity", "luck",   "bonus",    "resistance",
    "armour",    "armor",    "poison",       "radiation", "immune", "variable", "hit",
    "action",    "carrying", "critical",     "healing",   "chance", "rate",     "not",
};

std::vector<std::string> lowerWords(std::string_view text) {
    std::vector<std::string> list;
    std::string word;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80) {
            word += static_cast<char>(u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u);
        } else if (!word.empty()) {
            list.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) list.push_back(word);
    return list;
}

TEST(ExplanationWords, EveryControlHasOneToThreeHungarianSentences) {
    std::vector<layout::Control> controls;
    for (const layout::Placed& p : layout::readingOrder()) controls.push_back(p.control);
    controls.push_back({Kind::RaceItem, kNoRace}); // the race group
    for (const layout::Control& c : controls) {
        const std::string text = explanation(c.kind, c.n);
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(c.n) + ": " +
                     text);
        EXPECT_FALSE(text.empty());
        for (const std::string& word : lowerWords(text)) {
            const bool english =
                std::find(std::begin(kEnglish), std::end(kEnglish), word) != std::end(kEnglish);
            EXPECT_FALSE(english) << "English word: " << word;
        }
        std::size_t sentences = 0;
        for (std::size_t at = text.find(". "); at != std::string::npos;
             at = text.find(". ", at + 1))
            ++sentences;
        EXPECT_TRUE(text.ends_with("."));
        EXPECT_LE(sentences + 1, 3u);
    }
    // A control that is not there has none.
    EXPECT_EQ(explanation(Kind::Box, kCheckBoxCount + 1), "");
    EXPECT_EQ(explanation(Kind::Button, 0), "");
    EXPECT_EQ(explanation(Kind::RaceItem, kRaceCount), "");
}

} // namespace
} // namespace duskarn::testing
