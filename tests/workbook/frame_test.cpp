// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/frame.h"

#include <gtest/gtest.h>

using trig::HelpControl;
using trig::TabOp;
using trig::TabSequence;

namespace {

// The three map controls share topic 4, and Other has no topic at all: it yields an empty
// optional, not a number.
TEST(HelpTopic, PerControl)
{
    const std::pair<HelpControl, std::optional<int>> table[] = {
        {HelpControl::dgPTP, 1},  {HelpControl::dgMP, 2},   {HelpControl::dgCTP, 3},
        {HelpControl::dgCrn1, 4}, {HelpControl::dgCrn2, 4}, {HelpControl::dgCrn3, 4},
        {HelpControl::Edit1, 5},  {HelpControl::DrawGrid1, 6}, {HelpControl::Other, std::nullopt},
    };
    for (const auto& [control, topic] : table) EXPECT_EQ(trig::helpTopicFor(control), topic) << int(control);
}

// Tabs are numbered from 1 here, so show(2) is {true, 2} and acts on index 1 of the page model.
TabOp show(int t) { return {true, t}; }
TabOp hide(int t) { return {false, t}; }

// The order of steps matters as much as their set. In f2DownInCTP, hiding 1 and 3 leaves tab 2
// alone and so active; showing them again restores the tabs without taking the activity back.
TEST(TabSequences, AsWritten)
{
    EXPECT_EQ(trig::unlockStage(2), (TabSequence{show(2), hide(1), show(1)}));
    EXPECT_EQ(trig::unlockStage(4), (TabSequence{show(4), hide(1), hide(2), hide(3), show(1), show(2), show(3)}));
    EXPECT_EQ(trig::f2DownInCTP(), (TabSequence{hide(1), hide(3), show(1), show(3)}));
    EXPECT_EQ(trig::f2DownInCrn(), (TabSequence{hide(1), hide(2), hide(4), show(1), show(2), show(4)}));
    EXPECT_EQ(trig::openResults(),
              (TabSequence{hide(1), hide(2), hide(3), hide(4), show(5), show(1), show(2), show(3), show(4)}));
}

// The tab to return to is worked out from the visible tabs alone. With three visible, hiding 1 and
// 2 leaves tab 3; with four or five, the steps are the same and tab 5 is never touched. With one
// or two there is nothing to do.
TEST(TabSequences, KeyUpDependsOnVisibleTabs)
{
    struct Case { std::array<bool, 5> visible; TabSequence expected; };
    for (const Case& c : {
             Case{{true, false, false, false, false}, {}},                         // stage 1
             Case{{true, true, false, false, false}, {}},                          // stage 2
             Case{{true, true, true, false, false}, {hide(1), hide(2), show(1), show(2)}},
             Case{{true, true, true, true, false}, {hide(1), hide(2), hide(3), show(1), show(2), show(3)}},
             Case{{true, true, true, true, true}, {hide(1), hide(2), hide(3), show(1), show(2), show(3)}},
         })
        EXPECT_EQ(trig::f2KeyUp(c.visible), c.expected);
}

TEST(FrameState, ResetClearsCountersAndFlags)
{
    trig::ExerciseState s;
    // Nonzero values go in first, so that a reset that skipped a field would show.
    s.MistakeCounters = {0, 3, 1, 4, 1};
    s.VariantDone = true;
    s.FocusedMap = 2;
    s.HelpTopic = 3;
    trig::resetFrameState(s);
    EXPECT_EQ(s.MistakeCounters, (std::array<std::int32_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(s.VariantDone);
    EXPECT_EQ(s.FocusedMap, 0);
    EXPECT_EQ(s.HelpTopic, 3);  // F1's topic is not the set-up's
}

}  // namespace

#include "ui/page_model.h"

namespace {

// The workbook's five tabs with tab 1 active and the rest hidden, as the
// set-up leaves them.
ui::PageModel setUpTabs()
{
    ui::PageModel m;
    for (int i = 0; i < trig::kTabCount; ++i) m.addTab();
    // t is a tab number, the model's index is one less: tabs 2 to 5 are indexes 1 to 4.
    for (int t = 2; t <= 5; ++t) m.setTabVisible(t - 1, false);
    return m;
}

// One entry per page, so comparing with a five-element vector checks the page count too.
std::vector<bool> visible(const ui::PageModel& m)
{
    std::vector<bool> v;
    for (int i = 0; i < m.count(); ++i) v.push_back(m.isTabVisible(i));
    return v;
}

// The same flags in the fixed-size form that f2KeyUp takes; the model must hold at least five
// pages.
std::array<bool, 5> visibleArray(const ui::PageModel& m)
{
    std::array<bool, 5> v{};
    for (int i = 0; i < 5; ++i) v[i] = m.isTabVisible(i);
    return v;
}

TEST(TabSequencesOnPages, EachUnlockedStageBecomesActive)
{
    ui::PageModel m = setUpTabs();
    ASSERT_EQ(m.activePage(), 0);
    for (int k = 2; k <= 5; ++k) {
        // The student looks back at tab 1 before accepting: the new tab still wins.
        m.setActivePage(0);
        // The model carries over between rounds, so tabs add up. For k = 4, tab 4 is shown, tabs 1
        // to 3 are hidden, which makes index 3 active, and then they come back behind it.
        trig::applyTabs(m, trig::unlockStage(k));
        EXPECT_EQ(m.activePage(), k - 1) << k;
        std::vector<bool> expected(5, false);
        for (int t = 0; t < k; ++t) expected[t] = true;
        EXPECT_EQ(visible(m), expected) << k;
    }
}

TEST(TabSequencesOnPages, GlanceBackAndReturn)
{
    ui::PageModel m = setUpTabs();
    trig::applyTabs(m, trig::unlockStage(2));
    trig::applyTabs(m, trig::unlockStage(3));

    // Stage 3: F2 down in the coded table shows the matrix, release returns.
    trig::applyTabs(m, trig::f2DownInCTP());
    EXPECT_EQ(m.activePage(), 1);
    // The flags are read after the key-down steps have shown tabs 1 and 3 again, so three tabs
    // count as visible and the release hides 1 and 2, landing on index 2.
    trig::applyTabs(m, trig::f2KeyUp(visibleArray(m)));
    EXPECT_EQ(m.activePage(), 2);

    // Stage 4: F2 down in a map shows the coded table, release returns.
    trig::applyTabs(m, trig::unlockStage(4));
    trig::applyTabs(m, trig::f2DownInCrn());
    EXPECT_EQ(m.activePage(), 2);
    trig::applyTabs(m, trig::f2KeyUp(visibleArray(m)));
    EXPECT_EQ(m.activePage(), 3);
    // A glance changes the active page but not which tabs are open; tab 5 stays hidden.
    EXPECT_EQ(visible(m), (std::vector<bool>{true, true, true, true, false}));
}

TEST(TabSequencesOnPages, KeyUpInStagesOneAndTwoKeepsThePage)
{
    ui::PageModel m = setUpTabs();
    trig::applyTabs(m, trig::f2KeyUp(visibleArray(m)));
    EXPECT_EQ(m.activePage(), 0);
    trig::applyTabs(m, trig::unlockStage(2));
    // Two tabs are open and the first is active. The release yields no steps, so it must not throw
    // the student forward to tab 2.
    m.setActivePage(0);  // looking back at stage 1
    trig::applyTabs(m, trig::f2KeyUp(visibleArray(m)));
    EXPECT_EQ(m.activePage(), 0);
    EXPECT_EQ(visible(m), (std::vector<bool>{true, true, false, false, false}));
}

}  // namespace
