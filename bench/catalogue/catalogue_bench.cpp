// SPDX-License-Identifier: GPL-3.0-or-later
// Building the whole catalogue, and the hardest synchronous exercises alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/generators/catalogue/builder.h"

using namespace trig;
using namespace trig::catalogue;

namespace {

// Reads the file in binary mode, so parseSource gets its bytes unchanged.
std::vector<SourceLine> courseSource()
{
    std::ifstream in(std::string(TRAINER_SOURCE_DIR) + "/runtime/catalogue.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return parseSource(s.str());
}

void BM_WholeCatalogue(benchmark::State& state)
{
    // Parsed once outside the loop, so the time is that of buildCatalogue alone.
    const std::vector<SourceLine> source = courseSource();
    for (auto _ : state) {
        Catalogue c = buildCatalogue(source);
        benchmark::DoNotOptimize(c.records.data());
    }
    state.counters["exercises"] = static_cast<double>(source.size());
}
BENCHMARK(BM_WholeCatalogue)->Unit(benchmark::kMillisecond);

// Synchronous pairs with three base inputs, by search space, largest first.
std::vector<std::pair<TriggerType, TriggerType>> hardestPairs(std::size_t count)
{
    std::vector<std::pair<double, std::pair<TriggerType, TriggerType>>> all;
    for (const TriggerType& s : allTriggerTypes())
        for (const TriggerType& b : allTriggerTypes()) {
            // Both triggers must be clocked and neither inverted.
            if (!s.clocked || !b.clocked || s.inverted || b.inverted) continue;
            const auto p = codingProblem(s, b);
            double space = 1;
            // Each row picks its vector independently, so the counts of allowed vectors multiply:
            // rows with 4, 2 and 8 of them give a space of 64. A row with none makes it 0 and
            // sends the pair to the end of the sort.
            for (auto a : p.allowed) space *= __builtin_popcount(a);
            all.push_back({space, {s, b}});
        }
    // std::sort may leave pairs of equal space in either order, so an index can stand for another
    // pair under another library; the label set by the benchmark tells which one ran.
    std::sort(all.begin(), all.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<std::pair<TriggerType, TriggerType>> out;
    for (std::size_t i = 0; i < all.size() && i < count; ++i) out.push_back(all[i].second);
    return out;
}

void BM_HardSynchronousExercise(benchmark::State& state)
{
    const auto pairs = hardestPairs(4);
    // The registered range 0 to 3 has to match the 4 asked for above: at() throws on an index past
    // the list.
    const auto& [synth, base] = pairs.at(static_cast<std::size_t>(state.range(0)));
    const optimum::Problem p = codingProblem(synth, base);
    optimum::Result r{};
    for (auto _ : state) {
        r = optimum::optimise(p);
        benchmark::DoNotOptimize(r.cost);
    }
    state.SetLabel(exerciseName(synth, base));
    state.counters["search_space"] = r.searchSpace;
}
BENCHMARK(BM_HardSynchronousExercise)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
