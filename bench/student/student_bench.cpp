// SPDX-License-Identifier: GPL-3.0-or-later
// One exercise from the name dialog to the report, solved by the virtual
// student with every slip, offscreen: the three windows created in a copy
// of the working directory, the tile clicked, every stage typed and
// checked, the dialogs and waits faked. An asynchronous exercise with two
// base inputs and a synchronous one with three.
#include <benchmark/benchmark.h>

#include <QtGlobal>

#include "classroom.h"

namespace {

const std::filesystem::path kWork = TRAINER_WORKDIR;

void wholeExercise(benchmark::State& state, const char* name)
{
    ui::testing::application();
    const int record = solver::recordNamed(kWork, name);
    for (auto _ : state) {
        student::Classroom c(kWork, record);
        c.solveWithSlips(QStringLiteral("Иванов Иван Иванович"));
        benchmark::DoNotOptimize(c.reportBytes());
    }
}

// The worked solution alone, derived from the data files.
void solution(benchmark::State& state, const char* name)
{
    const int record = solver::recordNamed(kWork, name);
    for (auto _ : state) benchmark::DoNotOptimize(solver::solve(kWork, record));
}

BENCHMARK_CAPTURE(wholeExercise, async_JK_on_RS, "JK / RS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeExercise, sync_CJK_on_CRS, "CJK / CRS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solution, async_JK_on_RS, "JK / RS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(solution, sync_CJK_on_CRS, "CJK / CRS")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // No display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
