#pragma once
// Every text of the sheet that no rule computes: labels, trait captions, race names and the
// descriptor words of the primary statistics. Player-visible, so Hungarian, exactly as shown.

#include "elements.h"

#include <array>
#include <string_view>

namespace duskarn {

inline constexpr std::string_view kProgramCaption = "Duskarn Karaktergenerátor v2.0";
// The program's file name, which also captions the error box.
inline constexpr std::string_view kProgramName = "duskarn";

// The label a caption field or heading holds from creation; empty for value fields.
std::string_view fieldLabel(EditId edit);
// True for the fields that hold a fixed label (captions and the four headings).
bool isLabelField(EditId edit);

extern const std::array<std::string_view, kTraitCount> kTraitCaptions;
// The races, as the race selector offers them: their number is the number of races everywhere.
inline constexpr auto kRaceNames = std::to_array<std::string_view>(
    {"Ember", "Ghoul", "Szuper Mutáns", "Félmutáns", "Halálkarom", "Kutya", "Robot"});
inline constexpr int kRaceCount = static_cast<int>(kRaceNames.size());
// A race is its index in that list, 0 to kRaceCount - 1 (kNoRace when none is selected).
constexpr std::string_view raceName(int race) {
    return kRaceNames.at(static_cast<std::size_t>(race));
}
// The index of the race of that name; a name not in the list does not compile.
consteval int raceNamed(std::string_view name) {
    for (int i = 0; i < kRaceCount; ++i)
        if (kRaceNames[static_cast<std::size_t>(i)] == name) return i;
    throw "no race of that name";
}
// The race a new character starts with, and the one the explanations compare the others with.
inline constexpr int kStartingRace = raceNamed("Ember");
inline constexpr std::string_view kRaceGroupCaption = "Játszható fajok";

// The distributable points as the sentences name them, in each form they take: renaming the
// points is this and their caption field's label.
struct PointWord {
    std::string_view one;    // "karakterpont"
    std::string_view many;   // "karakterpontok"
    std::string_view forOne; // "karakterpontért"
    std::string_view onto;   // "karakterpontra"
};
inline constexpr PointWord kPoint{"karakterpont", "karakterpontok", "karakterpontért",
                                  "karakterpontra"};

// Descriptor words of the primary values 1 to 10.
extern const std::array<std::string_view, 10> kDescriptorWords;
inline constexpr int kLowestDescribed = 1;
inline constexpr int kHighestDescribed = 10;
// The word of a primary value, or an empty view outside 1..10.
std::string_view descriptorWord(int value);

// The caption of the distributable points (kPointsField).
inline constexpr EditId kPointsCaption{22};

// Heading fields of the four panels.
inline constexpr EditId kPrimaryHeading{24};
inline constexpr EditId kSecondaryHeading{25};
inline constexpr EditId kSkillHeading{54};
inline constexpr EditId kTraitHeading{93}; // the player may type into it; no rule reads it

} // namespace duskarn
