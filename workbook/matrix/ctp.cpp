// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/ctp.h"

#include <string>

#include "workbook/common/typing.h"

namespace trig {

namespace {

// Rows of the table for n synthesised inputs: 2^(n+1).
int tableRows(int n)
{
    // The n inputs and Q(t) together give n + 1 bits, one row per combination: n = 2 makes 8 rows.
    return 1 << (n + 1);
}

// Centres horizontally only, the text starting at the top of the cell; empty text gives an empty
// plan.
DrawPlan centred(const CellRect& rect, const std::string& text, const TextWidth& width)
{
    if (text.empty()) return {};
    return {{DrawOp::Text, rect.left + (rect.width() - width(text)) / 2, rect.top, text}};
}

std::string bit(int value)
{
    return value ? "1" : "0";
}

// cAboveLine: the entry of base input k in table row `row`.
DrawPlan cAboveLine(const ExerciseState& s, const CellRect& rect, int k, int row, const TextWidth& width)
{
    return expressionPlan(rect, s.CTPAnswers[k - 1][row - 1].str(), kCodedCellStyle, width);
}

// cOutputDGAll1..3 in one: the columns shift with n, the rules stay.
DrawPlan cOutputDGAll(ExerciseState& s, int n, int col, int row, const CellRect& rect, int colCount,
                      const TextWidth& width)
{
    // Row 0 is the header, so the last data row is tableRows(n) itself; a row added below it draws
    // nothing.
    if (row < 0 || row > tableRows(n) || col < 0) return {};

    if (col < n) {
        const int k = col + 1;
        if (row == 0) {
            // Synthesised and base inputs share HeaderInput and the same HeaderMarks slots, so
            // each header writes its own mark just before drawing. Painting a header therefore
            // changes the state.
            s.HeaderInput = k;
            s.HeaderMarks[k - 1] = s.SynthInputMarks[k - 1];
            return OutputDGHead(rect, 0, s.CurrentTrigger.SynthInputs[k - 1].str(), s.HeaderMarks, s.HeaderInput,
                                width);
        }
        // Row - 1 read in binary is the row's code, input 1 the highest bit and Q(t) the lowest.
        // With n = 2, row 6 holds 5 = 101: input 1 is 1, input 2 is 0, Q(t) is 1.
        return centred(rect, bit(((row - 1) >> (n - k + 1)) & 1), width);
    }
    if (col == n) return centred(rect, row == 0 ? std::string("Q(t)") : bit((row - 1) & 1), width);
    if (col == n + 1) return centred(rect, row == 0 ? std::string("Q(t+1)") : s.CTPNextAnswers[row - 1].str(), width);

    const int k = col - n - 1;
    if (k > kMaxInputs) return {};
    // Input 1 always has its column; the others only when the grid has one.
    if (k > 1 && colCount <= col) return {};
    if (row == 0) {
        s.HeaderInput = k;
        s.HeaderMarks[k - 1] = s.BaseInputMarks[k - 1];
        return OutputDGHead(rect, 0, s.CurrentTrigger.BaseInputs[k - 1].str(), s.HeaderMarks, s.HeaderInput, width);
    }
    return cAboveLine(s, rect, k, row, width);
}

}  // namespace

CtpGeometry ctpGeometry(int n, int m, int pageWidth, int pageHeight)
{
    CtpGeometry g;
    g.cols = n + m + 2;
    g.rows = tableRows(n) + 1;
    g.height = 25 * g.rows + 4;
    // Equals every column width plus 1, and 4 more: for n = m = 2, 3 * 51 + 91 + 2 * 151 + 4 =
    // 550. Change it together with colWidths below.
    g.width = 151 * m + 51 * n + 146;
    g.left = (pageWidth - g.width) / 2;
    g.top = topAboveButtons((pageHeight - g.height - 50) / 2, g.height);
    g.fixedCols = n + 1;
    g.colWidths.assign(static_cast<std::size_t>(g.cols), 150);
    for (int col = 0; col <= n; ++col) g.colWidths[col] = 50;
    g.colWidths[n + 1] = 90;
    return g;
}

void clearCTPAnswers(ExerciseState& s)
{
    for (auto& e : s.CTPNextAnswers) e.clear();
    for (auto& column : s.CTPAnswers)
        for (auto& e : column) e.clear();
}

DrawPlan dgCTPDrawCell(ExerciseState& s, int col, int row, const CellRect& rect, int colCount,
                       const TextWidth& width)
{
    const int n = s.SynthInputCount;
    if (n < 1 || n > kMaxInputs) return {};
    return cOutputDGAll(s, n, col, row, rect, colCount, width);
}

bool dgCTPKeyPress(ExerciseState& s, int& col, int& row, int colCount, int rowCount, char key)
{
    const int n = s.SynthInputCount;
    if (n < 1 || n > kMaxInputs) return false;
    const int nextCol = n + 1;

    if (key == 13) {
        // This branch doesn't return: Enter falls through to the typing code with col and row
        // already moved.
        if (col == nextCol) {
            // Moves down the Q(t+1) column and goes on to the cell it lands on.
            if (row < rowCount - 1) {
                ++row;
            } else {
                row = 1;
                col = nextCol + 1;
            }
        } else {
            // Elsewhere Enter goes right, then to the first excitation column of the next row,
            // skipping Q(t+1); from the last cell it returns to Q(t+1) in row 1.
            if (col < colCount - 1) {
                ++col;
            } else if (row < rowCount - 1) {
                col = nextCol + 1;
                ++row;
            } else {
                col = nextCol;
                row = 1;
            }
            return false;
        }
    }

    // The blank row added on acceptance, or a row the grid lacks, takes nothing.
    if (row < 1 || row > tableRows(n) || row >= rowCount) return false;

    if (col == nextCol) {
        auto& e = s.CTPNextAnswers[row - 1];
        if (key == 8) e.pop_back();
        // The cell holds one character, so a filled one must be erased with Backspace before
        // another is accepted.
        if (!e.empty() && key != 8) return false;
        if (key == '0' || key == '1' || key == 'x') e = std::string(1, key);
        return true;
    }

    // Zero or less for the fixed columns, which take no typing; with n = 2, column 4 is base input
    // 1.
    const int k = col - nextCol;
    if (k < 1 || k > kMaxInputs) return false;
    return typeIntoEntry(s.CTPAnswers[k - 1][row - 1], key, true);
}

}  // namespace trig
