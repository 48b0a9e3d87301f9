// SPDX-License-Identifier: GPL-3.0-or-later
// The input-function editor: the typing rules of the formula line, the
// submission of a formula, what accepting it changes, and the drawing of a
// formula on the formula grids.
#pragma once

#include <string>

#include "core/exercise.h"
#include "core/text.h"
#include "workbook/common/notation.h"

namespace trig {

// The synthesised inputs' letters in input order (capital letters).
std::string inputLetters(const ExerciseState& s);

// The formula being typed or shown: VariantFormulas[ShownVariant][FormulaIndex]
// (an empty scratch string when either index is out of range).
std::string& shownFormula(ExerciseState& s);

// DrawGrid1KeyPress's rules in order on the formula being typed. "0" and
// "1" go only into an empty line, and a line holding one takes nothing but
// Backspace and Enter.
enum class FormulaKey {
    Ignored,    // nothing changes, nothing is repainted
    Edited,     // repaint the line
    Submitted,  // Enter on a formula that is not empty
};
FormulaKey DrawGrid1KeyPress(ExerciseState& s, char key);

// The submission: accepted when the formula is an ordering of
// OptimalFunctions[FormulaIndex] (the map is not consulted; "0" is never
// taken for one), or when it passes the map check against
// VariantMaps[ShownVariant][FormulaIndex].
// A refused formula stays as typed: the window shows it behind its message
// and empties it afterwards.
enum class Submission { ByOrdering, ByMap, Refused };
Submission submitFormula(ExerciseState& s);
inline constexpr const char* kMapMismatch = TRIG_NOOP("Functions", "Введённая функция не соответствует карте Карно");

// The state part of accepting a formula: the next base input, or, after
// the last one, the variant complete (VariantDone; FormulaIndex and the
// name box back on input 1; CurrentVariant + 1).
struct Acceptance {
    bool variantDone = false;
    std::string item;         // variant done: "Вариант" and its number, for ComboBox1
    bool addEnabled = false;  // variant done: whether "Добавить" may start another
};
Acceptance acceptFormula(ExerciseState& s);

// DrawGrid1DrawCell .. DrawGrid3DrawCell: the formula grid `grid` (1..3)
// sets FormulaIndex just before drawing, as the grids share that cursor.
void selectFormulaToDraw(ExerciseState& s, int grid);

// dgOutputCode: the shown formula at fixed canvas coordinates from x = 4:
// capital letters, a bar over inverted ones (centred over a wide letter),
// Q for the state, v for + (+ itself in English), 0 and 1 as themselves, the star and subscript
// of an input's name.
DrawPlan dgOutputCode(const ExerciseState& s, const TextWidth& width);

}  // namespace trig
