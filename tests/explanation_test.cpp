// The explanations of the window's controls: what acting on a control would change, held against
// the real click in every state random play reaches and in a table of states that matter; and
// every text short, Hungarian and free of formula syntax.

#include "layout/explanation_phrases.h"
#include "layout/explanations.h"
#include "phrases.h"
#include "play.h"
#include "rules/traits/trait_table.h"
#include "sheet/texts.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <tuple>

namespace duskarn::testing {
namespace {

using layout::Explainer;
using layout::explanation;
using layout::Kind;

constexpr std::string_view kArrow = " \u2192 ";

// --- What a click would change ------------------------------------------------------------------

// Every control a player acts with: the buttons, the boxes and the race items.
std::vector<layout::Control> actingControls() {
    std::vector<layout::Control> controls;
    for (int n = 1; n <= kButtonCount; ++n) controls.push_back({Kind::Button, n});
    for (int n = 1; n <= kCheckBoxCount; ++n) controls.push_back({Kind::Box, n});
    for (int r = 0; r < kRaceCount; ++r) controls.push_back({Kind::RaceItem, r});
    return controls;
}

std::string command(const layout::Control& c) {
    if (c.kind == Kind::Button) return "click Button" + std::to_string(c.n);
    if (c.kind == Kind::Box) return "click CheckBox" + std::to_string(c.n);
    return "race " + std::to_string(c.n);
}

class PreviewText : public Play {
protected:
    // "Most: …" for a control now, with every change or as a tooltip shows it.
    std::string now(const layout::Control& c,
                    layout::ChangeDetail detail = layout::ChangeDetail::Complete) {
        const std::string text = explainer.explain(driver.generator(), c.kind, c.n, detail);
        const auto at = text.find("Most: ");
        return at == std::string::npos ? std::string{} : text.substr(at);
    }

    // The preview's text against the real click: every changed field is named with its old and
    // new text (a skill may be in a phrase of many moving alike), and no change reads as none.
    void expectMatchesTheClick(const layout::Control& c) {
        const std::string text = now(c);
        SCOPED_TRACE(command(c) + ": " + text);
        ASSERT_TRUE(text.starts_with("Most: ") && text.ends_with("."));
        // The real click on a twin of the sheet.
        SheetDriver clicked;
        clicked.generator().sheet().copyFrom(sheet());
        clicked.run(command(c), sink);
        const Sheet& after = clicked.generator().sheet();
        bool changed = after.raceIndex() != sheet().raceIndex();
        for (int n = 1; n <= kEditCount; ++n) {
            const std::string_view from = sheet().text({n}), to = after.text({n});
            if (from == to) continue;
            changed = true;
            // Negative numbers read with the minus sign of typesetting.
            const auto shown = [](std::string_view t) {
                return t.size() > 1 && t.front() == '-' ? "\u2212" + std::string(t.substr(1))
                                                        : std::string(t);
            };
            if (text.find(shown(from) + std::string(kArrow) + shown(to)) != std::string::npos)
                continue;
            // A skill moving with many others by the same amount is named in their phrase.
            const int skill = n - valueField(skillAt(0)).n;
            ASSERT_TRUE(skill >= 0 && skill < kSkillCount)
                << "Edit" << n << " " << from << " → " << to << " is not named";
            const std::int32_t amount = parseInt(to) - parseInt(from);
            const std::string signedAmount =
                amount > 0 ? "+" + std::to_string(amount) : "\u2212" + std::to_string(-amount);
            const std::string name(fieldLabel(captionField(skillAt(skill))));
            EXPECT_TRUE(text.find(name) != std::string::npos ||
                        text.find("minden képzettség") != std::string::npos)
                << name;
            EXPECT_TRUE(holds(text, signedAmount)) << name << " " << signedAmount;
        }
        for (int n = 1; n <= kCheckBoxCount; ++n) {
            if (sheet().boxState({n}) == after.boxState({n})) continue;
            changed = true;
            const std::string_view name =
                isTagBox({n}) ? fieldLabel(captionField(taggedSkill({n})))
                              : kTraitCaptions[static_cast<std::size_t>(index(boxTrait({n})))];
            EXPECT_TRUE(holds(text, std::string(name))) << "CheckBox" << n;
        }
        for (int i = 0; i < kCounterCount; ++i)
            if (i < static_cast<int>(Counter::SkillPointsPerLevelWorking))
                changed = changed || after.counter(static_cast<Counter>(i)) !=
                                         sheet().counter(static_cast<Counter>(i));
        EXPECT_EQ(text.starts_with("Most: semmi sem változik"), !changed);
        // A click that changes nothing says why.
        if (!changed) {
            EXPECT_TRUE(holds(text, "semmi sem változik, mert ")) << text;
        }
    }

