// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/karnaugh/values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/workbook/test_width.h"
#include "workbook/karnaugh/layout.h"

using trig::DrawOp;
using trig::DrawPlan;
using trig::Edit1Answer;
using trig::ExerciseState;

#include "tests/karnaugh/map_cells.h"

namespace {

// Exercises the part of the map stage where free variables get values and the maps become tables
// of constants. An answer in Edit1 is stored and names its list entry, the substitution puts that
// value into the cells, and after the last answer the maps are evaluated and kept as the current
// variant; a new variant starts again from the reference maps. These steps share one exercise
// state and must run in that order, since evaluation leaves a cell as text while a variable
// remains in it. The drawing of input names is tested apart, as a plan of operations computed from
// text widths.
const char kEnter = '\r';

using mapcells::Cell;
using mapcells::Cells;
using mapcells::cellsOf;

// Returns a reference into the state, so callers can both write a cell and compare it. The text is
// cut to the cell's capacity when assigned, which the test of the 20 character limit relies on.
trig::ShortString<trig::kEntryCap>& at(ExerciseState& s, const Cell& cell)
{
    const auto [k, c, r] = cell;
    return s.CrnAnswers[k - 1][c - 1][r - 2];
}

// The stage as entered (every VariantMaps entry 2) with these map cells.
ExerciseState withMaps(int baseInputs, const Cells& cells)
{
    // The cells are written after the stage is entered, so nothing set up on entry can overwrite
    // them.
    ExerciseState s;
    trig::enterKarnaughStage(s);
    s.BaseInputCount = baseInputs;
    for (const auto& [cell, text] : cells) at(s, cell) = text;
    return s;
}

// An empty string in entries is a hole, and holes count toward FreeVarCount. FreeVarValues is left
// alone, so a test that substitutes without going through Edit1 has to fill it itself.
void setFreeVars(ExerciseState& s, const std::vector<std::string>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) s.FreeVars[i] = entries[i];
    s.FreeVarCount = static_cast<int>(entries.size());
    s.FreeVarIndex = 1;
}

// The variant is counted from 1 like the map and the column: variant 2, map 1, column 1, row 3 is
// [1][0][0][1].
int variantCell(const ExerciseState& s, int variant, const Cell& cell)
{
    const auto [k, c, r] = cell;
    return s.VariantMaps[variant - 1][k - 1][c - 1][r - 2];
}

// Variant `variant` as stored: the cells not listed must hold 2.
void expectVariant(const ExerciseState& s, int variant, const std::map<Cell, int>& values)
{
    // Goes over all 48 cells, so an empty list of values asserts that nothing was stored in the
    // variant.
    for (int k = 1; k <= 3; ++k)
        for (int c = 1; c <= 4; ++c)
            for (int r = 2; r <= 5; ++r) {
                const auto it = values.find({k, c, r});
                EXPECT_EQ(variantCell(s, variant, {k, c, r}), it == values.end() ? 2 : it->second)
                    << "variant " << variant << " map " << k << " cell (" << c << ", " << r << ")";
            }
}

// ---------------------------------------------------------------- evaluation

// The eight forms, "o" for each constant, with their value for every
// combination of the constants (o1 the most significant bit).
struct FormCase {
    // The values string is indexed by the constants read as a binary number. For "oVo+o" with
    // constants 1, 1, 0 the index is 6 and the character there is 1, since 1V1+0 = 1.
    const char* form;
    const char* values;
};

TEST(EvaluateCell, EightFormsForEveryValueOfTheirConstants)
{
    const FormCase forms[] = {
        {"oVo", "0001"},          {"o+o", "0111"},          {"oVoVo", "00000001"},   {"o+o+o", "01111111"},
        {"oVo+o", "01010111"},    {"o+oVo", "00011111"},    {"oV(o+o)", "00000111"}, {"(o+o)Vo", "00010101"},
    };
    for (const FormCase& f : forms) {
        const std::string form = f.form;
        const int m = static_cast<int>(std::count(form.begin(), form.end(), 'o'));
        // The string is indexed by bits below, so it needs one character per combination: 4 for
        // two constants, 8 for three.
        ASSERT_EQ(std::string(f.values).size(), std::size_t{1} << m) << form;
        for (int bits = 0; bits < (1 << m); ++bits) {
            std::string cell = form;
            // Starting from the highest bit gives the leftmost o the most significant one. With
            // bits = 6, "oV(o+o)" becomes "1V(1+0)".
            int j = m - 1;
            for (char& ch : cell)
                if (ch == 'o') ch = ((bits >> j--) & 1) ? '1' : '0';
            const std::string expected(1, f.values[bits]);

            // The flag starts lowered for each cell, so finding it raised proves that this very
            // call raised it.
            bool flag = false;
            EXPECT_EQ(trig::evaluateCell(cell, flag), expected) << cell;
            EXPECT_TRUE(flag) << cell;
            // The reading of any expression of constants agrees with the form.
            const std::optional<bool> v = trig::evaluateConstants(cell);
            // Stops the test before the value is read from an empty optional.
            ASSERT_TRUE(v.has_value()) << cell;
            EXPECT_EQ(*v ? "1" : "0", expected) << cell;
            bool flag2 = false;
            // Outer parentheses take the text out of the eight forms without changing its value,
            // so the general reading has to give the same result.
            EXPECT_EQ(trig::evaluateCell("(" + cell + ")", flag2), expected) << "(" << cell << ")";
        }
    }
}

