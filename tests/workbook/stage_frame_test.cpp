// SPDX-License-Identifier: GPL-3.0-or-later
// A stage's handlers against a frame that records what they ask of it: the
// check's verdict goes through the one accept-or-report helper, the
// acceptance is recorded by the stage itself before the next stage is
// unlocked, and a fault asks for nothing else.
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "core/setup.h"
#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "session/session.h"
#include "ui/testing/recording_dialogs.h"
#include "workbook/common/stage_frame.h"
#include "workbook/common/stage_grid.h"
#include "workbook/ptp/ptp.h"
#include "workbook/ptp/ptp_stage.h"

namespace {

// Runs the first stage's click handler and the shared accept-or-report helper outside the workbook
// window. The Stage1 fixture fills a session, builds a page with a grid and a button, and opens a
// PtpStage on them. The frame given to that stage forwards verdicts to the real helper and logs
// each request as a string, so a test compares the order of requests as well as their presence.
// Messages are collected by RecordingDialogs. The AcceptOrReport tests skip the stage and pass
// hand-built check results to the helper. The application has to exist before widgets are created,
// so each route sets it up first.
class RecordingFrame : public gui::StageFrame {
public:
    bool acceptOrReport(int stage, ui::DrawGrid& grid, const trig::CheckResult& check) override
    {
        // The real helper moves the cursor, tells the messages and counts the mistake; the log
        // entry follows once the verdict is known, for example "fault 1".
        const bool accepted = gui::acceptOrReport(grid, check, counters[stage]);
        calls.push_back((accepted ? "accept " : "fault ") + std::to_string(stage));
        return accepted;
    }
    void accepted(int stage) override { calls.push_back("accepted " + std::to_string(stage)); }
    void unlock(int stage) override { calls.push_back("unlock " + std::to_string(stage)); }
    void endRun() override { calls.push_back("end"); }

    std::vector<std::string> calls;
    // Indexed by the stage number itself, so stage 1 counts in element 1 and valid numbers run
    // from 0 to 4.
    std::array<std::int32_t, 5> counters{};
};

// Stage 1 of a trigger with base input T: next states 0 1 1 0.
class Stage1 : public ::testing::Test {
protected:
    // Before the fixture's widgets.
    static void SetUpTestSuite() { ui::testing::application(); }

    // The trigger is described before the answers are sized, because baseTableRows works from the
    // state.
    void SetUp() override
    {
        trig::ExerciseState& s = session.state;
        s.BaseInputCount = 1;
        s.CurrentTrigger.BaseInputs = {trig::InputName("T "), trig::InputName("  "), trig::InputName("  ")};
        // Picks one character per row, so the four references become "0", "1", "1" and "0".
        for (int r = 0; r < 4; ++r) s.BasePTPRef[r] = std::string(1, "0110"[r]);
        s.PTPAnswers.assign(static_cast<std::size_t>(trig::baseTableRows(s)), {});
        page = pages.addPage(QStringLiteral("1"));
        pages.resize(800, 550);
        grid = new ui::DrawGrid(page);
        button = new ui::BitBtn(QStringLiteral("Принять"), page);
        stage = std::make_unique<gui::PtpStage>(session, gui::PtpStage::Controls{page, grid, button}, frame);
        stage->open();
    }

    // Writes the answers straight into the state, bypassing the grid's keys. A dot leaves the row
    // empty: "01.0" blanks row 3. The string needs a character for every row of the table.
    void answer(const char* column)
    {
        for (std::size_t r = 0; r < session.state.PTPAnswers.size(); ++r)
            session.state.PTPAnswers[r] = column[r] == '.' ? std::string() : std::string(1, column[r]);
    }

    ui::testing::RecordingDialogs dialogs;
    gui::Session session;
    RecordingFrame frame;
    ui::PageControl pages;
    ui::TabSheet* page = nullptr;
    ui::DrawGrid* grid = nullptr;
    ui::BitBtn* button = nullptr;
    // Declared last, so it is destroyed first, while the widgets, frame and session it was built
    // on still exist.
    std::unique_ptr<gui::PtpStage> stage;
};

TEST_F(Stage1, AFaultIsReportedAndAsksTheFrameForNothingElse)
{
    struct Case {
        const char* what;
        const char* column;
        // Expected grid row of the fault. Row 0 is the heading, so the character at index 2 of the
        // column belongs to row 3.
        int row;
        const char* message;
    };
    const Case cases[] = {
        {"an empty table", "....", 1, "Введите ПТП базового триггера до конца\r                    Ошибка: 1-я строка"},
        {"row 3 empty", "01.0", 3, "Введите ПТП базового триггера до конца\r                    Ошибка: 3-я строка"},
        {"row 4 wrong", "0111", 4, "Ошибка: 4-я строка"},
    };
    // The frame's counter is not cleared between cases, so it has to reach 1, 2 and 3 in turn.
    int mistakes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer(c.column);
        frame.calls.clear();
        dialogs.messages.clear();
        // Row 2 is the fault row of none of the cases, so the row checked below can only come from
        // the click.
        grid->setCell(2, 2);
        stage->BitBtn1Click();
        EXPECT_EQ(frame.calls, std::vector<std::string>{"fault 1"});
        EXPECT_EQ(frame.counters[1], ++mistakes);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].toStdString(), c.message);
        EXPECT_EQ(grid->col(), 2);
        EXPECT_EQ(grid->row(), c.row);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(grid->isEnabled());
    }
}

