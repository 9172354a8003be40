// Tag picks, trait slots, the full reset that every trait release sets off, and New character.

#include "layout/explanations.h"
#include "play.h"
#include "rules/races/race_profiles.h"

namespace duskarn::testing {
namespace {

// --- Tags -------------------------------------------------------------------------------------

TEST_F(Play, ATagAddsTwentyToWhatTheFieldShowsAndGivesItBack) {
    play("click CheckBox16");
    EXPECT_EQ(text(field(Speech)), "55");
    EXPECT_EQ(counter(Counter::TagSlots), 2);
    play("click CheckBox16");
    EXPECT_EQ(text(field(Speech)), "35");
    EXPECT_EQ(counter(Counter::TagSlots), 3);

    // Recomputations keep the tag; the release takes 20 off the new value.
    play("click CheckBox4; click Button1");
    EXPECT_EQ(text(field(FistFighting)), "72");
    play("click CheckBox4");
    EXPECT_EQ(text(field(FistFighting)), "52");
}

TEST_F(Play, TheLastTagPickHidesTheUntaggedBoxesAndAReleaseShowsThemAll) {
    play("click CheckBox2; click CheckBox9");
    EXPECT_EQ(shown(1, 19), std::string(19, 'x'));
    play("click CheckBox17");
    EXPECT_EQ(counter(Counter::TagSlots), 0);
    EXPECT_EQ(shown(1, 19), "-x------x-------x--");
    play("click CheckBox5"); // hidden: cannot be clicked
    EXPECT_FALSE(checked(5));
    play("click CheckBox9");
    EXPECT_EQ(counter(Counter::TagSlots), 1);
    EXPECT_EQ(shown(1, 19), std::string(19, 'x'));
}

TEST_F(Play, ARaceChangeReleasesEveryTag) {
    play("click CheckBox2; click CheckBox9; click CheckBox17; race 1");
    EXPECT_EQ(counter(Counter::TagSlots), 3);
    EXPECT_EQ(shown(1, 19), std::string(19, 'x'));
    EXPECT_EQ(skills(), "25 10 10 50 40 20 20 15 20 20 15 20 20 15 20 35 20 25 20");
}

// --- Trait slots ------------------------------------------------------------------------------

TEST_F(Play, TwoTraitPicksAtMostAndTheSecondHidesTheRest) {
    const std::string offered = shownTraits();
    play("click CheckBox23");
    EXPECT_EQ(counter(Counter::TraitSlots), 1);
    EXPECT_EQ(shownTraits(), offered);
    play("click CheckBox36");
    EXPECT_EQ(counter(Counter::TraitSlots), 0);
    EXPECT_EQ(shownTraits(), "---x------------x-----------");
}

// A trait whose sentence says it changes nothing on the sheet changes no field, on any race that
// offers it. The traits come from their sentences, not from a list: a value added to a trait's
// row without its sentence fails here, naming the trait, the race and the field.
TEST_F(Play, ATraitThatSaysItChangesNothingChangesNoField) {
    constexpr std::string_view kChangesNothing = "A lap értékein nem változtat";
    for (int n = kSkillCount + 1; n <= kCheckBoxCount; ++n) {
        if (!layout::explanation(layout::Kind::Box, n).starts_with(kChangesNothing)) continue;
        for (int race = 0; race < kRaceCount; ++race) {
            play("restart; race " + std::to_string(race));
            if (!visible(n)) continue;
            std::vector<std::string> before;
            for (int e = 1; e <= kEditCount; ++e) before.push_back(text(e));
            play("click CheckBox" + std::to_string(n));
            for (int e = 1; e <= kEditCount; ++e)
                EXPECT_EQ(text(e), before[std::size_t(e - 1)])
                    << kTraitCaptions[std::size_t(n - kFirstTraitBox)] << " on "
                    << kRaceNames[std::size_t(race)] << " changes " << fieldName(e);
        }
    }
}

// Every release, of one trait or of either of two, by the player, returns the race's start,
// whatever tags, points and the other trait did before.
TEST_F(Play, ReleasingAnyTraitLeavesTheRacesStartingSheet) {
    for (int race = 0; race < kRaceCount; ++race) {
        const RaceProfile& profile = kRaceProfiles[static_cast<std::size_t>(race)];
        play("race " + std::to_string(race == 0 ? 1 : 0) + "; race " + std::to_string(race));
        const std::string start = dumpWithoutWorkingValues();
        for (int first = 0; first < kTraitCount; ++first) {
            if (!profile.offers(traitAt(first))) continue;
            for (int second = first; second < kTraitCount; ++second) {
                for (bool releaseFirst : {true, false}) {
                    const int a = traitBox(traitAt(first)).n, b = traitBox(traitAt(second)).n;
                    SCOPED_TRACE("race " + std::to_string(race) + ", traits " + std::to_string(a) +
                                 " and " + std::to_string(b));
                    play("click CheckBox2; click CheckBox9; click Button2; click Button13");
                    play("click CheckBox16; click CheckBox" + std::to_string(a));
                    if (b != a) play("click CheckBox" + std::to_string(b));
                    play("click CheckBox" + std::to_string(releaseFirst || !checked(b) ? a : b));
                    EXPECT_EQ(dumpWithoutWorkingValues(), start);
                }
            }
        }
    }
}

// --- New character ----------------------------------------------------------------------------

class NewCharacter : public Play {
protected:
    void SetUp() override { start = dumpWithoutWorkingValues(); }
    std::string start;
};

TEST_F(NewCharacter, FromAnotherRaceOrWithATraitItIsTheStartingCharacter) {
    for (const char* before :
         {"race 6; click Button1; click Button12; click CheckBox47; click CheckBox3",
          "click CheckBox1; click Button6; click CheckBox35; click CheckBox21",
          "click Button1; click CheckBox20"}) {
        play(before);
        play("menu new");
        EXPECT_EQ(dumpWithoutWorkingValues(), start) << before;
    }
}

TEST_F(NewCharacter, WithOnlyTagsItReleasesThemAndKeepsTraitVisibility) {
    play("click Button1; click Button1; click Button1; click Button1; click Button1"); // Str 10
    play("click CheckBox3; click CheckBox7; click CheckBox11");
    play("menu new");
    EXPECT_EQ(primaries(), "5 5 5 5 5 5 5");
    EXPECT_EQ(text(word(Strength)), "Átlagos");
    EXPECT_EQ(skills(), "25 10 10 50 40 20 20 15 20 20 15 20 20 15 20 35 20 25 20");
    EXPECT_EQ(shown(1, 19), std::string(19, 'x'));
    EXPECT_EQ(counter(Counter::TagSlots), 3);
    // The Strength buttons hid "Tagbaszakadt" and "Áldott"; they stay hidden ...
    EXPECT_EQ(shownTraits(), "x-xxxxxxxxxxxxx-x-x---------");
    // ... until a Strength lower shows them.
    play("click Button8");
    EXPECT_EQ(shownTraits(), "xxxxxxxxxxxxxxxxx-x---------");
}

TEST_F(NewCharacter, FromAnUntouchedStartChangesNothingAtAll) {
    const ChangeStamp before = sheet().stamp();
    play("menu new");
    EXPECT_EQ(sheet().stamp(), before);
}

} // namespace
} // namespace duskarn::testing
