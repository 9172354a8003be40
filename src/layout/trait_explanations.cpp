// What each trait is: its lasting trade-off in a sentence, with the numbers of its own terms and
// of the skill modifiers table, and the races that offer it when few do.

#include "explanation_parts.h"
#include "explanation_phrases.h"
#include "rules/trait_terms.h"
#include "sheet/texts.h"

#include <algorithm>

namespace duskarn::layout::explain {
namespace {

std::string name(Stat s) { return std::string(nameOf(s)); }
std::string name(Secondary v) { return std::string(spokenName(v)); }

// A statistic the pick raises together with its minimum, so the points cannot be sold back.
std::string lockedRaise(Stat stat, std::int32_t change) {
    return cat({name(stat), " ", signedNumber(change), ", amely nem váltható vissza pontra"});
}

// A trait's column of the skill modifiers table: "Elsősegély és Beszéd +15; Közelharc −10".
std::string skillColumn(Term column) {
    std::vector<Change> changes;
    for (int i = 0; i < kSkillCount; ++i)
        if (const std::int32_t m = skillModifier(column, skillAt(i)); m != 0)
            changes.push_back({std::string(nameOf(skillAt(i))), m});
    return grouped(changes);
}

// The lasting trade-off of each trait, in a sentence; what a pick changes in the current state
// is the preview's to say.
std::string effect(Trait trait) {
    switch (trait) {
    case Trait::GyorsAnyagcsere:
        return cat({name(Secondary::HealingRate), " ", signedNumber(kGyorsAnyagcsereHealing),
                    ", de a ", name(Secondary::PoisonResistance), " és a ",
                    name(Secondary::RadiationResistance), " ", number(kGyorsAnyagcsereResistance),
                    "."});
    case Trait::Tagbaszakadt:
        return cat({lockedRaise(Stat::Strength, kTagbaszakadtStrength), ", de ",
                    name(Secondary::ActionPoints), " ", signedNumber(kTagbaszakadtActionPoints),
                    "."});
    case Trait::Cingar:
        return cat({lockedRaise(Stat::Dexterity, kCingarDexterity), ", de a ",
                    name(Secondary::CarryingCapacity), " csak az Erő ",
                    number(kCingarCarryPerStrength), "-szöröse."});
    case Trait::Fineszes:
        return cat({name(Secondary::CriticalChance), " ", signedNumber(kFineszesCritical), "."});
    case Trait::Kamikaze:
        return cat({name(Secondary::StartingValue), " ", signedNumber(kKamikazeStartingValue),
                    ", de az ", name(Secondary::BaseArmourLevel), " ", number(kKamikazeArmour),
                    "."});
    case Trait::Nehezkezu:
        return cat(
            {name(Secondary::StrengthBonus), " ", signedNumber(kNehezkezuStrengthBonus), "."});
    case Trait::JoTermeszetu:
        return cat(
            {"Jobb gyógyító és tárgyaló, rosszabb harcos: ", skillColumn(JoTermeszetu), "."});
    case Trait::Kepzett:
        return cat({"Minden képzettség ", signedNumber(kKepzettSkill),
                    ", és szintenként több képzettségpont jár."});
    case Trait::Aldott:
        return cat({"Minden képesség ", signedNumber(kAldottStat),
                    ", amely nem váltható vissza pontra, de minden képzettség ",
                    signedNumber(kAldottSkill),
                    ", szintenként kevesebb képzettségpont jár, és a faj meg a másik "
                    "jellemvonás eltérései elvesznek."});
    case Trait::Technomagus:
        return cat({"A gépekhez ért, de kevésbé figyel: ", skillColumn(Technomagus), ", ",
                    name(Stat::Perception), " ", signedNumber(kTechnomagusPerception),
                    ", akár a minimuma alá is."});
    case Trait::Derengo:
        return cat(
            {name(Secondary::RadiationResistance), " ", signedNumber(kDerengoRadiation), "."});
    case Trait::Vegyibor:
        return cat({name(Secondary::BaseArmourLevel), " ", signedNumber(kVegyiborArmour), "."});
    case Trait::Lapatkezu:
        return cat({"Az ", nameOf(Skill::FistFighting),
                    " ingyen megjelölve, és a jelölés nem vehető le; a finom munka romlik: ",
                    skillColumn(Lapatkezu), "."});
    case Trait::Szeliditett:
        return cat({name(Stat::Intelligence), " ", signedNumber(kSzeliditettIntelligence),
                    ", akár a maximuma fölé is, de ", name(Secondary::StrengthBonus), " ",
                    signedNumber(kSzeliditettStrengthBonus), " (",
                    number(kSzeliditettStrengthFloor), " alá nem megy)."});
    case Trait::BetaSzoftver:
        return cat({"Eggyel több képzettség jelölhető meg, de ez a többlet nem lehet a ",
                    nameOf(Skill::Sciences), "."});
    default:
        // The game's other traits act in play, not on the sheet.
        return "A lap értékein nem változtat, csak egy jellemvonás-helyet foglal.";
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
