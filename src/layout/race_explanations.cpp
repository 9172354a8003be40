// Where each race differs from the starting race, "Ember": limits and starting values of the
// statistics, distributable points, the derived values it changes and the traits few races offer.
// Everything comes from the race profiles.

#include "explanation_parts.h"
#include "explanation_phrases.h"
#include "rules/allocation.h"
#include "rules/baseline.h"

#include <algorithm>
#include <optional>

namespace duskarn::layout::explain {
namespace {

const RaceProfile& reference() { return *raceProfile(kStartingRace); }

// A limit: "Karizma 1–10".
std::string range(const StatProfile& s) {
    return cat({number(s.minimum), "\u2013", number(s.maximum)});
}

// Statistics sharing a text, grouped; all seven alike read as "minden képesség".
std::string statGroups(const std::vector<Worded>& items) {
    if (items.size() == static_cast<std::size_t>(kStatCount)) {
        bool alike = true;
        for (const Worded& w : items) alike = alike && w.second == items.front().second;
        if (alike) return cat({"minden képesség ", items.front().second});
    }
    return groupedWords(items, ", ");
}

// The limits and starting values that differ from the reference race's (all of them for the
// reference itself), and the distributable points. A limit that allows one value only is that
// value, which points cannot change.
std::string statistics(const RaceProfile& race) {
    const bool isReference = &race == &reference();
    std::vector<Worded> limits;
    std::vector<std::string> fixed;
    std::vector<Worded> starts;
    std::optional<Stat> usualOne;
    for (Stat s : kStats) {
        const StatProfile& own = race[s];
        const StatProfile& usual = reference()[s];
        if (!isReference && own.minimum == own.maximum)
            fixed.push_back(cat({withArticle(nameOf(s)), " ", number(own.minimum)}));
        else if (isReference || own.minimum != usual.minimum || own.maximum != usual.maximum)
            limits.push_back({std::string(nameOf(s)), range(own)});
        else if (!usualOne)
            usualOne = s;
        // A fixed statistic's start is said with it, once.
        const bool fixedHere = !isReference && own.minimum == own.maximum;
        if ((isReference || own.initial != usual.initial) && !fixedHere)
            starts.push_back({std::string(nameOf(s)), number(own.initial)});
    }
    std::vector<std::string> parts;
    if (!limits.empty())
        parts.push_back(
            isReference
                ? cat({"Határok: ", statGroups(limits)})
                : cat({"Eltérő határok: ", statGroups(limits),
                       usualOne ? cat({" (a többi ", range(reference()[*usualOne]), ")"}) : ""}));
    if (!fixed.empty())
        parts.push_back(cat({listed(fixed), fixed.size() > 1
                                                ? " (egyik sem változtatható pontokkal)"
                                                : " (pontokkal nem változtatható)"}));
    std::string start;
    if (!starts.empty()) start = cat({"kezdetben ", statGroups(starts)});
    if (isReference || race.points != reference().points)
        start += cat({start.empty() ? "" : ", és ", number(race.points), " elosztható ", kPoint.one,
                      " jár"});
    if (!start.empty()) parts.push_back(start);
    if (parts.empty()) return {};
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : "; ") + p;
    return capitalised(text) + ".";
}

// The traits few races offer, when this race offers them.
std::string ownTraits(const RaceProfile& race) {
    std::vector<std::string> names;
    for (int t = 0; t < kTraitCount; ++t)
        if (race.offers(traitAt(t)) && fewRacesOffer(traitAt(t)))
            names.push_back(std::string(nameOf(traitAt(t))));
    if (names.empty()) return {};
    return cat(
        {"Különleges jellemvonás", names.size() == 1 ? "a" : "ai", ": ", listed(names), "."});
}

// What the race writes into the derived values its own way: "Méregellenállás +30, Sugárzás
// ellenállás +80".
std::string derivedValues(const RaceProfile& race) {
    std::vector<Worded> items;
    for (int i = 0; i < kSecondaryCount; ++i) {
        const auto value = static_cast<Secondary>(i);
        if (const auto variant = raceVariant(race, value))
            items.push_back({std::string(spokenName(value)), *variant});
    }
    if (items.empty()) return {};
    return cat({"A másodlagos képességekben: ", groupedWords(items, "; "), "."});
}

} // namespace

std::optional<std::string> raceVariant(const RaceProfile& race, Secondary value) {
    const RaceVariant variant = variantOf(race, value);
    // Hit points per level is recomputed from its table whenever Endurance changes, over a
    // race's word too, so that word lasts only until then.
    const auto lasting = [&](std::string text) {
        if (value == Secondary::HitPointsPerLevel && !variant.word.empty())
            text += cat({", amíg ", withArticle(nameOf(inputOf(secondaryFormula(value)))),
                         " nem változik"});
        return text;
    };
    // A word that is the value's own plain word is no variant.
    if (!variant.word.empty() && variant.word != secondaryFormula(value).word)
        return lasting(std::string(variant.word));
    if (variant.bonus != 0) return lasting(signedNumber(variant.bonus));
    return std::nullopt;
}

std::string race(int race) {
    const RaceProfile* profile = raceProfile(race);
    if (!profile) return {};
    const RaceProfile& own = *profile;
    std::string text;
    for (const std::string& sentence : {statistics(own), derivedValues(own), ownTraits(own)})
        if (!sentence.empty()) text += (text.empty() ? "" : " ") + sentence;
    return text;
}

std::string raceGroup() {
    // The traits a lowered statistic shows again, whatever the race offers, from the rules.
    std::string lowered, shown;
    std::vector<std::string> traits;
    for (const Stat stat : kStats) {
        const std::vector<Trait> offered = traitsShownByLowering(stat);
        if (offered.empty()) continue;
        lowered += cat({lowered.empty() ? "" : " vagy ", withArticle(nameOf(stat))});
        for (const Trait trait : offered)
            if (std::string name = withArticle(nameOf(trait));
                std::find(traits.begin(), traits.end(), name) == traits.end())
                traits.push_back(std::move(name));
    }
    const std::string exception =
        traits.empty() ? ""
                       : cat({" (", lowered, " csökkentése után ", listed(traits),
                              " akkor is megjelenhet, ha a faj nem kínálja)"});
    return cat({"A faj adja a képességek határait és kezdő értékeit, néhány másodlagos képesség "
                "eltérését és a választható jellemvonásokat",
                exception,
                ". Fajváltáskor a karakter az új faj kezdő állapotába áll: a jellemvonások és a "
                "megjelölések elvesznek, az elosztott ",
                kPoint.many, " visszakerülnek."});
}

} // namespace duskarn::layout::explain
