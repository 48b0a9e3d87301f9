// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 2's grid dgMP: what each cell shows and how keys edit the matrix.
#pragma once

#include "core/exercise.h"
#include "workbook/common/geometry.h"
#include "workbook/common/notation.h"

namespace trig {

// dgMP as stage 2 opens: n + 1 columns of 151 px, the designed height kept,
// centred on its page above the buttons.
inline constexpr int kMPRows = 5;
inline constexpr int kMPDesignHeight = kMPRows * 31 + 5;
GridGeometry mpGeometry(int n, int pageWidth, int pageHeight);

// Cell number of the entry of base input `col` (1..3) in transition row
// `row` (1..4): the element of MPAnswers.
inline int mpCellNumber(int col, int row)
{
    return 4 * (col - 1) + (row - 1);
}

// dgMPDrawCell with AboveLine: the plan of cell (col, row). Column 0 holds
// "Q(t)-Q(t+1)" (top + 3) and "0-0" .. "1-1" (top + 4); row 0 of column c
// the name of base input c by OutputDGHead with offset 4, after setting
// HeaderInput := c and HeaderMarks[c] := BaseInputMarks[c]; the others the
// entry of MPAnswers in the matrix cell style. Nothing outside the matrix.
DrawPlan dgMPDrawCell(ExerciseState& s, int col, int row, const CellRect& rect, const TextWidth& width);

// AboveLine: the entry of data cell (col, row) centred on its lower-case
// width, text at top + 4 and bars at top + 5; nothing outside the matrix.
DrawPlan AboveLine(const ExerciseState& s, const CellRect& rect, int col, int row, const TextWidth& width);

// dgMPKeyPress: `key` typed with the grid's current cell at (col, row) of
// a grid of colCount x rowCount. Enter moves the cell (col and row are
// updated); other keys edit the entry. Returns whether to repaint.
bool dgMPKeyPress(ExerciseState& s, int& col, int& row, int colCount, int rowCount, char key);

}  // namespace trig
