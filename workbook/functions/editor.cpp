// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/editor.h"

#include <algorithm>

#include "core/text.h"
#include "workbook/functions/carno_check.h"
#include "workbook/functions/grafanlzr.h"

namespace trig {

namespace {

// Builds a formula one key at a time, judges it, moves on to the next input and lays a formula out
// for drawing. DrawGrid1KeyPress edits the text handed out by shownFormula until it returns
// Submitted; submitFormula then judges that text, and acceptFormula, which checks nothing itself,
// may follow only when the result is not Refused. ShownVariant and FormulaIndex, both counted from
// 1, pick the formula, and drawing shares them: selectFormulaToDraw may move FormulaIndex before
// dgOutputCode reads it.
constexpr char kBackspace = 8;
constexpr char kEnter = 13;

// Case conversions of the formula notation touch only A to Z.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
char toUpper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char toLower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

bool validVariant(int v) { return v >= 1 && v <= kMaxVariants; }
bool validInput(int i) { return i >= 1 && i <= kMaxInputs; }

int synthInputs(const ExerciseState& s) { return std::clamp(s.SynthInputCount, 0, kMaxInputs); }
int baseInputs(const ExerciseState& s) { return std::clamp(s.BaseInputCount, 0, kMaxInputs); }

// The constants 0 and 1 stand only as a whole formula.
bool isConstantKey(char key) { return key == '0' || key == '1'; }
bool isConstantFormula(const std::string& S) { return S == "0" || S == "1"; }

// Whether the formula line takes `key` at all.
bool isAllowedKey(const ExerciseState& s, char key)
{
    if (key == kBackspace || key == kEnter || key == '+' || isConstantKey(key) || key == 'Q' || key == 'q') return true;
    for (const char letter : inputLetters(s))
        if (key == letter || key == toLower(letter)) return true;
    return false;
}

}  // namespace

// dgOutputCode turns a position in this string back into an input number, so the letters must stay
// in the order of SynthInputs.
std::string inputLetters(const ExerciseState& s)
{
    std::string letters;
    for (int j = 0; j < synthInputs(s); ++j) letters += inputLetter(s.CurrentTrigger.SynthInputs[j]);
    return letters;
}

// Callers change the stored formula through this reference. It follows the indices as they are at
// the call, so one kept across a change of FormulaIndex still names the previous input's formula.
std::string& shownFormula(ExerciseState& s)
{
    if (validVariant(s.ShownVariant) && validInput(s.FormulaIndex))
        return s.VariantFormulas[s.ShownVariant - 1][s.FormulaIndex - 1];
    // Nowhere to type: whatever was put here last time is dropped.
    static std::string scratch;
    scratch.clear();
    return scratch;
}

FormulaKey DrawGrid1KeyPress(ExerciseState& s, char key)
{
    std::string& S = shownFormula(s);
    if (!S.empty() && isConstantKey(key)) return FormulaKey::Ignored;
    if (isConstantFormula(S) && key != kBackspace && key != kEnter) return FormulaKey::Ignored;
    if (!isAllowedKey(s, key)) return FormulaKey::Ignored;
    // Backspace on an empty line removes nothing but still ends as Edited.
    if (key == kBackspace && !S.empty()) S.pop_back();
    // A full line refuses more characters, yet Backspace must still shorten it and Enter submit
    // it.
    if (S.size() >= static_cast<std::size_t>(kMaxFormula) && key != kBackspace && key != kEnter)
        return FormulaKey::Ignored;
    // Backspace and Enter fail all these tests, so neither control character gets into the
    // formula.
    if (key == '+' || isConstantKey(key) || isUpper(key) || isLower(key)) S += key;
    if (key != kEnter || S.empty()) return FormulaKey::Edited;
    return FormulaKey::Submitted;
}

Submission submitFormula(ExerciseState& s)
{
    // Without a formula or a map to check it against nothing is accepted.
    if (!validVariant(s.ShownVariant) || !validInput(s.FormulaIndex)) return Submission::Refused;
    std::string& S = shownFormula(s);
    if (S.empty()) return Submission::Refused;

    // Refills the shared list that isListedOrdering searches, so it has to run first. An empty
    // catalogue function lists one empty entry, which cannot match because S is not empty here.
    listOrderings(s, s.CurrentTrigger.OptimalFunctions[s.FormulaIndex - 1]);
    if (S != kZeroFormula && isListedOrdering(s, S)) return Submission::ByOrdering;

    const MapValues& map = s.VariantMaps[s.ShownVariant - 1][s.FormulaIndex - 1];
    if (mapCheck(S, map, synthInputs(s), inputLetters(s))) return Submission::ByMap;
    return Submission::Refused;
}

Acceptance acceptFormula(ExerciseState& s)
{
    Acceptance done;
    if (s.FormulaIndex < baseInputs(s)) {
        ++s.FormulaIndex;
        s.FormulaInputNo = s.FormulaIndex;
        s.FormulaInputName = s.CurrentTrigger.BaseInputs[s.FormulaIndex - 1];
        return done;
    }

    s.VariantDone = true;
    s.FormulaIndex = 1;
    s.FormulaInputNo = 1;
    s.FormulaInputName = s.CurrentTrigger.BaseInputs[0];
    // The counter moves on before the caption is made, hence the - 1 below: finishing variant 2
    // sets it to 3 and names the item with 2. Finishing number kMaxVariants leaves it one above
    // the limit, which turns addEnabled off.
    ++s.CurrentVariant;
    done.variantDone = true;
    done.addEnabled = s.CurrentVariant <= kMaxVariants;
    done.item = arg(translate("Functions", "Вариант %1"), {static_cast<long long>(s.CurrentVariant - 1)});
    return done;
}

void selectFormulaToDraw(ExerciseState& s, int grid)
{
    // While a variant is being typed, grid 1 leaves FormulaIndex alone, because it then names the
    // input being typed.
    if (grid == 1 && s.VariantDone) s.FormulaIndex = 1;
    if (grid == 2 || grid == 3) s.FormulaIndex = grid;
}

DrawPlan dgOutputCode(const ExerciseState& s, const TextWidth& width)
{
    DrawPlan plan;
    if (!validVariant(s.ShownVariant) || !validInput(s.FormulaIndex)) return plan;
    const std::string& formula = s.VariantFormulas[s.ShownVariant - 1][s.FormulaIndex - 1];
    const std::string letters = inputLetters(s);

    // English textbooks write a sum of products with +, as the student types it.
    const char* const orSign = isRussian() ? "v" : "+";
    int x = 4;
    for (const char c : formula) {
        const std::size_t found = letters.find(toUpper(c));
        const int j = found == std::string::npos ? 0 : static_cast<int>(found) + 1;
        // The star tucks one pixel further under the overhang of R.
        const int d = j != 0 && letters[j - 1] == 'R' ? 2 : 1;

        if (c == '+') {
            plan.push_back({DrawOp::Text, x + 1, 1, orSign});
            x += width("+");
        } else if (c == '0' || c == '1' || isLower(c)) {
            const std::string upper(1, toUpper(c));
            plan.push_back({DrawOp::Text, x, 1, upper});
            x += width(upper);
        } else if (isUpper(c)) {
            const std::string letter(1, c);
            const int w = width(letter);
            plan.push_back({DrawOp::Text, x, 1, letter});
            x += w;
            // The bar is 9 pixels wide: centred over a wider letter.
            plan.push_back({DrawOp::Bar, w <= 9 ? x - w : x - w + (w - 9) / 2, 2, {}});
        }
        if (j == 0) continue;

        // A literal carries its input's name: the star of an inverted input,
        // then the subscript of its mark (a mark outside 1..3 has no picture).
        int h = 0;
        if (isInverted(s.CurrentTrigger.SynthInputs[j - 1])) {
            plan.push_back({DrawOp::Star, x - d, 5, {}});
            x += 4;
            h = 4;
        }
        const int m = s.SynthInputMarks[j - 1];
        if (m >= 1 && m <= 3) {
            plan.push_back({DrawOp::Mark, x + 1 - h, 13, {}, m});
            x += (m == 2 ? 6 : 7) - h;
        }
    }
    return plan;
}

}  // namespace trig
