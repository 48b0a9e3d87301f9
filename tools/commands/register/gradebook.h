// SPDX-License-Identifier: GPL-3.0-or-later
// The gradebook: the class's students, each with the runs that are theirs
// (tied together by the roster where there is one), and the grid a teacher
// grades from, a row per student and a column per exercise, with totals and
// grades on the teacher's own scale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/commands/register/assignment.h"
#include "tools/commands/register/run.h"

namespace classreg {

// The class list: one student a line, the name, optionally a TAB and the
// login. Blank lines and lines starting with "#" are passed over.
struct Roster {
    struct Entry {
        std::string name;   // trimmed, as the teacher wrote it
        std::string login;  // "" when not given
    };
    std::vector<Entry> entries;  // in the list's order
    std::vector<ListProblem> problems;
};
// A name that is blank, holds a control character or repeats one above
// (as nameKey compares them), a login given twice, a second TAB, text that
// is not UTF-8: each a problem with its line.
Roster readRoster(std::string_view text);

// The teacher's scale: lines "GRADE MAX", the grade (any text) and the most
// mistakes it allows, a whole number; blank lines and "#" lines passed over.
struct GradeScale {
    struct Step {
        std::string grade;
        long long most = 0;
    };
    std::vector<Step> steps;  // in the file's order
    std::vector<ListProblem> problems;
};
GradeScale readGrades(std::string_view text);
// The first grade whose MAX is at least `mistakes`; nothing when none is.
std::optional<std::string> gradeFor(const GradeScale& scale, long long mistakes);

// One student and the runs that are theirs, in the order given.
struct Student {
    std::string name;                 // as the roster writes it, else as first typed
    std::vector<std::string> logins;  // the roster's, then those the runs hold, each once
    std::vector<std::string> typed;   // names the runs hold that are not the name (nameKey), each once
    bool listed = false;              // on the roster
    std::vector<const Run*> runs;
};
// The students of `runs`. Without a roster, grouped by the name as typed
// (nameKey), in alphabetical order. With one, a run is the student's whose
// name it holds (nameKey), else the one whose login it was written under;
// every listed student in the roster's order (those without a run too),
// then the students not listed, grouped by name, alphabetically.
std::vector<Student> students(const std::vector<const Run*>& runs, const Roster* roster = nullptr);

// Of one student's runs of one exercise, the one the gradebook shows: the
// finished run with the fewest mistakes, of those the shortest (a run of
// unknown time after any timed one), then the earliest; without a finished
// run the one that reached the furthest stage, then the fewest mistakes,
// the earliest. nullptr for none.
const Run* bestRun(const std::vector<const Run*>& runs);

struct GridCell {
    const Run* shown = nullptr;  // bestRun of the student's runs of the exercise
    int runs = 0;
};
struct GridRow {
    const Student* student = nullptr;
    std::vector<GridCell> cells;  // one per column
    int finished = 0;             // columns with a finished run
    long long mistakes = 0;       // over those columns' shown runs
    double seconds = 0;           // over those of them that are timed; NaN when none is
    // With a scale and at least one column finished: the grade for the
    // mistakes of the finished columns (the unfinished ones are shown, not
    // graded), or none when they are more than any grade allows
    // (beyondScale).
    std::optional<std::string> grade;
    bool beyondScale = false;
};
struct Gradebook {
    std::vector<std::string> exercises;  // the columns: tile names
    bool assigned = false;               // the columns are the class's assignment
    bool rostered = false;               // some students are from a roster
    std::vector<GridRow> rows;           // one per student, in the students' order
    std::vector<const Student*> idle;    // listed students without a run (into `students`)
    int outside = 0;                     // runs of an exercise not among the columns
    const GradeScale* scale = nullptr;
};
// The grid over `students`. The columns: `assignment` (tile names, in its
// order) when given, else every exercise met, in name order, "" (a bare
// report, which names none) last. A student who finished every column is
// graded on `scale` by the mistakes of the runs shown; one who did not is
// shown, not graded.
Gradebook gradebook(const std::vector<Student>& students, const std::vector<std::string>* assignment = nullptr,
                    const GradeScale* scale = nullptr);

}  // namespace classreg
