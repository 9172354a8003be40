/*
 * Turns a control, given as its kind and number, into Hungarian help text and, for a control the
 * player acts with, adds what acting now would change. explanation() picks a helper by kind; the
 * helpers match the number against the window's layout and leave most of the wording to the
 * explain functions, so this part needs no character. actionOf() maps the same pair to an Action,
 * which Explainer applies through its Preview, comparing the outcome with the current Generator.
 */
#include "explanations.h"

#include "change_text.h"
#include "explanation_parts.h"
#include "explanation_phrases.h"
#include "rules/skills/tag_rule.h"
#include "rules/traits/trait_rule.h"

namespace duskarn::layout {
namespace {

using explain::cat;
using explain::number;
using explain::signedNumber;

// The headings of the panels.
std::string heading(EditId edit) {
    // The numbers and the word for points come from the rules' constants, so these sentences
    // follow when a constant changes.
    if (edit == kPrimaryHeading)
        return cat({"A képességek a faj határai között, az elosztható ", kPoint.many,
                    " terhére állíthatók a „+” és „-” gombbal."});
    if (edit == kSecondaryHeading)
        return "A képességekből számolt értékek, a faj és a jellemvonások eltéréseivel; "
               "közvetlenül nem állíthatók.";
    if (edit == kSkillHeading)
        return cat({"A képességekből számolt értékek. ", explain::tagLimit(),
                    "; a megjelölt képzettség ", signedNumber(kTagBonus), " pontot kap."});
    if (edit == kTraitHeading)
        return cat(
            {"Legfeljebb ", number(kTraitPicks),
             " jellemvonás választható. Ha valamelyikről leveszed a jelölést, a karakter a faj "
             "kezdő állapotába áll vissza: az elosztott ",
             kPoint.many, " visszakerülnek az elosztható ", kPoint.many,
             " közé, a megjelölések és a másik jellemvonás elvesznek. A címsor szövege "
             "átírható."});
    return {};
}

// A text field by its number: the rows of statistics, secondary statistics and skills share one
// explanation for their caption and value; a descriptor word adds its scale.
std::string field(EditId edit) {
    // The rows are tried first; a number that belongs to none of them falls through to heading(),
    // which returns empty text if it does not know it either.
    for (Stat s : kStats) {
        if (edit == captionField(s) || edit == valueField(s)) return explain::statistic(s);
        if (edit == descriptorField(s)) return explain::descriptor(s);
    }
    if (edit == kPointsField || edit == kPointsCaption) return explain::points();
    for (int i = 0; i < kSecondaryCount; ++i) {
        // The cast relies on Secondary's values running from 0 to kSecondaryCount - 1 without
        // gaps.
        const auto value = static_cast<Secondary>(i);
        if (edit == captionField(value) || edit == valueField(value))
            return explain::secondary(value);
    }
    for (int i = 0; i < kSkillCount; ++i)
        if (edit == captionField(skillAt(i)) || edit == valueField(skillAt(i)))
            return explain::skill(skillAt(i));
    return heading(edit);
}

std::string box(BoxId id) {
    if (isTagBox(id)) return explain::tagBox(taggedSkill(id));
    // The range excludes its upper end, and boxTrait() is called only for a number inside it.
    if (id.n >= kFirstTraitBox && id.n < kFirstTraitBox + kTraitCount)
        return explain::trait(boxTrait(id));
    return {};
}

// Buttons count from 1: the first kStatCount raise, the rest lower, both in the order of kStats.
// So button 1 raises kStats[0] and button kStatCount + 1 lowers it. kButtonCount must not exceed
// twice kStatCount, or the second index would run past kStats.
std::string button(int n) {
    if (n >= 1 && n <= kStatCount)
        return explain::raiseButton(kStats[static_cast<std::size_t>(n - 1)]);
    if (n > kStatCount && n <= kButtonCount)
        return explain::lowerButton(kStats[static_cast<std::size_t>(n - 1 - kStatCount)]);
    return {};
}

std::string raceItem(int n) {
    // Tested first because kNoRace stands for the group's caption and is no index for race().
    if (n == kNoRace) return explain::raceGroup();
    return explain::race(n);
}

} // namespace

std::string explanation(Kind kind, int n) {
    switch (kind) {
    case Kind::Heading:
    case Kind::EditableHeading:
    case Kind::Label:
    case Kind::Value:
        return n >= 1 && n <= kEditCount ? field({n}) : std::string{};
    case Kind::Box:
        return box({n});
    case Kind::Button:
        return button(n);
    case Kind::RaceItem:
        return raceItem(n);
    }
    return {};
}

std::optional<Action> actionOf(Kind kind, int n) {
    switch (kind) {
    case Kind::Box:
        if (n >= 1 && n <= kCheckBoxCount) return Action{Action::Kind::CheckBox, n};
        break;
    case Kind::Button:
        if (n >= 1 && n <= kButtonCount) return Action{Action::Kind::Button, n};
        break;
    case Kind::RaceItem:
        // Race indexes start at 0, where box and button numbers start at 1.
        if (n >= 0 && n < kRaceCount) return Action{Action::Kind::Race, n};
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::string Explainer::whatItWouldChange(const Generator& current, Action action,
                                         ChangeDetail detail) {
    // after() has its own statement so that it runs before messages() is read; as arguments of one
    // call the two would have no fixed order.
    const Generator& after = preview_.after(current, action);
    return changeText(current, after, action, preview_.messages(), detail);
}

std::optional<std::string> Explainer::whyUnavailable(const Generator& current, Action action) {
    const Generator& after = preview_.after(current, action);
    return nothingChangesBecause(current, after, action, preview_.messages());
}

std::string Explainer::explain(const Generator& current, Kind kind, int n, ChangeDetail detail) {
    std::string text = explanation(kind, n);
    if (const auto action = actionOf(kind, n)) {
        // The space goes in only between two parts, so a control without an explanation does not
        // start with a blank.
        if (!text.empty()) text += ' ';
        text += whatItWouldChange(current, *action, detail);
    }
    return text;
}

} // namespace duskarn::layout
