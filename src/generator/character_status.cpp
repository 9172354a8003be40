/*
 * Turns a sheet into the words a front-end shows beside it: a status line on one hand, a notice
 * after an event on the other. The status is read from the sheet as it stands, and the generator's
 * overload adds whether undo and redo can act. A notice needs two moments: the caller takes the
 * ticked boxes before the event, and afterwards they are compared with the sheet to name the
 * choices that went. After a new character the sheet is also compared with a starting sheet that
 * is built once and shared.
 */
#include "character_status.h"

#include "character_input.h"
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
std::string resetNotice(std::string_view what, const std::vector<std::string>& cleared,
                        bool newRace) {
    // With two cleared boxes A and B the text ends in "; törölve: A, B."; with none it ends right
    // after the reset words.
    std::string text(what);
    text.append(": a képességek és a ")
        .append(kPoint.many)
        .append(newRace ? " az új faj kezdő állapotát kapták"
                        : " a faj kezdőértékeire álltak vissza");
    for (std::size_t i = 0; i < cleared.size(); ++i)
        text.append(i == 0 ? "; törölve: " : ", ").append(cleared[i]);
    return text + ".";
}

// The sheet the program starts with.
const Sheet& startingSheet() {
    // The view comes first because the generator is constructed with it: statics are destroyed in
    // reverse order, so it also outlives the generator. Both last until the program ends, which
    // keeps the returned reference valid.
    static SilentView view;
    static const Generator start(view);
    return start.sheet();
}

// What "Új karakter" left, as it stands against the starting sheet: the starting sheet again, or
// the starting values with the traits a raised statistic hid still hidden (the rules leave them
// so), each named. Said from the sheets, so that it holds in every state.
std::string newCharacterNotice(const Sheet& sheet, const std::vector<std::string>& cleared) {
    const Sheet& start = startingSheet();
    bool valuesAsAtStart = sheet.raceIndex() == start.raceIndex();
    // The heading is skipped because a typed name survives the reset and would otherwise count as
    // a changed value. The loop stops at the first field that differs.
    for (int n = 1; n <= kEditCount && valuesAsAtStart; ++n)
        valuesAsAtStart = n == kTraitHeading.n || sheet.text({n}) == start.text({n});
    std::vector<std::string> hidden, shown;
    bool boxesAsAtStart = true;
    for (int n = 1; n <= kCheckBoxCount; ++n) {
        const BoxId box{n};
        // A box whose visibility differs from the start goes into one list: shown if it is visible
        // now, hidden if it was visible then.
        if (sheet.visible(box) != start.visible(box))
            (sheet.visible(box) ? shown : hidden).push_back(boxName(sheet, box));
        boxesAsAtStart = boxesAsAtStart && sheet.boxState(box) == start.boxState(box);
    }
    // The rules leave the name in the heading: the notice says so rather than that the whole
    // sheet is as it was at the start.
    const std::string name = typedName(sheet);
    std::string text = "Új karakter: ";
    // A kept name alone is enough to rule out this wording, even when each value and box matches
    // the start.
    if (valuesAsAtStart && boxesAsAtStart && name.empty()) {
        text += "a lap visszaállt a kezdő állapotába";
    } else if (valuesAsAtStart) {
        text += "a kezdő értékek álltak vissza";
        const auto list = [&text](std::string_view what, const std::vector<std::string>& names) {
            for (std::size_t i = 0; i < names.size(); ++i)
                text.append(i == 0 ? what : ", ").append(names[i]);
        };
        list(", de rejtve maradt: ", hidden);
        list("; látható maradt: ", shown);
    } else {
        text += "a választások törlődtek";
    }
    for (std::size_t i = 0; i < cleared.size(); ++i)
        text.append(i == 0 ? "; törölve: " : ", ").append(cleared[i]);
    if (!name.empty()) text.append("; a név megmaradt: ").append(name);
    return text + ".";
}

} // namespace

std::string fileLabel(const CharacterStatus& status) {
    return status.name.empty() ? status.race : status.name;
}

std::string characterFileName(const CharacterStatus& status) {
    return fileStem(fileLabel(status)) + std::string(kCharacterFileSuffix);
}

std::string isolated(std::string_view name) {
    // FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE.
    return "\u2068" + std::string(name) + "\u2069";
}

std::string typedName(const Sheet& sheet) {
    const std::string_view heading = sheet.text(kTraitHeading);
    if (heading == fieldLabel(kTraitHeading)) return {};
    // Spaces and tabs are single bytes that never occur inside a longer UTF-8 character, so
    // trimming by bytes cannot split one. For " Anna " first is 1 and the last position 4, giving
    // a length of 4. A heading of blanks counts as no name.
    const std::size_t first = heading.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return std::string(heading.substr(first, heading.find_last_not_of(kSpaces) - first + 1));
}

