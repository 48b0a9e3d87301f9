// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/mp_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/recogn.h"

namespace {

// A matrix written row by row as in the trigger tables: "b1, B1b2 | 1, 1 | ...".
std::vector<std::vector<std::string>> rows(const std::string& matrix)
{
    // Starting from one row with one empty entry, each '|' opens a row and each ',' an entry, so
    // "b1,  | 1, 1" yields an empty second entry in row 1. Spaces are dropped and nothing else is
    // checked: callers must write four rows of equal length.
    std::vector<std::vector<std::string>> out(1, std::vector<std::string>(1));
    for (char c : matrix) {
        if (c == '|') out.emplace_back(1);
        else if (c == ',') out.back().emplace_back();
        else if (c != ' ') out.back().back() += c;
    }
    return out;
}

// The state as the set-up leaves it for a base trigger with this reference
// matrix: every entry longer than 3 characters gets its forms from recogn.
trig::ExerciseState exercise(const std::string& reference)
{
    // The first row decides the number of inputs. The other rows are indexed by that count without
    // a bounds check, so a reference shorter than four rows or narrower than its first row would
    // be read past its end.
    const auto r = rows(reference);
    trig::ExerciseState s;
    s.BaseInputCount = static_cast<int>(r[0].size());
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < s.BaseInputCount; ++c) {
            // Entries lie column by column, four to an input: row 4 of column 2 has t = 3 and c =
            // 1, hence entry 7.
            const auto k = static_cast<std::size_t>(4 * c + t);
            const std::string& e = r[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)];
            s.MPRef[k][0] = e;
            // An empty reference entry has no form at all, which is how a missing reference record
            // is imitated.
            s.MPRefForms[k] = e.empty() ? 0 : 1;
            // "b12" has three characters and stays its own single form, while "b1b2" has four and
            // goes to recogn.
            if (e.size() > 3) {
                const trig::RecognResult f = trig::recogn(e);
                // Slot 0 keeps the entry as written in the reference. The copy starts at 1 so that
                // it is not overwritten.
                for (int i = 1; i <= 5; ++i) s.MPRef[k][static_cast<std::size_t>(i)] = f.RecognOut[static_cast<std::size_t>(i)];
                s.MPRefForms[k] = f.RecognCount;
            }
        }
    s.MPAnswers.assign(static_cast<std::size_t>(4 * s.BaseInputCount), {});
    return s;
}

// Enters a whole student matrix into a state made by exercise, which has already sized the
// answers. The text needs at least as many columns as the reference; further columns would be
// ignored.
void type(trig::ExerciseState& s, const std::string& matrix)
{
    const auto r = rows(matrix);
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < s.BaseInputCount; ++c)
            s.MPAnswers[static_cast<std::size_t>(4 * c + t)] = r[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)];
}

// What the student is shown: nothing but success, or a fault at a cell.
struct Outcome {
    bool accepted = false;
    // Both count from 1, as the student sees them. They stay 0 on success, where expectOutcome
    // does not compare them.
    int col = 0, row = 0;
    std::vector<std::string> messages;
};

Outcome accepted()
{
    return {true, 0, 0, {"Абсолютно верно"}};
}

// Spells the message out here rather than calling trig::mistakeText, so that a change of the
// wording or of the \r separators makes the tests fail.
std::string showMistake(int col, int row)
{
    return "Ошибка: \r" + std::to_string(col) + "-й столбец\r" + std::to_string(row) + "-я строка";
}

// Without `why` exactly one message is expected; with it, the reason comes second, after the
// position. A surplus or missing second message therefore fails the comparison.
Outcome cellFault(int col, int row, const char* why = nullptr)
{
    Outcome o{false, col, row, {showMistake(col, row)}};
    if (why != nullptr) o.messages.emplace_back(why);
    return o;
}

// The order of the two rows matters: `row` is that of the cell where the fault was found, `other`
// the row that repeats the variable.
Outcome sharedFault(int col, int row, int other)
{
    return {false, col, row,
            {"Ошибка.\rВ строках " + std::to_string(row) + " и " + std::to_string(other) + " одинаковые переменные"}};
}

// A fault of a whole row has no column of its own, and the result is expected to point at column
// 1.
Outcome rowFault(int row)
{
    return {false, 1, row, {"Ошибка в " + std::to_string(row) + "-й строке"}};
}

