// The "+" and "-" buttons: limits, points, the recomputed values with their race, tag and trait
// terms, and the show and hide steps of Strength and Dexterity.

#include "play.h"

namespace duskarn::testing {
namespace {

// The secondary values of the untouched starting character, joined by spaces. They also serve as
// the expected result for Button4, because raising the fourth statistic moves skills but none of
// these fourteen values.
constexpr const char* kStartSecondaries = "30 150 7 10 1 5 1 25 10 0/0 30% 5 5 15";

// One "+" press and the complete texts expected after it, so a row also pins the values that must
// stay put. For Button2 the second primary goes from 5 to 6 and the fourth secondary from 10 to
// 12, while the other secondaries match kStartSecondaries. The button must be "Button" followed
// directly by its number, since the test reads the digits from position 6.
struct Press {
    const char* button;
    const char* primaries;
    const char* secondaries;
    const char* skills;
};

// One "+" press per statistic on the starting "Ember": exactly the statistic's row changes.
const Press kRaises[] = {
    {"Button1", "6 5 5 5 5 5 5", "31 175 7 10 1 5 1 25 10 0/0 30% 5 5 15",
     "25 10 10 52 42 20 20 15 20 20 15 20 20 15 20 35 20 25 20"},
    {"Button2", "5 6 5 5 5 5 5", "30 150 7 12 1 5 1 25 10 0/0 30% 5 5 15",
     "25 10 10 50 40 20 22 16 20 21 15 21 20 15 22 35 20 25 20"},
    {"Button3", "5 5 6 5 5 5 5", "32 150 7 10 1 5 2 30 12 0/0 30% 5 6 15",
     "25 10 10 50 40 20 20 15 20 20 15 20 20 15 20 35 20 25 22"},
    {"Button4", "5 5 5 6 5 5 5", kStartSecondaries,
     "25 10 10 50 40 20 20 15 20 20 15 20 20 15 20 40 24 25 20"},
    {"Button5", "5 5 5 5 6 5 5", "30 150 7 10 1 5 1 25 10 0/0 30% 5 5 17",
     "25 10 10 50 40 20 22 16 20 20 15 20 24 18 20 35 20 25 22"},
    {"Button6", "5 5 5 5 5 6 5", "30 150 8 10 1 5 1 25 10 0/0 30% 6 5 15",
     "29 12 12 52 42 24 20 15 23 21 18 21 20 15 22 35 20 25 20"},
    {"Button7", "5 5 5 5 5 5 6", "30 150 7 10 1 6 1 25 10 0/0 30% 5 5 15",
     "25 10 10 50 40 20 20 15 20 20 15 20 20 15 20 35 20 30 20"},
};

// The rows share one sheet, so each relies on the lowering press before it having restored the
// start. Lowering buttons are numbered seven above the raising ones: "Button3" yields 3 + 7, and
// Button10 undoes it. The start has 5 points, hence 4 after one raise.
TEST_F(Play, EachRaiseMovesAPointAndRecomputesItsRowAndTheLowerTakesItBack) {
    const std::string start = dumpWithoutWorkingValues();
    for (const Press& p : kRaises) {
        SCOPED_TRACE(p.button);
        play(std::string("click ") + p.button);
        EXPECT_EQ(primaries(), p.primaries);
        EXPECT_EQ(text(kPointsField), "4");
        EXPECT_EQ(secondaries(), p.secondaries);
        EXPECT_EQ(skills(), p.skills);
        const int lower = std::stoi(std::string(p.button).substr(6)) + 7;
        play("click Button" + std::to_string(lower));
        EXPECT_EQ(dumpWithoutWorkingValues(), start);
    }
}

// Five raises take Strength from 5 to 10 and use up the 5 starting points. Comparing whole dumps
// around the refused presses catches a refusal that leaves the visible texts alone but alters
// something else in the dump.
TEST_F(Play, PointsAndLimitsRefuseWithoutTouchingAnything) {
    play("click Button1; click Button1; click Button1; click Button1; click Button1"); // Str 10
    EXPECT_EQ(text(kPointsField), "0");
    const std::string spent = driver.dump();
    play("click Button2; click Button1"); // no points; at the maximum
    EXPECT_EQ(driver.dump(), spent);

    // Button9 is 2 + 7, the lowering button of Perception. The word beside the statistic has to
    // follow the number from 5 to 4, and the point count goes from 0 to 1.
    play("click Button9"); // lowering works without points and returns one
    EXPECT_EQ(text(field(Perception)), "4");
    EXPECT_EQ(text(word(Perception)), "Elmegy");
    EXPECT_EQ(text(kPointsField), "1");

    // Three more presses take Perception from 4 to 1 and the points from 1 to 4. A further press
    // must not hand out a point, or points could be gained without giving anything up.
    play("click Button9; click Button9; click Button9"); // Perception 1, the minimum
    EXPECT_EQ(text(kPointsField), "4");
    const std::string atMinimum = driver.dump();
    play("click Button9");
    EXPECT_EQ(driver.dump(), atMinimum);
    EXPECT_EQ(text(word(Perception)), "Nagyon rossz");
}

// The point count has no upper bound at the starting pool. Three presses on the seventh statistic
// and one on the fourth return 4 points, so 5 + 4 = 9. Fields 20 and 21 then read 5, which was not
// lowered, and 2, which is 5 - 3.
TEST_F(Play, LoweringBelowTheStartRaisesThePointsPastTheRacesPool) {
    play("click Button14; click Button14; click Button14; click Button11");
    EXPECT_EQ(text(kPointsField), "9");
    EXPECT_EQ(texts(20, 21), "5 2");
}

// A box goes when Strength plus the trait's bonus would exceed 10, and comes back once the sum
// fits again, so hiding and showing switch at the same value. The marks stand in the order 21, 22,
// 35; the middle one has no Strength bonus and must stay shown throughout.
TEST_F(Play, StrengthHidesTheTraitsThatWouldCarryItPastItsMaximum) {
    // Boxes of "Tagbaszakadt" (+2 Strength), "Cingár" and "Áldott" (+1), 'x' shown.
    const auto marks = [&] { return shown(21, 22) + shown(35, 35); };
    // From 5, three raises give 8, and 8 + 2 is exactly 10, so nothing hides yet. At 9 the +2
    // trait would reach 11 while the +1 trait still fits; at 10 the +1 trait would reach 11 too.
    play("click Button1; click Button1; click Button1"); // Str 8
    EXPECT_EQ(marks(), "xxx");
    play("click Button1"); // 9 > 10 - 2
    EXPECT_EQ(marks(), "-xx");
    play("click Button1"); // 10 > 10 - 1
    EXPECT_EQ(marks(), "-x-");
    play("click Button8"); // 9 < 10: "Áldott" back
    EXPECT_EQ(marks(), "-xx");
    play("click Button8"); // 8 < 9: "Tagbaszakadt" back
    EXPECT_EQ(marks(), "xxx");
}

// Taking box 35 adds 1 to Strength, so four raises give 5 + 1 + 4 = 10. At that value an unheld
// box 35 would be hidden; being held, it stays visible and can still be unticked. Box 21 is not
// held and goes as usual.
TEST_F(Play, AHeldTraitIsNeverHiddenByTheButtons) {
    play("click CheckBox35; click Button1; click Button1; click Button1; click Button1"); // Str 10
    EXPECT_TRUE(visible(35));
    EXPECT_FALSE(visible(21));
}

// Unlike with Strength, both boxes switch together, and only at 10 itself. Four raises reach 9,
// the fifth reaches 10 and hides them, and Button13, which is 6 + 7, returns to 9 and shows them.
TEST_F(Play, DexterityHidesAtItsMaximumAndShowsBelowIt) {
    const auto marks = [&] { return shown(22, 22) + shown(35, 35); };
    for (int i = 0; i < 4; ++i) play("click Button6");
    EXPECT_EQ(marks(), "xx"); // 9 hides nothing
    play("click Button6");
    EXPECT_EQ(marks(), "--");
    play("click Button13");
    EXPECT_EQ(marks(), "xx");
}

// The lowering step compares the statistic with its maximum and does not ask what the race offers,
// so a raise and a lower bring box 35 into view. Choosing the current race again changes nothing,
// so the script passes through race 0 before trying the same with Dexterity.
TEST_F(Play, LowerButtonsShowAldottEvenWhereTheRaceDoesNotOfferIt) {
    play("race 6"); // "Robot" does not offer "Áldott"
    EXPECT_EQ(shown(35, 35), "-");
    play("click Button1; click Button8"); // Strength back to 7 < 12
    EXPECT_EQ(shown(35, 35), "x");
    play("race 6; race 0; race 6; click Button6; click Button13");
    EXPECT_EQ(shown(22, 22) + shown(35, 35), "xx");
}

// Each row holds a label with the rule or sum, a script, the field texts expected and, where
// given, the working counters. Counters are listed apart because a field can show a word while its
// number is still computed: for the Robot with Endurance 8 both resistances read "immunis", yet
// the counters hold 5 x 8 = 40 and 2 x 8 = 16.
TEST_F(Scenarios, RecomputationsApplyTheirRaceTagAndTraitTerms) {
    // In the Robot rows the four Button12 presses lower the fifth statistic to return points for
    // the Endurance raises. Some rows show a term against kRaises: Luck 6 gives Gambling 30 there
    // and 50 when tagged, and Strength 6 carries 175 there but 15 x 6 = 90 with "Cingár".
    const Scenario cases[] = {
        {"Robot Endurance: words, but Hit points per level from the plain table",
         "race 6; click Button12; click Button12; click Button12; click Button12; click Button3",
         {{field(HitPoints), "változó"},
          {field(HealingRate), "0"},
          {field(PoisonResistance), "immunis"},
          {field(RadiationResistance), "immunis"},
          {field(HitPointsPerLevel), "7"},
          {field(Endurance), "8"}},
         {{Counter::PoisonResistanceWorking, 40}, {Counter::RadiationResistanceWorking, 16}}},
        {"Robot Endurance 11 and 12 keep Hit points per level",
         "race 6; click Button12; click Button12; click Button12; click Button12;"
         "click Button3; click Button3; click Button3; click Button3; click Button3",
         {{field(Endurance), "12"}, {field(HitPointsPerLevel), "8"}, {word(Endurance), "Hősies"}}},
        {"Halálkarom and Szuper Mutáns: the table 2 higher",
         "race 2; click Button3",
         {{field(HitPointsPerLevel), "8"},
          {field(RadiationResistance), "62"},
          {field(PoisonResistance), "50"}}},
        {"Dexterity 11 keeps Action points",
         "race 4; click Button6; click Button6; click Button6;"
         "click Button6; click Button6",
         {{field(Dexterity), "11"}, {field(ActionPoints), "10"}, {word(Dexterity), "Hősies"}}},
        {"Kutya, Szelidített: Strength 7 gives 0",
         "race 5; click CheckBox42; click Button1; click Button1",
         {{field(Strength), "7"}, {field(StrengthBonus), "0"}},
         {{Counter::StrengthBonusWorking, 0}}},
        {"Kutya, Szelidített: Strength 5 gives 0, not below",
         "race 5; click CheckBox42; click Button1; click Button8",
         {{field(Strength), "5"}, {field(StrengthBonus), "0"}}},
        {"Halálkarom, Szelidített: Strength 7 gives 2 + 5 - 2",
         "race 4; click CheckBox42; click Button1",
         {{field(Strength), "7"}, {field(StrengthBonus), "5"}},
         {{Counter::StrengthBonusWorking, 5}}},
        {"Halálkarom, Nehézkezű: Strength 8 gives 3 + 5 + 4",
         "race 4; click CheckBox26; click Button1; click Button1",
         {{field(StrengthBonus), "12"}}},
        {"a tagged Gambling", "click CheckBox18; click Button7", {{field(Gambling), "50"}}},
        {"Fineszes: Luck + 10 as a number",
         "click CheckBox24; click Button7",
         {{field(CriticalChance), "16"}}},
        {"no Fineszes: a copy of Luck",
         "click Button7; click Button7",
         {{field(CriticalChance), "7"}}},
        {"tag, Jó természetű and Lapátkezű on Small weapons",
         "race 2; click CheckBox1; click CheckBox30; click CheckBox41; click Button6",
         {{field(SmallWeapons), "19"}, {field(FistFighting), "62"}, {field(Sneaking), "23"}}},
        {"Kamikaze: Base armour 0 whatever Dexterity and Vegyibőr",
         "race 2; click CheckBox25; click CheckBox40; click Button6; click Button6",
         {{field(BaseArmourLevel), "0"}, {field(StartingValue), "15"}},
         {{Counter::BaseArmourLevelWorking, 0}}},
        {"Vegyibőr: Dexterity + 10",
         "race 3; click CheckBox40; click Button13",
         {{field(BaseArmourLevel), "14"}},
         {{Counter::BaseArmourLevelWorking, 14}}},
        {"Gyors anyagcsere: healing 2 higher, no resistances",
         "click CheckBox20; click Button3; click Button3; click Button3; click Button3",
         {{field(HealingRate), "5"},
          {field(PoisonResistance), "0"},
          {field(RadiationResistance), "0"}},
         {{Counter::PoisonResistanceWorking, 0}}},
        {"Derengő on Ghoul: 2 x 6 + 80 + 50",
         "race 1; click CheckBox37; click Button3",
         {{field(RadiationResistance), "142"}, {field(PoisonResistance), "60"}}},
        {"Tagbaszakadt: the lower Action points table",
         "click CheckBox21; click Button6",
         {{field(ActionPoints), "6"}}},
        {"Cingár: carrying 15 x Str",
         "click CheckBox22; click Button1",
         {{field(CarryingCapacity), "90"}}},
        {"Képzett and Áldott on Skill points per level",
         "click CheckBox34; click CheckBox35; click Button5",
         {{field(SkillPointsPerLevel), "19"}, {field(Sciences), "28"}},
         {{Counter::SkillPointsPerLevelWorking, 19}}},
        {"Technomágus and Lapátkezű on Lock opening",
         "race 3; click CheckBox38; click CheckBox41; click Button2",
         {{field(LockOpening), "15"}, {field(Sciences), "0"}}},
        {"Kamikaze: Starting value + 5",
         "click CheckBox25; click Button2",
         {{field(StartingValue), "17"}}},
    };
    // The rows count on a fresh sheet, not on what the previous one left. The last script names no
    // race although the row above it chose race 3, and its 17 is 2 x 6 + 5 from the starting
    // Perception raised once.
    for (const Scenario& s : cases) check(s);
}

} // namespace
} // namespace duskarn::testing
