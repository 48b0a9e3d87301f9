// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's files a gradebook is made with (the assignment, the roster,
// the scale of grades) read for the command, and the exercises named on
// its command line checked against the catalogue.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/expected.h"
#include "tools/commands/register/classbook.h"
#include "tools/commands/register/gradebook.h"

namespace classreg {

// The files named, "" for one not given.
struct LessonFileNames {
    std::string assignment, roster, grades;
};

struct LessonFiles {
    std::optional<std::vector<std::string>> assigned;  // tile names, in the list's order
    std::optional<Roster> roster;
    std::optional<GradeScale> scale;
    std::vector<std::string> notes;  // what was used, a line each, for the page and the workbook
};

// Why nothing is printed: the lines of a list at fault ("FILE:LINE: «TEXT»
// — REASON"), then one message; `status` the command's exit status (2 for
// an exercise the catalogue lacks, a mistake on the command line; 1 for a
// file that cannot be read or holds a mistake).
struct Refusal {
    int status = 1;
    std::vector<std::string> problems;
    std::string message;
};

// Reads the files named, with the catalogue in `dir` where an assignment
// or `filter`'s exercises need it, and puts the tile names of those
// exercises into `filter` (as exercisesNamed finds them). A roster keeps
// only the students `filter` names.
trig::Expected<LessonFiles, Refusal> readLessonFiles(const LessonFileNames& names, const std::filesystem::path& dir,
                                                     Filter& filter);

}  // namespace classreg
