// SPDX-License-Identifier: GPL-3.0-or-later
// One result file per run, for the teacher's register: what the run did,
// as UTF-8 JSON, written into the results folder under a name of its own
// and never over another file.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "workbook/functions/report_file.h"

namespace trig {

inline constexpr const char* kResultFormat = "trigger-trainer-result";
inline constexpr int kResultFormatVersion = 1;
inline constexpr int kRunStages = 5;
// The results folder when none is configured, in the working directory.
inline constexpr const char* kResultsFolder = "Results";

struct RunResult {
    std::string student;   // UTF-8, as typed
    std::string exercise;  // "JK/RS"
    int record = 0;        // 1-based in the catalogue
    bool finished = false;
    int stage = 1;         // reached, 1..5
    std::time_t started = 0;
    std::time_t ended = 0;
    std::array<int, 4> mistakes{};
    // Nothing for a stage never unlocked.
    std::array<std::optional<double>, kRunStages> stageSeconds{};
    int variants = 0;
    std::string programVersion;
    std::string host;
    std::string login;
};

// The file's text: one JSON object, the keys in the documented order.
std::string resultJson(const RunResult& r);

// "2026-12-26T09:15:02+03:00": the machine's local time with its offset.
std::string isoLocalTime(std::time_t t);
// "20261226T061502Z": UTC in the basic form, for file names.
std::string basicUtcTime(std::time_t t);
// The file name for a result written at `t`: "<basic UTC>-<16 hex>.json".
std::string resultFileName(std::time_t t, std::uint64_t random);
// The name it is written under first: "." + name + ".part", which a reader
// of the folder skips.
std::string partFileName(const std::string& name);

// `configured` when it is not empty, else Results in the working directory.
std::filesystem::path resultsFolder(std::string_view configured, const std::filesystem::path& workdir);

// The name of this machine and of the user running the program; empty
// where the system names none.
std::string hostName();
std::string loginName();

// A result that could not be saved: "Не удалось сохранить результат в
// папке «FOLDER»: " and the cause (fileErrorCause), in the interface's
// language.
class ResultError : public std::runtime_error {
public:
    ResultError(const std::filesystem::path& folder, int err);
    int error() const { return err_; }

private:
    int err_;
};

// Writes `text` into `folder` (made, with its parents, when missing) as a
// new file named for `t`: under its part name first, flushed to the disk,
// then renamed into place without replacing anything (link and unlink
// where the file system cannot rename so); a name already taken draws a
// new random part. Returns the file's path. ResultError when it cannot be
// written; no part file is left then.
std::filesystem::path writeResultFile(const std::filesystem::path& folder, std::string_view text, std::time_t t,
                                      const ReportIo& io = {});

}  // namespace trig
