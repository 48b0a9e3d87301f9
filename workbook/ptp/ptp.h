// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 1's rules: the full transition table (PTP) of the base trigger.
// Layout, cell contents, typing and the check, on the exercise state; Qt-free
// (ptp_stage.h applies them to the controls).
#pragma once

#include <string>
#include <vector>

#include "core/exercise.h"
#include "workbook/common/check.h"
#include "workbook/common/geometry.h"

namespace trig {

// dgPTP for n base inputs on a page of the given size: n + 2 columns (n + 1
// fixed), 2^(n+1) + 1 rows, 91 px per column and 25 px per row plus borders,
// centred with 50 px left for the buttons below, and never running under them.
GridGeometry ptpGeometry(int n, int pageWidth, int pageHeight);

// What one dgPTP cell shows: nothing, a centred text, or the header name of
// base input `input` (1-based), drawn by OutputDGHead.
struct PtpCell {
    enum Kind { Empty, Text, Header };
    Kind kind = Empty;
    std::string text;  // Text: the characters; Header: the input name
    int input = 0;     // Header only
    friend bool operator==(const PtpCell&, const PtpCell&) = default;
};
PtpCell ptpCell(const ExerciseState& s, int col, int row);

// dgPTPKeyPress: `key` typed with the grid on row `row` (updated by Enter;
// rowCount is the grid's). Returns whether the grid needs repainting.
bool dgPTPKeyPress(ExerciseState& s, int& row, int rowCount, char key);

// BitBtn1Click's check: the first empty row, else the first wrong row.
CheckResult checkPTP(const ExerciseState& s);

}  // namespace trig
