// The character text: the choices that rebuild a sheet, written by the core and opened by it
// strictly. Random walks with undo, redo and typing check that the text always rebuilds the sheet
// exactly; tables check what it leaves out and what the opener refuses. A random character is a
// choice like any other: complete, legal, one step, and its text rebuilds it.

#include "phrases.h"
#include "play.h"
#include "walk.h"

#include "generator/character_input.h"
#include "generator/character_link.h"
#include "generator/character_text.h"
#include "generator/random_character.h"
#include "generator/table_lines.h"
#include "rules/traits/trait_rule.h"

#include <random>
#include <set>
#include <sstream>

namespace duskarn::testing {
namespace {

// The choice lines of a character text: its lines after the header and the identity, and
// before the character at the table, joined by "; ".
std::string choiceLines(std::string_view text) {
    std::string lines;
    std::istringstream in{std::string(text)};
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, kCharacterHeader);
    while (std::getline(in, line))
        if (!line.starts_with(kIdentityLine) && !isTableLine(line))
            lines += (lines.empty() ? "" : "; ") + line;
    return lines;
}

// The dump of a fresh driver that played the text, without its message boxes.
std::string replayed(const std::string& text) {
    SheetDriver fresh;
    std::istringstream in(text + "dump\n");
    std::ostringstream out, err;
    EXPECT_EQ(fresh.runAll(in, out, err), 0) << err.str();
    EXPECT_TRUE(fresh.messages().empty()) << "a character's choices show no message box";
    std::string dump = out.str();
    return withoutMessages(dump.substr(0, dump.size() - 1));
}

// The walks play the character at the table too: its lines mixed in with the choices, each
// one step that undo takes back, and the text carries what they left.
TEST(CharacterText, RandomWalksWithUndoRedoAndTypingRebuildTheSheetExactly) {
    const std::string tableLines[] = {"hp 17", "hp -2", "xp 350", "level 3", "money 120",
                                      "item Vadászpuska | 1 | 3d6, 20 m", "item Kötél | 2 |",
                                      "note A romok alatt egy ajtó.", "note", "hpmax 40"};
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Walk walk(seed);
        std::mt19937 random(seed);
        for (int i = 0; i < 800 && !::testing::Test::HasFailure(); ++i) {
            const int roll = std::uniform_int_distribution<int>(0, 99)(random);
            const std::string line =
                roll < 12   ? "undo"
                : roll < 17 ? "redo"
                : roll < 20 ? "type Kovács Ödön " + std::to_string(i % 3)
                : roll < 25 ? tableLines[std::size_t(i) % std::size(tableLines)]
                            : walk.randomAction();
            walk.run(line);
            if (walk.driver.generator().closed()) walk.run("restart");
            if (i % 10 != 0) continue;
            SCOPED_TRACE("after " + std::to_string(i) + " lines, the last " + line);
            const std::string text = characterText(walk.driver.generator());
            ASSERT_EQ(replayed(text), withoutMessages(walk.dump())) << text;
            const std::string lines = choiceLines(text);
            const auto count = lines.empty() ? 0 : std::count(lines.begin(), lines.end(), ';') + 1;
            const auto heading = lines.find("type ") == std::string::npos ? 0 : 1;
            EXPECT_LE(static_cast<std::size_t>(count - heading),
                      walk.driver.generator().history()->choices().size());
        }
    }
}