const char* const kLongIndex = "Слишком длинный циферный индекс";
const char* const kNoIndex = "Каждой переменной нужна индексация";
const char* const kZeroIndex = "Нельзя писать нулевой индекс";
const char* const kFactor = "Возможно Вам следует вынести за скобки общий множитель";

// Reference matrices of direct types.
const char* const RS = "b1, 0 | 0, 1 | 1, 0 | 0, b2";
const char* const R = "b1, b1b2 | 0, 1 | 1, b3 | 0, b4";
const char* const JK = "0, b1 | 1, b2 | b3, 1 | b4, 0";
const char* const D = "0 | 1 | 0 | 1";
const char* const DV = "b1, B1b2 | 1, 1 | 0, 1 | b3, b3b4";
const char* const CD = "b1, B1b2 | 1, 1 | 1, 0 | b3, b3+b4";
// In row 1 the third entry repeats the variables of the first two, so these ties reach into a
// bracketed group. The cases below swap terms, bars and ties inside it.
const char* const CE = "b1, b2, b3(B1+b2) | 1, 0, 1 | 1, 1, 0 | b4, b5(B4+b6), b6";
// The third entry of row 1 is independent of the other two, which lets a case add a tie that the
// reference lacks without changing any skeleton.
const char* const CJK = "b1, B1b2, b3 | 1, 1, b4 | 1, b5, 1 | b6, b7, B6b8";

// `what` is printed with every failed expectation, since all cases of a table run through the same
// lines of expectOutcome.
struct Case {
    const char* what;
    std::string reference;
    std::string student;
    Outcome expected;
};

// Runs one case from start to finish: reference into a state, student matrix over it, one check,
// then the comparison. Each case gets a fresh state, so nothing carries over between cases.
void expectOutcome(const Case& c)
{
    trig::ExerciseState s = exercise(c.reference);
    type(s, c.student);
    // Copied before the check, because checkMP works on the state itself and fills its tables; the
    // student's text must come out unchanged.
    const auto answers = s.MPAnswers;
    const trig::CheckResult r = trig::checkMP(s);
    EXPECT_EQ(r.accepted, c.expected.accepted) << c.what;
    EXPECT_EQ(r.messages, c.expected.messages) << c.what;
    // One mistake for every fault, none for success.
    EXPECT_EQ(r.countsMistake, !c.expected.accepted) << c.what;
    // For an accepted matrix the expected position is only the placeholder 0, 0, so it is left out
    // of the comparison.
    if (!c.expected.accepted) {
        EXPECT_EQ(r.col, c.expected.col) << c.what;
        EXPECT_EQ(r.row, c.expected.row) << c.what;
    }
    EXPECT_EQ(s.MPAnswers, answers) << c.what << ": the check changed the answers";
}

TEST(MpCheck, ShowMistakeNamesColumnAndRow)
{
    // The number splits as 4(column - 1) + (row - 1): 6 is 4 + 2, column 2 and row 3; 11 is 8 + 3,
    // column 3 and row 4.
    EXPECT_EQ(trig::mistakeText(0), "Ошибка: \r1-й столбец\r1-я строка");
    EXPECT_EQ(trig::mistakeText(6), "Ошибка: \r2-й столбец\r3-я строка");
    EXPECT_EQ(trig::mistakeText(11), "Ошибка: \r3-й столбец\r4-я строка");
}

TEST(MpCheck, MatricesBuiltLikeTheReference)
{
    // Variables may be renamed per row as long as ties survive. In "b3, b4+b3" against CD's "b3,
    // b3+b4" both orders of the sum have the skeleton b+b, so the skeleton alone cannot choose the
    // form: only the swapped one has its tie in the second place.
    for (const Case& c : {
             Case{"DV as the reference", DV, DV, accepted()},
             Case{"CE as the reference", CE, CE, accepted()},
             Case{"constants only", D, D, accepted()},
             Case{"one variable per row, renamed", JK, "0, b11 | 1, b22 | b33, 1 | b44, 0", accepted()},
             Case{"renamed consistently within a row", DV, "b7, B7b2 | 1, 1 | 0, 1 | b13, b13b34", accepted()},
             Case{"a recogn rearrangement", CE, "b1, b2, (b2+B1)b3 | 1, 0, 1 | 1, 1, 0 | b4, (b6+B4)b5, b6",
                  accepted()},
             Case{"rearranged and renamed", CD, "b9, b2B9 | 1, 1 | 1, 0 | b3, b4+b3", accepted()},
             Case{"the group first, its sum swapped", CE, "b1, b2, (b2+B1)b3 | 1, 0, 1 | 1, 1, 0 | b4, b5(b6+B4), b6",
                  accepted()},
             Case{"a product turned round", CJK, "b1, b2B1, b3 | 1, 1, b4 | 1, b5, 1 | b6, b7, b8B6", accepted()},
             Case{"two-digit indices in every row", R, "b10, b10b20 | 0, 1 | 1, b30 | 0, b99", accepted()},
         })
        expectOutcome(c);
}

