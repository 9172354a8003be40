// What picking each trait does to a fresh character, in numbers taken from the trait terms, the
// skill modifiers table and the baseline formulas. Some effects are odd on purpose: the words
// follow what the rules write, not what the trait's name suggests.

#include "explanation_parts.h"
#include "explanation_phrases.h"
#include "rules/trait_terms.h"
#include "sheet/texts.h"

#include <algorithm>

namespace duskarn::layout::explain {
namespace {

std::string name(Stat s) { return std::string(nameOf(s)); }
std::string name(Secondary v) { return std::string(nameOf(v)); }
std::string name(Skill s) { return std::string(nameOf(s)); }
std::string name(Trait t) { return std::string(nameOf(t)); }

// A statistic raised or lowered together with its minimum, so the points cannot be sold back.
std::string withMinimum(Stat stat, std::int32_t change) {
    return cat({name(stat), " ", signedNumber(change), ", minimuma is ", signedNumber(change),
                ", így ez nem adható vissza"});
}

// What a change of a statistic adds to the skills whose formula reads it.
std::vector<Change> skillsFollowing(Stat stat, std::int32_t change) {
    std::vector<Change> changes;
    for (int i = 0; i < kSkillCount; ++i)
        if (const std::int32_t w = skillFormula(skillAt(i))[stat]; w != 0)
            changes.push_back({name(skillAt(i)), w * change});
    return changes;
}

// A trait's column of the skill modifiers table, as changes.
std::vector<Change> skillColumn(Term column) {
    std::vector<Change> changes;
    for (int i = 0; i < kSkillCount; ++i)
        if (const std::int32_t m = skillModifier(column, skillAt(i)); m != 0)
            changes.push_back({name(skillAt(i)), m});
    return changes;
}

// "Áldott" disappears when a pick would carry a statistic past its maximum.
std::string hidesAldott(Stat stat) {
    return cat({capitalised(withArticle(nameOf(Trait::Aldott))), " eltűnik, ha ",
                withArticle(nameOf(stat)), " már nem férne a maximumba."});
}

std::string gyorsAnyagcsere() {
    return cat({name(Secondary::HealingRate), " ", signedNumber(kGyorsAnyagcsereHealing), ", de ",
                listed({withArticle(nameOf(Secondary::PoisonResistance)),
                        withArticle(nameOf(Secondary::RadiationResistance))}),
                " ", number(kGyorsAnyagcsereResistance), "."});
}

std::string tagbaszakadt() {
    const LinearFormula& hitPoints = secondaryFormula(Secondary::HitPoints).terms;
    std::vector<Change> follow{
        {name(Secondary::HitPoints), hitPoints[Stat::Strength] * kTagbaszakadtStrength}};
    for (const Change& c : skillsFollowing(Stat::Strength, kTagbaszakadtStrength))
        follow.push_back(c);
    return cat({withMinimum(Stat::Strength, kTagbaszakadtStrength), "; ",
                name(Secondary::ActionPoints), " ", signedNumber(kTagbaszakadtActionPoints), ". ",
                grouped(follow), "; ", withArticle(nameOf(Secondary::StrengthBonus)), " az új ",
                name(Stat::Strength), " szerint; ",
                withArticle(nameOf(Secondary::CarryingCapacity)), " nem változik. ",
                hidesAldott(Stat::Strength)});
}

std::string cingar() {
    return cat({withMinimum(Stat::Dexterity, kCingarDexterity), ", de ",
                withArticle(nameOf(Secondary::CarryingCapacity)), " csak ",
                number(kCingarCarryPerStrength), " \u00d7 ", name(Stat::Strength), ". ",
                name(Secondary::BaseArmourLevel), " ",
                signedNumber(secondaryFormula(Secondary::BaseArmourLevel).terms[Stat::Dexterity] *
                             kCingarDexterity),
                "; ", withArticle(nameOf(Secondary::ActionPoints)), " és ",
                withArticle(cat({nameOf(Stat::Dexterity), "-alapú képzettségek"})), " az új ",
                name(Stat::Dexterity), " szerint. ", hidesAldott(Stat::Dexterity)});
}

std::string kamikaze() {
    return cat({name(Secondary::StartingValue), " ", signedNumber(kKamikazeStartingValue), ", de ",
                withArticle(nameOf(Secondary::BaseArmourLevel)), " ", number(kKamikazeArmour),
                "."});
}

std::string kepzett() {
    return cat({"Minden képzettség ", signedNumber(kKepzettSkill), ", ",
                name(Secondary::SkillPointsPerLevel), " ", signedNumber(kKepzettSkillPoints), "."});
}

std::string aldott() {
    const std::int32_t skillPoints =
        secondaryFormula(Secondary::SkillPointsPerLevel).terms[Stat::Intelligence] * kAldottStat +
        kAldottSkillPoints;
    return cat({"Minden képesség és minden minimum ", signedNumber(kAldottStat), ", ",
                name(Secondary::SkillPointsPerLevel), " ", signedNumber(skillPoints),
                ". Minden másodlagos képesség és minden képzettség az új képességekből, "
                "alapképlete szerint számolódik újra, a faj eltérései nélkül; a képzettségekre "
                "ezen felül ",
                signedNumber(kAldottSkill), " jár. ",
                capitalised(withArticle(
                    listed({name(Trait::Tagbaszakadt), withArticle(nameOf(Trait::Cingar))}))),
                " eltűnik, ha már nem férne a maximumba."});
}

std::string technomagus() {
    // The trait's column, and the lowered Perception in the skills the pick recomputes.
    std::vector<Change> skills;
    for (int i = 0; i < kSkillCount; ++i) {
        const Skill s = skillAt(i);
        if (const std::int32_t m = skillModifier(Technomagus, s); m != 0)
            skills.push_back(
                {name(s), m + skillFormula(s)[Stat::Perception] * kTechnomagusPerception});
    }
    return cat({name(Stat::Perception), " ", signedNumber(kTechnomagusPerception),
                ", akár a minimuma alá is; ", grouped(skills), ". A többi ",
                nameOf(Stat::Perception), "-alapú érték csak ",
                withArticle(nameOf(Stat::Perception)), " következő állításakor igazodik."});
}

std::string lapatkezu() {
    return cat({capitalised(withArticle(nameOf(Skill::FistFighting))), " ingyen megjelölve (",
                signedNumber(kTagBonus), "), és a jelölés nem vehető le; ",
                grouped(skillColumn(Lapatkezu)), "."});
}

std::string szeliditett() {
    std::vector<Change> follow{
        {name(Secondary::SkillPointsPerLevel),
         secondaryFormula(Secondary::SkillPointsPerLevel).terms[Stat::Intelligence] *
             kSzeliditettIntelligence}};
    for (const Change& c : skillsFollowing(Stat::Intelligence, kSzeliditettIntelligence))
        follow.push_back(c);
    return cat({name(Stat::Intelligence), " ", signedNumber(kSzeliditettIntelligence),
                ", akár a maximuma fölé is; ", name(Secondary::StrengthBonus), " ",
                signedNumber(kSzeliditettStrengthBonus), ", de ", number(kSzeliditettStrengthFloor),
                " alá nem megy. ", grouped(follow), "."});
}

std::string betaSzoftver() {
    return cat({"Megjelölés ", signedNumber(kExtraTagPick), ": ", number(kTagPicks + kExtraTagPick),
                " képzettség jelölhető meg ", number(kTagPicks),
                " helyett, de ha az alap megjelölések már elfogytak, a további jelölés nem lehet ",
                withArticle(nameOf(Skill::Sciences)), "."});
}

// A trait that changes no value: its pick only takes one of the trait picks.
std::string plain() {
    return cat({"Nem változtat a lap értékein, csak elfoglal egy jellemvonás-helyet (legfeljebb ",
                number(kTraitPicks), " választható)."});
}

std::string effect(Trait trait) {
    switch (trait) {
    case Trait::GyorsAnyagcsere:
        return gyorsAnyagcsere();
    case Trait::Tagbaszakadt:
        return tagbaszakadt();
    case Trait::Cingar:
        return cingar();
    case Trait::Fineszes:
        return cat({name(Secondary::CriticalChance), " ", signedNumber(kFineszesCritical), "."});
    case Trait::Kamikaze:
        return kamikaze();
    case Trait::Nehezkezu:
        return cat(
            {name(Secondary::StrengthBonus), " ", signedNumber(kNehezkezuStrengthBonus), "."});
    case Trait::JoTermeszetu:
        return grouped(skillColumn(JoTermeszetu)) + ".";
    case Trait::Kepzett:
        return kepzett();
    case Trait::Aldott:
        return aldott();
    case Trait::Technomagus:
        return technomagus();
    case Trait::Derengo:
        return cat(
            {name(Secondary::RadiationResistance), " ", signedNumber(kDerengoRadiation), "."});
    case Trait::Vegyibor:
        return cat({name(Secondary::BaseArmourLevel), " ", signedNumber(kVegyiborArmour), "."});
    case Trait::Lapatkezu:
        return lapatkezu();
    case Trait::Szeliditett:
        return szeliditett();
    case Trait::BetaSzoftver:
        return betaSzoftver();
    default:
        return plain();
    }
}

// The races that offer a trait, named when few do.
std::string offeredBy(Trait trait) {
    if (!fewRacesOffer(trait)) return {};
    std::vector<std::string> races;
    for (int r = 0; r < kRaceCount; ++r)
        if (kRaceProfiles[static_cast<std::size_t>(r)].offers(trait))
            races.push_back(withArticle(nameOf(static_cast<Race>(r))));
    return cat({" Csak ", listed(races), " választhatja."});
}

} // namespace

bool fewRacesOffer(Trait trait) {
    const auto offering = std::count_if(kRaceProfiles.begin(), kRaceProfiles.end(),
                                        [&](const RaceProfile& r) { return r.offers(trait); });
    return 2 * offering < kRaceCount;
}

std::string trait(Trait trait) { return effect(trait) + offeredBy(trait); }

} // namespace duskarn::layout::explain
