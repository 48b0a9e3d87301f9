// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/matrix/mp_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "workbook/matrix/indices.h"
#include "workbook/matrix/mp.h"

namespace trig {

namespace {

constexpr const char* kLongIndex = TRIG_NOOP("MatrixCheck", "Слишком длинный циферный индекс");
constexpr const char* kNoIndex = TRIG_NOOP("MatrixCheck", "Каждой переменной нужна индексация");
constexpr const char* kZeroIndex = TRIG_NOOP("MatrixCheck", "Нельзя писать нулевой индекс");
constexpr const char* kCommonFactor =
    TRIG_NOOP("MatrixCheck", "Возможно Вам следует вынести за скобки общий множитель");

// The slots of a combination as small numbers, 0 for an empty slot: rows
// run to thousands of combinations, and numbers compare at once.
using SlotCodes = std::array<std::uint16_t, kRowSlots>;

std::uint16_t slotCode(std::string_view index)
{
    if (index.empty()) return 0;
    const auto first = static_cast<unsigned char>(index[0]);
    const auto second = index.size() > 1 ? static_cast<unsigned char>(index[1]) : 0u;
    return static_cast<std::uint16_t>(first << 8 | second);
}

// Whether the equality list of `slots` is `list`, entry for entry and no
// longer; the list is built only as far as it agrees.
bool hasEqualityList(const SlotCodes& slots, const std::vector<int>& list)
{
    std::size_t at = 0;
    for (std::size_t l = 0; l < slots.size(); ++l) {
        if (slots[l] == 0) continue;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (i == l || slots[i] != slots[l]) continue;
            if (at == list.size() || list[at] != static_cast<int>(i) + 1) return false;
            ++at;
        }
    }
    return at == list.size();
}

// The check's own tables, rebuilt by every check. Form numbers are 1-based
// as the reference tables count them: form k is MPRef[R][k - 1].
struct Tables {
    std::array<std::array<std::vector<std::string>, kMaxForms>, kMatrixEntries> MPRefVars;
    std::array<std::vector<int>, kMatrixEntries> MPMatchForms;
    std::array<int, kMatrixEntries> MPMatchCount{};
    std::array<std::vector<SlotCodes>, kMPRowCount> RowCombos;
    std::array<RowSlots, kMPRowCount> MPRowVars;
};

int columnOf(int R) { return R / 4 + 1; }
int rowOf(int R) { return R % 4 + 1; }

std::string answer(const ExerciseState& s, int R)
{
    return static_cast<std::size_t>(R) < s.MPAnswers.size() ? s.MPAnswers[static_cast<std::size_t>(R)].str()
                                                            : std::string();
}

// Forms of cell R the tables can hold; a count outside them would read
// past MPRef.
int formCount(const ExerciseState& s, int R)
{
    return std::clamp(s.MPRefForms[static_cast<std::size_t>(R)], 0, kMaxForms);
}

CheckResult showMistake(int R, const char* why = nullptr)
{
    std::vector<std::string> messages{mistakeText(R)};
    if (why != nullptr) messages.push_back(translate("MatrixCheck", why));
    return CheckResult::fault(columnOf(R), rowOf(R), std::move(messages));
}

bool hasZeroIndex(const std::vector<Index>& indices)
{
    return std::any_of(indices.begin(), indices.end(), [](const Index& i) { return i == "0" || i == "00"; });
}

bool hasRepeatedIndex(const std::vector<Index>& indices)
{
    for (std::size_t i = 0; i < indices.size(); ++i)
        for (std::size_t j = i + 1; j < indices.size(); ++j)
            if (indices[i] == indices[j]) return true;
    return false;
}

// Phase 1 on one cell: the first fault, or nothing when the cell is right.
std::optional<CheckResult> checkCell(ExerciseState& s, Tables& t, int R)
{
    const std::string entry = answer(s, R);
    const std::string ref = s.MPRef[static_cast<std::size_t>(R)][0].str();
    if (entry.empty()) return showMistake(R);
    if (isConstant(ref)) {
        if (entry != ref) return showMistake(R);
        t.MPMatchCount[static_cast<std::size_t>(R)] = 1;
        return std::nullopt;
    }
    if (ref.size() < 4 && (entry.size() > 3 || entry[0] == '0' || entry[0] == '1')) return showMistake(R);
    if (hasThreeDigits(entry)) return showMistake(R, kLongIndex);
    if (hasUnindexedVariable(entry)) return showMistake(R, kNoIndex);

    std::string skeleton = entry;
    int count = 0;
    MPNumbers(s, skeleton, R, count);
    s.MPSkeletons[static_cast<std::size_t>(R)] = skeleton;
    const std::vector<Index>& vars = s.MPVars[static_cast<std::size_t>(R)];
    if (hasZeroIndex(vars)) return showMistake(R, kZeroIndex);
    if (hasRepeatedIndex(vars)) return showMistake(R, kCommonFactor);

    // A form matches when it is built alike and has as many indices: a
    // digit standing after no letter is an index of its own, and must not
    // slip through as part of a well-built entry. Neither side may have more
    // indices than a combination's slots for one input.
    std::vector<int>& matches = t.MPMatchForms[static_cast<std::size_t>(R)];
    for (int k = 1; k <= formCount(s, R); ++k) {
        notation::IndexSplit form =
            notation::splitIndices(s.MPRef[static_cast<std::size_t>(R)][static_cast<std::size_t>(k - 1)].str());
        const bool fits = form.indices.size() <= static_cast<std::size_t>(kVarSlots);
        if (fits && form.indices.size() == vars.size() && form.skeleton == skeleton) matches.push_back(k);
        t.MPRefVars[static_cast<std::size_t>(R)][static_cast<std::size_t>(k - 1)] = std::move(form.indices);
    }
    if (vars.size() > static_cast<std::size_t>(kVarSlots) || matches.empty()) return showMistake(R);
    t.MPMatchCount[static_cast<std::size_t>(R)] = static_cast<int>(matches.size());
    return std::nullopt;
}

// Phase 2: the first index of a cell that a cell of another row uses too.
std::optional<CheckResult> sharedBetweenRows(const ExerciseState& s, int cells)
{
    for (int i = 0; i < cells; ++i)
        for (const Index& v : s.MPVars[static_cast<std::size_t>(i)])
            for (int L = 0; L < cells; ++L) {
                if (rowOf(L) == rowOf(i)) continue;
                for (const Index& w : s.MPVars[static_cast<std::size_t>(L)])
                    if (v == w)
                        return CheckResult::fault(
                            columnOf(i), rowOf(i),
                            {arg(translate("MatrixCheck", "Ошибка.\rВ строках %1 и %2 одинаковые переменные"),
                                 {rowOf(i), rowOf(L)})});
            }
    return std::nullopt;
}

// Phase 3 for transition row r: every choice of one matching form per
// expression cell, as slots; then the student's own slots.
void buildCombinations(const ExerciseState& s, Tables& t, int r, int n)
{
    std::vector<int> cells;  // cell numbers of the row's expression cells
    for (int c = 1; c <= n; ++c)
        if (!isConstant(s.MPRef[static_cast<std::size_t>(mpCellNumber(c, r))][0].str())) cells.push_back(mpCellNumber(c, r));

    std::vector<SlotCodes>& combos = t.RowCombos[static_cast<std::size_t>(r - 1)];
    std::vector<std::size_t> choice(cells.size(), 0);  // into MPMatchForms of each cell
    for (;;) {
        SlotCodes slots{};
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const auto R = static_cast<std::size_t>(cells[j]);
            const int k = t.MPMatchForms[R][choice[j]];
            const std::vector<std::string>& vars = t.MPRefVars[R][static_cast<std::size_t>(k - 1)];
            const auto base = static_cast<std::size_t>(kVarSlots * (cells[j] / 4));
            for (std::size_t v = 0; v < vars.size() && v < static_cast<std::size_t>(kVarSlots); ++v)
                slots[base + v] = slotCode(vars[v]);
        }
        combos.push_back(slots);

        // Next choice, the last expression cell turning fastest.
        std::size_t j = cells.size();
        while (j > 0 && ++choice[j - 1] == static_cast<std::size_t>(t.MPMatchCount[static_cast<std::size_t>(cells[j - 1])]))
            choice[--j] = 0;
        if (j == 0) break;
    }

