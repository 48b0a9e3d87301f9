// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/ctp.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/workbook/test_width.h"

namespace {

using trig::DrawOp;
using trig::DrawPlan;

// A state with n synthesised inputs J, K, C and m base inputs R*, S, E
// (marks 1, 2, 3 on the base side, 0, 3, 0 on the synthesised side).
trig::ExerciseState stateFor(int n, int m)
{
    // All three names and marks are filled in whatever n and m are, so the two counts alone tell a
    // small table from a large one. A test can therefore ask for a column beyond the counts and
    // still find a name behind it.
    trig::ExerciseState s;
    s.SynthInputCount = n;
    s.BaseInputCount = m;
    s.CurrentTrigger.SynthInputs = {"J ", "K ", "C "};
    s.CurrentTrigger.BaseInputs = {"R*", "S ", "E "};
    s.SynthInputMarks = {0, 3, 0};
    s.BaseInputMarks = {1, 2, 3};
    return s;
}

TEST(CtpGeometry, SizesWidthsAndPlaces)
{
    // The expected numbers hang together as follows. There are n + m + 2 columns and 2^(n+1) + 1
    // rows, header included. The width is the column widths plus 1 px per column plus 4, and the
    // height is 25 px per row plus 4. For n 1, m 1 that is 340 + 4 + 4 = 348 and 5 * 25 + 4 = 129.
    // Left is (800 - 348) / 2 = 226, and top is (550 - 50 - 129) / 2 = 185, rounded down. On the
    // 800 px page the same sum gives 260 for 9 rows, so the limit 474 - 4 - 229 = 241 wins.
    struct Case { int n, m, pageW, pageH, cols, rows, width, height, left, top; std::vector<int> widths; };
    for (const Case& c : {
             Case{1, 1, 800, 550, 4, 5, 348, 129, 226, 185, {50, 50, 90, 150}},
             Case{1, 2, 800, 550, 5, 5, 499, 129, 150, 185, {50, 50, 90, 150, 150}},
             Case{1, 3, 800, 550, 6, 5, 650, 129, 75, 185, {50, 50, 90, 150, 150, 150}},
             Case{2, 1, 800, 550, 5, 9, 399, 229, 200, 135, {50, 50, 50, 90, 150}},
             Case{2, 2, 800, 550, 6, 9, 550, 229, 125, 135, {50, 50, 50, 90, 150, 150}},
             Case{2, 3, 800, 550, 7, 9, 701, 229, 49, 135, {50, 50, 50, 90, 150, 150, 150}},
             Case{3, 1, 800, 550, 6, 17, 450, 429, 175, 35, {50, 50, 50, 50, 90, 150}},
             Case{3, 2, 800, 550, 7, 17, 601, 429, 99, 35, {50, 50, 50, 50, 90, 150, 150}},
             Case{3, 3, 800, 550, 8, 17, 752, 429, 24, 35, {50, 50, 50, 50, 90, 150, 150, 150}},
             // A tall page: centred where that stays above the buttons at
             // 474, else ending 4 px above them.
             Case{1, 1, 800, 700, 4, 5, 348, 129, 226, 260, {50, 50, 90, 150}},
             Case{2, 2, 800, 800, 6, 9, 550, 229, 125, 241, {50, 50, 50, 90, 150, 150}},
             Case{3, 3, 800, 700, 8, 17, 752, 429, 24, 41, {50, 50, 50, 50, 90, 150, 150, 150}},
             // Too small a page: left goes negative (truncated toward
             // zero), the top stays on the page.
             Case{3, 3, 601, 400, 8, 17, 752, 429, -75, 0, {50, 50, 50, 50, 90, 150, 150, 150}},
         }) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", m " << c.m << " on " << c.pageW << "x" << c.pageH);
        const trig::CtpGeometry g = trig::ctpGeometry(c.n, c.m, c.pageW, c.pageH);
        EXPECT_EQ(g.cols, c.cols);
        EXPECT_EQ(g.rows, c.rows);
        // The fixed columns are the synthesised inputs and Q(t). Their contents follow from the
        // row number, so the first column that takes typing is n + 1.
        EXPECT_EQ(g.fixedCols, c.n + 1);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        EXPECT_EQ(g.left, c.left);
        EXPECT_EQ(g.top, c.top);
        EXPECT_EQ(g.colWidths, c.widths);
    }
}