TEST(MpCheck, CellFaultsInCellOrder)
{
    // Only the first faulty cell is reported, and within it only one reason. The cases fix the
    // precedence: a three-digit index wins over a missing one (b+b123), a zero index over a
    // repeated variable (b0+b0). Where a single variable is due, b1+b123 is refused for its length
    // before its indices are looked at, so no reason follows.
    for (const Case& c : {
             // Cells are checked column by column: (1, 3) comes before (2, 1).
             Case{"the first empty cell", DV, "b1,  | 1, 1 | , 1 | b3, b3b4", cellFault(1, 3)},
             Case{"reference 0, student 1: no second message", DV, "b1, B1b2 | 1, 1 | 1, 1 | b3, b3b4",
                  cellFault(1, 3)},
             Case{"a variable for a constant", RS, "b1, 0 | 0, b5 | 1, 0 | 0, b2", cellFault(2, 2)},
             Case{"reference b1, student b1+b2", JK, "0, b1+b2 | 1, b2 | b3, 1 | b4, 0", cellFault(2, 1)},
             Case{"reference b1, student B1", JK, "0, B1 | 1, b2 | b3, 1 | b4, 0", cellFault(2, 1)},
             Case{"reference b1, student a constant", JK, "0, 1 | 1, b2 | b3, 1 | b4, 0", cellFault(2, 1)},
             Case{"reference b1, student 0 (not read as an index)", JK, "0, 0 | 1, b2 | b3, 1 | b4, 0",
                  cellFault(2, 1)},
             Case{"reference b12, student 0", "b12 | 1 | 0 | b3", "0 | 1 | 0 | b3", cellFault(1, 1)},
             Case{"reference b12, student b12", "b12 | 1 | 0 | b3", "b12 | 1 | 0 | b3", accepted()},
             Case{"b1b1 where an expression is due", DV, "b1, b1b1 | 1, 1 | 0, 1 | b3, b3b4", cellFault(2, 1, kFactor)},
             Case{"b1+b123 where an expression is due", CD, "b1, B1b2 | 1, 1 | 1, 0 | b3, b1+b123",
                  cellFault(2, 4, kLongIndex)},
             Case{"b1+b123 where one variable is due: too long first", JK, "0, b1+b123 | 1, b2 | b3, 1 | b4, 0",
                  cellFault(2, 1)},
             Case{"b0 where one variable is due", JK, "0, b0 | 1, b2 | b3, 1 | b4, 0", cellFault(2, 1, kZeroIndex)},
             Case{"B00 inside an expression", DV, "b1, B00b2 | 1, 1 | 0, 1 | b3, b3b4", cellFault(2, 1, kZeroIndex)},
             Case{"b+B1", DV, "b1, b+B1 | 1, 1 | 0, 1 | b3, b3b4", cellFault(2, 1, kNoIndex)},
             Case{"b1+B", CD, "b1, B1b2 | 1, 1 | 1, 0 | b3, b1+B", cellFault(2, 4, kNoIndex)},
             Case{"a lone b", JK, "0, b | 1, b2 | b3, 1 | b4, 0", cellFault(2, 1, kNoIndex)},
             Case{"three digits are found before a missing index", CD, "b1, B1b2 | 1, 1 | 1, 0 | b3, b+b123",
                  cellFault(2, 4, kLongIndex)},
             Case{"a zero index before a repeated one", CD, "b1, B1b2 | 1, 1 | 1, 0 | b3, b0+b0",
                  cellFault(2, 4, kZeroIndex)},
             Case{"built otherwise than every form", CD, "b1, B1+b2 | 1, 1 | 1, 0 | b3, b3+b4", cellFault(2, 1)},
             Case{"a bar where the reference has none", CE, "b1, b2, b3(B1+B2) | 1, 0, 1 | 1, 1, 0 | b4, b5(B4+b6), b6",
                  cellFault(3, 1)},
             Case{"cell faults come before shared variables", JK, "0, b1 | 1, b1 | b3, 1 | b4, 1", cellFault(2, 4)},
         })
        expectOutcome(c);
}

