// SPDX-License-Identifier: GPL-3.0-or-later
// What the folder walks of scan.cpp (POSIX) and scan_win32.cpp (Windows)
// share: which names are read, how a shown path is joined, and what a
// file's bytes become.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/commands/register/scan.h"

namespace classreg::scanning {

enum class Kind { Result, Report, Other };

// ".json" a result file, "Report.txt" a bare report; a name starting with
// "." (an unfinished write, a hidden file) is neither.
Kind kindOf(std::string_view name);
// The most bytes a file of the kind may have.
std::size_t sizeLimit(Kind kind);
// A shown path: `dir`, the system's separator and `name` made printable.
std::string join(const std::string& dir, std::string_view name, char separator);
// A file's bytes, read at `path` and last changed at `modified` (seconds
// since 1970): its run, or why it is skipped.
void take(Gathered& out, std::string_view bytes, const std::string& path, Kind kind, std::int64_t modified);
// A working directory's Report.txt beside the result file of the same run
// in its results folder or outbox (Results/, Outbox/): the same student,
// finished, the same counts, and the report written within
// kSameRunSeconds of the run's end. Such a report is no second run: it is
// dropped from the runs.
inline constexpr std::int64_t kSameRunSeconds = 10;
void dropReportsOfResults(Gathered& out);
// The list of skipped files in the order of their names, whatever order
// the folders were listed in.
void sortSkipped(Gathered& out);
// What every walk does with what it gathered: both of the above.
void finish(Gathered& out);

}  // namespace classreg::scanning
