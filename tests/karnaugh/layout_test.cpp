// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/karnaugh/layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/workbook/test_width.h"

using trig::CellRect;
using trig::DrawOp;
using trig::DrawPlan;
using trig::ExerciseState;

namespace {

// The op's fields are kind, x, y, text and mark number. Each helper sets what its kind needs and
// leaves the text empty or the mark 0 otherwise, so expected plans below read as lists of placed
// items.
DrawOp text(int x, int y, std::string t) { return {DrawOp::Text, x, y, std::move(t), 0}; }
DrawOp star(int x, int y) { return {DrawOp::Star, x, y, {}, 0}; }
DrawOp mark(int x, int y, int m) { return {DrawOp::Mark, x, y, {}, m}; }
DrawOp bar(int x, int y) { return {DrawOp::Bar, x, y, {}, 0}; }
DrawOp andSign(int x, int y) { return {DrawOp::And, x, y, {}, 0}; }

// A state as the set-up leaves it for the given normalised synthesised inputs.
ExerciseState synth(const trig::InputGroup& names, const trig::MarkGroup& marks = {0, 0, 0})
{
    ExerciseState s;
    s.CurrentTrigger.SynthInputs = names;
    // The count is derived from the names, not passed in, so a test cannot build a state whose
    // names and count disagree.
    s.SynthInputCount = trig::inputCount(names);
    s.SynthInputMarks = marks;
    return s;
}

ExerciseState withInputs(int n)
{
    // n must be 1, 2 or 3: it indexes this array directly. Each row holds n two-character names
    // followed by blank pairs, all direct inputs and none starred.
    const trig::InputGroup names[] = {{"D ", "  ", "  "}, {"J ", "K ", "  "}, {"C ", "J ", "K "}};
    return synth(names[n - 1]);
}

// The cell rectangle of (col, row) in a map grid: column 0 is 70 wide, the
// others 150, rows 24 high, one pixel of grid line between cells.
CellRect cellRect(int col, int row)
{
    // Column 3 starts at 71 + 2 * 151 = 373 and row 4 at 4 * 25 = 100, the origin the entry tests
    // below count from. Columns and rows off the map, even column -1, still get a well-formed
    // rectangle, so an empty plan there cannot come from an empty cell area.
    const int left = col == 0 ? 0 : 71 + (col - 1) * 151;
    const int top = row * 25;
    return {left, top, left + (col == 0 ? 70 : 150), top + 24};
}

// Concatenates the text ops in plan order and drops stars, marks, bars and & glyphs. An inverted
// letter therefore reads like a direct one, and a test that cares about the star must compare the
// plan itself.
std::string joined(const DrawPlan& plan)
{
    std::string t;
    for (const DrawOp& op : plan)
        if (op.kind == DrawOp::Text) t += op.text;
    return t;
}

// The coded-table rows that map columns take, top to bottom (grid rows 2..).
TEST(CrnTableRow, EveryCellOfTheThreeLayouts)
{
    // rows[i] belongs to grid row i + 2, as rows 0 and 1 hold the strip and the column codes. With
    // three inputs, column 3 and row 4 both carry the code 11, giving 1111 = 15, so the expected
    // table row is 16.
    struct Case { int n; int col; std::vector<int> rows; };
    for (const Case& c : {Case{1, 1, {1, 3}}, Case{1, 2, {2, 4}},
                          Case{2, 1, {1, 3, 7, 5}}, Case{2, 2, {2, 4, 8, 6}},
                          Case{3, 1, {1, 5, 13, 9}}, Case{3, 2, {2, 6, 14, 10}},
                          Case{3, 3, {4, 8, 16, 12}}, Case{3, 4, {3, 7, 15, 11}}}) {
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(trig::crnTableRow(c.n, c.col, static_cast<int>(i) + 2), c.rows[i])
                << "n " << c.n << " column " << c.col << " row " << i + 2;
    }
}

// Table rows count from 1, which leaves 0 free to mean "no row". The cases step just past each
// edge of the three layouts, into the header row and column, to a negative column, and to input
// counts 0 and 4.
TEST(CrnTableRow, CellsOutsideTheMapTakeNoRow)
{
    struct Case { int n, col, row; };
    for (const Case& c : {Case{1, 3, 2}, Case{1, 1, 4}, Case{2, 3, 2}, Case{2, 1, 6}, Case{3, 5, 2},
                          Case{3, 1, 6}, Case{3, 0, 2}, Case{3, 1, 1}, Case{3, -1, 3}, Case{0, 1, 2},
                          Case{4, 1, 2}}) {
        EXPECT_EQ(trig::crnTableRow(c.n, c.col, c.row), 0) << "n " << c.n << " (" << c.col << ", " << c.row << ")";
    }
}

// Each coded-table row lands in exactly one cell, and the codes drawn on
// that cell's row and column, read together, are the row's bits x1 .. xn Q(t).
TEST(CrnTableRow, AgreesWithTheDrawnGrayCodes)
{
    for (int n = 1; n <= 3; ++n) {
        ExerciseState s = withInputs(n);
        // n inputs and Q(t) make n + 1 bits, so three inputs give 16 table rows. The counter has
        // one element more because its index 0 is unused.
        const int tableRows = 1 << (n + 1);
        std::vector<int> hits(tableRows + 1, 0);
        // The ranges deliberately run past the map, over the headers and one column and row beyond
        // the largest layout. A cell there that claimed a table row would push that row's count
        // above one.
        for (int col = 0; col <= 5; ++col) {
            for (int row = 0; row <= 6; ++row) {
                const int t = trig::crnTableRow(n, col, row);
                if (t == 0) continue;
                // This has to be an ASSERT and come before the count: it leaves the test when t is
                // too large, where an EXPECT would go on to index past the end of hits.
                ASSERT_LE(t, tableRows) << "n " << n;
                ++hits[t];
                // The row's code is drawn in column 0 and the column's code in row 1, so both are
                // read from the header cells, not from the cell that gave t.
                const std::string rowCode = joined(trig::dgCrnDraw(s, 0, row, cellRect(0, row), 1, testWidth));
                const std::string colCode = joined(trig::dgCrnDraw(s, col, 1, cellRect(col, 1), 1, testWidth));
                std::string bits;
                // Table row t holds the binary digits of t - 1, highest first. For n = 3 and t =
                // 10 that is 9 = 1001: row 5 shows 10, column 2 shows 01, and the row code must
                // come first in the sum.
                for (int b = n; b >= 0; --b) bits += (((t - 1) >> b) & 1) ? '1' : '0';
                EXPECT_EQ(rowCode + colCode, bits) << "n " << n << " (" << col << ", " << row << ")";
            }
        }
        // Exactly one hit for every row rules out both a table row that no cell shows and one that
        // two cells share.
        for (int t = 1; t <= tableRows; ++t) EXPECT_EQ(hits[t], 1) << "n " << n << " table row " << t;
    }
}

// Neighbouring codes on an axis, the last and the first included, differ in one digit.
TEST(DgCrnDraw, AxisCodesAreGrayOrder)
{
    // The last input moves to the columns only when there are three. With one or two inputs the
    // columns carry Q(t) alone and the rows carry all the inputs, hence two columns in the first
    // two cases.
    struct Case { int n; std::vector<std::string> columns, rows; };
    for (const Case& c : {Case{1, {"0", "1"}, {"0", "1"}}, Case{2, {"0", "1"}, {"00", "01", "11", "10"}},
                          Case{3, {"00", "01", "11", "10"}, {"00", "01", "11", "10"}}}) {
        ExerciseState s = withInputs(c.n);
        std::vector<std::string> columns, rows;
        // The loop goes to column 5, past the widest map, and blank headers are skipped. A code
        // drawn too far right would lengthen the list and fail the comparison, as would a missing
        // or misplaced one.
        for (int col = 1; col <= 5; ++col) {
            const std::string t = joined(trig::dgCrnDraw(s, col, 1, cellRect(col, 1), 1, testWidth));
            if (!t.empty()) columns.push_back(t);
        }
        // Rows start at 2 because row 1 is the line of column codes; its cell in column 0 is the
        // corner with the input names, not a code.
        for (int row = 2; row <= 6; ++row) {
            const std::string t = joined(trig::dgCrnDraw(s, 0, row, cellRect(0, row), 1, testWidth));
            if (!t.empty()) rows.push_back(t);
        }
        EXPECT_EQ(columns, c.columns) << "n " << c.n;
        EXPECT_EQ(rows, c.rows) << "n " << c.n;
    }
}

TEST(PreparationDGCrn, SizesByTheNames)
{
    struct Case {
        const char* what;
        trig::InputGroup names;
        trig::CrnGeometry expected;
    };
    for (const Case& c : {
             // Columns are the map's plus one for the row codes, rows the map's plus two for the
             // strip and the column codes. In pixels, 71 + 2 * 151 + 4 = 377 wide and 4 * 25 + 4 =
             // 104 high; the panel spans the data columns and the line between them, 2 * 150 + 1 =
             // 301.
             Case{"one input: 2 x 2 map", {"D*", "  ", "  "}, {3, 4, 377, 104, 301}},
             Case{"two inputs: 2 x 4 map", {"R ", "S ", "  "}, {3, 6, 377, 154, 301}},
             Case{"three inputs: 4 x 4 map", {"C ", "R*", "S*"}, {5, 6, 679, 154, 603}},
             Case{"empty strings are blank too", {"T ", "", ""}, {3, 4, 377, 104, 301}},
         }) {
        const trig::CrnGeometry g = trig::PreparationDGCrn(synth(c.names));
        EXPECT_EQ(g.cols, c.expected.cols) << c.what;
        EXPECT_EQ(g.rows, c.expected.rows) << c.what;
        EXPECT_EQ(g.width, c.expected.width) << c.what;
        EXPECT_EQ(g.height, c.expected.height) << c.what;
        EXPECT_EQ(g.panelWidth, c.expected.panelWidth) << c.what;
    }
}

TEST(EnterKarnaughStage, StartsFromEmptyMapsAndTheFirstVariant)
{
    // Every field the stage resets is first given a value other than the expected one, so a reset
    // that is left out shows up as a failure and does not pass on a default.
    ExerciseState s = synth({"C ", "R ", "S "}, {0, 3, 3});
    s.HeaderMarks = {1, 1, 0};  // left by the coded table's base headers
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                // The answer, reference and variable arrays are indexed from 0 by map, column and
                // row, without the header offsets of the grid coordinates.
                s.CrnAnswers[k][c][r] = "b1";
                s.CrnRef[k][c][r] = "x";
                s.CrnVars[k][c][r] = {"1", "2", "3", "4", "5"};
            }
    for (auto& v : s.FreeVarValues) v = "1";
    // Filled with 0 because the stage must put 2 in each cell; starting from 2 would prove
    // nothing.
    for (auto& variant : s.VariantMaps)
        for (auto& map : variant)
            for (auto& column : map) column.fill(0);
    s.CurrentVariant = 4;
    s.ShownVariant = 3;
    // Set so that the last check can tell whether the stage touched the coded table's answers.
    s.CTPAnswers[0][0] = "b1";

