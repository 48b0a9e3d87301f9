// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of the first three stages in either language: the same fault
// at the same cell, told in the run's language with the numbers in place.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/recogn.h"
#include "core/setup.h"
#include "tests/matrix/ctp_fixture.h"
#include "translations/language.h"
#include "workbook/matrix/ctp_check.h"
#include "workbook/matrix/mp_check.h"
#include "workbook/ptp/ptp.h"

namespace {

// Stage 1: n base inputs, the reference column and the typed one ('.' empty).
trig::ExerciseState fullTable(int n, const std::string& reference, const std::string& typed)
{
    trig::ExerciseState s;
    // The input count goes in first because baseTableRows takes its answer from the state. The
    // strings below have one character per row, 4, 8 or 16 for one, two or three inputs; a typed
    // string longer than the table would write past the end of PTPAnswers.
    s.BaseInputCount = n;
    s.PTPAnswers.assign(static_cast<std::size_t>(trig::baseTableRows(s)), {});
    for (std::size_t r = 0; r < reference.size(); ++r) s.BasePTPRef[r] = std::string(1, reference[r]);
    for (std::size_t r = 0; r < typed.size(); ++r)
        s.PTPAnswers[r] = typed[r] == '.' ? std::string() : std::string(1, typed[r]);
    return s;
}

// Stage 2: a matrix written row by row, "b1, B1b2 | 1, 1 | ...".
std::vector<std::vector<std::string>> rows(const std::string& matrix)
{
    // One row with one empty cell is there from the start, so out.back().back() exists for the
    // first character. A separator only opens the next cell, so blanks between separators leave an
    // empty entry: "b1,  | 1, 1" gives {"b1", ""} and {"1", "1"}.
    std::vector<std::vector<std::string>> out(1, std::vector<std::string>(1));
    for (char c : matrix) {
        if (c == '|') out.emplace_back(1);
        else if (c == ',') out.back().emplace_back();
        else if (c != ' ') out.back().back() += c;
    }
    return out;
}

// The reference as the set-up leaves it (forms from recogn), the student's
// matrix typed.
trig::ExerciseState matrix(const std::string& reference, const std::string& typed)
{
    const auto ref = rows(reference);
    const auto own = rows(typed);
    trig::ExerciseState s;
    // The first reference row sets the width for both matrices. The typed one needs four rows at
    // least that wide, as own[t][c] is read unchecked.
    s.BaseInputCount = static_cast<int>(ref[0].size());
    s.MPAnswers.assign(static_cast<std::size_t>(4 * s.BaseInputCount), {});
    for (std::size_t t = 0; t < 4; ++t)
        for (std::size_t c = 0; c < ref[0].size(); ++c) {
            // Entries lie column by column: row 4 of column 2 has t = 3 and c = 1, so it lands at
            // 7.
            const std::size_t k = 4 * c + t;
            const std::string& e = ref[t][c];
            s.MPRef[k][0] = e;
            s.MPRefForms[k] = e.empty() ? 0 : 1;
            // Entries of up to three characters, such as b1 or 1, keep the single form set above.
            // Longer ones, such as b1b2 or b3+b4, take slots 1 to 5 and the count from recogn,
            // while slot 0 stays the entry as written.
            if (e.size() > 3) {
                const trig::RecognResult f = trig::recogn(e);
                for (std::size_t i = 1; i <= 5; ++i) s.MPRef[k][i] = f.RecognOut[i];
                s.MPRefForms[k] = f.RecognCount;
            }
            s.MPAnswers[k] = own[t][c];
        }
    return s;
}

// Stage 3: RS on a DV base trigger, the right table with some entries
// changed (row, column 0 for Q(t+1) or k for base input k, text).
struct Edit { int r, k; std::string text; };
trig::ExerciseState codedTable(const std::vector<Edit>& edits)
{
    trig::ExerciseState s;
    s.SynthInputCount = 2;
    // Q(t+1) for rows 1 to 8, the 1 << (2 + 1) rows correctTable makes for two inputs. The last
    // two are undefined, so it fills their entries with "x".
    const char* next[] = {"0", "1", "1", "1", "0", "0", "x", "x"};
    for (std::size_t r = 0; r < 8; ++r) s.SynthPTPRec.NextState[r] = next[r];
    // The matrix DV below, given by columns instead of rows. It must be in place, like the next
    // states, before correctTable reads both.
    ctpfix::setMatrix(s, {{"b1", "1", "0", "b3"}, {"B1b2", "1", "1", "b3b4"}});
    // Variables are numbered on from row to row: row 2 comes out as b3, b3b4, row 4 as b5, b5b6
    // and row 5 as b7, B7b8. The edits in the tests count on these numbers.
    std::vector<ctpfix::Row> table = ctpfix::correctTable(s);
    // Rows count from 1 and are shifted; k is not, since column 0 of a table row already holds
    // Q(t+1).
    for (const Edit& e : edits) table[static_cast<std::size_t>(e.r - 1)][static_cast<std::size_t>(e.k)] = e.text;
    ctpfix::typeTable(s, table);
    return s;
}

// Matrices of direct base triggers.
const char* const DV = "b1, B1b2 | 1, 1 | 0, 1 | b3, b3b4";
const char* const CD = "b1, B1b2 | 1, 1 | 1, 0 | b3, b3+b4";
const char* const JK = "0, b1 | 1, b2 | b3, 1 | b4, 0";
const char* const R = "b1, b1b2 | 0, 1 | 1, b3 | 0, b4";

// The checks, each on a fresh state.
std::function<trig::CheckResult()> ptp(int n, std::string reference, std::string typed)
{
    // The arguments are captured by copy because the closure is called after this function has
    // returned.
    return [=] { return trig::checkPTP(fullTable(n, reference, typed)); };
}
std::function<trig::CheckResult()> mp(std::string reference, std::string typed)
{
    return [=] {
        // Built inside the closure, so the second run does not start from whatever checkMP left in
        // the state of the first.
        trig::ExerciseState s = matrix(reference, typed);
        return trig::checkMP(s);
    };
}
std::function<trig::CheckResult()> ctp(std::vector<Edit> edits)
{
    return [=] {
        trig::ExerciseState s = codedTable(edits);
        return trig::checkCTP(s);
    };
}

// Blanks between the carriage return and the row number in the Russian message of stage 1, and
// below in the English one. Messages are compared whole, so the counts must match exactly.
const std::string kPad20(20, ' ');
const std::string kPad28(28, ' ');

// One faulty or right answer and the message boxes expected for it, one string per message in
// order. A fault in a cell may give two: the place, then the reason.
struct Case {
    const char* what;
    std::function<trig::CheckResult()> check;  // on a fresh state every time
    std::vector<std::string> russian;
    std::vector<std::string> english;
};

// Runs each case once per language and compares the two results, so a translation that changed the
// verdict or the place would fail.
class EnglishChecks : public testing::Test {
protected:
    // Puts Russian back even when an assertion has left expectBoth early, so the next test in this
    // process does not inherit English.
    void TearDown() override { i18n::installLanguage("ru", app_); }

