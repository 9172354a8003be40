#pragma once
// The game's concepts and where each lives on the character sheet: the numbered text fields
// (Edit1..Edit93), check boxes (the skills' tag boxes, then the traits') and counters.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace duskarn {

inline constexpr int kEditCount = 93;
inline constexpr int kNoRace = -1;

// Typed numbers of the sheet's controls, as the window names them (Edit40 is EditId{40}).
struct EditId {
    int n;
    friend constexpr bool operator==(EditId, EditId) = default;
};
struct BoxId {
    int n;
    friend constexpr bool operator==(BoxId, BoxId) = default;
};

// The primary statistics, in the order every list of them follows.
enum class Stat : std::uint8_t {
    Strength,
    Perception,
    Endurance,
    Charisma,
    Intelligence,
    Dexterity,
    Luck
};
inline constexpr int kStatCount = 7;
inline constexpr std::array kStats{Stat::Strength, Stat::Perception,   Stat::Endurance,
                                   Stat::Charisma, Stat::Intelligence, Stat::Dexterity,
                                   Stat::Luck};

constexpr int index(Stat s) { return static_cast<int>(s); }
constexpr EditId captionField(Stat s) { return {1 + index(s)}; }
constexpr EditId descriptorField(Stat s) { return {8 + index(s)}; }
constexpr EditId valueField(Stat s) { return {15 + index(s)}; }
// The statistic whose value a field holds, if it is one of their value fields.
constexpr std::optional<Stat> statOfValueField(EditId edit) {
    const int i = edit.n - valueField(Stat::Strength).n;
    if (i < 0 || i >= kStatCount) return std::nullopt;
    return kStats[static_cast<std::size_t>(i)];
}

inline constexpr EditId kPointsField{23}; // distributable points

// The secondary statistics, in field order (from Edit40).
enum class Secondary : std::uint8_t {
    HitPoints,
    CarryingCapacity,
    ActionPoints,
    StartingValue,
    StrengthBonus,
    CriticalChance,
    HealingRate,
    PoisonResistance,
    RadiationResistance,
    GasResistance,
    ElectricityResistance,
    BaseArmourLevel,
    HitPointsPerLevel,
    SkillPointsPerLevel,
};
inline constexpr int kSecondaryCount = 14;

constexpr int index(Secondary s) { return static_cast<int>(s); }
constexpr EditId captionField(Secondary s) { return {26 + index(s)}; }
constexpr EditId valueField(Secondary s) { return {40 + index(s)}; }

// The skills, in field order (from Edit74), each with its tag box (from CheckBox1).
enum class Skill : std::uint8_t {
    SmallWeapons,
    BigWeapons,
    EnergyWeapons,
    FistFighting,
    CloseCombat,
    WeaponThrowing,
    FirstAid,
    Doctoring,
    Sneaking,
    LockOpening,
    Pickpocketing,
    Traps,
    Sciences,
    Repair,
    Driving,
    Speech,
    Trading,
    Gambling,
    Survival,
};
inline constexpr int kSkillCount = 19;

constexpr int index(Skill s) { return static_cast<int>(s); }
constexpr Skill skillAt(int i) { return static_cast<Skill>(i); }
constexpr EditId captionField(Skill s) { return {55 + index(s)}; }
constexpr EditId valueField(Skill s) { return {74 + index(s)}; }
constexpr BoxId tagBox(Skill s) { return {1 + index(s)}; }

// A set of skills, bit i for skill i.
using SkillSet = std::uint32_t;
inline constexpr SkillSet kEverySkill = (1u << kSkillCount) - 1;
constexpr SkillSet skillSet(std::initializer_list<Skill> skills) {
    SkillSet set = 0;
    for (Skill s : skills) set |= 1u << index(s);
    return set;
}
constexpr bool contains(SkillSet set, Skill skill) { return (set >> index(skill)) & 1u; }

// The traits, in box order (after the tag boxes).
enum class Trait : std::uint8_t {
    GyorsAnyagcsere,
    Tagbaszakadt,
    Cingar,
    Egykezes,
    Fineszes,
    Kamikaze,
    Nehezkezu,
    Gyorstuzelo,
    Verengzo,
    Atkozott,
    JoTermeszetu,
    Szerfuggo,
    Szerturo,
    Ejjellato,
    Kepzett,
    Aldott,
    Szexepil,
    Derengo,
    Technomagus,
    Halalfelelem,
    Vegyibor,
    Lapatkezu,
    Szeliditett,
    Veszett,
    LazaCsavarozas,
    Celzoberendezes,
    EmpArnyekolas,
    BetaSzoftver,
};
inline constexpr int kTraitCount = 28;
// The skills' tag boxes come first (CheckBox1..), the traits' boxes after them.
inline constexpr int kFirstTraitBox = kSkillCount + 1;
inline constexpr int kCheckBoxCount = kSkillCount + kTraitCount;

constexpr int index(Trait t) { return static_cast<int>(t); }
constexpr Trait traitAt(int i) { return static_cast<Trait>(i); }
constexpr BoxId traitBox(Trait t) { return {kFirstTraitBox + index(t)}; }
constexpr bool isTagBox(BoxId b) { return b.n >= 1 && b.n < kFirstTraitBox; }
constexpr Skill taggedSkill(BoxId b) { return skillAt(b.n - 1); }
constexpr Trait boxTrait(BoxId b) { return traitAt(b.n - kFirstTraitBox); }

// The window's other controls: the "+" buttons Button1..Button7 and the "-" buttons
// Button8..Button14, a pair for each statistic in order, and the commands of the menu.
inline constexpr int kButtonCount = 2 * kStatCount;
enum class MenuItem : std::uint8_t { NewCharacter, SaveCharacter, Exit, About };

// The counters, in the order of their names below.
enum class Counter : std::uint8_t {
    // Minimum and maximum of each primary statistic, in statistic order (see limitCounter).
    FirstLimit = 0,
    TagSlots = 2 * kStatCount,
    TraitSlots,
    SkillPointsPerLevelWorking,
    FirstSkillWorking,
    PoisonResistanceWorking = FirstSkillWorking + kSkillCount,
    RadiationResistanceWorking,
    BaseArmourLevelWorking,
    StrengthBonusWorking,
};
inline constexpr int kCounterCount = static_cast<int>(Counter::StrengthBonusWorking) + 1;
static_assert(kCounterCount == 40);

constexpr Counter minimumCounter(Stat s) { return static_cast<Counter>(2 * index(s)); }
constexpr Counter maximumCounter(Stat s) { return static_cast<Counter>(2 * index(s) + 1); }
constexpr Counter workingValue(Skill s) {
    return static_cast<Counter>(static_cast<int>(Counter::FirstSkillWorking) + index(s));
}

// Names of the counters, as tools that read the sheet know them.
extern const std::array<std::string_view, kCounterCount> kCounterNames;

} // namespace duskarn