TEST(CtpClear, EmptiesEveryAnswer)
{
    // Three inputs give the longest table, 16 rows. Filling index 15 and the third base input as
    // well as the first cell catches a clear that stops early.
    trig::ExerciseState s = stateFor(3, 3);
    s.CTPNextAnswers[15] = "x";
    s.CTPAnswers[2][15] = "b1+b2";
    s.CTPAnswers[0][0] = "1";
    trig::clearCTPAnswers(s);
    // These loops walk the whole arrays rather than the part the current counts use, so entries
    // left over from a larger table must go too.
    for (const auto& e : s.CTPNextAnswers) EXPECT_TRUE(e.empty());
    for (const auto& column : s.CTPAnswers)
        for (const auto& e : column) EXPECT_TRUE(e.empty());
}

// The single text of a cell's plan, or "" when the plan draws nothing.
std::string cellText(trig::ExerciseState& s, int col, int row, int colCount)
{
    // The rectangle is arbitrary because only the text is returned. Use this for cells drawn as
    // one piece: an expression or a marked header gives several operations and fails the size
    // check. That check is an EXPECT because gtest's fatal ASSERT macros need a function returning
    // void.
    const DrawPlan plan = trig::dgCTPDrawCell(s, col, row, {0, 0, 50, 25}, colCount, testWidth);
    if (plan.empty()) return "";
    EXPECT_EQ(plan.size(), 1u) << col << ", " << row;
    return plan[0].text;
}

TEST(CtpDrawCell, InputAndStateColumnsReadTheRowNumberInBinary)
{
    // Each string: the row's input columns then Q(t); row r shows r - 1.
    struct Case { int n; int row; std::string bits; };
    // The leftmost column holds the highest bit. With n 2, row 6 shows 5 = 101, which is J 1, K 0,
    // Q(t) 1.
    for (const Case& c : {Case{1, 1, "00"}, Case{1, 2, "01"}, Case{1, 3, "10"}, Case{1, 4, "11"},
                          Case{2, 1, "000"}, Case{2, 6, "101"}, Case{2, 7, "110"}, Case{2, 8, "111"},
                          Case{3, 1, "0000"}, Case{3, 6, "0101"}, Case{3, 11, "1010"}, Case{3, 16, "1111"}}) {
        trig::ExerciseState s = stateFor(c.n, 1);
        std::string bits;
        // The loop runs up to and including n because column n is Q(t). A ColCount of n + 3 is the
        // grid for one base input.
        for (int col = 0; col <= c.n; ++col) bits += cellText(s, col, c.row, c.n + 3);
        EXPECT_EQ(bits, c.bits) << "n " << c.n << ", row " << c.row;
    }
}

TEST(CtpDrawCell, TextsAreCentredAtTheCellTop)
{
    trig::ExerciseState s = stateFor(2, 1);
    // Answers are indexed from 0 and grid rows from 1, with row 0 the header, so index 5 is what
    // row 6 shows.
    s.CTPNextAnswers[5] = "x";
    // The rectangles are left, top, right, bottom. Centring rounds down: "1" in the 50 px cell
    // starts at 100 + (50 - 7) / 2 = 121, and "Q(t+1)" in the 90 px cell at 150 + (90 - 48) / 2 =
    // 171.
    const trig::CellRect narrow{100, 150, 150, 175}, wide{150, 150, 240, 175};
    struct Case { int col, row; trig::CellRect rect; DrawPlan plan; };
    for (const Case& c : {
             // "1" is 7 px wide, "Q(t)" 30, "Q(t+1)" 48, "x" 6.
             Case{0, 6, narrow, {{DrawOp::Text, 121, 150, "1"}}},
             Case{1, 6, narrow, {{DrawOp::Text, 121, 150, "0"}}},
             Case{2, 6, narrow, {{DrawOp::Text, 121, 150, "1"}}},
             Case{2, 0, narrow, {{DrawOp::Text, 110, 150, "Q(t)"}}},
             Case{3, 0, wide, {{DrawOp::Text, 171, 150, "Q(t+1)"}}},
             Case{3, 6, wide, {{DrawOp::Text, 192, 150, "x"}}},
             Case{3, 5, wide, {}},  // not typed yet
         })
        EXPECT_EQ(trig::dgCTPDrawCell(s, c.col, c.row, c.rect, 5, testWidth), c.plan) << c.col << ", " << c.row;
}

