// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/karnaugh/maps.h"

#include "core/text.h"
#include "workbook/common/typing.h"
#include "workbook/karnaugh/layout.h"

namespace trig {

namespace {

// The cells of the maps, in the order the check and the list walk them:
// map by map, column 1..4, row 2..5.
template <class F>
void forEachCell(F&& f)
{
    for (int k = 1; k <= kMaxInputs; ++k)
        for (int c = 1; c <= kMapCols; ++c)
            for (int r = 2; r < 2 + kMapRows; ++r) f(k, c, r);
}

// Every slot of every cell fits the list.
static_assert(kFreeVarCap >= kMaxInputs * kMapCols * kMapRows * kVarSlots);

}  // namespace

bool dgCrnKeyPress(ExerciseState& s, int map, int& col, int& row, int colCount, int rowCount, char key)
{
    if (key == 13) {
        if (col < colCount - 1) {
            ++col;
        } else if (row < rowCount - 1) {
            col = 1;
            ++row;
        } else {
            col = 1;
            row = 2;
        }
        return false;
    }

    // The row added when the maps are frozen, or any cell the map lacks, takes nothing.
    if (map < 1 || map > kMaxInputs || crnTableRow(s.SynthInputCount, col, row) == 0) return false;
    return typeIntoEntry(s.CrnAnswers[map - 1][col - 1][row - 2], key, true);
}

CheckResult checkCrn(ExerciseState& s)
{
    // The reference: each cell takes its coded-table row, indices included.
    const int n = s.SynthInputCount;
    forEachCell([&](int k, int c, int r) {
        const int i = crnTableRow(n, c, r);
        if (i == 0) return;
        s.CrnRef[k - 1][c - 1][r - 2] = s.CTPAnswers[k - 1][i - 1];
        s.CrnVars[k - 1][c - 1][r - 2] = s.CTPVars[k - 1][i - 1];
    });

    for (int k = 1; k <= kMaxInputs; ++k)
        for (int c = 1; c <= kMapCols; ++c)
            for (int r = 2; r < 2 + kMapRows; ++r)
                if (s.CrnAnswers[k - 1][c - 1][r - 2] != s.CrnRef[k - 1][c - 1][r - 2]) {
                    CheckResult fault = CheckResult::fault(c, r, {trig::translate("Maps", "Ошибка")});
                    fault.grid = k;
                    return fault;
                }

    CheckResult ok;
    ok.accepted = true;
    return ok;
}

bool listFreeVariables(ExerciseState& s)
{
    forEachCell([&](int k, int c, int r) {
        if (s.CrnAnswers[k - 1][c - 1][r - 2] == "x") s.CrnVars[k - 1][c - 1][r - 2][0] = "x";
    });

    // Entries past the count stay empty: FreeVars[1] alone says whether anything is asked.
    for (Index& v : s.FreeVars) v.clear();
    s.FreeVarCount = 0;
    forEachCell([&](int k, int c, int r) {
        for (const Index& slot : s.CrnVars[k - 1][c - 1][r - 2])
            if (!slot.empty()) s.FreeVars[s.FreeVarCount++] = slot;
    });

    // A variable is asked at its first place only; every "x" cell on its own.
    for (int i = 0; i < s.FreeVarCount - 1; ++i) {
        const Index v = s.FreeVars[i];
        if (v.empty() || v == "x") continue;
        for (int j = i + 1; j < s.FreeVarCount; ++j)
            if (s.FreeVars[j] == v) s.FreeVars[j].clear();
    }

    s.FreeVarIndex = 1;
    return !s.FreeVars[0].empty();
}

std::string freeVarPrompt(const ExerciseState& s, int i)
{
    // An entry past the list reads as a hole.
    const std::string entry = i >= 1 && i <= kFreeVarCap ? s.FreeVars[i - 1].str() : std::string();
    if (entry == "x") return "x=";
    return "b" + entry + "=";
}

}  // namespace trig
