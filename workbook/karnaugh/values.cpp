// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/karnaugh/values.h"

#include <algorithm>
#include <vector>

#include "core/strings.h"

namespace trig {

namespace {

constexpr char kEnter = 13;

bool isConstant(char c) { return c == '0' || c == '1'; }
bool isAnswer(std::string_view t) { return t == "0" || t == "1"; }

// Maps 1..BaseInputCount, as 0-based map numbers, whatever the count holds.
int mapsInUse(const ExerciseState& s) { return std::clamp(s.BaseInputCount, 0, kMaxInputs); }

// The eight forms the completion evaluates, "o" standing for one constant,
// with the value each gives its constants in order.
struct Form {
    std::string_view pattern;
    bool (*value)(bool o1, bool o2, bool o3);
};
constexpr Form kForms[] = {
    {"oVo", [](bool o1, bool o2, bool) { return o1 && o2; }},
    {"o+o", [](bool o1, bool o2, bool) { return o1 || o2; }},
    {"oVoVo", [](bool o1, bool o2, bool o3) { return o1 && o2 && o3; }},
    {"o+o+o", [](bool o1, bool o2, bool o3) { return o1 || o2 || o3; }},
    {"oVo+o", [](bool o1, bool o2, bool o3) { return (o1 && o2) || o3; }},
    {"o+oVo", [](bool o1, bool o2, bool o3) { return o1 || (o2 && o3); }},
    {"oV(o+o)", [](bool o1, bool o2, bool o3) { return o1 && (o2 || o3); }},
    {"(o+o)Vo", [](bool o1, bool o2, bool o3) { return (o1 || o2) && o3; }},
};

// The value of `cell` when it is exactly `form`, every "o" a constant.
std::optional<bool> formValue(const Form& form, std::string_view cell)
{
    if (cell.size() != form.pattern.size()) return std::nullopt;
    bool o[3] = {false, false, false};
    int m = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (form.pattern[i] != 'o') {
            if (cell[i] != form.pattern[i]) return std::nullopt;
        } else if (isConstant(cell[i])) {
            o[m++] = cell[i] == '1';
        } else {
            return std::nullopt;
        }
    }
    return form.value(o[0], o[1], o[2]);
}

std::string constantText(bool v) { return v ? "1" : "0"; }

}  // namespace

std::string evaluateCell(std::string_view cell, bool& flag)
{
    if (cell.size() < 2) return std::string(cell);
    if (std::count_if(cell.begin(), cell.end(), isConstant) >= 2) flag = true;

    for (const Form& form : kForms)
        if (const std::optional<bool> v = formValue(form, cell)) return constantText(*v);
    // Only the whole cell in one form counts: a variable left over, or a
    // parenthesis off the form, must not be read by position.
    if (const std::optional<bool> v = evaluateConstants(cell)) return constantText(*v);
    return std::string(cell);
}

std::optional<bool> evaluateConstants(std::string_view expression)
{
    // One level per open parenthesis: the sum of its finished terms and the
    // product of the term being read.
    struct Level {
        bool sum = false;
        bool product = true;
    };
    std::vector<Level> levels(1);
    bool operandDue = true;
    for (const char c : expression) {
        Level& top = levels.back();
        if (operandDue) {
            if (isConstant(c)) {
                top.product = top.product && c == '1';
                operandDue = false;
            } else if (c == '(') {
                levels.push_back({});
            } else {
                return std::nullopt;
            }
        } else if (c == 'V') {
            operandDue = true;
        } else if (c == '+') {
            top.sum = top.sum || top.product;
            top.product = true;
            operandDue = true;
        } else if (c == ')' && levels.size() > 1) {
            const bool inner = top.sum || top.product;
            levels.pop_back();
            levels.back().product = levels.back().product && inner;
        } else {
            return std::nullopt;
        }
    }
    if (operandDue || levels.size() != 1) return std::nullopt;
    return levels.back().sum || levels.back().product;
}

Completion completeMaps(ExerciseState& s)
{
    Completion done;
    const int maps = mapsInUse(s);
    for (int k = 0; k < maps; ++k)
        for (auto& column : s.CrnAnswers[k])
            for (ShortString<kEntryCap>& cell : column) {
                if (cell.size() < 2) continue;
                const std::string value = evaluateCell(cell, done.wait);
                if (value != cell.str()) {
                    cell.assign(value);
                    done.changed[k] = true;
                }
            }

    // A variant number outside the table has nowhere to store; the cells are
    // evaluated all the same.
    const bool store = s.CurrentVariant >= 1 && s.CurrentVariant <= kMaxVariants;
    for (int k = 0; k < maps; ++k)
        for (int c = 0; c < kMapCols; ++c)
            for (int r = 0; r < kMapRows; ++r) {
                const ShortString<kEntryCap>& cell = s.CrnAnswers[k][c][r];
                if (cell.empty()) continue;
                if (!isAnswer(cell)) {
                    ++done.unevaluated;
                    continue;
                }
                if (store) s.VariantMaps[s.CurrentVariant - 1][k][c][r] = cell[0] - '0';
            }
    return done;
}

