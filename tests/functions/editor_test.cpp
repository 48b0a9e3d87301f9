// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/map_layout.h"
#include "core/solver/solver.h"
#include "tests/workbook/test_width.h"
#include "workbook/functions/carno_check.h"

using trig::Acceptance;
using trig::DrawOp;
using trig::DrawPlan;
using trig::ExerciseState;
using trig::FormulaKey;
using trig::MapValues;
using trig::Submission;

namespace {

// Follows an exercise's formulas from key to screen: keys build the text, Enter hands it over,
// submission weighs it against the stored optimal function and the variant's map, acceptance moves
// on to the next base input or closes the variant, and the drawing plan lays the text out. These
// steps share one ExerciseState, which exercise() fills by hand so that a test can start at the
// stage it needs. ShownVariant and FormulaIndex select the formula that is typed, submitted and
// drawn; both count from 1, while the arrays behind them start at 0.
constexpr char kBackspace = 8;
constexpr char kEnter = 13;

// An exercise after its set-up: the named inputs only, every map position
// unused, variant 1 being typed from base input 1.
ExerciseState exercise(const std::vector<std::string>& synth, const std::vector<std::string>& base,
                       trig::MarkGroup synthMarks = {})
{
    ExerciseState s;
    for (int k = 0; k < trig::kMaxInputs; ++k) {
        // A name is two characters, a letter and then a space or a star; slots past the given list
        // hold two spaces.
        s.CurrentTrigger.SynthInputs[k] = k < static_cast<int>(synth.size()) ? synth[k] : "  ";
        s.CurrentTrigger.BaseInputs[k] = k < static_cast<int>(base.size()) ? base[k] : "  ";
    }
    s.SynthInputCount = static_cast<int>(synth.size());
    s.BaseInputCount = static_cast<int>(base.size());
    s.SynthInputMarks = synthMarks;
    for (auto& variant : s.VariantMaps)
        for (auto& map : variant)
            for (auto& column : map) column.fill(2);
    // Both start on the same variant; acceptance later moves CurrentVariant ahead and leaves
    // ShownVariant behind.
    s.CurrentVariant = s.ShownVariant = 1;
    s.FormulaIndex = s.FormulaInputNo = 1;
    // The name must match the input FormulaInputNo points at, here the first.
    s.FormulaInputName = s.CurrentTrigger.BaseInputs[0];
    return s;
}

// The map of `formula` over the inputs `letters`, laid out as the map stage
// stores a variant: the cells in use hold its values, the others 2.
MapValues mapOf(const std::string& formula, const std::string& letters)
{
    MapValues map{};
    for (auto& column : map) column.fill(2);
    // One letter stands for one input, so "AB" gives a map of two inputs.
    const int n = static_cast<int>(letters.size());
    for (int col = 1; col <= trig::mapColumns(n); ++col)
        for (int row = 2; row < 2 + trig::mapRows(n); ++row)
            map[col - 1][row - 2] = solver::formulaValue(formula, letters, trig::crnTableRow(n, col, row));
    return map;
}

// Gives a reference, so tests both set and read a formula through it. Both numbers count from 1:
// (3, 2) is VariantFormulas[2][1]. Nothing checks the range, so callers must keep to existing
// variants and inputs.
std::string& formula(ExerciseState& s, int variant, int input) { return s.VariantFormulas[variant - 1][input - 1]; }

// ---- typing

struct KeyCase {
    // Names the case in failure messages.
    const char* what;
    std::string before;
    char key;
    FormulaKey result;
    std::string after;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class TypingTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TypingTest, OneKey)
{
    const KeyCase& c = GetParam();
    // The base inputs have letters of their own, J and K, so the cases can show that typing those
    // is refused.
    ExerciseState s = exercise({"A ", "B "}, {"J ", "K "});
    formula(s, 1, 1) = c.before;
    EXPECT_EQ(trig::DrawGrid1KeyPress(s, c.key), c.result);
    // Checked for ignored keys too: a refused key must leave the text as it was.
    EXPECT_EQ(formula(s, 1, 1), c.after);
}

// Eight terms of two letters and a "+": 8 x 3 = 24. One more letter fills the line, and the cases
// below show both sides of that limit.
const std::string k24 = "ab+aB+Ab+AB+aq+bq+AQ+BQ+";  // 24 characters
const std::string k25 = k24 + "a";

// A constant goes into an empty line alone, and after it nothing but Backspace and Enter has an
// effect. Otherwise the line takes "+", q, Q and the synthesised inputs' letters until it is full.
// Typing does not judge syntax: a leading "+" is accepted. Edited does not prove that the text
// changed, since Backspace and Enter on an empty line return it as well, so a caller must not
// treat it as a sign of new text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypingTest,
    ::testing::Values(
        KeyCase{"1 into an empty line", "", '1', FormulaKey::Edited, "1"},
        KeyCase{"1 after a letter is dropped", "a", '1', FormulaKey::Ignored, "a"},
        KeyCase{"1 after + is dropped", "a+", '1', FormulaKey::Ignored, "a+"},
        KeyCase{"a letter after 1 changes nothing", "1", 'a', FormulaKey::Ignored, "1"},
        KeyCase{"q after 1 changes nothing", "1", 'q', FormulaKey::Ignored, "1"},
        KeyCase{"+ after 1 changes nothing", "1", '+', FormulaKey::Ignored, "1"},
        KeyCase{"a second 1 changes nothing", "1", '1', FormulaKey::Ignored, "1"},
        KeyCase{"Backspace empties a line holding 1", "1", kBackspace, FormulaKey::Edited, ""},
        KeyCase{"Enter submits 1", "1", kEnter, FormulaKey::Submitted, "1"},
        KeyCase{"0 into an empty line", "", '0', FormulaKey::Edited, "0"},
        KeyCase{"0 after a letter is dropped", "a", '0', FormulaKey::Ignored, "a"},
        KeyCase{"0 after + is dropped", "a+", '0', FormulaKey::Ignored, "a+"},
        KeyCase{"a letter after 0 changes nothing", "0", 'a', FormulaKey::Ignored, "0"},
        KeyCase{"Q after 0 changes nothing", "0", 'Q', FormulaKey::Ignored, "0"},
        KeyCase{"+ after 0 changes nothing", "0", '+', FormulaKey::Ignored, "0"},
        KeyCase{"a second 0 changes nothing", "0", '0', FormulaKey::Ignored, "0"},
        KeyCase{"1 after 0 changes nothing", "0", '1', FormulaKey::Ignored, "0"},
        KeyCase{"0 after 1 changes nothing", "1", '0', FormulaKey::Ignored, "1"},
        KeyCase{"Backspace empties a line holding 0", "0", kBackspace, FormulaKey::Edited, ""},
        KeyCase{"Enter submits 0", "0", kEnter, FormulaKey::Submitted, "0"},
        KeyCase{"25 characters: 0 is dropped", k25, '0', FormulaKey::Ignored, k25},
        KeyCase{"a direct input letter", "", 'a', FormulaKey::Edited, "a"},
        KeyCase{"an inverted input letter", "a", 'B', FormulaKey::Edited, "aB"},
        KeyCase{"q", "aB", 'q', FormulaKey::Edited, "aBq"},
        KeyCase{"Q", "a+", 'Q', FormulaKey::Edited, "a+Q"},
        KeyCase{"+", "aBq", '+', FormulaKey::Edited, "aBq+"},
        KeyCase{"+ into an empty line", "", '+', FormulaKey::Edited, "+"},
        KeyCase{"Backspace deletes the last character", "a+Bq", kBackspace, FormulaKey::Edited, "a+B"},
        KeyCase{"Backspace on an empty line only repaints", "", kBackspace, FormulaKey::Edited, ""},
        KeyCase{"Enter on an empty line only repaints", "", kEnter, FormulaKey::Edited, ""},
        KeyCase{"Enter submits the line", "a+Bq", kEnter, FormulaKey::Submitted, "a+Bq"},
        KeyCase{"a letter of no input is dropped", "a", 'c', FormulaKey::Ignored, "a"},
        KeyCase{"a base input's letter is dropped", "a", 'j', FormulaKey::Ignored, "a"},
        KeyCase{"a base input's capital is dropped", "a", 'K', FormulaKey::Ignored, "a"},
        KeyCase{"2 is dropped", "", '2', FormulaKey::Ignored, ""},
        KeyCase{"a space is dropped", "a", ' ', FormulaKey::Ignored, "a"},
        KeyCase{"* is dropped", "a", '*', FormulaKey::Ignored, "a"},
        KeyCase{"a byte of code page 1251 is dropped", "a", '\xE0', FormulaKey::Ignored, "a"},
        KeyCase{"a capital of code page 1251 is dropped", "a", '\xC0', FormulaKey::Ignored, "a"},
        KeyCase{"24 characters take one more", k24, 'a', FormulaKey::Edited, k25},
        KeyCase{"25 characters: a letter is dropped", k25, 'b', FormulaKey::Ignored, k25},
        KeyCase{"25 characters: + is dropped", k25, '+', FormulaKey::Ignored, k25},
        KeyCase{"25 characters: Q is dropped", k25, 'Q', FormulaKey::Ignored, k25},
        KeyCase{"25 characters: Backspace works", k25, kBackspace, FormulaKey::Edited, k24},
        KeyCase{"25 characters: Enter submits", k25, kEnter, FormulaKey::Submitted, k25}));

