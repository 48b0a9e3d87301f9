// SPDX-License-Identifier: GPL-3.0-or-later
// The map check of input functions, the formula editor and the ordering of
// terms on arbitrary formulas and maps. Input: a byte choosing the
// synthesised inputs (a shipped exercise's letters, or, with the high bit
// set, its low bits as n and the next three bytes as letters), sixteen map
// cells (each byte mod 3), then the formula; the formula is also typed key
// by key into the editor of that exercise. A formula that passes is a
// constant on a map of that value or a sum of recognised terms; the
// constants stand only alone in the editor's line.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_common.h"
#include "workbook/functions/carno_check.h"
#include "workbook/functions/editor.h"
#include "workbook/functions/grafanlzr.h"

namespace {

using namespace trig;

void checkOrderings(ExerciseState& s, std::string_view formula)
{
    listOrderings(s, formula);
    const int terms = static_cast<int>(std::count(formula.begin(), formula.end(), '+')) + 1;
    constexpr int kFactorial[] = {1, 1, 2, 6, 24, 120};
    FUZZ_EXPECT(s.OrderingCount == (terms <= 5 ? kFactorial[terms] : 1));
    FUZZ_EXPECT(isListedOrdering(s, formula));
    for (int i = 0; i < s.OrderingCount; ++i) FUZZ_EXPECT(s.TermOrderings[i].size() == formula.size());
}

void checkRectangles(std::string_view formula, int n, std::string_view letters)
{
    std::size_t pos = 0;
    while (pos <= formula.size()) {
        const std::size_t plus = std::min(formula.find('+', pos), formula.size());
        const TermLiteralSlots lit = termLiterals(formula.substr(pos, plus - pos), n, letters);
        for (const MapRect& r : termRectangles(lit, n)) {
            FUZZ_EXPECT(r.firstCol >= 1 && r.firstCol <= r.lastCol && r.lastCol <= kMapCols);
            FUZZ_EXPECT(r.firstRow >= 1 && r.firstRow <= r.lastRow && r.lastRow <= kMapRows);
        }
        pos = plus + 1;
    }
}

// What passes the check: a constant on a map of that value, or terms that
// are all recognised.
void checkPassed(std::string_view formula, const MapValues& map, int n, std::string_view letters)
{
    if (!mapCheck(formula, map, n, letters)) return;
    bool one = false, zero = false;
    for (const auto& column : map)
        for (const std::int32_t v : column) {
            one = one || v == 1;
            zero = zero || v == 0;
        }
    if (formula == "1") FUZZ_EXPECT(!zero);
    if (formula == kZeroFormula) FUZZ_EXPECT(!one);
    if (formula == "1" || formula == kZeroFormula) return;
    std::size_t pos = 0;
    while (pos <= formula.size()) {
        const std::size_t plus = std::min(formula.find('+', pos), formula.size());
        FUZZ_EXPECT(!termRectangles(termLiterals(formula.substr(pos, plus - pos), n, letters), n).empty());
        pos = plus + 1;
    }
}

void edit(ExerciseState s, const MapValues& map, std::string_view formula)
{
    for (int v = 0; v < kMaxVariants; ++v)
        for (int k = 0; k < kMaxInputs; ++k) s.VariantMaps[v][k] = map;
    for (const char key : formula) {
        const FormulaKey k = DrawGrid1KeyPress(s, key);
        const std::string& typed = shownFormula(s);
        FUZZ_EXPECT(typed.size() <= static_cast<std::size_t>(kMaxFormula));
        // The constants stand only as a whole formula.
        if (typed.find_first_of("01") != std::string::npos) FUZZ_EXPECT(typed.size() == 1);
        if (k == FormulaKey::Submitted && submitFormula(s) != Submission::Refused) (void)acceptFormula(s);
        (void)dgOutputCode(s, fuzz::textWidth);
        for (int grid = 1; grid <= kMaxInputs; ++grid) selectFormulaToDraw(s, grid);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(fuzz::bytes(data, size));
    const std::uint8_t pick = in.byte();
    const ExerciseState& s = fuzz::exercise(pick);
    int n = s.SynthInputCount;
    std::string letters = inputLetters(s);
    if (pick & 0x80) {
        n = pick % 5;
        letters = std::string(in.take(3));
    }
    MapValues map{};
    for (auto& column : map)
        for (auto& cell : column) cell = in.byte() % 3;
    const std::string formula(in.rest());

    (void)formulaSyntaxOk(formula);
    checkPassed(formula, map, n, letters);
    checkRectangles(formula, n, letters);
    ExerciseState scratch;
    checkOrderings(scratch, formula);
    edit(s, map, formula);
    return 0;
}
