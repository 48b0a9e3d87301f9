// SPDX-License-Identifier: GPL-3.0-or-later
// The run's record: stages timed from the set-up to each acceptance on the
// monotonic clock, going forward only, and the result it makes.
#include "workbook/results/run_record.h"

#include <gtest/gtest.h>

#include "core/exercise_name.h"

namespace {

using Mono = trig::RunRecord::Mono;
using Wall = trig::RunRecord::Wall;
using Seconds = std::array<std::optional<double>, 5>;

// Turns seconds counted from the clock's epoch into a time point, so a test can write its moments
// as plain numbers, such as at(60). The explicit cast is needed where the clock counts whole
// ticks, because fractional seconds do not convert to those implicitly.
Mono::time_point at(double seconds)
{
    return Mono::time_point(std::chrono::duration_cast<Mono::duration>(std::chrono::duration<double>(seconds)));
}

TEST(RunRecord, StagesRunFromOneAcceptanceToTheNext)
{
    struct Step {
        int accepted;  // the stage accepted at `when`
        double when;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        double now;
        int stage;
        bool finished;
        // An empty entry means the stage was never reached, which is different from 0.0 seconds.
        Seconds seconds;
    };
    // In the out-of-turn case, stage 3 reported at 70 is ignored because stage 2 is still running.
    // Stage 2 is accepted at 90 and gets 90 - 60 = 30 seconds, and stage 3 has run 100 - 90 = 10
    // by `now`. The finished case asks at 900 but stage 5 stays at 150 - 100 = 50, while the
    // unfinished last case keeps counting to 130.
    const Case cases[] = {
        {"just set up", {}, 5, 1, false, {5.0, {}, {}, {}, {}}},
        {"left at stage 2", {{1, 60}}, 100, 2, false, {60.0, 40.0, {}, {}, {}}},
        {"an acceptance out of turn is no acceptance", {{1, 60}, {3, 70}, {2, 90}}, 100, 3, false,
         {60.0, 30.0, 10.0, {}, {}}},
        {"a stage accepted twice counts once", {{1, 60}, {1, 80}}, 100, 2, false, {60.0, 40.0, {}, {}, {}}},
        {"finished", {{1, 10}, {2, 30}, {3, 60}, {4, 100}, {5, 150}}, 900, 5, true, {10.0, 20.0, 30.0, 40.0, 50.0}},
        {"at the maps' end", {{1, 10}, {2, 30}, {3, 60}, {4, 100}}, 130, 5, false, {10.0, 20.0, 30.0, 40.0, 30.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trig::RunRecord run;
        EXPECT_FALSE(run.begun());
        // The wall time is arbitrary here, since the stage lengths come from the monotonic times
        // alone.
        run.begin("JK/RS", 3, Wall::now(), at(0));
        EXPECT_TRUE(run.begun());
        for (const Step& s : c.steps) run.accepted(s.accepted, at(s.when));
        EXPECT_EQ(run.stage(), c.stage);
        EXPECT_EQ(run.finished(), c.finished);
        const Seconds got = run.stageSeconds(at(c.now));
        for (std::size_t k = 0; k < 5; ++k) {
            // A mismatch ends the test here, so below a value in `got` guarantees one in
            // `c.seconds` and both can be dereferenced.
            ASSERT_EQ(got[k].has_value(), c.seconds[k].has_value()) << "stage " << k + 1;
            if (got[k]) {
                EXPECT_NEAR(*got[k], *c.seconds[k], 1e-6) << "stage " << k + 1;
            }
        }
    }
}

TEST(RunRecord, NothingCountsBeforeTheSetUp)
{
    trig::RunRecord run;
    // Ignored because the run has not begun: the stage is still 1 afterwards, and its time counts
    // from the set-up, 25 - 20 = 5.
    run.accepted(1, at(10));
    run.begin("JK/D", 0, Wall::now(), at(20));
    EXPECT_EQ(run.stage(), 1);
    EXPECT_NEAR(*run.stageSeconds(at(25))[0], 5.0, 1e-6);
}

TEST(RunRecord, TheResultTakesTheExerciseStateAtTheEnd)
{
    trig::ExerciseState s;
    s.StudentName = "Петрова Анна";
    // The first counter is left out of the result, which has four entries for the five here.
    s.MistakeCounters = {0, 1, 2, 3, 4};
    s.CurrentVariant = 3;  // two variants complete, the third begun
    trig::RunRecord run;
    const Wall::time_point start = Wall::from_time_t(1798265702);
    // The record is passed counting from 0 and reported counting from 1, so 11 becomes 12.
    run.begin("CJK/CRS", 11, start, at(0));
    run.accepted(1, at(30));
    const trig::RunResult r = run.result(s, start + std::chrono::seconds(90), at(90));
    EXPECT_EQ(r.student, "Петрова Анна");
    EXPECT_EQ(r.exercise, "CJK/CRS");
    EXPECT_EQ(r.record, 12);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.stage, 2);
    EXPECT_EQ(r.started, 1798265702);
    EXPECT_EQ(r.ended, 1798265702 + 90);
    EXPECT_EQ(r.mistakes, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(r.variants, 2);
    EXPECT_EQ(r.programVersion, TRAINER_TEST_VERSION);
    // Host and login depend on the machine running the test, so only their presence can be
    // checked.
    EXPECT_FALSE(r.host.empty());
    EXPECT_FALSE(r.login.empty());

    // A finished run ends at the claim, not when its file is written.
    run.accepted(2, at(40));
    run.accepted(3, at(50));
    run.accepted(4, at(60));
    // The wall time given with the last acceptance fixes `ended` at 70, although the result is
    // asked for at 95.
    run.accepted(5, at(70), start + std::chrono::seconds(70));
    const trig::RunResult done = run.result(s, start + std::chrono::seconds(95), at(95));
    EXPECT_TRUE(done.finished);
    EXPECT_EQ(done.stage, 5);
    EXPECT_EQ(done.ended, 1798265702 + 70);
    EXPECT_NEAR(*done.stageSeconds[4], 10.0, 1e-6);
}

TEST(ExerciseName, TheTilesLettersWithoutSpacesOrMarks)
{
    // `k` starts again at 0 because each list fills its own array from the first slot.
    const auto record = [](std::initializer_list<const char*> synth, std::initializer_list<const char*> base) {
        trig::TTriggerInf r;
        int k = 0;
        for (const char* n : synth) r.SynthInputs[k++] = n;
        k = 0;
        for (const char* n : base) r.BaseInputs[k++] = n;
        return r;
    };
    EXPECT_EQ(trig::canonicalExerciseName(record({"J ", "K "}, {"R ", "S "})), "JK/RS");
    EXPECT_EQ(trig::canonicalExerciseName(record({"J*", "K*"}, {"D "})), "J*K*/D");
    EXPECT_EQ(trig::canonicalExerciseName(record({"R "}, {"T "})), "R/T");
    EXPECT_EQ(trig::canonicalExerciseName(record({"C ", "J ", "K "}, {"C ", "R*", "S "})), "CJK/CR*S");
}

}  // namespace
