// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/frame.h"

namespace trig {

// Maps controls to help topics and builds tab changes as plain data. The sequence builders touch
// no widget; applyTabs later carries out the steps in order, turning 1-based tabs into 0-based
// indexes. The order within a sequence therefore matters as much as its contents.
std::optional<int> helpTopicFor(HelpControl control)
{
    switch (control) {
    case HelpControl::dgPTP: return 1;
    case HelpControl::dgMP: return 2;
    case HelpControl::dgCTP: return 3;
    case HelpControl::dgCrn1:
    case HelpControl::dgCrn2:
    case HelpControl::dgCrn3: return 4;
    case HelpControl::Edit1: return 5;
    case HelpControl::DrawGrid1: return 6;
    case HelpControl::Other: break;
    }
    return std::nullopt;
}

namespace {

TabSequence hideThenShow(std::initializer_list<int> tabs)
{
    // Two passes, so that all listed tabs are hidden before the first one returns.
    TabSequence seq;
    for (int t : tabs) seq.push_back({false, t});
    for (int t : tabs) seq.push_back({true, t});
    return seq;
}

}  // namespace

TabSequence unlockStage(int k)
{
    // Tab k is shown before the others are hidden, so one stays visible throughout. For k = 3:
    // show 3, hide 1, hide 2, show 1, show 2.
    TabSequence seq{{true, k}};
    for (int t = 1; t < k; ++t) seq.push_back({false, t});
    for (int t = 1; t < k; ++t) seq.push_back({true, t});
    return seq;
}

TabSequence openResults()
{
    TabSequence seq;
    for (int t = 1; t <= 4; ++t) seq.push_back({false, t});
    seq.push_back({true, 5});
    for (int t = 1; t <= 4; ++t) seq.push_back({true, t});
    return seq;
}

TabSequence f2DownInCTP()
{
    return {{false, 1}, {false, 3}, {true, 1}, {true, 3}};
}

TabSequence f2DownInCrn()
{
    return hideThenShow({1, 2, 4});
}

TabSequence f2KeyUp(const std::array<bool, kTabCount>& visible)
{
    // Index 0 is tab 1; tab 5 is not looked at.
    const bool first3 = visible[0] && visible[1] && visible[2];
    if (first3 && !visible[3]) return hideThenShow({1, 2});
    if (first3 && visible[3]) return hideThenShow({1, 2, 3});
    return {};
}

void resetFrameState(ExerciseState& s)
{
    for (int k = 1; k <= 4; ++k) s.MistakeCounters[k] = 0;
    s.VariantDone = false;
    s.FocusedMap = 0;
}

}  // namespace trig
