// SPDX-License-Identifier: GPL-3.0-or-later
// The register's view of the runs: which are shown, in which order, and
// how they group into students and exercises.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/results/iso_time.h"
#include "tools/commands/register/run.h"

namespace classreg {

enum class SortBy { Name, Exercise, Date };

struct Filter {
    std::optional<trig::Since> since;      // runs dated at or after
    std::vector<std::string> exercises;    // any of these ("JK/RS", spaces ignored)
    std::vector<std::string> students;     // a part of the name, case ignored; any of these
    bool unfinishedOnly = false;

    bool admits(const Run& r) const;
};

// The runs the filter admits, in the order asked: by name (then date), by
// exercise (then name, date; unknown exercises last) or by date (then name).
std::vector<const Run*> select(const std::vector<Run>& runs, const Filter& filter, SortBy order);

// The runs of one student or of one exercise, in the order given.
struct Group {
    std::string title;  // the student's name as first written, or the exercise
    std::vector<const Run*> runs;
};
// Students by nameKey, in order of their first run in `runs`; the title is
// the spelling of that first run.
std::vector<Group> byStudent(const std::vector<const Run*>& runs);
// Exercises in order of their first run; runs of an unknown exercise
// (bare reports) come last under "" .
std::vector<Group> byExercise(const std::vector<const Run*>& runs);

// Sums over a set of runs, for the summaries and charts.
struct Totals {
    int runs = 0;
    int finished = 0;
    std::array<long long, kCountedStages> mistakes{};
    std::array<double, kStages> seconds{};
    std::array<int, kStages> timed{};        // runs with a time for the stage
    std::array<int, kStages> stoppedAt{};    // unfinished runs by the stage reached
    double meanMistakes() const;             // per run
};
Totals totals(const std::vector<const Run*>& runs);

// "12:05" or "1:02:03"; "—" for NaN.
std::string duration(double seconds);

}  // namespace classreg
