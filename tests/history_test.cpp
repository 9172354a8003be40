// Undo, redo and the preview of an action, against the real click: random walks over many seeds
// in which every action is previewed before it is played and taken back and replayed after it.

#include "play.h"
#include "walk.h"

#include "generator/character_text.h"
#include "generator/preview.h"


namespace duskarn::testing {
namespace {

TEST(History, EveryActionIsPreviewedExactlyAndTakenBackExactly) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Walk walk(seed);
        const std::string start = withoutMessages(walk.dump());
        std::vector<std::string> played;
        for (int i = 0; i < 1500 && !::testing::Test::HasFailure(); ++i) {
            const std::string action = walk.randomAction();
            SCOPED_TRACE("after " + std::to_string(i) + " actions, then " + action);
            const std::string before = walk.dump();
            const std::string preview = walk.run("preview " + action);
            ASSERT_EQ(walk.dump(), before) << "the preview changed the sheet";
            walk.run(action);
            const std::string after = walk.dump();
            ASSERT_EQ(preview, after) << "the preview differs from the click";

            if (walk.driver.generator().closed()) {
                // A closed window takes no undo; a new start has nothing to take back.
                walk.run("undo");
                ASSERT_EQ(walk.dump(), after);
                walk.run("restart");
                const std::string fresh = walk.dump();
                walk.run("undo");
                ASSERT_EQ(walk.dump(), fresh);
                ASSERT_EQ(withoutMessages(fresh), start);
                played.clear();
                continue;
            }
            if (withoutMessages(after) == withoutMessages(before)) continue;
            played.push_back(action);
            walk.run("undo");
            ASSERT_EQ(withoutMessages(walk.dump()), withoutMessages(before));
            walk.run("redo");
            ASSERT_EQ(withoutMessages(walk.dump()), withoutMessages(after));
            // The print the history keeps by the changes alone is the whole sheet's, after the
            // step and after its undo and redo: the way finds its detours by it.
            const Generator& generator = walk.driver.generator();
            const Way& way = generator.history()->way();
            if (!way.prints.empty()) {
                ASSERT_EQ(way.prints.back(), sheetPrint(generator.sheet()));
            }
        }
        // Every step back to the start; then one more changes nothing.
        if (played.size() > History::kDepth || walk.driver.generator().closed()) continue;
        for (std::size_t i = 0; i < played.size(); ++i) walk.run("undo");
        EXPECT_EQ(withoutMessages(walk.dump()), start);
        walk.run("undo");
        EXPECT_EQ(withoutMessages(walk.dump()), start);
    }
}

class UndoRedo : public Play {};

TEST_F(UndoRedo, ActionsThatChangeNothingAreNoSteps) {
    // With no points left "+" changes nothing; nor do the selected race and the message boxes.
    play("click Button1; click Button1; click Button1; click Button1; click Button1");
    ASSERT_EQ(text(kPointsField), "0");
    play("click Button2; race 0; menu save; menu about; undo");
    EXPECT_EQ(primaries(), "9 5 5 5 5 5 5");
    EXPECT_EQ(text(kPointsField), "1");
    EXPECT_EQ(driver.messages().size(), 2u) << "the boxes shown stay shown";
}

TEST_F(UndoRedo, ANewActionDropsWhatCouldBeRedone) {
    play("click Button1; click Button2; undo; click Button3; redo");
    EXPECT_EQ(primaries(), "6 5 6 5 5 5 5");
    play("undo; undo; redo; redo; redo");
    EXPECT_EQ(primaries(), "6 5 6 5 5 5 5");
}

