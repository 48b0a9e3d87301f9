// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/carno_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using trig::CarnoCheck;
using trig::MapRect;
using trig::MapValues;

namespace trig {
// Tests the check of a typed formula against a Karnaugh map, first as a whole through mapCheck and
// then by its parts. A formula is split at + into terms, a term is read into literal slots, the
// slots become rectangles on the map, and CarnoCheck marks those rectangles and stops at the first
// term that is wrong or superfluous. Maps are drawn as rows of text and turned into MapValues by
// mapOf. In formulas a small letter stands for an input at 1 and a capital for 0, with q as the
// state. The printers here make failed comparisons readable.
void PrintTo(const MapRect& r, std::ostream* os)
{
    *os << "cols " << r.firstCol << ".." << r.lastCol << " rows " << r.firstRow << ".." << r.lastRow;
}
// GoogleTest finds PrintTo by argument-dependent lookup, so both printers have to stay in the
// namespace of the types they print.
void PrintTo(const TermLiteral& l, std::ostream* os) { *os << "(" << l.VarNo << ", " << l.Direct << ")"; }
}  // namespace trig

namespace {

// A map drawn row by row from row 1: the characters of a row are columns
// 1, 2, ..., "0" or "1", "-" for 2. Positions not drawn hold 2.
using Picture = std::vector<std::string>;

// The picture is indexed row first and the map column first: in {"00", "01"} the 1 lands in
// m[1][1], column 2 of row 2. Nothing checks the size, so a picture must not be larger than the
// map.
MapValues mapOf(const Picture& rows)
{
    MapValues m;
    for (auto& column : m) column.fill(2);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            m[c][r] = rows[r][c] == '-' ? 2 : rows[r][c] - '0';
    return m;
}

// Input letters A, B, C: a is x1, b x2, c x3.
std::string lettersFor(int n) { return std::string("ABC").substr(0, static_cast<std::size_t>(n)); }

// Uses the standard letters for n inputs; tests that need other letters or a mismatch between
// letters and inputs call trig::mapCheck directly.
bool check(const std::string& S, const Picture& map, int n) { return trig::mapCheck(S, mapOf(map), n, lettersFor(n)); }

// Three inputs: rows (a, b) and columns (c, q) in the order 00, 01, 11, 10.
const Picture kZero3{"0000", "0000", "0000", "0000"};
const Picture kFull3{"1111", "1111", "1111", "1111"};
// Rows 3 and 4 are those with a = 1, and row 3 alone has a and b both 1. In the same way columns 3
// and 4 have c = 1 and columns 2 and 3 have q = 1.
const Picture kA3{"0000", "0000", "1111", "1111"};
const Picture kAB3{"0000", "0000", "1111", "0000"};
const Picture kAbOrAc3{"0011", "0011", "1111", "0000"};  // ab + Ac, bc its consensus
const Picture kAc3{"0011", "0011", "0000", "0000"};
// B holds in rows 1 and 4, Q in columns 1 and 4, so the term BQ is the four corners: neighbours on
// the Gray-code axes, but four separate cells in the array.
const Picture kBQ3{"1001", "0000", "0000", "1001"};
// One input: rows a, columns q.
const Picture kFull1{"11", "11"};

struct Case {
    const char* why;
    int n;
    Picture map;
    const char* S;
    bool passes;
};

// Uses EXPECT, so one wrong row does not hide the ones after it; the reason and the formula are
// printed with the failure.
void expectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) EXPECT_EQ(check(c.S, c.map, c.n), c.passes) << c.why << ": " << c.S;
}

// ---------------------------------------------------------------- the whole check