    trig::enterKarnaughStage(s);

    // The header marks become those of the synthesised inputs, replacing the {1, 1, 0} set above.
    EXPECT_EQ(s.HeaderMarks, (trig::MarkGroup{0, 3, 3}));
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                EXPECT_TRUE(s.CrnAnswers[k][c][r].empty()) << k << c << r;
                EXPECT_TRUE(s.CrnRef[k][c][r].empty()) << k << c << r;
                for (const auto& slot : s.CrnVars[k][c][r]) EXPECT_TRUE(slot.empty()) << k << c << r;
            }
    for (const auto& v : s.FreeVarValues) EXPECT_TRUE(v.empty());
    for (const auto& variant : s.VariantMaps)
        for (const auto& map : variant)
            for (const auto& column : map)
                for (int cell : column) EXPECT_EQ(cell, 2);
    EXPECT_EQ(s.CurrentVariant, 1);
    EXPECT_EQ(s.ShownVariant, 1);
    // The accepted coded table is read, never written.
    EXPECT_EQ(s.CTPAnswers[0][0], "b1");
}

struct HeadLCase {
    const char* what;
    trig::InputGroup names;
    trig::MarkGroup marks;
    CellRect rect;
    DrawPlan expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// HeadLCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const HeadLCase& c, std::ostream* os) { *os << c.what; }

class OutputDGHeadLTest : public ::testing::TestWithParam<HeadLCase> {};

TEST_P(OutputDGHeadLTest, Plan)
{
    const HeadLCase& c = GetParam();
    // The state must be a named, modifiable object, since the call also writes the header input
    // and marks into it. For D* with mark 2, the letter's 10 and the star's 4 pixels leave 56 of
    // 70, so D starts at 28, the star at 38 and the mark at 40.
    ExerciseState s = synth(c.names, c.marks);
    EXPECT_EQ(trig::OutputDGHeadL(s, c.rect, testWidth), c.expected) << c.what;
}

// Widths: R 12, S 10, other letters and the space 10. The corner cell is
// (0, 1): 70 wide, top 25. Two names: T = "L1 L2" centred, then 4 left.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputDGHeadLTest,
    ::testing::Values(
        HeadLCase{"one inverted input with mark 2: centred on the letter, star, subscript without the 4 pixels",
                  {"D*", "  ", "  "}, {2, 0, 0}, {0, 25, 70, 49},
                  {text(28, 25, "D"), star(38, 29), mark(40, 37, 2)}},
        HeadLCase{"one direct input without mark", {"T ", "  ", "  "}, {0, 0, 0}, {0, 25, 70, 49},
                  {text(30, 25, "T")}},
        // width("R S") = 32: X = (70 - 32) / 2 - 4 = 15.
        HeadLCase{"R and S read \"R S\"", {"R ", "S ", "  "}, {0, 0, 0}, {0, 25, 70, 49}, {text(15, 25, "R S")}},
        HeadLCase{"marks after each letter, 12 lower", {"R ", "S ", "  "}, {1, 1, 0}, {0, 25, 70, 49},
                  {text(15, 25, "R S"), mark(27, 37, 1), mark(47, 37, 1)}},
        HeadLCase{"inverted R and S: the star after R 2 pixels in, after S 1",
                  {"R*", "S*", "  "}, {2, 2, 0}, {0, 25, 70, 49},
                  {text(15, 25, "R S"), star(25, 29), star(46, 29), mark(27, 37, 2), mark(47, 37, 2)}},
        // width("J K") = 30: X = 16.
        HeadLCase{"only the first inverted", {"J*", "K ", "  "}, {0, 0, 0}, {0, 25, 70, 49},
                  {text(16, 25, "J K"), star(25, 29)}},
        HeadLCase{"only the second inverted", {"J ", "K*", "  "}, {0, 0, 0}, {0, 25, 70, 49},
                  {text(16, 25, "J K"), star(45, 29)}},
        HeadLCase{"three inputs: the corner names the first two, mark of the second only",
                  {"C ", "R ", "S "}, {0, 3, 3}, {0, 25, 70, 49}, {text(15, 25, "C R"), mark(47, 37, 3)}},
        HeadLCase{"a mark outside 1..3 has no picture", {"R ", "S ", "  "}, {5, 0, 0}, {0, 25, 70, 49},
                  {text(15, 25, "R S")}},
        // (21 - 32) / 2 = -5 truncated toward zero.
        HeadLCase{"narrow cell: div truncates toward zero", {"R ", "S ", "  "}, {0, 0, 0}, {0, 25, 21, 49},
                  {text(-9, 25, "R S")}}));

