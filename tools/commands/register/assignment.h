// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises chosen for a class: a list of names read against the catalogue,
// and the class working directory whose catalogue holds just those.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_io.h"
#include "core/records.h"

namespace classreg {

struct ListProblem {
    int line = 0;       // from 1
    std::string text;   // the line as written (printable)
    std::string reason;
};

struct Assignment {
    std::vector<int> records;  // catalogue record numbers, in the list's order
    std::vector<ListProblem> problems;
};

// The exercises a list names, one per line, as the answer key accepts them
// ("JK/RS", "JK / RS"). Blank lines and lines starting with "#" are passed
// over; a line naming no exercise among `offered`, or one named before, is
// a problem. `offered`: record numbers of the catalogue that can be set up.
// Each record is taken once: a list holds no more exercises than
// `catalogue`, so one read by readCatalogue (at most kMaxCatalogue records)
// makes a class directory the program reads whole.
Assignment readAssignment(std::string_view list, const std::vector<trig::TTriggerInf>& catalogue,
                          const std::vector<int>& offered);

// Writes `out`/TriggersInf.dat holding `records` of the catalogue in that
// order, replacing the one there through a temporary file of its own,
// flushed, then renamed into place (files::replaceFile), so that a program
// starting meanwhile reads the old catalogue or the new one. Creates `out`
// if missing. std::runtime_error when `out` would replace `source` itself;
// FileError or std::filesystem::filesystem_error when it cannot be written.
void writeClassDirectory(const std::filesystem::path& out, const std::filesystem::path& source,
                         const std::vector<trig::TTriggerInf>& catalogue, const std::vector<int>& records,
                         const trig::FileIo& io = {});

}  // namespace classreg