TEST_F(UndoRedo, NewCharacterAndARaceChangeAreTakenBackWithTheirCascade) {
    play("race 3; click CheckBox13; click CheckBox21; click Button2; menu new");
    const std::string reset = driver.dump();
    play("undo");
    EXPECT_EQ(driver.generator().sheet().raceIndex(), 3);
    EXPECT_TRUE(checked(13));
    EXPECT_TRUE(checked(21));
    play("race 1; undo");
    EXPECT_TRUE(checked(13));
    EXPECT_TRUE(checked(21));
    play("redo; redo");
    EXPECT_EQ(driver.generator().sheet().raceIndex(), 1);
}

TEST_F(UndoRedo, ReachesBackItsDepthAndNoFurther) {
    for (std::size_t i = 0; i < History::kDepth + 5; ++i)
        play(i % 2 ? "click Button8" : "click Button1");
    int undone = 0;
    while (driver.generator().undo()) ++undone;
    EXPECT_EQ(undone, static_cast<int>(History::kDepth));
    // The five oldest steps are forgotten: the sheet stays one "+" above the start.
    EXPECT_EQ(text(field(Strength)), "6");
}

// A step that opened a character holds the way of choices it replaced. Opening long characters
// again and again must not grow the history past its bytes: the oldest steps go, the newest can
// still be taken back, and the character's own way stays whole.
TEST_F(UndoRedo, HoldsAtMostItsBytesAndKeepsTheWayWhole) {
    std::string longWay(kCharacterHeader);
    longWay += "\n";
    for (int i = 0; i < 3000; ++i) longWay += "click Button1\nclick Button8\n";
    const std::string shortWay = std::string(kCharacterHeader) + "\nrace 3\n";
    Generator& generator = driver.generator();
    // An opening taken back, and choices after it: each can still be taken back.
    ASSERT_EQ(openCharacter(generator, longWay), "");
    ASSERT_TRUE(generator.undo());
    for (int i = 0; i < 3; ++i) generator.pressButton(1);
    int backAfterOpening = 0;
    while (generator.undo()) ++backAfterOpening;
    EXPECT_EQ(backAfterOpening, 3);

    constexpr int kOpens = 241; // each long way about 50 KB in the step after it; long last
    for (int i = 0; i < kOpens; ++i)
        ASSERT_EQ(openCharacter(generator, i % 2 ? shortWay : longWay), "") << i;
    EXPECT_LE(generator.history()->bytes(), limits::kHistoryBytes + 256 * 1024);
    int undone = 0;
    while (generator.undo()) ++undone;
    EXPECT_GT(undone, 10);
    EXPECT_LT(undone, kOpens);
    while (generator.redo()) {
    }
    EXPECT_EQ(generator.history()->choices().size(), 6000u);
    // Taking the last opening back puts the short way in place and leaves the long one in its
    // step; a choice after that still leaves the steps before it to undo.
    ASSERT_TRUE(generator.undo());
    EXPECT_EQ(characterText(generator),
              std::string(kCharacterHeader) + "\n" + std::string(kIdentityLine) +
                  std::string(generator.identity().digits()) + "\nrace 3\n");
    generator.pressButton(1);
    int afterChoice = 0;
    while (generator.undo()) ++afterChoice;
    EXPECT_GT(afterChoice, 10);
}

// Past its depth the history writes each new step over its oldest one, steps of every size over
// each other: every state of the last kDepth steps must still come back exactly, and a new step
// after a partial redo must drop the rest.
TEST(History, StepsWrittenOverOlderOnesTakeBackExactly) {
    Walk walk(7);
    std::vector<std::string> states{withoutMessages(walk.dump())};
    while (states.size() < 2 * History::kDepth + 300) {
        const std::string action = walk.randomAction();
        if (action.starts_with("menu exit")) continue;
        walk.run(action);
        std::string now = withoutMessages(walk.dump());
        if (now != states.back()) states.push_back(std::move(now));
    }
    for (std::size_t back = 1; back <= History::kDepth; ++back) {
        ASSERT_TRUE(walk.driver.generator().undo());
        ASSERT_EQ(withoutMessages(walk.dump()), states[states.size() - 1 - back]) << back;
    }
    EXPECT_FALSE(walk.driver.generator().undo());
    const std::size_t first = states.size() - 1 - History::kDepth;
    for (std::size_t forward = 1; forward <= History::kDepth / 2; ++forward) {
        ASSERT_TRUE(walk.driver.generator().redo());
        ASSERT_EQ(withoutMessages(walk.dump()), states[first + forward]) << forward;
    }
    const std::string kept = withoutMessages(walk.dump());
    walk.run("type Új lépés");
    EXPECT_FALSE(walk.driver.generator().canRedo()) << "the new step dropped what could be redone";
    walk.run("undo");
    EXPECT_EQ(withoutMessages(walk.dump()), kept);
}

