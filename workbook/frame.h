// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook frame's rules: which help topic F1 opens, and the tab
// sequences that unlock a stage and glance back with F2.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/exercise.h"

namespace trig {

inline constexpr int kTabCount = 5;

// The controls that answer F1.
enum class HelpControl { dgPTP, dgMP, dgCTP, dgCrn1, dgCrn2, dgCrn3, Edit1, DrawGrid1, Other };

// HelpTopic for F1 in `control`; nothing where F1 does nothing.
std::optional<int> helpTopicFor(HelpControl control);

// Hide or show one tab (1-based, tab order).
struct TabOp {
    bool show = false;
    int tab = 1;
    friend bool operator==(const TabOp&, const TabOp&) = default;
};
using TabSequence = std::vector<TabOp>;

// Unlock stage k (2..5): show tab k, hide tabs 1..k-1, show them again,
// so tab k becomes the active page and the earlier ones stay visible.
TabSequence unlockStage(int k);

// The results page opened: hide tabs 1..4, show tab 5 (the only tab, so
// the active page), show tabs 1..4 again.
TabSequence openResults();

// F2 held down in the coded table: hide 1, hide 3, show 1, show 3.
TabSequence f2DownInCTP();
// F2 held down in a Karnaugh map: hide 1, 2, 4, then show 1, 2, 4.
TabSequence f2DownInCrn();
// F2 released anywhere, given which tabs are visible ([0] is tab 1): with
// tabs 1..3 visible and 4 hidden hide/show 1, 2; with 1..4 visible hide/show
// 1, 2, 3; otherwise (stages 1 and 2) nothing.
TabSequence f2KeyUp(const std::array<bool, kTabCount>& visible);

// Applies a sequence to anything with setTabVisible(index 0-based, bool).
template <class Pages>
void applyTabs(Pages& pages, const TabSequence& seq)
{
    for (const TabOp& op : seq) pages.setTabVisible(op.tab - 1, op.show);
}

// The frame's part of the set-up: counters, VariantDone, FocusedMap.
void resetFrameState(ExerciseState& s);

}  // namespace trig
