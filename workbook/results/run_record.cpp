// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/results/run_record.h"

#include <algorithm>
#include <utility>

#include "core/files/platform.h"

namespace trig {

// Keeps the timeline of one run and turns it, together with the exercise state, into a RunResult.
// begin() sets the first mark, accepted() adds one per stage in strict order, and the durations
// are the differences between neighbouring marks. Steady time measures the stages, so a change of
// the system clock cannot distort them, while wall time serves only for the start and end dates.
std::string programVersion()
{
    return TRAINER_VERSION;
}

void RunRecord::begin(std::string exercise, int record, Wall::time_point wall, Mono::time_point now)
{
    begun_ = true;
    // Going back to 0 is enough to discard an earlier run, as marks and the claim time are read
    // only as far as accepted_ allows.
    accepted_ = 0;
    exercise_ = std::move(exercise);
    record_ = record;
    started_ = Wall::to_time_t(wall);
    marks_[0] = now;
}

void RunRecord::accepted(int stage, Mono::time_point now, Wall::time_point wall)
{
    // With two stages accepted only 3 gets through; a repeated 2 or an early 4 is ignored, so a
    // first acceptance time is never overwritten. The upper bound keeps the index within marks_.
    if (!begun_ || stage != accepted_ + 1 || stage > kRunStages) return;
    accepted_ = stage;
    marks_[static_cast<std::size_t>(stage)] = now;
    if (stage == kRunStages) claimed_ = Wall::to_time_t(wall);
}

int RunRecord::stage() const
{
    return std::min(accepted_ + 1, kRunStages);
}

std::array<std::optional<double>, kRunStages> RunRecord::stageSeconds(Mono::time_point now) const
{
    std::array<std::optional<double>, kRunStages> out{};
    if (!begun_) return out;
    for (int k = 1; k <= kRunStages; ++k) {
        // The stage after the last accepted one is in progress and is still counted; later ones
        // stay without a value.
        if (k > accepted_ + 1) break;
        const Mono::time_point from = marks_[static_cast<std::size_t>(k - 1)];
        // With marks at 0, 60 and 150 s, two stages accepted and now at 170 s, the values are 60,
        // 90 and 20, then two empty ones.
        const Mono::time_point to = k <= accepted_ ? marks_[static_cast<std::size_t>(k)] : now;
        out[static_cast<std::size_t>(k - 1)] = std::chrono::duration<double>(std::max(to - from, Mono::duration{})).count();
    }
    return out;
}

RunResult RunRecord::result(const ExerciseState& s, Wall::time_point wall, Mono::time_point now) const
{
    RunResult r;
    r.student = s.StudentName;
    r.exercise = exercise_;
    // The record is counted from 0 inside the program and from 1 in the result.
    r.record = record_ + 1;
    r.finished = finished();
    r.stage = stage();
    r.started = started_;
    // A finished run ends at its claim, however much later the result is taken.
    r.ended = finished() ? claimed_ : Wall::to_time_t(wall);
    // The counters are used from index 1, the result's array from 0.
    for (int k = 1; k <= 4; ++k) r.mistakes[static_cast<std::size_t>(k - 1)] = s.MistakeCounters[static_cast<std::size_t>(k)];
    r.stageSeconds = stageSeconds(now);
    // A variant counts once its last formula is in.
    r.variants = std::max(0, s.CurrentVariant - 1);
    r.programVersion = programVersion();
    r.host = platform::hostName();
    r.login = platform::loginName();
    return r;
}

}  // namespace trig