// The flag does not tell whether the cell was evaluated. In these cases it goes up when the text
// holds at least two characters 0 or 1: "1Vb1" stays text but raises it, because the index digit
// counts too, while "(0)" becomes "0" without raising it.
struct EvalCase {
    const char* cell;
    const char* expected;
    bool flag;
};

// GoogleTest finds this overload by name and uses it to show the parameter in its output; without
// it the struct would appear as raw bytes.
void PrintTo(const EvalCase& c, std::ostream* os) { *os << '"' << c.cell << '"'; }

class EvaluateCellCase : public ::testing::TestWithParam<EvalCase> {};

TEST_P(EvaluateCellCase, Result)
{
    const EvalCase& c = GetParam();
    // Lowered before the call, so the expected flag states exactly what the call itself did.
    bool flag = false;
    EXPECT_EQ(trig::evaluateCell(c.cell, flag), c.expected);
    EXPECT_EQ(flag, c.flag);
}

// A single character comes back unchanged and leaves the flag down, even a lone V, which is no
// valid expression.
INSTANTIATE_TEST_SUITE_P(
    OneCharacterNotEvaluated, EvaluateCellCase,
    ::testing::Values(EvalCase{"", "", false}, EvalCase{"0", "0", false}, EvalCase{"1", "1", false},
                      EvalCase{"x", "x", false}, EvalCase{"V", "V", false}));

// Beyond the eight forms: AND binds before OR, parentheses group.
INSTANTIATE_TEST_SUITE_P(
    OtherExpressionsOfConstants, EvaluateCellCase,
    ::testing::Values(EvalCase{"1V1V1V0", "0", true}, EvalCase{"1V1V1V1", "1", true},
                      EvalCase{"1+0V0V0", "1", true}, EvalCase{"0V0+0V0+0V1", "0", true},
                      EvalCase{"0V0+0V0+1V1", "1", true}, EvalCase{"(1+1)V(0+1)", "1", true},
                      EvalCase{"(0+0)V(1+1)", "0", true}, EvalCase{"(1+0)V1+0", "1", true},
                      EvalCase{"((1))", "1", false}, EvalCase{"(0)", "0", false},
                      EvalCase{"1V(0)", "0", true},
                      // Positions 3 and 6 hold + and V, yet this is not (o1 + o2) V o3.
                      EvalCase{"(1+(0V0))", "1", true}));

// A variable left or a malformed text keeps its text; m counts every 0
// and 1 of the text.
INSTANTIATE_TEST_SUITE_P(
    KeptAsText, EvaluateCellCase,
    ::testing::Values(EvalCase{"1Vb2", "1Vb2", false}, EvalCase{"1Vb1", "1Vb1", true},
                      EvalCase{"b1", "b1", false}, EvalCase{"B2", "B2", false},
                      EvalCase{"b12+0", "b12+0", true}, EvalCase{"1V0V1Vb4", "1V0V1Vb4", true},
                      EvalCase{"0+x", "0+x", false}, EvalCase{"10", "10", true}, EvalCase{"1V", "1V", false},
                      EvalCase{"+1", "+1", false}, EvalCase{"1VV0", "1VV0", true},
                      EvalCase{"1+0)", "1+0)", true}, EvalCase{"(1+0", "(1+0", true},
                      EvalCase{"()", "()", false}, EvalCase{"(1)(0)", "(1)(0)", true},
                      EvalCase{"1v0", "1v0", true}, EvalCase{"1 V0", "1 V0", true},
                      EvalCase{"1V0V", "1V0V", true}, EvalCase{"2V1", "2V1", false}));

// "b1+b2" holds only one 0 or 1, so the call has no reason to raise the flag, and it must not
// lower it either. A caller can therefore pass one flag over many cells and learn whether it went
// up for at least one of them.
TEST(EvaluateCell, FlagIsOnlyRaisedNeverCleared)
{
    bool flag = true;
    EXPECT_EQ(trig::evaluateCell("b1+b2", flag), "b1+b2");
    EXPECT_TRUE(flag);
}

// ---------------------------------------------------------------- completion