TEST(MpCheck, SameVariableInTwoRows)
{
    // These matrices pass every cell test, since the skeletons are right, and fail only when rows
    // are compared with each other. In the last case B5 also breaks the ties of rows 1 and 4, yet
    // the shared variable is what gets reported.
    for (const Case& c : {
             Case{"b1 in rows 1 and 3", R, "b1, b1b2 | 0, 1 | 1, b1 | 0, b4", sharedFault(1, 1, 3)},
             // The first cell in cell order names its own row first.
             Case{"found from row 3", JK, "0, b1 | 1, b2 | b1, 1 | b4, 0", sharedFault(1, 3, 1)},
             Case{"two-digit index of rows 4 and 2", JK, "0, b1 | 1, b14 | b3, 1 | b14, 0", sharedFault(1, 4, 2)},
             Case{"shared variables come before row patterns", DV, "b1, B5b2 | 1, 1 | 0, 1 | b3, b5b4",
                  sharedFault(2, 1, 4)},
         })
        expectOutcome(c);
}

TEST(MpCheck, RowsBuiltOtherwise)
{
    // Here b1 and B2 are deliberately untied, so that writing b1 and B1 adds a tie while both
    // skeletons, b and B, stay the same.
    const char* independent = "b1, B2 | 1, 1 | 0, 1 | b3, b4";
    // Each entry has a permitted skeleton and no variable crosses rows, so only the pattern of
    // ties within a row can refuse the matrix. For instance b3(B2+b1) still reads b(B+b), but its
    // ties to columns 1 and 2 are exchanged.
    for (const Case& c : {
             Case{"b1 and B1 where the reference has b1 and B2", independent, "b1, B1 | 1, 1 | 0, 1 | b3, b4",
                  rowFault(1)},
             Case{"independent where the reference ties them", DV, "b1, B5b2 | 1, 1 | 0, 1 | b3, b3b4", rowFault(1)},
             Case{"the fault in the last row", DV, "b1, B1b2 | 1, 1 | 0, 1 | b3, b5b4", rowFault(4)},
             Case{"ties swapped inside the group", CE, "b1, b2, b3(B2+b1) | 1, 0, 1 | 1, 1, 0 | b4, b5(B4+b6), b6",
                  rowFault(1)},
             Case{"a tie to the wrong column", CJK, "b1, B1b2, b1 | 1, 1, b4 | 1, b5, 1 | b6, b7, B6b8", rowFault(1)},
             Case{"a tie too many", CJK, "b1, B1b2, b2 | 1, 1, b4 | 1, b5, 1 | b6, b7, B6b8", rowFault(1)},
         })
        expectOutcome(c);
}

// Against a single variable, a longer entry is refused before its skeleton
// is taken, a wrong skeleton after.
TEST(MpCheck, SingleVariableRefusedBeforeOrAfterTheSkeleton)
{
    // `skeleton` is what the check is expected to leave in the table for the cell. Empty means the
    // entry was refused before any skeleton was stored; "(b1" is short enough to get that far and
    // fails only on "(b".
    struct Step { const char* entry; const char* skeleton; };
    for (const Step& c : {Step{"b1+b2", ""}, Step{"1", ""}, Step{"B1", "B"}, Step{"(b1", "(b"}}) {
        trig::ExerciseState s = exercise(JK);
        type(s, JK);
        // Entry 4 is row 1 of column 2, where JK has b1. Column 1 is left correct, as a fault
        // there would be reported first.
        s.MPAnswers[4] = c.entry;
        EXPECT_EQ(trig::checkMP(s).messages, std::vector<std::string>{showMistake(2, 1)}) << c.entry;
        EXPECT_EQ(s.MPSkeletons[4], c.skeleton) << c.entry;
    }
}

TEST(MpCheck, NoReferenceRecordAcceptsNothing)
{
    // Four rows of two empty entries give a two-input state whose form counts are all 0. With
    // nothing to match, even a well-formed matrix must fail at its first cell.
    trig::ExerciseState s = exercise(" , | , | , | , ");
    type(s, DV);
    const trig::CheckResult r = trig::checkMP(s);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.messages, std::vector<std::string>{showMistake(1, 1)});
}

