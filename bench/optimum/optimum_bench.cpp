// SPDX-License-Identifier: GPL-3.0-or-later
// optimise() on hard problems: three synthesised and three base inputs, 16
// rows with 4 to 8 allowed vectors each, and the largest synchronous trigger
// pairs. Times are per problem.
#include <benchmark/benchmark.h>

#include <bit>
#include <random>

#include "tests/optimum/triggers.h"
#include "tools/generators/optimum/optimum.h"

using namespace trig::optimum;

namespace {

// A row is a bit set over the eight vectors of three inputs: bit v set means vector v is allowed.
// The seed fixes the problem, and since mt19937's sequence is standard and plain remainders are
// used instead of a library distribution, it is the same problem everywhere.
Problem syntheticProblem(unsigned seed, int minChoices, int maxChoices)
{
    std::mt19937 rng(seed);
    Problem p;
    p.synthInputs = 3;
    p.baseInputs = 3;
    p.letters = {'A', 'B', 'C'};
    p.allowed.assign(16, 0);
    for (auto& row : p.allowed) {
        // Both ends are included: 4 and 8 give 4 + (0 to 4). maxChoices must not exceed 8, for a
        // row has only eight bits and the loop below would never reach a larger count; draws that
        // hit a set bit are simply repeated.
        const int want = minChoices + static_cast<int>(rng() % (maxChoices - minChoices + 1));
        while (std::popcount(static_cast<unsigned>(row)) < want) row |= static_cast<std::uint8_t>(1u << (rng() % 8));
    }
    return p;
}

// Keeps only vectors with input 1 or input 2 set, so that no map can be 0
// and the search has to find a real optimum.
Problem withoutZeros(Problem p, unsigned seed)
{
    std::mt19937 rng(seed);
    for (auto& row : p.allowed) {
        // Drops vectors 0 and 1, the two with inputs 1 and 2 both clear. A row left empty gets one
        // of vectors 4 to 7, which have input 1 set.
        row &= 0b11111100;
        if (row == 0) row = static_cast<std::uint8_t>(1u << (4 + rng() % 4));
    }
    // One random row each is made to force input 1 (vectors 4 to 7), input 2 (2, 3, 6, 7) and
    // input 3 (odd vectors) to 1. The three draws may hit the same row; the masks then add up.
    p.allowed[rng() % 16] &= 0b11110000;
    p.allowed[rng() % 16] &= 0b11001100;
    p.allowed[rng() % 16] &= 0b10101010;
    // The masks can empty a row. Vector 7 has all three inputs set, so it satisfies whichever
    // masks were applied and no map becomes constant 0.
    for (auto& row : p.allowed)
        if (row == 0) row = 0b10000000;
    return p;
}

void run(benchmark::State& state, const Problem& p)
{
    Result r;
    for (auto _ : state) {
        r = optimise(p);
        benchmark::DoNotOptimize(r.cost);
    }
    // Taken from the last pass; each pass solves the same problem.
    state.counters["space"] = r.searchSpace;
    state.counters["literals"] = r.cost.literals;
    state.counters["verdict"] = static_cast<double>(r.verdict);
}

// The argument is the seed. Zeros stay allowed here, unlike in the next two benchmarks.
void BM_Synthetic4to8(benchmark::State& state)
{
    run(state, syntheticProblem(static_cast<unsigned>(state.range(0)), 4, 8));
}
BENCHMARK(BM_Synthetic4to8)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_SyntheticNoZero(benchmark::State& state)
{
    const auto seed = static_cast<unsigned>(state.range(0));
    run(state, withoutZeros(syntheticProblem(seed, 4, 8), seed));
}
BENCHMARK(BM_SyntheticNoZero)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// The 2 to 4 vectors hold only before withoutZeros, which can leave a row with a single one.
void BM_Synthetic2to4(benchmark::State& state)
{
    const auto seed = static_cast<unsigned>(state.range(0));
    run(state, withoutZeros(syntheticProblem(seed, 2, 4), seed));
}
BENCHMARK(BM_Synthetic2to4)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Among the slowest of a few thousand random problems with 2 to 6 vectors per row.
void BM_HardRandom(benchmark::State& state, std::vector<std::uint8_t> rows)
{
    // `rows` is this call's own copy, so moving from it leaves the caller's vector alone.
    run(state, Problem{3, 3, std::move(rows), {'A', 'B', 'C'}});
}
BENCHMARK_CAPTURE(BM_HardRandom, coupled, std::vector<std::uint8_t>{76, 161, 148, 52, 26, 164, 98, 70, 161, 28, 37, 146, 44, 82, 56, 13})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HardRandom, needsZero, std::vector<std::uint8_t>{177, 212, 78, 231, 101, 179, 245, 232, 211, 99, 27, 246, 31, 159, 118, 159})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HardRandom, tie2, std::vector<std::uint8_t>{150, 200, 88, 233, 172, 74, 151, 122, 82, 57, 194, 156, 93, 41, 11, 229})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HardRandom, tie, std::vector<std::uint8_t>{176, 137, 98, 74, 38, 81, 22, 137, 133, 112, 145, 52, 67, 38, 104, 84})
    ->Unit(benchmark::kMicrosecond);

void BM_TriggerPair(benchmark::State& state, const char* synth, const char* base)
{
    // The problem is built before run() enters its timed loop.
    run(state, optimum_test::problemFor(optimum_test::trigger(synth), optimum_test::trigger(base)));
}
BENCHMARK_CAPTURE(BM_TriggerPair, CJK_from_CJK, "CJK", "CJK")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TriggerPair, CRS_from_CJK, "CRS", "CJK")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TriggerPair, CDV_from_CRS, "CDV", "CRS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TriggerPair, CJK_from_CE, "CJK", "CE")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TriggerPair, CE_from_CDV, "CE", "CDV")->Unit(benchmark::kMicrosecond);

}  // namespace