CharacterStatus characterStatus(const Sheet& sheet) {
    CharacterStatus status;
    status.name = typedName(sheet);
    const int race = sheet.raceIndex();
    // An index outside the table leaves the race empty, and the title is then the name without a
    // separator.
    if (race >= 0 && race < kRaceCount) status.race = raceName(race);
    status.title = status.name.empty() || status.race.empty()
                       ? status.name + status.race
                       : status.name + std::string(kSeparator) + status.race;
    status.windowTitle = status.name.empty()
                             ? std::string(kProgramCaption)
                             : isolated(status.name) + " – " + std::string(kProgramCaption);
    for (int n = 1; n <= kCheckBoxCount; ++n)
        if (sheet.checked({n})) ++(isTagBox({n}) ? status.tagsUsed : status.traitsUsed);
    // The total is what is used plus what is still free, so one tag used and two slots left reads
    // 1/3. A negative counter counts as zero, which keeps the total from falling below the tags
    // used.
    status.tagsOf = status.tagsUsed + std::max(sheet.counter(Counter::TagSlots), 0);
    // A free tag no box can take: the boxes went when the tags ran out, and come back when one
    // is released (Lapátkezű picked with Ökölharc already among three tags).
    bool tagTakeable = false;
    for (int i = 0; i < kSkillCount; ++i) {
        const BoxId box = tagBox(skillAt(i));
        tagTakeable =
            tagTakeable || (sheet.visible(box) && sheet.enabled(box) && !sheet.checked(box));
    }
    const bool tagStuck = status.tagsUsed < status.tagsOf && !tagTakeable;
    status.traitsOf = kTraitPicks;
    status.counts = std::string(sheet.text(kPointsField)) + " " + std::string(kPoint.one) +
                    std::string(kSeparator) + fraction(status.tagsUsed, status.tagsOf) +
                    " megjelölés" + (tagStuck ? " (újat csak egy megjelölés levétele után)" : "") +
                    std::string(kSeparator) + fraction(status.traitsUsed, status.traitsOf) +
                    " jellemvonás";
    return status;
}

CharacterStatus characterStatus(const Generator& generator) {
    CharacterStatus status = characterStatus(generator.sheet());
    status.undo = generator.canUndo();
    status.redo = generator.canRedo();
    return status;
}

TickedBoxes tickedBoxes(const Sheet& sheet) {
    TickedBoxes ticked;
    // Bit n stands for box n, as boxes count from 1; bit 0 stays clear, hence the one extra bit in
    // the set.
    for (int n = 1; n <= kCheckBoxCount; ++n)
        ticked[static_cast<std::size_t>(n)] = sheet.checked({n});
    return ticked;
}

std::string boxName(const Sheet& sheet, BoxId box) {
    if (isTagBox(box))
        return std::string(sheet.text(captionField(taggedSkill(box)))) + " megjelölése";
    return std::string(kTraitCaptions[static_cast<std::size_t>(index(boxTrait(box)))]);
}

// The tests run in order of precedence: a cut name is reported whatever the event was, then a
// replaced character, and after that a choice that changed the sheet.
std::string noticeAfter(const Sheet& sheet, const NoticeInput& input) {
    if (input.headingCut)
        return "A név legfeljebb " + std::to_string(limits::kHeadingCharacters) +
               " jel lehet: a többi lemaradt.";
    const std::string kept = input.previousKept ? std::string(kPreviousKept) : std::string();
    if (input.event == Event::Opened)
        return "Megnyitottad a karaktert; az előzőt a Visszavonás hozza vissza." + kept;
    if (input.event == Event::Random)
        return "Véletlen karakter készült; az előzőt a Visszavonás hozza vissza." + kept;
    // This also guards the dereference of the optional action below.
    if (input.event != Event::Choice || !input.action || !input.changed) return {};

    const Action action = *input.action;
    std::optional<BoxId> released;
    // Set when the click took the tick off a trait: it was ticked before and is not now. Ticking a
    // trait, or clicking a tag, leaves it empty.
    if (action.kind == Action::Kind::CheckBox && !isTagBox({action.n}) &&
        input.before[static_cast<std::size_t>(action.n)] && !sheet.checked({action.n}))
        released = BoxId{action.n};
    std::vector<std::string> cleared;
    // The released trait is left out here because the notice already names it in parentheses as
    // the cause; the list holds what went along with it.
    for (int n = 1; n <= kCheckBoxCount; ++n)
        if (input.before[static_cast<std::size_t>(n)] && !sheet.checked({n}) &&
            !(released && released->n == n))
            cleared.push_back(boxName(sheet, {n}));

    if (action.kind == Action::Kind::Menu && action.n == static_cast<int>(MenuItem::NewCharacter))
        return newCharacterNotice(sheet, cleared) + kept;
    if (action.kind == Action::Kind::Race) return resetNotice("Fajváltás", cleared, true);
    if (released)
        return resetNotice("Jellemvonás levéve (" + boxName(sheet, *released) + ")", cleared,
                           false);
    return {};
}

} // namespace duskarn
