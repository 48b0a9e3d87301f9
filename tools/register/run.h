// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program as the register keeps it: a small row, read from a
// result file or from a bare Report.txt, and the reasons a file is skipped.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <variant>

#include "tools/register/moment.h"
#include "workbook/results/result_file.h"

namespace classreg {

// The format the program writes, and the newest version of it read here.
inline constexpr const char* kResultFormat = trig::kResultFormat;
inline constexpr int kResultVersion = trig::kResultFormatVersion;
inline constexpr int kStages = trig::kRunStages;  // full table, matrix, coded table, maps, functions and claim
inline constexpr int kCountedStages = 4;   // stages whose mistakes are counted
// Result files are a few hundred bytes; anything much larger is not one.
inline constexpr std::size_t kMaxResultBytes = 64 * 1024;
inline constexpr std::size_t kMaxReportBytes = 4 * 1024;

struct Run {
    enum class Source : unsigned char { Result, Report };
    Source source = Source::Result;
    bool finished = false;
    unsigned char stage = 0;    // reached, 1..5
    signed char variants = -1;  // complete coding variants; -1 unknown
    short record = 0;           // 1-based catalogue record; 0 unknown
    std::string student;        // as typed, trimmed
    std::string key;            // nameKey(student): the group
    std::string exercise;       // as the tile reads: "JK/RS", "RrSr/T"; "" unknown
    Moment started, ended;
    std::array<int, kCountedStages> mistakes{};
    std::array<float, kStages> seconds{NAN, NAN, NAN, NAN, NAN};  // NaN: never unlocked or unknown
    std::string host, login, version;
    std::string file;  // the path it was read from

    int totalMistakes() const { return mistakes[0] + mistakes[1] + mistakes[2] + mistakes[3]; }
    // Seconds of all stages that have a time; NaN when none has.
    double totalSeconds() const;
    // The moment the run is dated by: its start, else its end.
    const Moment& date() const { return started.known ? started : ended; }
};

// Why a file is not counted.
struct Skip {
    std::string reason;
};

// A result file's text: the run it records, or why it is skipped.
std::variant<Run, Skip> parseResult(std::string_view text);
// A Report.txt's bytes (Windows-1251, six lines): the finished run it
// reports, exercise and start unknown, or why it is skipped.
std::variant<Run, Skip> parseReport(std::string_view bytes);

}  // namespace classreg
