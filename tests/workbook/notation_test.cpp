// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/common/notation.h"

#include <gtest/gtest.h>

#include "test_width.h"

using trig::CellRect;
using trig::DrawOp;
using trig::DrawPlan;

namespace {

// These builders spell out expected plans. The last field is the mark's number and stays 0 for the
// other kinds, since whole operations are compared.
DrawOp text(int x, int y, std::string t) { return {DrawOp::Text, x, y, std::move(t), 0}; }
DrawOp star(int x, int y) { return {DrawOp::Star, x, y, {}, 0}; }
DrawOp mark(int x, int y, int m) { return {DrawOp::Mark, x, y, {}, m}; }
DrawOp bar(int x, int y) { return {DrawOp::Bar, x, y, {}, 0}; }
DrawOp andSign(int x, int y) { return {DrawOp::And, x, y, {}, 0}; }

// One call and its expected plan. The rectangle is left, top, right, bottom, and input counts from
// 1 to pick its entry in marks.
struct HeadCase {
    const char* what;
    CellRect rect;
    int offset;
    const char* name;
    trig::MarkGroup marks;
    int input;
    DrawPlan expected;
};

// Found by GoogleTest through the argument's namespace, so a failing case is named by its
// description instead of a dump of its bytes.
void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.what; }

class OutputDGHeadTest : public ::testing::TestWithParam<HeadCase> {};

TEST_P(OutputDGHeadTest, Plan)
{
    // The name is centred by its letter plus 4 pixels for a star; the mark is not counted. In a
    // cell 90 wide, D starts at (90 - 10) / 2 = 40, S* at (90 - 14) / 2 = 38 and R* at (90 - 16) /
    // 2 = 37. Stars sit 4 below the text and marks 12 below. testWidth supplies fixed widths, so
    // these numbers do not depend on a font.
    const HeadCase& c = GetParam();
    EXPECT_EQ(trig::OutputDGHead(c.rect, c.offset, c.name, c.marks, c.input, testWidth), c.expected) << c.what;
}

// Widths: R 12, S 10, other letters 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputDGHeadTest,
    ::testing::Values(
        HeadCase{"direct, no mark: centred letter only", {0, 0, 90, 24}, 0, "D ", {0, 0, 0}, 1, {text(40, 0, "D")}},
        HeadCase{"direct S with mark 2: subscript right after the letter, 12 lower",
                 {91, 0, 181, 24}, 0, "S ", {0, 2, 0}, 2, {text(131, 0, "S"), mark(141, 12, 2)}},
        HeadCase{"inverted S: letter shifted for the star, star right after it",
                 {0, 0, 90, 24}, 0, "S*", {0, 0, 0}, 1, {text(38, 0, "S"), star(48, 4)}},
        HeadCase{"inverted R: star one pixel further left",
                 {0, 0, 90, 24}, 0, "R*", {0, 0, 0}, 1, {text(37, 0, "R"), star(48, 4)}},
        HeadCase{"inverted with mark: subscript placed without the 4 star pixels",
                 {0, 0, 90, 24}, 0, "S*", {2, 0, 0}, 1, {text(38, 0, "S"), star(48, 4), mark(50, 12, 2)}},
        HeadCase{"vertical offset moves text and glyphs alike",
                 {0, 10, 150, 40}, 4, "R*", {1, 0, 0}, 1, {text(67, 14, "R"), star(78, 18), mark(81, 26, 1)}},
        HeadCase{"the mark of HeaderInput only: its entry 0 draws none",
                 {0, 0, 90, 24}, 0, "E ", {3, 0, 3}, 2, {text(40, 0, "E")}},
        HeadCase{"mark 3 is e", {0, 0, 90, 24}, 0, "S ", {0, 0, 3}, 3, {text(40, 0, "S"), mark(50, 12, 3)}},
        HeadCase{"narrow cell: div truncates toward zero", {0, 0, 5, 24}, 0, "D ", {0, 0, 0}, 1, {text(-2, 0, "D")}},
        HeadCase{"mark outside 0..3 has no picture", {0, 0, 90, 24}, 0, "D ", {7, 0, 0}, 1, {text(40, 0, "D")}},
        HeadCase{"blank name draws no text", {0, 0, 90, 24}, 0, "  ", {0, 0, 0}, 1, {}}));