TEST(CompleteMaps, EvaluatesAndStoresMapsInUseAsTheCurrentVariant)
{
    // With two base inputs only maps 1 and 2 are in use; map 3 gets a cell that could be
    // evaluated, to show that it is left alone.
    ExerciseState s = withMaps(2, {
                                      {{1, 1, 2}, "1V0"},
                                      {{1, 1, 3}, "0+1"},
                                      {{1, 2, 2}, "1"},
                                      {{1, 2, 3}, "0"},
                                      {{1, 4, 5}, "1V(0+1)"},
                                      {{2, 1, 2}, "(1+0)V1"},
                                      {{2, 3, 4}, "0"},
                                      {{3, 1, 2}, "1V1"},
                                      {{3, 1, 3}, "1"},
                                  });
    // Set to something other than 1, so that storing in a fixed first variant would be noticed by
    // the two checks at the end.
    s.CurrentVariant = 2;

    const trig::Completion done = trig::completeMaps(s);

    EXPECT_TRUE(done.wait);
    EXPECT_EQ(done.changed, (std::array<bool, 3>{true, true, false}));
    // Empty cells are not counted as unevaluated, although they too keep 2 in the variant.
    EXPECT_EQ(done.unevaluated, 0);
    const Cells expected = {
        {{1, 1, 2}, "0"}, {{1, 1, 3}, "1"}, {{1, 2, 2}, "1"}, {{1, 2, 3}, "0"}, {{1, 4, 5}, "1"},
        {{2, 1, 2}, "1"}, {{2, 3, 4}, "0"}, {{3, 1, 2}, "1V1"}, {{3, 1, 3}, "1"},
    };
    EXPECT_EQ(cellsOf(s), expected);
    // Empty cells and map 3, beyond the base inputs, keep 2.
    expectVariant(s, 2, {{{1, 1, 2}, 0}, {{1, 1, 3}, 1}, {{1, 2, 2}, 1}, {{1, 2, 3}, 0}, {{1, 4, 5}, 1},
                         {{2, 1, 2}, 1}, {{2, 3, 4}, 0}});
    expectVariant(s, 1, {});
}

// Cells that already hold a constant are still stored in the variant, but they neither mark their
// map as changed nor ask for a wait.
TEST(CompleteMaps, ConstantsAloneNeedNoWait)
{
    ExerciseState s = withMaps(1, {{{1, 1, 2}, "1"}, {{1, 2, 2}, "0"}});
    const trig::Completion done = trig::completeMaps(s);
    EXPECT_FALSE(done.wait);
    EXPECT_EQ(done.changed, (std::array<bool, 3>{false, false, false}));
    expectVariant(s, 1, {{{1, 1, 2}, 1}, {{1, 2, 2}, 0}});
}

TEST(CompleteMaps, CellsLeftAsTextAreCountedAndKeep2)
{
    // The texts stand for different reasons to stay: a variable, a don't-care, a digit that is no
    // constant, constants beside a remaining variable, and two groups with no operator between
    // them. The second cell shows that one unevaluated cell does not stop the others from being
    // stored.
    for (const char* left : {"b1", "x", "7", "1V0V1Vb4", "(1)(0)"}) {
        ExerciseState s = withMaps(1, {{{1, 1, 2}, left}, {{1, 1, 3}, "1"}});
        const trig::Completion done = trig::completeMaps(s);
        EXPECT_EQ(done.unevaluated, 1) << left;
        EXPECT_EQ(at(s, {1, 1, 2}), left);
        expectVariant(s, 1, {{{1, 1, 3}, 1}});
    }
}

TEST(CompleteMaps, VariantOutsideTheTableStoresNothing)
{
    // 0 and -1 lie below the first variant and 16 above the last, 15. The typed map is evaluated
    // all the same, 1+0 becoming 1, and only the storing is left out.
    for (const int variant : {0, -1, 16}) {
        ExerciseState s = withMaps(1, {{{1, 1, 2}, "1+0"}});
        s.CurrentVariant = variant;
        trig::completeMaps(s);
        EXPECT_EQ(at(s, {1, 1, 2}), "1") << variant;
        // Reads all variants, so a value that landed in a neighbouring one would be found.
        for (int v = 1; v <= trig::kMaxVariants; ++v) expectVariant(s, v, {});
    }
}

// ---------------------------------------------------------------- substitution

// A cell given its variables one by one: the text after each answer, and the
// evaluated value at the end ("" when the last text is not evaluated).
struct SubstitutionCase {
    const char* what;
    const char* cell;
    std::vector<std::pair<const char*, char>> answers;
    std::vector<const char*> texts;
    const char* value;
};

void PrintTo(const SubstitutionCase& c, std::ostream* os) { *os << c.what; }

class SubstituteVariableCase : public ::testing::TestWithParam<SubstitutionCase> {};

