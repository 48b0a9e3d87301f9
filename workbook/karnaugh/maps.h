// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 4's maps typed and checked: the keys of a map grid, the check
// against the accepted coded table, and the free variables left to define.
#pragma once

#include <string>

#include "core/text.h"

#include "core/exercise.h"
#include "workbook/common/check.h"

namespace trig {

// dgCrnKeyPress: `key` typed into map `map` (1..3) with the grid's current
// cell at (col, row) of a grid of colCount x rowCount. Enter moves the cell
// (col and row are updated); other keys edit CrnAnswers. Returns whether to
// repaint.
bool dgCrnKeyPress(ExerciseState& s, int map, int& col, int& row, int colCount, int rowCount, char key);

// BitBtn4Click's check: CrnRef and CrnVars built from CTPAnswers and
// CTPVars through the map layout, then every map compared with its
// reference cell for cell (map 1 first, column by column). A fault names
// the map (grid), the cell and "Ошибка", counted once; success has no
// message of its own.
CheckResult checkCrn(ExerciseState& s);

// After an accepted check: don't-care cells marked in CrnVars, the list
// FreeVars of every variable and "x" in map order with later copies of a
// variable emptied, FreeVarCount, FreeVarIndex := 1. Every index slot of a
// cell is listed, so every variable of the maps gets a value. Returns
// whether there is anything to define (FreeVars[1] not empty).
bool listFreeVariables(ExerciseState& s);

// What the student is told when there are free variables to define.
inline constexpr const char* kDefineVariables =
    TRIG_NOOP("Maps", "          Абсолютно верно\rДоопределите переменные");

// The free-variable prompt of entry i (1-based): "x=" or "b" + index + "=".
std::string freeVarPrompt(const ExerciseState& s, int i);

}  // namespace trig
