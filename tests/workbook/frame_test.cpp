#include "workbook/frame.h"

#include <gtest/gtest.h>

using trig::HelpControl;
using trig::TabOp;
using trig::TabSequence;

namespace {

TEST(HelpTopic, PerControl)
{
    const std::pair<HelpControl, std::optional<int>> table[] = {
        {HelpControl::dgPTP, 1},  {HelpControl::dgMP, 2},   {HelpControl::dgCTP, 3},
        {HelpControl::dgCrn1, 4}, {HelpControl::dgCrn2, 4}, {HelpControl::dgCrn3, 4},
        {HelpControl::Edit1, 5},  {HelpControl::DrawGrid1, 6}, {HelpControl::Other, std::nullopt},
    };
    for (const auto& [control, topic] : table) EXPECT_EQ(trig::helpTopicFor(control), topic) << int(control);
}

TabOp show(int t) { return {true, t}; }
TabOp hide(int t) { return {false, t}; }

TEST(TabSequences, AsWritten)
{
    EXPECT_EQ(trig::unlockStage(2), (TabSequence{show(2), hide(1), show(1)}));
    EXPECT_EQ(trig::unlockStage(4), (TabSequence{show(4), hide(1), hide(2), hide(3), show(1), show(2), show(3)}));
    EXPECT_EQ(trig::f2DownInCTP(), (TabSequence{hide(1), hide(3), show(1), show(3)}));
    EXPECT_EQ(trig::f2DownInCrn(), (TabSequence{hide(1), hide(2), hide(4), show(1), show(2), show(4)}));
}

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