TEST(MapCheck, ConstantOne)
{
    // On the smaller maps the positions outside the drawing hold 2, so the constant must be judged
    // only on the cells that n inputs use: 2 x 2 for one, 4 x 2 for two.
    expectCases({
        {"every cell of a 2 x 2 map holds 1, the rest is outside", 1, kFull1, "1", true},
        {"a cell holds 0", 1, {"11", "10"}, "1", false},
        {"a full 4 x 2 map", 2, {"11", "11", "11", "11"}, "1", true},
        {"a full 4 x 4 map", 3, kFull3, "1", true},
        {"half the map holds 0", 3, kA3, "1", false},
    });
}

TEST(MapCheck, ConstantZero)
{
    // The constant 0 is accepted only as the whole formula. On a map without 1s an empty formula
    // or "0+0" leaves nothing uncovered either, yet both have to fail.
    expectCases({
        {"every cell of a 2 x 2 map holds 0, the rest is outside", 1, {"00", "00"}, "0", true},
        {"a cell holds 1", 1, {"00", "01"}, "0", false},
        {"an empty 4 x 2 map", 2, {"00", "00", "00", "00"}, "0", true},
        {"an empty 4 x 4 map", 3, kZero3, "0", true},
        {"one 1 in a corner", 3, {"0000", "0000", "0000", "0001"}, "0", false},
        {"a full map", 3, kFull3, "0", false},
        {"0 is no term beside others", 3, kA3, "a+0", false},
        {"nor on a map without 1s", 3, kZero3, "0+0", false},
        {"no formula is no 0", 3, kZero3, "", false},
        {"no formula on a small map", 1, {"00", "00"}, "", false},
    });
}

// Each formula fails on a map where its cells alone would pass: a map
// without 1s for aa, aA, qQ and Bcb (which are not recognised either), the
// map of a+b for a++b and that of a for a+.
TEST(MapCheck, SyntaxFaultsFailOnAnyMap)
{
    expectCases({
        {"a variable twice", 3, kZero3, "aa", false},
        {"a variable in both polarities", 3, kZero3, "aA", false},
        {"the state in both polarities", 3, kZero3, "qQ", false},
        {"a repeat further on in the term", 3, kZero3, "Bcb", false},
        {"two + side by side", 3, {"0000", "1111", "1111", "1111"}, "a++b", false},
        {"the same map with one +", 3, {"0000", "1111", "1111", "1111"}, "a+b", true},
        {"a final +", 3, kA3, "a+", false},
        {"the same map without the final +", 3, kA3, "a", true},
        {"one variable in two terms is no fault", 1, kFull1, "a+A", true},
    });
}

TEST(MapCheck, LeadingPlusFailsWhateverTheMap)
{
    // On kA3 the term a alone would be right, so here the plus by itself causes the failure.
    // formulaSyntaxOk lets "+a" through, as its table shows; the empty first term is what gets
    // refused later, as a mismatch.
    for (const Picture& map : {kZero3, kA3, kFull3}) EXPECT_FALSE(check("+a", map, 3));
    EXPECT_FALSE(check("+a", kFull1, 1));
    EXPECT_FALSE(check("+", kZero3, 3));
}

TEST(MapCheck, RedundantTerms)
{
    // A term must cover some 1 that no other term covers. On kAbOrAc3 the term bc takes columns 3
    // and 4 of rows 2 and 3: row 2 already belongs to Ac and row 3 to ab, so it adds nothing
    // wherever it stands. In ab+aB each term has a row of its own, which is enough, though the
    // single term a would be shorter.
    expectCases({
        {"a term twice", 3, kA3, "a+a", false},
        {"the second term inside the first", 3, kA3, "a+ab", false},
        {"the first term inside the rest", 3, kA3, "ab+a", false},
        {"irredundant, not minimal", 3, kA3, "ab+aB", true},
        {"two terms of a consensus", 3, kAbOrAc3, "ab+Ac", true},
        {"the consensus added", 3, kAbOrAc3, "ab+Ac+bc", false},
        {"the consensus in between", 3, kAbOrAc3, "ab+bc+Ac", false},
        {"the consensus first", 3, kAbOrAc3, "bc+ab+Ac", false},
    });
}

