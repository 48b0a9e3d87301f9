// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Steps on a five-tab control: "+k" shows tab k, "-k" hides it (1-based, as
// the workbook names its tabs).
ui::PageModel run(std::vector<bool> visible, int active, const std::vector<std::string>& steps)
{
    ui::PageModel m;
    for (std::size_t i = 0; i < visible.size(); ++i)
        m.addTab();
    m.setActivePage(active - 1);
    for (std::size_t i = 0; i < visible.size(); ++i)
        if (!visible[i])
            m.setTabVisible(static_cast<int>(i), false);
    for (const std::string& s : steps)
        m.setTabVisible(std::stoi(s.substr(1)) - 1, s[0] == '+');
    return m;
}

struct Case {
    const char* name;
    std::vector<bool> visible;  // before the steps
    int active;                 // 1-based, before the steps
    std::vector<std::string> steps;
    int expected;               // 1-based active page afterwards, 0 for none
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PageRule : public ::testing::TestWithParam<Case> {};

TEST_P(PageRule, ActivePageAfterSequence)
{
    const Case& c = GetParam();
    const ui::PageModel m = run(c.visible, c.active, c.steps);
    EXPECT_EQ(m.activePage() + 1, c.expected);
}

const bool T = true;
const bool F = false;

INSTANTIATE_TEST_SUITE_P(
    Rule, PageRule,
    ::testing::Values(
        Case{"HideActiveTakesNextVisible", {T, F, T, T, F}, 1, {"-1"}, 3},
        Case{"HideActiveLastTakesPreviousVisible", {T, T, F, T, F}, 4, {"-4"}, 2},
        Case{"HideOtherKeepsActive", {T, T, T, F, F}, 2, {"-3", "-1"}, 2},
        Case{"ShowKeepsActive", {T, F, F, F, F}, 1, {"+3", "+2"}, 1},
        Case{"HideAllLeavesNone", {T, T, F, F, F}, 1, {"-1", "-2"}, 0},
        Case{"FirstShownAfterNoneBecomesActive", {T, F, F, F, F}, 1, {"-1", "+4", "+2"}, 4},
        Case{"HidingHiddenTabChangesNothing", {T, F, T, F, F}, 3, {"-2", "-4"}, 3},
        // Unlock stage k: show k, hide 1..k-1, show 1..k-1.
        Case{"UnlockStage2", {T, F, F, F, F}, 1, {"+2", "-1", "+1"}, 2},
        Case{"UnlockStage3", {T, T, F, F, F}, 2, {"+3", "-1", "-2", "+1", "+2"}, 3},
        Case{"UnlockStage4", {T, T, T, F, F}, 3, {"+4", "-1", "-2", "-3", "+1", "+2", "+3"}, 4},
        // Results page: show 5 after hiding 1..4, then show 1..4.
        Case{"OpenResults", {T, T, T, T, F}, 4, {"-1", "-2", "-3", "-4", "+5", "+1", "+2", "+3", "+4"}, 5},
        // F2 down in the coded table during stage 3: the matrix comes up.
        Case{"F2DownStage3", {T, T, T, F, F}, 3, {"-1", "-3", "+1", "+3"}, 2},
        // F2 up with tab 4 hidden: back to the coded table.
        Case{"F2UpStage3", {T, T, T, F, F}, 2, {"-1", "-2", "+1", "+2"}, 3},
        // F2 down in a map during stage 4: the coded table comes up.
        Case{"F2DownStage4", {T, T, T, T, F}, 4, {"-1", "-2", "-4", "+1", "+2", "+4"}, 3},
        // F2 up with tab 4 visible: back to the maps.
        Case{"F2UpStage4", {T, T, T, T, F}, 3, {"-1", "-2", "-3", "+1", "+2", "+3"}, 4},
        // The same key-up sequence after the results page has opened keeps it.
        Case{"F2UpOnResults", {T, T, T, T, T}, 5, {"-1", "-2", "-3", "+1", "+2", "+3"}, 5},
        // F2 down in stage 4 while looking at the matrix page: the maps' rule still applies.
        Case{"F2DownStage4FromTab2", {T, T, T, T, F}, 2, {"-1", "-2", "-4", "+1", "+2", "+4"}, 3}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PageModel, VisibilityAndClicks)
{
    ui::PageModel m;
    EXPECT_EQ(m.activePage(), -1);
    EXPECT_EQ(m.addTab(), 0);
    EXPECT_EQ(m.addTab(), 1);
    EXPECT_EQ(m.activePage(), 0);  // the first tab added is active
    m.setTabVisible(1, false);
    EXPECT_FALSE(m.isTabVisible(1));
    EXPECT_FALSE(m.setActivePage(1));  // a hidden tab cannot be clicked
    EXPECT_EQ(m.activePage(), 0);
    m.setTabVisible(1, true);
    EXPECT_TRUE(m.setActivePage(1));
    EXPECT_EQ(m.activePage(), 1);
    m.setTabVisible(7, false);  // out of range: ignored
    m.setTabVisible(-1, false);
    EXPECT_FALSE(m.isTabVisible(7));
    EXPECT_EQ(m.activePage(), 1);
}

struct Step {
    const char* name;
    std::vector<bool> visible;
    int active;  // 1-based
    int steps;
    bool wrap;
    int expected;  // 1-based, 0 for none
};

void PrintTo(const Step& c, std::ostream* os) { *os << c.name; }

class TabStep : public ::testing::TestWithParam<Step> {};

TEST_P(TabStep, VisibleTabFromActive)
{
    const Step& c = GetParam();
    const ui::PageModel m = run(c.visible, c.active, {});
    EXPECT_EQ(m.visibleTabFromActive(c.steps, c.wrap) + 1, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TabStep,
    ::testing::Values(
        Step{"NextSkipsHidden", {T, F, T, T, F}, 1, 1, false, 3},
        Step{"PreviousSkipsHidden", {T, F, T, T, F}, 3, -1, false, 1},
        Step{"NextStopsAtLast", {T, T, T, F, F}, 3, 1, false, 3},
        Step{"PreviousStopsAtFirst", {T, T, T, F, F}, 1, -1, false, 1},
        Step{"NextWrapsToFirst", {T, T, T, F, F}, 3, 1, true, 1},
        Step{"PreviousWrapsToLast", {T, T, T, F, T}, 1, -1, true, 5},
        Step{"FarStepStopsAtEnd", {T, T, T, T, T}, 2, 99, false, 5},
        Step{"FarStepBackStopsAtStart", {T, T, T, T, T}, 4, -99, false, 1},
        Step{"OnlyTabStaysPut", {T, F, F, F, F}, 1, 1, true, 1},
        Step{"NoneVisible", {F, F, F, F, F}, 1, 1, true, 0}),
    [](const ::testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

}  // namespace
