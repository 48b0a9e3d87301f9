// SPDX-License-Identifier: GPL-3.0-or-later
// The Karnaugh maps typed, checked, given values and evaluated. Input: a
// byte choosing what runs (mod 3), then
//   0: a cell to evaluate;
//   1: an index (up to the first newline), a value byte, then a cell in
//      which the variable of that index takes the value;
//   2: a shipped exercise (a byte) whose matrix and coded table were
//      accepted, a byte (odd: the maps typed key by key from the rest up to
//      a zero byte; even: the right maps), then the answers to the free
//      variables, one byte each.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "tests/fuzz/fuzz_common.h"
#include "workbook/karnaugh/layout.h"
#include "workbook/karnaugh/maps.h"
#include "workbook/karnaugh/values.h"

namespace {

using namespace trig;

// The value of constants under V (binding first) and +, with parentheses,
// by descent: an independent reading for the evaluator to agree with.
class Reference {
public:
    explicit Reference(std::string_view e) : e_(e) {}
    std::optional<bool> value()
    {
        const std::optional<bool> v = sum();
        if (!v || at_ != e_.size()) return std::nullopt;
        return v;
    }

private:
    std::optional<bool> sum()
    {
        std::optional<bool> v = product();
        while (v && eat('+')) {
            const std::optional<bool> w = product();
            if (!w) return std::nullopt;
            v = *v || *w;
        }
        return v;
    }
    std::optional<bool> product()
    {
        std::optional<bool> v = factor();
        while (v && eat('V')) {
            const std::optional<bool> w = factor();
            if (!w) return std::nullopt;
            v = *v && *w;
        }
        return v;
    }
    std::optional<bool> factor()
    {
        if (eat('0')) return false;
        if (eat('1')) return true;
        if (!eat('(')) return std::nullopt;
        const std::optional<bool> v = sum();
        if (!v || !eat(')')) return std::nullopt;
        return v;
    }
    bool eat(char c)
    {
        if (at_ < e_.size() && e_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    std::string_view e_;
    std::size_t at_ = 0;
};

void evaluate(std::string_view cell)
{
    const std::optional<bool> ref = Reference(cell).value();
    FUZZ_EXPECT(evaluateConstants(cell) == ref);
    bool flag = false;
    const std::string out = evaluateCell(cell, flag);
    if (cell.size() < 2) FUZZ_EXPECT(out == cell);
    else FUZZ_EXPECT(out == (ref ? std::string(*ref ? "1" : "0") : std::string(cell)));
}

void substitute(fuzz::Input& in)
{
    const auto lines = in.lines(1);
    const std::string index = lines.empty() ? std::string() : lines[0];
    const char value = static_cast<char>(in.byte());
    const std::string_view cell = in.rest();
    const std::string out = substituteVariable(cell, index, value);
    if (cell.find_first_of("bB") == std::string_view::npos) FUZZ_EXPECT(out == cell);
}

const std::vector<ExerciseState>& accepted()
{
    static const std::vector<ExerciseState> all = [] {
        std::vector<ExerciseState> out;
        for (const auto& s : fuzz::shippedExercises()) out.push_back(fuzz::withAcceptedTable(s));
        return out;
    }();
    return all;
}

void drawMaps(ExerciseState& s)
{
    const CrnGeometry g = PreparationDGCrn(s);
    const CellRect rect{0, 0, 150, 25};
    for (int map = 1; map <= s.BaseInputCount; ++map)
        for (int col = 0; col < g.cols; ++col)
            for (int row = 0; row < g.rows; ++row) (void)dgCrnDraw(s, col, row, rect, map, fuzz::textWidth);
    for (int k = 0; k < kMaxInputs; ++k)
        (void)PBPaint(s.CurrentTrigger.BaseInputs[k].str(), s.BaseInputMarks[k], 40, fuzz::textWidth);
}

void mapsOfExercise(fuzz::Input& in)
{
    const auto& all = accepted();
    ExerciseState s = all[in.byte() % all.size()];
    const bool typed = in.byte() % 2 == 1;
    enterKarnaughStage(s);
    const CrnGeometry g = PreparationDGCrn(s);

    (void)checkCrn(s);  // builds the reference maps
    if (typed) {
        int map = 1, col = 1, row = 2;
        for (std::uint8_t key = in.byte(); key != 0; key = in.byte()) {
            if (key == '\t') map = map % s.BaseInputCount + 1;
            else (void)dgCrnKeyPress(s, map, col, row, g.cols, g.rows, static_cast<char>(key));
            FUZZ_EXPECT(col >= 1 && col < g.cols && row >= 2 && row < g.rows);
        }
    } else {
        s.CrnAnswers = s.CrnRef;
    }
    const CheckResult c = checkCrn(s);
    if (!typed) FUZZ_EXPECT(c.accepted);
    drawMaps(s);
    if (!c.accepted) return;

    // Every free variable answered in turn, then the maps completed.
    for (int round = 0; round < 2; ++round) {
        bool allAnswered = !listFreeVariables(s);
        while (!allAnswered && !in.empty()) {
            const char answer[2] = {static_cast<char>(in.byte()), '\0'};
            const Edit1Answer a = Edit1KeyPress(s, answer, 13);
            (void)freeVarPrompt(s, s.FreeVarIndex);
            if (a.kind != Edit1Answer::Answered) continue;
            (void)substituteEntry(s, a.entry);
            allAnswered = a.next == 0;
        }
        const Completion done = completeMaps(s);
        // With every free variable given a value each cell of the maps is a constant.
        if (allAnswered) FUZZ_EXPECT(done.unevaluated == 0);
        drawMaps(s);
        ++s.CurrentVariant;
        (void)startNewVariant(s);
        (void)ComboBox1Change(s, in.byte() % (kMaxVariants + 2) - 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(fuzz::bytes(data, size));
    switch (in.byte() % 3) {
    case 0: evaluate(in.rest()); break;
    case 1: substitute(in); break;
    default: mapsOfExercise(in); break;
    }
    return 0;
}
