// SPDX-License-Identifier: GPL-3.0-or-later
// The one map layout: the axes' sizes and Gray codes by the number of
// synthesised inputs. (Which table row a cell takes: tests/karnaugh's
// CrnTableRow cases.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/map_layout.h"

namespace {

TEST(MapLayout, AxesBySynthesisedInputs)
{
    struct Case {
        int n;
        int columns, rows;
    };
    for (const Case& c : {Case{1, 2, 2}, Case{2, 2, 4}, Case{3, 4, 4}}) {
        EXPECT_TRUE(trig::validMapInputs(c.n));
        EXPECT_EQ(trig::mapColumns(c.n), c.columns) << c.n;
        EXPECT_EQ(trig::mapRows(c.n), c.rows) << c.n;
    }
    EXPECT_FALSE(trig::validMapInputs(0));
    EXPECT_FALSE(trig::validMapInputs(4));
}

TEST(MapLayout, GrayCodesInTheirOrder)
{
    const std::vector<std::string> one = {"0", "1"}, two = {"00", "01", "11", "10"};
    for (int i = 0; i < 2; ++i) EXPECT_EQ(trig::grayText(i, 1), one[i]) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(trig::grayText(i, 2), two[i]) << i;
}

}  // namespace
