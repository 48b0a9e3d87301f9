// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/grafanlzr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using trig::ExerciseState;

namespace {

std::vector<std::string> listed(const ExerciseState& s)
{
    return {s.TermOrderings.begin(), s.TermOrderings.begin() + s.OrderingCount};
}

std::multiset<std::string> termsOf(const std::string& formula)
{
    std::multiset<std::string> terms;
    std::size_t start = 0;
    for (std::size_t plus; (plus = formula.find('+', start)) != std::string::npos; start = plus + 1)
        terms.insert(formula.substr(start, plus - start));
    terms.insert(formula.substr(start));
    return terms;
}

int factorial(int k) { return k <= 1 ? 1 : k * factorial(k - 1); }

// Entries that nothing should leave behind.
void fillWithLeftovers(ExerciseState& s)
{
    for (std::string& entry : s.TermOrderings) entry = "left+over";
    s.OrderingCount = 120;
}

// ---------------------------------------------------------------- grafanlzr

TEST(Grafanlzr, TwoTermsGiveTheFormulaAndItsSwap)
{
    ExerciseState s;
    trig::grafanlzr(s, "a+b");
    EXPECT_EQ(listed(s), (std::vector<std::string>{"a+b", "b+a"}));
}

TEST(Grafanlzr, ThreeTermsMoveWholeTermsOnly)
{
    ExerciseState s;
    trig::grafanlzr(s, "ab+c+Q");
    const std::vector<std::string> got = listed(s);
    const std::set<std::string> expected{"ab+c+Q", "ab+Q+c", "c+ab+Q", "c+Q+ab", "Q+ab+c", "Q+c+ab"};
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), expected);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(got.front(), "ab+c+Q");
    // The literals of a term keep their order.
    EXPECT_EQ(std::count(got.begin(), got.end(), "ba+c+Q"), 0);
}

// Entry 0 the formula as given, then every other ordering of its
// distinct terms exactly once, joined by single "+".
TEST(Grafanlzr, EveryOrderingOnceUpToFiveTerms)
{
    for (const std::string formula : {"jK+q", "a+Bq+cQ", "aBc+Ab+q+C", "a+b+c+q+Q", "JKq+Jk+jKQ+jkq+Q"}) {
        ExerciseState s;
        trig::grafanlzr(s, formula);
        const std::multiset<std::string> terms = termsOf(formula);
        const std::vector<std::string> got = listed(s);
        ASSERT_EQ(s.OrderingCount, factorial(static_cast<int>(terms.size()))) << formula;
        EXPECT_EQ(got.front(), formula);
        EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size()) << formula << ": a repeat";
        for (const std::string& entry : got) {
            EXPECT_EQ(termsOf(entry), terms) << formula << " listed " << entry;
            EXPECT_EQ(entry.size(), formula.size()) << formula << " listed " << entry;
        }
    }
}

// The count of "+" decides: no "+" or more than four lists the formula alone.
TEST(Grafanlzr, OtherCountsListTheFormulaAlone)
{
    for (const std::string formula : {"aBq", "1", "a+b+c+q+Q+A", "a+b+c+q+Q+A+B+C"}) {
        ExerciseState s;
        fillWithLeftovers(s);
        trig::grafanlzr(s, formula);
        EXPECT_EQ(listed(s), std::vector<std::string>{formula});
    }
}

// A formula that is not well formed is listed by its pieces between the
// "+" signs, empty ones included, and stays in the table.
TEST(Grafanlzr, PiecesOfAnIllFormedFormula)
{
    ExerciseState s;
    trig::grafanlzr(s, "a++b");
    const std::vector<std::string> got = listed(s);
    const std::set<std::string> expected{"a++b", "a+b+", "+a+b", "+b+a", "b++a", "b+a+"};
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), expected);
    EXPECT_EQ(got.size(), expected.size());
}

// ---------------------------------------------------------------- the callers' list

TEST(ListOrderings, EmptiesTheEntriesBeyondTheList)
{
    struct Case {
        const char* formula;
        int count;
    };
    for (const Case c : {Case{"ab", 1}, Case{"a+b", 2}, Case{"a+b+c", 6}, Case{"a+b+c+q+Q+A", 1}}) {
        ExerciseState s;
        fillWithLeftovers(s);
        trig::listOrderings(s, c.formula);
        EXPECT_EQ(s.OrderingCount, c.count) << c.formula;
        EXPECT_EQ(s.TermOrderings[0], c.formula);
        for (int i = c.count; i < trig::kOrderingCap; ++i)
            EXPECT_EQ(s.TermOrderings[static_cast<std::size_t>(i)], "") << c.formula << " entry " << i;
    }
}

TEST(IsListedOrdering, ExactAndCaseSensitiveAmongTheListedEntriesOnly)
{
    ExerciseState s;
    trig::listOrderings(s, "aB+q");
    struct Case {
        const char* formula;
        bool listed;
    };
    const Case cases[] = {
        {"aB+q", true},  {"q+aB", true},   {"q+Ba", false}, {"Q+aB", false}, {"q+ab", false},
        {"q+aB+", false}, {"q+aB ", false}, {"aB", false},   {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(trig::isListedOrdering(s, c.formula), c.listed) << '"' << c.formula << '"';

    // An entry past OrderingCount is not part of the list.
    s.TermOrderings[5] = "c";
    EXPECT_FALSE(trig::isListedOrdering(s, "c"));
    // Nor is anything when the list is empty.
    s.OrderingCount = 0;
    EXPECT_FALSE(trig::isListedOrdering(s, "aB+q"));
}

}  // namespace