TEST_P(SubstituteVariableCase, TextAfterEachAnswer)
{
    const SubstitutionCase& c = GetParam();
    // The texts are read with the index of the answers, so both lists must have the same length.
    ASSERT_EQ(c.answers.size(), c.texts.size());
    std::string cell = c.cell;
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        // Each result is the input of the next answer, so a later substitution has to cope with
        // constants and V signs put in by earlier ones.
        cell = trig::substituteVariable(cell, c.answers[i].first, c.answers[i].second);
        EXPECT_EQ(cell, c.texts[i]) << "after b" << c.answers[i].first << " = " << c.answers[i].second;
    }
    bool flag = false;
    if (*c.value) {
        EXPECT_EQ(trig::evaluateCell(cell, flag), c.value);
    }
}

// A constant needs a V where it touches a factor, because the bare product is written without a
// sign. "b1b2" with b1 = 1 becomes "1Vb2" and then, with b2 = 0, "1V0"; without the V it would
// read "10", which evaluation keeps as text. A V already there is not doubled: "b1V0Vb3" with b1 =
// 1 gives "1V0Vb3". Next to a + nothing is added.
INSTANTIATE_TEST_SUITE_P(
    Cells, SubstituteVariableCase,
    ::testing::Values(
        SubstitutionCase{"inverted takes the other value", "B1+b2", {{"1", '1'}, {"2", '0'}}, {"0+b2", "0+0"}, "0"},
        SubstitutionCase{"AND before the next letter", "b1b2", {{"1", '1'}, {"2", '0'}}, {"1Vb2", "1V0"}, "0"},
        SubstitutionCase{"the digit left by b2 is not taken for b1", "b2b1", {{"2", '1'}, {"1", '0'}},
                         {"1Vb1", "1V0"}, "0"},
        SubstitutionCase{"AND after the index of the letter before", "b1b2", {{"2", '0'}, {"1", '1'}},
                         {"b1V0", "1V0"}, "0"},
        SubstitutionCase{"a longer index is another variable", "b12+b1", {{"1", '0'}}, {"b12+0"}, ""},
        SubstitutionCase{"two-digit index", "b12+B12", {{"12", '1'}}, {"1+0"}, "1"},
        SubstitutionCase{"AND after a closing parenthesis", "(b1+b2)b3", {{"1", '1'}, {"2", '0'}, {"3", '1'}},
                         {"(1+b2)b3", "(1+0)b3", "(1+0)V1"}, "1"},
        SubstitutionCase{"closing parenthesis first", "(b1+b2)b3", {{"3", '1'}, {"1", '1'}, {"2", '0'}},
                         {"(b1+b2)V1", "(1+b2)V1", "(1+0)V1"}, "1"},
        SubstitutionCase{"AND before an opening parenthesis", "b3(B1+b2)", {{"3", '1'}, {"1", '1'}, {"2", '0'}},
                         {"1V(B1+b2)", "1V(0+b2)", "1V(0+0)"}, "0"},
        SubstitutionCase{"opening parenthesis last", "b3(B1+b2)", {{"1", '0'}, {"2", '0'}, {"3", '1'}},
                         {"b3(1+b2)", "b3(1+0)", "1V(1+0)"}, "1"},
        SubstitutionCase{"every occurrence, left to right", "b1B1", {{"1", '1'}}, {"1V0"}, "0"},
        SubstitutionCase{"the same letter twice", "b1b1", {{"1", '0'}}, {"0V0"}, "0"},
        SubstitutionCase{"a factor between two others takes both ANDs", "b1b2b3", {{"2", '0'}, {"1", '1'}, {"3", '1'}},
                         {"b1V0Vb3", "1V0Vb3", "1V0V1"}, "0"},
        SubstitutionCase{"both insertions around one occurrence", "(b2+b3)b1(b4+b5)", {{"1", '1'}},
                         {"(b2+b3)V1V(b4+b5)"}, ""},
        SubstitutionCase{"three of a row, AND before OR", "B1b2+b3", {{"1", '0'}, {"2", '1'}, {"3", '0'}},
                         {"1Vb2+b3", "1V1+b3", "1V1+0"}, "1"}));

// The index is matched as a whole in both directions: 1 does not touch b12, and 12 does not touch
// b1. An index that is not a number or a value other than 0 and 1 leaves the text as it is.
INSTANTIATE_TEST_SUITE_P(
    Untouched, SubstituteVariableCase,
    ::testing::Values(SubstitutionCase{"another variable", "b2", {{"1", '1'}}, {"b2"}, ""},
                      SubstitutionCase{"a one-digit index inside a two-digit one", "b12", {{"1", '1'}}, {"b12"}, ""},
                      SubstitutionCase{"a two-digit index against a shorter one", "b1", {{"12", '1'}}, {"b1"}, ""},
                      SubstitutionCase{"a don't-care cell", "x", {{"1", '1'}}, {"x"}, ""},
                      SubstitutionCase{"a value other than 0 and 1", "b1", {{"1", '2'}}, {"b1"}, ""},
                      SubstitutionCase{"an empty index", "b+b1", {{"", '1'}}, {"b+b1"}, ""},
                      SubstitutionCase{"an index that is not a number", "bx", {{"x", '1'}}, {"bx"}, ""}));

