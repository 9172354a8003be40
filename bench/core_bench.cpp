// Core benchmarks: the typical event (a "+" press), the heaviest event (releasing one of two
// traits with three tags held: three nested runs of the race rule) and start-up. Each reports
// the time and the heap allocations per event. After a long random game: the preview of every
// action, undo and redo, and the history's memory. The character text: opening one of 1,000
// lines, and writing the text of a game with 1,000 choices on its way.

#include "generator/action_line.h"
#include "generator/character_text.h"
#include "generator/generator.h"
#include "generator/preview.h"
#include "sheet/texts.h"

#include <benchmark/benchmark.h>

#include "count_allocations.h"

#include <chrono>
#include <random>
#include <vector>

namespace {

using duskarn::bench::allocations;

struct SilentView final : duskarn::GeneratorView {
    void showMessage(std::string_view, std::string_view, duskarn::MessageKind) override {}
    void closeWindow() override {}
};

void reportAllocations(benchmark::State& state, long count, long events) {
    state.counters["allocs/event"] =
        benchmark::Counter(static_cast<double>(count) / static_cast<double>(events));
}

// Alternating "+" and "-" on Strength, so that every press changes the sheet; measured once the
// history is warm (holds as many steps as it keeps).
void PlusPress(benchmark::State& state) {
    SilentView view;
    duskarn::Generator generator(view);
    for (int i = 0; i < 2000; ++i) generator.pressButton(i % 2 ? 8 : 1);
    const long before = allocations;
    long events = 0;
    for (auto _ : state) {
        generator.pressButton(1);
        generator.pressButton(8);
        events += 2;
    }
    state.SetItemsProcessed(events);
    reportAllocations(state, allocations - before, events);
}

void HeaviestRelease(benchmark::State& state) {
    using namespace duskarn;
    SilentView view;
    Generator generator(view);
    long events = 0, count = 0;
    for (auto _ : state) {
        for (int box : {2, 9, 16, 21, 35}) generator.clickCheckBox({box}); // three tags, two traits
        const long before = allocations;
        const auto start = std::chrono::steady_clock::now();
        generator.clickCheckBox({35});
        const auto stop = std::chrono::steady_clock::now();
        count += allocations - before;
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        ++events;
    }
    state.SetItemsProcessed(events);
    reportAllocations(state, count, events);
}

void StartUp(benchmark::State& state) {
    SilentView view;
    const long before = allocations;
    long events = 0;
    for (auto _ : state) {
        duskarn::Generator generator(view);
        benchmark::DoNotOptimize(generator.sheet().stamp());
        ++events;
    }
    state.SetItemsProcessed(events);
    reportAllocations(state, allocations - before, events);
}

// Random play: buttons, boxes, race items and "Új karakter", as a player mixes them.
void playRandomly(duskarn::Generator& generator, int actions, unsigned seed) {
    using duskarn::Action;
    std::mt19937 random(seed);
    std::discrete_distribution<int> kind({30, 60, 8, 1});
    for (int i = 0; i < actions; ++i) {
        switch (kind(random)) {
        case 0:
            generator.play({Action::Kind::Button, std::uniform_int_distribution(1, 14)(random)});
            break;
        case 1:
            generator.play({Action::Kind::CheckBox, std::uniform_int_distribution(1, 47)(random)});
            break;
        case 2:
            generator.play({Action::Kind::Race, std::uniform_int_distribution(0, duskarn::kRaceCount - 1)(random)});
            break;
        default:
            generator.play({Action::Kind::Menu, 0});
        }
    }
}

// Every action a player can take now: the buttons, the boxes, the race items and "Új karakter".
std::vector<duskarn::Action> everyAction() {
    using duskarn::Action;
    std::vector<Action> actions;
    for (int n = 1; n <= duskarn::kButtonCount; ++n) actions.push_back({Action::Kind::Button, n});
    for (int n = 1; n <= duskarn::kCheckBoxCount; ++n)
        actions.push_back({Action::Kind::CheckBox, n});
    for (int n = 0; n < duskarn::kRaceCount; ++n) actions.push_back({Action::Kind::Race, n});
    actions.push_back({Action::Kind::Menu, static_cast<int>(duskarn::MenuItem::NewCharacter)});
    return actions;
}

constexpr int kLongGame = 100000;

void PreviewOfEveryAction(benchmark::State& state) {
    SilentView view;
    duskarn::Generator generator(view);
    playRandomly(generator, kLongGame, 7);
    duskarn::Preview preview;
    const std::vector<duskarn::Action> actions = everyAction();
    long events = 0;
    const long before = allocations;
    for (auto _ : state) {
        for (const duskarn::Action& a : actions)
            benchmark::DoNotOptimize(preview.after(generator, a).sheet().stamp());
        events += static_cast<long>(actions.size());
    }
    state.SetItemsProcessed(events);
    reportAllocations(state, allocations - before, events);
}

void UndoRedo(benchmark::State& state) {
    SilentView view;
    duskarn::Generator generator(view);
    playRandomly(generator, kLongGame, 11);
    const long before = allocations;
    long events = 0;
    for (auto _ : state) {
        generator.undo();
        generator.redo();
        events += 2;
    }
    state.SetItemsProcessed(events);
    reportAllocations(state, allocations - before, events);
    state.counters["history bytes"] =
        benchmark::Counter(static_cast<double>(generator.history()->bytes()));
}

// A random game played until its way holds `choices` choices.
void playUntilChoices(duskarn::Generator& generator, std::size_t choices) {
    for (unsigned seed = 1; generator.history()->choices().size() < choices; ++seed)
        playRandomly(generator, 1, seed);
}

void OpenCharacterText(benchmark::State& state) {
    SilentView view;
    duskarn::Generator game(view);
    playUntilChoices(game, 1000);
    // The whole way as it was played, detours included: 1,000 lines to read and play.
    std::string text(duskarn::kCharacterHeader);
    text.push_back('\n');
    for (const duskarn::Action a : game.history()->choices())
        text.append(duskarn::actionLine(a)).push_back('\n');
    duskarn::Generator generator(view);
    for (auto _ : state) {
        if (!duskarn::openCharacter(generator, text).empty()) state.SkipWithError("refused");
        generator.undo();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()));
    state.counters["lines"] = static_cast<double>(game.history()->choices().size() + 1);
    state.counters["bytes"] = static_cast<double>(text.size());
}