// Every ASCII letter into an empty line: exactly the existing synthesised
// inputs' letters in both cases, and q and Q, are taken.
TEST(Typing, LettersOfTheExistingInputsOnly)
{
    struct Case {
        std::vector<std::string> synth, base;
        std::string taken;
    };
    // In the third case the base inputs share the letters R and S with the synthesised ones. They
    // are still taken, because the synthesised list decides, and the star in "R*" plays no part in
    // the match.
    const Case cases[] = {
        {{"D "}, {"J ", "K "}, "DdQq"},
        {{"J ", "K "}, {"D "}, "JjKkQq"},
        {{"R*", "S*"}, {"R ", "S "}, "RrSsQq"},
        {{"C ", "R ", "S "}, {"T "}, "CcRrSsQq"},
    };
    for (const Case& c : cases)
        for (char key = 'A'; key <= 'z'; ++key) {
            // ASCII has six punctuation characters between Z and a.
            if (key > 'Z' && key < 'a') continue;
            // A fresh exercise for each key, or a letter taken earlier would still stand in the
            // line.
            ExerciseState s = exercise(c.synth, c.base);
            const bool taken = c.taken.find(key) != std::string::npos;
            EXPECT_EQ(trig::DrawGrid1KeyPress(s, key), taken ? FormulaKey::Edited : FormulaKey::Ignored)
                << c.synth[0] << " key " << key;
            EXPECT_EQ(formula(s, 1, 1), taken ? std::string(1, key) : "") << c.synth[0] << " key " << key;
        }
}