TEST(SubstituteEntry, XEntriesFillTheXCellsInMapOrder)
{
    // Map order runs down column 1 before column 2, and map 1 before map 2.
    ExerciseState s = withMaps(2, {{{1, 2, 2}, "x"}, {{1, 1, 4}, "x"}, {{1, 1, 2}, "0"}, {{2, 1, 2}, "x"}});
    // One entry for each x cell, since don't-care cells are not merged as repeated variables are.
    setFreeVars(s, {"x", "x", "x"});
    s.FreeVarValues[0] = "1";
    s.FreeVarValues[1] = "0";
    s.FreeVarValues[2] = "1";

    // For each entry, the cell it fills and which maps then count as changed. The cell at (1, 2)
    // of map 1 holds 0, so entry 1 goes to (1, 4), entry 2 to column 2 of the same map, and entry
    // 3 to map 2.
    const std::vector<std::pair<Cell, std::array<bool, 3>>> filled = {
        {{1, 1, 4}, {true, false, false}}, {{1, 2, 2}, {true, false, false}}, {{2, 1, 2}, {false, true, false}}};
    Cells expected = cellsOf(s);
    for (int w = 1; w <= 3; ++w) {
        EXPECT_EQ(trig::substituteEntry(s, w), filled[w - 1].second) << "entry " << w;
        // The expected cells build up from entry to entry, so a value that spread to a second x
        // cell would show at once.
        expected[filled[w - 1].first] = s.FreeVarValues[w - 1].str();
        EXPECT_EQ(cellsOf(s), expected) << "entry " << w;
    }
}

TEST(SubstituteEntry, VariableInEveryCellOfTheMapsInUse)
{
    // Entry 1 is b1 = 1. It must reach both maps in use and both letter cases, B1 becoming 0, but
    // neither the longer index in b12 nor map 3, which lies beyond the two base inputs.
    ExerciseState s = withMaps(2, {{{1, 1, 2}, "b1b2"}, {{1, 3, 5}, "B1"}, {{2, 4, 3}, "b2+b1"},
                                   {{2, 1, 2}, "b12"}, {{3, 1, 2}, "b1"}});
    setFreeVars(s, {"1", "2"});
    s.FreeVarValues[0] = "1";

    EXPECT_EQ(trig::substituteEntry(s, 1), (std::array<bool, 3>{true, true, false}));
    const Cells expected = {{{1, 1, 2}, "1Vb2"}, {{1, 3, 5}, "0"}, {{2, 4, 3}, "b2+1"},
                            {{2, 1, 2}, "b12"}, {{3, 1, 2}, "b1"}};
    EXPECT_EQ(cellsOf(s), expected);
}

TEST(SubstituteEntry, NothingToSubstitute)
{
    struct Case {
        const char* what;
        int w;
        std::vector<std::string> freeVars;
        const char* value;
        int baseInputs;
    };
    const Case cases[] = {
        {"a hole", 2, {"1", "", "2"}, "1", 2},
        {"an entry not answered", 1, {"1"}, "", 2},
        {"entry 0", 0, {"1"}, "1", 2},
        {"beyond FreeVarCount", 2, {"1"}, "1", 2},
        {"a variable the maps do not hold", 1, {"3"}, "1", 2},
        {"an x cell only beyond the maps in use", 1, {"x"}, "1", 1},
    };
    for (const Case& c : cases) {
        // Map 1 holds two variables and map 2 the only x. With one base input that x is out of
        // reach, which is what the last case needs.
        ExerciseState s = withMaps(c.baseInputs, {{{1, 1, 2}, "b1+b2"}, {{2, 1, 2}, "x"}});
        setFreeVars(s, c.freeVars);
        // Fills one value more than the list has entries. In the case beyond FreeVarCount, entry 2
        // thus does have a value, and only the count can be what stops the substitution.
        for (std::size_t i = 0; i < c.freeVars.size() + 1; ++i) s.FreeVarValues[i] = c.value;
        const Cells before = cellsOf(s);
        EXPECT_EQ(trig::substituteEntry(s, c.w), (std::array<bool, 3>{false, false, false})) << c.what;
        EXPECT_EQ(cellsOf(s), before) << c.what;
    }
}

