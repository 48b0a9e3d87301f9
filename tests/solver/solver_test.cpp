// SPDX-License-Identifier: GPL-3.0-or-later
// The worked solutions against the program's own rules: every shipped
// exercise's tables are accepted by the stage checks, its maps sit where
// the map layout puts the coded-table rows, its free variables are asked
// in the order the maps list them, and the values it gives evaluate to the
// maps of the optimal functions.
#include "core/solver/solver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/exercise_name.h"
#include "core/map_layout.h"
#include "core/setup.h"
#include "workbook/functions/carno_check.h"
#include "workbook/karnaugh/layout.h"
#include "workbook/karnaugh/maps.h"
#include "workbook/karnaugh/values.h"
#include "workbook/matrix/ctp_check.h"
#include "workbook/matrix/mp_check.h"
#include "workbook/ptp/ptp.h"

namespace {

const std::filesystem::path kDir = TRAINER_WORKDIR;

std::string firstMessage(const trig::CheckResult& c) { return c.messages.empty() ? std::string() : c.messages[0]; }

// The map layout written out for n = 1, 2, 3: the coded-table row of each
// data cell, [n - 1][row - 2][col - 1] (the row's code x1 (x2) followed by
// the column's (x3) Q(t), read as a binary number, plus 1), and the codes
// down column 0 and along row 1.
const std::vector<std::vector<std::vector<int>>> kTableRows = {
    {{1, 2}, {3, 4}},
    {{1, 2}, {3, 4}, {7, 8}, {5, 6}},
    {{1, 2, 4, 3}, {5, 6, 8, 7}, {13, 14, 16, 15}, {9, 10, 12, 11}},
};
const std::vector<std::vector<std::string>> kRowCodes = {
    {"0", "1"}, {"00", "01", "11", "10"}, {"00", "01", "11", "10"}};
const std::vector<std::vector<std::string>> kColCodes = {{"0", "1"}, {"0", "1"}, {"00", "01", "11", "10"}};

TEST(Solver, EveryShippedExerciseIsSolved)
{
    const std::vector<int> shipped = solver::shippedRecords(kDir);
    ASSERT_FALSE(shipped.empty());
    const std::vector<solver::Solution> all = solver::solveAll(kDir);
    ASSERT_EQ(all.size(), shipped.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].record, shipped[i]);
        EXPECT_EQ(solver::recordNamed(kDir, all[i].name), all[i].record) << all[i].name;
    }
}

