// The sheet's controls and text values, start-up, the race profiles and the race rule.

#include "play.h"
#include "sheet/texts.h"

#include <climits>
#include <vector>

namespace duskarn::testing {
namespace {

// --- Text values ------------------------------------------------------------------------------

TEST(TextValue, ParsesOnlyTheDecimalTextsTheRulesWrite) {
    // A row with valid set to false leaves value unused; the test then checks the exception and
    // its message instead.
    struct Case {
        const char* text;
        bool valid;
        std::int32_t value;
    };
    // The rows sit on the edges of the accepted range. "/" and ":" are the characters just before
    // "0" and just after "9", so an off-by-one digit check fails on them. Leading zeros must not
    // count as overflow: the long zero-padded text still gives INT_MAX, while 2147483648, one
    // above it, is refused. A check on length alone would get one of these wrong.
    const Case cases[] = {
        {"0", true, 0},
        {"5", true, 5},
        {"-5", true, -5},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"9", true, 9},
        {"10", true, 10},
        {"99", true, 99},
        {"100", true, 100},
        {"1a", false, 0},
        {"a1", false, 0},
        {"007", true, 7},
        {"-0", true, 0},
        {"000000000000000000002147483647", true, INT_MAX},
        {"", false, 0},
        {"-", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"5x", false, 0},
        {"immunis", false, 0},
        {"0/0", false, 0},
        {"30%", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"--5", false, 0},
        {"5-", false, 0},
        {"/", false, 0},
        {":", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.valid) {
            EXPECT_EQ(parseInt(c.text), c.value);
        } else {
            // Written out by hand because the message is compared as well as the type. If parseInt
            // returns, ADD_FAILURE records it without throwing, so the remaining rows still run.
            try {
                parseInt(c.text);
                ADD_FAILURE() << "parsed";
            } catch (const ConvertError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "'" + std::string(c.text) + "' is not a valid integer value");
            }
        }
    }
}

TEST(TextValue, WritesTheShortestDecimalText) {
    // INT_MIN is the hard value here: its magnitude does not fit in an int32, so a writer that
    // negates first and then takes digits would overflow.
    for (const std::int32_t v : {0, 7, 9, 10, 99, 100, -1, -12, 150, 1000000000, INT_MAX, INT_MIN})
        EXPECT_EQ(DecimalText(v).view(), std::to_string(v));
}

// --- The control layer ------------------------------------------------------------------------

// Records every handler run, and can write from inside a handler to show nesting.
struct Recorder : SheetEvents {
    std::vector<std::string> log;
    // Null until the fixture's SetUp fills it in, because the sheet needs its events object first.
    // The handlers dereference it, so no event may run before that.
    Sheet* sheet = nullptr;
    void textChanged(EditId e) override {
        log.push_back("text " + std::to_string(e.n) + "=" + std::string(sheet->text(e)));
        // The write to field 8 calls this handler again before the outer setText returns. It goes
        // one level deep, since field 8 is not 15.
        if (e.n == 15) sheet->setText({8}, "nested"); // runs before the writer goes on
    }
    void checkBoxClicked(BoxId b) override {
        log.push_back("box " + std::to_string(b.n) + (sheet->checked(b) ? " on" : " off"));
    }
    void raceSelected() override { log.push_back("race " + std::to_string(sheet->raceIndex())); }
};

class Controls : public ::testing::Test {
protected:
    // Must stay declared before sheet: members are built in declaration order, and sheet is
    // constructed from events.
    Recorder events;
    Sheet sheet{events};
    void SetUp() override { events.sheet = &sheet; }
};

// This is a bare sheet with no generator behind it, so no race is selected (-1), counters are 0
// and every box is shown, even those that a race would hide.
TEST_F(Controls, StartWithLabelsAndNothingElse) {
    EXPECT_EQ(sheet.text({1}), "Erő");
    EXPECT_EQ(sheet.text({93}), "Jellemvonások");
    EXPECT_EQ(sheet.text({40}), "");
    EXPECT_EQ(sheet.raceIndex(), -1);
    for (int n = 1; n <= kCheckBoxCount; ++n) {
        EXPECT_FALSE(sheet.checked({n}));
        EXPECT_TRUE(sheet.visible({n}) && sheet.enabled({n}));
    }
    for (int c = 0; c < kCounterCount; ++c) EXPECT_EQ(sheet.counter(static_cast<Counter>(c)), 0);
}

