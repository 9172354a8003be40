#pragma once
// Every trait as one row of one table: what its pick adds, what holding it means for the values
// rules recompute, what its pick and release recompute, and the quirks no column can say. The
// pick, the release and every recomputation read these rows.

#include "rules/baseline.h"
#include "sheet/sheet.h"

#include <array>
#include <cstdint>
#include <optional>

namespace duskarn {

// What holding a trait means for one derived value. The pick writes it onto the field: an
// addition onto what the field shows, the others in place of it.
struct ValueTerm {
    enum class Kind : std::uint8_t {
        None,
        Add,             // plus `amount`; a table's row shifted by `amount`
        AddNotBelowZero, // plus `amount` after the additions, but not below 0
        Override,        // `amount` in place of the value
        PerStrength,     // `amount` times Strength in place of the value
    };
    Secondary value{};
    Kind kind = Kind::None;
    std::int8_t amount = 0;
    bool lostInOtherPicks = false; // left out when another trait's pick recomputes the value
};

struct TraitRow;
// What a trait's own pick or release does that no column says, run after the columns.
using TraitQuirk = void (*)(Sheet&, const TraitRow&);

struct TraitRow {
    Trait trait{};
    std::array<std::int8_t, kStatCount> stats{}; // added by the pick, in statistic order
    // The minimums rise with the statistics, so the points cannot be sold back. The pick keeps
    // other such traits out of reach while their points would pass the maximum (the race's, or
    // the usual one for `guardsAtUsualMaximum`); so do the "+" and "-" buttons of Strength and
    // Dexterity.
    bool locksPoints = false;
    bool guardsAtUsualMaximum = false;
    std::array<ValueTerm, 3> values{};
    std::array<std::int8_t, kSkillCount> skills{}; // its column of the skill modifiers table
    SkillSet skillsLostInOtherPicks = 0; // where another trait's pick leaves its modifier out
    bool columnLostInReleases = false;   // every release leaves its column out
    std::int8_t tagPicks = 0;            // tag picks added while held
    SkillSet freeTags = 0;               // tagged by the pick itself, and locked while held
    // Recomputed by the pick; the skills also by the release, from the statistics taken back.
    std::array<std::optional<Secondary>, 2> recomputes{};
    SkillSet recomputesSkills = 0;
    std::optional<Secondary> releaseRecomputes{};
    TraitQuirk pick = nullptr;
    TraitQuirk release = nullptr;

    constexpr std::int32_t stat(Stat s) const { return stats[static_cast<std::size_t>(index(s))]; }
    constexpr std::int32_t skill(Skill s) const {
        return skills[static_cast<std::size_t>(index(s))];
    }
    constexpr const ValueTerm* term(Secondary value) const {
        for (const ValueTerm& t : values)
            if (t.kind != ValueTerm::Kind::None && t.value == value) return &t;
        return nullptr;
    }
};

// One row per trait, in trait order.
extern const std::array<TraitRow, kTraitCount> kTraitRows;
inline const TraitRow& traitRow(Trait trait) {
    return kTraitRows[static_cast<std::size_t>(index(trait))];
}

// The usual maximum of a statistic, which some rules use in place of the race's.
inline constexpr std::int32_t kUsualMaximum = 10;

// Who recomputes: nobody in particular (a "+" or "-" button), where every held trait's terms
// apply, or a trait's own pick or release, which leave out the terms the rows mark as lost there.
struct Recomputation {
    std::optional<Trait> trait;
    bool release = false;
};

// Whether a held trait has a term on the value in this recomputation.
bool anyTerm(const Sheet& sheet, Secondary value, Recomputation by);
// `base` with the held traits' terms on the value: additions, the additions that stop at 0,
// then what replaces the value.
std::int32_t adjusted(const Sheet& sheet, Secondary value, std::int32_t base, Recomputation by);
// What a held trait puts in place of the value, if any.
std::optional<std::int32_t> heldOverride(const Sheet& sheet, Secondary value, Recomputation by);

// Recomputes, in skill order, every skill of the set: its working value becomes its baseline
// plus its own tag's bonus and the modifier of every held trait that applies, and goes into the
// skill's field.
void recomputeSkills(Sheet& sheet, SkillSet skills, Recomputation by);

} // namespace duskarn
