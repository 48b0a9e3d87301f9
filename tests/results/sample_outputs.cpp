// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what a run of every shipped exercise leaves behind, with the clock,
// the random source, the host and the login fixed: Report.txt and the
// result files of a finished and of an unfinished run. scripts/compare-builds
// runs it in two builds and compares the files byte for byte.
//   sample_outputs <working directory> <output folder>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/exercise.h"
#include "core/results/report.h"
#include "core/results/result_file.h"
#include "core/setup.h"
#include "core/solver/solver.h"
#include "workbook/results/run_record.h"

namespace fs = std::filesystem;

namespace {

using Wall = trig::RunRecord::Wall;
using Mono = trig::RunRecord::Mono;

// Names that try the code page, the trimming and the CSV guard.
const char* const kNames[] = {"Иванов Иван Иванович", "Sidorova Anna", " петров  пётр ", "=Smith", "Ёлкин-Щукин"};

trig::RunResult sample(const trig::ExerciseState& s, const std::string& exercise, int record, int stagesDone)
{
    const Wall::time_point start = Wall::from_time_t(1798700000 + record * 3600);
    const Mono::time_point t0{};
    trig::RunRecord run;
    run.begin(exercise, record, start, t0);
    for (int k = 1; k <= stagesDone; ++k)
        run.accepted(k, t0 + std::chrono::milliseconds(37100 * k + 900 * record), start + std::chrono::seconds(40 * k));
    trig::RunResult r = run.result(s, start + std::chrono::seconds(1234), t0 + std::chrono::seconds(1234));
    r.host = "lab-" + std::to_string(record % 7);
    r.login = "student" + std::to_string(record % 5);
    return r;
}

void writeRun(const fs::path& folder, const trig::RunResult& r, std::uint64_t random)
{
    trig::FileIo io;
    io.random = [random] { return random; };
    trig::writeResultFile(folder, trig::resultJson(r), r.ended, io);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: sample_outputs <working directory> <output folder>\n";
        return 2;
    }
    try {
        const fs::path work = argv[1];
        const fs::path out = argv[2];
        fs::create_directories(out / "results");
        for (int record : solver::shippedRecords(work)) {
            trig::ExerciseState s;
            s.SelectedTrigger = record;
            trig::setUpExerciseData(s, work);
            s.StudentName = kNames[record % std::size(kNames)];
            for (int k = 1; k <= 4; ++k) s.MistakeCounters[static_cast<std::size_t>(k)] = (record * k) % 4;
            s.CurrentVariant = 1 + record % 3;
            const solver::Solution sol = solver::solve(work, record);

            const fs::path reportDir = out / "reports" / std::to_string(record);
            fs::create_directories(reportDir);
            trig::writeReport(reportDir, trig::reportBytes(s));

            writeRun(out / "results", sample(s, sol.tileName, record, 5), 0x1000u + static_cast<unsigned>(record));
            writeRun(out / "results", sample(s, sol.tileName, record, record % 5),
                     0x2000u + static_cast<unsigned>(record));
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