void CharacterTextOfALongGame(benchmark::State& state) {
    SilentView view;
    duskarn::Generator game(view);
    playUntilChoices(game, 1000);
    std::size_t size = 0;
    for (auto _ : state) size = duskarn::characterText(game).size();
    state.SetItemsProcessed(static_cast<long>(state.iterations()));
    state.counters["text bytes"] = static_cast<double>(size);
}

// Thirty characters made one after another with "Új karakter", each leaving it something to
// carry over (working values, traits a raised Strength hid): the text of the last one keeps
// only the few earlier choices that rebuild what was carried over, found by playing them again.
void CharacterTextAfterNewCharacters(benchmark::State& state) {
    SilentView view;
    duskarn::Generator game(view);
    using Kind = duskarn::Action::Kind;
    for (int i = 0; i < 30; ++i) {
        game.play({Kind::Race, i % duskarn::kRaceCount});
        for (int press = 0; press < 5; ++press) game.play({Kind::Button, 1 + (i + press) % 7});
        game.typeTraitHeading("Játékos " + std::to_string(i));
        game.play({Kind::Menu, static_cast<int>(duskarn::MenuItem::NewCharacter)});
    }
    std::size_t size = 0;
    for (auto _ : state) size = duskarn::characterText(game).size();
    state.SetItemsProcessed(static_cast<long>(state.iterations()));
    state.counters["text bytes"] = static_cast<double>(size);
}

// A way that keeps coming back to the sheets it left: races chosen in turn, each choice a sheet
// seen before, as many as a text may hold (the limit of a text's bytes over "race 4\n").
void CharacterTextOfAlternatingRaces(benchmark::State& state) {
    SilentView view;
    duskarn::Generator game(view);
    const std::size_t lines = duskarn::limits::kTextBytes / 7;
    for (std::size_t i = 0; i < lines; ++i)
        game.play({duskarn::Action::Kind::Race, i % 2 ? 4 : 3});
    for (auto _ : state) benchmark::DoNotOptimize(duskarn::characterText(game));
    state.SetItemsProcessed(static_cast<long>(state.iterations()));
    state.counters["choices"] = static_cast<double>(game.history()->choices().size());
}

} // namespace

BENCHMARK(PlusPress);
BENCHMARK(HeaviestRelease)->UseManualTime();
BENCHMARK(StartUp);
BENCHMARK(PreviewOfEveryAction);
BENCHMARK(UndoRedo);
BENCHMARK(OpenCharacterText)->Unit(benchmark::kMillisecond);
BENCHMARK(CharacterTextOfALongGame)->Unit(benchmark::kMillisecond);
BENCHMARK(CharacterTextAfterNewCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(CharacterTextOfAlternatingRaces)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