    Explainer explainer;
    std::string sink;
};

TEST_F(PreviewText, NamesEveryChangeOfTheRealClickInEveryStateRandomPlayReaches) {
    std::mt19937 random(20261217);
    const std::vector<layout::Control> controls = actingControls();
    for (int step = 0; step < 300 && !HasFailure(); ++step) {
        for (const layout::Control& c : controls) expectMatchesTheClick(c);
        const layout::Control& next =
            controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(random)];
        play(command(next));
        if (step % 60 == 59) play("menu new");
    }
}

std::vector<std::string> split(std::string_view text, std::string_view by) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(by, at);
        pieces.emplace_back(text.substr(at, end - at));
        if (end == std::string_view::npos) return pieces;
        at = end + by.size();
    }
}

std::size_t wordsIn(const std::string& text) {
    std::istringstream words(text);
    return static_cast<std::size_t>(std::distance(std::istream_iterator<std::string>(words), {}));
}

// Whether a piece of the short text says what the complete text says: a phrase of it, or one of
// the short text's summaries of its phrases.
bool summarises(const std::string& piece, const std::string& complete) {
    if (complete.find(piece) != std::string::npos) return true;
    // Skills moving alike, by their number ("5 képzettség −10"): the complete text names as many
    // in the phrase that ends in that change.
    if (const std::size_t word = piece.find(" képzettség ");
        word != std::string::npos && std::isdigit(static_cast<unsigned char>(piece.front()))) {
        const std::string change = piece.substr(word + std::string_view(" képzettség").size());
        for (auto end = complete.find(change); end != std::string::npos;
             end = complete.find(change, end + 1)) {
            if (end + change.size() < complete.size() &&
                std::string_view(",;.").find(complete[end + change.size()]) == std::string::npos)
                continue;
            // The names before the change: "A és B", and each name before it that holds no
            // number (the phrase before ends in one).
            const std::size_t start = complete.rfind("; ", end);
            const std::size_t from = start == std::string::npos ? complete.find(": ") + 2 : start + 2;
            const std::vector<std::string> pieces = split(complete.substr(from, end - from), ", ");
            if (pieces.back().find(" és ") == std::string::npos) continue;
            std::size_t names = 2;
            for (auto it = pieces.rbegin() + 1; it != pieces.rend(); ++it, ++names)
                if (it->find_first_of("0123456789") != std::string::npos) break;
            if (std::to_string(names) == piece.substr(0, word)) return true;
        }
        return false;
    }
    if (piece.starts_with("még ") || piece == "nincs több szabad megjelölés") {
        const std::string left =
            piece == "nincs több szabad megjelölés" ? "0" : piece.substr(5, piece.find(' ', 5) - 5);
        return holds(complete, "szabad megjelölés") &&
               (complete.find(std::string(kArrow) + left + ",") != std::string::npos ||
                complete.find(std::string(kArrow) + left + ";") != std::string::npos ||
                complete.find(std::string(kArrow) + left + ".") != std::string::npos);
    }
    if (piece.starts_with("minden képesség ")) {
        for (Stat s : kStats)
            if (!holds(complete, std::string(layout::explain::nameOf(s)) + " ")) return false;
        return true;
    }
    if (piece == "a többi jellemvonás eltűnik (nincs több szabad hely)" ||
        piece == "ez a második jellemvonás (a többi eltűnik)")
        return holds(complete, "eltűnik: ") && holds(complete, "választható jellemvonás 1 → 0");
    if (piece.starts_with("a többi képzettség újra megjelölhető (még ")) {
        const std::string free = piece.substr(piece.find("(még ") + 6, 1);
        return holds(complete, "megjelenik: ") &&
               holds(complete, "szabad megjelölés 0 " + std::string(kArrow.substr(1)) + free);
    }
    if (piece.ends_with(" újra megjelölhető"))
        return holds(complete, "megjelenik: ") && holds(complete, "szabad megjelölés");
    if (piece == "a többi jellemvonás újra választható")
        return holds(complete, "megjelenik: ") && holds(complete, "választható jellemvonás 0 → ");
    if (piece.ends_with(" megjelölve")) return holds(complete, "bejelölve: ");
    return false;
}