// Drawing the corner has a side effect on the state. With one row variable only the first header
// mark is taken over, so {0, 1, 1} turns into {2, 1, 1}, and the header input goes from 3 to 1.
TEST(OutputDGHeadL, OneRowVariableSetsTheHeaderInputAndItsMark)
{
    ExerciseState s = synth({"D*", "  ", "  "}, {2, 0, 0});
    s.HeaderInput = 3;
    s.HeaderMarks = {0, 1, 1};
    trig::OutputDGHeadL(s, {0, 25, 70, 49}, testWidth);
    EXPECT_EQ(s.HeaderInput, 1);
    EXPECT_EQ(s.HeaderMarks, (trig::MarkGroup{2, 1, 1}));
}

struct HeadTCase {
    const char* what;
    trig::InputGroup names;
    trig::MarkGroup marks;
    // The panel width that PreparationDGCrn gives for the same number of inputs: 301 for one or
    // two, 603 for three.
    int boxWidth;
    DrawPlan expected;
};

// Separate from the overload for HeadLCase because GoogleTest picks the printer by the parameter's
// type.
void PrintTo(const HeadTCase& c, std::ostream* os) { *os << c.what; }

class OutputDGCrnHeadTTest : public ::testing::TestWithParam<HeadTCase> {};

TEST_P(OutputDGCrnHeadTTest, Plan)
{
    const HeadTCase& c = GetParam();
    // The state is passed as a temporary, so unlike the corner header this one leaves nothing
    // behind for later drawing. For a direct S, 10 + 40 pixels of text in 603 put the letter at
    // 276 and the rest at 286.
    EXPECT_EQ(trig::OutputDGCrnHeadT(synth(c.names, c.marks), c.boxWidth, testWidth), c.expected) << c.what;
}

