#include "character_status.h"

#include "limits.h"
#include "rules/traits/trait_rule.h"
#include "sheet/texts.h"

#include <algorithm>

namespace duskarn {
namespace {

constexpr std::string_view kSeparator = " · ";
constexpr std::string_view kSpaces = " \t";
constexpr std::string_view kPreviousKept = " Az előző karakter megmaradt a Karaktereim között.";

std::string fraction(int used, int of) { return std::to_string(used) + "/" + std::to_string(of); }

// A reset to the race's starting values, and the choices it took with it.
std::string resetNotice(std::string_view what, const std::vector<std::string>& cleared) {
    std::string text(what);
    text += ": a képességek és a karakterpontok a faj kezdőértékeire álltak vissza";
    for (std::size_t i = 0; i < cleared.size(); ++i)
        text.append(i == 0 ? "; törölve: " : ", ").append(cleared[i]);
    return text + ".";
}

} // namespace

std::string typedName(const Sheet& sheet) {
    const std::string_view heading = sheet.text(kTraitHeading);
    if (heading == fieldLabel(kTraitHeading)) return {};
    const std::size_t first = heading.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return std::string(heading.substr(first, heading.find_last_not_of(kSpaces) - first + 1));
}

CharacterStatus characterStatus(const Generator& generator) {
    const Sheet& sheet = generator.sheet();
    CharacterStatus status;
    status.name = typedName(sheet);
    const int race = sheet.raceIndex();
    if (race >= 0 && race < kRaceCount) status.race = raceName(race);
    status.title = status.name.empty() || status.race.empty()
                       ? status.name + status.race
                       : status.name + std::string(kSeparator) + status.race;
    status.windowTitle = status.name.empty() ? std::string(kProgramCaption)
                                             : status.name + " – " + std::string(kProgramCaption);
    for (int n = 1; n <= kCheckBoxCount; ++n)
        if (sheet.checked({n})) ++(isTagBox({n}) ? status.tagsUsed : status.traitsUsed);
    status.tagsOf = status.tagsUsed + std::max(sheet.counter(Counter::TagSlots), 0);
    status.traitsOf = kTraitPicks;
    status.counts = std::string(sheet.text(kPointsField)) + " karakterpont" +
                    std::string(kSeparator) + fraction(status.tagsUsed, status.tagsOf) +
                    " megjelölés" + std::string(kSeparator) +
                    fraction(status.traitsUsed, status.traitsOf) + " jellemvonás";
    status.undo = generator.canUndo();
    status.redo = generator.canRedo();
    return status;
}

TickedBoxes tickedBoxes(const Sheet& sheet) {
    TickedBoxes ticked;
    for (int n = 1; n <= kCheckBoxCount; ++n)
        ticked[static_cast<std::size_t>(n)] = sheet.checked({n});
    return ticked;
}

std::string boxName(const Sheet& sheet, BoxId box) {
    if (isTagBox(box))
        return std::string(sheet.text(captionField(taggedSkill(box)))) + " megjelölése";
    return std::string(kTraitCaptions[static_cast<std::size_t>(index(boxTrait(box)))]);
}

std::string noticeAfter(const Sheet& sheet, const NoticeInput& input) {
    if (input.headingCut)
        return "A név legfeljebb " + std::to_string(limits::kHeadingCharacters) +
               " karakter lehet: a többi lemaradt.";
    const std::string kept = input.previousKept ? std::string(kPreviousKept) : std::string();
    if (input.event == Event::Opened)
        return "Megnyitottad a karaktert; az előzőt a Visszavonás hozza vissza." + kept;
    if (input.event == Event::Random)
        return "Véletlen karakter készült; az előzőt a Visszavonás hozza vissza." + kept;
    if (input.event != Event::Choice || !input.action || !input.changed) return {};

    const Action action = *input.action;
    std::optional<BoxId> released;
    if (action.kind == Action::Kind::CheckBox && !isTagBox({action.n}) &&
        input.before[static_cast<std::size_t>(action.n)] && !sheet.checked({action.n}))
        released = BoxId{action.n};
    std::vector<std::string> cleared;
    for (int n = 1; n <= kCheckBoxCount; ++n)
        if (input.before[static_cast<std::size_t>(n)] && !sheet.checked({n}) &&
            !(released && released->n == n))
            cleared.push_back(boxName(sheet, {n}));

    if (action.kind == Action::Kind::Menu && action.n == static_cast<int>(MenuItem::NewCharacter))
        return "Új karakter: a lap visszaállt a kezdő állapotába." + kept;
    if (action.kind == Action::Kind::Race) return resetNotice("Fajváltás", cleared);
    if (released)
        return resetNotice("Jellemvonás levéve (" + boxName(sheet, *released) + ")", cleared);
    return {};
}

} // namespace duskarn