TEST(MpCheck, RepeatedChecksGiveTheSameFault)
{
    // One state is checked twice on purpose: the indices and skeletons stored by the first run
    // must not alter what the second reports.
    trig::ExerciseState s = exercise(DV);
    type(s, "b1, B1b2 | 1, 1 | 0, 1 | b3, b3b3");
    const trig::CheckResult first = trig::checkMP(s);
    const trig::CheckResult second = trig::checkMP(s);
    EXPECT_EQ(first.messages, second.messages);
    EXPECT_EQ(second.messages, (std::vector<std::string>{showMistake(2, 4), kFactor}));
    EXPECT_TRUE(second.countsMistake);
}

// Stage 3 reads the indices, skeletons and row patterns of the student's
// own accepted matrix, not of the reference.
TEST(MpCheck, LeavesTheStudentsMatrixForStageThree)
{
    trig::ExerciseState s = exercise(CD);
    type(s, "b9, b2B9 | 1, 1 | 1, 0 | b13, b14+b13");
    // Acceptance is asserted first because the tables are read below as those of a completed
    // check; a refused matrix may leave them partly filled.
    ASSERT_TRUE(trig::checkMP(s).accepted);

    using Vars = std::vector<trig::Index>;
    // Indices are kept in the order written, without the letter or its bar. Entry 4 holds b2B9,
    // hence 2 before 9, although the reference has the tied variable first.
    EXPECT_EQ(s.MPVars[0], (Vars{"9"}));
    EXPECT_EQ(s.MPVars[4], (Vars{"2", "9"}));
    EXPECT_EQ(s.MPVars[7], (Vars{"14", "13"}));
    EXPECT_TRUE(s.MPVars[1].empty());  // a constant
    EXPECT_EQ(s.MPSkeletons[0], "b");
    EXPECT_EQ(s.MPSkeletons[4], "bB");
    EXPECT_EQ(s.MPSkeletons[7], "b+b");
    EXPECT_TRUE(s.MPSkeletons[1].empty());

    // Row 1: slot 1 (b9) and slot 7 (B9); row 4: slot 1 and slot 7 (b13).
    trig::EqualityList tied{};
    // Each input has five slots in a row, so column 2 begins at slot 6 and its second index is
    // slot 7. A tie is stored as two numbers, the later slot first, and the rest of the list stays
    // 0.
    tied[0] = 7;
    tied[1] = 1;
    EXPECT_EQ(s.MPRowPattern[0], tied);
    EXPECT_EQ(s.MPRowPattern[1], trig::EqualityList{});
    EXPECT_EQ(s.MPRowPattern[2], trig::EqualityList{});
    EXPECT_EQ(s.MPRowPattern[3], tied);
}

TEST(MpCheck, EveryCheckStartsFromEmptyTables)
{
    trig::ExerciseState s = exercise(DV);
    type(s, DV);
    ASSERT_TRUE(trig::checkMP(s).accepted);
    // Emptying the first cell stops the second check at once, so whatever the tables still held
    // would be left from the accepted run.
    s.MPAnswers[0] = "";
    EXPECT_FALSE(trig::checkMP(s).accepted);
    for (int R = 0; R < 8; ++R) {
        EXPECT_TRUE(s.MPVars[static_cast<std::size_t>(R)].empty()) << R;
        EXPECT_TRUE(s.MPSkeletons[static_cast<std::size_t>(R)].empty()) << R;
    }
    for (const auto& p : s.MPRowPattern) EXPECT_EQ(p, trig::EqualityList{});
}

