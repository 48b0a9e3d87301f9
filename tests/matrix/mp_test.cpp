// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/mp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../workbook/test_width.h"

namespace {

using trig::DrawOp;
using trig::DrawPlan;

// The state as stage 2 opens for a base trigger with these inputs and marks.
trig::ExerciseState stateFor(const std::vector<const char*>& inputs, trig::MarkGroup marks = {0, 0, 0})
{
    trig::ExerciseState s;
    s.BaseInputCount = static_cast<int>(inputs.size());
    // All three input names are written, the unused ones as two blanks, so the state does not
    // depend on what a new one holds there.
    for (int k = 0; k < 3; ++k)
        s.CurrentTrigger.BaseInputs[k] = k < s.BaseInputCount ? inputs[static_cast<std::size_t>(k)] : "  ";
    s.BaseInputMarks = marks;
    // Sized but empty: drawing and typing address entries by number, and the tests of unsized
    // answers clear this list again.
    s.MPAnswers.assign(static_cast<std::size_t>(4 * s.BaseInputCount), {});
    return s;
}

// Fixes the text measure to testWidth, so the pixel positions expected below do not depend on an
// installed font.
DrawPlan draw(trig::ExerciseState& s, int col, int row, const trig::CellRect& r)
{
    return trig::dgMPDrawCell(s, col, row, r, testWidth);
}

// Cells of a grid with 150 x 30 cells and one-pixel lines.
trig::CellRect cell(int col, int row)
{
    // Each step is one pixel more than the cell, for the grid line: cell (1, 1) spans 151 to 301
    // across and 31 to 61 down.
    return {151 * col, 31 * row, 151 * col + 150, 31 * row + 30};
}

DrawOp text(int x, int y, const char* t)
{
    return {DrawOp::Text, x, y, t};
}

TEST(MpGeometry, ColumnsWidthAndCentre)
{
    // Two inputs make 3 columns with the title column, and 4 transitions make 5 rows with the
    // header. The width is 3 * 151 + 4 = 457, and the left edge (800 - 457) / 2, rounded down to
    // 171.
    const trig::GridGeometry g = trig::mpGeometry(2, 800, 550);
    EXPECT_EQ(g.cols, 3);
    EXPECT_EQ(g.rows, 5);
    EXPECT_EQ(g.width, 457);
    EXPECT_EQ(g.left, 171);
    EXPECT_EQ(g.top, (550 - trig::kMPDesignHeight) / 2);
    EXPECT_EQ(trig::mpGeometry(3, 800, 550).width, 608);
}

TEST(MpDrawCell, TitleColumn)
{
    trig::ExerciseState s = stateFor({"J ", "K "});
    // "Q(t)-Q(t+1)" is 88 px wide in the test font, "0-0" 24.
    EXPECT_EQ(draw(s, 0, 0, cell(0, 0)), (DrawPlan{text(31, 3, "Q(t)-Q(t+1)")}));
    // Centring gives (150 - 88) / 2 = 31 for the title and (150 - 24) / 2 = 63 for the row names.
    // The names stand 4 pixels below the top of their cell, the title 3.
    const char* names[] = {"0-0", "0-1", "1-0", "1-1"};
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(draw(s, 0, row, cell(0, row)), (DrawPlan{text(63, 31 * row + 4, names[row - 1])})) << row;
    // The blank row added on acceptance.
    EXPECT_TRUE(draw(s, 0, 5, cell(0, 5)).empty());
}

TEST(MpDrawCell, EntriesCentredAsTheirLowerCaseForm)
{
    struct Case { const char* what; const char* entry; DrawPlan plan; };
    // The + is measured as 11 pixels but drawn as a v one pixel in: the digits end at 224, the v
    // stands at 225, and the next letter starts at 224 + 11 = 235. A B is drawn as b with a
    // separate bar, so it takes the width of b.
    for (const Case& c : {
             Case{"an empty cell draws nothing", "", {}},
             Case{"a constant centred", "1", {text(222, 35, "1")}},
             // Measured as b12+b3, 50 px: starts at 151 + 50.
             Case{"bar over B, v for +",
                  "B12+b3",
                  {text(201, 35, "b"), {DrawOp::Bar, 202, 36, {}}, text(210, 35, "1"), text(217, 35, "2"),
                   text(225, 35, "v"), text(235, 35, "b"), text(244, 35, "3")}},
             Case{"brackets drawn, nothing else of the keyboard",
                  "(b1)",
                  {text(213, 35, "("), text(218, 35, "b"), text(227, 35, "1"), text(234, 35, ")")}},
         }) {
        trig::ExerciseState s = stateFor({"J ", "K "});
        s.MPAnswers[0] = c.entry;
        EXPECT_EQ(draw(s, 1, 1, cell(1, 1)), c.plan) << c.what;
    }
}

TEST(MpDrawCell, EachCellShowsItsOwnEntry)
{
    trig::ExerciseState s = stateFor({"C ", "J ", "K "});
    // One digit per entry keeps each cell to a single text operation, which the size assertion
    // below relies on.
    for (int R = 0; R < 12; ++R) s.MPAnswers[static_cast<std::size_t>(R)] = std::to_string(R % 10);
    for (int col = 1; col <= 3; ++col)
        for (int row = 1; row <= 4; ++row) {
            const DrawPlan p = draw(s, col, row, cell(col, row));
            ASSERT_EQ(p.size(), 1u);
            // Column 3, row 2 must show entry 4 * 2 + 1 = 9. Mixing up the two directions would
            // show another digit.
            EXPECT_EQ(p[0].text, std::to_string((4 * (col - 1) + row - 1) % 10)) << col << ", " << row;
        }
}

TEST(MpDrawCell, HeadersByOutputDGHeadFourPixelsDown)
{
    trig::ExerciseState s = stateFor({"R*", "S*"}, {1, 2, 0});
    // The marks and the input number start with values that differ from the expected ones, so the
    // test can tell what drawing a header writes into the state.
    s.HeaderMarks = {3, 3, 3};
    s.HeaderInput = 3;
    // R is 12 px: the letter at 151 + (150 - 12 - 4) / 2, the star tucked one
    // pixel under it, the subscript placed without the star's 4 pixels.
    EXPECT_EQ(draw(s, 1, 0, cell(1, 0)),
              (DrawPlan{text(218, 4, "R"), {DrawOp::Star, 229, 8, {}}, {DrawOp::Mark, 232, 16, {}, 1}}));
    EXPECT_EQ(s.HeaderInput, 1);
    // Drawing one header replaces only that input's mark; the other two keep their 3 until their
    // own column is drawn.
    EXPECT_EQ(s.HeaderMarks, (trig::MarkGroup{1, 3, 3}));
    EXPECT_EQ(draw(s, 2, 0, cell(2, 0)),
              (DrawPlan{text(370, 4, "S"), {DrawOp::Star, 380, 8, {}}, {DrawOp::Mark, 382, 16, {}, 2}}));
    EXPECT_EQ(s.HeaderInput, 2);
    EXPECT_EQ(s.HeaderMarks, (trig::MarkGroup{1, 2, 3}));

    trig::ExerciseState direct = stateFor({"D "});
    // The input has mark 0, so no mark is drawn, but the old 2 must still be cleared from the
    // state.
    direct.HeaderMarks = {2, 0, 0};
    EXPECT_EQ(draw(direct, 1, 0, cell(1, 0)), (DrawPlan{text(221, 4, "D")}));
    EXPECT_EQ(direct.HeaderMarks[0], 0);
}

TEST(MpDrawCell, NothingOutsideTheMatrix)
{
    trig::ExerciseState s = stateFor({"J ", "K "});
    // Every entry is filled, so a cell wrongly mapped to one of them would draw something.
    // HeaderInput is preset for the same reason: a header outside the inputs must leave it alone.
    for (auto& a : s.MPAnswers) a = "b1";
    s.HeaderInput = 2;
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{3, 0}, {3, 1}, {1, 5}, {2, -1}, {-1, 1}, {-1, 0}})
        EXPECT_TRUE(draw(s, col, row, cell(col, row)).empty()) << col << ", " << row;
    EXPECT_EQ(s.HeaderInput, 2);

    // Answers not sized yet: the cells draw nothing rather than read past them.
    trig::ExerciseState unsized = stateFor({"J ", "K "});
    // Cell (2, 4) is entry 7, the last one, and the list now has none.
    unsized.MPAnswers.clear();
    EXPECT_TRUE(draw(unsized, 2, 4, cell(2, 4)).empty());
}