// Widths: "Q(t)" 30, " Q(t)" 40, C, K, S 10, R 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputDGCrnHeadTTest,
    ::testing::Values(
        // X = (301 - 30) / 2 = 135; "Q(t)" one space width further right.
        HeadTCase{"one input: Q(t) alone", {"D*", "  ", "  "}, {2, 0, 0}, 301, {text(145, 0, "Q(t)")}},
        HeadTCase{"two inputs: Q(t) alone", {"R ", "S ", "  "}, {1, 1, 0}, 301, {text(145, 0, "Q(t)")}},
        // Starred X = (603 - 50 - 4) / 2 = 274.
        HeadTCase{"inverted C with mark 3: letter, star, \" Q(t)\", e subscript",
                  {"J ", "K ", "C*"}, {0, 0, 3}, 603,
                  {text(274, 1, "C"), star(284, 4), text(288, 0, " Q(t)"), mark(284, 13, 3)}},
        // X = (603 - 52 - 4) / 2 = 273; the star and the rest one pixel right.
        HeadTCase{"inverted R", {"C ", "S*", "R*"}, {0, 0, 0}, 603,
                  {text(273, 1, "R"), star(286, 4), text(290, 0, " Q(t)")}},
        // X = (603 - 50) / 2 = 276.
        HeadTCase{"direct K", {"C ", "J ", "K "}, {0, 0, 0}, 603, {text(276, 1, "K"), text(286, 0, " Q(t)")}},
        HeadTCase{"direct S with mark 3: the subscript placed as for a starred letter",
                  {"C ", "R ", "S "}, {0, 3, 3}, 603,
                  {text(276, 1, "S"), text(286, 0, " Q(t)"), mark(284, 13, 3)}},
        HeadTCase{"a mark outside 1..3 has no picture", {"C ", "J ", "K "}, {0, 0, 4}, 603,
                  {text(276, 1, "K"), text(286, 0, " Q(t)")}}));