TEST(CtpDrawCell, ExcitationEntriesInTheCodedCellStyle)
{
    trig::ExerciseState s = stateFor(1, 2);
    // The first index is the base input less one and the second the row less one. With n 1, input
    // k sits in grid column k + 2, so this entry is read back from column 3, row 3.
    s.CTPAnswers[0][2] = "b1+B2";
    s.CTPAnswers[1][2] = "x";
    s.CTPAnswers[1][3] = "(B3";
    const trig::CellRect rect{300, 50, 450, 75};
    // b1+b2 is 43 px wide: the block starts at 353; text 1 px below the
    // top, the bar 2 px below it, + shown as v one pixel to the right.
    EXPECT_EQ(trig::dgCTPDrawCell(s, 3, 3, rect, 5, testWidth),
              (DrawPlan{{DrawOp::Text, 353, 51, "b"},
                        {DrawOp::Text, 362, 51, "1"},
                        {DrawOp::Text, 370, 51, "v"},
                        {DrawOp::Text, 380, 51, "b"},
                        {DrawOp::Bar, 381, 52, {}},
                        {DrawOp::Text, 389, 51, "2"}}));
    EXPECT_EQ(trig::dgCTPDrawCell(s, 4, 3, rect, 5, testWidth), (DrawPlan{{DrawOp::Text, 372, 51, "x"}}));
    // An unfinished entry is drawn as it stands, since the student sees it while typing. The open
    // bracket counts towards the width: 5 + 9 + 7 = 21 px, so the block starts at 300 + 64 = 364.
    EXPECT_EQ(trig::dgCTPDrawCell(s, 4, 4, rect, 5, testWidth),
              (DrawPlan{{DrawOp::Text, 364, 51, "("},
                        {DrawOp::Text, 369, 51, "b"},
                        {DrawOp::Bar, 370, 52, {}},
                        {DrawOp::Text, 378, 51, "3"}}));
    // The neighbour in row 4 is filled and this cell is not, so a mix-up of columns would show
    // here.
    EXPECT_TRUE(trig::dgCTPDrawCell(s, 3, 4, rect, 5, testWidth).empty());
}

TEST(CtpDrawCell, BaseColumnsOnlyWhereTheGridHasThem)
{
    // Input 2 needs ColCount > n + 3, input 3 ColCount > n + 4; input 1 is
    // always drawn.
    struct Case { int n, colCount; bool input1, input2, input3; };
    // The last case passes a ColCount of 3 although input 1 is in column 5 for n 3. It pins down
    // that input 1 is drawn without a look at ColCount.
    for (const Case& c : {Case{1, 4, true, false, false}, Case{1, 5, true, true, false}, Case{1, 6, true, true, true},
                          Case{2, 5, true, false, false}, Case{2, 6, true, true, false}, Case{2, 7, true, true, true},
                          Case{3, 6, true, false, false}, Case{3, 7, true, true, false}, Case{3, 8, true, true, true},
                          Case{3, 3, true, false, false}}) {
        // The state has three base inputs in each case, so a missing column can come from the
        // ColCount argument alone and not from BaseInputCount.
        trig::ExerciseState s = stateFor(c.n, 3);
        // With the first row filled for all inputs, an empty plan means that the column was
        // refused, not that nothing had been typed.
        for (auto& column : s.CTPAnswers) column[0] = "1";
        const bool expected[] = {c.input1, c.input2, c.input3};
        for (int k = 1; k <= 3; ++k) {
            const int col = c.n + 1 + k;
            EXPECT_EQ(!cellText(s, col, 1, c.colCount).empty(), expected[k - 1])
                << "n " << c.n << ", ColCount " << c.colCount << ", input " << k;
            // The header is tested directly rather than through cellText, because a name with a
            // star or a mark takes more than one operation.
            EXPECT_EQ(!trig::dgCTPDrawCell(s, col, 0, {0, 0, 150, 25}, c.colCount, testWidth).empty(),
                      expected[k - 1])
                << "header, n " << c.n << ", ColCount " << c.colCount << ", input " << k;
        }
    }
}

