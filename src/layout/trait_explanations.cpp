// What each trait is: its lasting trade-off in a sentence, with the numbers of its own terms and
// of the skill modifiers table, and the races that offer it when few do.

#include "explanation_parts.h"
#include "explanation_phrases.h"
#include "rules/skills/tag_rule.h"
#include "rules/traits/trait_table.h"
#include "sheet/texts.h"

#include <algorithm>

namespace duskarn::layout::explain {
namespace {

std::string name(Stat s) { return std::string(nameOf(s)); }
std::string name(Secondary v) { return std::string(spokenName(v)); }

// The amount of a trait's term on a value, or its change to a statistic.
std::int32_t on(Trait trait, Secondary value) { return traitRow(trait).term(value)->amount; }
std::int32_t on(Trait trait, Stat stat) { return traitRow(trait).stat(stat); }
std::string signedOn(Trait trait, Secondary value) { return signedNumber(on(trait, value)); }

// A statistic the pick raises together with its minimum, so the points cannot be sold back.
std::string lockedRaise(Trait trait, Stat stat) {
    return cat({name(stat), " ", signedNumber(on(trait, stat)), " (nem váltható vissza pontra)"});
}

// A trait's column of the skill modifiers table: "Elsősegély és Beszéd +15; Közelharc −10".
std::string skillColumn(Trait trait) {
    std::vector<Change> changes;
    for (int i = 0; i < kSkillCount; ++i)
        if (const std::int32_t m = traitRow(trait).skill(skillAt(i)); m != 0)
            changes.push_back({std::string(nameOf(skillAt(i))), m});
    return grouped(changes);
}

// The lasting trade-off of each trait, in a sentence; what a pick changes in the current state
// is the preview's to say.
std::string effect(Trait trait) {
    using S = Secondary;
    switch (trait) {
    // Both resistances drop to the same value.
    case Trait::GyorsAnyagcsere:
        return cat({name(S::HealingRate), " ", signedOn(trait, S::HealingRate), ", de a ",
                    name(S::PoisonResistance), " és a ", name(S::RadiationResistance), " ",
                    number(on(trait, S::PoisonResistance)), "; egy utána választott ",
                    nameOf(Trait::Derengo), " többlete csak az ", name(Stat::Endurance),
                    " következő változásáig tart."});
    case Trait::Tagbaszakadt:
        return cat({lockedRaise(trait, Stat::Strength), ", de ", withArticle(name(S::ActionPoints)),
                    " ", signedOn(trait, S::ActionPoints), ". A ", name(S::CarryingCapacity),
                    " csak az Erő következő változásakor követi a növekedést."});
    case Trait::Cingar:
        return cat({lockedRaise(trait, Stat::Dexterity), ", de a ", name(S::CarryingCapacity),
                    " csak az Erő ", multipleOf(on(trait, S::CarryingCapacity)), "."});
    case Trait::Fineszes:
        return cat({name(S::CriticalChance), " ", signedOn(trait, S::CriticalChance), "."});
    case Trait::Kamikaze:
        return cat({name(S::StartingValue), " ", signedOn(trait, S::StartingValue), ", de az ",
                    name(S::BaseArmourLevel), " ", number(on(trait, S::BaseArmourLevel)), "."});
    case Trait::Nehezkezu:
        return cat({name(S::StrengthBonus), " ", signedOn(trait, S::StrengthBonus), "."});
    case Trait::JoTermeszetu:
        return cat({"Jobb gyógyító és tárgyaló, rosszabb harcos: ", skillColumn(trait), "."});
    // Képzett and Áldott change every skill alike, Áldott every statistic alike: any one of
    // them tells the amount.
    case Trait::Kepzett:
        return cat({"Minden képzettség ", signedNumber(traitRow(trait).skill(Skill::Survival)),
                    ", és szintenként több képzettségpont jár."});
    case Trait::Aldott:
        return cat(
            {"Minden képesség ", signedNumber(on(trait, Stat::Luck)),
             ", akár a maximuma fölé is (nem váltható vissza pontra), de minden képzettség ",
             signedNumber(traitRow(trait).skill(Skill::Survival)),
             ", és szintenként kevesebb képzettségpont jár. Választásakor a többi másodlagos "
             "képesség a puszta képlete "
             "szerinti értéket kapja, a faj és a másik jellemvonás eltérései nélkül; ezek "
             "akkor térnek vissza, amikor egy képesség változása újraszámolja az értéket, a ",
             name(S::GasResistance), " és ", withArticle(name(S::ElectricityResistance)),
             " eltérése viszont csak a jellemvonás levételekor."});
    case Trait::Technomagus:
        return cat({"A gépekhez ért, de kevésbé figyel: ", skillColumn(trait), ", ",
                    name(Stat::Perception), " ", signedNumber(on(trait, Stat::Perception)),
                    ", akár a minimuma alá is. Az Érzékeléstől függő értékek csak az Érzékelés "
                    "következő változásakor követik a csökkenést; egy utána választott ",
                    nameOf(Trait::Cingar), " vagy ", nameOf(Trait::Aldott), " mellett a ",
                    nameOf(Skill::LockOpening),
                    " többlete elmarad, amíg az Érzékelés vagy az "
                    "Ügyesség nem változik."});
    case Trait::Derengo:
        return cat({name(S::RadiationResistance), " ", signedOn(trait, S::RadiationResistance),
                    "; ", withArticle(nameOf(Trait::GyorsAnyagcsere)),
                    " mellett csak akkor, ha a Derengő a második jellemvonás, és csak az ",
                    name(Stat::Endurance), " következő változásáig."});
    case Trait::Vegyibor:
        return cat({name(S::BaseArmourLevel), " ", signedOn(trait, S::BaseArmourLevel), ", ",
                    withArticle(nameOf(Trait::Kamikaze)), " mellett azonban ",
                    number(on(Trait::Kamikaze, S::BaseArmourLevel)),
                    " marad; egy utána "
                    "választott ",
                    nameOf(Trait::Cingar),
                    " mellett a többlet az Ügyesség "
                    "következő változásáig elmarad."});
    case Trait::Lapatkezu:
        return cat({capitalised(withArticle(nameOf(Skill::FistFighting))),
                    " ingyen megjelölt lesz, és a megjelölése nem vehető le; a finom munka "
                    "romlik: ",
                    skillColumn(trait),
                    ". Választásakor ezek a képzettségek az alapértékükből számolódnak újra, "
                    "megjelölés és más jellemvonás hatása nélkül: egy megjelölt képzettség a "
                    "megjelölés többletét is elveszti, amíg egy képesség változása újra nem "
                    "számolja, és ha közben leveszed a megjelölését, további ",
                    number(kTagBonus), " pontot veszít; egy utána választott ",
                    nameOf(Trait::Cingar), ", ", nameOf(Trait::Technomagus), " vagy ",
                    nameOf(Trait::Aldott), " mellett a levonás ",
                    withArticle(nameOf(Skill::SmallWeapons)), " kivételével elmarad."});
    case Trait::Szeliditett:
        return cat({name(Stat::Intelligence), " ", signedNumber(on(trait, Stat::Intelligence)),
                    ", akár a maximuma fölé is, de ", withArticle(name(S::StrengthBonus)), " ",
                    signedOn(trait, S::StrengthBonus),
                    " (0 alá nem csökken); egy utána "
                    "választott ",
                    nameOf(Trait::Tagbaszakadt), " vagy ", nameOf(Trait::Nehezkezu),
                    " mellett a levonás az Erő következő változásáig elmarad."});
    case Trait::BetaSzoftver:
        return cat({"Eggyel több képzettség jelölhető meg. Ha választásakor már mind a ",
                    number(kTagPicks), " megjelölés foglalt, ",
                    withArticle(nameOf(Skill::Sciences)),
                    " képzettség addig nem jelölhető meg, amíg le nem veszel egy megjelölést."});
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
            races.push_back(withArticle(raceName(r)));
    return cat({" Csak ", listed(races), " választhatja."});
}

} // namespace

bool fewRacesOffer(Trait trait) {
    const auto offering = std::count_if(kRaceProfiles.begin(), kRaceProfiles.end(),
                                        [&](const RaceProfile& r) { return r.offers(trait); });
    return 2 * offering < kRaceCount;
}

std::string trait(Trait trait) { return effect(trait) + offeredBy(trait); }
std::string traitEffect(Trait trait) { return effect(trait); }

} // namespace duskarn::layout::explain