// Keys typed into cell (1, 1) of a fresh two-input matrix, or onto `start`:
// the entry afterwards and whether the last key asked for a repaint.
TEST(MpKeyPress, TypingRules)
{
    const std::string bs(1, '\b');
    // `repaint` is the answer to the last key alone. Thus "1b" expects false, as the constant
    // blocks the b, while "b1x" expects true although the x is not stored.
    struct Case { const char* what; std::string start, keys, entry; bool repaint; };
    // The limit is tested on the length before the key: at 12 characters a further one is refused.
    // The 20-character entry drops to 19 by Backspace, which is still over the limit, so the b
    // that follows is refused too.
    for (const Case& c : {
             Case{"an expression", "", "b12+B3", "b12+B3", true},
             Case{"a constant takes nothing more", "", "1b", "1", false},
             Case{"0 likewise", "", "0+1", "0", false},
             Case{"Backspace empties a constant, then b is taken", "", "1" + bs + "b", "b", true},
             Case{"2 to 9 cannot begin an entry", "", "2", "", false},
             Case{"9 neither", "", "9", "", false},
             Case{"2 after b is taken", "", "b2", "b2", true},
             Case{"0 after b is typed; the check refuses it", "", "b0", "b0", true},
             Case{"brackets and + in any position, also first", "", "+()", "+()", true},
             Case{"a closing bracket first", "", ")b1", ")b1", true},
             Case{"x and every other letter never", "", "xaBcVb", "Bb", true},
             Case{"a key that is not taken still repaints", "", "b1x", "b1", true},
             Case{"Backspace on an empty cell", "", bs, "", true},
             Case{"Backspace deletes the last character each time", "", "b12" + bs + bs, "b", true},
             Case{"12 characters take no more", "", "b1b2b3b4b5b67", "b1b2b3b4b5b6", false},
             Case{"12 characters take Backspace", "b1b2b3b4b5b6", bs + "7", "b1b2b3b4b5b7", true},
             Case{"a longer entry takes Backspace only", "b1b2b3b4b5b6b7b8b9b1", bs + "b", "b1b2b3b4b5b6b7b8b9b",
                  false},
             Case{"Enter neither stores nor repaints", "b1", "\r", "b1", false},
         }) {
        trig::ExerciseState s = stateFor({"J ", "K "});
        s.MPAnswers[0] = c.start;
        int col = 1, row = 1;
        bool repaint = false;
        // The grid is 3 columns by 5 rows, counting the title column and the header. Position is
        // passed by reference because Enter changes it.
        for (char k : c.keys) repaint = trig::dgMPKeyPress(s, col, row, 3, 5, k);
        EXPECT_EQ(s.MPAnswers[0], c.entry) << c.what;
        EXPECT_EQ(repaint, c.repaint) << c.what;
    }
}

