#include "trait_rule.h"

#include "rules/races/race_rule.h"
#include "trait_effects.h"

namespace duskarn {
namespace {

void setOtherTraitsVisible(Sheet& sheet, Trait own, bool visible) {
    for (int i = 0; i < kTraitCount; ++i) {
        const Trait other = traitAt(i);
        // Hiding spares checked boxes; showing shows all, whatever the race offers.
        if (other != own && (visible || !sheet.checked(other)))
            sheet.setVisible(traitBox(other), visible);
    }
}

} // namespace

void traitRule(Sheet& sheet, Trait trait) {
    const bool pick = sheet.checked(trait);
    const TraitEffect& effect = traitEffect(trait);
    if (const auto run = pick ? effect.pick : effect.release) run(sheet);

    std::int32_t& slots = sheet.counter(Counter::TraitSlots);
    if (pick) {
        if (--slots == 0) setOtherTraitsVisible(sheet, trait, false);
    } else if (++slots > 0) {
        setOtherTraitsVisible(sheet, trait, true);
        // The full reset: the race rule releases everything else, the other trait included.
        applyRace(sheet);
    }
}

} // namespace duskarn