// The tooltip's short text against the complete one, in the states random play reaches: it
// keeps to the word limit, names every loss, and says nothing the complete text does not.
TEST_F(PreviewText, TheShortTextKeepsToItsWordsNamesEveryLossAndInventsNothing) {
    std::mt19937 random(17);
    const std::vector<layout::Control> controls = actingControls();
    for (int step = 0; step < 250 && !HasFailure(); ++step) {
        for (const layout::Control& c : controls) {
            const std::string complete = now(c), brief = now(c, layout::ChangeDetail::Short);
            SCOPED_TRACE(command(c) + ": " + complete);
            // The losses are never left out, and do not count.
            const std::string lossless =
                brief.starts_with("Most: elvész: ")
                    ? "Most: " + brief.substr(std::min(brief.find("; "), brief.size() - 1) + 2)
                    : brief;
            EXPECT_LE(wordsIn(lossless), layout::kShortWords) << brief;
            // The boxes the complete text unticks: the names after "jelölés levéve: ", up to
            // the next phrase.
            for (const std::string& group : split(complete, "; ")) {
                bool lost = false;
                for (std::string piece : split(group, ", ")) {
                    if (piece.starts_with("jelölés levéve: ")) {
                        lost = true;
                        piece = piece.substr(piece.find(": ") + 2);
                        EXPECT_TRUE(brief.starts_with("Most: elvész: ")) << brief;
                    } else if (piece.find(": ") != std::string::npos ||
                               piece.find(kArrow) != std::string::npos) {
                        lost = false;
                    }
                    if (!lost) continue;
                    for (std::string name : split(piece, " és ")) {
                        if (name.ends_with(".")) name.pop_back();
                        EXPECT_TRUE(holds(brief, name)) << name << " in " << brief;
                    }
                }
            }
            if (complete.find("címsor ") != std::string::npos) {
                EXPECT_TRUE(holds(brief, "a címsor szövege")) << brief;
            }
            std::string body = brief.substr(std::string_view("Most: ").size());
            body.pop_back();                                 // the full stop
            body = body.substr(0, body.find("és további ")); // the tally counts, names nothing
            for (const std::string& group : split(body, "; ")) {
                for (std::string piece : split(group, ", ")) {
                    if (group.starts_with("elvész: ") || piece.starts_with("és további ")) continue;
                    for (std::string_view added : {" (megjelölve)", " (a jellemvonásaival)"})
                        if (piece.ends_with(added)) piece.resize(piece.size() - added.size());
                    EXPECT_TRUE(summarises(piece, complete)) << piece;
                }
            }
            // Every trait that vanishes or appears is named, or all the others go at once.
            for (const std::string& group : split(complete, "; "))
                for (const std::string& piece : split(group, ", "))
                    for (std::string_view what : {"eltűnik: ", "megjelenik: "}) {
                        if (!piece.starts_with(what)) continue;
                        for (std::string name : split(piece.substr(what.size()), " és ")) {
                            if (name.ends_with(".")) name.pop_back();
                            const bool trait =
                                std::find(kTraitCaptions.begin(), kTraitCaptions.end(), name) !=
                                kTraitCaptions.end();
                            const bool asAWhole = holds(brief, "a többi jellemvonás") ||
                                                  holds(brief, "(a többi eltűnik)") ||
                                                  holds(brief, "(a jellemvonásaival)");
                            if (trait && !asAWhole) {
                                EXPECT_TRUE(holds(brief, name)) << name << " in " << brief;
                            }
                        }
                    }
            // Limits read as changes, and the clicked box is not announced.
            EXPECT_TRUE(lacks(brief, "legalább")) << brief;
            EXPECT_TRUE(lacks(brief, "bejelölve")) << brief;
        }
        play(command(
            controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(random)]));
        if (step % 50 == 49) play("menu new");
    }
}