// The solution taken through the program's checks, stage by stage.
TEST(Solver, StagesAreAcceptedByTheProgramsChecks)
{
    for (const solver::Solution& sol : solver::solveAll(kDir)) {
        SCOPED_TRACE(sol.name);
        trig::ExerciseState s;
        s.SelectedTrigger = sol.record;
        trig::setUpExerciseData(s, kDir);
        const int n = s.SynthInputCount, m = s.BaseInputCount;
        ASSERT_EQ(static_cast<int>(sol.synthInputs.size()), n);
        ASSERT_EQ(static_cast<int>(sol.baseInputs.size()), m);
        for (int k = 0; k < m; ++k) {
            EXPECT_EQ(sol.baseInputs[k].letter, s.CurrentTrigger.BaseInputs[k][0]);
            EXPECT_EQ(sol.baseInputs[k].mark, s.BaseInputMarks[k]);
        }

        // Stage 1: the rows as the grid numbers them, the column accepted.
        ASSERT_EQ(sol.fullTable.size(), s.PTPAnswers.size());
        for (int r = 1; r <= static_cast<int>(sol.fullTable.size()); ++r) {
            const solver::TableRow& row = sol.fullTable[r - 1];
            for (int k = 0; k < m; ++k) EXPECT_EQ(trig::ptpCell(s, k, r).text, std::to_string(row.inputs[k]));
            EXPECT_EQ(trig::ptpCell(s, m, r).text, std::to_string(row.q));
            s.PTPAnswers[r - 1] = row.next;
        }
        EXPECT_TRUE(trig::checkPTP(s).accepted);

        // Stage 2.
        for (int t = 0; t < trig::kMPRowCount; ++t)
            for (int c = 0; c < m; ++c) s.MPAnswers[4 * c + t] = sol.matrix[t][c];
        const trig::CheckResult mp = trig::checkMP(s);
        ASSERT_TRUE(mp.accepted) << firstMessage(mp);

        // Stage 3: row r is r - 1 over x1 .. xn Q(t).
        ASSERT_EQ(static_cast<int>(sol.codedTable.size()), 1 << (n + 1));
        for (int r = 1; r <= static_cast<int>(sol.codedTable.size()); ++r) {
            const solver::TableRow& row = sol.codedTable[r - 1];
            int number = 0;
            for (int bit : row.inputs) number = 2 * number + bit;
            EXPECT_EQ(2 * number + row.q, r - 1);
            s.CTPNextAnswers[r - 1] = row.next;
            for (int k = 0; k < m; ++k) s.CTPAnswers[k][r - 1] = row.excitations[k];
        }
        const trig::CheckResult ctp = trig::checkCTP(s);
        ASSERT_TRUE(ctp.accepted) << firstMessage(ctp) << " at " << ctp.col << ", " << ctp.row;

        // Stage 4: the cells where the layout puts them, accepted.
        trig::enterKarnaughStage(s);
        ASSERT_EQ(static_cast<int>(sol.maps.size()), m);
        for (int k = 1; k <= m; ++k) {
            const solver::KarnaughMap& map = sol.maps[k - 1];
            ASSERT_EQ(static_cast<int>(map.cells.size()), trig::mapRows(n));
            ASSERT_EQ(trig::mapRows(n), static_cast<int>(kTableRows[n - 1].size()));
            ASSERT_EQ(trig::mapColumns(n), static_cast<int>(kTableRows[n - 1][0].size()));
            EXPECT_EQ(map.rowCodes, kRowCodes[n - 1]);
            EXPECT_EQ(map.colCodes, kColCodes[n - 1]);
            for (int row = 2; row < 2 + trig::mapRows(n); ++row)
                for (int col = 1; col <= trig::mapColumns(n); ++col) {
                    const int r = map.tableRows[row - 2][col - 1];
                    EXPECT_EQ(r, kTableRows[n - 1][row - 2][col - 1]) << "map cell " << col << ", " << row;
                    EXPECT_EQ(map.cells[row - 2][col - 1], sol.codedTable[r - 1].excitations[k - 1]);
                    s.CrnAnswers[k - 1][col - 1][row - 2] = map.cells[row - 2][col - 1];
                }
        }
        const trig::CheckResult crn = trig::checkCrn(s);
        ASSERT_TRUE(crn.accepted) << firstMessage(crn) << " in map " << crn.grid;

        // The prompts in the program's order, answered as the solution says.
        EXPECT_EQ(trig::listFreeVariables(s), !sol.freeVariables.empty());
        std::vector<std::string> asked;
        for (int i = 1; i <= s.FreeVarCount; ++i)
            if (!s.FreeVars[i - 1].empty()) asked.push_back(trig::freeVarPrompt(s, i));
        std::vector<std::string> prompts;
        for (const solver::FreeVariable& v : sol.freeVariables) prompts.push_back(v.prompt);
        ASSERT_EQ(asked, prompts);
        for (const solver::FreeVariable& v : sol.freeVariables) {
            const trig::Edit1Answer a = trig::Edit1KeyPress(s, v.answer, '\r');
            ASSERT_EQ(a.kind, trig::Edit1Answer::Answered) << v.prompt;
            trig::substituteEntry(s, a.entry);
        }
        const trig::Completion done = trig::completeMaps(s);
        EXPECT_EQ(done.unevaluated, 0);

        // The 0/1 maps: the program's evaluation, the optimal functions'
        // values, and the map check passing the optimal functions.
        std::string letters;
        for (const solver::Input& in : sol.synthInputs) letters += in.letter;
        for (int k = 1; k <= m; ++k) {
            const solver::KarnaughMap& map = sol.maps[k - 1];
            for (int row = 0; row < trig::mapRows(n); ++row)
                for (int col = 0; col < trig::mapColumns(n); ++col) {
                    EXPECT_EQ(map.values[row][col], s.VariantMaps[0][k - 1][col][row])
                        << "map " << k << " cell " << col + 1 << ", " << row + 2;
                    EXPECT_EQ(map.values[row][col],
                              solver::formulaValue(sol.functions[k - 1], letters, map.tableRows[row][col]));
                }
            EXPECT_TRUE(trig::mapCheck(sol.functions[k - 1], s.VariantMaps[0][k - 1], n, letters)) << sol.functions[k - 1];
        }
    }
}

TEST(Solver, ExercisesAreFoundByTheirNameInEveryForm)
{
    const std::vector<trig::TTriggerInf> records = trig::readCatalogue(kDir / trig::kCatalogueFile);
    struct Case {
        const char* name;
        const char* catalogueName;  // nothing: no such shipped exercise
    };
    const std::vector<Case> cases = {
        {"JK / D", "JK / D"},  {"JK/D", "JK / D"},     {" JK /D ", "JK / D"}, {"CR / R", "CR / R"},
        {"C*R*S*/RS", "C*R*S* / RS"},  {"JK / DD", nullptr},   {"", nullptr},         {"/", nullptr},
        {"jk/d", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.catalogueName) {
            EXPECT_THROW(solver::recordNamed(kDir, c.name), std::runtime_error);
            continue;
        }
        const int record = solver::recordNamed(kDir, c.name);
        EXPECT_EQ(trig::exerciseName(records[record]), c.catalogueName);
    }
}

