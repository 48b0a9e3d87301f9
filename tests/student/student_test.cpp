// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual student finishes every shipped exercise at the real windows:
// the name given, the tile clicked, every stage solved from the worked
// solution with one typical slip, told and counted as the program should,
// and the results page with the report the run must leave.
#include <gtest/gtest.h>

#include "classroom.h"
#include "core/exercise_name.h"
#include "core/notation/indices.h"
#include "ui/testing/recording_dialogs.h"

namespace {

// Plays one student through one exercise per test case, with the Classroom holding the windows and
// the session they share. The stages run in a fixed order: name, tile, full table, matrix, coded
// table, maps, then one or two variants with formulas. Each of the four tables is handed in wrong
// once and then right, and the mistake counters are running totals, so every expected set builds
// on the one before. Steps that later ones depend on use ASSERT, which ends the case at once.
const std::filesystem::path kWork = TRAINER_WORKDIR;
// kReport is a fixed byte text compared with the report of a run under this name, so a different
// name needs different bytes there.
const QString kName = QStringLiteral("Иванов Иван Иванович");

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }
// Message lists are compared whole, so number and order count too; an empty list means that no
// message may appear.
std::vector<QString> qs(std::initializer_list<const char*> texts)
{
    std::vector<QString> out;
    for (const char* t : texts) out.push_back(QString::fromUtf8(t));
    return out;
}
// A macro argument would be split at the commas of a braced list; a call in parentheses is not.
std::array<int, 4> counts(int a, int b, int c, int d) { return {a, b, c, d}; }

// The report of a run with one mistake in each stage, in Windows-1251 with CR LF.
const std::string kReport =
    "\xD1\xF2\xF3\xE4\xE5\xED\xF2: \xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xE2\xE0\xED\xEE\xE2\xE8\xF7\r\n"
    "\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xE4\xEE\xEF\xF3\xF9\xE5\xED\xED\xFB\xF5 \xEE\xF8\xE8\xE1\xEE\xEA  "
    "\xEF\xF0\xE8 \xE7\xE0\xEF\xEE\xEB\xED\xE5\xED\xE8\xE8:\r\n"
    "\xCF\xD2\xCF \xE1\xE0\xE7\xEE\xE2\xEE\xE3\xEE \xF2\xF0\xE8\xE3\xE3\xE5\xF0\xE0: 1\r\n"
    "\xCC\xCF \xE1\xE0\xE7\xEE\xE2\xEE\xE3\xEE \xF2\xF0\xE8\xE3\xE3\xE5\xF0\xE0: 1\r\n"
    "\xCA\xD2\xCF: 1\r\n"
    "\xEA\xE0\xF0\xF2 \xCA\xE0\xF0\xED\xEE: 1\r\n";

const char* const kNotOptimal = "Этот вариант кодировки входов не оптимален";
// The leading blanks and the bare CR belong to the message and are compared exactly.
const char* const kOptimal = "                     Абсолютно верно\rЭто - оптимальный вариант кодировки входов";
const char* const kMismatch = "Введённая функция не соответствует карте Карно";

class Student : public ::testing::TestWithParam<int> {
protected:
    // Qt needs its application object before the first widget, and SetUp runs before the body
    // builds the Classroom.
    void SetUp() override { ui::testing::application(); }
};