TEST_F(UndoRedo, TypingTheHeadingIsAStep) {
    play("type Vonások; click Button1; undo; undo");
    EXPECT_EQ(text(kTraitHeading), "Jellemvonások");
    play("redo");
    EXPECT_EQ(text(kTraitHeading), "Vonások");
}

// A run of typing is one step, as in an editor; anything else between two keys ends the run.
TEST_F(UndoRedo, ARunOfTypingIsOneStep) {
    struct Case {
        const char* script;
        const char* heading; // after the script
        bool canUndo;
    };
    const Case cases[] = {
        {"type K; type Ko; type Kov; undo", "Jellemvonások", false},
        {"type K; type Ko; undo; redo", "Ko", true},
        {"type K; type Ko; undo; redo; type Kov; undo", "Ko", true},
        {"type K; click Button1; type Ko; undo", "K", true},
        {"type K; click Button1; type Ko; undo; undo; undo", "Jellemvonások", false},
        {"type K; type Ko; undo; type A; type AB; undo", "Jellemvonások", false},
        // Typed back to where the run began: nothing to take back.
        {"type K; type Jellemvonások", "Jellemvonások", false},
        {"click Button1; type K; type Jellemvonások; undo", "Jellemvonások", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        play("restart");
        play(c.script);
        EXPECT_EQ(text(kTraitHeading), c.heading);
        EXPECT_EQ(driver.generator().canUndo(), c.canUndo);
    }
    // A run goes back to the sheet before it, whatever came before the run.
    play("restart; click Button1");
    const std::string before = withoutMessages(driver.dump());
    play("type a; type ab; type abc; type ab; undo");
    EXPECT_EQ(withoutMessages(driver.dump()), before);
    play("redo");
    EXPECT_EQ(text(kTraitHeading), "ab");
}

TEST(Preview, BadCommandsAreBadLinesAndChangeNothing) {
    const std::string bad[] = {"preview",
                               "preview type x",
                               "preview dump",
                               "preview undo",
                               "preview click Button15",
                               "preview race " + std::to_string(kRaceCount),
                               "preview menu",
                               "preview click Button1 Button2"};
    for (const std::string& line : bad) {
        SheetDriver driver;
        std::string printed;
        EXPECT_NE(driver.run(line, printed), "") << line;
        EXPECT_EQ(printed, "") << line;
    }
}

TEST(Preview, IsReadFromACopyThatTheNextPreviewReuses) {
    SheetDriver driver;
    Preview preview;
    const Generator& current = driver.generator();
    const Generator& raised = preview.after(current, {Action::Kind::Button, 1});
    EXPECT_EQ(raised.sheet().text(valueField(Stat::Strength)), "6");
    EXPECT_EQ(current.sheet().text(valueField(Stat::Strength)), "5");
    const Generator& robot = preview.after(current, {Action::Kind::Race, raceNamed("Robot")});
    EXPECT_EQ(robot.sheet().text(valueField(Secondary::HitPoints)), "változó");
    EXPECT_EQ(robot.sheet().text(valueField(Stat::Strength)), "7");
    EXPECT_TRUE(preview.messages().empty());
}

} // namespace
} // namespace duskarn::testing
