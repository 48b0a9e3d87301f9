// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped exercise taken through stages 2 and 3 with right answers,
// then its maps typed key by key from the coded table: they are accepted,
// and the free variables asked are exactly those the maps hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/exercise_name.h"
#include "core/records.h"
#include "core/setup.h"
#include "core/solver/solver.h"
#include "workbook/karnaugh/layout.h"
#include "workbook/karnaugh/maps.h"
#include "workbook/matrix/ctp_check.h"
#include "workbook/matrix/mp_check.h"

namespace {

const std::filesystem::path kDir = TRAINER_WORKDIR;

// The Gray codes of a map's axes: x1 (x2) down the rows, (x3) Q(t) across.
struct Axes {
    std::vector<std::string> rows, cols;
};
Axes axesFor(int n)
{
    const std::vector<std::string> one = {"0", "1"}, two = {"00", "01", "11", "10"};
    return {n == 1 ? one : two, n == 3 ? two : one};
}

// Map k as [col - 1][row - 2]: each cell holds the table row whose bits
// x1 .. xn Q(t) are its row code followed by its column code.
using Map = std::vector<std::vector<std::string>>;
std::vector<Map> mapsOf(const solver::CodedTable& t, int n)
{
    const Axes a = axesFor(n);
    std::vector<Map> maps;
    for (const std::vector<std::string>& column : t.entries) {
        Map map(a.cols.size(), std::vector<std::string>(a.rows.size()));
        for (std::size_t c = 0; c < a.cols.size(); ++c)
            for (std::size_t r = 0; r < a.rows.size(); ++r)
                map[c][r] = column[std::stoul(a.rows[r] + a.cols[c], nullptr, 2)];
        maps.push_back(map);
    }
    return maps;
}

// What the student is asked, map by map, column by column, row by row:
// "x" for every don't-care cell, each variable where it first appears and
// an empty entry where it appears again.
std::vector<std::string> expectedList(const std::vector<Map>& maps)
{
    std::vector<std::string> list;
    std::set<std::string> seen;
    for (const Map& map : maps)
        for (const auto& column : map)
            for (const std::string& e : column) {
                if (e == "x") {
                    list.push_back("x");
                    continue;
                }
                for (std::size_t p = 0; p < e.size(); ++p) {
                    if (e[p] != 'b' && e[p] != 'B') continue;
                    std::size_t q = p + 1;
                    while (q < e.size() && e[q] >= '0' && e[q] <= '9') ++q;
                    const std::string index = e.substr(p + 1, q - p - 1);
                    list.push_back(seen.insert(index).second ? index : "");
                }
            }
    return list;
}

std::string firstMessage(const trig::CheckResult& c)
{
    return c.messages.empty() ? std::string() : c.messages[0];
}

TEST(MapsCatalogue, RightMapsAcceptedAndTheirFreeVariablesAsked)
{
    const std::vector<trig::TTriggerInf> records = trig::readCatalogue(kDir / trig::kCatalogueFile);
    ASSERT_FALSE(records.empty());
    int withX = 0, withVariables = 0, withNothing = 0;

    for (int record = 0; record < static_cast<int>(records.size()); ++record) {
        SCOPED_TRACE(trig::exerciseName(records[record]));
        trig::ExerciseState s;
        s.SelectedTrigger = record;
        trig::setUpExerciseData(s, kDir);
        const int n = s.SynthInputCount, m = s.BaseInputCount;
        ASSERT_TRUE(n >= 1 && n <= 3 && m >= 1 && m <= 3);

        for (int R = 0; R < 4 * m; ++R) s.MPAnswers[R] = s.MPRef[R][0];
        ASSERT_TRUE(trig::checkMP(s).accepted);
        const solver::CodedTable table = solver::codedTable(s);
        for (std::size_t r = 0; r < table.next.size(); ++r) {
            s.CTPNextAnswers[r] = table.next[r];
            for (int k = 0; k < m; ++k) s.CTPAnswers[k][r] = table.entries[k][r];
        }
        const trig::CheckResult ctp = trig::checkCTP(s);
        ASSERT_TRUE(ctp.accepted) << firstMessage(ctp);
        trig::enterKarnaughStage(s);

        // Each map typed row by row from its first data cell, Enter after
        // every cell; the last Enter comes back to the first cell.
        const std::vector<Map> maps = mapsOf(table, n);
        const int cols = static_cast<int>(maps[0].size()), rows = static_cast<int>(maps[0][0].size());
        for (int k = 1; k <= m; ++k) {
            int col = 1, row = 2;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    for (char key : maps[k - 1][c][r] + "\r")
                        trig::dgCrnKeyPress(s, k, col, row, cols + 1, rows + 2, key);
            EXPECT_EQ(col, 1);
            EXPECT_EQ(row, 2);
            for (int c = 0; c < cols; ++c)
                for (int r = 0; r < rows; ++r)
                    ASSERT_EQ(s.CrnAnswers[k - 1][c][r], maps[k - 1][c][r])
                        << "map " << k << " (" << c + 1 << ", " << r + 2 << ") as typed";
        }

        const trig::CheckResult ok = trig::checkCrn(s);
        ASSERT_TRUE(ok.accepted) << firstMessage(ok) << " in map " << ok.grid << " at " << ok.col << ", " << ok.row;
        EXPECT_TRUE(ok.messages.empty());

        // The last cell of each map emptied is the one reported.
        for (int k = 1; k <= m; ++k) {
            trig::ExerciseState wrong = s;
            wrong.CrnAnswers[k - 1][cols - 1][rows - 1].clear();
            const trig::CheckResult c = trig::checkCrn(wrong);
            EXPECT_FALSE(c.accepted);
            EXPECT_TRUE(c.countsMistake);
            EXPECT_EQ(c.messages, std::vector<std::string>{"Ошибка"});
            EXPECT_EQ(c.grid, k);
            EXPECT_EQ(c.col, cols);
            EXPECT_EQ(c.row, rows + 1);
        }

        const std::vector<std::string> expected = expectedList(maps);
        EXPECT_EQ(trig::listFreeVariables(s), !expected.empty());
        EXPECT_EQ(s.FreeVarIndex, 1);
        std::vector<std::string> listed;
        for (int i = 0; i < s.FreeVarCount; ++i) listed.push_back(s.FreeVars[i].str());
        EXPECT_EQ(listed, expected);
        for (int i = 1; i <= s.FreeVarCount; ++i) {
            const std::string& e = s.FreeVars[i - 1].str();
            if (!e.empty()) {
                EXPECT_EQ(trig::freeVarPrompt(s, i), e == "x" ? "x=" : "b" + e + "=");
            }
        }

        auto isX = [](const std::string& e) { return e == "x"; };
        withX += std::any_of(expected.begin(), expected.end(), isX);
        withVariables += !std::all_of(expected.begin(), expected.end(), isX);
        withNothing += expected.empty();
    }

    // The catalogue has maps of every kind: with don't-care cells, with
    // variables, and with nothing to define.
    EXPECT_GT(withX, 0);
    EXPECT_GT(withVariables, 0);
    EXPECT_GT(withNothing, 0);
}

}  // namespace
