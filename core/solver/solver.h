// SPDX-License-Identifier: GPL-3.0-or-later
// The worked solution of a shipped exercise, derived from the data files of
// the working directory alone: every stage's right answers laid out as the
// workbook shows them, and in the order a student types them. Used by the
// walkthrough, the teacher's answer key, the class register and the window
// tests. core/solver: part of core, it includes core/ only and knows the
// rules and the files, no window (where a tile stands is the selection
// window's business, app/selection.h).
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise.h"
#include "core/exercise_list.h"
#include "core/records.h"

namespace solver {

// One input of a trigger after the R/S/E expansion.
struct Input {
    char letter = ' ';
    bool inverted = false;
    int mark = 0;  // 0 none, 1 r, 2 s, 3 e
};

// A row of a full or coded transition table: the input bits (input 1
// first), Q(t), Q(t+1) and, in a coded table, the base inputs' excitations.
struct TableRow {
    std::vector<int> inputs;
    int q = 0;
    std::string next;
    std::vector<std::string> excitations;
};

// The Karnaugh map of one base input as the workbook lays it out.
struct KarnaughMap {
    std::vector<std::string> rowCodes;  // Gray codes down column 0
    std::vector<std::string> colCodes;  // Gray codes along row 1
    // [row][col] from the first data cell: the coded-table row (1-based)
    // the cell takes, its entry, and its value in the optimal variant.
    std::vector<std::vector<int>> tableRows;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<int>> values;
};

// A free-variable prompt ("b3=", "x=") and the answer of the optimal coding.
struct FreeVariable {
    std::string prompt;
    std::string answer;
};

struct Solution {
    int record = 0;
    std::string name;      // as the catalogue writes it: "JK / RS"
    std::string tileName;  // as the tile reads: "JK/RS", "RrSr/T" (trig::tileName)
    // The inputs as the tile draws them: the catalogue's slots and marks,
    // before the R/S/E expansion.
    std::vector<Input> tileSynth, tileBase;
    std::vector<Input> synthInputs;
    std::vector<Input> baseInputs;
    std::vector<TableRow> fullTable;  // the base trigger's, rows 1..2^(m+1)
    // [transition 0-0, 0-1, 1-0, 1-1][base input]: the reference forms.
    std::array<std::vector<std::string>, trig::kMPRowCount> matrix;
    std::vector<TableRow> codedTable;  // fresh variables in every row
    std::vector<KarnaughMap> maps;     // one per base input
    std::vector<FreeVariable> freeVariables;  // in the order they are asked
    std::vector<std::string> functions;       // the optimal input functions
};

// Shipped exercises of the catalogue in `dir`: those with a tile.
std::vector<int> shippedRecords(const std::filesystem::path& dir);
// The worked solution of record `record` of the catalogue in `dir`.
Solution solve(const std::filesystem::path& dir, int record);
// Every shipped exercise, in catalogue order.
std::vector<Solution> solveAll(const std::filesystem::path& dir);

// Record number of the shipped exercise of that name (trig::namesExercise);
// std::runtime_error when there is none.
int recordNamed(const std::filesystem::path& dir, std::string_view name);
// An exercise list (trig::readExerciseList, as the answer key reads it)
// against the shipped exercises of the catalogue in `dir`.
trig::ExerciseList exerciseList(std::string_view text, const std::filesystem::path& dir);

// Each entry followed by Enter.
std::string keys(const std::vector<std::string>& entries);

// Typing orders of a solution: dgPTP's column from row 1; dgMP row by row
// from (1, 1); dgCTP's next states down the column, then the excitations
// row by row; map k (1-based) along each row from (1, 2); the free-variable
// answers; the optimal functions.
std::vector<std::string> ptpEntries(const Solution& s);
std::vector<std::string> mpEntries(const Solution& s);
std::vector<std::string> ctpEntries(const Solution& s);
std::vector<std::string> mapEntries(const Solution& s, int k);
std::vector<std::string> answers(const Solution& s);

// The same, read off an exercise state that has been set up.
std::vector<std::string> ptpEntries(const trig::ExerciseState& s);
std::vector<std::string> mpEntries(const trig::ExerciseState& s);

// A correct coded table for the accepted matrix (MPAnswers): the reference
// next states, each row's matrix row with fresh numbers per row.
struct CodedTable {
    std::vector<std::string> next;                  // [r - 1]
    std::vector<std::vector<std::string>> entries;  // [k - 1][r - 1]
};
CodedTable codedTable(const trig::ExerciseState& s);
std::vector<std::string> ctpEntries(const CodedTable& t);
std::vector<std::string> mapEntries(const CodedTable& t, int n, int k);
// The answers to the free-variable prompts, in the order they are asked
// (maps, columns, rows, then the variables of a cell; a variable once,
// every "x" cell on its own), that give the catalogue's optimal coding.
std::vector<std::string> optimalAnswers(const trig::ExerciseState& s, const CodedTable& t);

// The value of a matrix expression (trig::notation's lenient grammar)
// under `values` (index -> 0/1): + is OR, juxtaposition AND, B the
// negation, parentheses group; "0" and "1" stand for themselves.
// std::runtime_error on anything else, or on a variable without a value.
int expressionValue(const std::string& text, const std::map<std::string, int>& values);
// The value of a formula (input letters, q, Q, +; or "1", or "0") in table row
// `row` of a trigger with these synthesised input letters.
int formulaValue(const std::string& formula, const std::string& letters, int row);

}  // namespace solver
