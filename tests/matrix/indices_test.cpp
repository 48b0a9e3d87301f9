// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/indices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(SplitIndices, IndicesInOrderAndTheSkeletonLeft)
{
    struct Case { const char* text; Strings indices; const char* skeleton; };
    for (const Case& c : {
             Case{"", {}, ""},
             Case{"b1", {"1"}, "b"},
             Case{"B12", {"12"}, "B"},
             Case{"b12+B3b4", {"12", "3", "4"}, "b+Bb"},
             Case{"b1(B2+b3)", {"1", "2", "3"}, "b(B+b)"},
             Case{"(b23+B4)b5", {"23", "4", "5"}, "(b+B)b"},
             // A one-digit index that also occurs inside a later two-digit one
             // is deleted where it stands, and the other way round.
             Case{"b1+b12", {"1", "12"}, "b+b"},
             Case{"b12+b1", {"12", "1"}, "b+b"},
             Case{"b2b12", {"2", "12"}, "bb"},
             Case{"b21b1", {"21", "1"}, "bb"},
             // Repeats are kept for the check to find.
             Case{"b1b1", {"1", "1"}, "bb"},
             Case{"b0+b00", {"0", "00"}, "b+b"},
             // Constants read as an index with nothing left.
             Case{"0", {"0"}, ""},
             Case{"1", {"1"}, ""},
             // A digit after no letter is an index all the same.
             Case{"b1+2b3", {"1", "2", "3"}, "b+b"},
             // Three digits: the middle one is read twice, and the second
             // pair is no longer there to delete.
             Case{"b123", {"12", "23"}, "b3"},
             Case{"bB+", {}, "bB+"},
         }) {
        const trig::notation::IndexSplit s = trig::notation::splitIndices(c.text);
        EXPECT_EQ(s.indices, c.indices) << c.text;
        EXPECT_EQ(s.skeleton, c.skeleton) << c.text;
    }
}

TEST(EntryTests, DigitsVariablesAndConstants)
{
    struct Case { const char* text; bool threeDigits, unindexed, constant; };
    for (const Case& c : {
             Case{"", false, false, false},
             Case{"0", false, false, true},
             Case{"1", false, false, true},
             Case{"10", false, false, false},
             Case{"b1", false, false, false},
             Case{"b12+b3", false, false, false},
             Case{"b12b34", false, false, false},
             Case{"b123", true, false, false},
             Case{"b1+b123", true, false, false},
             Case{"123", true, false, false},
             Case{"b", false, true, false},
             Case{"B", false, true, false},
             Case{"b+B1", false, true, false},
             Case{"b1+B", false, true, false},
             Case{"b(b1+b2)", false, true, false},
             Case{"(b1+B2)b3", false, false, false},
         }) {
        EXPECT_EQ(trig::hasThreeDigits(c.text), c.threeDigits) << c.text;
        EXPECT_EQ(trig::hasUnindexedVariable(c.text), c.unindexed) << c.text;
        EXPECT_EQ(trig::isConstant(c.text), c.constant) << c.text;
    }
}

// Slots given as (slot number, index) pairs.
trig::RowSlots slots(const std::vector<std::pair<int, const char*>>& filled)
{
    trig::RowSlots s;
    for (const auto& [slot, index] : filled) s[static_cast<std::size_t>(slot - 1)] = index;
    return s;
}

TEST(EqualityList, OtherSlotsWithTheSameIndexSlotBySlot)
{
    struct Case { const char* what; trig::RowSlots row; std::vector<int> list; };
    for (const Case& c : {
             Case{"nothing filled", slots({}), {}},
             Case{"no index repeats", slots({{1, "1"}, {6, "2"}, {7, "3"}}), {}},
             Case{"b1 and B1b2", slots({{1, "1"}, {6, "1"}, {7, "2"}}), {6, 1}},
             Case{"one variable in all three columns",
                  slots({{1, "4"}, {6, "4"}, {11, "4"}}), {6, 11, 1, 11, 1, 6}},
             Case{"the slot inside the entry counts, not the index",
                  slots({{1, "1"}, {2, "2"}, {7, "2"}, {6, "1"}}), {6, 7, 1, 2}},
             Case{"two-digit indices compare whole", slots({{1, "1"}, {6, "11"}, {11, "1"}}), {11, 1}},
             Case{"a repeat inside one entry", slots({{1, "3"}, {2, "3"}}), {2, 1}},
         })
        EXPECT_EQ(trig::equalityList(c.row), c.list) << c.what;
}

TEST(EqualityList, StoredAsThirtyEntriesZeroFilled)
{
    const trig::EqualityList shortList = trig::storedList({6, 1});
    EXPECT_EQ(shortList[0], 6);
    EXPECT_EQ(shortList[1], 1);
    for (std::size_t i = 2; i < shortList.size(); ++i) EXPECT_EQ(shortList[i], 0) << i;

    // Fifteen slots holding one index: 15 x 14 entries, of which 30 are kept.
    trig::RowSlots all;
    all.fill("7");
    const std::vector<int> list = trig::equalityList(all);
    ASSERT_EQ(list.size(), 210u);
    const trig::EqualityList kept = trig::storedList(list);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), list.begin()));
}

}  // namespace
