// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/ptp/ptp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/setup.h"

namespace {

// A state as the set-up leaves it for n base inputs with the given reference.
trig::ExerciseState stateFor(int n, const std::vector<std::string>& ref = {})
{
    trig::ExerciseState s;
    s.BaseInputCount = n;
    const char* names[] = {"C ", "J ", "K "};
    // Names are padded to two characters, and inputs past n are two blanks. The header cells
    // expect the padding to come through unchanged, as in "C ".
    for (int k = 0; k < 3; ++k) s.CurrentTrigger.BaseInputs[k] = k < n ? names[k] : "  ";
    // The row count is taken from BaseInputCount, so that field has to be set first. One input
    // gives 4 answers, three give 16, all empty at the start.
    s.PTPAnswers.assign(static_cast<std::size_t>(trig::baseTableRows(s)), {});
    // Rows past the end of ref keep their default value, so a state built without a reference has
    // nothing to compare its answers with.
    for (std::size_t r = 0; r < ref.size(); ++r) s.BasePTPRef[r] = ref[r];
    return s;
}

// Sets the answer column from one character per table row, '.' standing for an empty entry. The
// entries are indexed without growing the vector, so the column must not be longer than the table
// stateFor sized.
void fill(trig::ExerciseState& s, const std::string& column)
{
    for (std::size_t r = 0; r < column.size(); ++r)
        s.PTPAnswers[r] = column[r] == '.' ? std::string() : std::string(1, column[r]);
}

// The message expected when row r, counted from 1, is the first one left empty. The \r and the run
// of spaces are part of the text compared.
std::string incomplete(int r)
{
    return "Введите ПТП базового триггера до конца\r                    Ошибка: " + std::to_string(r) + "-я строка";
}

TEST(PtpGeometry, SizesAndPlaces)
{
    // A table has n + 2 columns and a header above 2^(n+1) rows: two inputs give 4 and 9. It is
    // centred across the page with the half pixel dropped toward zero, so (800 - 277) / 2 gives
    // 261 and (400 - 459) / 2 gives -29. Unlike the top, the left edge may therefore be negative.
    struct Case { int n, page_w, page_h, cols, rows, left, top, width, height; };
    for (const Case& c : {Case{1, 800, 550, 3, 5, 261, 185, 277, 130},
                          Case{2, 800, 550, 4, 9, 216, 135, 368, 230},
                          Case{3, 800, 550, 5, 17, 170, 35, 459, 430},
                          // Too small a page: never above its top edge.
                          Case{3, 400, 400, 5, 17, -29, 0, 459, 430},
                          // A tall page: the table ends above the buttons at 474.
                          Case{2, 800, 900, 4, 9, 216, 474 - 4 - 230, 368, 230}}) {
        const trig::GridGeometry g = trig::ptpGeometry(c.n, c.page_w, c.page_h);
        EXPECT_EQ(g.cols, c.cols) << c.n;
        EXPECT_EQ(g.rows, c.rows) << c.n;
        EXPECT_EQ(g.width, c.width) << c.n;
        EXPECT_EQ(g.height, c.height) << c.n;
        EXPECT_EQ(g.left, c.left) << c.n << " on " << c.page_w;
        EXPECT_EQ(g.top, c.top) << c.n << " on " << c.page_h;
    }
}

TEST(PtpCell, OneInputColumnsReadBinaryRows)
{
    trig::ExerciseState s = stateFor(1);
    std::string input, q;
    for (int r = 1; r <= 4; ++r) {
        // Row r shows r - 1 in binary, the input before Q(t). Read downwards, the input column is
        // 0011 and the Q(t) column 0101.
        input += trig::ptpCell(s, 0, r).text;
        q += trig::ptpCell(s, 1, r).text;
    }
    EXPECT_EQ(input, "0011");
    EXPECT_EQ(q, "0101");
    // The last member is the input's number, counted from 1, for a Header cell and 0 for a plain
    // Text one.
    EXPECT_EQ(trig::ptpCell(s, 0, 0), (trig::PtpCell{trig::PtpCell::Header, "C ", 1}));
    EXPECT_EQ(trig::ptpCell(s, 1, 0), (trig::PtpCell{trig::PtpCell::Text, "Q(t)", 0}));
    EXPECT_EQ(trig::ptpCell(s, 2, 0), (trig::PtpCell{trig::PtpCell::Text, "Q(t+1)", 0}));
    // The row added on acceptance is blank.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(trig::ptpCell(s, c, 5).kind, trig::PtpCell::Empty);
}

TEST(PtpCell, ThreeInputsMostSignificantFirstAndAnswers)
{
    trig::ExerciseState s = stateFor(3);
    // Answers are indexed from 0 and grid rows from 1 below the header, so entry 5 is shown in row
    // 6.
    s.PTPAnswers[5] = "x";
    // Row 6 is binary 0101 over inputs 1..3 and Q.
    std::string row6;
    for (int c = 0; c <= 3; ++c) row6 += trig::ptpCell(s, c, 6).text;
    EXPECT_EQ(row6, "0101");
    EXPECT_EQ(trig::ptpCell(s, 4, 6).text, "x");
    EXPECT_EQ(trig::ptpCell(s, 4, 7).text, "");
    EXPECT_EQ(trig::ptpCell(s, 2, 0), (trig::PtpCell{trig::PtpCell::Header, "K ", 3}));
    EXPECT_EQ(trig::ptpCell(s, 0, 16).text + trig::ptpCell(s, 3, 16).text, "11");
    EXPECT_EQ(trig::ptpCell(s, 0, 17).kind, trig::PtpCell::Empty);
}

// Keys typed from row 1 of a fresh one-input table (rows 1..4, RowCount 5):
// the answer column afterwards ('.' empty) and the current row.
TEST(PtpKeyPress, TypingRules)
{
    struct Case { const char* what; std::string keys; std::string column; int row; };
    const std::string enter(1, '\r'), bs(1, '\b');
    for (const Case& c : {
             // Each case starts on row 1 with an empty column. In the wrapping case three Enters
             // lead from row 1 to row 4, which takes the 1; the fourth returns to row 1, which
             // takes the 0, leaving "0..1".
             Case{"0 is taken", "0", "0...", 1},
             Case{"1 is taken", "1", "1...", 1},
             Case{"lower-case x is taken", "x", "x...", 1},
             Case{"upper-case X, other digits and letters are not", "X2a ", "....", 1},
             Case{"a filled entry is not overwritten", "01x", "0...", 1},
             Case{"Backspace then 1 replaces", "0" + bs + "1", "1...", 1},
             Case{"Backspace on an empty entry is harmless", bs + "x", "x...", 1},
             Case{"Enter moves down and the next key lands there", "0" + enter + "1", "01..", 2},
             Case{"Enter on the last row wraps to row 1", enter + enter + enter + "1" + enter + "0", "0..1", 1},
             Case{"Enter itself is never stored", enter, "....", 2},
         }) {
        trig::ExerciseState s = stateFor(1);
        int row = 1;
        // The row is passed by reference and carries over from key to key, which is how Enter
        // affects where the next character lands. The 5 is the grid's row count, header included.
        for (char k : c.keys) trig::dgPTPKeyPress(s, row, 5, k);
        std::string column;
        for (const auto& a : s.PTPAnswers) column += a.empty() ? '.' : a[0];
        EXPECT_EQ(column, c.column) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
    }
}

TEST(PtpKeyPress, RepaintOnlyWhenSomethingMayHaveChanged)
{
    trig::ExerciseState s = stateFor(1);
    int row = 1;
    EXPECT_TRUE(trig::dgPTPKeyPress(s, row, 5, '1'));
    EXPECT_FALSE(trig::dgPTPKeyPress(s, row, 5, '0'));  // filled: no repaint
    EXPECT_TRUE(trig::dgPTPKeyPress(s, row, 5, '\b'));
    // A row outside the table (the blank one after acceptance) takes nothing.
    row = 5;
    // The row count is 6 once the blank row is added, so row 5 is within the grid but has no
    // answer behind it. The key must neither write there nor lengthen the answers.
    EXPECT_FALSE(trig::dgPTPKeyPress(s, row, 6, '1'));
    EXPECT_EQ(s.PTPAnswers.size(), 4u);
}

TEST(PtpCheck, FirstEmptyRowIsReportedEveryTime)
{
    trig::ExerciseState s = stateFor(2, {"0", "1", "0", "0", "1", "1", "x", "x"});
    // Rows 3 and 5 are both empty and only row 3 may be reported. The second pass of the loop
    // shows that an attempt leaves nothing behind that would change the next one, and that each
    // counts as a mistake.
    fill(s, "01.0.1xx");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const trig::CheckResult c = trig::checkPTP(s);
        EXPECT_FALSE(c.accepted);
        ASSERT_EQ(c.messages.size(), 1u);
        EXPECT_EQ(c.messages[0], incomplete(3));
        // The answer column follows the inputs and Q(t), so its index is n + 1, here 3.
        EXPECT_EQ(c.col, 3);
        EXPECT_EQ(c.row, 3);
        EXPECT_TRUE(c.countsMistake);
    }
    // The check leaves the answers as they were.
    EXPECT_TRUE(s.PTPAnswers[2].empty());
    EXPECT_EQ(s.PTPAnswers[6], "x");
}