// A box the short text names is not counted again among the rest: Lapátkezű with three tags
// held ticks Ökölharc, which also appears and is locked; no other box changes.
TEST_F(PreviewText, TheShortTextCountsEachLeftOutBoxOnce) {
    play("race 2; click CheckBox1; click CheckBox2; click CheckBox3");
    const std::string complete = now({Kind::Box, 41});
    ASSERT_TRUE(holds(complete, "megjelenik: Ökölharc"));
    const std::string brief = now({Kind::Box, 41}, layout::ChangeDetail::Short);
    EXPECT_TRUE(holds(brief, "az Ökölharc megjelölve")) << brief;
    EXPECT_TRUE(lacks(brief, "jelölőnégyzet")) << brief;
}

struct Case {
    const char* name;
    const char* script; // the state
    layout::Control control;
    std::vector<const char*> says;
    std::vector<const char*> never = {}; // what would be false there
};

// The short text in the states the player meets most: what the click does comes first, in a
// few words.
TEST_F(PreviewText, TheShortTextSaysFirstWhatTheClickDoes) {
    const Case cases[] = {
        {"a tag",
         "",
         {Kind::Box, 9},
         {"Most: Lopózás 20 → 40 (megjelölve); még 2 megjelölés szabad."}},
        {"the last tag",
         "click CheckBox1; click CheckBox2",
         {Kind::Box, 9},
         {"Most: Lopózás 20 → 40 (megjelölve); nincs több szabad megjelölés."}},
        {"a tag released",
         "click CheckBox1",
         {Kind::Box, 1},
         {"Most: elvész: a Kis fegyverhasználat megjelölése"}},
        {"traits that vanish with a raise",
         "race 1",
         {Kind::Button, 6},
         {"eltűnik: Cingár és Áldott"}},
        {"the second trait: its gist first, then that it is the second",
         "click CheckBox21",
         {Kind::Box, 25},
         {"Most: Kezdő érték", "; ez a második jellemvonás (a többi eltűnik)"},
         {"választható jellemvonás 1 → 0", "nincs több szabad hely"}},
        {"Áldott's gist first",
         "",
         {Kind::Box, 35},
         {"Most: minden képesség +1 (nem váltható vissza karakterpontra); "}},
        {"a limit as a change", "", {Kind::Box, 21}, {"az Erő alsó határa 1 → 3"}},
        {"a tag released from full tags brings the others back",
         "click CheckBox1; click CheckBox2; click CheckBox3",
         {Kind::Box, 1},
         {"a többi képzettség újra megjelölhető (még 1 megjelölés szabad)"},
         {"érték"}},
        {"Jó természetű: skills moving alike, gains first, many by their number",
         "",
         {Kind::Box, 30},
         {"Most: Elsősegély, Doktor / orvoslás, Beszéd és Üzletelés +20, 5 képzettség −10"}},
        {"releasing Áldott locks nothing",
         "click CheckBox35",
         {Kind::Box, 35},
         {"minden képesség −1"},
         {"nem váltható vissza"}},
        {"a race", "", {Kind::RaceItem, 6}, {"Most: faj Ember → Robot (a jellemvonásaival); "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver.run("restart", sink);
        play(c.script);
        const std::string brief = now(c.control, layout::ChangeDetail::Short);
        for (const char* phrase : c.says) EXPECT_TRUE(holds(brief, phrase)) << brief;
        for (const char* phrase : c.never) EXPECT_TRUE(lacks(brief, phrase));
    }
}

TEST_F(PreviewText, ReadsAsThePlayerNeedsInStatesThatMatter) {
    const Case cases[] = {
        {"a tagged Tudományok loses tag and Képzett under Lapátkezű",
         "race 2; click CheckBox34; click CheckBox13",
         {Kind::Box, 41},
         {"Tudományok 50 → 0", "bejelölve: Ökölharc és Lapátkezű", "nem választható: Ökölharc"}},
        {"Ügyesség above 10 leaves Akció Pontok as they are",
         "race 4; click Button6; click Button6; click Button6; click Button6; click Button6",
         {Kind::Button, 6},
         {"Ügyesség 11 → 12", "elosztható karakterpont 1 → 0"}},
        {"Tagbaszakadt under Robot: hit points stay variable",
         "race 6",
         {Kind::Box, 21},
         {"Erő 7 → 9", "az Erő alsó határa 7 → 9", "Akció Pontok 7 → 5"}},
        {"Áldott wipes the other trait's adjustments",
         "click CheckBox25",
         {Kind::Box, 35},
         {"Kezdő érték 15 → 12", "Alap páncélszint 0 → 6", "minden képesség alsó határa 1 → 2"}},
        {"a race change clears traits and tags",
         "click CheckBox21; click CheckBox2; click CheckBox9",
         {Kind::RaceItem, 1},
         {"faj Ember → Ghoul", "jelölés levéve: Nagy fegyverhasználat, Lopózás és Tagbaszakadt",
          "választható jellemvonás 1 → 2"}},
        {"no points left",
         "click Button1; click Button1; click Button1; click Button1; click Button1",
         {Kind::Button, 2},
         {"Most: semmi sem változik, mert nincs elosztható karakterpont."}},
        {"at the race's maximum",
         "race 6; click Button7",
         {Kind::Button, 7},
         {"Most: semmi sem változik, mert a Szerencse már a maximumán van."}},
        {"at the minimum", "", {Kind::Button, 8 + 3}, {"Karizma 5 → 4"}},
        // A trait carries a statistic past its race's limit: it is not "at" it.
        {"past the maximum: Kutya with Áldott",
         "race 5; click CheckBox35",
         {Kind::Button, 5},
         {"mert az Intelligencia (4) már a maximuma (3) fölött van."},
         {"maximumán"}},
        {"past the minimum: Ghoul with Technomágus",
         "race 1; click Button9; click CheckBox38",
         {Kind::Button, 9},
         {"mert az Érzékelés (3) már a minimuma (4) alatt van."},
         {"minimumán"}},
        // A box out of reach says which rule put it there.
        {"Lapátkezű holds the Ökölharc tag",
         "race 2; click CheckBox41",
         {Kind::Box, 4},
         {"mert a Lapátkezű miatt a megjelölése nem vehető le."}},
        {"the race does not offer it", "", {Kind::Box, 47}, {"mert a faj nem kínálja."}},
        {"the selected race",
         "race 3",
         {Kind::RaceItem, 3},
         {"Most: semmi sem változik, mert már ez a faj van kiválasztva."}},
        {"no tag left",
         "click CheckBox1; click CheckBox2; click CheckBox3",
         {Kind::Box, 4},
         {"Most: semmi sem változik"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.run("restart", sink);
        play(c.script);
        const std::string text = now(c.control);
        for (const char* phrase : c.says) EXPECT_TRUE(holds(text, phrase)) << text;
        for (const char* phrase : c.never) EXPECT_TRUE(lacks(text, phrase));
        expectMatchesTheClick(c.control);
    }
}

// A fixed sentence and a state that puts its claim to the test: after the script, the field (or
// box) shows what the sentence says it will.
struct Claim {
    layout::Control explained;
    const char* says;
    const char* script;
    const char* element; // EditN or CheckBoxN (its visibility: "shown" or "hidden")
    const char* shows;
};

TEST_F(PreviewText, FixedSentencesHoldInTheStatesThatTestThem) {
    const Claim claims[] = {
        // Releasing a trait resets to the race's start: spent points come back.
        {{Kind::EditableHeading, 93},
         "az elosztott karakterpontok visszakerülnek",
         "click Button1; click Button1; click CheckBox29; click CheckBox29",
         "Edit23",
         "5"},
        // A Robot's Hit points per level is "0" until Endurance changes, then its table.
        {{Kind::Value, 52}, "Robot 0, amíg az Állóképesség nem változik", "race 6", "Edit52", "0"},
        {{Kind::Value, 52},
         "Robot 0, amíg az Állóképesség nem változik",
         "race 6; click Button3",
         "Edit52",
         "7"},
    };
    // What the traits say is held against the rules in every state by the claims' own test.
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.script);
        EXPECT_TRUE(holds(explanation(c.explained.kind, c.explained.n), c.says))
            << explanation(c.explained.kind, c.explained.n);
        driver.run("restart", sink);
        play(c.script);
        const std::string element = c.element;
        if (element.starts_with("CheckBox"))
            EXPECT_EQ(visible(std::stoi(element.substr(8))) ? "shown" : "hidden",
                      std::string(c.shows));
        else
            EXPECT_EQ(text(std::stoi(element.substr(4))), c.shows);
    }
    // The sentences they replace claimed what the rules do not do.
    EXPECT_TRUE(lacks(explanation(Kind::EditableHeading, 93), "a pontok"));
    EXPECT_TRUE(lacks(explanation(Kind::Box, 47), "ez a többlet nem lehet"));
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
    "now",       "none",     "preview",      "undo",      "true",   "false",    "null",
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

// The text without the sheet's own captions and fixed words ("HP / Szint", "0/40"), which
// the window shows as they are.
std::string withoutSheetTexts(std::string text) {
    std::vector<std::string> own;
    for (int n = 1; n <= kEditCount; ++n) own.emplace_back(fieldLabel({n}));
    for (std::string_view w : {"0/0", "0/40"}) own.emplace_back(w);
    for (const std::string& o : own) {
        if (o.empty()) continue;
        for (auto at = text.find(o); at != std::string::npos; at = text.find(o, at))
            text.erase(at, o.size());
    }
    return text;
}

void expectPlayerReadable(const std::string& text) {
    for (const std::string& word : lowerWords(text))
        EXPECT_EQ(std::find(std::begin(kEnglish), std::end(kEnglish), word), std::end(kEnglish))
            << "English word: " << word;
    const std::string plain = withoutSheetTexts(text);
    for (const char* formula : {"/", "=", "*", "_", "::", "Edit", "CheckBox", "Button"})
        EXPECT_TRUE(lacks(plain, formula)) << "'" << formula << "' in " << text;
}

TEST(ExplanationWords, EveryControlHasOneOrTwoShortHungarianSentences) {
    std::vector<layout::Control> controls;
    for (const layout::Placed& p : layout::readingOrder()) controls.push_back(p.control);
    controls.push_back({Kind::RaceItem, kNoRace}); // the race group
    for (const layout::Control& c : controls) {
        const std::string text = explanation(c.kind, c.n);
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(c.n) + ": " +
                     text);
        EXPECT_FALSE(text.empty());
        expectPlayerReadable(text);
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

// A trait's sentence names every statistic and skill its row changes, one by one or as "minden",
// so that a new term in the table cannot go unexplained.
// A suffix takes the vowels of the numeral's last spoken word: tizenöt, harminc, száz, ezer.
TEST(ExplanationWords, NumbersTakeTheSuffixTheirLastWordAsks) {
    using namespace layout::explain;
    const std::tuple<std::int32_t, const char*, const char*, const char*> cases[] = {
        {1, "1-től", "1-szer", "1-szerese"},
        {3, "3-tól", "3-szor", "3-szorosa"},
        {5, "5-től", "5-ször", "5-szöröse"},
        {6, "6-tól", "6-szor", "6-szorosa"},
        {9, "9-től", "9-szer", "9-szerese"},
        {10, "10-től", "10-szer", "10-szerese"},
        {11, "11-től", "11-szer", "11-szerese"},
        {15, "15-től", "15-ször", "15-szöröse"},
        {20, "20-tól", "20-szor", "20-szorosa"},
        {25, "25-től", "25-ször", "25-szöröse"},
        {30, "30-tól", "30-szor", "30-szorosa"},
        {40, "40-től", "40-szer", "40-szerese"},
        {80, "80-tól", "80-szor", "80-szorosa"},
        {100, "100-tól", "100-szor", "100-szorosa"},
        {1000, "1000-től", "1000-szer", "1000-szerese"},
        {10000, "10\u00a0000-től", "10\u00a0000-szer", "10\u00a0000-szerese"},
    };
    for (const auto& [n, from, times, multiple] : cases) {
        EXPECT_EQ(fromNumber(n), from);
        EXPECT_EQ(timesNumber(n), times);
        EXPECT_EQ(multipleOf(n), multiple);
    }
    // Five digits and more are grouped by threes.
    // A name takes the suffix its last vowel asks.
    EXPECT_EQ(fromName("Érzékelés"), "az Érzékeléstől");
    EXPECT_EQ(fromName("Karizma"), "a Karizmától");
    EXPECT_EQ(fromName("Erő"), "az Erőtől");
    EXPECT_EQ(fromName("Szerencse"), "a Szerencsétől");
    EXPECT_EQ(number(9999), "9999");
    EXPECT_EQ(number(-524288), "\u2212524\u00a0288");
    EXPECT_EQ(number(1000000), "1\u00a0000\u00a0000");
}

TEST(ExplanationWords, ATraitNamesEveryStatisticAndSkillItsRowChanges) {
    const auto mentions = [](const std::string& text, std::string_view name, const char* all) {
        return text.find(name) != std::string::npos ||
               text.find(std::string("inden ") + all) != std::string::npos;
    };
    for (int i = 0; i < kTraitCount; ++i) {
        const TraitRow& row = traitRow(traitAt(i));
        const std::string text = explanation(Kind::Box, traitBox(row.trait).n);
        SCOPED_TRACE(text);
        for (Stat s : kStats) {
            if (row.stat(s) != 0) {
                EXPECT_TRUE(mentions(text, layout::explain::nameOf(s), "képesség"))
                    << layout::explain::nameOf(s);
            }
        }
        for (int k = 0; k < kSkillCount; ++k) {
            if (row.skill(skillAt(k)) != 0) {
                EXPECT_TRUE(mentions(text, layout::explain::nameOf(skillAt(k)), "képzettség"))
                    << layout::explain::nameOf(skillAt(k));
            }
        }
    }
}

TEST_F(PreviewText, EveryPreviewReadsAsHungarian) {
    for (const char* state : {"", "race 4; click CheckBox42", "race 6; click CheckBox47",
                              "click CheckBox35; click CheckBox21"}) {
        driver.run("restart", sink);
        play(state);
        for (const layout::Control& c : actingControls()) expectPlayerReadable(now(c));
    }
}

} // namespace
} // namespace duskarn::testing