TEST(CtpDrawCell, NothingOutsideTheTable)
{
    trig::ExerciseState s = stateFor(1, 1);
    s.CTPNextAnswers[4] = "1";  // a stale entry below the table is not shown
    s.CTPAnswers[0][4] = "b1";
    // Row 5 is the blank row added on acceptance; column 6 is past input 3.
    for (int col = 0; col <= 3; ++col) EXPECT_EQ(cellText(s, col, 5, 6), "") << col;
    // With n 1, column 5 is input 3. It is drawn although the state has one base input, because
    // ColCount 8 exceeds n + 4 = 5. Column 6 is within that ColCount too, yet has no input behind
    // it and stays blank.
    s.CTPAnswers[2][0] = "1";
    EXPECT_EQ(cellText(s, 5, 1, 8), "1");
    EXPECT_EQ(cellText(s, 6, 1, 8), "");
    EXPECT_EQ(cellText(s, -1, 1, 4), "");
    EXPECT_EQ(cellText(s, 0, -1, 4), "");
    // Any other number of synthesised inputs draws nothing at all.
    for (int n : {0, 4}) {
        s.SynthInputCount = n;
        EXPECT_EQ(cellText(s, 0, 1, 4), "") << n;
        EXPECT_EQ(cellText(s, 0, 0, 4), "") << n;
    }
}

TEST(CtpDrawCell, HeadersFourPixelsHigherThanInTheMatrixGrid)
{
    trig::ExerciseState s = stateFor(2, 3);
    const trig::CellRect rect{240, 10, 390, 35};
    // R* with mark 1: R (12 px) centred with the star's 4 px, the star one
    // pixel closer under the R, the r subscript from the centred letter.
    const DrawPlan plan = trig::dgCTPDrawCell(s, 4, 0, rect, 7, testWidth);
    // The letter with its star is 16 px wide, so R starts at 240 + (150 - 16) / 2 = 307. The mark
    // is placed as if the star were absent: R alone would start at 309 and end at 321.
    EXPECT_EQ(plan, (DrawPlan{{DrawOp::Text, 307, 10, "R"},
                              {DrawOp::Star, 318, 14, {}},
                              {DrawOp::Mark, 321, 22, {}, 1}}));
    // Drawing a header also writes to the state: HeaderInput becomes the number of the input
    // within its own side, here column 4 - (n + 1) = 1, and that input's slot in HeaderMarks is
    // set.
    EXPECT_EQ(s.HeaderInput, 1);
    EXPECT_EQ(s.HeaderMarks[0], 1);

    // The matrix grid draws the same name with offset 4.
    DrawPlan matrix = trig::OutputDGHead(rect, 4, "R*", s.HeaderMarks, 1, testWidth);
    // Shifting each operation by the same 4 px lets one comparison cover the order, the x
    // positions and the marks as well as the height.
    for (DrawOp& op : matrix) op.y -= 4;
    EXPECT_EQ(plan, matrix);
}

TEST(CtpDrawCell, HeadersTakeTheMarksOfTheirSide)
{
    // Synthesised input 2 (K, mark 3) and base input 2 (S, mark 2) share
    // HeaderMarks[2]: each header sets it before drawing.
    trig::ExerciseState s = stateFor(2, 3);
    const trig::CellRect narrow{50, 0, 100, 25}, wide{240, 0, 390, 25};
    struct Case { int col; trig::CellRect rect; int input, mark; DrawPlan plan; };
    for (const Case& c : {
             Case{1, narrow, 2, 3, {{DrawOp::Text, 70, 0, "K"}, {DrawOp::Mark, 80, 12, {}, 3}}},
             Case{5, wide, 2, 2, {{DrawOp::Text, 310, 0, "S"}, {DrawOp::Mark, 320, 12, {}, 2}}},
             Case{0, narrow, 1, 0, {{DrawOp::Text, 70, 0, "J"}}},
             Case{6, wide, 3, 3, {{DrawOp::Text, 310, 0, "E"}, {DrawOp::Mark, 320, 12, {}, 3}}},
         }) {
        // 9 is not a mark used in this state, so a header drawn before its slot is set would show
        // up in the plan. J has mark 0, which gives no Mark operation at all.
        s.HeaderMarks = {9, 9, 9};
        EXPECT_EQ(trig::dgCTPDrawCell(s, c.col, 0, c.rect, 7, testWidth), c.plan) << c.col;
        EXPECT_EQ(s.HeaderInput, c.input) << c.col;
        EXPECT_EQ(s.HeaderMarks[c.input - 1], c.mark) << c.col;
    }
}