// What the program writes it opens again, however long: a long walk of clicks within one race,
// which rarely comes back to a sheet it left, and the longest name of four-byte characters.
TEST(CharacterText, ALongWayAndTheLongestNameOpenAgainAsTextAndLink) {
    SheetDriver driver;
    std::mt19937 random(11);
    std::string ignored;
    for (int i = 0; i < 12000; ++i) {
        const int n = std::uniform_int_distribution<int>(1, kButtonCount + kCheckBoxCount)(random);
        driver.run(n <= kButtonCount ? "click Button" + std::to_string(n)
                                     : "click CheckBox" + std::to_string(n - kButtonCount),
                   ignored);
    }
    std::string name;
    for (std::size_t i = 0; i < limits::kHeadingCharacters; ++i) name += "\xF0\x9F\x98\x80";
    ASSERT_EQ(driver.run("type " + name, ignored), "");
    const std::string text = characterText(driver.generator());
    EXPECT_GT(text.size(), 20'000u) << "the walk should leave a long way";
    EXPECT_LE(text.size(), limits::kTextBytes);
    SheetDriver fromText;
    ASSERT_EQ(openCharacter(fromText.generator(), text), "");
    EXPECT_EQ(fromText.dump(), driver.dump());
    const std::string fragment = linkFragment(text);
    EXPECT_LE(fragment.size(), limits::kLinkBytes);
    SheetDriver fromLink;
    ASSERT_EQ(openCharacterLink(fromLink.generator(), fragment), "");
    EXPECT_EQ(fromLink.dump(), driver.dump());
}

TEST(CharacterText, LeavesOutWhatWasUndoneChangedNothingOrCameBack) {
    const struct {
        const char* script;
        const char* lines;
    } cases[] = {
        {"click Button1; click Button2; undo", "click Button1"},
        {"click Button1; undo; redo", "click Button1"},
        {"race 3; click CheckBox13; click CheckBox13", "race 3"},
        {"menu save; menu about; race 0; click Button1", "click Button1"},
        {"race 4; click Button2; race 4", "race 4; click Button2"},
        {"type A; click Button3; type Kovács Ödön", "click Button3; type Kovács Ödön"},
        {"type A; type Jellemvonások", ""},
        {"type  két szóköz ", "type  két szóköz "},
        {"type ", "type "},
    };
    for (const auto& c : cases) {
        SheetDriver driver;
        std::string printed;
        std::string_view script = c.script;
        while (!script.empty()) {
            const auto end = script.find("; ");
            ASSERT_EQ(driver.run(script.substr(0, end), printed), "") << c.script;
            script = end == std::string_view::npos ? "" : script.substr(end + 2);
        }
        const std::string text = characterText(driver.generator());
        EXPECT_EQ(choiceLines(text), c.lines) << c.script;
        EXPECT_EQ(replayed(text), withoutMessages(driver.dump())) << c.script;
    }
}

TEST(CharacterText, TheDriverPrintsItAsOneLineOfJson) {
    SheetDriver driver;
    std::string printed;
    ASSERT_EQ(driver.run("race 4", printed), "");
    ASSERT_EQ(driver.run("type \"Ödön\"", printed), "");
    ASSERT_EQ(driver.run("character", printed), "");
    const std::string identity(driver.generator().identity().digits());
    EXPECT_EQ(printed, "{\"character\": \"# Duskarn Karaktergenerátor 2.0 karakter\\n"
                       "# azonosító: " + identity + "\\nrace 4\\ntype \\\"Ödön\\\"\\n\"}\n");
    EXPECT_NE(driver.run("character now", printed), "");
}

class OpenCharacter : public Play {
protected:
    static std::string withHeader(std::string_view lines) {
        return std::string(kCharacterHeader) + "\n" + std::string(lines);
    }
    // Opens the text on the sheet as it stands: a refused one must change nothing at all.
    std::string open(const std::string& text) {
        const std::string before = driver.dump();
        std::string error = openCharacter(driver.generator(), text);
        if (!error.empty()) {
            EXPECT_EQ(driver.dump(), before) << "a refused text changed the sheet";
        }
        return error;
    }
};

TEST_F(OpenCharacter, RefusesABadTextNamingTheLineAndChangesNothing) {
    // A trait box the starting race does not offer, and a tag box past the three tags.
    int hidden = 1;
    while (visible(hidden)) ++hidden;
    const std::string hiddenBox = "click CheckBox" + std::to_string(hidden) + "\n";
    const std::string fourTags = "click CheckBox1\nclick CheckBox2\nclick CheckBox3\n"
                                 "click CheckBox4\n";
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"", "üres"},
        {"race 4\n", "1. sora nem „# Duskarn"},
        {"# Duskarn Karaktergenerátor 3.0 karakter\nrace 4\n", "1. sora a program egy másik"},
        {withHeader("race " + std::to_string(kRaceCount) + "\n"), "2. sora nem létező fajt"},
        {withHeader("race 04\n"), "2. sora hibás alakú"},
        {withHeader("race -1\n"), "2. sora hibás alakú"},
        {withHeader("race  1\n"), "2. sora hibás alakú"},
        {withHeader("click CheckBox 1\n"), "2. sora hibás alakú"},
        {withHeader("click Button15\n"), "2. sora nem létező gomb"},
        // No key types a control character into the heading; a link could not carry it either.
        {withHeader("race 1\ntype K\x7Fvn\n"), "3. sora vezérlőkaraktert"},
        {withHeader("type a\tb\n"), "2. sora vezérlőkaraktert"},
        {withHeader("click CheckBox0\n"), "2. sora nem létező gomb"},
        {withHeader("click  Button1\n"), "2. sora nem létező gomb"},
        {withHeader("click Button1 Button2\n"), "2. sora hibás alakú"},
        {withHeader(hiddenBox), "2. sora olyan jelölőnégyzetre"},
        {withHeader(fourTags), "5. sora olyan jelölőnégyzetre"},
        {withHeader("menu exit\n"), "2. sora a menüből csak"},
        {withHeader("menu save\n"), "2. sora a menüből csak"},
        {withHeader("menu about\n"), "2. sora a menüből csak"},
        {withHeader("click Button1\nundo\n"), "3. sora nem érvényes választás"},
        {withHeader("redo\n"), "2. sora nem érvényes választás"},
        {withHeader("restart\n"), "2. sora nem érvényes választás"},
        {withHeader("dump\n"), "2. sora nem érvényes választás"},
        {withHeader("character\n"), "2. sora nem érvényes választás"},
        {withHeader("preview click Button1\n"), "2. sora nem érvényes választás"},
        {withHeader("type\n"), "2. sora nem érvényes választás"},
        {withHeader(" click Button1\n"), "2. sora nem érvényes választás"},
        {withHeader("click Button1\nrace 9\n"), "3. sora nem létező fajt"},
        {withHeader(std::string("type a\0b\n", 9)), "2. sora NUL-karaktert"},
        {withHeader("type \xC3\n"), "2. sora nem érvényes UTF-8"},
        {withHeader("type \xED\xA0\x80\n"), "2. sora nem érvényes UTF-8"},
        {withHeader("type " + std::string(limits::kHeadingCharacters + 1, 'a') + "\n"),
         "2. sora túl hosszú nevet ad: a név legfeljebb 1000 jel"},
        {withHeader("type " + std::string(limits::kTextBytes, 'a')), "legfeljebb 512 KB"},
    };
    play("race 2; click Button3; click CheckBox5; type Régi");
    for (const auto& c : cases) {
        const std::string error = open(c.text);
        EXPECT_TRUE(holds(error, c.says))
            << "text: " << c.text.substr(0, 120) << "\nsaid: " << error;
    }
    EXPECT_TRUE(driver.messages().empty());
}