// What the tables cannot hold is refused with the cell's or the row's usual
// message, and nothing is read or written past them.
TEST(MpCheck, EntriesBeyondTheTables)
{
    // Without its digits, b1(2B3+4b5)6 also reads b(B+b), the skeleton of this reference, though
    // it carries six indices instead of three. Comparing skeletons alone would let it through.
    const char* grouped = "b1(B2+b3) | 1 | 0 | b4";
    // A list grows by two numbers for each tied pair. One variable in all 15 slots makes 15 * 14 /
    // 2 = 105 pairs, so 210 numbers; in 9 slots it makes 36 pairs, so 72. Both exceed the 30 that
    // fit.
    for (const Case& c : {
             Case{"six indices with the skeleton of b1(B2+b3)", grouped, "b1(2B3+4b5)6 | 1 | 0 | b4", cellFault(1, 1)},
             Case{"a digit after no letter", "b1+b2 | 1 | 0 | b4", "b1+2b3 | 1 | 0 | b4", cellFault(1, 1)},
             Case{"a digit after no letter in a group", grouped, "b1(2B3+b4) | 1 | 0 | b5", cellFault(1, 1)},
             Case{"a reference of six indices matches nothing", "b1(2B3+4b5)6 | 1 | 0 | b7", "b1(B2+b3) | 1 | 0 | b4",
                  cellFault(1, 1)},
             Case{"five indices per input fill the row's slots", "b1b2b3b4b5, b1b2b3b4b5, b1b2b3b4b5 | 1, 1, 1 | 0, 0, 0 | 1, 1, 1",
                  "b6b7b8b9b10, b6b7b8b9b10, b6b7b8b9b10 | 1, 1, 1 | 0, 0, 0 | 1, 1, 1", accepted()},
             // A reference repeating a variable within an entry gives lists
             // past 30 entries: the row is refused, the full 30 of the
             // student's list notwithstanding.
             Case{"a reference list of 210 entries",
                  "b1b1b1b1b1, b1b1b1b1b1, b1b1b1b1b1 | 1, 1, 1 | 0, 0, 0 | 1, 1, 1",
                  "b1b2b3b4b5, b1b2b3b4b5, b1b2b3b4b5 | 1, 1, 1 | 0, 0, 0 | 1, 1, 1", rowFault(1)},
             Case{"a reference list of 72 entries", "b1b1b1, b1b1b1, b1b1b1 | 1, 1, 1 | 0, 0, 0 | 1, 1, 1",
                  "b1b2b3, b1b2b3, b1b2b3 | 1, 1, 1 | 0, 0, 0 | 1, 1, 1", rowFault(1)},
         })
        expectOutcome(c);

    // The fullest list that still fits: five variables, each in all three columns, make 3 pairs
    // apiece, so 15 pairs and exactly 30 numbers. No 0 may remain as filler.
    trig::ExerciseState full = exercise("b1b2b3b4b5, b1b2b3b4b5, b1b2b3b4b5 | 1, 1, 1 | 0, 0, 0 | 1, 1, 1");
    type(full, "b1b2b3b4b5, b1b2b3b4b5, b1b2b3b4b5 | 1, 1, 1 | 0, 0, 0 | 1, 1, 1");
    ASSERT_TRUE(trig::checkMP(full).accepted);
    for (int v : full.MPRowPattern[0]) EXPECT_NE(v, 0);
}

TEST(MpCheck, FormCountsBeyondTheTableAreReadAsTheTable)
{
    trig::ExerciseState s = exercise(DV);
    // Entry 4 is B1b2, and the student's b2B1 matches only a rearranged form, so the forms that do
    // exist must still be searched.
    s.MPRefForms[4] = 1000;  // a damaged count: forms past 16 do not exist
    type(s, "b1, b2B1 | 1, 1 | 0, 1 | b3, b3b4");
    EXPECT_TRUE(trig::checkMP(s).accepted);
    // A negative count is read as no forms, so the same answer that has just passed is now refused
    // at its cell.
    s.MPRefForms[4] = -3;
    EXPECT_EQ(trig::checkMP(s).messages, std::vector<std::string>{showMistake(2, 1)});
}

TEST(MpCheck, AnswersNotSizedReadAsEmpty)
{
    trig::ExerciseState s = exercise(DV);
    // Three answers where eight are due. They match the first three rows of column 1, so the first
    // fault is the missing fourth, at (1, 4).
    s.MPAnswers = {"b1", "1", "0"};
    const trig::CheckResult r = trig::checkMP(s);
    EXPECT_EQ(r.messages, std::vector<std::string>{showMistake(1, 4)});
}

TEST(MpNumbers, IndicesIntoTheCellAndTheSkeletonLeft)
{
    trig::ExerciseState s;
    // An old index is planted in the cell to show that the call replaces the list rather than
    // adding to it.
    s.MPVars[5] = {"7"};
    std::string text = "b12+B3b4";
    int count = 0;
    trig::MPNumbers(s, text, 5, count);
    EXPECT_EQ(text, "b+Bb");
    // `count` is not the number of indices: it is 4 here with three of them, and 1 below with
    // none.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(s.MPVars[5], (std::vector<trig::Index>{"12", "3", "4"}));

    text = "b";
    // `count` still holds 4 from the call before, so the expected 1 shows that it is set afresh.
    trig::MPNumbers(s, text, 5, count);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(s.MPVars[5].empty());
}

}  // namespace