TEST_P(Student, FinishesTheExerciseWithOneSlipPerStage)
{
    student::Classroom c(kWork, GetParam());
    const solver::Solution& sol = c.solution;

    student::Seen s = c.start(kName);
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(QString::fromStdString(c.session.state.StudentName), kName);
    s = c.chooseTile();
    // The streamed text is evaluated only on failure, when the list has a first element.
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].toStdString();
    ASSERT_EQ(c.session.state.SelectedTrigger, sol.record);

    const student::Checked ptp = c.fullTable();
    // The spoilt row depends on the exercise, so the expected text is built from it.
    EXPECT_EQ(ptp.slip.messages, std::vector<QString>{q("Ошибка: " + std::to_string(c.wrongPtpRow()) + "-я строка")});
    EXPECT_EQ(ptp.slip.counters, counts(1, 0, 0, 0));
    ASSERT_EQ(ptp.accepted.messages, qs({"Абсолютно верно!"}));

    const student::Checked mp = c.matrix();
    EXPECT_EQ(mp.slip.messages, qs({"Ошибка: \r1-й столбец\r1-я строка"}));
    EXPECT_EQ(mp.slip.counters, counts(1, 1, 0, 0));
    ASSERT_EQ(mp.accepted.messages, qs({"Абсолютно верно"}));
    // Accepted with none of the reference's indices; it leads to the same coded table.
    for (std::size_t R = 0; R < c.session.state.MPAnswers.size(); ++R)
        for (const std::string& index : trig::notation::indicesOf(c.session.state.MPAnswers[R].str()))
            for (const std::string& ref : trig::notation::indicesOf(c.session.state.MPRef[R][0].str())) EXPECT_NE(index, ref);
    // This table is worked out from the student's own matrix in the session, not from the
    // reference. Its entries are indexed input first, then row; the solution's rows come first.
    const solver::CodedTable own = solver::codedTable(c.session.state);
    for (std::size_t r = 0; r < sol.codedTable.size(); ++r)
        for (std::size_t k = 0; k < sol.baseInputs.size(); ++k)
            EXPECT_EQ(own.entries[k][r], sol.codedTable[r].excitations[k]);

    const student::Checked ctp = c.codedTable();
    EXPECT_EQ(ctp.slip.messages, qs({"Ошибка"}));
    EXPECT_EQ(ctp.slip.counters, counts(1, 1, 1, 0));
    ASSERT_EQ(ctp.accepted.messages, qs({"Абсолютно верно"}));

    const student::Checked maps = c.maps();
    EXPECT_EQ(maps.slip.messages, qs({"Ошибка"}));
    EXPECT_EQ(maps.slip.counters, counts(1, 1, 1, 1));
    const bool free = !sol.freeVariables.empty();
    ASSERT_EQ(maps.accepted.messages, free ? qs({"          Абсолютно верно\rДоопределите переменные"}) : qs({}));

    // The first variant: where the exercise has one, a coding that is not
    // the optimal one, after a formula that does not match its map.
    const student::Plan plan = student::plan(sol);
    // Only the first variant is given a slip, and without free variables there is nothing to
    // mistype, hence no message. Each prompt is expected once, whether or not an answer was
    // refused.
    auto answerAsAsked = [&](const std::vector<std::string>& answers, bool slip) {
        s = c.freeVariables(answers, slip);
        EXPECT_EQ(s.messages, slip && free ? qs({"Введите 0 или 1"}) : qs({}));
        std::vector<QString> prompts;
        for (const solver::FreeVariable& v : sol.freeVariables) prompts.push_back(q(v.prompt));
        EXPECT_EQ(s.prompts, prompts);
    };
    answerAsAsked(plan.first.answers, true);
    // Variants are numbered from 1, so variant 1 is stored at index 0.
    const int v = c.session.state.CurrentVariant;
    for (std::size_t k = 0; k < sol.maps.size(); ++k)
        for (std::size_t row = 0; row < plan.first.maps[k].size(); ++row)
            for (std::size_t col = 0; col < plan.first.maps[k][row].size(); ++col)
                ASSERT_EQ(c.session.state.VariantMaps[v - 1][k][col][row], plan.first.maps[k][row][col])
                    << "map " << k + 1 << " cell " << col + 1 << ", " << row + 2;
    student::Checked f = c.formulas(student::Classroom::wrongFormula(plan.first.maps[0]), plan.first.formulas);
    EXPECT_EQ(f.slip.messages, qs({kMismatch}));
    ASSERT_TRUE(f.accepted.messages.empty()) << f.accepted.messages[0].toStdString();
    if (!plan.firstOptimal) {
        // A wrong claim must leave the results page closed, and the run goes on with a second
        // variant.
        s = c.claimOptimal();
        EXPECT_EQ(s.messages, qs({kNotOptimal}));
        EXPECT_FALSE(c.resultsInFront());
        s = c.addVariant();
        EXPECT_TRUE(s.messages.empty());
        answerAsAsked(solver::answers(sol), false);
        // No wrong formula this time: the mismatch was already shown on the first variant.
        f = c.formulas(std::nullopt, plan.second);
        ASSERT_TRUE(f.accepted.messages.empty()) << f.accepted.messages[0].toStdString();
    }
    s = c.claimOptimal();
    EXPECT_EQ(s.messages, qs({kOptimal}));
    EXPECT_TRUE(s.errors.empty());
    // Still one each: the refused free-variable answer, the mismatched formula and the wrong claim
    // add nothing.
    EXPECT_EQ(s.counters, counts(1, 1, 1, 1));

    EXPECT_TRUE(c.resultsInFront());
    const std::array<QString, 4> one = {"1", "1", "1", "1"};
    EXPECT_EQ(c.resultCounts(), one);
    EXPECT_EQ(c.resultName(), kName);
    EXPECT_EQ(c.reportBytes(), kReport);
    EXPECT_TRUE(c.dialogs.errors.empty());
}

// Test names after the exercise: "JK / D" -> JK_on_D, "C*R*S* / RS" -> CnRnSn_on_RS.
std::string exerciseTestName(const ::testing::TestParamInfo<int>& info)
{
    // Static, so the catalogue is read once for all names.
    static const std::vector<trig::TTriggerInf> records = trig::readCatalogue(kWork / trig::kCatalogueFile);
    std::string out;
    for (char ch : trig::exerciseName(records.at(info.param))) {
        // GoogleTest takes only letters, digits and underscores in these names, and they must be
        // unique.
        if (ch == '*') out += 'n';
        else if (ch == '/') out += "on";
        else if (ch == ' ') out += '_';
        else out += ch;
    }
    return out;
}

// The records are read while tests are registered, so the working directory must be filled before
// the program starts.
INSTANTIATE_TEST_SUITE_P(Catalogue, Student, ::testing::ValuesIn(solver::shippedRecords(kWork)), exerciseTestName);

}  // namespace