TEST(Typing, KeysGoToTheShownVariantsFormulaOfTheInputTyped)
{
    ExerciseState s = exercise({"A ", "B "}, {"J ", "K "});
    s.ShownVariant = s.CurrentVariant = 3;
    s.FormulaIndex = 2;
    // Another input's formula in the same variant, there to show that typing leaves it alone.
    formula(s, 3, 1) = "a";
    for (char key : std::string("Bq+a")) EXPECT_EQ(trig::DrawGrid1KeyPress(s, key), FormulaKey::Edited);
    EXPECT_EQ(trig::DrawGrid1KeyPress(s, kEnter), FormulaKey::Submitted);

    EXPECT_EQ(formula(s, 3, 2), "Bq+a");
    // Compares addresses: shownFormula must hand out the stored string itself, not an equal copy.
    EXPECT_EQ(&trig::shownFormula(s), &formula(s, 3, 2));
    EXPECT_EQ(formula(s, 3, 1), "a");
    for (int v = 1; v <= trig::kMaxVariants; ++v)
        for (int i = 1; i <= trig::kMaxInputs; ++i)
            if (v != 3) {
                EXPECT_TRUE(formula(s, v, i).empty()) << v << ", " << i;
            }
}

// The pairs lie just outside the ranges: variants 0 and 16 around 1 to 15, inputs 0 and 4 around 1
// to 3. Keys may still be sent in that state, but they must reach no stored formula, and
// submission must refuse.
TEST(Typing, NoFormulaChangesWhenTheIndicesPointNowhere)
{
    struct Case {
        int variant, index;
    };
    for (const Case c : {Case{0, 1}, Case{16, 1}, Case{1, 0}, Case{1, 4}}) {
        ExerciseState s = exercise({"A ", "B "}, {"J ", "K "});
        s.ShownVariant = c.variant;
        s.FormulaIndex = c.index;
        for (char key : std::string("ab+q")) trig::DrawGrid1KeyPress(s, key);
        // The line holds nothing to submit: every key starts from empty.
        EXPECT_EQ(trig::DrawGrid1KeyPress(s, kEnter), FormulaKey::Edited) << c.variant << ", " << c.index;
        EXPECT_TRUE(trig::shownFormula(s).empty());
        // Looks through the whole array, since a wrong index could land in any variant's slot.
        for (const auto& variant : s.VariantFormulas)
            for (const std::string& f : variant) EXPECT_TRUE(f.empty()) << c.variant << ", " << c.index;
        EXPECT_EQ(trig::submitFormula(s), Submission::Refused);
    }
}