TEST_F(Controls, AnEqualWriteRunsNothingAndAChangeRunsTheHandlerNested) {
    sheet.setText({15}, "5");
    sheet.setText({15}, "5");
    sheet.setText({16}, ""); // already empty
    sheet.setChecked({3}, false);
    sheet.setChecked({3}, true);
    sheet.setChecked({3}, true);
    // Six writes leave three entries. The first write to field 15 logs itself and then the nested
    // write to field 8; the repeated "5", the empty text and the unchecked box change nothing; box
    // 3 logs once, for its one real change.
    EXPECT_EQ(events.log, (std::vector<std::string>{"text 15=5", "text 8=nested", "box 3 on"}));
    EXPECT_EQ(sheet.text({8}), "nested");
}

// Visibility and enabling limit what a player can click, not what code can set. A rule that checks
// or releases a hidden box through setChecked still gets its click rule run.
TEST_F(Controls, HiddenAndDisabledBoxesStillRunTheirClickRule) {
    sheet.setVisible({21}, false);
    sheet.setEnabled({4}, false);
    sheet.setChecked({21}, true);
    sheet.setChecked({4}, true);
    EXPECT_EQ(events.log, (std::vector<std::string>{"box 21 on", "box 4 on"}));
}

TEST_F(Controls, TheRaceIndexClampsAndMinusOneClearsWithoutTheRule) {
    const int last = kRaceCount - 1;
    // Clamps to the last race and logs it, so the next call is an equal write. After -1 has
    // cleared the selection silently, -5 clamps to -1 and is equal too. Only the final 2 logs
    // again.
    sheet.setRaceIndex(kRaceCount + 2);
    sheet.setRaceIndex(last);
    sheet.setRaceIndex(-1);
    sheet.setRaceIndex(-5);
    sheet.setRaceIndex(2);
    EXPECT_EQ(events.log, (std::vector<std::string>{"race " + std::to_string(last), "race 2"}));
    EXPECT_EQ(sheet.raceIndex(), 2);
}

TEST_F(Controls, EveryChangeAndOnlyAChangeGetsANewerStamp) {
    const ChangeStamp before = sheet.stamp();
    sheet.setVisible({30}, true); // unchanged
    sheet.setCounter(Counter::TagSlots, sheet.counter(Counter::TagSlots));
    EXPECT_EQ(sheet.stamp(), before);
    sheet.setVisible({30}, false);
    EXPECT_GT(sheet.boxStamp({30}), before);
    sheet.setText({40}, "1");
    // Stamps of texts, boxes and counters are compared with each other here, so they must come
    // from one common sequence and not from one per kind.
    EXPECT_GT(sheet.textStamp({40}), sheet.boxStamp({30}));
    const std::size_t handled = events.log.size();
    sheet.addToCounter(Counter::TagSlots, 3);
    EXPECT_GT(sheet.counterStamp(Counter::TagSlots), sheet.textStamp({40}));
    EXPECT_EQ(events.log.size(), handled) << "a counter runs no rule";
    // A control that was never changed keeps stamp 0, even while its neighbours get newer ones.
    EXPECT_EQ(sheet.textStamp({41}), 0u);
    EXPECT_EQ(sheet.counterStamp(Counter::TraitSlots), 0u);
}

// --- Start-up and the races -------------------------------------------------------------------

struct RaceSheet {
    int race;
    const char* name;
    const char* primaries;
    const char* points;
    const char* descriptors;
    const char* limits; // minimum-maximum per statistic
    const char* secondaries;
    const char* skills;
    const char* offered; // trait boxes 20..47
};

const char* const kHumanSkills = "25 10 10 50 40 20 20 15 20 20 15 20 20 15 20 35 20 25 20";
const char* const kAverage = "Átlagos Átlagos Átlagos Átlagos Átlagos Átlagos Átlagos";

