// The traits that change the sheet: what each pick writes, with the terms it applies and no
// others, alone and together with tags, other traits and the races that offer it.

#include "play.h"

namespace duskarn::testing {
namespace {

using C = Counter;

// Start-of-game values are implied here and matter when a number has to change. Small weapons
// starts at 25, Fist fighting at 50 and Close combat at 40. Tagbaszakadt lifts Strength from 5 to
// 7, and each point adds 2 to both hand-to-hand skills, giving 54 and 44. Cingár lifts Dexterity
// by 1, which adds 4 to Small weapons (29) but 2 to Fist fighting (52).
TEST_F(Scenarios, GeneralEffects) {
    // Each row gives a name, the commands to play, the fields expected afterwards and, where
    // needed, the counters behind them. The order of clicks is part of the case, because a pick
    // rewrites some fields from the statistics and adjusts others. With Vegyibőr held, Cingár
    // brings the armour level back to 6, yet with Kamikaze held it stays 0. In the row with Jó
    // természetű and a tag, Small weapons is 25 + 4 - 10 = 19, while Weapon throwing is 20 + 4 +
    // 20 = 44, as that trait takes nothing from it.
    const Scenario cases[] = {
        {"Gyors anyagcsere",
         "click CheckBox20",
         {{field(HealingRate), "3"},
          {field(PoisonResistance), "0"},
          {field(RadiationResistance), "0"}}},
        {"Tagbaszakadt",
         "click CheckBox21",
         {{field(Strength), "7"},
          {word(Strength), "Nagyon jó"},
          {field(ActionPoints), "5"},
          {field(HitPoints), "32"},
          {field(StrengthBonus), "2"},
          {field(FistFighting), "54"},
          {field(CloseCombat), "44"},
          {field(CarryingCapacity), "150"}},
         {{C::FirstLimit, 3}, {C::StrengthBonusWorking, 2}}},
        {"Tagbaszakadt under Robot",
         "race 6; click CheckBox21",
         {{field(HitPoints), "változó"}, {field(Strength), "9"}}},
        {"Tagbaszakadt has no Szelidített term",
         "race 5; click CheckBox42; click CheckBox21",
         {{field(StrengthBonus), "2"}}},
        {"Cingár",
         "click CheckBox22",
         {{field(Dexterity), "6"},
          {word(Dexterity), "Jó"},
          {field(CarryingCapacity), "75"},
          {field(ActionPoints), "8"},
          {field(BaseArmourLevel), "6"},
          {field(SmallWeapons), "29"},
          {field(BigWeapons), "12"},
          {field(EnergyWeapons), "12"},
          {field(FistFighting), "52"},
          {field(CloseCombat), "42"},
          {field(WeaponThrowing), "24"},
          {field(Sneaking), "23"},
          {field(LockOpening), "21"},
          {field(Pickpocketing), "18"},
          {field(Traps), "21"},
          {field(Driving), "22"}},
         {{minimumCounter(Stat::Dexterity), 2}}},
        {"Cingár after Tagbaszakadt",
         "click CheckBox21; click CheckBox22",
         {{field(ActionPoints), "6"}}},
        {"Cingár past 10",
         "race 4; click Button6; click Button6; click Button6; click Button6; click CheckBox22",
         {{field(Dexterity), "11"}, {word(Dexterity), "Hősies"}, {field(ActionPoints), "10"}}},
        {"Cingár with Vegyibőr held: Dexterity's text",
         "race 2; click CheckBox40; click CheckBox22",
         {{field(BaseArmourLevel), "6"}}},
        {"Cingár with Kamikaze held",
         "race 2; click CheckBox25; click CheckBox22",
         {{field(BaseArmourLevel), "0"}}},
        {"Cingár with Technomágus held: Lock opening without it",
         "click CheckBox38; click CheckBox22",
         {{field(LockOpening), "20"}, {field(Sciences), "35"}}},
        {"Cingár with Lapátkezű held: only Small weapons keeps it",
         "race 3; click CheckBox41; click CheckBox22",
         {{field(SmallWeapons), "9"}, {field(LockOpening), "21"}, {field(FistFighting), "72"}}},
        {"Cingár with Jó természetű and a tag",
         "click CheckBox6; click CheckBox30; click CheckBox22",
         {{field(SmallWeapons), "19"}, {field(WeaponThrowing), "44"}, {field(CloseCombat), "32"}}},
        {"Fineszes", "click CheckBox24", {{field(CriticalChance), "15"}}},
        {"Kamikaze",
         "click CheckBox25",
         {{field(StartingValue), "15"}, {field(BaseArmourLevel), "0"}}},
        {"Nehézkezű",
         "click CheckBox26",
         {{field(StrengthBonus), "5"}},
         {{C::StrengthBonusWorking, 5}}},
        {"Nehézkezű under Halálkarom", "race 4; click CheckBox26", {{field(StrengthBonus), "10"}}},
        {"Nehézkezű's release starts from the working value it finds",
         "race 5; click CheckBox26; click CheckBox42; click CheckBox26",
         {{field(StrengthBonus), "1"}},
         {{C::StrengthBonusWorking, -1}}},
        {"Jó természetű",
         "click CheckBox30",
         {{field(SmallWeapons), "15"},
          {field(BigWeapons), "0"},
          {field(EnergyWeapons), "0"},
          {field(FistFighting), "40"},
          {field(CloseCombat), "30"},
          {field(WeaponThrowing), "20"},
          {field(FirstAid), "40"},
          {field(Doctoring), "35"},
          {field(Speech), "55"},
          {field(Trading), "40"}}},
    };
    // The rows are written from the opening character. A click on a trait or tag box is a toggle,
    // so a pick carried over from an earlier row would be released by the next click on it instead
    // of made.
    for (const Scenario& s : cases) check(s);
}

// These traits touch many skills at once, so the pairs below fix which terms survive when one pick
// recomputes what another wrote. The pick made last decides: Áldott after Technomágus keeps the 15
// on Sciences (14 + 15 = 29) and Repair (8 + 15 = 23), but Lock opening loses it and ends at 11.
TEST_F(Scenarios, SkillShapingEffects) {
    // Áldott raises every statistic by 1 and takes 10 from each skill, so Small weapons is 25 + 4
    // - 10 = 19. Over a held Képzett the 10 comes back, giving 29, and a tagged Speech reads 30 +
    // 10 + 20 = 60. Over a held Lapátkezű only Small weapons keeps its penalty, 19 - 20 = -1, and
    // Fist fighting its bonus, 44 + 20 = 64. Technomágus lowers Perception by 1, hence Lock
    // opening at 20 + 15 - 1 = 34, while the starting value stays 10.
    const Scenario cases[] = {
        {"Képzett", "click CheckBox34", {{field(SkillPointsPerLevel), "20"}}, {{C::TraitSlots, 1}}},
        {"Áldott",
         "click CheckBox35",
         {{field(HitPoints), "33"},
          {field(CarryingCapacity), "175"},
          {field(ActionPoints), "8"},
          {field(StartingValue), "12"},
          {field(StrengthBonus), "1"},
          {field(CriticalChance), "6"},
          {field(HealingRate), "2"},
          {field(PoisonResistance), "30"},
          {field(RadiationResistance), "12"},
          {field(GasResistance), "0/0"},
          {field(ElectricityResistance), "30%"},
          {field(BaseArmourLevel), "6"},
          {field(HitPointsPerLevel), "6"},
          {field(SkillPointsPerLevel), "12"},
          {word(Strength), "Jó"},
          {word(Luck), "Jó"}},
         {{minimumCounter(Stat::Strength), 2},
          {minimumCounter(Stat::Luck), 2},
          {maximumCounter(Stat::Luck), 10},
          {C::SkillPointsPerLevelWorking, 0}}},
        {"Képzett, then Áldott: baselines plus the tag",
         "click CheckBox16; click CheckBox34; click CheckBox35",
         {{field(SkillPointsPerLevel), "17"},
          {field(SmallWeapons), "29"},
          {field(Sciences), "24"},
          {field(Speech), "60"}},
         {{C::TraitSlots, 0}}},
        {"Technomágus, then Áldott",
         "click CheckBox38; click CheckBox35",
         {{field(Sciences), "29"}, {field(Repair), "23"}, {field(LockOpening), "11"}}},
        {"Lapátkezű, then Áldott",
         "race 2; click CheckBox41; click CheckBox35",
         {{field(SmallWeapons), "-1"},
          {field(FirstAid), "14"},
          {field(Doctoring), "7"},
          {field(LockOpening), "12"},
          {field(Sciences), "14"},
          {field(Repair), "8"},
          {field(FistFighting), "64"}}},
        {"Áldott over Ghoul's variants",
         "race 1; click CheckBox35; click Button3",
         {{field(RadiationResistance), "94"},
          {field(PoisonResistance), "65"},
          {field(ElectricityResistance), "30%"}}},
        {"Áldott past the maximum of Kutya",
         "race 5; click CheckBox35; click Button5",
         {{field(Intelligence), "4"}, {kPointsField, "7"}}},
        {"Áldott lifting Dexterity to 11",
         "race 4; click Button6; click Button6; click Button6; click Button6; click CheckBox35",
         {{field(Dexterity), "11"}, {field(ActionPoints), "10"}, {word(Dexterity), "Hősies"}}},
        {"Áldott under Robot, shown by a lower button",
         "race 6; click Button1; click Button8; click CheckBox35",
         {{field(HitPoints), "39"},
          {field(HealingRate), "2"},
          {field(PoisonResistance), "40"},
          {field(RadiationResistance), "16"},
          {field(GasResistance), "0/0"},
          {field(ElectricityResistance), "30%"},
          {field(HitPointsPerLevel), "7"},
          {field(CarryingCapacity), "225"}}},
        {"Technomágus",
         "click CheckBox38",
         {{field(Perception), "4"},
          {word(Perception), "Elmegy"},
          {field(LockOpening), "34"},
          {field(Sciences), "35"},
          {field(Repair), "30"},
          {field(StartingValue), "10"},
          {field(FirstAid), "20"}}},
        {"Technomágus below Ghoul's minimum",
         "race 1; click Button9; click CheckBox38; click Button9",
         {{field(Perception), "3"}, {kPointsField, "6"}}},
        {"Technomágus at Perception 1",
         "click Button9; click Button9; click Button9; click Button9; click CheckBox38",
         {{field(Perception), "0"}, {word(Perception), "Nagyon rossz"}}},
        {"Technomágus with Lock opening tagged",
         "click CheckBox10; click CheckBox38",
         {{field(LockOpening), "54"}, {field(StartingValue), "10"}}},
        {"Lapátkezű, then Technomágus",
         "race 3; click CheckBox41; click CheckBox38",
         {{field(LockOpening), "34"}}},
    };
    for (const Scenario& s : cases) check(s);
}

// The tag is picked first on purpose: Képzett has to add its 10 on top of a skill that already
// carries the tag's 20.
TEST_F(Play, KepzettAddsToWhatTheFieldsShow) {
    play("click CheckBox1; click CheckBox34");
    // One number per tag box, in box order. The first is the tagged Small weapons, 25 + 20 + 10 =
    // 55; the others are their starting values plus 10, such as Fist fighting at 50 + 10 = 60.
    EXPECT_EQ(skills(), "55 20 20 60 50 30 30 25 30 30 25 30 30 25 30 45 30 35 30");
}

// Checks all nineteen skills in one string, where the scenario rows name only a few, and then both
// ends of the range a statistic may move in.
TEST_F(Play, AldottSkillsAndMinimums) {
    play("click CheckBox35");
    EXPECT_EQ(primaries(), "6 6 6 6 6 6 6");
    EXPECT_EQ(skills(), "19 2 2 44 34 14 14 7 13 12 8 12 14 8 14 30 14 20 14");
    // Strength stands at 6, so four clicks reach 2 and the fifth must change nothing.
    play("click Button8; click Button8; click Button8; click Button8; click Button8");
    EXPECT_EQ(text(field(Strength)), "2"); // the raised minimum
    // Eight raises lead from 2 to 10 and the ninth must be refused. The five points a character
    // starts with would not pay for eight, so this loop depends on the points handed back by the
    // lowering clicks above.
    for (int i = 0; i < 9; ++i) play("click Button1");
    EXPECT_EQ(text(field(Strength)), "10");
}

// Cingár's pick measures Áldott against the usual maximum of 10, whatever the race allows.
TEST_F(Play, CingarHidesAldottPastTheUsualMaximum) {
    // Three raises and Cingár's own point bring Dexterity from 5 to 9. Áldott would make it 10,
    // which still fits.
    play("race 5; click Button6; click Button6; click Button6; click CheckBox22");
    EXPECT_TRUE(visible(35)) << "Dexterity 9 leaves room for Áldott";
    // Going to another race and back clears the first half's picks and raises. Without it the next
    // click on Cingár's box would release the trait rather than pick it.
    play("race 0; race 5; click Button6; click Button6; click Button6; click Button6");
    play("click CheckBox22");
    EXPECT_FALSE(visible(35)) << "Dexterity 10 under Kutya, whose maximum is 15";
}

// Tagbaszakadt adds 2 to Strength, so its box may be offered only up to Strength 8. Áldott's own
// point can cross that line, which is why the box has to be judged by the value after the pick.
TEST_F(Play, AldottHidesTagbaszakadtWhenItsPickWouldNoLongerFit) {
    play("click Button1; click Button1; click Button1; click CheckBox35"); // 8 -> 9 > 10 - 2
    EXPECT_FALSE(visible(21));
    // The same steps with one raise fewer, from a sheet cleared by the two race changes, land
    // exactly on the last value that fits: 8 + 2 = 10.
    play("race 1; race 0; click Button1; click Button1; click CheckBox35"); // 7 -> 8
    EXPECT_TRUE(visible(21));
}

// The race comes first in each row, since these traits are offered only by certain races and a
// change of race clears the picks made before it.
TEST_F(Scenarios, RaceBoundEffects) {
    // Lapátkezű adds 20 to Fist fighting (70) and takes 20 from the other listed skills. Nothing
    // stops these at zero: Doctoring is 15 - 20 = -5. The tag slots stay at 3 because the Fist
    // fighting tag it brings costs none, and one already paid for is given back without adding its
    // 20 a second time. Szelidített takes 2 from the Strength bonus, so Halálkarom's 6 becomes 4,
    // and under Kutya 5 - 2 leaves 3 after Nehézkezű.
    const Scenario cases[] = {
        {"Derengő", "race 1; click CheckBox37", {{field(RadiationResistance), "140"}}},
        {"Vegyibőr",
         "race 2; click CheckBox40",
         {{field(BaseArmourLevel), "15"}},
         {{C::BaseArmourLevelWorking, 15}}},
        {"Vegyibőr after Kamikaze",
         "race 2; click CheckBox25; click CheckBox40",
         {{field(BaseArmourLevel), "0"}}},
        {"Lapátkezű",
         "race 2; click CheckBox41",
         {{field(FistFighting), "70"},
          {field(SmallWeapons), "5"},
          {field(FirstAid), "0"},
          {field(Doctoring), "-5"},
          {field(LockOpening), "0"},
          {field(Sciences), "0"},
          {field(Repair), "-5"}},
         {{C::TagSlots, 3}}},
        {"Lapátkezű with Fist fighting tagged: the tag is free",
         "race 2; click CheckBox4; click CheckBox41",
         {{field(FistFighting), "70"}},
         {{C::TagSlots, 3}}},
        {"Lapátkezű with Small weapons tagged",
         "race 3; click CheckBox1; click CheckBox41; click CheckBox1",
         {{field(SmallWeapons), "-15"}}},
        {"Szelidített under Halálkarom",
         "race 4; click CheckBox42",
         {{field(StrengthBonus), "4"},
          {field(Intelligence), "5"},
          {word(Intelligence), "Átlagos"},
          {field(SkillPointsPerLevel), "15"},
          {field(FirstAid), "20"},
          {field(Doctoring), "15"},
          {field(Sciences), "20"},
          {field(Repair), "15"},
          {field(Survival), "20"}},
         {{C::SkillPointsPerLevelWorking, 15}}},
        {"Szelidített under Kutya",
         "race 5; click CheckBox42; click Button5; click Button12",
         {{field(StrengthBonus), "0"}, {field(Intelligence), "3"}, {kPointsField, "8"}}},
        {"Szelidített after Nehézkezű",
         "race 5; click CheckBox26; click CheckBox42",
         {{field(StrengthBonus), "3"}}},
        {"Szelidített with tags and Áldott",
         "race 5; click CheckBox7; click CheckBox35; click CheckBox42",
         {{field(FirstAid), "32"}, {field(SkillPointsPerLevel), "10"}}},
    };
    for (const Scenario& s : cases) check(s);
}

// A release's field writes are replaced by the reset that follows, but the working values it
// leaves are not: the race rule does not write them (an immune race not even its resistances).
TEST_F(Scenarios, WhatAReleaseLeavesInTheWorkingValues) {
    // Turns a skill into the counter of its working value, so that skills can stand in the same
    // lists as the named counters.
    const auto skill = [](Skill s) { return workingValue(s); };
    // The field lists are empty because the reset has already rewritten the fields; only the
    // counters still show what the release computed. The sums are spelled out to show the terms.
    // In the first row radiation resistance is 2 * 5 + 50 = 60, without what the held Derengő
    // adds. In the Áldott row Sciences keeps Technomágus's 15, whereas the last row shows Small
    // weapons back at 25 with no trace of Lapátkezű's 20.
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
    // The box is locked, so this click must leave the tag in place; otherwise the player could
    // drop a tag that the trait holds.
    play("click CheckBox4");
    EXPECT_TRUE(checked(4));
    play("click CheckBox41");
    EXPECT_TRUE(enabled(4));
    EXPECT_FALSE(checked(4));
    // The release must leave an ordinary box behind, one that is unchecked and can be picked
    // again.
    play("click CheckBox4");
    EXPECT_TRUE(checked(4));
}

TEST_F(Play, LapatkezuWithEveryTagUsed) {
    // Without Fist fighting among them: it becomes a fourth tag.
    play("race 3; click CheckBox1; click CheckBox2; click CheckBox3; click CheckBox41");
    EXPECT_TRUE(checked(4));
    // The three picks used up the slots, and the fourth tag must not push the count below zero.
    EXPECT_EQ(counter(Counter::TagSlots), 0);
    // With it: the freed pick waits until a tag is released.
    play("race 1; race 3; click CheckBox1; click CheckBox4; click CheckBox3; click CheckBox41");
    EXPECT_EQ(counter(Counter::TagSlots), 1);
    // One character per tag box, x for a visible one. Only the three tagged boxes 1, 3 and 4 show,
    // although a slot is free again.
    EXPECT_EQ(shown(1, 19), "x-xx---------------");
}

// The extra slot brings the hidden tag boxes back, except Sciences, which is box 13 and the single
// dash in the first pattern.
TEST_F(Play, BetaSzoftverGivesAFourthTagButNotSciences) {
    play("race 6; click CheckBox1; click CheckBox2; click CheckBox3; click CheckBox47");
    EXPECT_EQ(shown(1, 19), "xxxxxxxxxxxx-xxxxxx");
    EXPECT_EQ(counter(Counter::TagSlots), 1);
    play("click CheckBox19");
    EXPECT_EQ(shown(1, 19), "xxx---------------x");
    // Releasing the trait takes back more than its own slot: all four tags are cleared, so the
    // count returns to the full 3 and every box shows again.
    play("click CheckBox47");
    EXPECT_EQ(counter(Counter::TagSlots), 3);
    EXPECT_EQ(shown(1, 19), std::string(19, 'x'));

    // Here Sciences is tagged before the trait is picked. A box that holds a tag stays visible, so
    // nothing is missing from the row.
    play("click CheckBox1; click CheckBox13; click CheckBox3; click CheckBox47");
    EXPECT_EQ(shown(1, 19), std::string(19, 'x'));
}

// Both traits held here act on radiation resistance, and Robot shows a word in that field instead
// of a number. Releasing them during the change of race must not depend on reading a number from
// the field, and an empty message list shows that no error box came up.
TEST_F(Play, SwitchingFromGhoulWithDerengoToRobotRaisesNoError) {
    play("race 1; click CheckBox37; click CheckBox20; race 6");
    EXPECT_TRUE(driver.messages().empty());
    EXPECT_EQ(text(field(RadiationResistance)), "immunis");
}

} // namespace
} // namespace duskarn::testing
