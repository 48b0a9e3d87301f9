// SPDX-License-Identifier: GPL-3.0-or-later
// The Karnaugh map layout of an exercise with n synthesised inputs (1..3):
// x1 (and x2) down the rows, (x3 and) Q(t) across the columns, both axes in
// Gray order. The workbook's maps, the worked solution and the answer key
// all lay their maps out by these functions.
#pragma once

#include <string>

namespace trig {

// Whether a map is laid out for n synthesised inputs.
constexpr bool validMapInputs(int n) { return n >= 1 && n <= 3; }
// Variables on each axis: x3 joins Q(t) on the columns only with three
// inputs; x1 (and x2) are the rows.
constexpr int mapColumnBits(int n) { return n == 3 ? 2 : 1; }
constexpr int mapRowBits(int n) { return n == 1 ? 1 : 2; }
// Data columns and rows of the map.
constexpr int mapColumns(int n) { return 1 << mapColumnBits(n); }
constexpr int mapRows(int n) { return 1 << mapRowBits(n); }

// Position i (0-based) of the Gray order.
constexpr int grayCode(int i) { return i ^ (i >> 1); }
// The code of position i written over `bits` digits, first variable left.
std::string grayText(int i, int bits);

// The coded-table row (1-based) that cell (col, row) of a map over n
// synthesised inputs takes (rows 2.., columns 1..; Gray order on both
// axes); 0 for a cell outside the map or an n outside 1..3.
int crnTableRow(int n, int col, int row);

}  // namespace trig