TEST(SubstituteEntry, CellKeepsItsFirst20Characters)
{
    // Longer than typing allows: each b1 between parentheses takes two ANDs.
    ExerciseState s = withMaps(1, {{{1, 1, 2}, "(0)b1(0)b1(0)b1(0)b1"}});
    setFreeVars(s, {"1"});
    s.FreeVarValues[0] = "1";
    // The full result has 23 characters, three more than the cell holds, so storing it drops the
    // final ")V1".
    EXPECT_EQ(trig::substituteVariable("(0)b1(0)b1(0)b1(0)b1", "1", '1'), "(0)V1V(0)V1V(0)V1V(0)V1");

    EXPECT_EQ(trig::substituteEntry(s, 1), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(at(s, {1, 1, 2}), "(0)V1V(0)V1V(0)V1V(0");
    // The cut leaves a parenthesis open, so the cell is no longer an expression that can be
    // evaluated. It stays as text, is counted, and its place in the variant keeps 2.
    EXPECT_EQ(trig::completeMaps(s).unevaluated, 1);
    expectVariant(s, 1, {});
}

// ---------------------------------------------------------------- Edit1

struct KeyStep {
    // The fields entry and next are compared only for an answered step; elsewhere their 0 is a
    // filler. In an answered step, next = 0 means that nothing is left to ask.
    const char* what;
    const char* text;  // Edit1 before the key
    char key;
    Edit1Answer::Kind kind;
    int entry;
    int next;
    int indexAfter;  // FreeVarIndex afterwards
};

TEST(Edit1KeyPress, AnswersInTurnSkippingHoles)
{
    ExerciseState s = withMaps(1, {{{1, 1, 2}, "b1+b2"}});
    // Entries 3 and 5 are holes, one between two questions and one at the end of the list.
    setFreeVars(s, {"1", "x", "", "2", ""});
    // The steps share one state and depend on their order. Entry 1 leads to 2; entry 2 leads to 4
    // because 3 is a hole; after entry 4 only a hole follows, so next is 0 and FreeVarIndex stays
    // at 4. A refused answer leaves the position where it was, so the same entry is asked again.
    const KeyStep steps[] = {
        {"a key into the empty box", "", '1', Edit1Answer::PassOn, 0, 0, 1},
        {"Enter on an empty box", "", kEnter, Edit1Answer::PassOn, 0, 0, 1},
        {"2 then Enter", "2", kEnter, Edit1Answer::Refused, 0, 0, 1},
        {"x then Enter", "x", kEnter, Edit1Answer::Refused, 0, 0, 1},
        {"a key into a box holding a digit", "1", '0', Edit1Answer::PassOn, 0, 0, 1},
        {"Backspace", "1", '\b', Edit1Answer::PassOn, 0, 0, 1},
        {"variable answered", "1", kEnter, Edit1Answer::Answered, 1, 2, 2},
        {"x answered, the hole skipped", "0", kEnter, Edit1Answer::Answered, 2, 4, 4},
        {"refused again, same entry", "7", kEnter, Edit1Answer::Refused, 0, 0, 4},
        {"last answer: every later entry a hole", "1", kEnter, Edit1Answer::Answered, 4, 0, 4},
    };
    // Mirrors the values expected in the state and grows with each accepted answer, so a later
    // step that disturbed an earlier value would fail.
    std::vector<std::string> values(5);
    for (const KeyStep& step : steps) {
        const Cells maps = cellsOf(s);
        const Edit1Answer a = trig::Edit1KeyPress(s, step.text, step.key);
        EXPECT_EQ(a.kind, step.kind) << step.what;
        if (step.kind == Edit1Answer::Answered) {
            EXPECT_EQ(a.entry, step.entry) << step.what;
            EXPECT_EQ(a.next, step.next) << step.what;
            values[step.entry - 1] = step.text;
        }
        EXPECT_EQ(s.FreeVarIndex, step.indexAfter) << step.what;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(s.FreeVarValues[i], values[i]) << step.what << ", entry " << i + 1;
        EXPECT_EQ(cellsOf(s), maps) << step.what << ": only the substitution changes the maps";
    }
}

// Here the list simply ends after the answered entry, without a trailing hole; next must be 0 in
// this case too. No maps are needed, since taking an answer does not look for the variable in
// them.
TEST(Edit1KeyPress, LastEntryOfTheList)
{
    ExerciseState s;
    setFreeVars(s, {"x"});
    const Edit1Answer a = trig::Edit1KeyPress(s, "0", kEnter);
    EXPECT_EQ(a.kind, Edit1Answer::Answered);
    EXPECT_EQ(a.entry, 1);
    EXPECT_EQ(a.next, 0);
    EXPECT_EQ(s.FreeVarValues[0], "0");
}

TEST(Edit1KeyPress, NothingAskedTakesNoAnswer)
{
    // With one entry in the list, 0 lies before it and 2 after it. Even a valid answer with Enter
    // is then passed on rather than stored.
    for (const int index : {0, 2}) {
        ExerciseState s;
        setFreeVars(s, {"x"});
        s.FreeVarIndex = index;
        EXPECT_EQ(trig::Edit1KeyPress(s, "1", kEnter).kind, Edit1Answer::PassOn) << index;
        EXPECT_TRUE(s.FreeVarValues[0].empty());
        EXPECT_TRUE(s.FreeVarValues[1].empty());
    }
}

// ---------------------------------------------------------------- variants

// The handler's order for one answer: take it, substitute it, and after the
// last complete the maps and open the formula line.
void answerAll(ExerciseState& s, const std::vector<const char*>& answers)
{
    // One answer is needed for each entry actually asked; holes take none, as a.next already skips
    // them.
    for (const char* t : answers) {
        const Edit1Answer a = trig::Edit1KeyPress(s, t, kEnter);
        // A failed ASSERT_EQ returns from this helper only, not from the test that called it, and
        // it requires the helper to return void.
        ASSERT_EQ(a.kind, Edit1Answer::Answered) << t;
        // Must run before completeMaps below: the last value has to be in the cells before they
        // are evaluated.
        trig::substituteEntry(s, a.entry);
        if (a.next == 0) {
            trig::completeMaps(s);
            s.FreeVarIndex = 1;  // the formula line opens
            return;
        }
    }
    FAIL() << "answers ran out before the last entry";
}

TEST(Variants, SecondVariantStartsFromTheAcceptedMapsAndAsksAgain)
{
    const Cells accepted = {{{1, 1, 2}, "b1b2"}, {{1, 1, 3}, "x"}, {{1, 2, 2}, "B1+b2"},
                            {{1, 2, 3}, "0"}, {{2, 1, 2}, "(b1+b2)b3"}, {{2, 2, 2}, "x"}};
    ExerciseState s = withMaps(2, accepted);
    // startNewVariant restores the maps from CrnRef, so the accepted texts have to be kept there
    // before the first answer overwrites them.
    s.CrnRef = s.CrnAnswers;
    // Map order: b1 b2 | x | B1 b2 (holes) | b1 b2 b3 (holes but b3) | x.
    setFreeVars(s, {"1", "2", "x", "", "", "", "", "3", "x"});

    // These are b1 = 1, b2 = 0, x = 1, b3 = 1 and the second x = 0. Cell b1b2 becomes 1V0 = 0,
    // B1+b2 becomes 0+0 = 0, and (b1+b2)b3 becomes (1+0)V1 = 1.
    answerAll(s, {"1", "0", "1", "1", "0"});
    expectVariant(s, 1, {{{1, 1, 2}, 0}, {{1, 1, 3}, 1}, {{1, 2, 2}, 0}, {{1, 2, 3}, 0},
                         {{2, 1, 2}, 1}, {{2, 2, 2}, 0}});

    // The formulas of variant 1 are accepted.
    s.VariantDone = true;
    // The current variant is advanced by hand here; startNewVariant then brings ShownVariant up to
    // it.
    s.CurrentVariant = 2;
    EXPECT_TRUE(trig::startNewVariant(s));
    EXPECT_FALSE(s.VariantDone);
    EXPECT_EQ(s.ShownVariant, 2);
    EXPECT_EQ(s.FreeVarIndex, 1);
    // The constants of variant 1 are gone from the maps, and the expressions and x cells are back
    // to be filled again.
    EXPECT_EQ(cellsOf(s), accepted);

    // A key into a box still holding a digit applies nothing.
    EXPECT_EQ(trig::Edit1KeyPress(s, "1", '0').kind, Edit1Answer::PassOn);
    EXPECT_EQ(cellsOf(s), accepted);

    // Now b1 = 0, b2 = 1, x = 0, b3 = 0 and the second x = 1, so B1+b2 becomes 1+1 = 1 and
    // (b1+b2)b3 becomes (0+1)V0 = 0.
    answerAll(s, {"0", "1", "0", "0", "1"});
    expectVariant(s, 2, {{{1, 1, 2}, 0}, {{1, 1, 3}, 0}, {{1, 2, 2}, 1}, {{1, 2, 3}, 0},
                         {{2, 1, 2}, 0}, {{2, 2, 2}, 1}});
    // Variant 1 is read once more to show that completing variant 2 did not overwrite it.
    expectVariant(s, 1, {{{1, 1, 2}, 0}, {{1, 1, 3}, 1}, {{1, 2, 2}, 0}, {{1, 2, 3}, 0},
                         {{2, 1, 2}, 1}, {{2, 2, 2}, 0}});
}

TEST(Variants, NewVariantWithoutFreeVariables)
{
    ExerciseState s = withMaps(1, {{{1, 1, 2}, "1"}, {{3, 1, 2}, "typed"}});
    // The reference differs from the typed cell on purpose; with equal texts the restoring could
    // not be seen.
    s.CrnRef[0][0][0] = "0";
    s.CrnRef[2][0][0] = "ref";
    s.CurrentVariant = 3;
    s.ShownVariant = 1;
    s.FreeVarIndex = 1;
    // No free variables were listed, so there is nothing to ask and the result is false, yet the
    // maps in use and ShownVariant are still updated.
    EXPECT_FALSE(trig::startNewVariant(s));
    EXPECT_EQ(s.ShownVariant, 3);
    EXPECT_EQ(at(s, {1, 1, 2}), "0");
    EXPECT_EQ(at(s, {3, 1, 2}), "typed") << "maps beyond the base inputs are not restored";
}

// Items count from 0 and variants from 1, so item 14 selects variant 15, the last. A choice that
// is taken also returns FormulaIndex to 1, even when the same variant was already shown; one that
// is not taken leaves both fields unchanged.
struct ComboCase {
    const char* what;
    int shown;
    int formula;
    int item;
    bool taken;
    int shownAfter;
    int formulaAfter;
};

TEST(ComboBox1Change, ItemPositionIsTheVariant)
{
    const ComboCase cases[] = {
        {"first item, another variant shown", 3, 2, 0, true, 1, 1},
        {"first item, variant 1 shown", 1, 3, 0, true, 1, 1},
        {"third item", 1, 2, 2, true, 3, 1},
        {"last variant", 2, 3, 14, true, 15, 1},
        {"no selection", 2, 3, -1, false, 2, 3},
        {"past the variants", 2, 3, 15, false, 2, 3},
    };
    for (const ComboCase& c : cases) {
        ExerciseState s;
        s.ShownVariant = c.shown;
        s.FormulaIndex = c.formula;
        EXPECT_EQ(trig::ComboBox1Change(s, c.item), c.taken) << c.what;
        EXPECT_EQ(s.ShownVariant, c.shownAfter) << c.what;
        EXPECT_EQ(s.FormulaIndex, c.formulaAfter) << c.what;
    }
}

// ---------------------------------------------------------------- names

DrawOp text(int x, int y, std::string t) { return {DrawOp::Text, x, y, std::move(t), 0}; }
// Whole operations are compared, so the fields a star or a mark does not use must hold the same
// neutral values as in the plan: an empty text, and 0 for the mark of a star.
DrawOp star(int x, int y) { return {DrawOp::Star, x, y, {}, 0}; }
DrawOp mark(int x, int y, int m) { return {DrawOp::Mark, x, y, {}, m}; }

// The name has two characters: the letter, then "*" for inverted or a space for direct.
struct NameCase {
    const char* what;
    const char* name;
    int mark;
    int boxWidth;
    DrawPlan expected;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class PBPaintCase : public ::testing::TestWithParam<NameCase> {};

TEST_P(PBPaintCase, Plan)
{
    // The width function is passed in, so the expected positions do not depend on a real font. In
    // a box of 70 a letter of width 10 starts at (70 - 10) / 2 = 30 and R, of width 12, at 29. The
    // star then comes at 30 + 10 - 1 = 39 after S and at 29 + 12 - 2 = 39 after R.
    const NameCase& c = GetParam();
    EXPECT_EQ(trig::PBPaint(c.name, c.mark, c.boxWidth, testWidth), c.expected);
}

// Widths: R 12, S and other letters 10, "*" 10.
INSTANTIATE_TEST_SUITE_P(
    Names, PBPaintCase,
    ::testing::Values(
        NameCase{"direct, centred", "D ", 0, 70, {text(30, 0, "D")}},
        NameCase{"inverted: letter centred alone, star after it", "S*", 0, 70, {text(30, 0, "S"), star(39, 4)}},
        NameCase{"inverted R: star one pixel further left", "R*", 0, 70, {text(29, 0, "R"), star(39, 4)}},
        NameCase{"missing input draws nothing, mark or not", "  ", 2, 70, {}},
        NameCase{"direct with mark 2: subscript 2 past the letter, 12 lower", "S ", 2, 70,
                 {text(30, 0, "S"), mark(42, 12, 2)}},
        NameCase{"mark 3 is e", "E ", 3, 31, {text(10, 0, "E"), mark(22, 12, 3)}},
        NameCase{"inverted with mark: placed from the whole name's width", "R*", 1, 70,
                 {text(29, 0, "R"), star(39, 4), mark(38, 12, 1)}},
        NameCase{"mark outside 1..3 has no picture", "D ", 4, 70, {text(30, 0, "D")}},
        NameCase{"narrow box: div truncates toward zero", "D ", 0, 5, {text(-2, 0, "D")}}));

TEST(PBPaint, StarSitsOnePixelCloserAfterROnly)
{
    for (const char* name : {"R*", "S*", "C*", "J*", "D*"}) {
        const DrawPlan p = trig::PBPaint(name, 0, 70, testWidth);
        // The plan must hold the letter and the star before both are indexed below.
        ASSERT_EQ(p.size(), 2u) << name;
        // The distance from the letter's right edge to the star, measured with the width of the
        // first character alone. It is negative because the star overlaps the letter's box: 39 -
        // 30 - 10 = -1 for S and 39 - 29 - 12 = -2 for R.
        const int gap = p[1].x - p[0].x - testWidth(std::string_view(name, 1));
        EXPECT_EQ(gap, name[0] == 'R' ? -2 : -1) << name;
    }
}

}  // namespace
