// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/ctp_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/matrix/ctp_fixture.h"

namespace {

using ctpfix::Matrix;
using ctpfix::Row;

const std::string kIncomplete = "Введите ПТП синтезируемого триггера до конца";
const std::string kError = "Ошибка";
const std::string kFill = "Заполните КТП";
const std::string kDigits = "Слишком длинный циферный индекс";
const std::string kNoIndex = "Каждой переменной нужна индексация";
const std::string kZero = "Нельзя писать нулевой индекс";
const std::string kRight = "Абсолютно верно";

std::string shared(int r, int r2)
{
    return "Ошибка.\rВ строках " + std::to_string(r) + " и " + std::to_string(r2) + " одинаковые переменные";
}

// A state with n synthesised inputs, their next-state column and the
// accepted matrix.
trig::ExerciseState stateFor(int n, const std::vector<std::string>& next, const Matrix& matrix)
{
    trig::ExerciseState s;
    s.SynthInputCount = n;
    for (std::size_t r = 0; r < next.size(); ++r) s.SynthPTPRec.NextState[r] = next[r];
    ctpfix::setMatrix(s, matrix);
    return s;
}

// One changed cell of a table: row r, column 0 for Q(t+1) or k for base input k.
struct Edit { int r, k; std::string text; };
std::vector<Row> edited(std::vector<Row> table, const std::vector<Edit>& edits)
{
    for (const Edit& e : edits) table[e.r - 1][e.k] = e.text;
    return table;
}

// What a check should say: accepted when `message` is empty.
struct Expect { std::string message; int col = 0, row = 0; };

void expectResult(const trig::CheckResult& c, const Expect& e, const std::string& what)
{
    if (e.message.empty()) {
        EXPECT_TRUE(c.accepted) << what << ": " << (c.messages.empty() ? "" : c.messages[0]) << " at " << c.col
                                << ", " << c.row;
        EXPECT_FALSE(c.countsMistake) << what;
        EXPECT_EQ(c.messages, std::vector<std::string>{kRight}) << what;
        return;
    }
    EXPECT_FALSE(c.accepted) << what;
    EXPECT_TRUE(c.countsMistake) << what;
    EXPECT_EQ(c.messages, std::vector<std::string>{e.message}) << what;
    EXPECT_EQ(c.col, e.col) << what;
    EXPECT_EQ(c.row, e.row) << what;
}

// RS (rows R S Q) on a DV base trigger. Q(t+1) is column 3, D column 4,
// V column 5.
const std::vector<std::string> kRsNext = {"0", "1", "1", "1", "0", "0", "x", "x"};
const Matrix kDvMatrix = {{"b1", "1", "0", "b3"}, {"B1b2", "1", "1", "b3b4"}};
const std::vector<Row> kRsOnDv = {
    {"0", "b1", "B1b2"},  // 0-0
    {"1", "b3", "b3b4"},  // 1-1
    {"1", "1", "1"},      // 0-1
    {"1", "b5", "b5b6"},  // 1-1
    {"0", "b7", "B7b8"},  // 0-0
    {"0", "0", "1"},      // 1-0
    {"x", "x", "x"},
    {"x", "x", "x"},
};

TEST(CtpCheck, OneChangeToTheRightTable)
{
    struct Case { const char* what; std::vector<Edit> edits; Expect expect; };
    for (const Case& c : {
             Case{"the right table", {}, {}},
             Case{"bi with Bi under any fresh number", {{1, 1, "b9"}, {1, 2, "B9b2"}}, {}},
             Case{"two-digit and leading-zero indices", {{5, 1, "b12"}, {5, 2, "B12b01"}}, {}},
             // Shared variables, reported at the first entry in input-then-row order.
             Case{"a row copied from the matrix twice", {{4, 1, "b3"}, {4, 2, "b3b4"}}, {shared(2, 4), 4, 2}},
             Case{"every row copied from the matrix",
                  {{4, 1, "b3"}, {4, 2, "b3b4"}, {5, 1, "b1"}, {5, 2, "B1b2"}},
                  {shared(1, 5), 4, 1}},
             Case{"a variable of input 1 reused by input 2 of a later row", {{5, 2, "B7b3"}}, {shared(2, 5), 4, 2}},
             // Repeats within a row.
             Case{"bi with Bj", {{1, 2, "B9b2"}}, {kError, 4, 1}},
             Case{"bi with Bj, the j met elsewhere in the row", {{1, 2, "B2b1"}}, {kError, 4, 1}},
             Case{"the repeat on the other factor", {{2, 2, "b9b3"}}, {kError, 4, 2}},
             // Values.
             Case{"0 in a row of undefined next state", {{7, 1, "0"}}, {kError, 4, 7}},
             Case{"1 in a row of undefined next state", {{8, 2, "1"}}, {kError, 5, 8}},
             Case{"x where the matrix has 1", {{3, 1, "x"}}, {kError, 4, 3}},
             Case{"x where the matrix has 1, second input", {{6, 2, "x"}}, {kError, 5, 6}},
             Case{"a wrong constant", {{6, 1, "1"}}, {kError, 4, 6}},
             Case{"an expression where the matrix has a constant", {{6, 1, "b9"}}, {kError, 4, 6}},
             Case{"1 where the matrix has an expression", {{2, 1, "1"}}, {kError, 4, 2}},
             Case{"x where the matrix has an expression", {{4, 2, "x"}}, {kError, 5, 4}},
             Case{"a lone character before any wrong skeleton", {{1, 1, "b1+b9"}, {2, 2, "1"}}, {kError, 5, 2}},
             // Skeletons.
             Case{"the factors of the matrix entry swapped", {{1, 2, "b2B1"}}, {kError, 5, 1}},
             Case{"a sum for a product", {{2, 2, "b3+b4"}}, {kError, 5, 2}},
             Case{"an extra factor", {{2, 2, "b3b4b9"}}, {kError, 5, 2}},
             Case{"a direct variable for an inverted one", {{5, 2, "b7b8"}}, {kError, 5, 5}},
             // Q(t+1).
             Case{"an empty Q(t+1)", {{5, 0, ""}}, {kIncomplete, 3, 5}},
             Case{"an empty Q(t+1) is found before a wrong one above it", {{1, 0, "1"}, {5, 0, ""}},
                  {kIncomplete, 3, 5}},
             Case{"a wrong Q(t+1)", {{2, 0, "0"}}, {kError, 3, 2}},
             Case{"x for a defined next state", {{1, 0, "x"}}, {kError, 3, 1}},
             Case{"0 for an undefined next state", {{8, 0, "0"}}, {kError, 3, 8}},
             Case{"a wrong Q(t+1) before any entry", {{6, 0, "1"}, {1, 1, ""}}, {kError, 3, 6}},
             // Written form.
             Case{"an empty entry", {{4, 2, ""}}, {kFill, 5, 4}},
             Case{"cells go input by input: a wrong constant of input 1 first", {{1, 2, ""}, {3, 1, "0"}},
                  {kError, 4, 3}},
             Case{"three digits", {{2, 2, "b3b456"}}, {kDigits, 5, 2}},
             Case{"a variable without index", {{4, 1, "b"}}, {kNoIndex, 4, 4}},
             Case{"a final B without index", {{4, 2, "b5B"}}, {kNoIndex, 5, 4}},
             Case{"a column's long indices before its missing ones", {{1, 1, "b"}, {5, 1, "b123"}}, {kDigits, 4, 5}},
             Case{"a missing index of input 1 before long indices of input 2", {{4, 1, "b"}, {1, 2, "B1b234"}},
                  {kNoIndex, 4, 4}},
             Case{"written form before a lone character", {{2, 1, "1"}, {4, 2, "b5b"}}, {kNoIndex, 5, 4}},
             Case{"index 0", {{5, 1, "b0"}}, {kZero, 4, 5}},
             Case{"index 00", {{5, 2, "B7b00"}}, {kZero, 5, 5}},
             Case{"a zero index before the skeleton", {{5, 1, "b0+b9"}}, {kZero, 4, 5}},
             Case{"skeletons before shared variables", {{4, 1, "b3"}, {5, 2, "b7+b8"}}, {kError, 5, 5}},
             Case{"shared variables before row repeats", {{1, 2, "B9b2"}, {4, 1, "b3"}, {4, 2, "b3b6"}},
                  {shared(2, 4), 4, 2}},
         }) {
        trig::ExerciseState s = stateFor(2, kRsNext, kDvMatrix);
        ctpfix::typeTable(s, edited(kRsOnDv, c.edits));
        expectResult(trig::checkCTP(s), c.expect, c.what);
    }
}

TEST(CtpCheck, OnlyTheWrittenOrderOfTheStudentsMatrixEntry)
{
    // Stage 2 accepted the rearrangement b2B1 of B1b2: the table must follow it.
    const Matrix matrix = {{"b1", "1", "0", "b3"}, {"b2B1", "1", "1", "b3b4"}};
    struct Case { const char* what; std::string row1, row5; Expect expect; };
    for (const Case& c : {Case{"as the matrix has it", "b2B1", "b8B7", {}},
                          Case{"the reference's order", "B1b2", "b8B7", {kError, 5, 1}},
                          Case{"the reference's order in a later row", "b2B1", "B7b8", {kError, 5, 5}}}) {
        trig::ExerciseState s = stateFor(2, kRsNext, matrix);
        ctpfix::typeTable(s, edited(kRsOnDv, {{1, 2, c.row1}, {5, 2, c.row5}}));
        expectResult(trig::checkCTP(s), c.expect, c.what);
    }
}

TEST(CtpCheck, WhatTheCheckLeavesForTheMaps)
{
    trig::ExerciseState s = stateFor(2, kRsNext, kDvMatrix);
    ctpfix::typeTable(s, kRsOnDv);
    s.CTPVars[2][15][4] = "9";  // from an earlier check: emptied
    s.CTPRowPattern[15][0] = 7;
    const trig::CheckResult c = trig::checkCTP(s);
    ASSERT_TRUE(c.accepted);

    const trig::IndexSlots none{};
    EXPECT_EQ(s.CTPVars[0][0], (trig::IndexSlots{"1", "", "", "", ""}));
    EXPECT_EQ(s.CTPVars[1][0], (trig::IndexSlots{"1", "2", "", "", ""}));
    EXPECT_EQ(s.CTPVars[1][3], (trig::IndexSlots{"5", "6", "", "", ""}));
    EXPECT_EQ(s.CTPVars[0][2], none);  // a constant
    EXPECT_EQ(s.CTPVars[1][6], none);  // x
    EXPECT_EQ(s.CTPVars[2][15], none);

    // Slot 1 (input 1) and slot 6 (input 2, first index) hold the same variable.
    const trig::EqualityList pair{6, 1};
    const trig::EqualityList empty{};
    for (int r : {1, 2, 4, 5}) EXPECT_EQ(s.CTPRowPattern[r - 1], pair) << r;
    for (int r : {3, 6, 7, 8, 16}) EXPECT_EQ(s.CTPRowPattern[r - 1], empty) << r;
}

TEST(CtpCheck, FaultsLeaveTheAnswersAndRepeat)
{
    trig::ExerciseState s = stateFor(2, kRsNext, kDvMatrix);
    const std::vector<Row> table = edited(kRsOnDv, {{4, 2, "b5B"}});
    ctpfix::typeTable(s, table);
    const auto answers = s.CTPAnswers;
    const auto next = s.CTPNextAnswers;
    for (int attempt = 1; attempt <= 2; ++attempt)
        expectResult(trig::checkCTP(s), {kNoIndex, 5, 4}, "attempt " + std::to_string(attempt));
    EXPECT_EQ(s.CTPAnswers, answers);
    EXPECT_EQ(s.CTPNextAnswers, next);
}

TEST(CtpCheck, TablesOfConstantsOnly)
{
    // JK (rows J K Q) on T: every matrix entry is a constant, so every row's
    // equality list is empty, as is its matrix row's.
    const std::vector<std::string> next = {"0", "1", "0", "0", "1", "1", "1", "0"};
    const Matrix tMatrix = {{"0", "1", "1", "0"}};
    const std::vector<Row> table = {{"0", "0"}, {"1", "0"}, {"0", "0"}, {"0", "1"},
                                    {"1", "1"}, {"1", "0"}, {"1", "1"}, {"0", "1"}};
    struct Case { const char* what; std::vector<Edit> edits; Expect expect; };
    for (const Case& c : {Case{"the right table", {}, {}},
                          Case{"0 for 1-0", {{4, 1, "0"}}, {kError, 4, 4}},
                          Case{"a variable for a constant", {{2, 1, "b1"}}, {kError, 4, 2}}}) {
        trig::ExerciseState s = stateFor(2, next, tMatrix);
        ctpfix::typeTable(s, edited(table, c.edits));
        expectResult(trig::checkCTP(s), c.expect, c.what);
        if (c.expect.message.empty()) {
            for (int r = 0; r < 8; ++r) EXPECT_EQ(s.CTPRowPattern[r], trig::EqualityList{}) << r;
        }
    }
}

// D (rows D Q) on a CE base trigger: Q(t+1) is column 2, C, R, S columns 3..5.
const std::vector<std::string> kDNext = {"0", "0", "1", "1"};
const Matrix kCeMatrix = {{"b1", "1", "1", "b4"}, {"b2", "0", "1", "b5(B4+b6)"}, {"b3(B1+b2)", "1", "0", "b6"}};
const std::vector<Row> kDOnCe = {
    {"0", "b1", "b2", "b3(B1+b2)"},  // 0-0
    {"0", "1", "1", "0"},            // 1-0
    {"1", "1", "0", "1"},            // 0-1
    {"1", "b4", "b5(B4+b6)", "b6"},  // 1-1
};

TEST(CtpCheck, EntriesWithAGroup)
{
    struct Case { const char* what; std::vector<Edit> edits; Expect expect; };
    for (const Case& c : {
             Case{"the right table", {}, {}},
             Case{"renumbered", {{1, 1, "b7"}, {1, 2, "b8"}, {1, 3, "b9(B7+b8)"}}, {}},
             Case{"the group first", {{1, 3, "(B1+b2)b3"}}, {kError, 5, 1}},
             Case{"the group's terms swapped", {{1, 3, "b3(b2+B1)"}}, {kError, 5, 1}},
             // Six indices with the skeleton of b(B+b): more than an entry's
             // slots hold, refused like any entry not built as its matrix entry.
             Case{"stray indices beyond the slots", {{1, 3, "b3(7B1+8b2)9"}}, {kError, 5, 1}},
             Case{"a stray index after the group", {{1, 3, "b3(B1+b2)7"}}, {kError, 5, 1}},
             Case{"a stray index inside the group", {{4, 2, "b5(B4+7b6)"}}, {kError, 4, 4}},
             Case{"a repeat across the group that the matrix lacks", {{4, 2, "b5(B4+b5)"}}, {kError, 3, 4}},
         }) {
        trig::ExerciseState s = stateFor(1, kDNext, kCeMatrix);
        ctpfix::typeTable(s, edited(kDOnCe, c.edits));
        expectResult(trig::checkCTP(s), c.expect, c.what);
    }
}

TEST(CtpCheck, AnEntryKeepsAtMostFiveIndices)
{
    trig::ExerciseState s = stateFor(1, kDNext, kCeMatrix);
    ctpfix::typeTable(s, edited(kDOnCe, {{1, 3, "b3(7B1+8b2)9"}}));
    trig::checkCTP(s);
    EXPECT_EQ(s.CTPVars[2][0], (trig::IndexSlots{"3", "7", "1", "8", "2"}));
    EXPECT_EQ(s.CTPVars[1][3], (trig::IndexSlots{"5", "4", "6", "", ""}));  // extracted before it
}

// Matrices that repeat many variables in one row: the equality lists get long.
Matrix wideRow(std::string a, std::string b, std::string c = "")
{
    Matrix m = {{a, "1", "0", "1"}, {b, "1", "1", "0"}};
    if (!c.empty()) m.push_back({c, "0", "0", "0"});
    return m;
}

TEST(CtpCheck, FaultColumnOfALongRowList)
{
    // Both inputs b1..b5: the list pairs slots 1-5 with 6-10. A repeat
    // inside input 2 first shows at list entry 10, whose column 10 div 5 + 3
    // is past the grid: the cursor stays on the last excitation column.
    struct Case { const char* what; std::string input1, input2; Expect expect; };
    for (const Case& c : {Case{"renumbered", "b5b6b7b8b9", "b5b6b7b8b9", {}},
                          Case{"the last factor repeated", "b5b6b7b8b9", "b5b6b7b8b8", {kError, 4, 1}},
                          Case{"the first factors unpaired", "b5b6b7b8b9", "b1b2b7b8b9", {kError, 3, 1}}}) {
        trig::ExerciseState s = stateFor(1, kDNext, wideRow("b1b2b3b4b5", "b1b2b3b4b5"));
        ctpfix::typeTable(s, {{"0", c.input1, c.input2}, {"0", "0", "1"}, {"1", "1", "1"}, {"1", "1", "0"}});
        expectResult(trig::checkCTP(s), c.expect, c.what);
    }
}

TEST(CtpCheck, RowListsLongerThanTheRowsKeep)
{
    // One variable in all fifteen slots: 210 list entries, of which the row
    // keeps the first 30.
    trig::ExerciseState s = stateFor(1, kDNext, wideRow("b1b2b3b4b5", "b1b2b3b4b5", "b1b2b3b4b5"));
    ctpfix::typeTable(s, {{"0", "b5b5b5b5b5", "b5b5b5b5b5", "b5b5b5b5b5"},
                          {"0", "0", "1", "0"},
                          {"1", "1", "1", "0"},
                          {"1", "1", "0", "0"}});
    expectResult(trig::checkCTP(s), {kError, 3, 1}, "one variable everywhere");
    trig::EqualityList kept{};
    int i = 0;
    for (int slot = 2; slot <= 15; ++slot) kept[i++] = slot;  // the slots equal to slot 1
    kept[i++] = 1;
    for (int slot = 3; slot <= 15; ++slot) kept[i++] = slot;  // equal to slot 2
    kept[i++] = 1;
    kept[i++] = 2;  // the start of slot 3's
    EXPECT_EQ(s.CTPRowPattern[0], kept);
}

TEST(CtpCheck, RowListsAreComparedWhole)
{
    // The first matrix row's list has 16 entries; repeats among the last
    // three slots only add entries after them. The second matrix row's
    // input 3 shares b6 with input 2: its list has 22 entries, and b7 and
    // b6 swapped in the table first differ at entry 15. Differences from
    // entry 15 on lie past the grid's columns: the cursor goes to the
    // last excitation column.
    struct Case { const char* what; std::string matrix3, input3; Expect expect; };
    for (const Case& c : {Case{"as in the matrix", "b1b2b7b8b9", "b1b2b7b8b9", {}},
                          Case{"renumbered as in the matrix", "b1b2b7b8b9", "b1b2b17b18b19", {}},
                          Case{"repeats past entry 15", "b1b2b7b7b7", "b1b2b7b8b9", {kError, 5, 1}},
                          Case{"repeats past entry 15, the other way", "b1b2b7b8b9", "b1b2b7b7b7", {kError, 5, 1}},
                          Case{"a change within the first 15", "b1b2b7b8b9", "b1b7b7b8b9", {kError, 3, 1}},
                          Case{"a shared variable as in the matrix", "b1b2b3b6b7", "b1b2b3b6b7", {}},
                          Case{"entry 15 the first difference", "b1b2b3b6b7", "b1b2b3b7b6", {kError, 5, 1}}}) {
        trig::ExerciseState s = stateFor(1, kDNext, wideRow("b1b2b3b4b5", "b1b2b3b4b6", c.matrix3));
        ctpfix::typeTable(s, {{"0", "b1b2b3b4b5", "b1b2b3b4b6", c.input3},
                              {"0", "0", "1", "0"},
                              {"1", "1", "1", "0"},
                              {"1", "1", "0", "0"}});
        expectResult(trig::checkCTP(s), c.expect, c.what);
    }
}

// An entry that starts as a value but goes on is no value and no
// expression: refused at its cell, wherever the matrix has an expression
// or a value.
TEST(CtpCheck, ValuesFollowedByMore)
{
    struct Case { const char* what; Edit edit; Expect expect; };
    for (const Case& c : {
             Case{"two digits for a variable", {1, 1, "10"}, {kError, 4, 1}},
             Case{"a number for a variable", {1, 1, "12"}, {kError, 4, 1}},
             Case{"1 and x for a variable", {1, 1, "1x"}, {kError, 4, 1}},
             Case{"x and 1 for a variable", {1, 1, "x1"}, {kError, 4, 1}},
             Case{"a value before the variable", {1, 1, "1b1"}, {kError, 4, 1}},
             Case{"a zero before the variable", {4, 1, "0b5"}, {kError, 4, 4}},
             Case{"a value before a product", {2, 2, "1b3b4"}, {kError, 5, 2}},
             Case{"x before a product", {5, 2, "xB7b8"}, {kError, 5, 5}},
             Case{"1x where the matrix has 1", {3, 1, "1x"}, {kError, 4, 3}},
             Case{"10 where the matrix has 1", {3, 2, "10"}, {kError, 5, 3}},
             Case{"xx in a row of undefined next state", {7, 1, "xx"}, {kError, 4, 7}},
             // The written form is checked first, column by column.
             Case{"a value before an unindexed variable", {1, 1, "1b"}, {kNoIndex, 4, 1}},
             Case{"a value before three digits", {1, 1, "1b123"}, {kDigits, 4, 1}},
         }) {
        trig::ExerciseState s = stateFor(2, kRsNext, kDvMatrix);
        ctpfix::typeTable(s, edited(kRsOnDv, {c.edit}));
        expectResult(trig::checkCTP(s), c.expect, c.what);
    }
}

TEST(CtpTransitionRow, PresentStateAndNextState)
{
    struct Case { int r; const char* next; int t; };
    for (const Case& c : {Case{1, "0", 1}, Case{1, "1", 2}, Case{2, "0", 3}, Case{2, "1", 4}, Case{15, "1", 2},
                          Case{16, "0", 3}, Case{3, "x", 0}, Case{4, "x", 0}, Case{5, "", 0}})
        EXPECT_EQ(trig::transitionRow(c.r, c.next), c.t) << c.r << " to \"" << c.next << "\"";
}

}  // namespace