// Checks only the words, whatever their position: the star is not a text op, so V* reads as "V
// Q(t)". A blank third name, given as spaces or as an empty string, leaves Q(t) alone.
TEST(OutputDGCrnHeadT, ReadsQtOrTheThirdLetterAndQt)
{
    struct Case { trig::InputGroup names; int boxWidth; std::string reads; };
    for (const Case& c : {Case{{"T*", "  ", "  "}, 301, "Q(t)"}, Case{{"J ", "K ", ""}, 301, "Q(t)"},
                          Case{{"C ", "D ", "V*"}, 603, "V Q(t)"}, Case{{"C ", "R ", "S "}, 603, "S Q(t)"}})
        EXPECT_EQ(joined(trig::OutputDGCrnHeadT(synth(c.names), c.boxWidth, testWidth)), c.reads) << c.reads;
}

// Widths: b 9, v 8, + 11, digits 7.
TEST(DgCrnDraw, EntriesInTheKarnaughStyle)
{
    struct Case { const char* what; std::string entry; DrawPlan expected; };
    // Cell (3, 4): left 373, top 100. width("b12+b3") = 50: x0 = 373 + 50.
    // width("1v0") = 22: x0 = 373 + 64.
    for (const Case& c : {
             // The width is 9 + 7 + 7 + 11 + 9 + 7 = 50, so the text starts at 373 + (150 - 50) /
             // 2 = 423. The sign is measured as a + of 11 pixels but drawn as v, one pixel inside
             // its slot: the slot starts at 446, v stands at 447 and the next b at 457.
             Case{"B12+b3: b12vb3 with a bar over the first b, centred as a whole", "B12+b3",
                  {text(423, 101, "b"), bar(424, 102), text(432, 101, "1"), text(439, 101, "2"),
                   text(447, 101, "v"), text(457, 101, "b"), text(466, 101, "3")}},
             Case{"1V0: the & glyph between the digits", "1V0",
                  {text(437, 101, "1"), andSign(444, 109), text(452, 101, "0")}},
             Case{"x alone", "x", {text(445, 101, "x")}},
             Case{"an empty cell draws nothing", "", {}},
         }) {
        // A fresh state for each case, so that no entry of an earlier case can be drawn in this
        // one.
        ExerciseState s = withInputs(3);
        // Map 2, column 3, row 4 of the grid is element [1][2][2]: maps and data columns count
        // from 1 and data rows from 2.
        s.CrnAnswers[1][2][2] = c.entry;
        EXPECT_EQ(trig::dgCrnDraw(s, 3, 4, cellRect(3, 4), 2, testWidth), c.expected) << c.what;
        // The other maps' cell at the same place is their own.
        EXPECT_TRUE(trig::dgCrnDraw(s, 3, 4, cellRect(3, 4), 1, testWidth).empty()) << c.what;
    }
}

