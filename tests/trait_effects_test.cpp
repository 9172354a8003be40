// The traits that change the sheet: what each pick writes, with the terms it applies and no
// others, alone and together with tags, other traits and the races that offer it.

#include "play.h"

namespace duskarn::testing {
namespace {

using C = Counter;

TEST_F(Scenarios, GeneralEffects) {
    const Scenario cases[] = {
        {"Gyors anyagcsere", "click CheckBox20", {{46, "3"}, {47, "0"}, {48, "0"}}},
        {"Tagbaszakadt",
         "click CheckBox21",
         {{15, "7"},
          {8, "Nagyon jó"},
          {42, "5"},
          {40, "32"},
          {44, "2"},
          {77, "54"},
          {78, "44"},
          {41, "150"}},
         {{C::FirstLimit, 3}, {C::StrengthBonusWorking, 2}}},
        {"Tagbaszakadt under Robot", "race 6; click CheckBox21", {{40, "változó"}, {15, "9"}}},
        {"Tagbaszakadt has no Szelidített term",
         "race 5; click CheckBox42; click CheckBox21",
         {{44, "2"}}},
        {"Cingár",
         "click CheckBox22",
         {{20, "6"},
          {13, "Jó"},
          {41, "75"},
          {42, "8"},
          {51, "6"},
          {74, "29"},
          {75, "12"},
          {76, "12"},
          {77, "52"},
          {78, "42"},
          {79, "24"},
          {82, "23"},
          {83, "21"},
          {84, "18"},
          {85, "21"},
          {88, "22"}},
         {{minimumCounter(Stat::Dexterity), 2}}},
        {"Cingár after Tagbaszakadt", "click CheckBox21; click CheckBox22", {{42, "6"}}},
        {"Cingár past 10",
         "race 4; click Button6; click Button6; click Button6; click Button6; click CheckBox22",
         {{20, "11"}, {13, "Hősies"}, {42, "10"}}},
        {"Cingár with Vegyibőr held: Dexterity's text",
         "race 2; click CheckBox40; click CheckBox22",
         {{51, "6"}}},
        {"Cingár with Kamikaze held", "race 2; click CheckBox25; click CheckBox22", {{51, "0"}}},
        {"Cingár with Technomágus held: Lock opening without it",
         "click CheckBox38; click CheckBox22",
         {{83, "20"}, {86, "35"}}},
        {"Cingár with Lapátkezű held: only Small weapons keeps it",
         "race 3; click CheckBox41; click CheckBox22",
         {{74, "9"}, {83, "21"}, {77, "72"}}},
        {"Cingár with Jó természetű and a tag",
         "click CheckBox6; click CheckBox30; click CheckBox22",
         {{74, "19"}, {79, "44"}, {78, "32"}}},
        {"Fineszes", "click CheckBox24", {{45, "15"}}},
        {"Kamikaze", "click CheckBox25", {{43, "15"}, {51, "0"}}},
        {"Nehézkezű", "click CheckBox26", {{44, "5"}}, {{C::StrengthBonusWorking, 5}}},
        {"Nehézkezű under Halálkarom", "race 4; click CheckBox26", {{44, "10"}}},
        {"Nehézkezű's release starts from the working value it finds",
         "race 5; click CheckBox26; click CheckBox42; click CheckBox26",
         {{44, "1"}},
         {{C::StrengthBonusWorking, -1}}},
        {"Jó természetű",
         "click CheckBox30",
         {{74, "15"},
          {75, "0"},
          {76, "0"},
          {77, "40"},
          {78, "30"},
          {79, "20"},
          {80, "40"},
          {81, "35"},
          {89, "55"},
          {90, "40"}}},
    };
    for (const Scenario& s : cases) check(s);
}

TEST_F(Scenarios, SkillShapingEffects) {
    const Scenario cases[] = {
        {"Képzett", "click CheckBox34", {{53, "20"}}, {{C::TraitSlots, 1}}},
        {"Áldott",
         "click CheckBox35",
         {{40, "33"},
          {41, "175"},
          {42, "8"},
          {43, "12"},
          {44, "1"},
          {45, "6"},
          {46, "2"},
          {47, "30"},
          {48, "12"},
          {49, "0/0"},
          {50, "30%"},
          {51, "6"},
          {52, "6"},
          {53, "12"},
          {8, "Jó"},
          {14, "Jó"}},
         {{minimumCounter(Stat::Strength), 2},
          {minimumCounter(Stat::Luck), 2},
          {maximumCounter(Stat::Luck), 10},
          {C::SkillPointsPerLevelWorking, 0}}},
        {"Képzett, then Áldott: baselines plus the tag",
         "click CheckBox16; click CheckBox34; click CheckBox35",
         {{53, "17"}, {74, "29"}, {86, "24"}, {89, "60"}},
         {{C::TraitSlots, 0}}},
        {"Technomágus, then Áldott",
         "click CheckBox38; click CheckBox35",
         {{86, "29"}, {87, "23"}, {83, "11"}}},
        {"Lapátkezű, then Áldott",
         "race 2; click CheckBox41; click CheckBox35",
         {{74, "-1"}, {80, "14"}, {81, "7"}, {83, "12"}, {86, "14"}, {87, "8"}, {77, "64"}}},
        {"Áldott over Ghoul's variants",
         "race 1; click CheckBox35; click Button3",
         {{48, "94"}, {47, "65"}, {50, "30%"}}},
        {"Áldott past the maximum of Kutya",
         "race 5; click CheckBox35; click Button5",
         {{19, "4"}, {23, "7"}}},
        {"Áldott lifting Dexterity to 11",
         "race 4; click Button6; click Button6; click Button6; click Button6; click CheckBox35",
         {{20, "11"}, {42, "10"}, {13, "Hősies"}}},
        {"Áldott under Robot, shown by a lower button",
         "race 6; click Button1; click Button8; click CheckBox35",
         {{40, "39"},
          {46, "2"},
          {47, "40"},
          {48, "16"},
          {49, "0/0"},
          {50, "30%"},
          {52, "7"},
          {41, "225"}}},
        {"Technomágus",
         "click CheckBox38",
         {{16, "4"}, {9, "Elmegy"}, {83, "34"}, {86, "35"}, {87, "30"}, {43, "10"}, {80, "20"}}},
        {"Technomágus below Ghoul's minimum",
         "race 1; click Button9; click CheckBox38; click Button9",
         {{16, "3"}, {23, "6"}}},
        {"Technomágus at Perception 1",
         "click Button9; click Button9; click Button9; click Button9; click CheckBox38",
         {{16, "0"}, {9, "Nagyon rossz"}}},
        {"Technomágus with Lock opening tagged",
         "click CheckBox10; click CheckBox38",
         {{83, "54"}, {43, "10"}}},
        {"Lapátkezű, then Technomágus", "race 3; click CheckBox41; click CheckBox38", {{83, "34"}}},
    };
    for (const Scenario& s : cases) check(s);
}

TEST_F(Play, KepzettAddsToWhatTheFieldsShow) {
    play("click CheckBox1; click CheckBox34");
    EXPECT_EQ(skills(), "55 20 20 60 50 30 30 25 30 30 25 30 30 25 30 45 30 35 30");
}

TEST_F(Play, AldottSkillsAndMinimums) {
    play("click CheckBox35");
    EXPECT_EQ(primaries(), "6 6 6 6 6 6 6");
    EXPECT_EQ(skills(), "19 2 2 44 34 14 14 7 13 12 8 12 14 8 14 30 14 20 14");
    play("click Button8; click Button8; click Button8; click Button8; click Button8");
    EXPECT_EQ(text(15), "2"); // the raised minimum
    for (int i = 0; i < 9; ++i) play("click Button1");
    EXPECT_EQ(text(15), "10");
}

// Cingár's pick measures Áldott against the usual maximum of 10, whatever the race allows.
TEST_F(Play, CingarHidesAldottPastTheUsualMaximum) {
    play("race 5; click Button6; click Button6; click Button6; click CheckBox22");
    EXPECT_TRUE(visible(35)) << "Dexterity 9 leaves room for Áldott";
    play("race 0; race 5; click Button6; click Button6; click Button6; click Button6");
    play("click CheckBox22");
    EXPECT_FALSE(visible(35)) << "Dexterity 10 under Kutya, whose maximum is 15";
}

TEST_F(Play, AldottHidesTagbaszakadtWhenItsPickWouldNoLongerFit) {
    play("click Button1; click Button1; click Button1; click CheckBox35"); // 8 -> 9 > 10 - 2
    EXPECT_FALSE(visible(21));
    play("race 1; race 0; click Button1; click Button1; click CheckBox35"); // 7 -> 8
    EXPECT_TRUE(visible(21));
}

TEST_F(Scenarios, RaceBoundEffects) {
    const Scenario cases[] = {
        {"Derengő", "race 1; click CheckBox37", {{48, "140"}}},
        {"Vegyibőr", "race 2; click CheckBox40", {{51, "15"}}, {{C::BaseArmourLevelWorking, 15}}},
        {"Vegyibőr after Kamikaze", "race 2; click CheckBox25; click CheckBox40", {{51, "0"}}},
        {"Lapátkezű",
         "race 2; click CheckBox41",
         {{77, "70"}, {74, "5"}, {80, "0"}, {81, "-5"}, {83, "0"}, {86, "0"}, {87, "-5"}},
         {{C::TagSlots, 3}}},
        {"Lapátkezű with Fist fighting tagged: the tag is free",
         "race 2; click CheckBox4; click CheckBox41",
         {{77, "70"}},
         {{C::TagSlots, 3}}},
        {"Lapátkezű with Small weapons tagged",
         "race 3; click CheckBox1; click CheckBox41; click CheckBox1",
         {{74, "-15"}}},
        {"Szelidített under Halálkarom",
         "race 4; click CheckBox42",
         {{44, "4"},
          {19, "5"},
          {12, "Átlagos"},
          {53, "15"},
          {80, "20"},
          {81, "15"},
          {86, "20"},
          {87, "15"},
          {92, "20"}},
         {{C::SkillPointsPerLevelWorking, 15}}},
        {"Szelidített under Kutya",
         "race 5; click CheckBox42; click Button5; click Button12",
         {{44, "0"}, {19, "3"}, {23, "8"}}},
        {"Szelidített after Nehézkezű", "race 5; click CheckBox26; click CheckBox42", {{44, "3"}}},
        {"Szelidített with tags and Áldott",
         "race 5; click CheckBox7; click CheckBox35; click CheckBox42",
         {{80, "32"}, {53, "10"}}},
    };
    for (const Scenario& s : cases) check(s);
}

// A release's field writes are replaced by the reset that follows, but the working values it
// leaves are not: the race rule does not write them (an immune race not even its resistances).
TEST_F(Scenarios, WhatAReleaseLeavesInTheWorkingValues) {
    const auto skill = [](Skill s) { return workingValue(s); };
    const Scenario cases[] = {
        {"Gyors anyagcsere, released by a change to Robot while Derengő is held",
         "race 1; click CheckBox20; click CheckBox37; race 6",
         {},
         {{C::RadiationResistanceWorking, 2 * 5 + 50}, {C::PoisonResistanceWorking, 5 * 5 + 30}}},
        {"Tagbaszakadt, with Fist fighting tagged",
         "click CheckBox4; click CheckBox21; click CheckBox21",
         {},
         {{skill(Skill::FistFighting), 50 + 20}, {skill(Skill::CloseCombat), 40}}},
        {"Cingár",
         "click CheckBox22; click CheckBox22",
         {},
         {{skill(Skill::SmallWeapons), 25}, {skill(Skill::LockOpening), 20}}},
        {"Kamikaze, after Dexterity was raised",
         "click CheckBox25; click Button6; click CheckBox25",
         {},
         {{C::BaseArmourLevelWorking, 6}}},
        {"Nehézkezű, from the working value a raise of Strength left",
         "click CheckBox26; click Button1; click Button1; click CheckBox26",
         {},
         {{C::StrengthBonusWorking, 2}}},
        {"Áldott, with Technomágus held",
         "click CheckBox38; click CheckBox35; click CheckBox35",
         {},
         {{skill(Skill::SmallWeapons), 25}, {skill(Skill::Sciences), 4 * 5 + 15}}},
        {"Technomágus",
         "click CheckBox38; click CheckBox38",
         {},
         {{skill(Skill::LockOpening), 20}}},
        {"Cingár, with Lapátkezű held: no release keeps its penalty",
         "race 2; click CheckBox41; click CheckBox22; click CheckBox22",
         {},
         {{skill(Skill::SmallWeapons), 25}}},
    };
    for (const Scenario& s : cases) check(s);
}

TEST_F(Play, LapatkezuLocksTheFistFightingTagUntilItsRelease) {
    play("race 2; click CheckBox41");
    EXPECT_TRUE(checked(4));
    EXPECT_FALSE(enabled(4));
    play("click CheckBox4");
    EXPECT_TRUE(checked(4));
    play("click CheckBox41");
    EXPECT_TRUE(enabled(4));
    EXPECT_FALSE(checked(4));
    play("click CheckBox4");
    EXPECT_TRUE(checked(4));
}

TEST_F(Play, LapatkezuWithEveryTagUsed) {
    // Without Fist fighting among them: it becomes a fourth tag.
    play("race 3; click CheckBox1; click CheckBox2; click CheckBox3; click CheckBox41");
    EXPECT_TRUE(checked(4));
    EXPECT_EQ(counter(Counter::TagSlots), 0);
    // With it: the freed pick waits until a tag is released.
    play("race 1; race 3; click CheckBox1; click CheckBox4; click CheckBox3; click CheckBox41");
    EXPECT_EQ(counter(Counter::TagSlots), 1);
    EXPECT_EQ(shown(1, 19), "x-xx---------------");
}

TEST_F(Play, BetaSzoftverGivesAFourthTagButNotSciences) {
    play("race 6; click CheckBox1; click CheckBox2; click CheckBox3; click CheckBox47");
    EXPECT_EQ(shown(1, 19), "xxxxxxxxxxxx-xxxxxx");
    EXPECT_EQ(counter(Counter::TagSlots), 1);
    play("click CheckBox19");
    EXPECT_EQ(shown(1, 19), "xxx---------------x");
    play("click CheckBox47");
    EXPECT_EQ(counter(Counter::TagSlots), 3);
    EXPECT_EQ(shown(1, 19), std::string(19, 'x'));

    play("click CheckBox1; click CheckBox13; click CheckBox3; click CheckBox47");
    EXPECT_EQ(shown(1, 19), std::string(19, 'x'));
}

TEST_F(Play, SwitchingFromGhoulWithDerengoToRobotRaisesNoError) {
    play("race 1; click CheckBox37; click CheckBox20; race 6");
    EXPECT_TRUE(driver.messages().empty());
    EXPECT_EQ(text(48), "immunis");
}

} // namespace
} // namespace duskarn::testing
