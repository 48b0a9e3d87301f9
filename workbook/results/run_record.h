// SPDX-License-Identifier: GPL-3.0-or-later
// What one run leaves for the register: when the workbook was set up,
// when each stage was accepted, and at the end the result file.
#pragma once

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "core/exercise.h"
#include "core/results/result_file.h"

namespace trig {

// The program's version, as the package names it.
std::string programVersion();

class RunRecord {
public:
    using Mono = std::chrono::steady_clock;
    using Wall = std::chrono::system_clock;

    // The workbook set up for record `record` (from 0) of the catalogue,
    // named `exercise`: stage 1 begins.
    void begin(std::string exercise, int record, Wall::time_point wall, Mono::time_point now);
    // Stage `stage` accepted: 1..4 its table or maps, 5 the optimal claim,
    // which ends the run at `wall`. Only the stage in progress counts: the
    // run goes forward, once.
    void accepted(int stage, Mono::time_point now, Wall::time_point wall = Wall::now());

    bool begun() const { return begun_; }
    bool finished() const { return accepted_ >= kRunStages; }
    // The stage reached: in progress, or 5 when finished.
    int stage() const;
    // Seconds per stage from its start to its acceptance; the stage in
    // progress until `now`; nothing for one not begun.
    std::array<std::optional<double>, kRunStages> stageSeconds(Mono::time_point now) const;

    // The result as the run stands: ending at `wall` / `now`, or at the
    // claim when it succeeded.
    RunResult result(const ExerciseState& s, Wall::time_point wall, Mono::time_point now) const;

private:
    bool begun_ = false;
    int accepted_ = 0;  // stages accepted so far
    std::string exercise_;
    int record_ = 0;
    std::time_t started_ = 0;
    std::time_t claimed_ = 0;
    // [0] the set-up, [k] stage k's acceptance.
    std::array<Mono::time_point, kRunStages + 1> marks_{};
};

}  // namespace trig
