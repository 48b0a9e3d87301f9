// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/mp.h"

#include "workbook/common/typing.h"

#include <array>
#include <utility>

namespace trig {

// Lays out the transition matrix grid, plans what its cells show and applies keys to the answers.
// Drawing and typing both reach a data cell through entryAt, which turns column and row into one
// element of MPAnswers. It gives null outside the matrix, and both then do nothing.
GridGeometry mpGeometry(int n, int pageWidth, int pageHeight)
{
    GridGeometry g;
    g.cols = n + 1;
    g.rows = kMPRows;
    // Two inputs make 3 columns, so 3 * 151 + 4 = 457 px.
    g.width = g.cols * 151 + 4;
    g.height = kMPDesignHeight;
    g.left = (pageWidth - g.width) / 2;
    g.top = topAboveButtons((pageHeight - g.height) / 2, g.height);
    return g;
}

namespace {

constexpr std::array<const char*, kMPRowCount> kTransitionNames = {"0-0", "0-1", "1-0", "1-1"};

// The entry behind a data cell, or nothing when the cell is outside the
// matrix (the title column, the header, the blank row added on acceptance).
const ShortString<kEntryCap>* entryAt(const ExerciseState& s, int col, int row)
{
    // The range test comes first so that the cell number cannot be negative when cast to an
    // unsigned type. Column 3, row 2 gives 4 * 2 + 1 = 9.
    if (col < 1 || col > s.BaseInputCount || col > kMaxInputs || row < 1 || row > kMPRowCount) return nullptr;
    const auto R = static_cast<std::size_t>(mpCellNumber(col, row));
    return R < s.MPAnswers.size() ? &s.MPAnswers[R] : nullptr;
}

ShortString<kEntryCap>* entryAt(ExerciseState& s, int col, int row)
{
    // The cast only takes off the const added on this line; the caller's state is writable.
    return const_cast<ShortString<kEntryCap>*>(entryAt(std::as_const(s), col, row));
}

DrawOp centred(const CellRect& rect, int yOffset, const std::string& text, const TextWidth& width)
{
    return {DrawOp::Text, rect.left + (rect.width() - width(text)) / 2, rect.top + yOffset, text};
}

}  // namespace

DrawPlan AboveLine(const ExerciseState& s, const CellRect& rect, int col, int row, const TextWidth& width)
{
    const ShortString<kEntryCap>* entry = entryAt(s, col, row);
    if (entry == nullptr) return {};
    return expressionPlan(rect, entry->str(), kMatrixCellStyle, width);
}

DrawPlan dgMPDrawCell(ExerciseState& s, int col, int row, const CellRect& rect, const TextWidth& width)
{
    if (col == 0) {
        if (row == 0) return {centred(rect, 3, "Q(t)-Q(t+1)", width)};
        if (row >= 1 && row <= kMPRowCount) return {centred(rect, 4, kTransitionNames[row - 1], width)};
        return {};
    }
    if (col < 1 || col > s.BaseInputCount || col > kMaxInputs) return {};
    if (row == 0) {
        // Both header fields must be set before OutputDGHead, which receives them as arguments.
        s.HeaderInput = col;
        s.HeaderMarks[col - 1] = s.BaseInputMarks[col - 1];
        return OutputDGHead(rect, 4, s.CurrentTrigger.BaseInputs[col - 1].str(), s.HeaderMarks, s.HeaderInput,
                            width);
    }
    return AboveLine(s, rect, col, row, width);
}

bool dgMPKeyPress(ExerciseState& s, int& col, int& row, int colCount, int rowCount, char key)
{
    // Enter walks along the row, then to column 1 of the next. In a grid of 4 columns and 5 rows,
    // (3, 4) wraps to (1, 1), skipping the titles.
    if (key == 13) {
        if (col < colCount - 1) {
            ++col;
        } else {
            row = row < rowCount - 1 ? row + 1 : 1;
            col = 1;
        }
        return false;
    }

    ShortString<kEntryCap>* cell = entryAt(s, col, row);
    if (cell == nullptr) return false;
    return typeIntoEntry(*cell, key, false);
}

}  // namespace trig