TEST(DgCrnDraw, CodesCentredAtTheCellTop)
{
    // Codes sit exactly at the cell's top, 25 for row 1, while entries start one pixel lower, 101
    // in a cell whose top is 100.
    ExerciseState s = withInputs(3);
    // "11": 14 wide; a data column is 150, column 0 is 70.
    EXPECT_EQ(trig::dgCrnDraw(s, 3, 1, cellRect(3, 1), 1, testWidth), (DrawPlan{text(373 + 68, 25, "11")}));
    // Column 0 is narrower, so the same 14 pixels are centred at (70 - 14) / 2 = 28. Row 5 is the
    // fourth data row and therefore reads 10, not 11.
    EXPECT_EQ(trig::dgCrnDraw(s, 0, 5, cellRect(0, 5), 1, testWidth), (DrawPlan{text(28, 125, "10")}));
}

TEST(DgCrnDraw, CornerCellNamesTheRowVariables)
{
    ExerciseState s = synth({"R*", "S*", "  "}, {2, 2, 0});
    // OutputDGHeadL writes to the state it is given, so it gets a copy and s stays as set up for
    // the calls of dgCrnDraw.
    ExerciseState same = s;
    EXPECT_EQ(trig::dgCrnDraw(s, 0, 1, cellRect(0, 1), 1, testWidth),
              trig::OutputDGHeadL(same, cellRect(0, 1), testWidth));
    EXPECT_EQ(joined(trig::dgCrnDraw(s, 0, 1, cellRect(0, 1), 1, testWidth)), "R S");
}

// Every cell of the state holds an entry, so a cell that draws must be in the map.
TEST(DgCrnDraw, NothingOutsideTheMapOrInRowZero)
{
    // The map's size depends on n: row 4 is data for two or three inputs but outside for one. Maps
    // 0 and 4 lie on either side of the valid numbers 1 to 3.
    struct Case { int n, col, row, map; };
    for (const Case& c : {Case{1, 0, 0, 1}, Case{1, 1, 0, 1}, Case{3, 4, 0, 1},  // row 0 lies under the strip
                          Case{1, 1, 4, 1}, Case{1, 0, 4, 1},                    // the row added on acceptance
                          Case{2, 1, 6, 1}, Case{3, 4, 6, 3}, Case{3, 0, 6, 1},
                          Case{1, 3, 2, 1}, Case{1, 3, 1, 1}, Case{3, 5, 2, 1}, Case{3, 5, 1, 1},
                          Case{3, 1, 2, 0}, Case{3, 1, 2, 4}, Case{3, -1, 2, 1}}) {
        ExerciseState s = withInputs(c.n);
        // Filling the whole array, cells beyond the smaller maps included, means that an empty
        // plan shows the position was refused and not merely that no entry was there.
        for (auto& map : s.CrnAnswers)
            for (auto& column : map)
                for (auto& cell : column) cell = "b1";
        EXPECT_TRUE(trig::dgCrnDraw(s, c.col, c.row, cellRect(c.col, c.row), c.map, testWidth).empty())
            << "n " << c.n << " (" << c.col << ", " << c.row << ") map " << c.map;
    }
    ExerciseState s = withInputs(3);
    // CrnAboveLine takes the rectangle before the column and row, unlike dgCrnDraw. The three
    // calls go one step past the last column, the last data row and the last map.
    EXPECT_TRUE(trig::CrnAboveLine(s, cellRect(5, 2), 5, 2, 1, testWidth).empty());
    EXPECT_TRUE(trig::CrnAboveLine(s, cellRect(1, 6), 1, 6, 1, testWidth).empty());
    EXPECT_TRUE(trig::CrnAboveLine(s, cellRect(1, 2), 1, 2, 4, testWidth).empty());
}

