// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/catalogue/trigger.h"

#include <gtest/gtest.h>

using namespace trig;
using namespace trig::catalogue;

namespace {

// Flattens the next-state column to one string, a position per entry, so a mismatch prints as a
// single readable diff. An empty entry becomes "." to keep later rows in their places: T fills
// four rows, and twelve dots pad it to sixteen.
std::string column(const TTriggerPTP& p)
{
    std::string s;
    for (const auto& v : p.NextState) s += v.empty() ? "." : v.str();
    return s;
}

}  // namespace

// Next-state columns worked out by hand from the trigger definitions.
TEST(TriggerTable, MatchesHandCheckedRows)
{
    struct Case {
        const char* name;
        const char* column;  // rows in order, "." for an unused row
    };
    // Rows come in pairs, Q=0 then Q=1, with the first-named input as the high bit. JK "01001110"
    // therefore reads 00 keeps (01), 01 resets (00), 10 sets (11), 11 toggles (10).
    const Case cases[] = {
        // R S Q: 00 keeps, 01 sets, 10 resets, 11 forbidden.
        {"RS", "011100xx........"},
        // Physical 00 is logical 11: forbidden; physical 01 resets, 10 sets, 11 keeps.
        {"R*S*", "xx001101........"},
        {"JK", "01001110........"},
        // C=0 keeps; C=1: 00 keeps, 01 sets, 10 resets, 11 keeps (E).
        {"CE", "0101010101110001"},
        {"R", "01110000........"},
        {"S*", "11001101........"},
        {"T", "0110............"},
        {"D*V*", "11010001........"},
        {"C*D*", "11000101........"},
    };
    for (const Case& c : cases) {
        const auto t = parseTrigger(c.name);
        // ASSERT rather than EXPECT, because the next line dereferences t; a name that fails to
        // parse ends the whole test, leaving later cases unrun.
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(column(ptpRecord(*t)), c.column) << c.name;
    }
}

TEST(TriggerNames, CatalogueSlotsAndNormalisedInputs)
{
    struct Case {
        const char* name;
        std::array<const char*, 3> slots;
        std::array<const char*, 3> normalised;
        MarkGroup marks;
        int count;
    };
    // Names are two characters wide, padded with a space, and an unused slot is two spaces. R, S
    // and E normalise to an R, S pair whose two positions share a mark of 1, 2 or 3; a leading C
    // moves the pair and its marks one place right, so CS gives {0, 2, 2}.
    const Case cases[] = {
        {"R", {"R ", "  ", "  "}, {"R ", "S ", "  "}, {1, 1, 0}, 2},
        {"S*", {"S*", "  ", "  "}, {"R*", "S*", "  "}, {2, 2, 0}, 2},
        {"E", {"E ", "  ", "  "}, {"R ", "S ", "  "}, {3, 3, 0}, 2},
        {"RS", {"R ", "S ", "  "}, {"R ", "S ", "  "}, {0, 0, 0}, 2},
        {"CE", {"C ", "E ", "  "}, {"C ", "R ", "S "}, {0, 3, 3}, 3},
        {"C*R*", {"C*", "R*", "  "}, {"C*", "R*", "S*"}, {0, 1, 1}, 3},
        {"CS", {"C ", "S ", "  "}, {"C ", "R ", "S "}, {0, 2, 2}, 3},
        {"CJK", {"C ", "J ", "K "}, {"C ", "J ", "K "}, {0, 0, 0}, 3},
        {"DV", {"D ", "V ", "  "}, {"D ", "V ", "  "}, {0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        const auto t = parseTrigger(c.name);
        ASSERT_TRUE(t) << c.name;
        const TriggerKey key = catalogueKey(*t);
        const NormalisedInputs n = normalisedInputs(*t);
        // Runs over all three slots, not just n.count, so the blank padding is checked too.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(key.inputs[i], c.slots[i]) << c.name << " slot " << i;
            EXPECT_EQ(key.marks[i], 0) << c.name;
            EXPECT_EQ(n.names[i], c.normalised[i]) << c.name << " input " << i;
        }
        EXPECT_EQ(n.marks, c.marks) << c.name;
        EXPECT_EQ(n.count, c.count) << c.name;
    }
}

TEST(TriggerNames, EveryTypeRoundTripsAndBadNamesAreRefused)
{
    const auto all = allTriggerTypes();
    EXPECT_EQ(all.size(), 32u);
    for (const TriggerType& t : all) {
        const auto back = parseTrigger(typeName(t));
        ASSERT_TRUE(back) << typeName(t);
        EXPECT_EQ(*back, t) << typeName(t);
    }
    // Among these, a star on only one of two inputs, lower case, an inner space and swapped input
    // order must each be refused, not normalised.
    for (const char* bad : {"", "XY", "R*S", "RS*", "J K", "jk", "CC", "SR", "*R"})
        EXPECT_FALSE(parseTrigger(bad)) << bad;
}

TEST(TriggerTable, InvertedTypeIsDirectTypeReadThroughNegatedLines)
{
    for (const TriggerType& t : allTriggerTypes()) {
        if (!t.inverted) continue;
        const TriggerType direct{t.kind, t.clocked, false};
        const int n = normalisedInputs(t).count;
        // Mask with one bit per normalised input, so XOR negates every line: with two inputs, v=01
        // is compared with 10 on the direct type. The state q is passed unchanged, since only the
        // inputs are inverted.
        const unsigned all = (1u << n) - 1;
        for (unsigned v = 0; v <= all; ++v)
            for (int q = 0; q < 2; ++q) EXPECT_EQ(nextState(t, v, q), nextState(direct, all ^ v, q)) << typeName(t);
    }
}
