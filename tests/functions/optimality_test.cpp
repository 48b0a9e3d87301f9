// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/optimality.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/codepage.h"
#include "core/results/report.h"

using trig::ExerciseState;

namespace {

using Formulas = std::array<std::string, 3>;

// A complete variant 2 shown, of an exercise with `m` base inputs.
ExerciseState claimed(int m, const Formulas& optimal, const Formulas& typed)
{
    ExerciseState s;
    s.BaseInputCount = m;
    // All three functions are copied whatever m is, so a case can place formulas beyond
    // BaseInputCount and show that they do not count.
    for (int i = 0; i < 3; ++i) s.CurrentTrigger.OptimalFunctions[i] = optimal[i];
    s.CurrentVariant = 3;
    // Variants are numbered from 1 but stored from 0, so shown variant 2 is VariantFormulas[1].
    // CurrentVariant differs on purpose: judging variant 3 instead would find only empty formulas.
    s.ShownVariant = 2;
    s.VariantDone = true;
    s.VariantFormulas[1] = typed;
    return s;
}

struct ClaimCase {
    const char* what;
    int m;
    // An initialiser with fewer than three formulas leaves the rest as empty strings.
    Formulas optimal, typed;
    bool optimalVariant;
};

// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ClaimCase. A failing case then shows its description, not a dump of bytes.
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.what; }

class ClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimTest, Verdict)
{
    const ClaimCase& c = GetParam();
    ExerciseState s = claimed(c.m, c.optimal, c.typed);
    EXPECT_EQ(trig::isOptimalVariant(s), c.optimalVariant);
}

// In each of the first m positions the typed formula has to be the stored one with whole terms
// reordered at most. With a+Bq stored, Bq+a passes, while qB+a fails although it means the same.
// The constant 0 fails even against a stored 0, whereas 1 matches a stored 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimTest,
    ::testing::Values(
        ClaimCase{"the optimal functions as stored", 3, {"a+Bq", "ab+c+Q", "1"}, {"a+Bq", "ab+c+Q", "1"}, true},
        ClaimCase{"their terms in other orders", 3, {"a+Bq", "ab+c+Q", "1"}, {"Bq+a", "Q+ab+c", "1"}, true},
        ClaimCase{"five terms in another order", 1, {"a+b+c+q+AB"}, {"AB+q+c+b+a"}, true},
        ClaimCase{"literals moved within a term", 1, {"a+Bq"}, {"qB+a"}, false},
        ClaimCase{"a consistent cover that is not minimal", 1, {"a"}, {"ab+aB"}, false},
        ClaimCase{"the case of a letter counts", 1, {"a+Bq"}, {"a+bq"}, false},
        ClaimCase{"a term more than the optimum", 1, {"a+Bq"}, {"a+Bq+b"}, false},
        ClaimCase{"one base input: only the first formula is compared", 1, {"a", "b", "c"}, {"a", "B", ""}, true},
        ClaimCase{"one base input: later formulas are not even counted", 1, {"a"},
                  {"a", "a+b+c+q+A+B", "a+b+c+q+A+B"}, true},
        ClaimCase{"two base inputs: the second one wrong", 2, {"a", "b+q"}, {"a", "q"}, false},
        ClaimCase{"two base inputs, both right, a third one never typed", 2, {"a", "b+q"}, {"a", "q+b"}, true},
        ClaimCase{"three base inputs: the third one wrong", 3, {"a", "b", "c"}, {"a", "b", "C"}, false},
        ClaimCase{"three base inputs: the first one wrong", 3, {"a", "b", "c"}, {"A", "b", "c"}, false},
        ClaimCase{"a formula left empty", 2, {"a", "b"}, {"a", ""}, false},
        ClaimCase{"the constant 0 for an input", 2, {"a", "b"}, {"a", "0"}, false},
        ClaimCase{"the constant 0, even where a record stores it", 2, {"a", "0"}, {"a", "0"}, false},
        ClaimCase{"the constant 1 where a record stores it", 2, {"a", "1"}, {"a", "1"}, true}));

TEST(Claim, SixTermsAreRefusedBeforeAnyComparison)
{
    // The third formula is the optimal one, and the first two match theirs:
    // the size alone refuses the variant, and no orderings are listed.
    const std::string six = "a+b+c+q+A+B";
    // Five "+" signs make six terms, one more than grafanlzr reorders. It would list such a
    // formula alone, and the third one would then compare equal, so only a check of the size can
    // give false here.
    ExerciseState s = claimed(3, {"a+q", "b", six}, {"q+a", "b", six});
    // These markers reveal a comparison made too early: listOrderings writes entry 0 and the
    // count, and listing a+q would leave a count of 2.
    s.TermOrderings[0] = "untouched";
    s.OrderingCount = 1;
    EXPECT_FALSE(trig::isOptimalVariant(s));
    EXPECT_EQ(s.TermOrderings[0], "untouched");
    EXPECT_EQ(s.OrderingCount, 1);
}

TEST(Claim, TheShownVariantIsTheOneJudged)
{
    ExerciseState s = claimed(2, {"a", "b+q"}, {"a", "q+b"});
    // Variant 1 has b where the optimum is b+q, so changing ShownVariant alone has to turn the
    // verdict round.
    s.VariantFormulas[0] = {"a", "b"};
    EXPECT_TRUE(trig::isOptimalVariant(s));
    s.ShownVariant = 1;
    EXPECT_FALSE(trig::isOptimalVariant(s));
    // Both numbers give a plain false. Used as it stands, 0 would become index -1.
    for (int outside : {0, 16}) {
        s.ShownVariant = outside;
        EXPECT_FALSE(trig::isOptimalVariant(s)) << outside;
    }
}

