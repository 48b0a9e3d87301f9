// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 4's maps laid out: the sizes of the map grids, the state the stage
// starts from, and the drawing of map cells and their headers. Which
// coded-table row each map cell takes is core/map_layout's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/exercise.h"
#include "core/map_layout.h"
#include "workbook/common/notation.h"

namespace trig {

// PreparationDGCrn's sizes, decided by the synthesised input names: 3 or 5
// columns (panel 301 or 603 wide) by whether input 3 is blank, 4 or 6 rows
// by whether input 2 is; width (cols - 1) * 151 + 75, height rows * 25 + 4.
// Columns 1.. are 150 wide, column 0 keeps 70.
struct CrnGeometry {
    int cols = 0;
    int rows = 0;
    int width = 0;
    int height = 0;
    int panelWidth = 0;
};
CrnGeometry PreparationDGCrn(const ExerciseState& s);

// The state part of the Karnaugh stage entry: HeaderMarks := the
// synthesised inputs' marks; CrnAnswers, CrnRef, CrnVars and FreeVarValues
// emptied; every VariantMaps entry 2; CurrentVariant = ShownVariant = 1.
void enterKarnaughStage(ExerciseState& s);

// dgCrnDraw: the plan of cell (col, row) of map `map` (1..3): the row
// variables' names in the corner cell (0, 1), the Gray codes of row 1 and
// column 0, the map's entry in the data cells. Nothing in row 0.
DrawPlan dgCrnDraw(ExerciseState& s, int col, int row, const CellRect& rect, int map, const TextWidth& width);

// OutputDGHeadL: the row variables' names in the corner cell.
DrawPlan OutputDGHeadL(ExerciseState& s, const CellRect& rect, const TextWidth& width);

// OutputDGCrnHeadT: the column variables' names across a header strip of
// width boxWidth ("Q(t)", or the third input's letter and " Q(t)").
DrawPlan OutputDGCrnHeadT(const ExerciseState& s, int boxWidth, const TextWidth& width);

// CrnAboveLine: CrnAnswers[map][col][row] in the Karnaugh cell style.
DrawPlan CrnAboveLine(const ExerciseState& s, const CellRect& rect, int col, int row, int map,
                      const TextWidth& width);

// What a screen reader says of the maps, in the terms the tiles use for
// inputs: the letters, "*" after an inverted input, a mark's subscript as
// its letter ("Rr").
std::string spokenInput(const InputName& name, std::int32_t mark);
// Cell (col, row) of map `map` as readers hear it when they reach it:
// a data cell "карта входа R: J K = 01, Q(t) = 1, " and its `entry`
// ("пусто" when empty); the code cells "J K = 01" and "Q(t) = 1" with the
// variables they code; the corner cell the row variables ("J K"). Empty
// for row 0 (under the header strip) and for cells off the map.
std::string crnSpokenCell(const ExerciseState& s, int map, int col, int row, const std::string& entry);
// "карта входа R" for map `map`.
std::string crnSpokenMap(const ExerciseState& s, int map);
// The map's rows as they now stand, for readers once its values changed:
// "карта входа R: J K = 00: 0 1; J K = 01: 1 0; ..." (the row's code, then
// its entries from left to right; `entry` gives an entry as read).
std::string crnSpokenRows(const ExerciseState& s, int map,
                          const std::function<std::string(int col, int row)>& entry);

}  // namespace trig
