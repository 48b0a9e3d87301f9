// SPDX-License-Identifier: GPL-3.0-or-later
// The coded-table check at its largest: 16 rows, three base inputs with
// expressions in every matrix row, a table that passes every step.
#include <benchmark/benchmark.h>

#include "tests/matrix/ctp_fixture.h"
#include "workbook/matrix/ctp_check.h"

namespace {

// Clocked JK (rows C J K Q) on a clocked JK base trigger.
trig::ExerciseState clockedJkOnClockedJk()
{
    trig::ExerciseState s;
    s.SynthInputCount = 3;
    for (int r = 0; r < 16; ++r) {
        const int c = (r >> 3) & 1, j = (r >> 2) & 1, k = (r >> 1) & 1, q = r & 1;
        const int next = !c ? q : j && k ? !q : j ? 1 : k ? 0 : q;
        s.SynthPTPRec.NextState[r] = next ? "1" : "0";
    }
    ctpfix::setMatrix(s, {{"b1", "1", "1", "b6"}, {"B1b2", "1", "b5", "b7"}, {"b3", "b4", "1", "B6b8"}});
    ctpfix::typeTable(s, ctpfix::correctTable(s));
    return s;
}

void BM_CheckCTP_SixteenRowsThreeInputs(benchmark::State& state)
{
    trig::ExerciseState s = clockedJkOnClockedJk();
    if (!trig::checkCTP(s).accepted) {
        state.SkipWithError("the table is not accepted");
        return;
    }
    for (auto _ : state) {
        trig::CheckResult c = trig::checkCTP(s);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CheckCTP_SixteenRowsThreeInputs)->Unit(benchmark::kMicrosecond);

}  // namespace
