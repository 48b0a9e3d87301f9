// SPDX-License-Identifier: GPL-3.0-or-later
// Each stage handler's own work on its worst case, dialogs and waits left
// out: the shipped exercise with the largest tables typed right, and, where
// the catalogue has no case as long as the rules allow, the longest one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "bench/stages/shipped.h"
#include "core/exercise_name.h"
#include "workbook/functions/carno_check.h"
#include "workbook/functions/editor.h"
#include "workbook/functions/optimality.h"

namespace {

const int kLargest = shipped::largest();

// Five minterms of three inputs and the state, each as four literals (lower
// case direct, upper case inverted): 24 characters, the longest formula of
// distinct full terms that fits kMaxFormula.
std::string minterms(const std::string& letters, const int (&cells)[5])
{
    std::string f;
    for (int cell : cells) {
        if (!f.empty()) f += '+';
        for (int v = 0; v < 4; ++v) {
            const char c = v < 3 ? letters[static_cast<std::size_t>(v)] : 'q';
            const bool direct = (cell >> (3 - v)) & 1;
            f += direct ? static_cast<char>(std::tolower(c)) : static_cast<char>(std::toupper(c));
        }
    }
    return f;
}

// The map on which every term of `formula` is a rectangle of ones.
trig::MapValues mapOf(const std::string& formula, int n, const std::string& letters)
{
    trig::MapValues map{};
    for (auto& column : map) column.fill(2);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) map[c][r] = 0;
    std::size_t start = 0;
    while (start <= formula.size()) {
        const std::size_t plus = std::min(formula.find('+', start), formula.size());
        const std::string term = formula.substr(start, plus - start);
        for (const trig::MapRect& m : trig::termRectangles(trig::termLiterals(term, n, letters), n))
            for (int c = m.firstCol; c <= m.lastCol; ++c)
                for (int r = m.firstRow; r <= m.lastRow; ++r) map[c - 1][r - 1] = 1;
        start = plus + 1;
    }
    return map;
}

// The terms of `formula` in reverse order: the last ordering listed.
std::string reversedTerms(const std::string& formula)
{
    std::vector<std::string> terms;
    std::size_t start = 0;
    for (std::size_t plus; (plus = formula.find('+', start)) != std::string::npos; start = plus + 1)
        terms.push_back(formula.substr(start, plus - start));
    terms.push_back(formula.substr(start));
    std::string out;
    for (auto t = terms.rbegin(); t != terms.rend(); ++t) out += (out.empty() ? "" : "+") + *t;
    return out;
}

void BM_CheckPTP(benchmark::State& state)
{
    const trig::ExerciseState s = shipped::atPtpCheck(kLargest);
    if (!trig::checkPTP(s).accepted) return state.SkipWithError("stage 1 not accepted");
    for (auto _ : state) benchmark::DoNotOptimize(trig::checkPTP(s));
    state.SetLabel(trig::exerciseName(s.CurrentTrigger));
}
BENCHMARK(BM_CheckPTP)->Unit(benchmark::kMicrosecond);

// BitBtn4's state work: the map check, then the free variables listed.
void BM_CheckCrnAndListFreeVariables(benchmark::State& state)
{
    trig::ExerciseState s = shipped::atMapCheck(kLargest);
    if (!trig::checkCrn(s).accepted) return state.SkipWithError("the maps are not accepted");
    for (auto _ : state) {
        benchmark::DoNotOptimize(trig::checkCrn(s));
        benchmark::DoNotOptimize(trig::listFreeVariables(s));
    }
    state.SetLabel(trig::exerciseName(s.CurrentTrigger) + ", " + std::to_string(s.FreeVarCount) + " entries");
}
BENCHMARK(BM_CheckCrnAndListFreeVariables)->Unit(benchmark::kMicrosecond);

// One Edit1 answer substituted: the entry whose variable is in most cells.
void BM_SubstituteEntry(benchmark::State& state)
{
    const trig::ExerciseState start = shipped::atFreeVariables(kLargest);
    int worst = 0;
    std::size_t worstUses = 0;
    for (int i = 1; i <= start.FreeVarCount; ++i) {
        if (start.FreeVars[i - 1].empty()) continue;
        std::size_t uses = 0;
        for (const auto& map : start.CrnAnswers)
            for (const auto& column : map)
                for (const auto& cell : column) uses += cell.str().find(start.FreeVars[i - 1].str()) != std::string::npos;
        if (uses >= worstUses) worst = i, worstUses = uses;
    }
    if (worst == 0) return state.SkipWithError("no free variable");
    trig::ExerciseState s = start;
    for (auto _ : state) {
        state.PauseTiming();
        s = start;
        s.FreeVarValues[worst - 1] = "1";
        state.ResumeTiming();
        benchmark::DoNotOptimize(trig::substituteEntry(s, worst));
    }
    state.SetLabel("entry " + std::to_string(worst) + " of " + std::to_string(start.FreeVarCount));
}
BENCHMARK(BM_SubstituteEntry)->Unit(benchmark::kMicrosecond);

