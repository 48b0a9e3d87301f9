// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program as the register keeps it: the row core reads from
// a result file or from a bare Report.txt, with the key it is grouped by
// and the file it came from.
#pragma once

#include <string>
#include <string_view>

#include "core/expected.h"
#include "core/results/iso_time.h"
#include "core/results/report.h"
#include "core/results/result_file.h"

namespace classreg {

inline constexpr int kStages = trig::kRunStages;  // full table, matrix, coded table, maps, functions and claim
inline constexpr int kCountedStages = trig::kCountedStages;  // stages whose mistakes are counted

struct Run : trig::RecordedRun {
    std::string key;   // nameKey(student): the group
    std::string file;  // the path it was read from

    int totalMistakes() const { return mistakes[0] + mistakes[1] + mistakes[2] + mistakes[3]; }
    // Seconds of all stages that have a time; NaN when none has.
    double totalSeconds() const;
    // The moment the run is dated by: its start, else its end.
    const trig::Moment& date() const { return started.known ? started : ended; }
};

// The run a result file's text records, or why the file is skipped.
trig::Expected<Run> runFromResult(std::string_view text);
// The finished run a Report.txt's bytes report, exercise and start
// unknown, or why the file is skipped.
trig::Expected<Run> runFromReport(std::string_view bytes);


}  // namespace classreg
