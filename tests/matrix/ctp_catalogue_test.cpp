// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped exercise: its reference matrix accepted as stage 2, a right
// coded table accepted, and single wrong cells refused where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/setup.h"
#include "tests/matrix/ctp_fixture.h"
#include "workbook/matrix/ctp_check.h"
#include "workbook/matrix/indices.h"
#include "workbook/matrix/mp_check.h"

namespace {

using ctpfix::Row;

const std::filesystem::path kDir = TRAINER_WORKDIR;

bool isExpression(const std::string& e)
{
    return !e.empty() && e[0] != '0' && e[0] != '1' && e[0] != 'x';
}

// A cell of the typed table: row r, base input k.
struct Cell { int k = 0, r = 0; };

// The first cell in the check's order (input by input, row by row) whose
// entry satisfies `pred`.
std::optional<Cell> firstCell(const std::vector<Row>& table, int m, const std::function<bool(const std::string&)>& pred)
{
    for (int k = 1; k <= m; ++k)
        for (int r = 1; r <= static_cast<int>(table.size()); ++r)
            if (pred(table[r - 1][k])) return Cell{k, r};
    return std::nullopt;
}

// Position and length of the first index in an entry.
std::pair<std::size_t, std::size_t> firstIndex(const std::string& e)
{
    const std::size_t at = e.find_first_of("0123456789");
    std::size_t end = at;
    while (end < e.size() && e[end] >= '0' && e[end] <= '9') ++end;
    return {at, end - at};
}

// The indices typed in row r of the table.
std::vector<std::string> rowIndices(const Row& row)
{
    std::vector<std::string> out;
    for (std::size_t k = 1; k < row.size(); ++k)
        if (isExpression(row[k]))
            for (const std::string& v : trig::notation::splitIndices(row[k]).indices) out.push_back(v);
    return out;
}

// The entry with variable `from` (a whole index, not part of one) renamed `to`.
std::string renamed(const std::string& e, const std::string& from, const std::string& to)
{
    std::string out;
    for (std::size_t p = 0; p < e.size();) {
        std::size_t q = p;
        while (q < e.size() && std::isdigit(static_cast<unsigned char>(e[q]))) ++q;
        if (q == p) {
            out += e[p++];
            continue;
        }
        const std::string index = e.substr(p, q - p);
        out += index == from ? to : index;
        p = q;
    }
    return out;
}

struct Wrong {
    std::vector<Row> table;
    std::string message;
    int col = 0, row = 0;
    bool anyExcitationCol = false;  // the row test names a column by list position
};

// The wrong versions of a right table that this exercise allows, by kind.
std::map<std::string, Wrong> wrongTables(const trig::ExerciseState& s, const std::vector<Row>& right)
{
    const int n = s.SynthInputCount, m = s.BaseInputCount;
    const int N = static_cast<int>(right.size());
    std::map<std::string, Wrong> out;
    auto add = [&](const std::string& kind, Cell c, std::string text, std::string message) {
        Wrong w{right, std::move(message), n + 1 + c.k, c.r};
        w.table[c.r - 1][c.k] = std::move(text);
        out[kind] = std::move(w);
    };

    {
        Wrong w{right, "Ошибка", n + 1, N};
        std::string& q = w.table[N - 1][0];
        q = q == "0" ? "1" : "0";
        out["wrong Q(t+1)"] = w;
    }
    add("empty entry", {m, N}, "", "Заполните КТП");

    if (auto c = firstCell(right, m, [](const std::string& e) { return e == "0" || e == "1"; }))
        add("wrong constant", *c, right[c->r - 1][c->k] == "0" ? "1" : "0", "Ошибка");
    if (auto c = firstCell(right, m, [](const std::string& e) { return e == "x"; }))
        add("0 in an x row", *c, "0", "Ошибка");

    const std::optional<Cell> expr = firstCell(right, m, isExpression);
    if (!expr) return out;
    const std::string e = right[expr->r - 1][expr->k];
    const auto [at, len] = firstIndex(e);
    add("1 for an expression", *expr, "1", "Ошибка");
    add("x for an expression", *expr, "x", "Ошибка");
    add("missing index", *expr, e + "b", "Каждой переменной нужна индексация");
    add("three digits", *expr, e.substr(0, at + len) + "00" + e.substr(at + len), "Слишком длинный циферный индекс");
    add("zero index", *expr, e.substr(0, at) + "0" + e.substr(at + len), "Нельзя писать нулевой индекс");
    {
        std::string flipped = e;
        const std::size_t v = flipped.find_first_of("bB");
        flipped[v] = flipped[v] == 'b' ? 'B' : 'b';
        add("inverted variable", *expr, flipped, "Ошибка");
    }
    // The first expression entry takes a variable of the last other row that has one.
    for (int r2 = N; r2 >= 1; --r2) {
        const std::vector<std::string> theirs = rowIndices(right[r2 - 1]);
        if (r2 == expr->r || theirs.empty()) continue;
        add("shared variable", *expr, e.substr(0, at) + theirs[0] + e.substr(at + len),
            "Ошибка.\rВ строках " + std::to_string(expr->r) + " и " + std::to_string(r2) + " одинаковые переменные");
        break;
    }
    // A row repeating a variable gets a fresh number for it in its last entry that has it.
    for (int r = 1; r <= N; ++r) {
        const std::vector<std::string> mine = rowIndices(right[r - 1]);
        std::string repeated;
        for (std::size_t i = 0; i < mine.size() && repeated.empty(); ++i)
            for (std::size_t j = i + 1; j < mine.size(); ++j)
                if (mine[i] == mine[j]) repeated = mine[i];
        if (repeated.empty()) continue;
        for (int k = m; k >= 1; --k) {
            const std::string& cell = right[r - 1][k];
            if (!isExpression(cell)) continue;
            const std::vector<std::string> idx = trig::notation::splitIndices(cell).indices;
            if (std::find(idx.begin(), idx.end(), repeated) == idx.end()) continue;
            Wrong w{right, "Ошибка", 0, r, true};
            w.table[r - 1][k] = renamed(cell, repeated, "99");
            out["repeat broken"] = w;
            break;
        }
        break;
    }
    return out;
}

TEST(CtpCatalogue, RightTablesAcceptedAndSingleWrongCellsRefused)
{
    const std::vector<trig::TTriggerInf> records = trig::readCatalogue(kDir / trig::kCatalogueFile);
    ASSERT_FALSE(records.empty());
    std::map<std::string, int> tried;

    for (int record = 0; record < static_cast<int>(records.size()); ++record) {
        SCOPED_TRACE("record " + std::to_string(record));
        trig::ExerciseState s;
        s.SelectedTrigger = record;
        trig::setUpExerciseData(s, kDir);
        const int n = s.SynthInputCount, m = s.BaseInputCount;
        ASSERT_TRUE(n >= 1 && n <= 3 && m >= 1 && m <= 3);

        // Stage 2 with the reference matrix typed in; the unit tests'
        // stand-in for it must leave the same.
        for (int R = 0; R < 4 * m; ++R) s.MPAnswers[R] = s.MPRef[R][0];
        const trig::CheckResult mp = trig::checkMP(s);
        ASSERT_TRUE(mp.accepted) << (mp.messages.empty() ? "" : mp.messages[0]);
        {
            trig::ExerciseState fixture = s;
            ctpfix::acceptMatrix(fixture);
            EXPECT_EQ(fixture.MPSkeletons, s.MPSkeletons);
            EXPECT_EQ(fixture.MPRowPattern, s.MPRowPattern);
        }

        const std::vector<Row> right = ctpfix::correctTable(s);
        for (const Row& row : right)
            for (const std::string& v : rowIndices(row)) ASSERT_LT(std::stoi(v), 99) << "fresh numbers run out";
        ctpfix::typeTable(s, right);
        const trig::CheckResult ok = trig::checkCTP(s);
        EXPECT_TRUE(ok.accepted) << (ok.messages.empty() ? "" : ok.messages[0]) << " at " << ok.col << ", " << ok.row;
        EXPECT_EQ(ok.messages, std::vector<std::string>{"Абсолютно верно"});

        for (const auto& [kind, wrong] : wrongTables(s, right)) {
            SCOPED_TRACE(kind);
            ++tried[kind];
            ctpfix::typeTable(s, wrong.table);
            const trig::CheckResult c = trig::checkCTP(s);
            EXPECT_FALSE(c.accepted);
            EXPECT_TRUE(c.countsMistake);
            EXPECT_EQ(c.messages, std::vector<std::string>{wrong.message});
            EXPECT_EQ(c.row, wrong.row);
            if (wrong.anyExcitationCol) {
                EXPECT_GE(c.col, n + 2);
                EXPECT_LE(c.col, n + m + 1);
            } else {
                EXPECT_EQ(c.col, wrong.col);
            }
        }
    }

    // Every kind of wrong cell met some exercise of the catalogue.
    for (const char* kind : {"wrong Q(t+1)", "empty entry", "wrong constant", "0 in an x row", "1 for an expression",
                             "x for an expression", "missing index", "three digits", "zero index",
                             "inverted variable", "shared variable", "repeat broken"})
        EXPECT_GT(tried[kind], 0) << kind;
}

}  // namespace