TEST_F(OpenCharacter, AGoodTextIsOneStepThatUndoTakesBack) {
    play("race 2; click Button3; click CheckBox5; type Régi");
    const std::string before = driver.dump();
    // Windows line ends, a byte order mark, comments and blank lines are all fine.
    const std::string text = "\xEF\xBB\xBF" + std::string(kCharacterHeader) +
                             "\r\n# a hős\r\nrace 4\r\n\r\nclick Button1\r\nclick CheckBox12\r\n"
                             "click Button8\r\nmenu new\r\nrace 5\r\nclick CheckBox3\r\n"
                             "type Kovács Ödön\r\n";
    ASSERT_EQ(open(text), "");
    const std::string opened = driver.dump();
    EXPECT_EQ(withoutMessages(opened), replayed(text));
    // The opened character is kept as the choices of its text, without what changed nothing.
    const std::string kept = characterText(driver.generator());
    // (The tag on CheckBox12 went: "Új karakter" leaves the same sheet without it.)
    EXPECT_EQ(choiceLines(kept), "race 4; click Button1; click Button8; "
                                 "menu new; race 5; click CheckBox3; type Kovács Ödön");
    play("undo");
    EXPECT_EQ(driver.dump(), before);
    play("redo");
    EXPECT_EQ(driver.dump(), opened);
    EXPECT_EQ(characterText(driver.generator()), kept);
}

TEST_F(OpenCharacter, AClosedWindowOpensNothing) {
    play("menu exit");
    EXPECT_NE(open(std::string(kCharacterHeader) + "\nrace 4\n"), "");
}

// --- Véletlen karakter --------------------------------------------------------------------------

class RandomCharacterTest : public Play {
protected:
    // What a player could still do with the character: the "+" buttons, tag boxes and trait
    // boxes that would change the sheet, as driver commands.
    std::vector<std::string> choicesLeft() {
        std::vector<std::string> left;
        SilentView view;
        const auto acts = [&](Action action) {
            Generator trial(view, driver.generator());
            const ChangeStamp before = trial.sheet().stamp();
            trial.play(action);
            return trial.sheet().stamp() != before;
        };
        for (int n = 1; n <= kStatCount; ++n)
            if (acts({Action::Kind::Button, n})) left.push_back("click Button" + std::to_string(n));
        const Sheet& s = sheet();
        int traits = 0;
        for (int n = 1; n <= kCheckBoxCount; ++n) traits += !isTagBox({n}) && s.checked(BoxId{n});
        for (int n = 1; n <= kCheckBoxCount; ++n) {
            const BoxId box{n};
            const bool room =
                isTagBox(box) ? s.counter(Counter::TagSlots) > 0 : traits < kTraitPicks;
            if (room && !s.checked(box) && s.visible(box) && s.enabled(box))
                left.push_back("click CheckBox" + std::to_string(n));
        }
        return left;
    }
};

