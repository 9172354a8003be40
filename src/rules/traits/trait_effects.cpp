#include "trait_effects.h"

#include "rules/allocation.h"
#include "rules/baseline.h"
#include "rules/trait_terms.h"

namespace duskarn {
namespace {

// Some effects offer traits back up to the usual maximum of a statistic, not the race's.
constexpr std::int32_t kUsualMaximum = 10;

// The skill terms of the general effects: no "Technomágus", no "Lapátkezű".
constexpr Terms kGeneralTerms = OwnTag | JoTermeszetu | Kepzett | Aldott;

EditId field(Secondary v) { return valueField(v); }

// Adds a trait's column of the skill modifiers table to the shown skill values.
void addSkillColumn(Sheet& sheet, Term column, int sign) {
    for (int i = 0; i < kSkillCount; ++i)
        if (const std::int32_t m = skillModifier(column, skillAt(i)); m != 0)
            sheet.addTo(valueField(skillAt(i)), sign * m);
}

// "Gyors anyagcsere": heals faster, loses its poison and radiation resistance.
void pickGyorsAnyagcsere(Sheet& sheet) {
    sheet.addTo(field(Secondary::HealingRate), kGyorsAnyagcsereHealing);
    sheet.setNumber(field(Secondary::PoisonResistance), kGyorsAnyagcsereResistance);
    sheet.setNumber(field(Secondary::RadiationResistance), kGyorsAnyagcsereResistance);
}
void releaseGyorsAnyagcsere(Sheet& sheet) {
    sheet.addTo(field(Secondary::HealingRate), -kGyorsAnyagcsereHealing);
    // Baselines without the race's bonuses; the reset that follows writes the race's values.
    sheet.setNumber(field(Secondary::PoisonResistance),
                    baselineSum(sheet, Secondary::PoisonResistance));
    std::int32_t& radiation = sheet.counter(Counter::RadiationResistanceWorking);
    radiation = baselineSum(sheet, Secondary::RadiationResistance) +
                (sheet.checked(Trait::Derengo) ? kDerengoRadiation : 0);
    sheet.setNumber(field(Secondary::RadiationResistance), radiation);
}

// "Tagbaszakadt": two points of Strength that cannot be sold back, fewer action points.
// Fist fighting and Close combat, the skills of Strength, follow it.
void pickTagbaszakadt(Sheet& sheet) {
    sheet.addTo(valueField(Stat::Strength), kTagbaszakadtStrength);
    sheet.addTo(field(Secondary::ActionPoints), kTagbaszakadtActionPoints);
    sheet.counter(minimumCounter(Stat::Strength)) += kTagbaszakadtStrength;
    recompute(sheet, Secondary::HitPoints);
    writeStrengthBonus(sheet, false); // no "Szelidített" term here
    recomputeSkillsOf(sheet, Stat::Strength, kGeneralTerms);
    hideUnlessFits(sheet, Stat::Strength, Trait::Aldott, kAldottStat,
                   sheet.counter(maximumCounter(Stat::Strength)));
}
void releaseTagbaszakadt(Sheet& sheet) {
    sheet.addTo(valueField(Stat::Strength), -kTagbaszakadtStrength);
    sheet.addTo(field(Secondary::ActionPoints), -kTagbaszakadtActionPoints);
    recompute(sheet, Secondary::HitPoints);
    recomputeSkillsOf(sheet, Stat::Strength, kGeneralTerms);
    showIfFits(sheet, Stat::Strength, Trait::Aldott, kAldottStat, kUsualMaximum);
}

// "Cingár": one point of Dexterity that cannot be sold back, little carrying capacity.
void cingarDerived(Sheet& sheet, Terms smallWeaponsTerms) {
    recompute(sheet, Secondary::ActionPoints);
    // Base armour as a copy of Dexterity: this rule has no "Vegyibőr" term.
    if (sheet.checked(Trait::Kamikaze))
        sheet.setNumber(field(Secondary::BaseArmourLevel), kKamikazeArmour);
    else
        sheet.setText(field(Secondary::BaseArmourLevel), sheet.text(valueField(Stat::Dexterity)));
    for (int i = 0; i < kSkillCount; ++i) {
        const Skill skill = skillAt(i);
        if (skillDependsOn(skill, Stat::Dexterity))
            recomputeSkill(sheet, skill,
                           skill == Skill::SmallWeapons ? smallWeaponsTerms : kGeneralTerms);
    }
}
void pickCingar(Sheet& sheet) {
    sheet.addTo(valueField(Stat::Dexterity), kCingarDexterity);
    recompute(sheet, Secondary::CarryingCapacity);
    sheet.counter(minimumCounter(Stat::Dexterity)) += kCingarDexterity;
    cingarDerived(sheet, kGeneralTerms | Lapatkezu);
    hideUnlessFits(sheet, Stat::Dexterity, Trait::Aldott, kAldottStat, kUsualMaximum);
}
void releaseCingar(Sheet& sheet) {
    sheet.addTo(valueField(Stat::Dexterity), -kCingarDexterity);
    recompute(sheet, Secondary::CarryingCapacity);
    cingarDerived(sheet, kGeneralTerms);
    showIfFits(sheet, Stat::Dexterity, Trait::Aldott, kAldottStat, kUsualMaximum);
}

// "Fineszes": better critical chance.
void pickFineszes(Sheet& sheet) {
    sheet.addTo(field(Secondary::CriticalChance), kFineszesCritical);
}
void releaseFineszes(Sheet& sheet) {
    sheet.setNumber(field(Secondary::CriticalChance),
                    baselineSum(sheet, Secondary::CriticalChance));
}

// "Kamikaze": starts sooner, wears no armour.
void pickKamikaze(Sheet& sheet) {
    recompute(sheet, Secondary::StartingValue);
    sheet.setNumber(field(Secondary::BaseArmourLevel), kKamikazeArmour);
}
void releaseKamikaze(Sheet& sheet) {
    recompute(sheet, Secondary::StartingValue);
    recompute(sheet, Secondary::BaseArmourLevel);
}

// "Nehézkezű": hits harder.
void pickNehezkezu(Sheet& sheet) { writeStrengthBonus(sheet, false); }
void releaseNehezkezu(Sheet& sheet) {
    // Starts from the working value it finds, left by the pick or a later recomputation.
    std::int32_t& working = sheet.counter(Counter::StrengthBonusWorking);
    working -= kNehezkezuStrengthBonus;
    sheet.setNumber(field(Secondary::StrengthBonus), working);
}

// "Jó természetű": a better healer and talker, a worse fighter.
void pickJoTermeszetu(Sheet& sheet) { addSkillColumn(sheet, JoTermeszetu, 1); }
void releaseJoTermeszetu(Sheet& sheet) { addSkillColumn(sheet, JoTermeszetu, -1); }

// "Képzett": more skill on every skill and more skill points per level.
void pickKepzett(Sheet& sheet) {
    addSkillColumn(sheet, Kepzett, 1);
    sheet.addTo(field(Secondary::SkillPointsPerLevel), kKepzettSkillPoints);
}
void releaseKepzett(Sheet& sheet) {
    addSkillColumn(sheet, Kepzett, -1);
    sheet.addTo(field(Secondary::SkillPointsPerLevel), -kKepzettSkillPoints);
}

// "Áldott": a point on every statistic and every minimum, paid for with skill.
Terms aldottTerms(Skill skill, bool withLapatkezu) {
    Terms terms = kGeneralTerms;
    if (skill != Skill::LockOpening) terms |= Technomagus;
    if (withLapatkezu && skill == Skill::SmallWeapons) terms |= Lapatkezu;
    return terms;
}
void pickAldott(Sheet& sheet) {
    for (Stat s : kStats) sheet.addTo(valueField(s), kAldottStat);
    for (Stat s : kStats) sheet.counter(minimumCounter(s)) += kAldottStat;
    hideUnlessFits(sheet, Stat::Strength, Trait::Tagbaszakadt, kTagbaszakadtStrength,
                   sheet.counter(maximumCounter(Stat::Strength)));
    hideUnlessFits(sheet, Stat::Dexterity, Trait::Cingar, kCingarDexterity,
                   sheet.counter(maximumCounter(Stat::Dexterity)));
    // Baselines over every race variant and every other trait's adjustment.
    for (int i = index(Secondary::HitPoints); i <= index(Secondary::HitPointsPerLevel); ++i)
        writeBaseline(sheet, static_cast<Secondary>(i));
    sheet.setNumber(field(Secondary::SkillPointsPerLevel),
                    baselineSum(sheet, Secondary::SkillPointsPerLevel) + kAldottSkillPoints +
                        (sheet.checked(Trait::Kepzett) ? kKepzettSkillPoints : 0));
    for (int i = 0; i < kSkillCount; ++i)
        recomputeSkill(sheet, skillAt(i), aldottTerms(skillAt(i), true));
}
void releaseAldott(Sheet& sheet) {
    for (Stat s : kStats) sheet.addTo(valueField(s), -kAldottStat);
    addSkillColumn(sheet, Aldott, -1);
    sheet.addTo(field(Secondary::SkillPointsPerLevel), -kAldottSkillPoints);
    showIfFits(sheet, Stat::Strength, Trait::Tagbaszakadt, kTagbaszakadtStrength, kUsualMaximum);
    showIfFits(sheet, Stat::Dexterity, Trait::Cingar, kCingarDexterity, kUsualMaximum);
    for (int i = 0; i < kSkillCount; ++i)
        recomputeSkill(sheet, skillAt(i), aldottTerms(skillAt(i), false));
}

// "Technomágus": better with machines, worse at noticing things.
constexpr Terms kTechnomagusLockTerms = kGeneralTerms | Technomagus;
void technomagus(Sheet& sheet, int sign) {
    sheet.addTo(valueField(Skill::Sciences), sign * kTechnomagusSkill);
    sheet.addTo(valueField(Skill::Repair), sign * kTechnomagusSkill);
    // No test against the minimum: Perception may fall below it, even to 0.
    sheet.addTo(valueField(Stat::Perception), sign * kTechnomagusPerception);
    recomputeSkill(sheet, Skill::LockOpening, kTechnomagusLockTerms);
}
void pickTechnomagus(Sheet& sheet) { technomagus(sheet, 1); }
void releaseTechnomagus(Sheet& sheet) { technomagus(sheet, -1); }

// "Derengő": glows, so radiation bothers it less.
void pickDerengo(Sheet& sheet) {
    sheet.addTo(field(Secondary::RadiationResistance), kDerengoRadiation);
}
void releaseDerengo(Sheet& sheet) {
    sheet.addTo(field(Secondary::RadiationResistance), -kDerengoRadiation);
}

// "Vegyibőr": a hide like armour.
void pickVegyibor(Sheet& sheet) {
    std::int32_t& working = sheet.counter(Counter::BaseArmourLevelWorking);
    working = sheet.number(field(Secondary::BaseArmourLevel)) + kVegyiborArmour;
    if (sheet.checked(Trait::Kamikaze)) working = kKamikazeArmour;
    sheet.setNumber(field(Secondary::BaseArmourLevel), working);
}
void releaseVegyibor(Sheet& sheet) {
    sheet.addTo(field(Secondary::BaseArmourLevel), -kVegyiborArmour);
}

// "Lapátkezű": Fist fighting is tagged for free and locked; fine work suffers.
constexpr BoxId kFistTag = tagBox(Skill::FistFighting);
void pickLapatkezu(Sheet& sheet) {
    sheet.counter(Counter::TagSlots) += kExtraTagPick;
    sheet.setVisible(kFistTag, true);
    sheet.setChecked(kFistTag, true); // its tag pick uses the slot just added
    sheet.setEnabled(kFistTag, false);
    // Baseline minus 20 and nothing else: no tag and no other trait enters.
    for (int i = 0; i < kSkillCount; ++i)
        if (skillModifier(Lapatkezu, skillAt(i)) != 0) recomputeSkill(sheet, skillAt(i), Lapatkezu);
}
void releaseLapatkezu(Sheet& sheet) {
    sheet.counter(Counter::TagSlots) -= kExtraTagPick;
    sheet.setEnabled(kFistTag, true);
    sheet.setChecked(kFistTag, false);
}

// "Szelidített": a tamed beast, cleverer and gentler.
void pickSzeliditett(Sheet& sheet) {
    writeStrengthBonus(sheet, true);
    // No test against the maximum: Intelligence may pass it.
    sheet.addTo(valueField(Stat::Intelligence), kSzeliditettIntelligence);
    recompute(sheet, Secondary::SkillPointsPerLevel);
    recomputeSkillsOf(sheet, Stat::Intelligence, kAllTerms);
}

// "Béta szoftver": one more tag pick; every tag box but Sciences comes back.
void pickBetaSzoftver(Sheet& sheet) {
    sheet.counter(Counter::TagSlots) += kExtraTagPick;
    for (int i = 0; i < kSkillCount; ++i)
        if (skillAt(i) != Skill::Sciences) sheet.setVisible(tagBox(skillAt(i)), true);
}
void releaseBetaSzoftver(Sheet& sheet) { sheet.counter(Counter::TagSlots) -= kExtraTagPick; }

struct Entry {
    Trait trait;
    TraitEffect effect;
};

constexpr Entry kEffects[] = {
    {Trait::GyorsAnyagcsere, {pickGyorsAnyagcsere, releaseGyorsAnyagcsere}},
    {Trait::Tagbaszakadt, {pickTagbaszakadt, releaseTagbaszakadt}},
    {Trait::Cingar, {pickCingar, releaseCingar}},
    {Trait::Fineszes, {pickFineszes, releaseFineszes}},
    {Trait::Kamikaze, {pickKamikaze, releaseKamikaze}},
    {Trait::Nehezkezu, {pickNehezkezu, releaseNehezkezu}},
    {Trait::JoTermeszetu, {pickJoTermeszetu, releaseJoTermeszetu}},
    {Trait::Kepzett, {pickKepzett, releaseKepzett}},
    {Trait::Aldott, {pickAldott, releaseAldott}},
    {Trait::Technomagus, {pickTechnomagus, releaseTechnomagus}},
    {Trait::Derengo, {pickDerengo, releaseDerengo}},
    {Trait::Vegyibor, {pickVegyibor, releaseVegyibor}},
    {Trait::Lapatkezu, {pickLapatkezu, releaseLapatkezu}},
    {Trait::Szeliditett, {pickSzeliditett, nullptr}},
    {Trait::BetaSzoftver, {pickBetaSzoftver, releaseBetaSzoftver}},
};

constexpr std::array<TraitEffect, kTraitCount> byTrait() {
    std::array<TraitEffect, kTraitCount> table{};
    for (const Entry& e : kEffects) table[static_cast<std::size_t>(index(e.trait))] = e.effect;
    return table;
}
constexpr std::array<TraitEffect, kTraitCount> kTraitEffects = byTrait();

} // namespace

const TraitEffect& traitEffect(Trait trait) {
    return kTraitEffects[static_cast<std::size_t>(index(trait))];
}

} // namespace duskarn