// Comparing the whole list pins the order and also rules out extra requests, such as ending the
// run.
TEST_F(Stage1, AcceptanceIsRecordedByTheStageBeforeStage2Opens)
{
    answer("0110");
    stage->BitBtn1Click();
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"accept 1", "accepted 1", "unlock 2"}));
    EXPECT_EQ(frame.counters[1], 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].toStdString(), "Абсолютно верно!");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    // The frozen table keeps its rows and one blank row below them.
    EXPECT_EQ(grid->rowCount(), 6);
}

TEST(AcceptOrReport, AppliesAVerdictToItsGrid)
{
    ui::testing::application();
    struct Case {
        const char* what;
        trig::CheckResult check;
        bool accepted;
        std::vector<std::string> messages;
        // Expected state afterwards; each case starts from cell (2, 2) with the counter at 5.
        int col, row, counter;
    };
    // Fault arguments are column, row and messages. With countsMistake cleared, the cursor still
    // moves to (1, 3) and both messages are told, but the counter stays at 5.
    trig::CheckResult uncounted = trig::CheckResult::fault(1, 3, {"первое", "второе"});
    uncounted.countsMistake = false;
    const Case cases[] = {
        {"accepted: the grid as it was, nothing told", trig::CheckResult::success("верно"), true, {}, 2, 2, 5},
        {"a fault: the cursor on it, told, counted", trig::CheckResult::fault(3, 4, {"Ошибка"}), false, {"Ошибка"}, 3,
         4, 6},
        {"an uncounted fault: every message in order", uncounted, false, {"первое", "второе"}, 1, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::testing::RecordingDialogs dialogs;
        ui::DrawGrid grid;
        grid.setColCount(5);
        grid.setRowCount(6);
        grid.setCell(2, 2);
        // A start other than zero tells an increment from an assignment: a counted fault must give
        // 6.
        std::int32_t counter = 5;
        EXPECT_EQ(gui::acceptOrReport(grid, c.check, counter), c.accepted);
        std::vector<std::string> told;
        for (const QString& m : dialogs.messages) told.push_back(m.toStdString());
        EXPECT_EQ(told, c.messages);
        EXPECT_EQ(grid.col(), c.col);
        EXPECT_EQ(grid.row(), c.row);
        EXPECT_EQ(counter, c.counter);
    }
}

// Stage 1 tells its fault and then moves the cursor; the later stages move
// the cursor to the fault first, so it stands there while the box is up.
TEST(AcceptOrReport, TheCursorMovesBeforeOrAfterTheMessagesAsTheCheckAsks)
{
    ui::testing::application();
    // Notes the grid's cell at the moment of each message, then lets the base class record the
    // text. The grid pointer must be set before a fault is reported, since message() dereferences
    // it.
    struct CellAtMessage : ui::testing::RecordingDialogs {
        ui::DrawGrid* grid = nullptr;
        std::vector<std::pair<int, int>> cells;
        void message(const QString& text) override
        {
            cells.emplace_back(grid->col(), grid->row());
            RecordingDialogs::message(text);
        }
    };
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after ? "messages first" : "cursor first");
        CellAtMessage dialogs;
        ui::DrawGrid grid;
        grid.setColCount(5);
        grid.setRowCount(6);
        grid.setCell(1, 1);
        dialogs.grid = &grid;
        trig::CheckResult check = trig::CheckResult::fault(3, 4, {"Ошибка"});
        check.cellAfterMessages = after;
        std::int32_t counter = 0;
        EXPECT_FALSE(gui::acceptOrReport(grid, check, counter));
        // With messages first the box still sees the starting cell (1, 1); otherwise it sees the
        // fault at (3, 4). Both orders end on the fault.
        const std::pair<int, int> shownAt = after ? std::pair{1, 1} : std::pair{3, 4};
        EXPECT_EQ(dialogs.cells, (std::vector<std::pair<int, int>>{shownAt}));
        EXPECT_EQ(grid.col(), 3);
        EXPECT_EQ(grid.row(), 4);
        EXPECT_EQ(counter, 1);
    }
}

TEST_F(Stage1, AFaultIsToldBeforeTheCursorMoves)
{
    // The answers are still blank after SetUp, so this check yields a fault, and its flag is the
    // one the helper obeys.
    EXPECT_TRUE(trig::checkPTP(session.state).cellAfterMessages);
}

}  // namespace
