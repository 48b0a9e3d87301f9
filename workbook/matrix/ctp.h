// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 3's grid dgCTP: layout, what each cell shows and how keys edit the
// coded transition table.
#pragma once

#include <vector>

#include "core/exercise.h"
#include "workbook/common/geometry.h"
#include "workbook/common/notation.h"

namespace trig {

// dgCTP as stage 2's acceptance lays it out for n synthesised and m base
// inputs on a page of the given size: n + m + 2 columns (n + 1 fixed) of
// widths 50 (inputs and Q(t)), 90 (Q(t+1)), 150 (excitations);
// 2^(n+1) + 1 rows; height 25 rows + 4, width 151m + 51n + 146; centred
// with 50 px left for the buttons, and never running under them.
struct CtpGeometry : GridGeometry {
    int fixedCols = 0;
    std::vector<int> colWidths;
};
CtpGeometry ctpGeometry(int n, int m, int pageWidth, int pageHeight);

// Empties CTPNextAnswers and CTPAnswers (stage 3 opens).
void clearCTPAnswers(ExerciseState& s);

// dgCTPDrawCell through cOutputDGAll1..3 and cAboveLine: the plan of cell
// (col, row) for n = SynthInputCount (nothing for any other n). Headers of
// synthesised input k set HeaderInput := k, HeaderMarks[k] :=
// SynthInputMarks[k]; headers of base input k set HeaderInput := k,
// HeaderMarks[k] := BaseInputMarks[k]; both by OutputDGHead with offset 0.
DrawPlan dgCTPDrawCell(ExerciseState& s, int col, int row, const CellRect& rect, int colCount,
                       const TextWidth& width);

// dgCTPKeyPress: `key` typed with the current cell at (col, row) of a grid
// of colCount x rowCount. Returns whether to repaint.
bool dgCTPKeyPress(ExerciseState& s, int& col, int& row, int colCount, int rowCount, char key);

}  // namespace trig