// ---- submission

struct SubmitCase {
    // Names the case in failure messages.
    const char* what;
    std::string optimal;     // OptimalFunctions[1]
    std::string mapFormula;  // the function the variant's map 1 holds
    std::string typed;
    Submission result;
    // Submission leaves the text alone whatever its answer, so this equals typed in all the cases.
    std::string after;
};

void PrintTo(const SubmitCase& c, std::ostream* os) { *os << c.what; }

class SubmissionTest : public ::testing::TestWithParam<SubmitCase> {};

TEST_P(SubmissionTest, Submit)
{
    const SubmitCase& c = GetParam();
    ExerciseState s = exercise({"A ", "B "}, {"J ", "K "});
    s.CurrentTrigger.OptimalFunctions[0] = c.optimal;
    // Variant 1, input 1: the formula exercise() leaves selected, so the map, the optimal function
    // and the typed text belong together.
    s.VariantMaps[0][0] = mapOf(c.mapFormula, "AB");
    formula(s, 1, 1) = c.typed;
    EXPECT_EQ(trig::submitFormula(s), c.result);
    EXPECT_EQ(formula(s, 1, 1), c.after);
}

// The stored function is tried first: the same terms in another order are ByOrdering even where
// the map disagrees, as "Bq+a" does on the map of "ab". Failing that, the map decides, so "ab+aB"
// passes ByMap where "a" is stored. Moving letters inside a term is not an ordering, hence "ba" is
// refused for "ab". "0" skips the first step even when "0" is stored. The map of "aA" has no 1
// anywhere, as a letter and its inverse are never true together.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubmissionTest,
    ::testing::Values(
        SubmitCase{"the optimal function as stored", "a+Bq", "a+Bq", "a+Bq", Submission::ByOrdering, "a+Bq"},
        SubmitCase{"its terms in another order", "a+Bq", "a+Bq", "Bq+a", Submission::ByOrdering, "Bq+a"},
        SubmitCase{"literals moved within a term: the map check does not know qB", "a+Bq", "a+Bq", "qB+a",
                   Submission::Refused, "qB+a"},
        SubmitCase{"an ordering where the variant's map is another function", "a+Bq", "ab", "Bq+a",
                   Submission::ByOrdering, "Bq+a"},
        SubmitCase{"an ordering where the variant's map has no 1", "a+Bq", "aA", "a+Bq", Submission::ByOrdering,
                   "a+Bq"},
        SubmitCase{"an irredundant cover that is not minimal passes the map check", "a", "a", "ab+aB",
                   Submission::ByMap, "ab+aB"},
        SubmitCase{"the variant's own function, not the optimal one", "a+Bq", "A", "A", Submission::ByMap, "A"},
        SubmitCase{"a term covering a 0", "a", "a", "b", Submission::Refused, "b"},
        SubmitCase{"1 where the map holds a 0", "a", "a", "1", Submission::Refused, "1"},
        SubmitCase{"1 as the optimal function", "1", "1", "1", Submission::ByOrdering, "1"},
        SubmitCase{"0 on a map without 1", "a", "aA", "0", Submission::ByMap, "0"},
        SubmitCase{"0 where the map holds a 1", "a", "aB", "0", Submission::Refused, "0"},
        SubmitCase{"0 is never taken for a stored function", "0", "a", "0", Submission::Refused, "0"},
        SubmitCase{"0 stored: the map decides", "0", "aA", "0", Submission::ByMap, "0"},
        SubmitCase{"a term out of order on a map without 1", "a", "aA", "Qa", Submission::Refused, "Qa"},
        SubmitCase{"one term: only itself is an ordering", "ab", "ab", "ba", Submission::Refused, "ba"},
        SubmitCase{"the case of a letter counts", "a+Bq", "a+Bq", "a+bq", Submission::Refused, "a+bq"}));

