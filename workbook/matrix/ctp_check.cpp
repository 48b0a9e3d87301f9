// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/ctp_check.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/text.h"
#include "workbook/matrix/indices.h"

namespace trig {

namespace {

std::string mistake()
{
    return translate("CodedTableCheck", "Ошибка");
}

// An entry that stands for itself: a constant or "don't care".
bool isFixedValue(std::string_view e)
{
    return e == "0" || e == "1" || e == "x";
}

// The first character says whether an entry is a value or an expression.
bool startsAsValue(std::string_view e)
{
    return !e.empty() && (e[0] == '0' || e[0] == '1' || e[0] == 'x');
}

bool isZeroIndex(std::string_view index)
{
    return index == "0" || index == "00";
}

}  // namespace

int transitionRow(int r, std::string_view next)
{
    const int q = (r - 1) % 2;
    if (next == "0") return q == 0 ? 1 : 3;
    if (next == "1") return q == 0 ? 2 : 4;
    return 0;
}

CheckResult checkCTP(ExerciseState& s)
{
    const int n = std::clamp(s.SynthInputCount, 0, kMaxInputs);
    const int m = std::clamp(s.BaseInputCount, 0, kMaxInputs);
    const int N = 1 << (n + 1);
    const int nextCol = n + 1;
    const int lastCol = n + m + 1;

    auto next = [&](int r) -> std::string_view { return s.SynthPTPRec.NextState[r - 1]; };
    auto entry = [&](int k, int r) -> const std::string& { return s.CTPAnswers[k - 1][r - 1].str(); };
    auto matrixEntry = [&](int k, int t) -> std::string {
        const std::size_t R = static_cast<std::size_t>(4 * (k - 1) + (t - 1));
        return R < s.MPAnswers.size() ? s.MPAnswers[R].str() : std::string();
    };
    auto fault = [&](int col, int r, std::string message) {
        return CheckResult::fault(col, r, {std::move(message)});
    };

    for (auto& column : s.CTPVars)
        for (auto& slots : column)
            for (auto& index : slots) index.clear();

    // 1, 2: the next-state column against the synthesised trigger's table.
    for (int r = 1; r <= N; ++r)
        if (s.CTPNextAnswers[r - 1].empty())
            return fault(nextCol, r, translate("CodedTableCheck", "Введите ПТП синтезируемого триггера до конца"));
    for (int r = 1; r <= N; ++r)
        if (s.CTPNextAnswers[r - 1] != next(r)) return fault(nextCol, r, mistake());

    // 3: what every cell should hold; expressions only by their skeleton.
    std::array<std::array<std::string, kPtpRows>, kMaxInputs> CTPExpected;
    for (int k = 1; k <= m; ++k)
        for (int t = 1; t <= kMPRowCount; ++t) {
            const std::string e = matrixEntry(k, t);
            if (!isConstant(e)) continue;
            for (int r = 1; r <= N; ++r)
                if (transitionRow(r, next(r)) == t) CTPExpected[k - 1][r - 1] = e;
        }
    for (int r = 1; r <= N; ++r)
        if (next(r) == "x")
            for (int k = 1; k <= m; ++k) CTPExpected[k - 1][r - 1] = "x";
    for (int k = 1; k <= m; ++k)
        for (int t = 1; t <= kMPRowCount; ++t) {
            if (matrixEntry(k, t).size() <= 1) continue;
            const std::string skeleton = s.MPSkeletons[4 * (k - 1) + (t - 1)].str();
            for (int r = 1; r <= N; ++r)
                if (transitionRow(r, next(r)) == t) CTPExpected[k - 1][r - 1] = skeleton;
        }
    auto expectsExpression = [&](int k, int r) {
        const std::string& e = CTPExpected[k - 1][r - 1];
        return !e.empty() && !startsAsValue(e);
    };

    // 4: every cell filled, values copied exactly.
    for (int k = 1; k <= m; ++k)
        for (int r = 1; r <= N; ++r) {
            if (entry(k, r).empty()) return fault(nextCol + k, r, translate("CodedTableCheck", "Заполните КТП"));
            const std::string& e = CTPExpected[k - 1][r - 1];
            if (isFixedValue(e) && entry(k, r) != e) return fault(nextCol + k, r, mistake());
        }

    // 5: written form, column by column.
    for (int k = 1; k <= m; ++k) {
        for (int r = 1; r <= N; ++r)
            if (hasThreeDigits(entry(k, r)))
                return fault(nextCol + k, r, translate("CodedTableCheck", "Слишком длинный циферный индекс"));
        for (int r = 1; r <= N; ++r)
            if (hasUnindexedVariable(entry(k, r)))
                return fault(nextCol + k, r, translate("CodedTableCheck", "Каждой переменной нужна индексация"));
    }

    // 6: a lone character cannot stand for an expression.
    for (int k = 1; k <= m; ++k)
        for (int r = 1; r <= N; ++r)
            if (expectsExpression(k, r) && entry(k, r).size() == 1) return fault(nextCol + k, r, mistake());

    // 7: indices out, skeleton against the matrix entry's. A digit that
    // follows no letter is an index of no variable: such an entry is not
    // built like its matrix entry, and may not fit the row tables either.
    // A value followed by more ("10", "1x", "1b1") is neither a value nor
    // an expression: the keys never type one, but a table is not trusted.
    for (int k = 1; k <= m; ++k)
        for (int r = 1; r <= N; ++r) {
            if (isFixedValue(entry(k, r))) continue;
            if (startsAsValue(entry(k, r))) return fault(nextCol + k, r, mistake());
            std::string EntryText = entry(k, r);
            const notation::IndexSplit split = notation::splitIndices(EntryText);
            EntryText = split.skeleton;
            IndexSlots& vars = s.CTPVars[k - 1][r - 1];
            for (std::size_t j = 0; j < split.indices.size() && j < vars.size(); ++j) vars[j] = split.indices[j];
            for (const std::string& index : split.indices)
                if (isZeroIndex(index))
                    return fault(nextCol + k, r, translate("CodedTableCheck", "Нельзя писать нулевой индекс"));
            const auto variables = static_cast<std::size_t>(std::count_if(
                EntryText.begin(), EntryText.end(), [](char c) { return c == 'b' || c == 'B'; }));
            if (split.indices.size() > variables || split.indices.size() > vars.size() ||
                EntryText != CTPExpected[k - 1][r - 1])
                return fault(nextCol + k, r, mistake());
        }

    // 8: the rows' slots and equality lists. The lists are built whole, as
    // repeats within one entry can run them past what the rows keep.
    std::array<RowSlots, kPtpRows> CTPRowVars;
    std::array<std::vector<int>, kPtpRows> rowLists;
    for (int r = 1; r <= kPtpRows; ++r) {
        for (int k = 1; k <= kMaxInputs; ++k)
            for (int j = 1; j <= kVarSlots; ++j)
                CTPRowVars[r - 1][kVarSlots * (k - 1) + (j - 1)] = s.CTPVars[k - 1][r - 1][j - 1].str();
        rowLists[r - 1] = equalityList(CTPRowVars[r - 1]);
        s.CTPRowPattern[r - 1] = storedList(rowLists[r - 1]);
    }

    // 9: a variable belongs to one table row.
    for (int k = 1; k <= m; ++k)
        for (int r = 1; r <= N; ++r)
            for (const Index& v : s.CTPVars[k - 1][r - 1]) {
                if (v.empty()) break;
                for (int k2 = 1; k2 <= m; ++k2)
                    for (int r2 = 1; r2 <= N; ++r2) {
                        if (r2 == r) continue;
                        for (const Index& w : s.CTPVars[k2 - 1][r2 - 1]) {
                            if (w.empty()) break;
                            if (w == v)
                                return fault(nextCol + k, r,
                                             arg(translate("CodedTableCheck",
                                                           "Ошибка.\rВ строках %1 и %2 одинаковые переменные"),
                                                 {r, r2}));
                        }
                    }
            }

    // 10: variables repeat within a row as in its matrix row: the lists
    // compared whole, as the matrix check compares its rows. The matrix
    // row's list always fits the 30 entries kept (its cells repeat no
    // index); it ends at the first 0, as slot numbers start at 1.
    for (int r = 1; r <= N; ++r) {
        const int t = transitionRow(r, next(r));
        if (t == 0) continue;
        const std::vector<int>& list = rowLists[r - 1];
        const EqualityList& kept = s.MPRowPattern[t - 1];
        const std::vector<int> matrixList(kept.begin(), std::find(kept.begin(), kept.end(), 0));
        const std::size_t entries = std::max(list.size(), matrixList.size());
        for (std::size_t i = 1; i <= entries; ++i) {
            const int mine = i <= list.size() ? list[i - 1] : 0;
            const int theirs = i <= matrixList.size() ? matrixList[i - 1] : 0;
            if (mine != theirs)
                // Repeats within one entry, and long lists, point past the
                // last column: the cursor stays on the last excitation column.
                return fault(std::min(static_cast<int>(i) / 5 + n + 2, lastCol), r, mistake());
        }
    }

    return CheckResult::success(translate("CodedTableCheck", "Абсолютно верно"));
}

}  // namespace trig
