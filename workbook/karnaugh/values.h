// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 4's maps given values: the free variables answered in Edit1 and
// substituted into the maps, the evaluation of the maps into a coding
// variant, a new variant, the variant shown, and the base inputs' names.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

#include "core/exercise.h"
#include "workbook/common/notation.h"

namespace trig {

// One cell evaluated: a cell of two or more characters in one of the eight
// forms of constants joined by V and + (and, beyond them, any other
// well-formed expression of constants, AND before OR) becomes "0" or "1";
// anything else keeps its text. `flag` is raised when the cell holds two or
// more of the characters 0 and 1 (never cleared).
std::string evaluateCell(std::string_view cell, bool& flag);

// The value of an expression of the constants 0 and 1 joined by V (AND,
// binding first) and + (OR), with parentheses; nothing for any other text.
std::optional<bool> evaluateConstants(std::string_view expression);

// The map completion on the state: every used cell of maps 1..BaseInputCount
// evaluated, then stored as VariantMaps[CurrentVariant] (0 or 1; an empty
// cell, or one that did not evaluate, keeps 2).
struct Completion {
    bool wait = false;                  // some cell held two or more constants
    std::array<bool, kMaxInputs> changed{};  // maps whose cells changed
    int unevaluated = 0;                // cells left as text, stored as 2
};
Completion completeMaps(ExerciseState& s);

// Edit1KeyPress: `key` typed into Edit1 whose text before the key is `text`.
struct Edit1Answer {
    enum Kind {
        PassOn,    // the key goes into the box as usual
        Refused,   // empty the box, tell kEnterZeroOrOne, ask the same entry again
        Answered,  // FreeVarValues[entry] is set; empty the box
    };
    Kind kind = PassOn;
    int entry = 0;  // Answered: the entry w answered (1-based)
    int next = 0;   // Answered: the next entry asked, 0 when w was the last
};
inline constexpr const char* kEnterZeroOrOne = TRIG_NOOP("Maps", "Введите 0 или 1");
// Stores the answer and moves FreeVarIndex to the next entry asked.
Edit1Answer Edit1KeyPress(ExerciseState& s, std::string_view text, char key);

// Every occurrence of variable `index` in one cell replaced by `value`
// ("B" takes the other value), with "V" inserted where a juxtaposed AND
// would otherwise be lost.
std::string substituteVariable(std::string_view cell, std::string_view index, char value);
// Entry w (1-based) of FreeVars with its answer FreeVarValues[w] put into
// maps 1..BaseInputCount: an "x" entry fills the first cell that is exactly
// "x", a variable every occurrence of it. Returns the maps that changed.
std::array<bool, kMaxInputs> substituteEntry(ExerciseState& s, int w);

// BitBtn5Click's state part: VariantDone := false, ShownVariant :=
// CurrentVariant, every map cell back to CrnRef. Returns whether there are
// free variables to ask again.
bool startNewVariant(ExerciseState& s);

// ComboBox1Change: item `itemIndex` (0-based; -1 none selected) chosen.
// Returns whether an item was taken (ShownVariant and FormulaIndex set; the
// formula lines repaint), also when it names the variant already shown.
bool ComboBox1Change(ExerciseState& s, int itemIndex);

// PBPaint: a base input's name (letter plus "*" or a space; two spaces for
// a missing input) with mark `mark`, centred in a box of width boxWidth.
DrawPlan PBPaint(std::string_view name, int mark, int boxWidth, const TextWidth& width);

}  // namespace trig
