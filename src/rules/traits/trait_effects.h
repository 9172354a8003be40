#pragma once
// The own effects of the traits that change the sheet. Plain traits have none.

#include "sheet/sheet.h"

namespace duskarn {

struct TraitEffect {
    void (*pick)(Sheet&) = nullptr;
    void (*release)(Sheet&) = nullptr;
};

const TraitEffect& traitEffect(Trait trait);

} // namespace duskarn