TEST(Solver, ExercisesAreFoundByTheNameTheirTileReads)
{
    for (const solver::Solution& s : solver::solveAll(kDir)) {
        EXPECT_EQ(solver::recordNamed(kDir, s.tileName), s.record) << s.tileName;
        EXPECT_EQ(s.tileName.find(' '), std::string::npos);
    }
    // Marks in the catalogue's slots: the tile's reading names the record,
    // and so does the catalogue's form without them.
    trig::TTriggerInf r;
    r.SynthInputs = {trig::InputName("R "), trig::InputName("S*"), trig::InputName("  ")};
    r.SynthMarks = {1, 1, 0};
    r.BaseInputs = {trig::InputName("T "), trig::InputName("  "), trig::InputName("  ")};
    const struct {
        const char* name;
        bool names;
    } cases[] = {
        {"RrS*r/T", true}, {"Rr S*r / T", true}, {"RS*/T", true},    {"RS* / T", true},
        {"RsS*s/T", false}, {"RrS*/T", false},   {"RrS*r/Tr", false}, {"rRS*r/T", false},
    };
    for (const auto& c : cases) EXPECT_EQ(trig::namesExercise(c.name, r), c.names) << c.name;
}

TEST(Solver, ExpressionValues)
{
    const std::map<std::string, int> v = {{"1", 1}, {"2", 0}, {"12", 1}};
    struct Case {
        const char* text;
        int value;
    };
    const std::vector<Case> cases = {
        {"0", 0},       {"1", 1},         {"b1", 1},        {"B1", 0},       {"b2", 0},
        {"b1b2", 0},    {"b1B2", 1},      {"b2+b12", 1},    {"B12+b2", 0},   {"b1(b2+B12)", 0},
        {"(b2+b1)b12", 1}, {"B2(B1+b12)", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(solver::expressionValue(c.text, v), c.value) << c.text;
    for (const char* bad : {"b3", "b1+", "(b1", "x", "b1)"}) EXPECT_THROW(solver::expressionValue(bad, v), std::runtime_error) << bad;
}

// Formulas over inputs A, B and Q, in coded-table rows 1..8 (A the most
// significant bit, Q the least).
TEST(Solver, FormulaValues)
{
    struct Case {
        const char* formula;
        const char* values;  // rows 1..8
    };
    const std::vector<Case> cases = {
        {"1", "11111111"}, {"0", "00000000"}, {"a", "00001111"},    {"B", "11001100"},
        {"q", "01010101"}, {"Q", "10101010"}, {"aQ+Ab", "00111010"}, {"ab+q", "01010111"},
    };
    for (const Case& c : cases) {
        std::string values;
        for (int row = 1; row <= 8; ++row) values += std::to_string(solver::formulaValue(c.formula, "AB", row));
        EXPECT_EQ(values, c.values) << c.formula;
    }
    EXPECT_THROW(solver::formulaValue("c", "AB", 1), std::runtime_error);
}

TEST(Solver, TypingOrdersFollowTheGrids)
{
    const solver::Solution s = solver::solve(kDir, solver::recordNamed(kDir, "JK / RS"));
    // Two base inputs: the matrix row by row, the coded table's next states
    // first, then its excitations row by row.
    const std::vector<std::string> mp = solver::mpEntries(s);
    ASSERT_EQ(mp.size(), 8u);
    EXPECT_EQ(mp[1], s.matrix[0][1]);
    EXPECT_EQ(mp[2], s.matrix[1][0]);
    const std::vector<std::string> ctp = solver::ctpEntries(s);
    ASSERT_EQ(ctp.size(), 8u + 16u);
    EXPECT_EQ(ctp[7], s.codedTable[7].next);
    EXPECT_EQ(ctp[8], s.codedTable[0].excitations[0]);
    EXPECT_EQ(ctp[9], s.codedTable[0].excitations[1]);
    EXPECT_EQ(ctp[10], s.codedTable[1].excitations[0]);
    // A map along its rows: the second cell is (2, 2), the third (1, 3).
    const std::vector<std::string> map2 = solver::mapEntries(s, 2);
    ASSERT_EQ(map2.size(), 8u);
    EXPECT_EQ(map2[1], s.codedTable[trig::crnTableRow(2, 2, 2) - 1].excitations[1]);
    EXPECT_EQ(map2[2], s.codedTable[trig::crnTableRow(2, 1, 3) - 1].excitations[1]);
    EXPECT_EQ(solver::keys({"b1", "0"}), "b1\r0\r");
}

}  // namespace