// The coded table's headers leave the base inputs' marks in HeaderMarks
// (F2 or a look at tab 3); the map headers still show the synthesised ones.
TEST(MapHeaders, KeepTheSynthesisedMarksAfterTheCodedTableDrew)
{
    struct Case {
        const char* what;
        trig::InputGroup names;
        trig::MarkGroup synthMarks;
        trig::MarkGroup baseMarks;
        // Sets, so equal marks on two letters count once: R and S both marked 1 give {1}. The
        // corner shows the marks of the first two inputs at most, the strip that of the third,
        // hence empty strip sets without a third input.
        std::set<int> cornerMarks;
        std::set<int> stripMarks;
    };
    for (const Case& c : {
             Case{"one input without mark over an R base", {"D ", "  ", "  "}, {0, 0, 0}, {1, 1, 0}, {}, {}},
             Case{"one marked input over an E base", {"D*", "  ", "  "}, {2, 0, 0}, {3, 3, 0}, {2}, {}},
             Case{"R trigger over a JK base", {"R ", "S ", "  "}, {1, 1, 0}, {0, 0, 0}, {1}, {}},
             Case{"CE over an S base", {"C ", "R ", "S "}, {0, 3, 3}, {2, 2, 0}, {3}, {3}},
         }) {
        ExerciseState s = synth(c.names, c.synthMarks);
        // The stage is entered before the first drawing so that the header marks start as the
        // synthesised ones; these plans are the reference for the redraw.
        trig::enterKarnaughStage(s);
        const DrawPlan corner = trig::dgCrnDraw(s, 0, 1, cellRect(0, 1), 1, testWidth);
        const DrawPlan strip = trig::OutputDGCrnHeadT(s, trig::PreparationDGCrn(s).panelWidth, testWidth);

        // Stands in for the coded table's drawing. The base marks differ from the synthesised ones
        // in every case, so a header that read them from here would come out changed.
        s.HeaderMarks = c.baseMarks;
        s.HeaderInput = 2;
        const DrawPlan cornerAfter = trig::dgCrnDraw(s, 0, 1, cellRect(0, 1), 1, testWidth);
        const DrawPlan stripAfter = trig::OutputDGCrnHeadT(s, trig::PreparationDGCrn(s).panelWidth, testWidth);
        EXPECT_EQ(cornerAfter, corner) << c.what;
        EXPECT_EQ(stripAfter, strip) << c.what;

        // Comparing before with after cannot notice a mark that is wrong both times, so the mark
        // numbers are also collected and checked against fixed sets.
        auto marks = [](const DrawPlan& p) {
            std::set<int> m;
            for (const DrawOp& op : p)
                if (op.kind == DrawOp::Mark) m.insert(op.mark);
            return m;
        };
        EXPECT_EQ(marks(cornerAfter), c.cornerMarks) << c.what;
        EXPECT_EQ(marks(stripAfter), c.stripMarks) << c.what;
    }
}

}  // namespace

