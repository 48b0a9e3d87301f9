// SPDX-License-Identifier: GPL-3.0-or-later
// The lab's configuration as the administrator writes it, and where results
// go by default: the results folder it names, as the launcher does.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/expected.h"

namespace trig {

inline constexpr const char* kConfigFile = "/etc/trigger-trainer/trigger-trainer.conf";
// The results folder when none is configured, in the working directory.
inline constexpr const char* kResultsFolder = "Results";
// Where a run keeps the result file the results folder did not take, in
// the working directory, until a later start delivers it.
inline constexpr const char* kOutboxFolder = "Outbox";

// The configuration file: $TRIGGER_TRAINER_CONF, else kConfigFile; on
// Windows %ProgramData%\trigger-trainer\trigger-trainer.conf.
std::filesystem::path configFile();
// The value of `key` in configuration text: "key=value" lines, blanks and
// "#" lines ignored, spaces around key and value trimmed; the last line
// for the key wins; a UTF-8 byte order mark before the first line is
// passed over. Nothing when absent or empty.
std::optional<std::string> configValue(std::string_view text, std::string_view key);

// The most bytes a configuration may have: a few lines are enough, and a
// value far below it still fits into the environment of a command.
inline constexpr std::size_t kMaxConfigBytes = 64 * 1024;
// The configuration file's text, read as every reader of it reads it (the
// program, the register, the launcher through trainer-setting): empty where
// there is no file; why not where it cannot be read, is not a regular file
// (a device or a pipe is never opened), is larger than kMaxConfigBytes or
// holds a NUL byte (not text).
Expected<std::string> readConfigText(const std::filesystem::path& file);

// The value of `key` in the configuration file; nothing when the file
// cannot be read or has no value for it.
std::optional<std::string> configSetting(std::string_view key);

struct ResultsFolder {
    std::filesystem::path path;
    std::string from;  // "TRIGGER_TRAINER_RESULTS", the configuration file, or "" for the default
};
// $TRIGGER_TRAINER_RESULTS if set and not empty, else the configuration's
// results=, else ./Results.
ResultsFolder defaultResultsFolder();

}  // namespace trig
