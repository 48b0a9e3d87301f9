// SPDX-License-Identifier: GPL-3.0-or-later
// Report.txt, the report a finished run leaves in the working directory:
// its bytes, its writing (never left half written) and its reading, as the
// register takes a bare report.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/exercise.h"
#include "core/expected.h"
#include "core/files/file_io.h"
#include "core/results/result_file.h"

namespace trig {

inline constexpr const char* kRunReportFile = "Report.txt";
// A report is six short lines; anything much larger is not one.
inline constexpr std::size_t kMaxReportBytes = 4 * 1024;

// The report's six lines, each ended by CR LF, in code page 1251 without a
// byte-order mark: the name (UTF-8 in the state) and the four counters.
// Russian in every interface language: teachers' tools read these words.
// A name with no form in code page 1251 raises EncodingError.
std::string reportBytes(const ExerciseState& s);

// The report is written under ".Report.txt.<12 hex digits>.tmp" beside
// Report.txt before it replaces it (files::temporaryName): a name of its
// own per run, so a user's file is never written over.
inline constexpr const char* kReportTempPrefix = ".Report.txt.";
// Whether `name` is one of those temporary names.
bool isReportTempName(std::string_view name);
// Temporary reports older than this are what a crashed run left; younger
// ones may be another run's at work in a shared folder.
inline constexpr int kLeftoverSeconds = 600;

// Writes `bytes` as Report.txt in `dir`: into a temporary file of its own
// beside it, flushed, then renamed over Report.txt, which keeps the
// permission bits of the one it replaces where the user made that one (not
// its owner: a rename gives the file of the user who writes it). A
// Report.txt that is a symbolic link is followed only where the link and
// the regular file it names are the user's: that file is replaced the same
// way, by a temporary file beside it, and the link stays; any other link
// (another user's, a dangling one, one to a device) is replaced by the
// report, and the file it names is never made. Written in place instead,
// as the file it is: where the temporary file cannot be created, and where
// the user's Report.txt has other hard links, which a rename would part
// from the report. FileError with the cause (fileErrorCause) when creating,
// writing or renaming fails. A failure never leaves part of a report: the
// rename path leaves the old report as it was and no temporary file
// behind; the in-place path empties the file again, or removes it when it
// did not exist. Temporary files that earlier runs left are removed first.
void writeReport(const std::filesystem::path& dir, std::string_view bytes, const FileIo& io = {});

// A Report.txt's bytes (Windows-1251, six lines): the finished run it
// reports, exercise and start unknown, or why it is not a report (in the
// interface's language).
Expected<RecordedRun> parseReport(std::string_view bytes);

}  // namespace trig