// The completion after the last answer: every cell of every map evaluated
// and the variant stored.
void BM_CompleteMaps(benchmark::State& state)
{
    trig::ExerciseState start = shipped::atFreeVariables(kLargest);
    for (int i = 1; i <= start.FreeVarCount; ++i) {
        if (start.FreeVars[i - 1].empty()) continue;
        start.FreeVarValues[i - 1] = "1";
        trig::substituteEntry(start, i);
    }
    trig::ExerciseState s = start;
    for (auto _ : state) {
        state.PauseTiming();
        s = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(trig::completeMaps(s));
    }
}
BENCHMARK(BM_CompleteMaps)->Unit(benchmark::kMicrosecond);

// A cell in each of the eight forms, then the longest expression of
// constants a cell holds.
void BM_EvaluateCell(benchmark::State& state)
{
    const std::vector<std::string> cells = {"1V0", "0+1", "1V1V0", "0+0+1", "1V0+1", "0+1V1", "1V(0+1)", "(1+0)V1",
                                            "(1+0)V(0+1)V1+0V1+1"};
    for (auto _ : state) {
        bool flag = false;
        for (const std::string& c : cells) benchmark::DoNotOptimize(trig::evaluateCell(c, flag));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}
BENCHMARK(BM_EvaluateCell)->Unit(benchmark::kMicrosecond);

// The check of a formula against its map (CheckCarno and the rest), on the
// longest formula that passes every step.
void BM_MapCheck(benchmark::State& state)
{
    const trig::ExerciseState s = shipped::setUp(kLargest);
    const std::string letters = trig::inputLetters(s);
    const int n = s.SynthInputCount;
    if (n != 3) return state.SkipWithError("the largest exercise has fewer than three inputs");
    const std::string formula = minterms(letters, {0, 3, 5, 10, 14});
    const trig::MapValues map = mapOf(formula, n, letters);
    if (!trig::mapCheck(formula, map, n, letters)) return state.SkipWithError("the formula does not pass");
    for (auto _ : state) benchmark::DoNotOptimize(trig::mapCheck(formula, map, n, letters));
    state.SetLabel(formula);
}
BENCHMARK(BM_MapCheck)->Unit(benchmark::kMicrosecond);

// A formula submitted with Enter: the optimal function's 120 orderings
// listed and searched, then the map check passed.
void BM_SubmitFormulaByMap(benchmark::State& state)
{
    trig::ExerciseState s = shipped::setUp(kLargest);
    const std::string letters = trig::inputLetters(s);
    if (s.SynthInputCount != 3) return state.SkipWithError("the largest exercise has fewer than three inputs");
    const std::string typed = minterms(letters, {0, 3, 5, 10, 14});
    s.CurrentTrigger.OptimalFunctions[0] = minterms(letters, {1, 2, 4, 8, 15});
    s.ShownVariant = 1;
    s.FormulaIndex = 1;
    s.VariantMaps[0][0] = mapOf(typed, 3, letters);
    s.VariantFormulas[0][0] = typed;
    if (trig::submitFormula(s) != trig::Submission::ByMap) return state.SkipWithError("not accepted by its map");
    for (auto _ : state) benchmark::DoNotOptimize(trig::submitFormula(s));
}
BENCHMARK(BM_SubmitFormulaByMap)->Unit(benchmark::kMicrosecond);

// "Оптимальный" on three five-term functions, each typed in the last of its
// 120 orderings; then on the shipped exercise with the most orderings.
void BM_OptimalityFiveTermsEach(benchmark::State& state)
{
    trig::ExerciseState s = shipped::setUp(kLargest);
    const std::string letters = trig::inputLetters(s);
    if (s.SynthInputCount != 3 || s.BaseInputCount != 3) return state.SkipWithError("not a three-input exercise");
    const int cells[3][5] = {{0, 3, 5, 10, 14}, {1, 2, 4, 8, 15}, {6, 7, 9, 11, 12}};
    s.ShownVariant = 1;
    for (int i = 0; i < 3; ++i) {
        const std::string f = minterms(letters, cells[i]);
        s.CurrentTrigger.OptimalFunctions[i] = f;
        s.VariantFormulas[0][i] = reversedTerms(f);
    }
    if (!trig::isOptimalVariant(s)) return state.SkipWithError("not judged optimal");
    for (auto _ : state) benchmark::DoNotOptimize(trig::isOptimalVariant(s));
}
BENCHMARK(BM_OptimalityFiveTermsEach)->Unit(benchmark::kMicrosecond);

void BM_OptimalityShipped(benchmark::State& state)
{
    trig::ExerciseState s = shipped::setUp(shipped::mostOrderings());
    s.ShownVariant = 1;
    for (int i = 0; i < s.BaseInputCount; ++i)
        s.VariantFormulas[0][i] = reversedTerms(s.CurrentTrigger.OptimalFunctions[i].str());
    if (!trig::isOptimalVariant(s)) return state.SkipWithError("not judged optimal");
    for (auto _ : state) benchmark::DoNotOptimize(trig::isOptimalVariant(s));
    state.SetLabel(trig::exerciseName(s.CurrentTrigger));
}
BENCHMARK(BM_OptimalityShipped)->Unit(benchmark::kMicrosecond);

}  // namespace