// Each input has its own optimal function, and one map alone differs from the rest. Reading the
// wrong input or variant would therefore change at least one answer.
TEST(Submission, ReadsTheOptimalFunctionAndTheMapOfTheInputTypedInTheShownVariant)
{
    ExerciseState s = exercise({"A ", "B "}, {"J ", "K "});
    s.CurrentTrigger.OptimalFunctions = {"a", "b", "q"};
    for (auto& variant : s.VariantMaps)
        for (auto& map : variant) map = mapOf("A", "AB");
    // Variant 2, input 2. With this map "a" passes and "A" fails; with any of the others it would
    // be the reverse.
    s.VariantMaps[1][1] = mapOf("a", "AB");
    s.ShownVariant = s.CurrentVariant = 2;
    s.FormulaIndex = 2;

    struct Case {
        const char* typed;
        Submission result;
    };
    // "b" is input 2's optimal function and "q" is input 3's, so "q" must not count here.
    for (const Case c : {Case{"b", Submission::ByOrdering}, Case{"a", Submission::ByMap},
                         Case{"A", Submission::Refused}, Case{"q", Submission::Refused}}) {
        formula(s, 2, 2) = c.typed;
        EXPECT_EQ(trig::submitFormula(s), c.result) << c.typed;
        EXPECT_EQ(formula(s, 2, 2), c.typed) << c.typed;  // erased by the window, after its message
    }
}

// ---- acceptance

TEST(Acceptance, EachBaseInputInTurnThenTheVariantComplete)
{
    // One, two and three base inputs, the last list also with starred names.
    const std::vector<std::vector<std::string>> bases = {{"D "}, {"J ", "K "}, {"C ", "R*", "S*"}};
    for (const std::vector<std::string>& base : bases) {
        const int m = static_cast<int>(base.size());
        SCOPED_TRACE(m);
        ExerciseState s = exercise({"A ", "B "}, base);
        // Runs m - 1 times, leaving the last input to the call after the loop. With one base input
        // it does not run at all, and the first acceptance completes the variant.
        for (int k = 1; k < m; ++k) {
            const Acceptance a = trig::acceptFormula(s);
            EXPECT_FALSE(a.variantDone);
            EXPECT_FALSE(s.VariantDone);
            EXPECT_EQ(s.FormulaIndex, k + 1);
            EXPECT_EQ(s.FormulaInputNo, k + 1);
            // base counts from 0, so base[k] is the name of input k + 1, the one now to be typed.
            EXPECT_EQ(s.FormulaInputName, base[k]);
            EXPECT_EQ(s.CurrentVariant, 1);
        }
        const Acceptance a = trig::acceptFormula(s);
        EXPECT_TRUE(a.variantDone);
        EXPECT_EQ(a.item, "Вариант 1");
        EXPECT_TRUE(a.addEnabled);
        EXPECT_TRUE(s.VariantDone);
        // The cursor, its number and its name go back to the first input together; a reset of one
        // alone would label the next formula wrongly.
        EXPECT_EQ(s.FormulaIndex, 1);
        EXPECT_EQ(s.FormulaInputNo, 1);
        EXPECT_EQ(s.FormulaInputName, base[0]);
        EXPECT_EQ(s.CurrentVariant, 2);
        EXPECT_EQ(s.ShownVariant, 1);  // the variant just completed stays shown
    }
}