TEST(OutputDGHead, StarSitsOnePixelCloserAfterROnly)
{
    for (const char* name : {"R*", "S*", "C*", "J*"}) {
        const DrawPlan p = trig::OutputDGHead({0, 0, 90, 24}, 0, name, {0, 0, 0}, 1, testWidth);
        ASSERT_EQ(p.size(), 2u) << name;
        // Distance from the letter's right edge to the star. R* gives 48 - 37 - 12 = -1, S* gives
        // 48 - 38 - 10 = 0.
        const int gap = p[1].x - p[0].x - testWidth(std::string_view(name, 1));
        EXPECT_EQ(gap, name[0] == 'R' ? -1 : 0) << name;
    }
}

// One expression, the style of the cell it is drawn in, and the operations expected in drawing
// order. The style decides which characters are drawn and how far below the top they start.
struct ExprCase {
    const char* what;
    const char* expression;
    trig::ExpressionStyle style;
    DrawPlan expected;
};

void PrintTo(const ExprCase& c, std::ostream* os) { *os << c.what; }

class ExpressionPlanTest : public ::testing::TestWithParam<ExprCase> {};

TEST_P(ExpressionPlanTest, Plan)
{
    const ExprCase& c = GetParam();
    // The rectangle starts at y 100, so text at 104 or 101 shows the style's own offset of 4 or 1.
    // The text is centred on its measured width: b1+B2 is 43 wide and starts at (150 - 43) / 2 =
    // 53. A plus advances by its own 11 pixels although a v is drawn one pixel in: from 69 the v
    // lands on 70 and the next letter on 80. An inverted letter is drawn in lower case, with its
    // bar one pixel right of and below the letter's origin.
    EXPECT_EQ(trig::expressionPlan({0, 100, 150, 130}, c.expression, c.style, testWidth), c.expected) << c.what;
}

// Widths: b 9, v 8, + 11, digits 7, parentheses 5, x 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionPlanTest,
    ::testing::Values(
        // Centred on width("b1+b2") = 43: x0 = 53.
        ExprCase{"b1+B2 in a matrix cell: v for +, bar over the second b", "b1+B2", trig::kMatrixCellStyle,
                 {text(53, 104, "b"), text(62, 104, "1"), text(70, 104, "v"), text(80, 104, "b"), bar(81, 105),
                  text(89, 104, "2")}},
        ExprCase{"constant", "1", trig::kMatrixCellStyle, {text(71, 104, "1")}},
        ExprCase{"empty entry draws nothing", "", trig::kMatrixCellStyle, {}},
        // width("b1(b2+b3)") = 9+7+5+9+7+11+9+7+5 = 69: x0 = 40.
        ExprCase{"group in a coded-table cell", "b1(b2+b3)", trig::kCodedCellStyle,
                 {text(40, 101, "b"), text(49, 101, "1"), text(56, 101, "("), text(61, 101, "b"),
                  text(70, 101, "2"), text(78, 101, "v"), text(88, 101, "b"), text(97, 101, "3"),
                  text(104, 101, ")")}},
        ExprCase{"x is shown in coded cells", "x", trig::kCodedCellStyle, {text(72, 101, "x")}},
        // x is measured but neither drawn nor advanced in a matrix cell.
        ExprCase{"x is skipped in matrix cells", "x1", trig::kMatrixCellStyle, {text(68, 104, "1")}},
        // width("1v0") = 7+8+7 = 22: x0 = 64; the & advances by width("v").
        ExprCase{"V is the & glyph in Karnaugh cells", "1V0", trig::kKarnaughCellStyle,
                 {text(64, 101, "1"), andSign(71, 109), text(79, 101, "0")}},
        // In a coded cell V is not drawn and does not advance.
        ExprCase{"V is skipped elsewhere", "1V0", trig::kCodedCellStyle, {text(64, 101, "1"), text(71, 101, "0")}},
        // width("b1") = 16: x0 = 67.
        ExprCase{"inverted b in a Karnaugh cell: bar 2 below the top", "B1", trig::kKarnaughCellStyle,
                 {text(67, 101, "b"), bar(68, 102), text(76, 101, "1")}}));

}  // namespace