TEST(ResultsPlaces, StudentLineAndHeadingCentred)
{
    struct Case {
        int page, name, heading;
        trig::ResultsPlaces expected;
    };
    // The heading is centred by itself: (800 - 400) / 2 = 200. In the student line the name starts
    // 96 pixels right of studentLeft, and both are centred together: (800 - 150 - 96) / 2 = 277,
    // then 277 + 96 = 373. Halves drop toward zero, so (100 - 301) / 2 is -100, where rounding
    // down would give -101.
    const Case cases[] = {
        {800, 150, 400, {277, 373, 200}},
        {801, 150, 401, {277, 373, 200}},  // odd widths: the half pixel is dropped
        {800, 151, 399, {276, 372, 200}},
        {100, 200, 301, {-98, -2, -100}},  // wider than the page: toward zero, not down
        {100, 201, 300, {-98, -2, -100}},
    };
    for (const Case& c : cases) {
        const trig::ResultsPlaces p = trig::resultsPlaces(c.page, c.name, c.heading);
        EXPECT_EQ(p.studentLeft, c.expected.studentLeft) << c.page << " " << c.name;
        EXPECT_EQ(p.nameLeft, c.expected.nameLeft) << c.page << " " << c.name;
        EXPECT_EQ(p.headingLeft, c.expected.headingLeft) << c.page << " " << c.heading;
    }
}

TEST(ReportBytes, SixLinesInCodePage1251)
{
    ExerciseState s;
    s.StudentName = "Иванов Пётр Сергеевич";
    // Five counters but four counter lines: the first counter has no line, and the others follow
    // in their order as 0, 2, 0 and 15.
    s.MistakeCounters = {0, 0, 2, 0, 15};
    const std::string expected =
        // Студент: Иванов Пётр Сергеевич
        "\xD1\xF2\xF3\xE4\xE5\xED\xF2: \xC8\xE2\xE0\xED\xEE\xE2 \xCF\xB8\xF2\xF0 "
        "\xD1\xE5\xF0\xE3\xE5\xE5\xE2\xE8\xF7\r\n"
        // Количество допущенных ошибок  при заполнении:
        "\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xE4\xEE\xEF\xF3\xF9\xE5\xED\xED\xFB\xF5 "
        "\xEE\xF8\xE8\xE1\xEE\xEA  \xEF\xF0\xE8 \xE7\xE0\xEF\xEE\xEB\xED\xE5\xED\xE8\xE8:\r\n"
        // ПТП базового триггера: 0
        "\xCF\xD2\xCF \xE1\xE0\xE7\xEE\xE2\xEE\xE3\xEE \xF2\xF0\xE8\xE3\xE3\xE5\xF0\xE0: 0\r\n"
        // МП базового триггера: 2
        "\xCC\xCF \xE1\xE0\xE7\xEE\xE2\xEE\xE3\xEE \xF2\xF0\xE8\xE3\xE3\xE5\xF0\xE0: 2\r\n"
        // КТП: 0
        "\xCA\xD2\xCF: 0\r\n"
        // карт Карно: 15
        "\xEA\xE0\xF0\xF2 \xCA\xE0\xF0\xED\xEE: 15\r\n";
    EXPECT_EQ(trig::reportBytes(s), expected);
}

TEST(ReportBytes, TheNameAsStored)
{
    struct Case {
        const char* name;
        std::string line;  // the first line as written
    };
    // Spaces in the name are kept, leading, doubled and trailing. Ё and ё lie apart from the other
    // Russian letters in the code page, at A8 and B8, so a conversion by one fixed offset would
    // get them wrong.
    const Case cases[] = {
        {"Ann Lee", "\xD1\xF2\xF3\xE4\xE5\xED\xF2: Ann Lee\r\n"},
        {" Ли  Ян ", "\xD1\xF2\xF3\xE4\xE5\xED\xF2:  \xCB\xE8  \xDF\xED \r\n"},
        {"Ёж ёж", "\xD1\xF2\xF3\xE4\xE5\xED\xF2: \xA8\xE6 \xB8\xE6\r\n"},
    };
    for (const Case& c : cases) {
        ExerciseState s;
        s.StudentName = c.name;
        // Each counter has a different number of digits, so a search below cannot match another
        // counter's line.
        s.MistakeCounters = {0, 1, 22, 333, 4444};
        const std::string bytes = trig::reportBytes(s);
        EXPECT_EQ(bytes.substr(0, c.line.size()), c.line) << c.name;
        // The colon, the space, four digits and CR LF make the eight bytes, so nothing may follow
        // the last counter.
        EXPECT_EQ(bytes.substr(bytes.size() - 8), ": 4444\r\n") << c.name;
        EXPECT_NE(bytes.find(": 1\r\n"), std::string::npos);
        EXPECT_NE(bytes.find(": 22\r\n"), std::string::npos);
        EXPECT_NE(bytes.find(": 333\r\n"), std::string::npos);
    }
}

TEST(ReportBytes, ANameWithoutAFormInCodePage1251IsNotWritten)
{
    ExerciseState s;
    s.StudentName = "Иванов 王";
    // One character without a code stops the whole report; no substitute is put in its place.
    EXPECT_THROW(trig::reportBytes(s), trig::EncodingError);
}

}  // namespace