// After variant 15 no other may be added, yet the acceptance itself succeeds and CurrentVariant
// still goes up, to 16. Code that indexes by CurrentVariant has to allow for that value. The
// two-digit numbers check the item's text as well.
TEST(Acceptance, TheVariantNumberAndWhetherAnotherMayFollow)
{
    struct Case {
        int variant;
        const char* item;
        bool addEnabled;
    };
    for (const Case c : {Case{1, "Вариант 1", true}, Case{9, "Вариант 9", true}, Case{10, "Вариант 10", true},
                         Case{14, "Вариант 14", true}, Case{15, "Вариант 15", false}}) {
        ExerciseState s = exercise({"A "}, {"D "});
        s.CurrentVariant = s.ShownVariant = c.variant;
        const Acceptance a = trig::acceptFormula(s);
        EXPECT_TRUE(a.variantDone) << c.variant;
        EXPECT_EQ(a.item, c.item);
        EXPECT_EQ(a.addEnabled, c.addEnabled) << c.variant;
        EXPECT_EQ(s.CurrentVariant, c.variant + 1);
    }
}

// ---- the formula grids' shared cursor

TEST(SelectFormulaToDraw, EachGridSetsTheFormulaItShows)
{
    struct Case {
        bool variantDone;
        int before, grid, after;
    };
    // Grids 2 and 3 set the cursor to their own number whatever it was. Grid 1 sets it to 1 once
    // the variant is done; before that it leaves the cursor alone, because it marks the input
    // being typed.
    const Case cases[] = {
        {false, 2, 1, 2},  // typing: DrawGrid1 shows the input being typed
        {false, 3, 1, 3},
        {true, 3, 1, 1},   // a complete variant: DrawGrid1 shows input 1
        {true, 1, 2, 2},
        {false, 1, 2, 2},
        {true, 2, 3, 3},
        {false, 1, 3, 3},
    };
    for (const Case& c : cases) {
        ExerciseState s = exercise({"A "}, {"C ", "R ", "S "});
        s.VariantDone = c.variantDone;
        s.FormulaIndex = c.before;
        trig::selectFormulaToDraw(s, c.grid);
        EXPECT_EQ(s.FormulaIndex, c.after) << c.variantDone << " " << c.before << " grid " << c.grid;
    }
}

// The grids draw through one cursor, so each must select its formula before asking for a plan. If
// grid 1 did not, it would repeat input 2's formula after grid 2 had been painted.
TEST(SelectFormulaToDraw, DrawGrid1TakesTheCursorBackAfterDrawGrid2)
{
    ExerciseState s = exercise({"A "}, {"J ", "K "});
    s.VariantDone = true;
    formula(s, 1, 1) = "a";
    formula(s, 1, 2) = "A";
    trig::selectFormulaToDraw(s, 2);
    EXPECT_EQ(s.FormulaIndex, 2);
    // The two formulas differ in the bar alone: both draw a capital A, and the inverted one has a
    // bar over it.
    EXPECT_EQ(trig::dgOutputCode(s, testWidth), (DrawPlan{{DrawOp::Text, 4, 1, "A"}, {DrawOp::Bar, 4, 2, {}}}));
    trig::selectFormulaToDraw(s, 1);
    EXPECT_EQ(s.FormulaIndex, 1);
    EXPECT_EQ(trig::dgOutputCode(s, testWidth), (DrawPlan{{DrawOp::Text, 4, 1, "A"}}));
}

// ---- formula drawing