// Every typed entry of the table by grid cell (col, row).
using Cells = std::map<std::pair<int, int>, std::string>;
// Collects entries from all kPtpRows rows and all three base inputs, not just from the part n and
// m use. A key stored in the wrong cell therefore appears as an extra entry, and comparing whole
// maps checks both what was typed and what had to stay empty.
Cells typed(const trig::ExerciseState& s)
{
    const int n = s.SynthInputCount;
    Cells cells;
    for (int r = 1; r <= trig::kPtpRows; ++r) {
        if (!s.CTPNextAnswers[r - 1].empty()) cells[{n + 1, r}] = s.CTPNextAnswers[r - 1].str();
        for (int k = 1; k <= 3; ++k)
            if (!s.CTPAnswers[k - 1][r - 1].empty()) cells[{n + 1 + k, r}] = s.CTPAnswers[k - 1][r - 1].str();
    }
    return cells;
}

// Keys typed into a one-input table built on two base inputs: grid of
// 5 columns (Q(t+1) in 2, excitations in 3 and 4) and 5 rows.
TEST(CtpKeyPress, TypingAndMovingRules)
{
    // Both keys arrive as control characters. They are held as strings so that they can be joined
    // with the typed text in the cases below.
    const std::string enter(1, '\r'), bs(1, '\b');
    struct Case { const char* what; int col, row; std::string keys; Cells after; int endCol, endRow; };
    for (const Case& c : {
             Case{"Q(t+1) takes 0", 2, 1, "0", {{{2, 1}, "0"}}, 2, 1},
             Case{"Q(t+1) takes x", 2, 1, "x", {{{2, 1}, "x"}}, 2, 1},
             Case{"Q(t+1) takes nothing else", 2, 1, "2bX+(", {}, 2, 1},
             Case{"a filled Q(t+1) ignores 1", 2, 1, "01", {{{2, 1}, "0"}}, 2, 1},
             Case{"Backspace empties it and 1 is then taken", 2, 1, "0" + bs + "1", {{{2, 1}, "1"}}, 2, 1},
             Case{"Enter moves down the Q(t+1) column", 2, 1, "0" + enter + "1", {{{2, 1}, "0"}, {{2, 2}, "1"}}, 2, 2},
             Case{"Enter in the last Q(t+1) row goes to the first excitation of row 1", 2, 4, enter + "b1",
                  {{{3, 1}, "b1"}}, 3, 1},
             Case{"Enter in an excitation column moves right", 3, 2, enter, {}, 4, 2},
             Case{"Enter in the last column goes to the first excitation of the next row", 4, 2, enter, {}, 3, 3},
             Case{"Enter in the last cell goes back to Q(t+1) of row 1", 4, 4, enter, {}, 2, 1},
             Case{"an expression with every accepted character", 3, 1, "(b1+B2)x0", {{{3, 1}, "(b1+B2)x0"}}, 3, 1},
             Case{"x alone", 3, 1, "x", {{{3, 1}, "x"}}, 3, 1},
             Case{"an entry beginning with x takes nothing more", 3, 1, "xb1x", {{{3, 1}, "x"}}, 3, 1},
             Case{"an entry beginning with a digit takes nothing more", 3, 1, "1b0", {{{3, 1}, "1"}}, 3, 1},
             Case{"Backspace opens a constant again", 3, 1, "0" + bs + "b", {{{3, 1}, "b"}}, 3, 1},
             Case{"2..9 cannot begin an entry", 3, 1, "29b9", {{{3, 1}, "b9"}}, 3, 1},
             Case{"+, ( and ) can begin one", 4, 1, "+", {{{4, 1}, "+"}}, 4, 1},
             Case{"other letters never", 4, 1, "aXVvB", {{{4, 1}, "B"}}, 4, 1},
             Case{"twelve characters take only Backspace", 3, 1, "b1b2b3b4b5b6+" + bs + "7",
                  {{{3, 1}, "b1b2b3b4b5b7"}}, 3, 1},
             Case{"Backspace on an empty entry is harmless", 3, 1, bs + bs + "b", {{{3, 1}, "b"}}, 3, 1},
             Case{"fixed columns take nothing", 1, 1, "01b", {}, 1, 1},
         }) {
        trig::ExerciseState s = stateFor(1, 2);
        // The handler moves col and row by reference, so these are copies, and each key goes to
        // the cell the previous one left current. In "0", Enter, "1" the second digit lands in row
        // 2.
        int col = c.col, row = c.row;
        // In the twelve-character case the entry is full after b6, so + is dropped. Backspace then
        // removes the 6, and 7 fits in its place.
        for (char k : c.keys) trig::dgCTPKeyPress(s, col, row, 5, 5, k);
        EXPECT_EQ(typed(s), c.after) << c.what;
        EXPECT_EQ(col, c.endCol) << c.what;
        EXPECT_EQ(row, c.endRow) << c.what;
    }
}