// Expected values are spelled out rather than read from the race profiles, so a changed profile
// has to be changed here too. Lists are joined by single blanks, just as the fixture's readers
// join them. In the last column, position i stands for box 20 + i: Ember's 17 leading marks are
// boxes 20 to 36, then 37 is hidden and 38 shown.
const RaceSheet kRaceSheets[] = {
    {0, "Ember", "5 5 5 5 5 5 5", "5", kAverage, "1-10 1-10 1-10 1-10 1-10 1-10 1-10",
     "30 150 7 10 1 5 1 25 10 0/0 30% 5 5 15", kHumanSkills, "xxxxxxxxxxxxxxxxx-x---------"},
    {1, "Ghoul", "5 5 5 5 5 5 5", "5", kAverage, "1-8 4-13 1-10 1-10 2-10 1-6 5-12",
     "30 150 7 10 1 5 1 55 90 0/0 0% 5 5 15", kHumanSkills, "xxxxxxxxxxxxxxxx-xxx--------"},
    {2, "Szuper Mutáns", "5 5 5 5 5 5 5", "5", kAverage, "5-13 1-11 4-11 1-7 1-11 1-8 1-10",
     "30 150 7 10 1 5 1 45 60 0/0 0% 5 7 15", kHumanSkills, "xxxxxxxxxxxxxxxx--x-xx------"},
    {3, "Félmutáns", "5 5 5 5 5 5 5", "5", kAverage, "3-12 1-10 2-11 1-10 1-10 1-8 1-10",
     "30 150 7 10 1 5 1 40 25 0/0 0% 5 5 15", kHumanSkills, "xxxxxxxxxxxxxxxx--x-xx------"},
    {4, "Halálkarom", "6 5 5 3 4 6 5", "6", "Jó Átlagos Átlagos Szegényes Elmegy Jó Átlagos",
     "6-14 4-12 1-13 1-3 1-4 6-16 1-10", "31 175 8 10 6 5 1 25 10 0/40 0% 6 7 13",
     "29 12 12 54 44 24 18 14 23 21 18 21 16 12 22 25 12 25 18", "xxx-xxx-xx-xxx-x------xx----"},
    {5, "Kutya", "5 5 5 5 3 5 5", "7", "Átlagos Átlagos Átlagos Átlagos Szegényes Átlagos Átlagos",
     "1-7 4-14 1-6 1-5 1-3 1-15 1-10", "30 150 7 10 1 5 1 25 10 0/0 50% 5 5 11",
     "25 10 10 50 40 20 16 13 20 20 15 20 12 9 20 35 20 25 16", "xxx-xxx-xx-xxx-x------xx----"},
    {6, "Robot", "7 7 7 1 5 5 5", "3",
     "Nagyon jó Nagyon jó Nagyon jó Nagyon rossz Átlagos Átlagos Átlagos",
     "7-12 7-12 7-12 1-1 1-12 1-12 5-5",
     "változó 200 7 14 2 5 0 immunis immunis immunis immunis 5 0 15",
     "25 10 10 54 44 20 24 17 20 22 15 22 20 15 24 15 4 25 24", "-xxxxxxxxx--------x-----xxxx"},
};

class RaceSheets : public Play {
protected:
    // Compares everything a race start sets that a player can see, plus limits and slots. Working
    // values are left out because they can depend on the race before.
    void expectStartOf(const RaceSheet& r) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(sheet().raceIndex(), r.race);
        EXPECT_EQ(primaries(), r.primaries);
        EXPECT_EQ(text(kPointsField), r.points);
        EXPECT_EQ(texts(8, 14), r.descriptors);
        std::string limits;
        // Builds "1-10 1-10 ..." in the order of kStats, which must match the order of the limits
        // column.
        for (Stat s : kStats)
            limits += (limits.empty() ? "" : " ") + std::to_string(counter(minimumCounter(s))) +
                      "-" + std::to_string(counter(maximumCounter(s)));
        EXPECT_EQ(limits, r.limits);
        EXPECT_EQ(secondaries(), r.secondaries);
        EXPECT_EQ(skills(), r.skills);
        EXPECT_EQ(shownTraits(), r.offered);
        EXPECT_EQ(shown(1, 19), std::string(19, 'x'));
        for (int n = 1; n <= kCheckBoxCount; ++n) EXPECT_TRUE(!checked(n) && enabled(n)) << n;
        EXPECT_EQ(counter(Counter::TagSlots), 3);
        EXPECT_EQ(counter(Counter::TraitSlots), 2);
    }
};

TEST_F(RaceSheets, StartUpIsAnAverageEmberWithOnlyTheResistanceWorkingValuesSet) {
    expectStartOf(kRaceSheets[0]);
    // Relies on the working values being the last counters of the enum. A counter added after them
    // is expected to be 0 here unless it gets its own case.
    for (int c = static_cast<int>(Counter::SkillPointsPerLevelWorking); c < kCounterCount; ++c) {
        const auto counter = static_cast<Counter>(c);
        // 25 and 10 are the same numbers that Ember's poison and radiation resistance fields show.
        const int expected = counter == Counter::PoisonResistanceWorking      ? 25
                             : counter == Counter::RadiationResistanceWorking ? 10
                                                                              : 0;
        EXPECT_EQ(sheet().counter(counter), expected) << kCounterNames[static_cast<std::size_t>(c)];
    }
    for (int n = 1; n <= kEditCount; ++n) {
        if (isLabelField({n})) {
            EXPECT_EQ(text(n), fieldLabel({n}));
        }
    }
}

