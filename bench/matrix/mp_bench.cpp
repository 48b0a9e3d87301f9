// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix check at its worst: three base inputs, every entry a
// three-literal product or sum whose six forms all share its skeleton, so
// each row has 6^3 combinations; the student's rearrangement matches only
// the last one built, and every phase runs to the end.
#include <benchmark/benchmark.h>

#include <string>

#include "core/recogn.h"
#include "workbook/matrix/mp_check.h"

namespace {

// Three literals b<a>, b<b>, b<c> joined by `op` (nothing for a product).
std::string joined(int a, int b, int c, const char* op)
{
    std::string out;
    for (const int i : {a, b, c}) {
        if (!out.empty()) out += op;
        out += 'b';
        out += std::to_string(i);
    }
    return out;
}

std::string product(int a, int b, int c) { return joined(a, b, c, ""); }
std::string sum(int a, int b, int c) { return joined(a, b, c, "+"); }

trig::ExerciseState worstCase()
{
    trig::ExerciseState s;
    s.BaseInputCount = 3;
    s.MPAnswers.assign(12, {});
    for (int t = 0; t < 4; ++t) {
        // Variable 1 in every column, 2 in columns 1 and 2, 3 in columns 1
        // and 3: the ties fix every literal's place, so one combination fits.
        const int o = 10 * t;
        const std::string ref[3] = {product(o + 1, o + 2, o + 3), sum(o + 1, o + 2, o + 4), product(o + 1, o + 3, o + 5)};
        // The last form of each (literals in reverse order), renumbered.
        const int v = o + 50;
        const std::string typed[3] = {product(v + 3, v + 2, v + 1), sum(v + 4, v + 2, v + 1), product(v + 5, v + 3, v + 1)};
        for (int c = 0; c < 3; ++c) {
            const auto k = static_cast<std::size_t>(4 * c + t);
            const trig::RecognResult r = trig::recogn(ref[c]);
            for (std::size_t f = 0; f < r.RecognOut.size(); ++f) s.MPRef[k][f] = r.RecognOut[f];
            s.MPRefForms[k] = r.RecognCount;
            s.MPAnswers[k] = typed[c];
        }
    }
    return s;
}

void BM_CheckMPWorstCase(benchmark::State& state)
{
    trig::ExerciseState s = worstCase();
    if (!trig::checkMP(s).accepted) {
        state.SkipWithError("the worst-case matrix is not accepted");
        return;
    }
    for (auto _ : state) {
        trig::CheckResult r = trig::checkMP(s);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CheckMPWorstCase)->Unit(benchmark::kMicrosecond);

}  // namespace