Edit1Answer Edit1KeyPress(ExerciseState& s, std::string_view text, char key)
{
    Edit1Answer answer;
    if (text.empty() || key != kEnter) return answer;
    if (!isAnswer(text)) {
        answer.kind = Edit1Answer::Refused;
        return answer;
    }

    const int count = std::min(s.FreeVarCount, kFreeVarCap);
    const int w = s.FreeVarIndex;
    if (w < 1 || w > count) return answer;  // nothing is being asked

    s.FreeVarValues[w - 1] = text;
    answer.kind = Edit1Answer::Answered;
    answer.entry = w;
    for (int i = w + 1; i <= count; ++i)
        if (!s.FreeVars[i - 1].empty()) {
            answer.next = i;
            s.FreeVarIndex = i;
            break;
        }
    return answer;
}

std::string substituteVariable(std::string_view cell, std::string_view index, char value)
{
    std::string t(cell);
    if (index.empty() || !std::all_of(index.begin(), index.end(), isDigit) || !isConstant(value)) return t;
    const char inverted = value == '0' ? '1' : '0';

    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != 'b' && t[i] != 'B') continue;
        const std::size_t end = i + 1 + index.size();  // just past the index
        if (t.compare(i + 1, index.size(), index) != 0) continue;
        if (end < t.size() && isDigit(t[end])) continue;  // a longer index

        const char letter = t[i];
        // The AND written by juxtaposition becomes V, once the letter that
        // marked the factor's start is gone.
        if (end < t.size() && (t[end] == '(' || t[end] == 'B' || t[end] == 'b')) t.insert(end, 1, 'V');
        if (i > 0 && (t[i - 1] == ')' || isDigit(t[i - 1]))) t.insert(i++, 1, 'V');
        t.replace(i, 1 + index.size(), 1, letter == 'b' ? value : inverted);
    }
    return t;
}

std::array<bool, kMaxInputs> substituteEntry(ExerciseState& s, int w)
{
    std::array<bool, kMaxInputs> changed{};
    if (w < 1 || w > std::min(s.FreeVarCount, kFreeVarCap)) return changed;
    const std::string entry = s.FreeVars[w - 1].str();
    const std::string value = s.FreeVarValues[w - 1].str();
    if (entry.empty() || !isAnswer(value)) return changed;

    const int maps = mapsInUse(s);
    for (int k = 0; k < maps; ++k)
        for (auto& column : s.CrnAnswers[k])
            for (ShortString<kEntryCap>& cell : column) {
                if (entry == "x") {
                    // The j-th "x" answered fills the j-th "x" cell: the
                    // earlier ones hold their values already.
                    if (cell == "x") {
                        cell = value;
                        changed[k] = true;
                        return changed;
                    }
                    continue;
                }
                // Stored as a short string: past 20 characters the tail is lost.
                const ShortString<kEntryCap> next = substituteVariable(cell, entry, value[0]);
                if (!(next == cell)) {
                    cell = next;
                    changed[k] = true;
                }
            }
    return changed;
}

bool startNewVariant(ExerciseState& s)
{
    s.VariantDone = false;
    s.ShownVariant = s.CurrentVariant;
    const int maps = mapsInUse(s);
    for (int k = 0; k < maps; ++k) s.CrnAnswers[k] = s.CrnRef[k];
    return !s.FreeVars[0].empty();
}

bool ComboBox1Change(ExerciseState& s, int itemIndex)
{
    const int variant = itemIndex + 1;
    if (itemIndex < 0 || variant > kMaxVariants) return false;
    s.ShownVariant = variant;
    s.FormulaIndex = 1;
    return true;
}

DrawPlan PBPaint(std::string_view name, int mark, int boxWidth, const TextWidth& width)
{
    if (name == "  ") return {};  // a missing input

    const int W = boxWidth;
    const std::string L(1, name.empty() ? ' ' : name[0]);
    const std::string trimmed = trimmedInputName(name);
    DrawPlan plan;
    if (trimmed.size() < 2) {
        if (!trimmed.empty()) plan.push_back({DrawOp::Text, (W - width(trimmed)) / 2, 0, trimmed});
    } else {
        const int x = (W - width(L)) / 2;
        // The star tucks one pixel further under the overhang of R.
        const int d = L == "R" ? 2 : 1;
        plan.push_back({DrawOp::Text, x, 0, L});
        plan.push_back({DrawOp::Star, x + width(L) - d, 4, {}});
    }
    // A mark outside 1..3 has no picture.
    if (mark >= 1 && mark <= 3) plan.push_back({DrawOp::Mark, (W - width(trimmed)) / 2 + width(L) + 2, 12, {}, mark});
    return plan;
}

}  // namespace trig
