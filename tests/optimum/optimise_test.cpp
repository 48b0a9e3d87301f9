// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/optimum/triggers.h"
#include "tools/generators/optimum/optimum.h"

namespace trig::optimum {
// Tests the search for the cheapest coding against a reference that tries everything. The
// reference picks one allowed vector per row in every possible way, mapOf splits each pick into
// one map per base input, and SopCache prices the maps through minimalSop. Hand-made cases pin
// known answers and random problems widen the range. Trigger pairs too large to enumerate have
// their formulas read back into maps and compared with codings that differ in one or two rows. The
// reference takes its costs from minimalSop, so it tests the choice of coding and not the
// minimisation of a single map.
void PrintTo(const Cost& c, std::ostream* os) { *os << c.literals << " literals, " << c.terms << " terms"; }
}  // namespace trig::optimum

namespace {

using namespace trig::optimum;
using optimum_test::problemFor;
using optimum_test::trigger;

// Collects one base input over all rows into a map whose bit r is that input's value in row r.
// Input 0 is the most significant bit of a vector: with two base inputs, vector 2 (binary 10) sets
// input 0 and clears input 1.
std::uint16_t mapOf(const Problem& p, const std::vector<int>& vectorPerRow, int input)
{
    std::uint16_t f = 0;
    for (std::size_t r = 0; r < vectorPerRow.size(); ++r)
        if ((vectorPerRow[r] >> (p.baseInputs - 1 - input) & 1) != 0) f |= static_cast<std::uint16_t>(1u << r);
    return f;
}

class SopCache {
public:
    // One slot for each possible map: n inputs and q give 2^(n+1) rows, hence 2^(2^(n+1)) maps,
    // which is 16, 256 or 65536 for n = 1, 2, 3. Only a reference to the problem is kept, so the
    // problem must outlive the cache.
    explicit SopCache(const Problem& p) : p_(p), cache_(std::size_t{1} << (1 << (p.synthInputs + 1))) {}
    // Minimises a map on first use and reuses the result afterwards. The vector is never resized,
    // so returned references stay valid as long as the cache does.
    const Sop& operator()(std::uint16_t f)
    {
        if (!cache_[f]) cache_[f] = minimalSop(f, p_.synthInputs, p_.letters);
        return *cache_[f];
    }

private:
    const Problem& p_;
    std::vector<std::optional<Sop>> cache_;
};

// The verdict by trying every coding variant in turn; in `zeroCost` the
// cheapest of those with a constant-0 map, if any.
Result plainEnumeration(const Problem& p, std::optional<Cost>* zeroCost = nullptr)
{
    Result out;
    const int rows = static_cast<int>(p.allowed.size());
    std::vector<std::vector<int>> choices(rows);
    for (int r = 0; r < rows; ++r)
        for (int v = 0; v < 8; ++v)
            if ((p.allowed[r] >> v & 1) != 0) choices[r].push_back(v);
    // A row without choices ends the search here, because the loop below reads choices[r][0] for
    // every row. The cost and *zeroCost are left as they were.
    for (const auto& c : choices)
        if (c.empty()) {
            out.verdict = Verdict::NoVariant;
            return out;
        }

    SopCache sop(p);
    std::vector<int> digit(rows, 0), vec(rows);
    bool anyWritable = false, optimumHasZero = false, optimumAmbiguous = false;
    int optimalCount = 0;
    std::optional<Cost> best;
    std::vector<int> bestVectors;
    while (true) {
        for (int r = 0; r < rows; ++r) vec[r] = choices[r][digit[r]];
        Cost cost;
        bool zero = false, ambiguous = false;
        for (int k = 0; k < p.baseInputs; ++k) {
            const std::uint16_t f = mapOf(p, vec, k);
            // Costs add up per input, so equal maps are paid for separately: T from JK uses t for
            // both inputs and costs {2, 2}.
            cost += sop(f).cost;
            zero = zero || f == 0;
            ambiguous = ambiguous || !sop(f).unique;
        }
        anyWritable = anyWritable || !zero;
        // Records the cheapest variant with a constant-0 map even when it is not the optimum, so
        // this comparison stays apart from the one for the best cost.
        if (zero && zeroCost && (!*zeroCost || cost < **zeroCost)) *zeroCost = cost;
        // A strictly cheaper variant restarts the count and both flags. An equal one adds to them,
        // so the flags speak for all variants of the least cost and not just the first one found.
        if (!best || cost < *best) {
            best = cost;
            optimalCount = 1;
            optimumHasZero = zero;
            optimumAmbiguous = ambiguous;
            bestVectors = vec;
        } else if (cost == *best) {
            ++optimalCount;
            optimumHasZero = optimumHasZero || zero;
            optimumAmbiguous = optimumAmbiguous || ambiguous;
        }
        // Counts like an odometer with row 0 as the fastest digit: a digit that reaches its number
        // of choices returns to 0 and carries into the next row. With 2 and 3 choices the order is
        // (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). A carry out of the last row means that every
        // variant has been seen.
        int r = 0;
        while (r < rows && ++digit[r] == static_cast<int>(choices[r].size())) digit[r++] = 0;
        if (r == rows) break;
    }
    out.cost = *best;
    // The order of these tests matters. NoVariant wins when each variant has some constant-0 map,
    // and NeedsZero comes before Tie, so one constant-0 map among several equally cheap optima
    // already decides the verdict.
    if (!anyWritable) out.verdict = Verdict::NoVariant;
    else if (optimumHasZero) out.verdict = Verdict::NeedsZero;
    else if (optimalCount > 1 || optimumAmbiguous) out.verdict = Verdict::Tie;
    else {
        out.verdict = Verdict::Unique;
        // Formulas are filled in only for a unique optimum; under the other verdicts they stay
        // empty, and expectSame relies on that.
        for (int k = 0; k < p.baseInputs; ++k) out.formulas[k] = sop(mapOf(p, bestVectors, k)).formula;
    }
    return out;
}

const char* name(Verdict v)
{
    switch (v) {
    case Verdict::Unique: return "Unique";
    case Verdict::Tie: return "Tie";
    case Verdict::NeedsZero: return "NeedsZero";
    case Verdict::NoVariant: return "NoVariant";
    }
    return "?";
}

// Compares verdict, cost and formulas. The reference sets neither a reason nor a search space, so
// a reason is only required to be non-empty when the verdict is not Unique.
void expectSame(const Result& got, const Result& want)
{
    EXPECT_STREQ(name(got.verdict), name(want.verdict));
    EXPECT_EQ(got.cost, want.cost);
    EXPECT_EQ(got.formulas, want.formulas);
    if (got.verdict != Verdict::Unique) {
        EXPECT_FALSE(got.reason.empty());
    }
}

// Labels a failing problem with its sizes and its row masks in decimal, enough to rebuild it by
// hand.
std::string describe(const Problem& p)
{
    std::string s = "n=" + std::to_string(p.synthInputs) + " m=" + std::to_string(p.baseInputs) + " rows";
    for (auto a : p.allowed) s += " " + std::to_string(a);
    return s;
}

// One expected coding: formulas are listed by base input, and places beyond the last input are
// empty strings.
struct TriggerCase {
    const char* synth;
    const char* base;
    std::array<std::string, 3> formulas;
    Cost cost;
};

TEST(Optimise, FindsTheTextbookCodings)
{
    const TriggerCase cases[] = {
        {"D", "JK", {"d", "D", ""}, {2, 2}},
        {"T", "JK", {"t", "t", ""}, {2, 2}},
        {"JK", "D", {"jQ+Kq", "", ""}, {4, 2}},
        {"D", "RS", {"D", "d", ""}, {2, 2}},
        {"D", "T", {"dQ+Dq", "", ""}, {4, 2}},
        {"JK", "JK", {"j", "k", ""}, {2, 2}},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(std::string(c.synth) + " from " + c.base);
        const Problem p = problemFor(trigger(c.synth), trigger(c.base));
        const Result r = optimise(p);
        EXPECT_STREQ(name(r.verdict), "Unique") << r.reason;
        EXPECT_EQ(r.formulas, c.formulas);
        EXPECT_EQ(r.cost, c.cost);
        expectSame(r, plainEnumeration(p));
    }
}

TEST(Optimise, TriggerTablesSpellTheRowsAsExpected)
{
    // D from JK, row by row: 0->0 allows J=0; 1->0 K=1; 0->1 J=1; 1->1 K=0.
    const Problem p = problemFor(trigger("D"), trigger("JK"));
    // Vector v is 2*J+K. For 0->0 with J=0 the vectors 0 and 1 are allowed, giving mask 0011; for
    // 1->0 with K=1 they are 1 and 3, giving 1010.
    EXPECT_EQ(p.allowed, (std::vector<std::uint8_t>{0b0011, 0b1010, 0b1100, 0b0101}));
    // Each of the four rows allows two vectors, so there are 2*2*2*2 = 16 variants.
    EXPECT_EQ(optimise(p).searchSpace, 16.0);
}

struct Synthetic {
    const char* what;
    int n, m;
    std::vector<std::uint8_t> allowed;
    Verdict verdict;
};

TEST(Optimise, ClassifiesTiesZerosAndImpossibleCodings)
{
    // Bit v of a mask allows vector v. In the case of both inputs in one row, the last row allows
    // vectors 1 and 2, so one input gets its only 1 there and the other stays 0 everywhere.
    const Synthetic cases[] = {
        // Input 2 is forced to 1 everywhere; input 1 is best left 0.
        {"optimum needs a 0", 1, 2, {0b1010, 0b1010, 0b1010, 0b1010}, Verdict::NeedsZero},
        {"input 1 can never be 1", 1, 2, {0b0011, 0b0011, 0b0011, 0b0011}, Verdict::NoVariant},
        {"both inputs only in one row", 1, 2, {0b0001, 0b0001, 0b0001, 0b0110}, Verdict::NoVariant},
        {"a row without any vector", 1, 1, {0b01, 0b00, 0b10, 0b10}, Verdict::NoVariant},
        // Q or D (inverted): two variants of one literal each.
        {"two optimal variants", 1, 1, {0b10, 0b11, 0b11, 0b01}, Verdict::Tie},
        // The cyclic function: one variant, two minimal formulas.
        {"one map, two formulas", 2, 1, {2, 2, 2, 1, 1, 2, 2, 2}, Verdict::Tie},
        {"d+q", 1, 1, {0b01, 0b10, 0b10, 0b11}, Verdict::Unique},
    };
    for (const Synthetic& c : cases) {
        SCOPED_TRACE(c.what);
        Problem p;
        p.synthInputs = c.n;
        p.baseInputs = c.m;
        p.allowed = c.allowed;
        p.letters = {'A', 'B', 'C'};
        const Result r = optimise(p);
        EXPECT_STREQ(name(r.verdict), name(c.verdict)) << r.reason;
        if (c.verdict == Verdict::Unique) {
            // Row 0 must be 0, rows 1 and 2 must be 1 and row 3 is free. Setting row 3 to 1 gives
            // a+q at {2, 2}, while 0 would give an exclusive or at {4, 2}. The first letter here
            // is A, hence a.
            EXPECT_EQ(r.formulas[0], "a+q");
        } else {
            EXPECT_EQ(r.formulas, (std::array<std::string, 3>{})) << r.reason;
        }
        // The reference returns before it computes a cost for a row without vectors, so that case
        // is not compared with it.
        if (std::string(c.what) != "a row without any vector") expectSame(r, plainEnumeration(p));
    }
}

// The cheapest coding with a constant-0 map: where the optimum needs one it
// is the optimum itself; none where every coding gives every input a 1.
TEST(CheapestWithZeroMap, SmallProblems)
{
    struct Case {
        const char* what;
        int n, m;
        std::vector<std::uint8_t> allowed;
        std::optional<Cost> cost;
    };
    // The constant 0 costs {0, 0} and the constant 1 costs {0, 1}, one term without literals. The
    // second case therefore expects {0, 0}, although its verdict in the test above is NoVariant.
    const Case cases[] = {
        {"input 1 best left 0, input 2 the constant 1", 1, 2, {0b1010, 0b1010, 0b1010, 0b1010}, Cost{0, 1}},
        {"input 1 never 1", 1, 2, {0b0011, 0b0011, 0b0011, 0b0011}, Cost{0, 0}},
        // Either input may be 0 everywhere if the other is q.
        {"one input carries the rows alone", 1, 2, {0b0001, 0b1110, 0b0001, 0b1110}, Cost{1, 1}},
        {"d+q: the only input must be 1 somewhere", 1, 1, {0b01, 0b10, 0b10, 0b11}, std::nullopt},
        {"a row without any vector", 1, 1, {0b01, 0b00, 0b10, 0b10}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Problem p;
        p.synthInputs = c.n;
        p.baseInputs = c.m;
        p.allowed = c.allowed;
        p.letters = {'A', 'B', 'C'};
        EXPECT_EQ(cheapestWithZeroMap(p), c.cost);
    }
    Problem bad;
    bad.synthInputs = 0;
    EXPECT_THROW(cheapestWithZeroMap(bad), std::invalid_argument);
}

TEST(Optimise, RejectsMalformedProblems)
{
    Problem good;
    good.synthInputs = 1;
    good.baseInputs = 1;
    good.allowed = {1, 2, 3, 1};
    EXPECT_NO_THROW(optimise(good));
    // Each case starts again from the valid problem, so an earlier change cannot be what makes a
    // later one throw.
    Problem p = good;
    p.synthInputs = 4;
    EXPECT_THROW(optimise(p), std::invalid_argument);
    p = good;
    p.baseInputs = 0;
    EXPECT_THROW(optimise(p), std::invalid_argument);
    p = good;
    p.allowed.pop_back();
    EXPECT_THROW(optimise(p), std::invalid_argument);
    p = good;
    p.allowed[2] = 0b100;  // vector 2 does not exist with one base input
    EXPECT_THROW(optimise(p), std::invalid_argument);
}

// Random problems small enough to enumerate, biased towards few choices per
// row so that every verdict turns up.
TEST(Optimise, AgreesWithPlainEnumerationOnRandomProblems)
{
    // The fixed seed repeats the same problems on every run. Taking remainders of the raw
    // generator output keeps them equal across standard libraries too, which the library
    // distributions do not promise.
    std::mt19937 rng(20240611);
    std::map<Verdict, int> seen;
    int unbeatenZeros = 0;
    for (int i = 0; i < 700; ++i) {
        Problem p;
        p.synthInputs = 1 + static_cast<int>(rng() % 3);
        p.baseInputs = 1 + static_cast<int>(rng() % 3);
        p.letters = {'A', 'B', 'C'};
        const int rows = 1 << (p.synthInputs + 1);
        const int vectors = 1 << p.baseInputs;
        double space = 1;
        // Redraws the whole table until it has at most 50000 variants, since the reference visits
        // each one.
        do {
            p.allowed.assign(rows, 0);
            space = 1;
            for (int r = 0; r < rows; ++r) {
                const unsigned roll = rng() % 10;
                // Of ten rolls, five ask for one vector, three for two, one for three and one for
                // all of them.
                const int want = roll < 5 ? 1 : roll < 8 ? 2 : roll < 9 ? 3 : vectors;
                // Repeated draws set no new bit, so the loop counts distinct vectors. The limit to
                // `vectors` is needed for it to end: one base input has two vectors and could
                // never supply three.
                while (std::popcount(static_cast<unsigned>(p.allowed[r])) < std::min(want, vectors))
                    p.allowed[r] |= static_cast<std::uint8_t>(1u << (rng() % vectors));
                space *= std::popcount(static_cast<unsigned>(p.allowed[r]));
            }
        } while (space > 50000);
        SCOPED_TRACE(describe(p));
        const Result got = optimise(p);
        EXPECT_EQ(got.searchSpace, space);
        std::optional<Cost> zeroCost;
        // This call also fills zeroCost, so it has to come before the comparison below. If it
        // stays empty, cheapestWithZeroMap must return nothing as well.
        expectSame(got, plainEnumeration(p, &zeroCost));
        EXPECT_EQ(cheapestWithZeroMap(p), zeroCost);
        ++seen[got.verdict];
        // Where the optimum is shipped, a constant-0 map costs more.
        if (got.verdict == Verdict::Unique && zeroCost) {
            EXPECT_LT(got.cost, *zeroCost);
            ++unbeatenZeros;
        }
    }
    // Guards the test itself: a change to the generator that starves one verdict fails here
    // instead of quietly testing less.
    for (Verdict v : {Verdict::Unique, Verdict::Tie, Verdict::NeedsZero, Verdict::NoVariant})
        EXPECT_GE(seen[v], 5) << name(v) << " too rare to be tested";
    EXPECT_GE(unbeatenZeros, 5) << "unique optima beside codings with a constant-0 map too rare to be tested";
}

// Cost of the coding whose maps are `maps`, and whether it is writable.
Cost codingCost(SopCache& sop, const std::vector<std::uint16_t>& maps)
{
    Cost c;
    for (std::uint16_t f : maps) c += sop(f).cost;
    return c;
}

// Reads a formula back into a map, the way the map check evaluates it.
std::uint16_t evaluate(const std::string& formula, const Problem& p)
{
    const int rows = 1 << (p.synthInputs + 1);
    // The constant 1 is not made of letters, so it is handled before the terms are split; it sets
    // every row, 0xFFFF for sixteen rows.
    if (formula == "1") return static_cast<std::uint16_t>((1u << rows) - 1);
    std::uint16_t f = 0;
    std::size_t start = 0;
    while (start <= formula.size() && !formula.empty()) {
        // Without a further '+', find returns npos and the minimum cuts it to the end of the
        // string. Start then moves one past the size and the loop ends.
        const std::size_t end = std::min(formula.find('+', start), formula.size());
        const std::string term = formula.substr(start, end - start);
        for (int r = 0; r < rows; ++r) {
            bool on = true;
            for (char c : term) {
                int value;
                if (c == 'q' || c == 'Q') value = r & 1;
                else {
                    // Clearing bit 0x20 turns a lower-case letter into upper case, the form in
                    // which p.letters holds it.
                    int k = 0;
                    while (k < p.synthInputs && p.letters[k] != (c & ~0x20)) ++k;
                    EXPECT_LT(k, p.synthInputs) << "unknown literal " << c;
                    // Input k sits at row bit synthInputs - k, above q at bit 0. With two inputs,
                    // the first is bit 2 and the second bit 1.
                    value = r >> (p.synthInputs - k) & 1;
                }
                // Lower case asks for a 1 and upper case for a 0; one unmet literal switches the
                // whole term off for this row.
                if (value != ((c & 0x20) != 0 ? 1 : 0)) on = false;
            }
            if (on) f |= static_cast<std::uint16_t>(1u << r);
        }
        start = end + 1;
    }
    return f;
}

// Every pair of trigger types: enumerate where feasible; elsewhere the
// stored formulas must be a valid coding that no change of one or two rows
// matches or beats.
TEST(Optimise, EveryTriggerPairIsOptimalAndConsistent)
{
    const auto all = optimum_test::allTriggers();
    int enumerated = 0, checkedByNeighbours = 0;
    for (const auto& synth : all) {
        for (const auto& base : all) {
            const Problem p = problemFor(synth, base);
            SCOPED_TRACE(synth.name + " from " + base.name);
            const Result r = optimise(p);
            // Up to two million variants are enumerated in full. Beyond that only a unique verdict
            // has formulas to examine; for the others just the reason is checked.
            if (r.searchSpace <= 2e6) {
                expectSame(r, plainEnumeration(p));
                ++enumerated;
                continue;
            }
            if (r.verdict != Verdict::Unique) {
                EXPECT_FALSE(r.reason.empty());
                continue;
            }
            ++checkedByNeighbours;
            SopCache sop(p);
            std::vector<std::uint16_t> maps(p.baseInputs);
            for (int k = 0; k < p.baseInputs; ++k) {
                maps[k] = evaluate(r.formulas[k], p);
                // Minimising the map read back from a formula must give the same text, which shows
                // that the formula is the minimal one for its own map.
                EXPECT_EQ(sop(maps[k]).formula, r.formulas[k]);
                EXPECT_TRUE(sop(maps[k]).unique);
            }
            EXPECT_EQ(codingCost(sop, maps), r.cost);
            const int rows = static_cast<int>(p.allowed.size());
            std::vector<int> vec(rows);
            for (int row = 0; row < rows; ++row) {
                // Undoes mapOf by gathering bit `row` of each map into a vector, with input 0
                // again the most significant bit.
                for (int k = 0; k < p.baseInputs; ++k)
                    vec[row] |= (maps[k] >> row & 1) << (p.baseInputs - 1 - k);
                ASSERT_NE(p.allowed[row] >> vec[row] & 1, 0) << "row " << row;
            }
            auto costWith = [&](const std::vector<int>& v) {
                std::vector<std::uint16_t> m(p.baseInputs);
                for (int k = 0; k < p.baseInputs; ++k) m[k] = mapOf(p, v, k);
                return codingCost(sop, m);
            };
            // Starting r2 at r1 includes changes of a single row: when both are equal, the second
            // assignment wins.
            for (int r1 = 0; r1 < rows; ++r1)
                for (int r2 = r1; r2 < rows; ++r2)
                    for (int v1 = 0; v1 < 8; ++v1)
                        for (int v2 = 0; v2 < 8; ++v2) {
                            if ((p.allowed[r1] >> v1 & 1) == 0 || (p.allowed[r2] >> v2 & 1) == 0) continue;
                            std::vector<int> other = vec;
                            other[r1] = v1;
                            other[r2] = v2;
                            // Writing back the present vectors changes nothing and would cost
                            // exactly r.cost, failing the strict comparison below. Strictness is
                            // right for the rest, as a unique optimum has no equal rival.
                            if (other == vec) continue;
                            EXPECT_GT(costWith(other), r.cost) << "rows " << r1 << "," << r2;
                        }
        }
    }
    // Both ways of checking must have been used, or the loop could pass having tested little.
    EXPECT_GT(enumerated, 50);
    EXPECT_GT(checkedByNeighbours, 5);
}

}  // namespace
