// What each trait is, rendered from its claims: first what holding it means for the values,
// then what its pick, or a later pick, leaves on a field until a statistic changes. A few traits
// open with a word on what they are, which claims nothing.

#include "explanation_parts.h"
#include "explanation_phrases.h"
#include "rules/skills/tag_rule.h"
#include "rules/traits/trait_claims.h"
#include "sheet/texts.h"

#include <algorithm>
#include <bit>

namespace duskarn::layout::explain {
namespace {

using K = Claim::Kind;

// The words some traits open their values with.
struct Lead {
    Trait trait;
    std::string_view text; // before its first skill column
};
constexpr Lead kLeads[] = {
    {Trait::JoTermeszetu, "Jobb gyógyító és tárgyaló, rosszabb harcos: "},
    {Trait::Technomagus, "A gépekhez ért, de kevésbé figyel: "},
    {Trait::Lapatkezu, "a finom munka romlik: "},
};
std::string_view leadOf(Trait trait) {
    for (const Lead& l : kLeads)
        if (l.trait == trait) return l.text;
    return {};
}

std::vector<std::string> valueNames(const ClaimTargets& t) {
    std::vector<std::string> names;
    for (int i = 0; i < kSecondaryCount; ++i)
        if (t.has(static_cast<Secondary>(i)))
            names.emplace_back(spokenName(static_cast<Secondary>(i)));
    for (int i = 0; i < kSkillCount; ++i)
        if (t.has(skillAt(i))) names.emplace_back(nameOf(skillAt(i)));
    return names;
}
std::vector<std::string> withArticles(std::vector<std::string> names) {
    for (std::string& n : names) n = withArticle(n);
    return names;
}
std::size_t countOf(const ClaimTargets& t) {
    return static_cast<std::size_t>(std::popcount(t.values) + std::popcount(t.skills));
}
// "a Cingár vagy az Áldott"; bare after a participle: "egy utána választott Cingár vagy Áldott".
std::string traitNames(TraitSet set, bool articles = true) {
    std::string names;
    for (int i = 0; i < kTraitCount; ++i)
        if (contains(set, traitAt(i)))
            names += cat({names.empty() ? "" : " vagy ",
                          articles ? withArticle(nameOf(traitAt(i))) : nameOf(traitAt(i))});
    return names;
}
// "az Érzékelés vagy az Ügyesség": the statistics the targets depend on.
std::vector<Stat> statsBehind(const ClaimTargets& t) {
    std::vector<Stat> stats;
    for (Stat s : kStats) {
        bool behind = (t.skills & skillsOf(s)) != 0;
        for (int i = 0; i < kSecondaryCount; ++i)
            behind = behind || (t.has(static_cast<Secondary>(i)) &&
                                secondaryDependsOn(static_cast<Secondary>(i), s));
        if (behind) stats.push_back(s);
    }
    return stats;
}
std::string statsOr(const std::vector<Stat>& stats) {
    std::string text;
    for (std::size_t i = 0; i < stats.size(); ++i)
        text += cat({i ? " vagy " : "", withArticle(nameOf(stats[i]))});
    return text;
}
// "amíg az Erő nem változik"; several statistics behind several targets read as one recount.
std::string untilRecounted(const ClaimTargets& t) {
    const std::vector<Stat> stats = statsBehind(t);
    if (stats.size() <= 2) return cat({"amíg ", statsOr(stats), " nem változik"});
    return countOf(t) > 1 ? "amíg egy képesség változása újra nem számolja őket"
                          : "amíg egy képesség változása újra nem számolja";
}

// The trait's own lasting amount on a target, whose sign names what a pick may leave out.
std::int32_t ownAmount(Trait trait, const ClaimTargets& t) {
    for (const Claim& c : claimsOf(trait))
        if (c.kind <= K::AddsNotBelowZero && (c.targets.values & t.values) == t.values &&
            (c.targets.skills & t.skills) == t.skills)
            return c.amount;
    return 0;
}
// The skills of the trait's own skill column with the given sign.
SkillSet ownColumn(Trait trait, bool penalty) {
    SkillSet set = 0;
    for (const Claim& c : claimsOf(trait))
        if (c.kind == K::Adds && (c.amount < 0) == penalty) set |= c.targets.skills;
    return set;
}

// The statistic the trait's pick moves, and by how much.
std::pair<Stat, std::int32_t> movedStatistic(Trait trait) {
    for (const Claim& c : claimsOf(trait))
        for (Stat s : kStats)
            if (c.kind == K::RaisesStatistic && c.targets.has(s)) return {s, c.amount};
    return {kStats[0], 0};
}
// Every value and skill whose formula reads the statistic.
ClaimTargets dependentsOf(Stat stat) {
    ClaimTargets dependents{.values = 0, .skills = skillsOf(stat)};
    for (int i = 0; i < kSecondaryCount; ++i)
        if (secondaryDependsOn(static_cast<Secondary>(i), stat))
            dependents.values = static_cast<std::uint16_t>(dependents.values | 1u << i);
    return dependents;
}

// "minden képzettség", or the targets' names: "Elsősegély, Doktor / orvoslás és Beszéd".
std::string subject(const ClaimTargets& t) {
    if (t.skills == kEverySkill && !t.values) return "minden képzettség";
    return listed(valueNames(t));
}

// --- Holding the trait ---------------------------------------------------------------------------

// A lasting phrase: as it opens the sentence, and as it reads after others ("az Akció Pontok
// −2"); whether it is a cost, a column of skills a lead may open, and a list that commas
// within would blur.
struct Phrase {
    std::string opening, later;
    bool cost = false;
    bool column = false;
    bool list = false; // names three or more
};

Phrase named(const Claim& c, std::string_view tail, bool cost) {
    const std::vector<std::string> names = valueNames(c.targets);
    const std::string opening = cat({subject(c.targets), tail});
    // A single name takes its article after others; a list reads better bare.
    return {opening,
            names.size() == 1 && c.targets.skills != kEverySkill
                ? cat({withArticle(names[0]), tail})
                : opening,
            cost, c.targets.skills != 0, names.size() > 2 && c.targets.skills != kEverySkill};
}

std::optional<Phrase> lasting(const Claim& c) {
    const std::string amount = cat({" ", signedNumber(c.amount)});
    switch (c.kind) {
    case K::RaisesStatistic: {
        std::vector<std::string> stats;
        for (Stat s : kStats)
            if (c.targets.has(s)) stats.emplace_back(nameOf(s));
        std::string tail = amount;
        if (c.pastLimit)
            tail += c.amount > 0 ? ", akár a maximuma fölé is" : ", akár a minimuma alá is";
        if (c.locks) tail += cat({" (nem váltható vissza ", kPoint.onto, ")"});
        if (stats.size() == kStatCount)
            return Phrase{cat({"minden képesség", tail}), cat({"minden képesség", tail}),
                          c.amount < 0};
        return Phrase{cat({listed(stats), tail}), cat({withArticle(listed(stats)), tail}),
                      c.amount < 0};
    }
    case K::Adds:
        return named(c, amount, c.amount < 0);
    case K::AddsNotBelowZero:
        return named(c, cat({amount, " (0 alá nem csökken)"}), c.amount < 0);
    case K::Sets: {
        if (c.with) {
            // An exception to the trait's own term, not a cost of its own.
            const std::string text =
                cat({traitNames(c.with), " mellett azonban ", number(c.amount), " marad"});
            return Phrase{text, text};
        }
        const std::string text =
            cat({listed(withArticles(valueNames(c.targets))), " ", number(c.amount)});
        return Phrase{text, text, true};
    }
    case K::SetsPerStrength: {
        const std::string text =
            cat({listed(withArticles(valueNames(c.targets))), " csak ",
                 withArticle(nameOf(Stat::Strength)), " ", multipleOf(c.amount)});
        return Phrase{text, text, true};
    }
    case K::TagPicks: {
        const std::string text = c.amount == 1
                                     ? std::string("eggyel több képzettség jelölhető meg")
                                     : cat({number(c.amount), " további képzettség jelölhető meg"});
        return Phrase{text, text};
    }
    case K::FreeTag: {
        const std::string text = cat({listed(withArticles(valueNames(c.targets))),
                                      " ingyen megjelölt lesz, és a megjelölése nem vehető le"});
        return Phrase{text, text};
    }
    default:
        return std::nullopt;
    }
}

// The lasting phrases in one sentence: a turn from gains to costs reads "de", unless a lead
// already said it; a list is set apart by a semicolon.
// A claim as a character holding the traits `held` meets it: none where it needs a trait that is
// not held or one that is, and naming only the held traits it turns on.
std::optional<Claim> asHeld(const Claim& c, std::optional<TraitSet> held) {
    if (!held) return c;
    if ((c.pickedBy && !(c.pickedBy & *held)) || (c.with && !(c.with & *held)) ||
        (c.without & *held))
        return std::nullopt;
    Claim met = c;
    met.pickedBy &= *held;
    met.with &= *held;
    return met;
}

std::string lastingSentence(Trait trait, std::optional<TraitSet> held = std::nullopt) {
    std::vector<Phrase> phrases;
    for (const Claim& claim : claimsOf(trait))
        if (const auto c = asHeld(claim, held))
            if (auto p = lasting(*c)) phrases.push_back(std::move(*p));
    const std::string_view lead = leadOf(trait);
    std::string text;
    bool led = lead.empty(), turned = false;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const Phrase& p = phrases[i];
        std::string phrase = i == 0 ? p.opening : p.later;
        if (i > 0) {
            text += p.list || phrases[i - 1].list ? "; " : ", ";
            if (lead.empty() && p.cost && !phrases[0].cost && !turned) {
                text += "de ";
                turned = true;
            }
        }
        if (!led && p.column) {
            phrase = cat({lead, p.opening});
            led = true;
        }
        text += phrase;
    }
    return capitalised(text);
}

// --- What a pick leaves
// ----------------------------------------------------------------------------

// The values that follow the statistic the pick moves only at its next change: "az Érzékeléstől
// függő értékek a Zárnyitás kivételével csak az Érzékelés következő változásakor követik a
// növekedést".
std::string lagging(const Claim& c) {
    const auto [moved, amount] = movedStatistic(c.trait);
    const std::string_view change = amount > 0 ? "növekedést" : "csökkenést";
    // All that depend on the statistic but a few read as those few excepted.
    const ClaimTargets dependents = dependentsOf(moved);
    const ClaimTargets except{
        .values = static_cast<std::uint16_t>(dependents.values & ~c.targets.values),
        .skills = dependents.skills & ~c.targets.skills};
    if (countOf(c.targets) > 2 && countOf(except) <= 2 &&
        (dependents.values & c.targets.values) == c.targets.values &&
        (dependents.skills & c.targets.skills) == c.targets.skills)
        return cat({fromName(nameOf(moved)), " függő értékek ",
                    listed(withArticles(valueNames(except))), " kivételével csak ",
                    withArticle(nameOf(moved)), " következő változásakor követik a ", change});
    return cat({listed(withArticles(valueNames(c.targets))), " csak ", withArticle(nameOf(moved)),
                " következő változásakor ", countOf(c.targets) > 1 ? "követik" : "követi", " a ",
                change});
}

// The trait's own amount a later pick of another trait leaves out, until a recount.
std::string leftOut(const Claim& c) {
    const std::int32_t own = ownAmount(c.trait, c.targets);
    const std::string_view what = own < 0 ? "levonás" : "többlet";
    const std::string_view itsWhat = own < 0 ? "levonása" : "többlete";
    // Most of the column: "a levonás a Kis fegyverhasználat kivételével".
    const SkillSet column = ownColumn(c.trait, own < 0);
    std::string whose;
    if (countOf(c.targets) > 2 && !c.targets.values &&
        (column & c.targets.skills) == c.targets.skills &&
        std::popcount(column & ~c.targets.skills) <= 2)
        whose = cat({"a ", what, " ",
                     listed(withArticles(valueNames({.skills = column & ~c.targets.skills}))),
                     " kivételével"});
    else
        whose = cat({listed(withArticles(valueNames(c.targets))), " ", itsWhat});
    return cat({"egy utána választott ", traitNames(c.pickedBy, false), " mellett ", whose,
                " elmarad, ", untilRecounted(c.targets)});
}

// At its pick the targets hold their base and the trait's own amount alone, until a recount;
// a tag taken off meanwhile costs its bonus on top.
std::string ownTermOnly(const Claim& c) {
    const std::int32_t own = ownAmount(c.trait, c.targets);
    const bool column = c.targets.skills == ownColumn(c.trait, own < 0) && !c.targets.values;
    std::string text =
        cat({"választásakor ",
             column ? "ezek a képzettségek" : listed(withArticles(valueNames(c.targets))),
             " csak az alapértékükből és a ", own < 0 ? "levonásból" : "többletből",
             " állnak, megjelölés és más jellemvonás hatása nélkül, ", untilRecounted(c.targets)});
    if (c.targets.skills)
        text += cat({"; ha közben valamelyikükről leveszed a megjelölést, az további ",
                     number(kTagBonus), " pontot veszít"});
    return text;
}

// At its pick the targets take their bare formula, without the race's and the other trait's
// adjustments; or, for a claim that lasts until the release, their adjustment comes back only
// when the trait is released.
std::string plainFormula(const Claim& c) {
    const std::vector<std::string> names = withArticles(valueNames(c.targets));
    if (c.until == Claim::Until::Release)
        return cat({listed(names), " eltérése viszont csak a jellemvonás levételekor tér vissza"});
    // The values no other claim of the trait speaks of are "the others".
    std::uint16_t told = c.targets.values;
    for (const Claim& other : claimsOf(c.trait))
        if (other.kind == K::Plain || other.kind <= K::SetsPerStrength)
            told |= other.targets.values;
    const bool others = told == (1u << kSecondaryCount) - 1;
    return cat({"választásakor ", others ? "a többi másodlagos képesség" : listed(names),
                " a puszta képlete szerinti értéket kapja, a faj és a másik jellemvonás "
                "eltérései nélkül, amíg egy képesség változása újra nem számolja"});
}

std::string atPick(const Claim& c) {
    switch (c.kind) {
    case K::Lags:
        return lagging(c);
    case K::Exceeds:
        return cat({traitNames(c.with), " mellett csak akkor, ha ", withArticle(nameOf(c.trait)),
                    " a második jellemvonás, és csak ", statsOr(statsBehind(c.targets)),
                    " következő változásáig"});
    case K::LeavesOut:
        return leftOut(c);
    case K::OwnTermOnly:
        return ownTermOnly(c);
    case K::Plain:
        return plainFormula(c);
    case K::HidesTagWhenFull:
        return cat({"ha választásakor már mind a ", number(kTagPicks), " megjelölés foglalt, ",
                    listed(withArticles(valueNames(c.targets))),
                    " képzettség addig nem jelölhető meg, amíg le nem veszel egy megjelölést"});
    default:
        return {};
    }
}

// What each trait does, from its claims; a trait with none acts in play, not on the sheet.
// What picking the trait does; with `held`, only what a pick can do beside those traits: a
// note about another trait picked later, or one held with it, stays out when that trait is not
// held.
std::string effect(Trait trait, std::optional<TraitSet> held = std::nullopt) {
    std::string text = lastingSentence(trait, held);
    std::string picks;
    for (const Claim& claim : claimsOf(trait)) {
        const auto met = asHeld(claim, held);
        if (!met) continue;
        const Claim& c = *met;
        if (!c.atPick() && c.kind != K::HidesTagWhenFull) continue;
        const std::string clause = atPick(c);
        // A pick's exception to a lasting value stays in the sentence of that value.
        if (c.kind == K::Exceeds) {
            text += cat({"; ", clause});
            continue;
        }
        if (c.kind == K::HidesTagWhenFull) {
            picks += cat({picks.empty() ? "" : ". ", capitalised(clause)});
            continue;
        }
        picks += picks.empty() ? capitalised(clause) : cat({"; ", clause});
    }
    if (text.empty() && picks.empty())
        return "A lap értékein nem változtat, csak a választható jellemvonások egyikét foglalja "
               "el.";
    if (!text.empty()) text += ".";
    if (!picks.empty()) text += cat({text.empty() ? "" : " ", picks, "."});
    return text;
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
std::string traitEffect(Trait trait, TraitSet held) { return effect(trait, held); }

} // namespace duskarn::layout::explain