TEST_F(RandomCharacterTest, ASeedGivesOneCompleteCharacterThatItsTextRebuilds) {
    const std::vector<std::string> seeds = {"0",  "1",    "2",         "7",
                                            "42", "1000", "123456789", "18446744073709551615"};
    std::set<std::string> characters;
    for (const std::string& seed : seeds) {
        SCOPED_TRACE("random " + seed);
        play("restart; race 3; click Button2; type Kovács");
        const std::string before = driver.dump();
        play("random " + seed);
        const std::string after = driver.dump();
        EXPECT_EQ(choicesLeft(), std::vector<std::string>{}) << "the character is not complete";
        EXPECT_EQ(std::string(sheet().text(kPointsField)), "0");
        const std::string text = characterText(driver.generator());
        EXPECT_EQ(withoutMessages(after), replayed(text));
        characters.insert(text);
        // The same seed, the same character, which changes nothing; and one step that undo
        // takes back.
        play("random " + seed);
        EXPECT_EQ(characterText(driver.generator()), text);
        play("undo");
        EXPECT_EQ(driver.dump(), before);
        play("redo");
        EXPECT_EQ(driver.dump(), after);
    }
    EXPECT_EQ(characters.size(), seeds.size()) << "two seeds gave the same character";
}

TEST_F(RandomCharacterTest, EveryRaceComesUpAndEveryCharacterIsComplete) {
    std::set<int> races;
    for (int seed = 0; seed < 200; ++seed) {
        play("restart; random " + std::to_string(seed));
        races.insert(sheet().raceIndex());
        ASSERT_EQ(choicesLeft(), std::vector<std::string>{}) << "random " << seed;
    }
    EXPECT_EQ(races.size(), static_cast<std::size_t>(kRaceCount));
}

TEST_F(RandomCharacterTest, ABadSeedIsRefusedAndChangesNothing) {
    const std::string before = driver.dump();
    for (const char* line : {"random", "random -1", "random 18446744073709551616", "random 1x",
                             "random 1 2", "random +5", "random 0x10"}) {
        std::string out;
        EXPECT_NE(driver.run(line, out), "") << line;
    }
    EXPECT_EQ(driver.dump(), before);
    play("menu exit");
    const std::string closed = driver.dump();
    play("random 5");
    EXPECT_EQ(driver.dump(), closed);
}

} // namespace
} // namespace duskarn::testing

namespace duskarn::testing {
namespace {

// What a player pastes, drops or gives on the command line: a link as a chat writes it, several
// links in one message, several texts one after another. Each character is found, in order;
// anything else is handed on whole, for the opener to refuse in its words.
TEST(CharacterInputs, FindEveryCharacterAChatOrAFileHolds) {
    SheetDriver one, two;
    std::string out;
    for (const char* line : {"race 2", "click CheckBox3", "type Kovács Ödön"}) one.run(line, out);
    for (const char* line : {"race 4", "hp 12"}) two.run(line, out);
    const std::string first = "https://duskarn.example/#" + linkFragment(characterText(one.generator()));
    const std::string second = "#" + linkFragment(characterText(two.generator()));
    const std::string texts = characterText(one.generator()) + characterText(two.generator());
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"a link ending a sentence", first + ".", {first + "."}},
        {"a link in brackets", "(" + first + ")", {"(" + first + ")"}},
        {"a quoted link", "„" + first + "”!", {"„" + first + "”!"}},
        {"two links in a message", "Itt vannak: " + first + ", " + second + "\n", {first + ",", second}},
        {"two texts one after another", texts,
         {characterText(one.generator()), characterText(two.generator())}},
        {"words and no character", "Kovács Ödön", {"Kovács Ödön"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string_view> found = characterInputs(c.input);
        ASSERT_EQ(found.size(), c.found.size());
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], c.found[i]);
        // Each link opens, whatever stands around it.
        for (const std::string_view input : found) {
            if (!isCharacterLink(input)) continue;
            std::string text;
            EXPECT_EQ(characterTextOf(input, text), "") << input;
        }
    }
}

} // namespace
} // namespace duskarn::testing