TEST(MpKeyPress, EnterMovesRightThenDownThenToTheFirstCell)
{
    // colCount includes the title column, so the last cell of a row is colCount - 1: with 3
    // columns, Enter in column 2 goes to column 1 of the next row, and from row 4 back to row 1.
    struct Case { int col, row, colCount, newCol, newRow; };
    for (const Case& c : {
             Case{1, 1, 3, 2, 1},
             Case{2, 2, 3, 1, 3},  // last column of row 2
             Case{2, 4, 3, 1, 1},  // last cell
             Case{1, 2, 2, 1, 3},  // one input: every Enter goes down
             Case{1, 4, 2, 1, 1},
             Case{3, 3, 4, 1, 4},
         }) {
        trig::ExerciseState s = stateFor(std::vector<const char*>(static_cast<std::size_t>(c.colCount - 1), "D "));
        int col = c.col, row = c.row;
        EXPECT_FALSE(trig::dgMPKeyPress(s, col, row, c.colCount, 5, '\r'));
        EXPECT_EQ(col, c.newCol) << c.col << ", " << c.row;
        EXPECT_EQ(row, c.newRow) << c.col << ", " << c.row;
    }
}

TEST(MpKeyPress, KeysGoToTheCurrentCellsEntry)
{
    trig::ExerciseState s = stateFor({"C ", "J ", "K "});
    int col = 1, row = 1;
    // Row 1 across, then row 2 begins: entries 4(c - 1) + (t - 1).
    for (char k : std::string("b1\rb2\rb3\r1")) trig::dgMPKeyPress(s, col, row, 4, 5, k);
    // Three Enters carry the position through columns 2 and 3 to row 2, so the four texts land in
    // entries 0, 4, 8 and 1.
    EXPECT_EQ(s.MPAnswers[0], "b1");
    EXPECT_EQ(s.MPAnswers[4], "b2");
    EXPECT_EQ(s.MPAnswers[8], "b3");
    EXPECT_EQ(s.MPAnswers[1], "1");
    // The position is set directly, as when a cell is selected without Enter; the key must follow
    // it to entry 4 * 2 + 3 = 11.
    col = 3;
    row = 4;
    trig::dgMPKeyPress(s, col, row, 4, 5, '0');
    EXPECT_EQ(s.MPAnswers[11], "0");
}

TEST(MpKeyPress, CellsOutsideTheMatrixTakeNothing)
{
    trig::ExerciseState s = stateFor({"J ", "K "});
    s.MPAnswers[0] = "b";
    const auto before = s.MPAnswers;
    // The title column, the header, the row added on acceptance, a column
    // beyond the inputs.
    for (const auto& [c, r] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 5}, {3, 2}}) {
        // Fresh copies, since the call may move the position; they must come back unchanged.
        int col = c, row = r;
        // The grid is given as 4 by 6, larger than the matrix, so column 3 and row 5 lie inside it
        // and must be refused by the matrix's own size. The Backspace at the end checks that
        // deleting is refused as well.
        for (char k : std::string("b1\b")) EXPECT_FALSE(trig::dgMPKeyPress(s, col, row, 4, 6, k)) << c << ", " << r;
        EXPECT_EQ(col, c);
        EXPECT_EQ(row, r);
    }
    EXPECT_EQ(s.MPAnswers, before);

    trig::ExerciseState unsized = stateFor({"J ", "K "});
    unsized.MPAnswers.clear();
    // The cell is a valid one of a two-input matrix, so only the empty list can be the reason for
    // refusing the key, and the call must not enlarge it.
    int col = 2, row = 4;
    EXPECT_FALSE(trig::dgMPKeyPress(unsized, col, row, 3, 5, 'b'));
    EXPECT_TRUE(unsized.MPAnswers.empty());
}

}  // namespace
