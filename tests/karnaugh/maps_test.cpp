// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/karnaugh/maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "workbook/matrix/indices.h"

using trig::ExerciseState;

#include "tests/karnaugh/map_cells.h"

namespace {

// Tests the Karnaugh map stage from the first key to the questions that follow it. Keys go through
// dgCrnKeyPress into CrnAnswers; checkCrn lays the coded table (CTPAnswers, CTPVars) out in Gray
// order as CrnRef and CrnVars and compares the typed cells with it; listFreeVariables turns the
// accepted maps into the FreeVars list, whose entries freeVarPrompt words as questions. Most tests
// walk a table of cases, each on a new ExerciseState, so no case sees another's cells. Cells are
// named as the grid numbers them, maps and columns from 1 and data rows from 2, while the arrays
// count from 0.
const std::string enter(1, '\r'), bs(1, '\b');

// A state with only the two sizes set, so no catalogue is needed. With n synthesised inputs a map
// has 2^(n+1) cells, and each of the m base inputs has its own map.
ExerciseState stateFor(int n, int m)
{
    ExerciseState s;
    s.SynthInputCount = n;
    s.BaseInputCount = m;
    return s;
}

// The map grids as laid out for n synthesised inputs.
int colCount(int n) { return n == 3 ? 5 : 3; }
// Both counts include the fixed cells: one code column at the left, a header row and a code row on
// top. For n = 2 the grid is 3 by 6, and its data cells are columns 1..2, rows 2..5.
int rowCount(int n) { return n == 1 ? 4 : 6; }

using mapcells::Cell;
using mapcells::Cells;

// Holds non-empty cells only, so comparing it with an expected set also shows that no other cell
// was filled.
Cells typed(const ExerciseState& s)
{
    return mapcells::cellsOf(s);
}

// Writes the cells directly, past the key rules. Cells not listed keep their text and an empty
// text clears a cell, so a second call can lay a few changes over full maps. Cell {1, 2, 5} is
// CrnAnswers[0][1][3].
void type(ExerciseState& s, const Cells& cells)
{
    for (const auto& [cell, text] : cells) {
        const auto [k, c, r] = cell;
        s.CrnAnswers[k - 1][c - 1][r - 2] = text;
    }
}

// The indices of an expression entry, as the coded table's check leaves them.
trig::IndexSlots slotsOf(const std::string& entry)
{
    trig::IndexSlots slots;
    // Constants, don't-cares and empty cells have no variables: their slots stay empty.
    if (entry.empty() || entry[0] == '0' || entry[0] == '1' || entry[0] == 'x') return slots;
    const std::vector<std::string> indices = trig::notation::splitIndices(entry).indices;
    // "b7(B6+b8)" fills the slots with 7, 6, 8 in the order written; the slots after them stay
    // empty.
    for (std::size_t j = 0; j < indices.size() && j < slots.size(); ++j) slots[j] = indices[j];
    return slots;
}

// Keeps the empty slots too, so an index left behind in a later slot makes the comparison fail.
std::vector<std::string> slotTexts(const trig::IndexSlots& slots)
{
    std::vector<std::string> out;
    for (const trig::Index& v : slots) out.push_back(v.str());
    return out;
}

// --- Keys ---------------------------------------------------------------

TEST(CrnKeyPress, TypingAndMovingRules)
{
    // The keys are pressed one by one from (col, row) on empty maps; `after` lists every cell that
    // must then hold text, and endCol and endRow say where the cursor must stand.
    struct Case {
        const char* what;
        int n, map, col, row;
        std::string keys;
        Cells after;
        int endCol, endRow;
    };
    // The row with two Enters, traced: "b1" goes into (1, 2), Enter moves to (2, 2), the "2" is
    // dropped because it cannot begin a cell, Enter wraps to (1, 3), and "B2" lands there.
    for (const Case& c : {
             Case{"x then 1 leaves x", 2, 1, 1, 2, "x1", {{{1, 1, 2}, "x"}}, 1, 2},
             Case{"2 into an empty cell does nothing", 2, 1, 1, 2, "2", {}, 1, 2},
             Case{"b2 can be typed", 2, 1, 1, 2, "b2", {{{1, 1, 2}, "b2"}}, 1, 2},
             Case{"2..9 cannot begin a cell", 2, 1, 1, 2, "39b9", {{{1, 1, 2}, "b9"}}, 1, 2},
             Case{"0 begins a cell and takes nothing more", 2, 1, 1, 2, "0b1", {{{1, 1, 2}, "0"}}, 1, 2},
             Case{"1 likewise", 2, 1, 1, 2, "1+", {{{1, 1, 2}, "1"}}, 1, 2},
             Case{"every character of an expression", 2, 1, 2, 3, "(b1+B2)x0", {{{1, 2, 3}, "(b1+B2)x0"}}, 2, 3},
             Case{"(, ) and + can begin a cell", 2, 1, 1, 3, ")", {{{1, 1, 3}, ")"}}, 1, 3},
             Case{"capital X and other characters are ignored", 2, 1, 1, 2, "XbVa v3", {{{1, 1, 2}, "b3"}}, 1, 2},
             Case{"the 13th character is dropped", 2, 1, 1, 2, "b1b2b3b4b5b6+", {{{1, 1, 2}, "b1b2b3b4b5b6"}}, 1, 2},
             Case{"Backspace works on a 12-character cell", 2, 1, 1, 2, "b1b2b3b4b5b6+" + bs + "7",
                  {{{1, 1, 2}, "b1b2b3b4b5b7"}}, 1, 2},
             Case{"Backspace opens an x again", 2, 1, 1, 2, "x" + bs + "b", {{{1, 1, 2}, "b"}}, 1, 2},
             Case{"Backspace on an empty cell is harmless", 2, 1, 1, 2, bs + bs + "1", {{{1, 1, 2}, "1"}}, 1, 2},
             Case{"Enter moves right", 2, 1, 1, 2, enter, {}, 2, 2},
             Case{"Enter at the end of a row goes to column 1 of the next", 2, 1, 2, 3, enter, {}, 1, 4},
             Case{"Enter on the last data cell jumps to (1, 2)", 2, 1, 2, 5, enter, {}, 1, 2},
             Case{"the same on the 4 x 4 map", 3, 1, 4, 5, enter, {}, 1, 2},
             Case{"the same on the 2 x 2 map", 1, 1, 2, 3, enter, {}, 1, 2},
             Case{"Enter stores nothing; the key after it goes to the new cell", 2, 1, 1, 2,
                  "b1" + enter + "2" + enter + "B2", {{{1, 1, 2}, "b1"}, {{1, 1, 3}, "B2"}}, 1, 3},
             Case{"each map keeps its own cells", 3, 2, 4, 5, "B1", {{{2, 4, 5}, "B1"}}, 4, 5},
             Case{"map 3", 3, 3, 3, 4, "x", {{{3, 3, 4}, "x"}}, 3, 4},
         }) {
        ExerciseState s = stateFor(c.n, 3);
        int col = c.col, row = c.row;
        // col and row are changed by the call, so each key goes to the cell where the one before
        // it left the cursor.
        for (char k : c.keys) trig::dgCrnKeyPress(s, c.map, col, row, colCount(c.n), rowCount(c.n), k);
        EXPECT_EQ(typed(s), c.after) << c.what;
        EXPECT_EQ(col, c.endCol) << c.what;
        EXPECT_EQ(row, c.endRow) << c.what;
    }
}

// Dropped keys and Enter leave the grid as it is; every other key repaints.
TEST(CrnKeyPress, RepaintsUnlessTheKeyIsDropped)
{
    // `repaint` is the expected return value and does not tell whether the text changed: 'a' after
    // "b" adds nothing yet gives true, while '2' into an empty cell gives false.
    struct Case { const char* what; std::string before; char key; bool repaint; std::string after; };
    for (const Case& c : {
             Case{"a key taken", "", 'b', true, "b"},
             Case{"a key ignored", "b", 'a', true, "b"},
             Case{"2 into an empty cell", "", '2', false, ""},
             Case{"a key after x", "x", '1', false, "x"},
             Case{"Backspace on a constant", "0", '\b', true, ""},
             Case{"a 13th character", "b1b2b3b4b5b6", '+', false, "b1b2b3b4b5b6"},
             Case{"Backspace on 12 characters", "b1b2b3b4b5b6", '\b', true, "b1b2b3b4b5b"},
             Case{"Enter", "b1", '\r', false, "b1"},
         }) {
        ExerciseState s = stateFor(2, 2);
        // Map 2, column 1, row 3: the same cell that the key press below names from 1 and 2
        // upwards.
        s.CrnAnswers[1][0][1] = c.before;
        int col = 1, row = 3;
        EXPECT_EQ(trig::dgCrnKeyPress(s, 2, col, row, 3, 6, c.key), c.repaint) << c.what;
        EXPECT_EQ(s.CrnAnswers[1][0][1], c.after) << c.what;
    }
}

// The grid can be larger than the map, so the limits have to follow n and not the grid's counts.
// With n = 2 and a grid of 7 rows, row 6 exists on screen but is no data cell, as those end at row
// 5.
TEST(CrnKeyPress, CellsOutsideTheMapTakeNothing)
{
    struct Case { const char* what; int n, map, col, row, colCount, rowCount; };
    for (const Case& c : {
             Case{"the row added when the maps are frozen", 2, 1, 1, 6, 3, 7},
             Case{"the added row of the 2 x 2 map", 1, 1, 2, 4, 3, 5},
             Case{"a column the 2 x 4 map lacks", 2, 1, 3, 2, 3, 6},
             Case{"a column past the 4 x 4 map", 3, 1, 5, 2, 5, 6},
             Case{"the code column", 3, 1, 0, 2, 5, 6},
             Case{"the code row", 3, 1, 1, 1, 5, 6},
             Case{"the header row", 3, 1, 1, 0, 5, 6},
             Case{"no map 0", 3, 0, 1, 2, 5, 6},
             Case{"no map 4", 3, 4, 1, 2, 5, 6},
             Case{"no synthesised inputs", 0, 1, 1, 2, 3, 4},
             Case{"too many synthesised inputs", 4, 1, 1, 2, 5, 6},
         }) {
        ExerciseState s = stateFor(c.n, 3);
        // An empty data cell would take '1' and 'b', so their refusal here is due to the place and
        // not to the key.
        for (char key : {'1', 'b', '\b'}) {
            int col = c.col, row = c.row;
            EXPECT_FALSE(trig::dgCrnKeyPress(s, c.map, col, row, c.colCount, c.rowCount, key)) << c.what;
        }
        // A key must not land in some neighbouring cell either.
        EXPECT_EQ(typed(s), Cells{}) << c.what;
    }
}

// --- Check --------------------------------------------------------------

// A coded table of two inputs over two base inputs, rows 1..8.
const std::vector<std::vector<std::string>> kTable = {
    {"0", "b2", "1", "x", "b5+b4", "B6", "0", "b9b10"},
    {"b1", "1", "B3", "x", "0", "b7(B6+b8)", "1", "B9"},
};
// Its maps: column 1 takes table rows 1, 3, 7, 5, column 2 rows 2, 4, 8, 6.
const Cells kMaps = {
    {{1, 1, 2}, "0"},  {{1, 1, 3}, "1"},  {{1, 1, 4}, "0"},     {{1, 1, 5}, "b5+b4"},
    {{1, 2, 2}, "b2"}, {{1, 2, 3}, "x"},  {{1, 2, 4}, "b9b10"}, {{1, 2, 5}, "B6"},
    {{2, 1, 2}, "b1"}, {{2, 1, 3}, "B3"}, {{2, 1, 4}, "1"},     {{2, 1, 5}, "0"},
    {{2, 2, 2}, "1"},  {{2, 2, 3}, "x"},  {{2, 2, 4}, "B9"},    {{2, 2, 5}, "b7(B6+b8)"},
};

// Each inner vector is one base input's column, its entries the table rows from the top. Text and
// slots are set as a pair because checkCrn carries both over into the maps' reference.
void setTable(ExerciseState& s, const std::vector<std::vector<std::string>>& columns)
{
    for (std::size_t k = 0; k < columns.size(); ++k)
        for (std::size_t r = 0; r < columns[k].size(); ++r) {
            s.CTPAnswers[k][r] = columns[k][r];
            s.CTPVars[k][r] = slotsOf(columns[k][r]);
        }
}

// The coded table is in place and the maps are still empty, as before the first key.
ExerciseState tableState()
{
    ExerciseState s = stateFor(2, 2);
    setTable(s, kTable);
    return s;
}

TEST(CheckCrn, RightMapsAreAcceptedWithoutAMessage)
{
    ExerciseState s = tableState();
    type(s, kMaps);
    const trig::CheckResult c = trig::checkCrn(s);
    EXPECT_TRUE(c.accepted);
    EXPECT_TRUE(c.messages.empty());
    EXPECT_FALSE(c.countsMistake);
    // The check only reads the typed cells; it must not rewrite them.
    EXPECT_EQ(typed(s), kMaps);
}

TEST(CheckCrn, FirstWrongCellReported)
{
    struct Case { const char* what; Cells changes; int grid, col, row; };
    // Texts are compared, not their meaning: "b4+b5" is wrong where the table has "b5+b4", and
    // "b3" where it has "B3". With several faults the first is reported, by map, then column, then
    // row: faults at (1, 2) of map 2 and (2, 5) of map 1 give map 1.
    for (const Case& c : {
             Case{"an empty cell where the table holds 0", {{{1, 1, 2}, ""}}, 1, 1, 2},
             Case{"b1 where the table holds b2", {{{1, 2, 2}, "b1"}}, 1, 2, 2},
             Case{"b4+b5 where it holds b5+b4", {{{1, 1, 5}, "b4+b5"}}, 1, 1, 5},
             Case{"b3 where it holds B3", {{{2, 1, 3}, "b3"}}, 2, 1, 3},
             Case{"a cell one index short", {{{1, 2, 4}, "b9b1"}}, 1, 2, 4},
             Case{"a cell longer than the table's", {{{2, 2, 4}, "B9+"}}, 2, 2, 4},
             Case{"x where the table holds 1", {{{2, 1, 4}, "x"}}, 2, 1, 4},
             Case{"errors in maps 1 and 2: map 1", {{{2, 1, 2}, "b2"}, {{1, 2, 5}, "b6"}}, 1, 2, 5},
             Case{"column 1 before column 2", {{{1, 2, 2}, "1"}, {{1, 1, 5}, "b4"}}, 1, 1, 5},
             Case{"rows top down", {{{2, 2, 5}, ""}, {{2, 2, 3}, "0"}}, 2, 2, 3},
         }) {
        ExerciseState s = tableState();
        type(s, kMaps);
        // Laid over the right maps, so the changed cells are the only wrong ones.
        type(s, c.changes);
        const Cells before = typed(s);
        const trig::CheckResult r = trig::checkCrn(s);
        EXPECT_FALSE(r.accepted) << c.what;
        EXPECT_EQ(r.messages, std::vector<std::string>{"Ошибка"}) << c.what;
        EXPECT_TRUE(r.countsMistake) << c.what;
        EXPECT_EQ(r.grid, c.grid) << c.what;
        EXPECT_EQ(r.col, c.col) << c.what;
        EXPECT_EQ(r.row, c.row) << c.what;
        EXPECT_EQ(typed(s), before) << c.what;
    }
}

// However many cells are wrong, the check names one and counts it once.
TEST(CheckCrn, ManyWrongCellsGiveOneFault)
{
    ExerciseState s = tableState();
    Cells wrong;
    // Makes all 16 cells wrong: a don't-care becomes "1" and anything else becomes "x". The fault
    // reported must then be the very first cell, map 1 at (1, 2).
    for (const auto& [cell, text] : kMaps) wrong[cell] = text == "x" ? "1" : "x";
    type(s, wrong);
    const trig::CheckResult r = trig::checkCrn(s);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(r.countsMistake);
    EXPECT_EQ(std::tie(r.grid, r.col, r.row), std::make_tuple(1, 1, 2));
}

// A refused check leaves nothing behind that stops the corrected maps.
TEST(CheckCrn, CorrectedMapsAcceptedAfterAFault)
{
    ExerciseState s = tableState();
    type(s, kMaps);
    type(s, {{{2, 2, 5}, "b7(B6+b9)"}});
    EXPECT_FALSE(trig::checkCrn(s).accepted);
    type(s, {{{2, 2, 5}, "b7(B6+b8)"}});
    EXPECT_TRUE(trig::checkCrn(s).accepted);
}

// The reference of every map for every n: each cell takes its table row's
// entry and indices. Entries name their table row and base input, so a
// cell filled from the wrong row or input shows.
TEST(CheckCrn, ReferenceBuiltThroughTheGrayLayout)
{
    // rowsOfColumns[col - 1][row - 2] is the table row, counted from 1, that a cell takes: its row
    // code followed by its column code, read as binary, plus 1. For n = 2 the first column has
    // code 0 and the rows 00, 01, 11, 10, so the cells read 000, 010, 110, 100, that is 0, 2, 6,
    // 4, giving table rows 1, 3, 7, 5.
    struct Case { int n; std::vector<std::vector<int>> rowsOfColumns; };
    for (const Case& c : {Case{1, {{1, 3}, {2, 4}}},
                          Case{2, {{1, 3, 7, 5}, {2, 4, 8, 6}}},
                          Case{3, {{1, 5, 13, 9}, {2, 6, 14, 10}, {4, 8, 16, 12}, {3, 7, 15, 11}}}}) {
        ExerciseState s = stateFor(c.n, 3);
        // One table row for every combination of the n inputs and the present state: 16 for n = 3.
        const int rows = 1 << (c.n + 1);
        // entry(2, 5) is "b5B2b4b5b6": the row, then the base input, then three fixed indices that
        // bring the cell to five variables.
        auto entry = [](int k, int r) { return "b" + std::to_string(r) + "B" + std::to_string(k) + "b4b5b6"; };
        std::vector<std::vector<std::string>> table(3);
        for (int k = 1; k <= 3; ++k)
            for (int r = 1; r <= rows; ++r) table[k - 1].push_back(entry(k, r));
        setTable(s, table);
        // The maps are empty, so the check refuses them; the result is dropped because only the
        // reference it builds on the way matters here.
        trig::checkCrn(s);

        for (int k = 1; k <= 3; ++k)
            for (int col = 1; col <= 4; ++col)
                for (int row = 2; row <= 5; ++row) {
                    // The loops cover the full 4 by 4 space, so cells that a smaller map lacks are
                    // checked to be empty, such as (3, 2) for n = 1. The column is tested first
                    // because the second condition indexes with it.
                    const bool inMap = col <= static_cast<int>(c.rowsOfColumns.size()) &&
                                       row - 2 < static_cast<int>(c.rowsOfColumns[col - 1].size());
                    const std::string expected = inMap ? entry(k, c.rowsOfColumns[col - 1][row - 2]) : "";
                    const auto& ref = s.CrnRef[k - 1][col - 1][row - 2];
                    const auto& vars = s.CrnVars[k - 1][col - 1][row - 2];
                    EXPECT_EQ(ref, expected) << "n " << c.n << " map " << k << " (" << col << ", " << row << ")";
                    EXPECT_EQ(slotTexts(vars), slotTexts(slotsOf(expected)))
                        << "n " << c.n << " map " << k << " (" << col << ", " << row << ")";
                }
    }
}

// --- Free variables -----------------------------------------------------

// The maps as an accepted check leaves them: the typed cells, their
// indices in CrnVars.
ExerciseState acceptedMaps(const Cells& cells)
{
    // The largest size, so a case may use any cell of three 4 by 4 maps.
    ExerciseState s = stateFor(3, 3);
    type(s, cells);
    for (const auto& [cell, text] : cells) {
        const auto [k, c, r] = cell;
        s.CrnRef[k - 1][c - 1][r - 2] = text;
        s.CrnVars[k - 1][c - 1][r - 2] = slotsOf(text);
    }
    return s;
}

TEST(ListFreeVariables, VariablesInMapOrderOnceAndEveryXCell)
{
    // `list` is the expected FreeVars. An empty string stands for a variable already listed: it
    // keeps its place and its count but is not asked again, so "b3", "b3", "B3" give "3", "", "".
    struct Case { const char* what; Cells maps; std::vector<std::string> list; };
    // Reading order decides which occurrence is asked. In the row with maps 1 and 3, "B6b7" in map
    // 1 comes first and lists 6 and 7, so the "b6" of map 3 is the repeat, although the case names
    // it first. Capital and small letters mean the same variable here.
    for (const Case& c : {
             Case{"b3 twice and B3 once: asked once",
                  {{{1, 1, 2}, "b3"}, {{1, 2, 3}, "b3"}, {{2, 1, 2}, "B3"}}, {"3", "", ""}},
             Case{"three x cells: asked three times",
                  {{{1, 1, 2}, "x"}, {{1, 2, 5}, "x"}, {{2, 1, 3}, "x"}}, {"x", "x", "x"}},
             Case{"map, then column, then row",
                  {{{2, 1, 2}, "b1"}, {{1, 2, 2}, "b2"}, {{1, 1, 5}, "b3"}, {{1, 1, 4}, "x"}}, {"x", "3", "2", "1"}},
             Case{"a cell's variables in the order written", {{{1, 1, 2}, "b4(B2+b7)"}}, {"4", "2", "7"}},
             Case{"a cell of five variables: all asked", {{{1, 1, 2}, "b1b2+B3b4+b5"}}, {"1", "2", "3", "4", "5"}},
             Case{"a repeat within the first cell leaves entry 1 asked", {{{1, 1, 2}, "b2+B2"}}, {"2", ""}},
             Case{"x cells stand apart, variables around them merge",
                  {{{1, 1, 2}, "x"}, {{1, 1, 3}, "b1"}, {{1, 1, 4}, "x"}, {{1, 1, 5}, "B1"}}, {"x", "1", "x", ""}},
             Case{"b1 and b12 are different variables", {{{1, 1, 2}, "b12+b1"}, {{3, 4, 5}, "b1"}}, {"12", "1", ""}},
             Case{"the same variable in maps 1 and 3", {{{3, 1, 2}, "b6"}, {{1, 4, 5}, "B6b7"}}, {"6", "7", ""}},
             Case{"constants ask nothing", {{{1, 1, 2}, "0"}, {{1, 1, 3}, "b1"}, {{2, 1, 2}, "1"}}, {"1"}},
             Case{"no x and no variable: nothing to define", {{{1, 1, 2}, "0"}, {{2, 4, 5}, "1"}}, {}},
             Case{"empty maps: nothing to define", {}, {}},
         }) {
        ExerciseState s = acceptedMaps(c.maps);
        // Left over from some earlier list: none of it may show.
        for (auto& v : s.FreeVars) v = "9";
        s.FreeVarCount = 40;
        s.FreeVarIndex = 7;

        const bool any = trig::listFreeVariables(s);
        EXPECT_EQ(any, !c.list.empty()) << c.what;
        // The index goes back to 1 even when the list is empty.
        EXPECT_EQ(s.FreeVarIndex, 1) << c.what;
        // The loop below reads as many entries as this count says, so a wrong count ends the test
        // first.
        ASSERT_EQ(s.FreeVarCount, static_cast<int>(c.list.size())) << c.what;
        std::vector<std::string> listed;
        for (int i = 0; i < s.FreeVarCount; ++i) listed.push_back(s.FreeVars[i].str());
        EXPECT_EQ(listed, c.list) << c.what;
        // Entries past the count must be emptied as well: a "9" from the old list would show here.
        EXPECT_TRUE(std::all_of(s.FreeVars.begin() + s.FreeVarCount, s.FreeVars.end(),
                                [](const trig::Index& v) { return v.empty(); }))
            << c.what;
        // Don't-care cells carry their "x" in slot 1 from now on.
        for (const auto& [cell, text] : c.maps) {
            const auto [k, col, row] = cell;
            // slotsOf leaves a don't-care's slots empty, so an "x" found in them was put there by
            // listFreeVariables.
            if (text == "x") {
                EXPECT_EQ(s.CrnVars[k - 1][col - 1][row - 2][0], "x") << c.what;
            }
        }
    }
}

// Five variables in every cell of the three 4 x 4 maps fill the list to its
// last entry.
TEST(ListFreeVariables, FullMapsFitTheList)
{
    Cells cells;
    int next = 1;
    for (int k = 1; k <= 3; ++k)
        for (int c = 1; c <= 4; ++c)
            for (int r = 2; r <= 5; ++r) {
                std::string e;
                // Indices run 2, 3, .. 90, then 1, and round again, so the five in a cell always
                // differ. The 48 cells hold 240 variables, enough for each of the 90 indices to
                // occur.
                for (int j = 0; j < 5; ++j) e += "b" + std::to_string(next++ % 90 + 1);
                cells[{k, c, r}] = e;
            }
    ExerciseState s = acceptedMaps(cells);
    EXPECT_TRUE(trig::listFreeVariables(s));
    // 3 maps of 16 cells with 5 variables each make 240 entries; repeats count too, as they keep
    // their places.
    EXPECT_EQ(s.FreeVarCount, trig::kFreeVarCap);
    int asked = 0;
    // Only a first occurrence has text, so this counts the different variables.
    for (int i = 0; i < s.FreeVarCount; ++i) asked += !s.FreeVars[i].empty();
    EXPECT_EQ(asked, 90);  // indices 1..90 cycle through the 240 slots
}

TEST(FreeVarPrompt, XOrTheVariable)
{
    struct Case { std::string entry; std::string prompt; };
    for (const Case& c : {Case{"x", "x="}, Case{"3", "b3="}, Case{"12", "b12="}}) {
        ExerciseState s;
        // Entries are numbered from 1, so prompt 2 reads FreeVars[1]. The "1" before it would show
        // up as "b1=" if the number were used as the array index less one too many.
        s.FreeVars[0] = "1";
        s.FreeVars[1] = c.entry;
        EXPECT_EQ(trig::freeVarPrompt(s, 2), c.prompt) << c.entry;
    }
}

}  // namespace
