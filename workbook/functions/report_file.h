// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the report file so that it is never left half written.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace trig {

inline constexpr const char* kReportFile = "Report.txt";
// Where the report is written before it replaces Report.txt.
inline constexpr const char* kReportTempFile = "Report.tmp";

// The system calls the writing goes through: open(2) and write(2) unless
// given, so a test can put a failure in their way.
struct ReportIo {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
};

// Writes `bytes` as Report.txt in `dir`: into Report.tmp beside it,
// flushed, then renamed over Report.txt. Where Report.tmp cannot be
// created, or Report.txt is a symbolic link, Report.txt itself is written
// in place. FileError with the system's error text when creating, writing
// or renaming fails. A failure never leaves part of a report: the rename
// path leaves Report.txt as it was and no Report.tmp behind; the in-place
// path empties the file again, or removes it when it did not exist.
void writeReport(const std::filesystem::path& dir, std::string_view bytes, const ReportIo& io = {});

}  // namespace trig