// Literals in any other order than x1, x2, x3, q make a term that the
// check does not recognise: refused on every map, also on one without 1s,
// where covering nothing would have passed.
TEST(MapCheck, TermsOutOfCanonicalOrderAreRefused)
{
    // The order rule applies inside a term, not between terms: Bq+a passes while qB+a fails on the
    // same map. Bq is needed there for the 1 in row 1, column 2, which a does not reach.
    expectCases({
        {"alone on a map without 1s", 3, kZero3, "ba", false},
        {"alone on a map without 1s", 3, kZero3, "qa", false},
        {"Q-bar c on a map without 1s", 3, kZero3, "Qc", false},
        {"Q-bar c on the map of c Q-bar", 3, {"0001", "0001", "0001", "0001"}, "Qc", false},
        {"c Q-bar in order on its map", 3, {"0001", "0001", "0001", "0001"}, "cQ", true},
        {"an empty term alone", 3, kZero3, "+", false},
        {"alone, leaving the 1s uncovered", 3, kAB3, "ba", false},
        {"alone, leaving the 1s uncovered", 3, kA3, "qa", false},
        {"the same terms in order", 3, kAB3, "ab", true},
        {"beside a term, after it", 3, kAB3, "ab+ba", false},
        {"beside a term, before it", 3, kAB3, "ba+ab", false},
        {"beside a term", 3, kA3, "a+qa", false},
        {"an ordering of a+Bq", 2, {"01", "00", "11", "11"}, "Bq+a", true},
        {"its literals reordered", 2, {"01", "00", "11", "11"}, "qB+a", false},
    });
}

TEST(MapCheck, TermsOnCellsNotHolding1)
{
    // A cell holding 2 may not be covered, but need not be either. In the map ending in "1-" the
    // term a takes in that cell and fails, while ab+aBQ covers row 3 and only the first cell of
    // row 4, and passes.
    expectCases({
        {"the four corners as four cells", 3, kBQ3, "BQ", true},
        {"a 1 beside the corners", 3, {"1001", "0000", "0000", "1101"}, "BQ", false},
        {"a corner holding 0", 3, {"1001", "0000", "0000", "1000"}, "BQ", false},
        {"one rectangle", 3, kAc3, "Ac", true},
        {"a term on one 0 among 1s", 3, {"0000", "0000", "1111", "1110"}, "a", false},
        {"the same 1s covered around the 0", 3, {"0000", "0000", "1111", "1110"}, "ab+aBq+aC", true},
        {"a term on a cell without a value", 2, {"00", "00", "11", "1-"}, "a", false},
        {"the same 1s covered beside it", 2, {"00", "00", "11", "1-"}, "ab+aBQ", true},
        {"every 1 covered, one row per input", 2, {"01", "01", "10", "10"}, "Aq+aQ", true},
        {"a 1 left uncovered", 2, {"01", "01", "10", "10"}, "Aq", false},
    });
}

// Input letters name only the inputs 1..n; bytes outside A to Z are no
// letters, whatever their case in some code page.
TEST(MapCheck, OddLettersAndCharacters)
{
    // With one input the letters "AB" still offer only a, so b is an unknown character although it
    // is in the string.
    const MapValues zero1 = mapOf({"00", "00"});
    const MapValues a1 = mapOf({"00", "11"});
    EXPECT_FALSE(trig::mapCheck("b", zero1, 1, "AB")) << "b names no input of the map";
    EXPECT_TRUE(trig::mapCheck("0", zero1, 1, "AB"));
    EXPECT_TRUE(trig::mapCheck("a", a1, 1, "AB"));
    EXPECT_FALSE(trig::mapCheck("a+b", a1, 1, "AB"));
    // q is recognised without being among the input letters, so one letter is enough for a formula
    // that uses only a and q.
    EXPECT_TRUE(trig::mapCheck("Aq", mapOf({"0110", "0110", "0000", "0000"}), 3, "A")) << "fewer letters than inputs";
    EXPECT_TRUE(trig::mapCheck("jKq", mapOf({"0000", "0000", "0000", "0110"}), 3, "JKC"));

    // In code page 1251 these two bytes are one letter in both cases. Folding them would make the
    // term look like a variable used twice, so the syntax step has to accept them and leave the
    // refusal to the map check.
    EXPECT_TRUE(trig::formulaSyntaxOk("\xE0\xC0")) << "no case folding of 1251 letters";
    EXPECT_FALSE(check("\xE0\xC0", kZero3, 3)) << "and no literal either";
    EXPECT_FALSE(check("\xD0\xAF", kA3, 3));
    EXPECT_FALSE(check("a+\xD0\xAF", kA3, 3));
    EXPECT_FALSE(check("a1+a", kA3, 3));
}