TEST(PtpCheck, CompletenessBeforeCorrectness)
{
    trig::ExerciseState s = stateFor(1, {"1", "1", "1", "1"});
    // Rows 1 to 3 are already wrong against the reference, yet the message names row 4, the empty
    // one.
    fill(s, "000.");
    EXPECT_EQ(trig::checkPTP(s).messages, std::vector<std::string>{incomplete(4)});
}

TEST(PtpCheck, ReferenceRules)
{
    // A wrongRow of 0 means the table is accepted; otherwise it is the row, counted from 1, that
    // the message and the selection must name. With "1001" against all ones, rows 2 and 3 are both
    // wrong and row 2 is expected.
    struct Case { const char* what; std::vector<std::string> ref; std::string answers; int wrongRow; };
    for (const Case& c : {
             Case{"all right", {"0", "1", "0", "1"}, "0101", 0},
             Case{"reference x accepts x", {"0", "1", "x", "x"}, "01xx", 0},
             Case{"reference x accepts X", {"0", "1", "x", "x"}, "01Xx", 0},
             Case{"reference x rejects 0", {"0", "1", "x", "x"}, "01x0", 4},
             Case{"reference 0 rejects x", {"0", "1", "0", "1"}, "01x1", 3},
             Case{"reference 1 rejects 0; the first wrong row wins", {"1", "1", "1", "1"}, "1001", 2},
             Case{"an empty reference row accepts anything", {"0", "", "1", ""}, "0x10", 0},
             Case{"no reference record: any complete table", {}, "x1x0", 0},
         }) {
        trig::ExerciseState s = stateFor(1, c.ref);
        fill(s, c.answers);
        const trig::CheckResult r = trig::checkPTP(s);
        if (c.wrongRow == 0) {
            EXPECT_TRUE(r.accepted) << c.what;
            EXPECT_FALSE(r.countsMistake) << c.what;
            EXPECT_EQ(r.messages, std::vector<std::string>{"Абсолютно верно!"}) << c.what;
        } else {
            EXPECT_FALSE(r.accepted) << c.what;
            EXPECT_TRUE(r.countsMistake) << c.what;
            EXPECT_EQ(r.messages, std::vector<std::string>{"Ошибка: " + std::to_string(c.wrongRow) + "-я строка"})
                << c.what;
            EXPECT_EQ(r.row, c.wrongRow) << c.what;
            EXPECT_EQ(r.col, 2) << c.what;
        }
    }
}

TEST(PtpCheck, SixteenRowsOfThreeInputs)
{
    std::vector<std::string> ref(16, "1");
    // The only mismatch is in the last row, so a comparison that stopped short of all 16 rows
    // would accept this table.
    ref[15] = "0";
    trig::ExerciseState s = stateFor(3, ref);
    fill(s, std::string(16, '1'));
    const trig::CheckResult r = trig::checkPTP(s);
    EXPECT_EQ(r.messages, std::vector<std::string>{"Ошибка: 16-я строка"});
    EXPECT_EQ(r.col, 4);
}

}  // namespace
