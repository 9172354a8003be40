#include "random_character.h"

#include "rules/traits/trait_rule.h"
#include "sheet/text_value.h"
#include "sheet/texts.h"

#include <cstdint>
#include <vector>

namespace duskarn {
namespace {

// splitmix64: a seed gives the same numbers with every compiler and library, which the
// standard's distributions do not promise.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    // A number from 0 to n - 1 (n > 0); the bias of the remainder is far below anything a
    // player could notice.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t next() {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

// More choices than any character can make: a safeguard, should a rule ever let a click act
// without using anything up.
constexpr int kMostChoices = 400;

class Builder {
public:
    Builder(RandomCharacter& built, std::uint64_t seed) : built_(built), dice_(seed) {}

    // Plays one of the actions, picked at random among those that change the sheet; false when
    // none does.
    bool chooseAny(std::vector<Action> actions) {
        while (!actions.empty() && choices_ < kMostChoices) {
            const std::size_t i = dice_.below(actions.size());
            if (choose(actions[i])) return true;
            actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return false;
    }
    std::size_t below(std::size_t n) { return dice_.below(n); }
    const Sheet& sheet() const { return built_.character.sheet(); }

private:
    // A choice that leaves the sheet as it was (a rule that writes a value back) is none.
    bool choose(Action action) {
        Generator& character = built_.character;
        const SheetPrint before = sheetPrint(character.sheet());
        character.play(action);
        const SheetPrint after = sheetPrint(character.sheet());
        if (after == before) return false;
        built_.way.push(action, after);
        ++choices_;
        return true;
    }

    RandomCharacter& built_;
    Dice dice_;
    int choices_ = 0;
};

// The boxes of one kind (tags or traits) that a click would tick now.
std::vector<Action> tickable(const Sheet& sheet, bool tags) {
    std::vector<Action> boxes;
    for (int n = 1; n <= kCheckBoxCount; ++n) {
        const BoxId box{n};
        if (isTagBox(box) == tags && sheet.visible(box) && sheet.enabled(box) &&
            !sheet.checked(box))
            boxes.push_back({Action::Kind::CheckBox, n});
    }
    return boxes;
}

int ticked(const Sheet& sheet, bool tags) {
    int count = 0;
    for (int n = 1; n <= kCheckBoxCount; ++n)
        if (isTagBox({n}) == tags && sheet.checked({n})) ++count;
    return count;
}

// The "+" buttons (raise) or the "-" buttons (lower) of the statistics.
std::vector<Action> statButtons(bool raise) {
    std::vector<Action> buttons;
    for (int i = 1; i <= kStatCount; ++i)
        buttons.push_back({Action::Kind::Button, raise ? i : kStatCount + i});
    return buttons;
}

bool pointsLeft(const Sheet& sheet) {
    try {
        return sheet.number(kPointsField) > 0;
    } catch (const ConvertError&) {
        return false;
    }
}

} // namespace

void buildRandomCharacter(RandomCharacter& built, std::uint64_t seed) {
    Builder builder(built, seed);
    std::vector<Action> races;
    for (int race = 0; race < kRaceCount; ++race) races.push_back({Action::Kind::Race, race});
    // The starting race is already selected: choosing it again changes nothing, which is a
    // choice too.
    const Action race = races[builder.below(races.size())];
    if (race.n != builder.sheet().raceIndex()) builder.chooseAny({race});
    // Traits first: raising a statistic can hide a trait that is not yet picked.
    while (ticked(builder.sheet(), false) < kTraitPicks &&
           builder.chooseAny(tickable(builder.sheet(), false))) {
    }
    while (builder.sheet().counter(Counter::TagSlots) > 0 &&
           builder.chooseAny(tickable(builder.sheet(), true))) {
    }
    // A few points taken from some statistics first, so that characters differ in more than
    // where the race's free points went; then every point spent.
    for (std::size_t lowers = builder.below(4); lowers > 0; --lowers)
        builder.chooseAny(statButtons(false));
    while (pointsLeft(builder.sheet()) && builder.chooseAny(statButtons(true))) {
    }
}

bool playRandomCharacter(Generator& generator, std::uint64_t seed) {
    RandomCharacter built;
    buildRandomCharacter(built, seed);
    // Rolling again while the last roll is untouched rolls that character again: no new one.
    const History* history = generator.history();
    const Identity identity = history && history->newestIsRoll() ? generator.identity()
                                                                  : Identity::fresh();
    return generator.replaceCharacter(built.character, std::move(built.way), identity, true);
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t seed = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (seed > (UINT64_MAX - digit) / 10) return std::nullopt;
        seed = seed * 10 + digit;
    }
    return seed;
}

} // namespace duskarn