TEST(MapCheck, InputCountOutsideTheLayoutsFails)
{
    // Only one, two and three inputs have a map layout. Four letters are passed so that the count,
    // not a lack of letters, is what gets refused.
    for (const int n : {0, -1, 4}) EXPECT_FALSE(trig::mapCheck("a", mapOf(kA3), n, "ABCD")) << n;
}

// The minterm of map position (column, row) with three inputs.
std::string minterm(int col, int row)
{
    // Gray-code order of the axes, with the 1-based position shifted down by one. Column 4, row 2
    // gives rows "01" and cols "10", hence AbcQ.
    const char* gray[] = {"00", "01", "11", "10"};
    const std::string rows = gray[row - 1], cols = gray[col - 1];
    std::string t;
    t += rows[0] == '1' ? 'a' : 'A';
    t += rows[1] == '1' ? 'b' : 'B';
    t += cols[0] == '1' ? 'c' : 'C';
    t += cols[1] == '1' ? 'q' : 'Q';
    return t;
}

// Longer than anything typed: every minterm is irredundant, but the covers
// hold ten terms and an eleventh fails the check.
TEST(MapCheck, TenTermsAtMost)
{
    // Formula and map grow together, so every 1 is covered exactly once and only the number of
    // terms can make the check fail. Index 10 gives column 3, row 3 and adds abcq as the eleventh
    // term.
    for (const int terms : {9, 10, 11, 16}) {
        std::string S;
        Picture map = kZero3;
        for (int i = 0; i < terms; ++i) {
            const int col = i % 4 + 1, row = i / 4 + 1;
            S += (i ? "+" : "") + minterm(col, row);
            map[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = '1';
        }
        EXPECT_EQ(check(S, map, 3), terms <= trig::kTermCoverSlots) << terms << " terms: " << S;
    }
}

TEST(MapCheck, LongInput)
{
    // The text grows by two characters a turn and ends at 301. Its second a already repeats the
    // first, so it must fail however long it is.
    std::string repeated = "a";
    while (repeated.size() < 300) repeated += "+a";
    EXPECT_FALSE(check(repeated, kA3, 3));

    std::string manyPlus(100, '+');
    EXPECT_FALSE(check(manyPlus, kZero3, 3));
    EXPECT_FALSE(check("a" + manyPlus + "b", kZero3, 3));

    // A term is read by its first four characters.
    EXPECT_TRUE(check("abcq\xC0\xC1\xC2", {"0000", "0000", "0010", "0000"}, 3));
    // The leading byte leaves the first slot empty and pushes q past the fourth character. The
    // literal is split in two because a hex escape would otherwise take in a, b and c as further
    // digits.
    EXPECT_FALSE(check("\xC0" "abcq", {"0000", "0000", "0010", "0000"}, 3));
}

// ---------------------------------------------------------------- its parts

TEST(FormulaSyntax, Table)
{
    struct Row {
        const char* S;
        bool ok;
    };
    // A character may occur once per term whatever its case, and this holds for non-letters too,
    // as "11" shows; repeats across terms are fine. A single leading plus is accepted here, but
    // not a final or a double one. The order of literals is not judged at this step: "ba" is good
    // syntax.
    const Row rows[] = {
        {"a", true},     {"a+b", true},    {"aBcq+Abq", true}, {"+a", true},   {"a+A", true},  {"ba", true},
        {"q+Q", true},   {"aA", false},    {"aa", false},      {"qQ", false},  {"Qq", false},  {"abA", false},
        {"Ab+cC", false}, {"a++b", false}, {"a+", false},      {"+", false},   {"++a", false}, {"11", false},
    };
    for (const Row& r : rows) EXPECT_EQ(trig::formulaSyntaxOk(r.S), r.ok) << r.S;
}

TEST(TermLiterals, ReadInTypedOrder)
{
    using L = trig::TermLiteralSlots;
    // Each slot is a pair of variable number and polarity, filled by position in the text: the
    // first three inputs are 1 to 3, q is 4, and a capital gives polarity 0.
    EXPECT_EQ(trig::termLiterals("aBcQ", 3, "ABC"), (L{{{1, 1}, {2, 0}, {3, 1}, {4, 0}}}));
    EXPECT_EQ(trig::termLiterals("qA", 3, "ABC"), (L{{{4, 1}, {1, 0}, {}, {}}}));
    EXPECT_EQ(trig::termLiterals("Jk", 2, "JK"), (L{{{1, 0}, {2, 1}, {}, {}}}));
    // A character that is no literal keeps its place as an empty slot, so b stays in the third
    // slot instead of moving up. This gap is what later tells "a1b" from "ab".
    EXPECT_EQ(trig::termLiterals("c1b", 2, "ABC"), (L{{{}, {}, {2, 1}, {}}})) << "no input 3, no literal 1";
    // Only four slots exist, so the fifth character is dropped even though it would be a valid
    // literal.
    EXPECT_EQ(trig::termLiterals("abcqA", 3, "ABC"), (L{{{1, 1}, {2, 1}, {3, 1}, {4, 1}}}));
    EXPECT_EQ(trig::termLiterals("", 3, "ABC"), L{});
}

// Keeps the tests independent of the order in which termRectangles returns its results. The
// rectangles of one term start at different cells, so the first column and row are enough to fix
// an order.
std::vector<MapRect> sorted(std::vector<MapRect> rects)
{
    std::sort(rects.begin(), rects.end(), [](const MapRect& x, const MapRect& y) {
        return std::tie(x.firstCol, x.firstRow) < std::tie(y.firstCol, y.firstRow);
    });
    return rects;
}

TEST(TermRectangles, OnTheGrayAxes)
{
    struct Row {
        int n;
        const char* term;
        std::vector<MapRect> rects;  // by first column, then first row
    };
    // The four numbers are first and last column, then first and last row. A rectangle never wraps
    // round an edge: bQ holds in rows 2 and 3 of columns 1 and 4 and therefore comes out as two
    // rectangles, and BQ as four.
    const std::vector<Row> rows = {
        {3, "BQ", {{1, 1, 1, 1}, {1, 1, 4, 4}, {4, 4, 1, 1}, {4, 4, 4, 4}}},
        {3, "Ac", {{3, 4, 1, 2}}},
        {3, "a", {{1, 4, 3, 4}}},
        {3, "A", {{1, 4, 1, 2}}},
        {3, "b", {{1, 4, 2, 3}}},
        {3, "B", {{1, 4, 1, 1}, {1, 4, 4, 4}}},
        {3, "c", {{3, 4, 1, 4}}},
        {3, "C", {{1, 2, 1, 4}}},
        {3, "q", {{2, 3, 1, 4}}},
        {3, "Q", {{1, 1, 1, 4}, {4, 4, 1, 4}}},
        {3, "abcq", {{3, 3, 3, 3}}},
        {3, "ABCQ", {{1, 1, 1, 1}}},
        {3, "aBcQ", {{4, 4, 4, 4}}},
        {3, "AbCq", {{2, 2, 2, 2}}},
        {3, "bQ", {{1, 1, 2, 3}, {4, 4, 2, 3}}},
        {2, "aB", {{1, 2, 4, 4}}},
        {2, "b", {{1, 2, 2, 3}}},
        {2, "B", {{1, 2, 1, 1}, {1, 2, 4, 4}}},
        {2, "q", {{2, 2, 1, 4}}},
        {2, "BQ", {{1, 1, 1, 1}, {1, 1, 4, 4}}},
        {1, "a", {{1, 2, 2, 2}}},
        {1, "A", {{1, 2, 1, 1}}},
        {1, "Aq", {{2, 2, 1, 1}}},
        {1, "Q", {{1, 1, 1, 2}}},
        // A character that is no literal leaves an empty slot: after the
        // literals it changes nothing, before them nothing is recognised.
        {3, "a1", {{1, 4, 3, 4}}},
        {3, "1a", {}},
        {3, "a1b", {}},
        {3, "ba", {}},
        {3, "qa", {}},
        {3, "cb", {}},
        {3, "aa", {}},
        {3, "", {}},
        {3, "1", {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(sorted(trig::termRectangles(trig::termLiterals(r.term, r.n, lettersFor(r.n)), r.n)), r.rects)
            << r.n << " inputs, " << r.term;
}

TEST(TermRectangles, LiteralsTheMapDoesNotCarry)
{
    using L = trig::TermLiteralSlots;
    // Variable 3 gives nothing on a map of two inputs, although such a map has q. The number of q
    // therefore does not follow directly after the inputs, and code that builds slots by hand must
    // not assume it does.
    EXPECT_TRUE(trig::termRectangles(L{{{3, 1}, {}, {}, {}}}, 2).empty());
    EXPECT_TRUE(trig::termRectangles(L{{{2, 1}, {}, {}, {}}}, 1).empty());
    EXPECT_TRUE(trig::termRectangles(L{{{5, 1}, {}, {}, {}}}, 3).empty());
    EXPECT_TRUE(trig::termRectangles(L{{{1, 1}}}, 0).empty());
}

TEST(CheckCarno, MarksOnlyRectanglesOfOnes)
{
    // Both calls belong to the same term, so their marks add up in the first cover. The 1s in rows
    // 2 and 3 were not asked for and stay 0 there.
    const MapValues map = mapOf({"1100", "1000", "1-00", "1111"});
    CarnoCheck check(map);
    check.CheckCarno(1, 2, 1, 1);
    check.CheckCarno(1, 4, 4, 4);
    EXPECT_FALSE(check.TermMismatch);
    EXPECT_EQ(check.TermCover[0], mapOf({"1100", "0000", "0000", "1111"}));

    struct Rect {
        const char* why;
        MapRect rect;
    };
    // Each rectangle includes at least one cell holding 1. The cover must nevertheless stay empty,
    // so a rectangle has to be checked completely before any of it is marked.
    const Rect refused[] = {
        {"one 0 among 1s", {1, 2, 1, 2}},
        {"a cell without a value", {1, 2, 3, 3}},
        {"off the map", {4, 5, 4, 4}},
        {"before the map", {0, 1, 1, 1}},
    };
    for (const Rect& r : refused) {
        CarnoCheck c(map);
        c.CheckCarno(r.rect.firstCol, r.rect.lastCol, r.rect.firstRow, r.rect.lastRow);
        EXPECT_TRUE(c.TermMismatch) << r.why;
        EXPECT_EQ(c.TermCover[0], MapValues{}) << r.why;
        // Once a mismatch is found nothing more is marked.
        c.CheckCarno(1, 1, 1, 4);
        // Column 1 holds 1 in all four rows, so without the earlier mismatch this second call
        // would have marked it.
        EXPECT_EQ(c.TermCover[0], MapValues{}) << r.why;
    }
}

// The check term by term: where it stops and why.
TEST(CheckCarnoInclude, WhereTheCheckStops)
{
    // The reasons for stopping: a term not recognised or on a cell without a 1, a term lying
    // within what is already covered by one term, and a term whose addition leaves one of the
    // terms without a 1 of its own.
    enum Flag { None, Mismatch, InsideTerm, Redundant };
    struct Row {
        Picture map;
        std::vector<const char*> terms;
        int stopsAt;  // 0: every term passes
        Flag flag;
    };
    // The order decides the reason: ab after a lies inside it, while a after ab is sound in itself
    // but makes ab superfluous. With bc first, bc and ab can stand together, and only Ac as the
    // third term takes away the last 1 that bc had alone.
    const std::vector<Row> rows = {
        {kA3, {"a", "ab"}, 2, InsideTerm},
        {kA3, {"a", "a"}, 2, InsideTerm},
        {kA3, {"ab", "a"}, 2, Redundant},
        {kA3, {"ab", "aB"}, 0, None},
        {kAbOrAc3, {"ab", "Ac", "bc"}, 3, Redundant},
        {kAbOrAc3, {"bc", "ab", "Ac"}, 3, Redundant},
        {kAB3, {"ab", "ba"}, 2, Mismatch},  // not recognised
        {kAB3, {"ba", "ab"}, 1, Mismatch},
        {kAB3, {"ba"}, 1, Mismatch},
        {kZero3, {"ba"}, 1, Mismatch},
        {kA3, {"a", "b"}, 2, Mismatch},
        {kA3, {"B", "a"}, 1, Mismatch},
        {kFull3, {"a", "A"}, 0, None},
        {kFull3, {"", "a"}, 1, Mismatch},
    };
    for (const Row& r : rows) {
        const MapValues map = mapOf(r.map);
        CarnoCheck check(map);
        int stopped = 0;
        // The terms go in one by one in typed order, and the loop ends at the first refusal,
        // because the flags and TermNo then describe that term.
        for (std::size_t i = 0; i < r.terms.size() && !stopped; ++i)
            if (!check.checkTerm(r.terms[i], 3, "ABC")) stopped = static_cast<int>(i) + 1;
        const std::string what = r.terms.front() + std::string(" ...");
        EXPECT_EQ(stopped, r.stopsAt) << what;
        // TermNo moves on only after a term has passed. It stays at the number of the refused
        // term, or ends one past the last when all pass.
        EXPECT_EQ(check.TermNo, stopped ? stopped : static_cast<int>(r.terms.size()) + 1) << what;
        EXPECT_EQ(check.TermMismatch, r.flag == Mismatch) << what;
        EXPECT_EQ(check.TermInsideTerm, r.flag == InsideTerm) << what;
        EXPECT_EQ(check.TermRedundant, r.flag == Redundant) << what;
    }
}

TEST(CheckCarnoInclude, CoverOfEachTerm)
{
    const MapValues map = mapOf(kFull3);
    CarnoCheck check(map);
    ASSERT_TRUE(check.checkTerm("BQ", 3, "ABC"));
    ASSERT_TRUE(check.checkTerm("Ac", 3, "ABC"));
    // Each slot holds the whole cover of its own term, including shared cells: column 4 of row 1
    // is marked in both.
    EXPECT_EQ(check.TermCover[0], mapOf({"1001", "0000", "0000", "1001"}));
    EXPECT_EQ(check.TermCover[1], mapOf({"0011", "0011", "0000", "0000"}));
    EXPECT_EQ(check.TermCover[2], MapValues{}) << "the slot after the last term";
    // The two terms together mark 7 of the 16 cells. Passing checkTerm says only that the terms so
    // far are sound, so full coverage has to be asked separately once the last one is in.
    EXPECT_FALSE(check.coversEveryOne());
}

}  // namespace