DrawOp text(int x, const char* t) { return {DrawOp::Text, x, 1, t, 0}; }
// The helpers fix the height of each kind of step: text at 1, bar at 2, star at 5, mark at 13. The
// cases then give horizontal places alone.
DrawOp bar(int x) { return {DrawOp::Bar, x, 2, {}, 0}; }
DrawOp star(int x) { return {DrawOp::Star, x, 5, {}, 0}; }
// The last field carries the number of the subscript picture; the other steps leave it 0.
DrawOp mark(int x, int m) { return {DrawOp::Mark, x, 13, {}, m}; }

// testWidth with a few letters narrower or wider than the bar.
int formulaWidth(std::string_view s)
{
    // Widths add up letter by letter, with no kerning, so the places in the cases can be summed by
    // hand.
    int w = 0;
    for (const char c : s) {
        switch (c) {
        case 'I': w += 5; break;
        case 'Y': w += 9; break;
        case 'M': w += 11; break;
        case 'W': w += 15; break;
        // A view of the one character; it is used within the call, while c still exists.
        default: w += testWidth(std::string_view(&c, 1));
        }
    }
    return w;
}

// Places follow from the widths. Drawing starts at 4 and each letter moves on by its width; the OR
// sign stands one pixel right of its place. For "ab+q": A at 4, B at 14, the sign at 24 + 1 = 25,
// and Q at 24 + 11 = 35. A bar is shifted by (width - 9) / 2, rounded down and not below 0: W is
// 15 wide, so its bar stands 3 pixels in, at 7, while I, 5 wide, has its bar at its own left edge.
struct PlanCase {
    const char* what;
    std::vector<std::string> synth;
    // One mark for each synthesised input, in their order; 0 means none.
    trig::MarkGroup marks;
    const char* formula;
    // Stars and marks are placed from the letter's right edge: the star 1 pixel before it, 2 after
    // an R, and the mark 1 pixel past it. The next step starts 4 pixels past the edge after a star
    // alone, and 7, 6 or 7 after mark 1, 2 or 3, with or without a star. A marked "R*" at 4 ends
    // at 16, so its star is at 14, its mark at 17 and the next letter at 23.
    DrawPlan expected;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.what; }

class DgOutputCodeTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(DgOutputCodeTest, Plan)
{
    const PlanCase& c = GetParam();
    // One base input is enough: the plan depends on the synthesised inputs, their marks and the
    // formula.
    ExerciseState s = exercise(c.synth, {"D "}, c.marks);
    formula(s, 1, 1) = c.formula;
    EXPECT_EQ(trig::dgOutputCode(s, formulaWidth), c.expected);
}

// Widths: letters 10 (R 12; I 5, Y 9, M 11, W 15), + 11, digits 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, DgOutputCodeTest,
    ::testing::Values(
        PlanCase{"direct letters and q as capitals, + as v one pixel right", {"A ", "B "}, {}, "ab+q",
                 {text(4, "A"), text(14, "B"), text(25, "v"), text(35, "Q")}},
        PlanCase{"inverted letters and Q with the bar over them", {"A ", "B "}, {}, "Ab+Q",
                 {text(4, "A"), bar(4), text(14, "B"), text(25, "v"), text(35, "Q"), bar(35)}},
        PlanCase{"the constant 1", {"A "}, {}, "1", {text(4, "1")}},
        PlanCase{"the constant 0", {"A "}, {}, "0", {text(4, "0")}},
        PlanCase{"bars over letters of 5, 9 and 11 pixels", {"I ", "Y ", "M "}, {}, "IYM",
                 {text(4, "I"), bar(4), text(9, "Y"), bar(9), text(18, "M"), bar(19)}},
        PlanCase{"bars centred over letters of 15 and 12 pixels", {"W ", "R "}, {}, "WR",
                 {text(4, "W"), bar(7), text(19, "R"), bar(20)}},
        PlanCase{"inverted, marked inputs: star after the letter, R's one pixel closer, subscript under it",
                 {"R*", "S*"}, {1, 1, 0}, "rS+q",
                 {text(4, "R"), star(14), mark(17, 1), text(23, "S"), bar(23), star(32), mark(34, 1),
                  text(41, "v"), text(51, "Q")}},
        PlanCase{"an inverted input's star also after its direct literal", {"J*", "K*"}, {}, "jK+J",
                 {text(4, "J"), star(13), text(18, "K"), bar(18), star(27), text(33, "v"), text(43, "J"),
                  bar(43), star(52)}},
        PlanCase{"mark 2 advances 6 pixels", {"R ", "S "}, {2, 2, 0}, "rs+Rq",
                 {text(4, "R"), mark(17, 2), text(22, "S"), mark(33, 2), text(39, "v"), text(49, "R"), bar(50),
                  mark(62, 2), text(67, "Q")}},
        PlanCase{"mark 3 advances 7 pixels; an unmarked input none", {"C ", "R ", "S "}, {0, 3, 3}, "cr+s",
                 {text(4, "C"), text(14, "R"), mark(27, 3), text(34, "v"), text(44, "S"), mark(55, 3)}},
        PlanCase{"mark 1 with an inverted letter of a direct input", {"S "}, {1, 0, 0}, "Sq",
                 {text(4, "S"), bar(4), mark(15, 1), text(21, "Q")}},
        PlanCase{"a mark outside 1..3 has no picture", {"A "}, {5, 0, 0}, "a+a",
                 {text(4, "A"), text(15, "v"), text(25, "A")}},
        PlanCase{"an empty formula draws nothing", {"A "}, {}, "", {}}));