TEST(CtpKeyPress, EnterFromQt1OnlyRepaintsWhenTheNewCellCouldTakeAKey)
{
    // Stop means no repaint; Enter in Q(t+1) goes on to the new cell's rules.
    struct Case { const char* what; int col, row; std::string landing; bool repaint; };
    for (const Case& c : {Case{"down onto an empty Q(t+1)", 2, 1, "", true},
                          Case{"down onto a filled Q(t+1)", 2, 1, "1", false},
                          Case{"onto an empty excitation", 2, 4, "", true},
                          Case{"onto a constant excitation", 2, 4, "0", false},
                          Case{"onto an expression", 2, 4, "b1", true}}) {
        trig::ExerciseState s = stateFor(1, 2);
        // Enter in row 1 lands on Q(t+1) of row 2, index 1. Enter in row 4, the last of the table,
        // lands on the first excitation of row 1. The landing text has to be in place before the
        // key, as it decides the result.
        if (c.row == 1) s.CTPNextAnswers[1] = c.landing;
        else s.CTPAnswers[0][0] = c.landing;
        int col = c.col, row = c.row;
        EXPECT_EQ(trig::dgCTPKeyPress(s, col, row, 5, 5, '\r'), c.repaint) << c.what;
        // Enter must leave the landing cell's text as it was and put nothing in the other
        // candidate cell.
        EXPECT_EQ(s.CTPNextAnswers[1], c.row == 1 ? c.landing : std::string()) << c.what;
        EXPECT_EQ(s.CTPAnswers[0][0], c.row == 1 ? std::string() : c.landing) << c.what;
    }
}

TEST(CtpKeyPress, RepaintAfterEditsButNotAfterStops)
{
    trig::ExerciseState s = stateFor(2, 1);
    // This is the last cell of the table: with n 2 and m 1 the one excitation column is 4, and row
    // 8 is the last of 9 grid rows counted from 0.
    int col = 4, row = 8;
    EXPECT_TRUE(trig::dgCTPKeyPress(s, col, row, 5, 9, 'b'));
    EXPECT_TRUE(trig::dgCTPKeyPress(s, col, row, 5, 9, 'a'));  // ignored, but not a stop
    // The result tells whether to repaint, not whether the cell changed: Enter in an excitation
    // column returns false, yet the position wraps round to Q(t+1) of row 1.
    EXPECT_FALSE(trig::dgCTPKeyPress(s, col, row, 5, 9, '\r'));
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(trig::dgCTPKeyPress(s, col, row, 5, 9, '1'));
    EXPECT_FALSE(trig::dgCTPKeyPress(s, col, row, 5, 9, '0'));
    // Index 7 is row 8, where typing began. The ignored "a" has left no trace, and the "0" below
    // did not replace the "1".
    EXPECT_EQ(s.CTPAnswers[0][7], "b");
    EXPECT_EQ(s.CTPNextAnswers[0], "1");
}

TEST(CtpKeyPress, CellsOutsideTheTableTakeNothing)
{
    // RowCount includes the header, so one input normally has 5 rows, 0 to 4. With 6, row 5 is
    // inside the grid and must still be refused, because the limit comes from the number of inputs
    // as well as from the grid.
    struct Case { const char* what; int n, col, row, colCount, rowCount; };
    for (const Case& c : {Case{"the blank row added on acceptance", 1, 3, 5, 4, 6},
                          Case{"the last row of three inputs' blank row", 3, 5, 17, 6, 18},
                          Case{"a row the grid lacks", 1, 2, 5, 4, 5},
                          Case{"row 0", 1, 2, 0, 4, 5},
                          Case{"a column past input 3", 1, 6, 1, 8, 5},
                          Case{"no synthesised inputs", 0, 1, 1, 4, 5},
                          Case{"too many synthesised inputs", 4, 5, 1, 8, 33}}) {
        trig::ExerciseState s = stateFor(c.n, 3);
        int col = c.col, row = c.row;
        // A character and Backspace are both tried, since an editing key must be stopped by the
        // same bounds as a typed one.
        EXPECT_FALSE(trig::dgCTPKeyPress(s, col, row, c.colCount, c.rowCount, '1')) << c.what;
        EXPECT_FALSE(trig::dgCTPKeyPress(s, col, row, c.colCount, c.rowCount, '\b')) << c.what;
        EXPECT_EQ(typed(s), Cells{}) << c.what;
    }
}

}  // namespace