TEST_F(RaceSheets, EachRaceWritesItsProfileWhateverCameBefore) {
    for (const RaceSheet& r : kRaceSheets) {
        play("race " + std::to_string(r.race));
        expectStartOf(r);
    }
    // Back again after play: tags, traits and spent points are all undone.
    for (const RaceSheet& r : kRaceSheets) {
        // The detour through another race is needed because selecting the current race does
        // nothing. Race 0, for example, is entered from race 3, after points, a tag and traits
        // were used there.
        play("race " + std::to_string((r.race + 3) % kRaceCount));
        play("click Button1; click Button13; click CheckBox2; click CheckBox21; click CheckBox28");
        play("race " + std::to_string(r.race));
        expectStartOf(r);
    }
}

TEST_F(RaceSheets, SelectingTheSelectedRaceChangesNothing) {
    // Points, a tag and a trait are changed first, since a race rule that ran again would reset
    // them and the dumps would differ.
    play("race 1; click Button2; click CheckBox5; click CheckBox37");
    const std::string before = driver.dump();
    play("race 1");
    EXPECT_EQ(driver.dump(), before);
}

// Robot shows "immunis" in its resistance fields, which is no number, and leaves the two working
// values alone. Ghoul's 55 and 90 therefore survive until race 2 writes 45 and 60. Code that reads
// these counters cannot assume they belong to the selected race.
TEST_F(RaceSheets, RobotKeepsTheResistanceWorkingValuesOfTheRaceBefore) {
    play("race 1; race 6");
    EXPECT_EQ(counter(Counter::PoisonResistanceWorking), 55);
    EXPECT_EQ(counter(Counter::RadiationResistanceWorking), 90);
    play("race 2");
    EXPECT_EQ(counter(Counter::PoisonResistanceWorking), 45);
    EXPECT_EQ(counter(Counter::RadiationResistanceWorking), 60);
}

// --- Descriptor words -------------------------------------------------------------------------

TEST_F(Play, DescriptorWordsStandOnlyForOneToTenAndOtherValuesKeepTheLastWord) {
    // "Halálkarom": Dexterity 6 of 6..16, six points to spend.
    play("race 4");
    // Six raises take Dexterity from 6 to 12 and use up the six points. The words follow up to 10,
    // "Hősies", and then stay for 11 and 12. Lowering passes 11 and 10 with the same word, and 9
    // brings back "Kiváló".
    const std::vector<std::pair<const char*, const char*>> steps{
        {"click Button6", "Nagyon jó"}, {"click Button6", "Nagyszerű"},
        {"click Button6", "Kiváló"},    {"click Button6", "Hősies"},
        {"click Button6", "Hősies"},    {"click Button6", "Hősies"},
        {"click Button13", "Hősies"},   {"click Button13", "Hősies"},
        {"click Button13", "Kiváló"},
    };
    for (const auto& [command, expected] : steps) {
        play(command);
        EXPECT_EQ(text(word(Dexterity)), expected) << command << " to " << text(field(Dexterity));
    }
}

// --- A failed parse ---------------------------------------------------------------------------

TEST_F(Play, AFailedParseStopsTheWholeEventKeepsWhatWasWrittenAndIsShownAsAnError) {
    // No reachable state holds a word where a rule parses; write one by hand.
    driver.generator().sheet().setText({77}, "x");
    // Field 77 holds the skill that box 4 tags: the skills start at field 74 for box 1. The tag
    // rule has to parse that text to add its 20, and "x" makes it throw.
    play("click CheckBox4");
    EXPECT_TRUE(checked(4));                  // written before the tag rule ran
    EXPECT_EQ(counter(Counter::TagSlots), 3); // the rule stopped at its first step
    // Fatal on purpose: the next lines index the first message, which must exist.
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].caption, "duskarn");
    // The shown text ends in a full stop, which the exception's own message does not have.
    EXPECT_EQ(driver.messages()[0].text, "'x' is not a valid integer value.");

    // The program goes on with the next event.
    play("click Button1");
    EXPECT_EQ(text(field(Strength)), "6");
}

} // namespace
} // namespace duskarn::testing