// In English the formula's OR is drawn "+", as the student types it and
// English textbooks write a sum of products; in Russian "v". The same
// places either way, and every other step of the plan the same.
TEST(DgOutputCode, OrIsDrawnPlusInEnglishAndVInRussian)
{
    // Offers no translation for any text, so the "+" cannot come from this lookup.
    const auto english = [](const char*, const char*) -> std::optional<std::string> { return std::nullopt; };
    struct Case {
        const char* formula;
        DrawPlan russian;
    } cases[] = {
        {"ab+q", {text(4, "A"), text(14, "B"), text(25, "v"), text(35, "Q")}},
        {"a+B+q", {text(4, "A"), text(15, "v"), text(25, "B"), bar(25), text(36, "v"), text(46, "Q")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        ExerciseState s = exercise({"A ", "B "}, {"D "});
        formula(s, 1, 1) = c.formula;
        trig::setLanguage("ru", nullptr);
        EXPECT_EQ(trig::dgOutputCode(s, formulaWidth), c.russian);
        trig::setLanguage("en", english);
        // The English plan is made from the Russian one, so a difference in any place, bar or
        // count of steps fails the comparison.
        DrawPlan plus = c.russian;
        for (DrawOp& op : plus)
            if (op.text == "v") op.text = "+";
        EXPECT_EQ(trig::dgOutputCode(s, formulaWidth), plus);
        // The language outlives the test, and other plans here expect "v". The checks above are
        // EXPECTs, which do not leave the function, so this line is reached even when they fail.
        trig::setLanguage("ru", nullptr);
    }
}

// Three formulas are stored, and two of them share either the variant or the input with the right
// one. Mixing up the indices, or ignoring one, would draw A in place of B.
TEST(DgOutputCode, DrawsTheShownVariantsFormulaAtTheCursor)
{
    ExerciseState s = exercise({"A ", "B "}, {"C ", "R ", "S "});
    formula(s, 2, 3) = "b";
    formula(s, 2, 1) = "a";
    formula(s, 1, 3) = "A";
    s.ShownVariant = 2;
    s.FormulaIndex = 3;
    EXPECT_EQ(trig::dgOutputCode(s, testWidth), (DrawPlan{text(4, "B")}));

    struct Case {
        int variant, index;
    };
    // With a variant or input out of range there is no formula to draw, and the plan is empty
    // although the stored formulas are still there.
    for (const Case c : {Case{0, 1}, Case{16, 1}, Case{2, 0}, Case{2, 4}}) {
        s.ShownVariant = c.variant;
        s.FormulaIndex = c.index;
        EXPECT_TRUE(trig::dgOutputCode(s, testWidth).empty()) << c.variant << ", " << c.index;
    }
}

}  // namespace
