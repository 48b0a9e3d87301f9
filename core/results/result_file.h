// SPDX-License-Identifier: GPL-3.0-or-later
// One result file per run, for the teacher's register: what the run did,
// as UTF-8 JSON, written into the results folder under a name of its own
// and never over another file; and read back as the register takes it.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/expected.h"
#include "core/files/file_io.h"
#include "core/results/iso_time.h"

namespace trig {

inline constexpr const char* kResultFormat = "trigger-trainer-result";
// The version written, and the newest one read.
inline constexpr int kResultFormatVersion = 1;
inline constexpr int kRunStages = 5;      // full table, matrix, coded table, maps, functions and claim
inline constexpr int kCountedStages = 4;  // stages whose mistakes are counted
// Result files are a few hundred bytes; anything much larger is not one.
inline constexpr std::size_t kMaxResultBytes = 64 * 1024;

struct RunResult {
    std::string student;   // UTF-8, as typed
    std::string exercise;  // "JK/RS"
    int record = 0;        // 1-based in the catalogue
    bool finished = false;
    int stage = 1;         // reached, 1..5
    std::time_t started = 0;
    std::time_t ended = 0;
    std::array<int, kCountedStages> mistakes{};
    // Nothing for a stage never unlocked.
    std::array<std::optional<double>, kRunStages> stageSeconds{};
    int variants = 0;
    std::string programVersion;
    std::string host;
    std::string login;
};

// The file's text: one JSON object, the keys in the documented order.
std::string resultJson(const RunResult& r);

// The file name for a result written at `t`: "<basic UTC>-<16 hex>.json".
std::string resultFileName(std::time_t t, std::uint64_t random);
// The name it is written under first: "." + name + ".part", which a reader
// of the folder skips.
std::string partFileName(const std::string& name);

// `configured` when it is not empty, else Results in the working directory.
std::filesystem::path resultsFolder(std::string_view configured, const std::filesystem::path& workdir);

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

// Whether the writer makes a missing results folder: only the default one
// in the working directory; a configured folder is the administrator's.
enum class MissingFolder { Make, Fail };

// Writes `text` into `folder` (made, with its parents, when missing and
// `missing` says so) as a new file named for `t`: under its part name first, flushed to the disk,
// then renamed into place without replacing anything (link and unlink
// where the file system cannot rename so); a name already taken draws a
// new random part. Returns the file's path. ResultError when it cannot be
// written; no part file is left then.
std::filesystem::path writeResultFile(const std::filesystem::path& folder, std::string_view text, std::time_t t,
                                      const FileIo& io = {}, MissingFolder missing = MissingFolder::Make);

// A run as a result file or a bare Report.txt records it, read back: a
// small row, since a register holds a year's runs.
struct RecordedRun {
    enum class Source : unsigned char { Result, Report };
    Source source = Source::Result;
    bool finished = false;
    unsigned char stage = 0;    // reached, 1..5
    signed char variants = -1;  // complete coding variants; -1 unknown
    short record = 0;           // 1-based catalogue record; 0 unknown
    std::string student;        // as typed, trimmed
    std::string exercise;       // as the tile reads: "JK/RS", "RrSr/T"; "" unknown
    Moment started, ended;
    std::array<int, kCountedStages> mistakes{};
    std::array<float, kRunStages> seconds{NAN, NAN, NAN, NAN, NAN};  // NaN: never unlocked or unknown
    std::string host, login, version;
};

// A result file's text: the run it records, or why it is not one (in the
// interface's language).
Expected<RecordedRun> parseResult(std::string_view text);

}  // namespace trig
