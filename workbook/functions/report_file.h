// Writing the report file so that it is never left half written.
#pragma once

#include <filesystem>
#include <string_view>

namespace trig {

inline constexpr const char* kReportFile = "Report.txt";
// Where the report is written before it replaces Report.txt.
inline constexpr const char* kReportTempFile = "Report.tmp";

// Writes `bytes` as Report.txt in `dir`: into Report.tmp beside it,
// flushed, then renamed over Report.txt. Where Report.tmp cannot be
// created, or Report.txt is a symbolic link, Report.txt itself is written
// in place. FileError with the system's error text when creating, writing
// or renaming fails; the rename path leaves no Report.tmp behind.
void writeReport(const std::filesystem::path& dir, std::string_view bytes);

}  // namespace trig
