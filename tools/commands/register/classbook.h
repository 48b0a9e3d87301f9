// SPDX-License-Identifier: GPL-3.0-or-later
// The register's view of the runs: which are shown, in which order, and
// how they group into students and exercises.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/results/iso_time.h"
#include "tools/commands/register/run.h"

namespace classreg {

enum class SortBy { Name, Exercise, Date };

struct Filter {
    std::optional<trig::Since> since;      // runs dated at or after
    std::vector<std::string> exercises;    // any of these ("JK/RS", spaces ignored)
    std::vector<std::string> students;     // a part of the name, case ignored; any of these
    bool unfinishedOnly = false;
    // Defaults given, so that a filter written with the four above alone is whole.
    std::optional<trig::Until> until = std::nullopt;  // runs dated at or before
    std::string sinceText{}, untilText{};             // the bounds as typed, for the headings

    bool admits(const Run& r) const;
};

// The filters in use, one phrase each ("с 04.01.2027 08:30",
// "упражнения: JK/RS"), in the output's language; empty for none.
std::vector<std::string> described(const Filter& filter);
// "Отбор: " and the phrases joined, or "Отбор: все прогоны".
std::string filterLine(const Filter& filter);

// The tile names of the catalogue's exercises that `name` names as
// trig::namesExercise takes it, but without regard to case ("jk/rs",
// "rrsr/t"): those of the same case when there are any, else all. Empty
// when the catalogue has no such exercise.
std::vector<std::string> exercisesNamed(std::string_view name, const std::vector<trig::TTriggerInf>& catalogue);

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
// The time of those runs that have one; NaN when none has.
double secondsSpent(const std::vector<const Run*>& runs);

// "0:12:05", hours always shown: the one form every output but the CSV
// writes a time in, its unit named beside it (durationUnit); "—" for NaN.
std::string duration(double seconds);
// The name of stage `k` (0 .. kStages-1) as the page and the workbook
// head their columns: "ПТП", "МП", "КТП", "Карты Карно", "Функции".
std::string stageName(int k);
// "ч:мм:сс" in the output's language.
std::string durationUnit();

}  // namespace classreg
