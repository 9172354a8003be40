#include "trait_effects.h"

#include "sheet/allocation.h"
#include "sheet/baseline.h"
#include "sheet/trait_terms.h"

namespace duskarn {
namespace {

// Some effects offer traits back up to the usual maximum of a statistic, not the race's.
constexpr std::int32_t kUsualMaximum = 10;

// The skill terms of the general effects: no "Technomágus", no "Lapátkezű".
constexpr Terms kGeneralTerms = OwnTag | JoTermeszetu | Kepzett | Aldott;

EditId field(Secondary v) { return valueField(v); }
std::int32_t stat(const Sheet& sheet, Stat s) { return statValue(sheet, s); }

// Adds a trait's column of the skill modifiers table to the shown skill values.
void addSkillColumn(Sheet& sheet, Term column, int sign) {
    for (int i = 0; i < kSkillCount; ++i)
        if (const std::int32_t m = skillModifier(column, skillAt(i)); m != 0)
            sheet.addTo(valueField(skillAt(i)), sign * m);
}

// "Gyors anyagcsere": heals faster, loses its poison and radiation resistance.
void pickFastMetabolism(Sheet& sheet) {
    sheet.addTo(field(Secondary::HealingRate), kFastMetabolismHealing);
    sheet.setText(field(Secondary::PoisonResistance), "0");
    sheet.setText(field(Secondary::RadiationResistance), "0");
}
void releaseFastMetabolism(Sheet& sheet) {
    sheet.addTo(field(Secondary::HealingRate), -kFastMetabolismHealing);
    // Baselines without the race's bonuses; the reset that follows writes the race's values.
    sheet.setNumber(field(Secondary::PoisonResistance), 5 * stat(sheet, Stat::Endurance));
    std::int32_t& radiation = sheet.counter(Counter::RadiationResistanceWorking);
    radiation =
        2 * stat(sheet, Stat::Endurance) + (sheet.checked(Trait::Derengo) ? kGlowingRadiation : 0);
    sheet.setNumber(field(Secondary::RadiationResistance), radiation);
}

// "Tagbaszakadt": two points of Strength that cannot be sold back, fewer action points.
// Fist fighting and Close combat, the skills of Strength, follow it.
void pickBruiser(Sheet& sheet) {
    sheet.addTo(valueField(Stat::Strength), kBruiserStrength);
    sheet.addTo(field(Secondary::ActionPoints), kBruiserActionPoints);
    sheet.counter(minimumCounter(Stat::Strength)) += kBruiserStrength;
    recompute(sheet, Secondary::HitPoints);
    writeStrengthBonus(sheet, false); // no "Szelidített" term here
    recomputeSkillsOf(sheet, Stat::Strength, kGeneralTerms);
    hideUnlessFits(sheet, Stat::Strength, Trait::Aldott, kBlessedStat,
                   sheet.counter(maximumCounter(Stat::Strength)));
}
void releaseBruiser(Sheet& sheet) {
    sheet.addTo(valueField(Stat::Strength), -kBruiserStrength);
    sheet.addTo(field(Secondary::ActionPoints), -kBruiserActionPoints);
    recompute(sheet, Secondary::HitPoints);
    recomputeSkillsOf(sheet, Stat::Strength, kGeneralTerms);
    showIfFits(sheet, Stat::Strength, Trait::Aldott, kBlessedStat, kUsualMaximum);
}

// "Cingár": one point of Dexterity that cannot be sold back, little carrying capacity.
void smallFrameDerived(Sheet& sheet, Terms smallWeaponsTerms) {
    recompute(sheet, Secondary::ActionPoints);
    // Base armour as a copy of Dexterity: this rule has no "Vegyibőr" term.
    sheet.setText(field(Secondary::BaseArmourLevel), sheet.checked(Trait::Kamikaze)
                                                         ? std::string_view("0")
                                                         : sheet.text(valueField(Stat::Dexterity)));
    for (int i = 0; i < kSkillCount; ++i) {
        const Skill skill = skillAt(i);
        if (skillDependsOn(skill, Stat::Dexterity))
            recomputeSkill(sheet, skill,
                           skill == Skill::SmallWeapons ? smallWeaponsTerms : kGeneralTerms);
    }
}
void pickSmallFrame(Sheet& sheet) {
    sheet.addTo(valueField(Stat::Dexterity), kSmallFrameDexterity);
    recompute(sheet, Secondary::CarryingCapacity);
    sheet.counter(minimumCounter(Stat::Dexterity)) += kSmallFrameDexterity;
    smallFrameDerived(sheet, kGeneralTerms | Lapatkezu);
    hideUnlessFits(sheet, Stat::Dexterity, Trait::Aldott, kBlessedStat, kUsualMaximum);
}
void releaseSmallFrame(Sheet& sheet) {
    sheet.addTo(valueField(Stat::Dexterity), -kSmallFrameDexterity);
    recompute(sheet, Secondary::CarryingCapacity);
    smallFrameDerived(sheet, kGeneralTerms);
    showIfFits(sheet, Stat::Dexterity, Trait::Aldott, kBlessedStat, kUsualMaximum);
}

// "Fineszes": better critical chance.
void pickFinesse(Sheet& sheet) { sheet.addTo(field(Secondary::CriticalChance), kFinesseCritical); }
void releaseFinesse(Sheet& sheet) {
    sheet.setNumber(field(Secondary::CriticalChance), stat(sheet, Stat::Luck));
}

// "Kamikaze": starts sooner, wears no armour.
void pickKamikaze(Sheet& sheet) {
    recompute(sheet, Secondary::StartingValue);
    sheet.setText(field(Secondary::BaseArmourLevel), "0");
}
void releaseKamikaze(Sheet& sheet) {
    recompute(sheet, Secondary::StartingValue);
    recompute(sheet, Secondary::BaseArmourLevel);
}

// "Nehézkezű": hits harder.
void pickHeavyHanded(Sheet& sheet) { writeStrengthBonus(sheet, false); }
void releaseHeavyHanded(Sheet& sheet) {
    // Starts from the working value it finds, left by the pick or a later recomputation.
    std::int32_t& working = sheet.counter(Counter::StrengthBonusWorking);
    working -= kHeavyHandedBonus;
    sheet.setNumber(field(Secondary::StrengthBonus), working);
}

// "Jó természetű": a better healer and talker, a worse fighter.
void pickGoodNatured(Sheet& sheet) { addSkillColumn(sheet, JoTermeszetu, 1); }
void releaseGoodNatured(Sheet& sheet) { addSkillColumn(sheet, JoTermeszetu, -1); }

// "Képzett": more skill on every skill and more skill points per level.
void pickGifted(Sheet& sheet) {
    addSkillColumn(sheet, Kepzett, 1);
    sheet.addTo(field(Secondary::SkillPointsPerLevel), kGiftedSkillPoints);
}
void releaseGifted(Sheet& sheet) {
    addSkillColumn(sheet, Kepzett, -1);
    sheet.addTo(field(Secondary::SkillPointsPerLevel), -kGiftedSkillPoints);
}

// "Áldott": a point on every statistic and every minimum, paid for with skill.
Terms blessedTerms(Skill skill, bool withShovelHands) {
    Terms terms = kGeneralTerms;
    if (skill != Skill::LockOpening) terms |= Technomagus;
    if (withShovelHands && skill == Skill::SmallWeapons) terms |= Lapatkezu;
    return terms;
}
void pickBlessed(Sheet& sheet) {
    for (Stat s : kStats) sheet.addTo(valueField(s), kBlessedStat);
    for (Stat s : kStats) sheet.counter(minimumCounter(s)) += kBlessedStat;
    hideUnlessFits(sheet, Stat::Strength, Trait::Tagbaszakadt, kBruiserStrength,
                   sheet.counter(maximumCounter(Stat::Strength)));
    hideUnlessFits(sheet, Stat::Dexterity, Trait::Cingar, kSmallFrameDexterity,
                   sheet.counter(maximumCounter(Stat::Dexterity)));
    // Baselines over every race variant and every other trait's adjustment.
    for (int i = index(Secondary::HitPoints); i <= index(Secondary::HitPointsPerLevel); ++i)
        writeBaseline(sheet, static_cast<Secondary>(i));
    sheet.setNumber(field(Secondary::SkillPointsPerLevel),
                    2 * stat(sheet, Stat::Intelligence) + 5 + kBlessedSkillPoints +
                        (sheet.checked(Trait::Kepzett) ? kGiftedSkillPoints : 0));
    for (int i = 0; i < kSkillCount; ++i)
        recomputeSkill(sheet, skillAt(i), blessedTerms(skillAt(i), true));
}
void releaseBlessed(Sheet& sheet) {
    for (Stat s : kStats) sheet.addTo(valueField(s), -kBlessedStat);
    addSkillColumn(sheet, Aldott, -1);
    sheet.addTo(field(Secondary::SkillPointsPerLevel), -kBlessedSkillPoints);
    showIfFits(sheet, Stat::Strength, Trait::Tagbaszakadt, kBruiserStrength, kUsualMaximum);
    showIfFits(sheet, Stat::Dexterity, Trait::Cingar, kSmallFrameDexterity, kUsualMaximum);
    for (int i = 0; i < kSkillCount; ++i)
        recomputeSkill(sheet, skillAt(i), blessedTerms(skillAt(i), false));
}

// "Technomágus": better with machines, worse at noticing things.
constexpr Terms kTechnomageLockTerms = kGeneralTerms | Technomagus;
void technomage(Sheet& sheet, int sign) {
    sheet.addTo(valueField(Skill::Sciences), sign * kTechnomageSkill);
    sheet.addTo(valueField(Skill::Repair), sign * kTechnomageSkill);
    // No test against the minimum: Perception may fall below it, even to 0.
    sheet.addTo(valueField(Stat::Perception), sign * kTechnomagePerception);
    recomputeSkill(sheet, Skill::LockOpening, kTechnomageLockTerms);
}
void pickTechnomage(Sheet& sheet) { technomage(sheet, 1); }
void releaseTechnomage(Sheet& sheet) { technomage(sheet, -1); }

// "Derengő": glows, so radiation bothers it less.
void pickGlowing(Sheet& sheet) {
    sheet.addTo(field(Secondary::RadiationResistance), kGlowingRadiation);
}
void releaseGlowing(Sheet& sheet) {
    sheet.addTo(field(Secondary::RadiationResistance), -kGlowingRadiation);
}

// "Vegyibőr": a hide like armour.
void pickChemSkin(Sheet& sheet) {
    std::int32_t& working = sheet.counter(Counter::BaseArmourLevelWorking);
    working = sheet.number(field(Secondary::BaseArmourLevel)) + kChemSkinArmour;
    if (sheet.checked(Trait::Kamikaze)) working = 0;
    sheet.setNumber(field(Secondary::BaseArmourLevel), working);
}
void releaseChemSkin(Sheet& sheet) {
    sheet.addTo(field(Secondary::BaseArmourLevel), -kChemSkinArmour);
}

// "Lapátkezű": Fist fighting is tagged for free and locked; fine work suffers.
constexpr BoxId kFistTag = tagBox(Skill::FistFighting);
void pickShovelHands(Sheet& sheet) {
    ++sheet.counter(Counter::TagSlots);
    sheet.setVisible(kFistTag, true);
    sheet.setChecked(kFistTag, true); // its tag pick uses the slot just added
    sheet.setEnabled(kFistTag, false);
    // Baseline minus 20 and nothing else: no tag and no other trait enters.
    for (int i = 0; i < kSkillCount; ++i)
        if (skillModifier(Lapatkezu, skillAt(i)) != 0) recomputeSkill(sheet, skillAt(i), Lapatkezu);
}
void releaseShovelHands(Sheet& sheet) {
    --sheet.counter(Counter::TagSlots);
    sheet.setEnabled(kFistTag, true);
    sheet.setChecked(kFistTag, false);
}

// "Szelidített": a tamed beast, cleverer and gentler.
void pickTamed(Sheet& sheet) {
    writeStrengthBonus(sheet, true);
    // No test against the maximum: Intelligence may pass it.
    sheet.addTo(valueField(Stat::Intelligence), kTamedIntelligence);
    recompute(sheet, Secondary::SkillPointsPerLevel);
    recomputeSkillsOf(sheet, Stat::Intelligence, kAllTerms);
}

// "Béta szoftver": one more tag pick; every tag box but Sciences comes back.
void pickBetaSoftware(Sheet& sheet) {
    ++sheet.counter(Counter::TagSlots);
    for (int i = 0; i < kSkillCount; ++i)
        if (skillAt(i) != Skill::Sciences) sheet.setVisible(tagBox(skillAt(i)), true);
}
void releaseBetaSoftware(Sheet& sheet) { --sheet.counter(Counter::TagSlots); }

struct Entry {
    Trait trait;
    TraitEffect effect;
};

constexpr Entry kEffects[] = {
    {Trait::GyorsAnyagcsere, {pickFastMetabolism, releaseFastMetabolism}},
    {Trait::Tagbaszakadt, {pickBruiser, releaseBruiser}},
    {Trait::Cingar, {pickSmallFrame, releaseSmallFrame}},
    {Trait::Fineszes, {pickFinesse, releaseFinesse}},
    {Trait::Kamikaze, {pickKamikaze, releaseKamikaze}},
    {Trait::Nehezkezu, {pickHeavyHanded, releaseHeavyHanded}},
    {Trait::JoTermeszetu, {pickGoodNatured, releaseGoodNatured}},
    {Trait::Kepzett, {pickGifted, releaseGifted}},
    {Trait::Aldott, {pickBlessed, releaseBlessed}},
    {Trait::Technomagus, {pickTechnomage, releaseTechnomage}},
    {Trait::Derengo, {pickGlowing, releaseGlowing}},
    {Trait::Vegyibor, {pickChemSkin, releaseChemSkin}},
    {Trait::Lapatkezu, {pickShovelHands, releaseShovelHands}},
    {Trait::Szeliditett, {pickTamed, nullptr}},
    {Trait::BetaSzoftver, {pickBetaSoftware, releaseBetaSoftware}},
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
