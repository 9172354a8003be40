#pragma once
// Every trait as one row of one table: what its pick adds to the statistics, what holding it
// means for the derived values and skills whenever a rule recomputes them, the tag picks it
// gives, and the quirks of its own pick and release that no column can say. The pick, the
// release and every recomputation read these rows.

#include "sheet/elements.h"
#include "sheet/sheet.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace duskarn {

// What holding a trait means for one derived value.
struct ValueTerm {
    enum class Kind : std::uint8_t {
        None,
        Add,             // the value plus `amount`; a table's row shifted by `amount`
        AddNotBelowZero, // plus `amount` once the plain additions are made, but not below 0
        Override,        // `amount` in place of the value
        PerStrength,     // `amount` times Strength in place of the value
    };
    // How the trait's own pick brings the term onto the sheet.
    enum class OnPick : std::uint8_t {
        Write,     // Add: onto what the field shows; the others: in place of it
        Recompute, // the value is recomputed, with every term that applies
        Quirk,     // the row's pick quirk writes it
    };

    Secondary value{};
    Kind kind = Kind::None;
    std::int8_t amount = 0;
    OnPick onPick = OnPick::Write;
    // Left out when another trait's pick recomputes the value.
    bool lostInOtherPicks = false;
};

// A set of skills, bit i for skill i.
using SkillSet = std::uint32_t;
constexpr SkillSet skillSet(std::initializer_list<Skill> skills) {
    SkillSet set = 0;
    for (Skill s : skills) set |= 1u << index(s);
    return set;
}
inline constexpr SkillSet kEverySkill = (1u << kSkillCount) - 1;
constexpr bool contains(SkillSet set, Skill skill) { return (set >> index(skill)) & 1u; }

// A trait's column of the skill modifiers table: what it adds to each skill.
using SkillColumn = std::array<std::int8_t, kSkillCount>;
constexpr SkillColumn everySkill(std::int32_t amount) {
    SkillColumn column{};
    column.fill(static_cast<std::int8_t>(amount));
    return column;
}
constexpr SkillColumn onSkills(std::int32_t amount, std::initializer_list<Skill> skills) {
    SkillColumn column{};
    for (Skill s : skills)
        column[static_cast<std::size_t>(index(s))] = static_cast<std::int8_t>(amount);
    return column;
}
constexpr SkillColumn onSkills(std::initializer_list<std::pair<Skill, std::int32_t>> amounts) {
    SkillColumn column{};
    for (const auto& [s, amount] : amounts)
        column[static_cast<std::size_t>(index(s))] = static_cast<std::int8_t>(amount);
    return column;
}

struct TraitRow;
// A quirk of a trait's own pick or release, run after what the columns do.
using TraitQuirk = void (*)(Sheet&, const TraitRow&);

struct TraitRow {
    Trait trait{};
    // Added to the statistics by the pick, in statistic order.
    std::array<std::int8_t, kStatCount> stats{};
    // The minimums rise with the statistics, so the points cannot be sold back; a pick or a
    // raise also keeps such traits out of reach while their points would pass the maximum.
    bool locksPoints = false;
    // Such a trait's pick hides the others against the usual maximum, not the race's.
    bool guardsAtUsualMaximum = false;
    std::array<ValueTerm, 3> values{};
    SkillColumn skills{};
    // Skills whose modifier is left out when another trait's pick recomputes them.
    SkillSet skillsLostInOtherPicks = 0;
    // The modifiers are left out when a release recomputes skills.
    bool lostInReleases = false;
    // Tag picks the trait adds while it is held.
    std::int8_t tagPicks = 0;
    TraitQuirk pick = nullptr;
    TraitQuirk release = nullptr;

    constexpr std::int32_t stat(Stat s) const { return stats[static_cast<std::size_t>(index(s))]; }
    constexpr std::int32_t skill(Skill s) const {
        return skills[static_cast<std::size_t>(index(s))];
    }
    // The term on a value, or nullptr.
    constexpr const ValueTerm* term(Secondary value) const {
        for (const ValueTerm& t : values)
            if (t.kind != ValueTerm::Kind::None && t.value == value) return &t;
        return nullptr;
    }
};

// The row of a trait.
const TraitRow& traitRow(Trait trait);

// Runs visit(trait, points) for each trait whose pick locks points into the statistic, in trait
// order.
template <typename Visit>
void forEachLockingTrait(Stat stat, Visit visit) {
    for (int i = 0; i < kTraitCount; ++i) {
        const TraitRow& row = traitRow(traitAt(i));
        if (row.locksPoints && row.stat(stat) > 0) visit(row.trait, row.stat(stat));
    }
}

// The usual maximum of a statistic, which some rules use in place of the race's.
inline constexpr std::int32_t kUsualMaximum = 10;

} // namespace duskarn