    // The check in Russian, then in English: the same verdict at the same
    // cell, each in its own words.
    void expectBoth(const Case& c)
    {
        SCOPED_TRACE(c.what);
        // A failed ASSERT leaves only expectBoth, so the caller's loop still goes on to the next
        // case. The language is installed before the check runs because the result already carries
        // its texts.
        ASSERT_TRUE(i18n::installLanguage("ru", app_));
        const trig::CheckResult ru = c.check();
        ASSERT_TRUE(i18n::installLanguage("en", app_));
        const trig::CheckResult en = c.check();
        EXPECT_EQ(ru.messages, c.russian);
        EXPECT_EQ(en.messages, c.english);
        EXPECT_EQ(en.accepted, ru.accepted);
        EXPECT_EQ(en.countsMistake, ru.countsMistake);
        EXPECT_EQ(en.countsMistake, !en.accepted);
        // The place is compared only between the languages; the expected number itself is tested
        // just where the message names it.
        EXPECT_EQ(en.col, ru.col);
        EXPECT_EQ(en.row, ru.row);
    }

    int argc_ = 1;
    char name_[8] = "trainer";
    char* argv_[2] = {name_, nullptr};
    // Qt allows one application object per process, while a fixture is made for each test, so an
    // existing instance is taken over.
    QCoreApplication* app_ = QCoreApplication::instance() ? QCoreApplication::instance()
                                                          : new QCoreApplication(argc_, argv_);
};

TEST_F(EnglishChecks, FullTable)
{
    // The first case leaves rows 3 and 5 empty and expects only row 3 to be named. The last shows
    // that a capital X counts as x.
    const Case cases[] = {
        {"row 3 empty", ptp(2, "010011xx", "01.0.1xx"),
         {"Введите ПТП базового триггера до конца\r" + kPad20 + "Ошибка: 3-я строка"},
         {"Fill in Q(t+1) of the base flip-flop's characteristic table\r" + kPad28 + "Mistake: row 3"}},
        {"row 4 wrong", ptp(1, "01xx", "01x0"),
         {"Ошибка: 4-я строка"}, {"Mistake: row 4"}},
        {"row 16 of three inputs wrong",
         ptp(3, std::string(15, '1') + "0", std::string(16, '1')),
         {"Ошибка: 16-я строка"}, {"Mistake: row 16"}},
        {"right", ptp(1, "01xx", "01Xx"), {"Абсолютно верно!"},
         {"Absolutely right!"}},
    };
    for (const Case& c : cases) expectBoth(c);
}

TEST_F(EnglishChecks, TransitionMatrix)
{
    // The first case has gaps at row 1, column 2 and row 3, column 1; the latter is expected, as
    // columns are gone through first. Likewise b1 in column 1 of row 3 and column 2 of row 1 is
    // told as "3 and 1". In b3, b5b4 the entries have the right shape but no longer share a
    // variable; the last case passes with other numbers because the sharing is kept.
    const Case cases[] = {
        {"an empty cell", mp(DV, "b1,  | 1, 1 | , 1 | b3, b3b4"),
         {"Ошибка: \r1-й столбец\r3-я строка"}, {"Mistake: row 3, column 1"}},
        {"three digits", mp(CD, "b1, B1b2 | 1, 1 | 1, 0 | b3, b1+b123"),
         {"Ошибка: \r2-й столбец\r4-я строка", "Слишком длинный циферный индекс"},
         {"Mistake: row 4, column 2", "An index has one or two digits"}},
        {"no index", mp(DV, "b1, b+B1 | 1, 1 | 0, 1 | b3, b3b4"),
         {"Ошибка: \r2-й столбец\r1-я строка", "Каждой переменной нужна индексация"},
         {"Mistake: row 1, column 2", "Every b needs its index: b1, b2, …"}},
        {"a zero index", mp(JK, "0, b0 | 1, b2 | b3, 1 | b4, 0"),
         {"Ошибка: \r2-й столбец\r1-я строка", "Нельзя писать нулевой индекс"},
         {"Mistake: row 1, column 2", "An index must not be zero"}},
        {"a repeated index", mp(DV, "b1, B1b2 | 1, 1 | 0, 1 | b3, b3b3"),
         {"Ошибка: \r2-й столбец\r4-я строка", "Возможно Вам следует вынести за скобки общий множитель"},
         {"Mistake: row 4, column 2", "A variable appears twice: factor it out, as in b1(b2+b3)"}},
        {"a variable in two rows", mp(R, "b1, b1b2 | 0, 1 | 1, b1 | 0, b4"),
         {"Ошибка.\rВ строках 1 и 3 одинаковые переменные"}, {"Mistake.\rRows 1 and 3 share a free variable's index"}},
        {"the variable met first in a later row", mp(JK, "0, b1 | 1, b2 | b1, 1 | b4, 0"),
         {"Ошибка.\rВ строках 3 и 1 одинаковые переменные"}, {"Mistake.\rRows 3 and 1 share a free variable's index"}},
        {"a row built otherwise", mp(DV, "b1, B1b2 | 1, 1 | 0, 1 | b3, b5b4"),
         {"Ошибка в 4-й строке"}, {"Mistake in row 4"}},
        {"right", mp(DV, "b7, B7b2 | 1, 1 | 0, 1 | b13, b13b34"),
         {"Абсолютно верно"}, {"Absolutely right!"}},
    };
    for (const Case& c : cases) expectBoth(c);
}

TEST_F(EnglishChecks, CodedTable)
{
    // Faults in a single entry are told here without their place. The repeated variables need both
    // entries of row 4 changed: b3, b3b4 fits the row by itself and clashes only with the same
    // numbers in row 2.
    const Case cases[] = {
        {"an empty Q(t+1)", ctp({{5, 0, ""}}),
         {"Введите ПТП синтезируемого триггера до конца"}, {"Fill in the whole Q(t+1) column"}},
        {"a wrong Q(t+1)", ctp({{2, 0, "0"}}), {"Ошибка"},
         {"Mistake"}},
        {"an empty entry", ctp({{4, 2, ""}}), {"Заполните КТП"},
         {"Fill in the conversion table"}},
        {"three digits", ctp({{2, 2, "b3b456"}}),
         {"Слишком длинный циферный индекс"}, {"An index has one or two digits"}},
        {"no index", ctp({{4, 1, "b"}}),
         {"Каждой переменной нужна индексация"}, {"Every b needs its index: b1, b2, …"}},
        {"a zero index", ctp({{5, 1, "b0"}}),
         {"Нельзя писать нулевой индекс"}, {"An index must not be zero"}},
        {"a row's variables again in row 4",
         ctp({{4, 1, "b3"}, {4, 2, "b3b4"}}),
         {"Ошибка.\rВ строках 2 и 4 одинаковые переменные"}, {"Mistake.\rRows 2 and 4 share a free variable's index"}},
        {"right", ctp({}), {"Абсолютно верно"},
         {"Absolutely right!"}},
    };
    for (const Case& c : cases) expectBoth(c);
}

}  // namespace
