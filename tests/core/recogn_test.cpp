// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recogn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace trig;

namespace {

// Slot 0, the expression itself, is left out of `forms`, so the expected RecognCount is
// forms.size() + 1.
struct Case {
    const char* expr;
    std::vector<std::string> forms;  // slots 1.. in order; empty: one form
};

std::vector<std::string> formsOf(const RecognResult& r)
{
    std::vector<std::string> out;
    // Starts at 1 because slot 0 repeats the input and is compared on its own. RecognCount
    // includes slot 0, so "b1+b2" with count 2 yields one string.
    for (int i = 1; i < r.RecognCount; ++i) out.push_back(r.RecognOut[i].str());
    return out;
}

}  // namespace

TEST(Recogn, FormsOfEverySupportedShape)
{
    // The order of the forms is part of the expectation, since the vectors compare element by
    // element. Three operands run through the permutations 132, 213, 231, 312, 321. Shapes with
    // two independent swaps exchange the outer operands, then the inner ones, then both, except
    // group and factor, where the last two change places.
    const std::vector<Case> cases = {
        // two literals
        {"b1+b2", {"b2+b1"}},
        {"b12+b3", {"b3+b12"}},
        {"B1+b2", {"b2+B1"}},
        // two-literal product
        {"b1b2", {"b2b1"}},
        {"B3b4", {"b4B3"}},
        // three-literal product
        {"b1b2b3", {"b1b3b2", "b2b1b3", "b2b3b1", "b3b1b2", "b3b2b1"}},
        {"B1b2B3", {"B1B3b2", "b2B1B3", "b2B3B1", "B3B1b2", "B3b2B1"}},
        // three-term sum
        {"b1+b2+b3", {"b1+b3+b2", "b2+b1+b3", "b2+b3+b1", "b3+b1+b2", "b3+b2+b1"}},
        // literal plus product (+ at position 4 or less)
        {"b1+b2b3", {"b2b3+b1", "b1+b3b2", "b3b2+b1"}},
        {"b12+b3b4", {"b3b4+b12", "b12+b4b3", "b4b3+b12"}},
        // product plus literal (+ at position 5 or more)
        {"b1b2+b3", {"b3+b1b2", "b2b1+b3", "b3+b2b1"}},
        {"b1b2+b34", {"b34+b1b2", "b2b1+b34", "b34+b2b1"}},
        // factor and group
        {"b1(b2+b3)", {"(b2+b3)b1", "b1(b3+b2)", "(b3+b2)b1"}},
        {"B1(b2+B3)", {"(b2+B3)B1", "B1(B3+b2)", "(B3+b2)B1"}},
        {"b3(B1+b2)", {"(B1+b2)b3", "b3(b2+B1)", "(b2+B1)b3"}},
        // group and factor
        {"(b2+b3)b1", {"b1(b2+b3)", "b1(b3+b2)", "(b3+b2)b1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr);
        const RecognResult r = recogn(c.expr);
        EXPECT_EQ(r.RecognOut[0], c.expr);
        EXPECT_EQ(r.RecognCount, static_cast<int>(c.forms.size()) + 1);
        EXPECT_EQ(formsOf(r), c.forms);
        // Slots past the count must be empty, so that no leftover is taken for a valid form.
        for (int i = r.RecognCount; i < 6; ++i) EXPECT_TRUE(r.RecognOut[i].empty());
    }
}

TEST(Recogn, FormsAreAllOrderingsOfTheFactorsOnce)
{
    for (const char* expr : {"b1b2b3", "b1+b2+b3"}) {
        const RecognResult r = recogn(expr);
        std::vector<std::string> all;
        for (int i = 0; i < r.RecognCount; ++i) all.push_back(r.RecognOut[i].str());
        std::sort(all.begin(), all.end());
        // std::unique only drops adjacent repeats, hence the sort before it. It returns end() when
        // nothing repeats, and it never shrinks the vector, so the size below still equals
        // RecognCount: 3! = 6 orderings.
        EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << expr;
        EXPECT_EQ(all.size(), 6u);
    }
}

TEST(Recogn, ShapesOutsideTheTableHaveOneForm)
{
    // Four operands, nested or unbalanced brackets, a lone literal and plain junk must be left as
    // a single form rather than half recognised.
    for (const char* expr : {"b1b2b3b4", "b1+b2+b3+b4", "b1b2b3+b4", "b1(b2+b3+b4)", "b1(b2+b3)(b4+b5)",
                             "(b1+b2", "b1+(b2+b3)", "(b1+b2)", "(b1)b2", "b123", "++++", "((((((((", "b",
                             "b1b2b3b4b5b6b7b8b9b10"}) {
        SCOPED_TRACE(expr);
        const RecognResult r = recogn(expr);
        EXPECT_EQ(r.RecognCount, 1);
        for (int i = 1; i < 6; ++i) EXPECT_TRUE(r.RecognOut[i].empty());
    }
}

TEST(Recogn, FormsAreTruncatedTo20Characters)
{
    const std::string longExpr = "b11b12+b13b14b15b16b17b18";  // 26 characters
    const RecognResult r = recogn(longExpr);
    // The cut takes no account of literals: "b11b12+" is 7 characters, the next four literals make
    // 19, and the 20th is the bare b of b17.
    EXPECT_EQ(r.RecognOut[0], longExpr.substr(0, 20));
    for (int i = 0; i < 6; ++i) EXPECT_LE(r.RecognOut[i].size(), 20u);

    // Two-digit indices alone do not stop recognition: these 12 characters fit, so the factor and
    // group shape still gives four forms.
    const RecognResult g = recogn("B11(B12+B13)");
    EXPECT_EQ(g.RecognCount, 4);
    EXPECT_EQ(g.RecognOut[1], "(B12+B13)B11");
}
