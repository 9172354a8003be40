#include "tag_rule.h"

namespace duskarn {

void tagRule(Sheet& sheet, Skill skill) {
    const BoxId own = tagBox(skill);
    const bool pick = sheet.checked(own);
    // The 20 goes onto whatever the field shows; the skill is not recomputed.
    sheet.addTo(valueField(skill), pick ? kTagBonus : -kTagBonus);
    const std::int32_t slots = sheet.counter(Counter::TagSlots) + (pick ? -1 : 1);
    sheet.setCounter(Counter::TagSlots, slots);

    // The last pick hides the untagged boxes; any release while picks are left shows them all.
    if (pick ? slots != 0 : slots <= 0) return;
    for (int i = 0; i < kSkillCount; ++i) {
        const BoxId other = tagBox(skillAt(i));
        if (other == own) continue;
        if (pick && !sheet.checked(other)) sheet.setVisible(other, false);
        if (!pick) sheet.setVisible(other, true);
    }
}

} // namespace duskarn