// What a screen reader says of each kind of map cell, for one, two and
// three synthesised inputs, inverted and marked ones read as the tiles
// read them.
TEST(CrnSpokenCell, EveryKindOfCellInTheMapsOwnTerms)
{
    // Two sets of names are in play: the synthesised inputs label the axes, while the base inputs
    // name the maps, so map 1 is R and map 2 is S.
    ExerciseState two = synth({"J ", "K ", "  "});
    two.CurrentTrigger.BaseInputs = {"R ", "S ", "  "};
    ExerciseState one = synth({"T*", "  ", "  "}, {1, 0, 0});
    one.CurrentTrigger.BaseInputs = {"D ", "  ", "  "};
    // Marks are spoken as a letter after the name: 1 as r, 2 as s, 3 as e. The third input K with
    // mark 3 thus reads "Ke" beside Q(t), and the base mark 2 makes map 1 "Rs" while map 2 stays
    // plain S.
    ExerciseState three = synth({"C ", "J*", "K "}, {0, 0, 3});
    three.CurrentTrigger.BaseInputs = {"R ", "S ", "  "};
    three.BaseInputMarks = {2, 0, 0};
    struct Case {
        // A reference, so the states above must outlive the table of cases; they do, being locals
        // declared before it.
        const ExerciseState& s;
        int map, col, row;
        std::string entry, said;
    };
    // For map 2 of three, column 4 and row 5 both have the code 10, so the text gives C J* = 10,
    // then Ke Q(t) = 10. An empty entry is spoken as "пусто", a filled one as typed, capitals
    // included; cells off the map and under the strip give an empty string.
    const Case cases[] = {
        {two, 1, 2, 3, "", "карта входа R: J K = 01, Q(t) = 1, пусто"},
        {two, 2, 1, 2, "B1+b2", "карта входа S: J K = 00, Q(t) = 0, B1+b2"},
        {two, 1, 1, 4, "x", "карта входа R: J K = 11, Q(t) = 0, x"},
        {two, 1, 2, 5, "1", "карта входа R: J K = 10, Q(t) = 1, 1"},
        {two, 1, 0, 1, "", "J K"},
        {two, 1, 1, 1, "", "Q(t) = 0"},
        {two, 1, 0, 4, "", "J K = 11"},
        {two, 1, 1, 0, "", ""},   // under the header strip
        {two, 1, 1, 6, "", ""},   // the row that parks the selection
        {two, 1, 3, 2, "", ""},   // off the map
        {one, 1, 2, 3, "", "карта входа D: T*r = 1, Q(t) = 1, пусто"},
        {one, 1, 0, 1, "", "T*r"},
        {one, 1, 1, 4, "", ""},
        {three, 1, 3, 2, "b1", "карта входа Rs: C J* = 00, Ke Q(t) = 11, b1"},
        {three, 2, 4, 5, "", "карта входа S: C J* = 10, Ke Q(t) = 10, пусто"},
        {three, 1, 2, 1, "", "Ke Q(t) = 01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trig::crnSpokenCell(c.s, c.map, c.col, c.row, c.entry), c.said)
            << c.map << ": " << c.col << ", " << c.row;
    // The map's name alone is the same wording that opens the text of each of its data cells.
    EXPECT_EQ(trig::crnSpokenMap(three, 1), "карта входа Rs");
}

// The rows of a map as readers hear them after its values changed.
TEST(CrnSpokenRows, EachRowByItsCodeThenItsEntries)
{
    ExerciseState s = synth({"J ", "K ", "  "});
    s.CurrentTrigger.BaseInputs = {"R ", "S ", "  "};
    // The callback gets grid coordinates, data columns from 1 and data rows from 2, so the first
    // row yields 1 + 2 = 3 and 2 + 2 = 4. The single empty entry at column 2, row 3 pins the
    // argument order: swapped, "пусто" would not appear.
    const auto entry = [](int col, int row) { return row == 3 && col == 2 ? std::string() : std::to_string(col + row); };
    EXPECT_EQ(trig::crnSpokenRows(s, 2, entry),
              "карта входа S: J K = 00: 3 4; J K = 01: 4 пусто; J K = 11: 5 6; J K = 10: 6 7");
    // One input leaves two rows of two entries, so the text must stop after D = 1 and not run on
    // to the four rows of the larger maps.
    ExerciseState one = synth({"D ", "  ", "  "});
    one.CurrentTrigger.BaseInputs = {"T ", "  ", "  "};
    EXPECT_EQ(trig::crnSpokenRows(one, 1, [](int, int) { return std::string("0"); }),
              "карта входа T: D = 0: 0 0; D = 1: 0 0");
}
