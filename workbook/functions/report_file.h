// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the report file so that it is never left half written.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace trig {

inline constexpr const char* kReportFile = "Report.txt";
// The report is written under ".Report.txt.<12 hex digits>.tmp" beside
// Report.txt before it replaces it: a name of its own per run, so a
// user's file is never written over.
inline constexpr const char* kReportTempPrefix = ".Report.txt.";
inline constexpr const char* kReportTempSuffix = ".tmp";
// Whether `name` is one of those temporary names.
bool isReportTempName(std::string_view name);
// Temporary reports older than this are what a crashed run left; younger
// ones may be another run's at work in a shared folder.
inline constexpr int kLeftoverSeconds = 600;

// The system calls the writing goes through: the system's own unless
// given, so a test can put a failure in their way. The report uses open,
// write and sync; the result files all of them.
struct ReportIo {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    // Flushes a written file to the disk: fsync.
    std::function<int(int fd)> sync;
    std::function<int(const char* path, mode_t mode)> mkdir;
    // Renames without replacing a file already at `to` (EEXIST then).
    std::function<int(const char* from, const char* to)> renameNoReplace;
    std::function<std::uint64_t()> random;
};

// Writes `bytes` as Report.txt in `dir`: into a temporary file of its own
// beside it, flushed, then renamed over Report.txt, which keeps the
// permission bits of the one it replaces (not its owner: a rename gives the
// file of the user who writes it). Written in place instead, as the file it
// is: where the temporary file cannot be created, and where Report.txt is a
// symbolic link or has other hard links, which a rename would part from the
// report. FileError with the cause (fileErrorCause) when creating, writing
// or renaming fails. A failure never leaves part of a report: the rename
// path leaves Report.txt as it was and no temporary file behind; the
// in-place path empties the file again, or removes it when it did not
// exist. Temporary files that earlier runs left are removed first.
void writeReport(const std::filesystem::path& dir, std::string_view bytes, const ReportIo& io = {});

// Helpers the result files share.
namespace files {
// The calls of `io`, the system's where it gives none.
int open(const ReportIo& io, const std::filesystem::path& p, int flags, mode_t mode);
// Writes every byte to fd; 0 or the errno of the failure.
int writeAll(const ReportIo& io, int fd, std::string_view bytes);
// Flushes fd to the disk; 0 or the errno of the failure.
int sync(const ReportIo& io, int fd);
std::uint64_t random(const ReportIo& io);
}  // namespace files

}  // namespace trig
