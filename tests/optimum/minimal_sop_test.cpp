// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "tools/generators/optimum/optimum.h"

namespace {

using trig::optimum::Cost;
using trig::optimum::minimalSop;

struct Term {
    int care;
    int value;
    std::uint16_t minterms;
    int literals;
};

// Every product term of `vars` variables, written out independently of the
// library.
std::vector<Term> allTerms(int vars)
{
    std::vector<Term> terms;
    const int rows = 1 << vars;
    for (int care = 0; care < rows; ++care)
        for (int value = 0; value < rows; ++value) {
            if ((value & ~care) != 0) continue;
            Term t{care, value, 0, std::popcount(static_cast<unsigned>(care))};
            for (int r = 0; r < rows; ++r)
                if ((r & care) == value) t.minterms |= static_cast<std::uint16_t>(1u << r);
            terms.push_back(t);
        }
    return terms;
}

struct Best {
    Cost cost{1000, 1000};
    int count = 0;
};

// Every set of terms of three variables, sorted by the function it writes.
void everySop(const std::vector<Term>& terms, std::size_t i, std::uint16_t f, int lits, int count,
              std::array<Best, 256>& best)
{
    if (i == terms.size()) {
        const Cost c{lits, count};
        Best& b = best[f];
        if (c < b.cost) b = {c, 1};
        else if (c == b.cost) ++b.count;
        return;
    }
    everySop(terms, i + 1, f, lits, count, best);
    everySop(terms, i + 1, f | terms[i].minterms, lits + terms[i].literals, count + 1, best);
}

TEST(MinimalSop, MatchesEverySopOfThreeVariables)
{
    const std::vector<Term> terms = allTerms(3);
    ASSERT_EQ(terms.size(), 27u);
    std::array<Best, 256> best{};
    everySop(terms, 0, 0, 0, 0, best);

    int ambiguous = 0;
    for (int f = 0; f < 256; ++f) {
        const auto sop = minimalSop(static_cast<std::uint16_t>(f), 2, {'A', 'B', ' '});
        // The empty set writes 0; its cost is {0,0} and it is the only one.
        EXPECT_EQ(sop.cost, best[f].cost) << "function " << f;
        EXPECT_EQ(sop.unique, best[f].count == 1) << "function " << f;
        if (best[f].count > 1) ++ambiguous;
    }
    // The cyclic functions (two minimal covers) must be among them.
    EXPECT_GT(ambiguous, 0);
}

// Least cost cover of `on` for four variables by plain recursion over every
// implicant (not only primes) of the lowest uncovered row, memoised on the
// rows still uncovered.
Cost leastCover(const std::vector<Term>& terms, std::uint16_t on, std::uint16_t uncovered,
                std::map<std::uint16_t, Cost>& memo)
{
    if (uncovered == 0) return {0, 0};
    if (auto it = memo.find(uncovered); it != memo.end()) return it->second;
    const int row = std::countr_zero(uncovered);
    Cost best{1000, 1000};
    for (const Term& t : terms) {
        if ((t.minterms & ~on) != 0 || (t.minterms >> row & 1) == 0) continue;
        Cost c = leastCover(terms, on, uncovered & static_cast<std::uint16_t>(~t.minterms), memo);
        c += Cost{t.literals, 1};
        if (c < best) best = c;
    }
    return memo[uncovered] = best;
}

TEST(MinimalSop, CostOfFourVariableFunctionsMatchesPlainRecursion)
{
    const std::vector<Term> terms = allTerms(4);
    std::vector<std::uint16_t> functions = {0x0000, 0xFFFF, 0x6996, 0x9669, 0x7FFF, 0xFFFE, 0x8001, 0x0FF0};
    std::mt19937 rng(7);
    for (int i = 0; i < 150; ++i) functions.push_back(static_cast<std::uint16_t>(rng()));
    for (std::uint16_t f : functions) {
        std::map<std::uint16_t, Cost> memo;
        EXPECT_EQ(minimalSop(f, 3, {'A', 'B', 'C'}).cost, leastCover(terms, f, f, memo)) << "function " << f;
    }
}

struct Example {
    int synthInputs;
    std::array<char, 3> letters;
    std::uint16_t table;
    const char* formula;
    Cost cost;
    bool unique;
};

TEST(MinimalSop, WritesCanonicalFormulas)
{
    // Rows: input 1 is the most significant bit, Q bit 0.
    const Example examples[] = {
        {1, {'D', ' ', ' '}, 0b1100, "d", {1, 1}, true},
        {1, {'D', ' ', ' '}, 0b0011, "D", {1, 1}, true},
        {1, {'D', ' ', ' '}, 0b1010, "q", {1, 1}, true},
        {1, {'D', ' ', ' '}, 0b1111, "1", {0, 1}, true},
        {1, {'D', ' ', ' '}, 0b0000, "", {0, 0}, true},
        {1, {'T', ' ', ' '}, 0b0110, "tQ+Tq", {4, 2}, true},
        {1, {'T', ' ', ' '}, 0b1110, "t+q", {2, 2}, true},
        // JK: next state jQ + Kq, rows 1, 4, 5, 6 (the consensus jK is redundant).
        {2, {'J', 'K', ' '}, 0x72, "jQ+Kq", {4, 2}, true},
        // Term order: by variable number, direct before inverted.
        {2, {'A', 'B', ' '}, 0b11110101, "a+Q", {2, 2}, true},
        {2, {'A', 'B', ' '}, 0b00111100, "aB+Ab", {4, 2}, true},
        // The cyclic function of three variables has two minimal covers.
        {2, {'A', 'B', ' '}, 0b11100111, nullptr, {6, 3}, false},
        // Four variables: 'c' is input 1 (row bit 3), q is bit 0.
        {3, {'C', 'D', 'V'}, 0xFF00, "c", {1, 1}, true},
        {3, {'C', 'D', 'V'}, 0x00FF, "C", {1, 1}, true},
        {3, {'C', 'D', 'V'}, 0x8000, "cdvq", {4, 1}, true},
        {3, {'C', 'D', 'V'}, 0x0001, "CDVQ", {4, 1}, true},
        {3, {'C', 'D', 'V'}, 0xF0F0, "d", {1, 1}, true},
        {3, {'C', 'D', 'V'}, 0xCCCC, "v", {1, 1}, true},
        {3, {'C', 'D', 'V'}, 0x6996, nullptr, {32, 8}, true},
    };
    for (const Example& e : examples) {
        const auto sop = minimalSop(e.table, e.synthInputs, e.letters);
        SCOPED_TRACE(testing::Message() << "table " << e.table << " with " << e.synthInputs << " inputs");
        if (e.formula != nullptr) {
            EXPECT_EQ(sop.formula, e.formula);
        }
        EXPECT_EQ(sop.cost, e.cost);
        EXPECT_EQ(sop.unique, e.unique);
    }
}

TEST(MinimalSop, ParityTermsAreSortedByLiterals)
{
    const auto sop = minimalSop(0x6996, 3, {'A', 'B', 'C'});
    EXPECT_EQ(sop.formula, "abcQ+abCq+aBcq+aBCQ+Abcq+AbCQ+ABcQ+ABCq");
}

TEST(MinimalSop, IgnoresRowsBeyondTheTableAndRejectsBadSizes)
{
    EXPECT_EQ(minimalSop(0xFF0C, 1, {'D', ' ', ' '}).formula, "d");
    EXPECT_THROW(minimalSop(1, 0, {'D', ' ', ' '}), std::invalid_argument);
    EXPECT_THROW(minimalSop(1, 4, {'D', ' ', ' '}), std::invalid_argument);
}

}  // namespace