    RowSlots& own = t.MPRowVars[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= n; ++c) {
        const std::vector<Index>& vars = s.MPVars[static_cast<std::size_t>(mpCellNumber(c, r))];
        for (std::size_t v = 0; v < vars.size() && v < static_cast<std::size_t>(kVarSlots); ++v)
            own[static_cast<std::size_t>(kVarSlots * (c - 1)) + v] = vars[v].str();
    }
}

}  // namespace

std::string mistakeText(int R)
{
    return arg(translate("MatrixCheck", "Ошибка: \r%1-й столбец\r%2-я строка"), {columnOf(R), rowOf(R)});
}

void MPNumbers(ExerciseState& s, std::string& text, int R, int& count)
{
    notation::IndexSplit split = notation::splitIndices(text);
    text = std::move(split.skeleton);
    count = static_cast<int>(split.indices.size()) + 1;
    if (R < 0 || R >= kMatrixEntries) return;
    std::vector<Index>& vars = s.MPVars[static_cast<std::size_t>(R)];
    vars.assign(split.indices.begin(), split.indices.end());
}

CheckResult checkMP(ExerciseState& s)
{
    for (auto& v : s.MPVars) v.clear();
    for (auto& k : s.MPSkeletons) k.clear();
    s.MPRowPattern = {};

    const int n = std::clamp(s.BaseInputCount, 0, kMaxInputs);
    const int cells = 4 * n;
    Tables t;

    for (int R = 0; R < cells; ++R)
        if (auto fault = checkCell(s, t, R)) return *fault;

    if (auto fault = sharedBetweenRows(s, cells)) return *fault;

    for (int r = 1; r <= kMPRowCount; ++r) buildCombinations(s, t, r, n);

    // Lists are compared whole: one that runs past the stored 30 entries
    // (a reference repeating a variable within an entry) equals no
    // student's row, whose lists never run past 30.
    for (int r = 1; r <= kMPRowCount; ++r) {
        const std::vector<int> own = equalityList(t.MPRowVars[static_cast<std::size_t>(r - 1)]);
        s.MPRowPattern[static_cast<std::size_t>(r - 1)] = storedList(own);
        const std::vector<SlotCodes>& combos = t.RowCombos[static_cast<std::size_t>(r - 1)];
        const bool built = std::any_of(combos.begin(), combos.end(),
                                       [&](const SlotCodes& combo) { return hasEqualityList(combo, own); });
        if (!built) return CheckResult::fault(1, r, {arg(translate("MatrixCheck", "Ошибка в %1-й строке"), {r})});
    }

    return CheckResult::success(translate("MatrixCheck", "Абсолютно верно"));
}

}  // namespace trig
