// Core benchmarks: the typical event (a "+" press), the heaviest event (releasing one of two
// traits with three tags held: three nested runs of the race rule) and start-up. Each reports
// the time and the heap allocations per event.

#include "generator/generator.h"

#include <benchmark/benchmark.h>

#include "count_allocations.h"

#include <chrono>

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

// Alternating "+" and "-" on Strength, so that every press changes the sheet.
void PlusPress(benchmark::State& state) {
    SilentView view;
    duskarn::Generator generator(view);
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

} // namespace

BENCHMARK(PlusPress);
BENCHMARK(HeaviestRelease)->UseManualTime();
BENCHMARK(StartUp);
BENCHMARK_MAIN();
