#pragma once
// The explanations of each family of controls, which explanation() picks from by control.

#include "rules/races/race_profiles.h"
#include "rules/traits/trait_claims.h"
#include "sheet/elements.h"

#include <optional>
#include <string>

namespace duskarn::layout::explain {

// Traits: what picking one does to a fresh character, and the races that offer it when few do.
std::string trait(Trait trait);
// What the trait does to a character holding the traits `held` (itself among them): the printed
// sheet's lines under its name.
std::string traitEffect(Trait trait, TraitSet held);
// A trait fewer than half the races offer: its explanation names them, theirs name it.
bool fewRacesOffer(Trait trait);

// Races: where a race differs from the starting race ("Ember"), and the group as a whole.
std::string race(int race);
std::string raceGroup();
// What a race writes into a secondary statistic instead of, or on top of, its formula: "+80",
// "0%", "immunis"; nothing where it keeps the formula.
std::optional<std::string> raceVariant(const RaceProfile& race, Secondary value);

// Statistics, derived values and skills: what each is and how it is computed.
std::string statistic(Stat stat);
std::string descriptor(Stat stat);
std::string raiseButton(Stat stat);
std::string lowerButton(Stat stat);
std::string secondary(Secondary value);
std::string skill(Skill skill);
std::string tagBox(Skill skill);
// How many skills can be tagged, and what changes that.
std::string tagLimit();
std::string points();

} // namespace duskarn::layout::explain
