// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/karnaugh/layout.h"

#include <string>

#include "core/text.h"

namespace trig {

namespace {

// A name counts as blank when nothing is left of it after trimming, so a missing input stored as
// spaces is blank too.
bool blank(const InputName& name) { return trimmedInputName(name).empty(); }

DrawOp text(int x, int y, std::string t) { return {DrawOp::Text, x, y, std::move(t), 0}; }

// A mark outside 1..3 has no picture.
void pushMark(DrawPlan& plan, int x, int y, int m)
{
    if (m >= 1 && m <= 3) plan.push_back({DrawOp::Mark, x, y, {}, m});
}

}  // namespace

// The sizes follow the input names, while the drawing and the spoken text go by SynthInputCount,
// so the two must agree. Both counts include the code cells: 3 columns are column 0 plus two data
// columns, and 4 rows are rows 0 and 1 plus two data rows.
CrnGeometry PreparationDGCrn(const ExerciseState& s)
{
    const InputGroup& in = s.CurrentTrigger.SynthInputs;
    CrnGeometry g;
    g.cols = blank(in[2]) ? 3 : 5;
    // The panel spans the data columns alone: 2 * 150 + 1 = 301 or 4 * 150 + 3 = 603.
    g.panelWidth = blank(in[2]) ? 301 : 603;
    // Gives 377 for 3 columns and 679 for 5; the height below comes to 104 or 154.
    g.width = (g.cols - 1) * 151 + 75;
    g.rows = blank(in[1]) ? 4 : 6;
    g.height = g.rows * 25 + 4;
    return g;
}

void enterKarnaughStage(ExerciseState& s)
{
    s.HeaderMarks = s.SynthInputMarks;
    for (int k = 0; k < kMaxInputs; ++k)
        for (int c = 0; c < kMapCols; ++c)
            for (int r = 0; r < kMapRows; ++r) {
                // Cells beyond the current map are emptied as well. checkCrn fills CrnRef and
                // CrnVars only for cells the map has, yet compares every cell, and
                // listFreeVariables walks every slot; leftovers from a larger map would fail the
                // check or be asked as variables.
                s.CrnAnswers[k][c][r].clear();
                s.CrnRef[k][c][r].clear();
                for (Index& slot : s.CrnVars[k][c][r]) slot.clear();
            }
    for (auto& v : s.FreeVarValues) v.clear();
    // 2 means no value: completeMaps writes only 0 or 1 and skips empty or unevaluated cells, so
    // those keep what is set here.
    for (VariantMap& variant : s.VariantMaps)
        for (auto& map : variant)
            for (auto& column : map) column.fill(2);
    s.CurrentVariant = 1;
    s.ShownVariant = 1;
}

// The state is not const because the corner cell may update HeaderInput and HeaderMarks. The
// corner is also drawn before the input count is tested, so it appears even when that count fits
// no map.
DrawPlan dgCrnDraw(ExerciseState& s, int col, int row, const CellRect& rect, int map, const TextWidth& width)
{
    if (col == 0 && row == 1) return OutputDGHeadL(s, rect, width);

    const int n = s.SynthInputCount;
    if (!validMapInputs(n)) return {};
    auto centred = [&](const std::string& t) {
        return DrawPlan{text(rect.left + (rect.width() - width(t)) / 2, rect.top, t)};
    };

    if (row == 1 && col >= 1 && col <= mapColumns(n)) return centred(grayText(col - 1, mapColumnBits(n)));
    if (col == 0 && row >= 2 && row - 2 < mapRows(n)) return centred(grayText(row - 2, mapRowBits(n)));
    // A table row of 0 means the map lacks this cell; dgCrnKeyPress uses the same test to refuse
    // typing there.
    if (crnTableRow(n, col, row) != 0) return CrnAboveLine(s, rect, col, row, map, width);
    return {};
}

DrawPlan OutputDGHeadL(ExerciseState& s, const CellRect& rect, const TextWidth& width)
{
    const InputName& in1 = s.CurrentTrigger.SynthInputs[0];
    const InputName& in2 = s.CurrentTrigger.SynthInputs[1];

    // With one row variable the shared header drawing does the work from HeaderInput and
    // HeaderMarks, so both are set first. The two-name path below leaves them alone and reads
    // SynthInputMarks directly.
    if (blank(in2)) {
        s.HeaderInput = 1;
        s.HeaderMarks[0] = s.SynthInputMarks[0];
        return OutputDGHead(rect, 0, in1.str(), s.HeaderMarks, s.HeaderInput, width);
    }

    const std::string L1(1, inputLetter(in1)), L2(1, inputLetter(in2));
    // The star tucks one pixel further under the overhang of R.
    const int d1 = L1 == "R" ? 2 : 1, d2 = L2 == "R" ? 2 : 1;
    const std::string T = L1 + " " + L2;
    const int w = width(T);
    // The pair sits 4 pixels left of centre: in a cell 70 wide, names 30 wide start at 20 - 4 =
    // 16. Stars and marks are measured from X and move with it.
    const int X = rect.left + (rect.width() - w) / 2 - 4;

    DrawPlan plan{text(X, rect.top, T)};
    if (isInverted(in1)) plan.push_back({DrawOp::Star, X + width(L1) - d1, rect.top + 4, {}, 0});
    if (isInverted(in2)) plan.push_back({DrawOp::Star, X + w - d2, rect.top + 4, {}, 0});
    pushMark(plan, X + width(L1), rect.top + 12, s.SynthInputMarks[0]);
    pushMark(plan, X + w, rect.top + 12, s.SynthInputMarks[1]);
    return plan;
}

DrawPlan OutputDGCrnHeadT(const ExerciseState& s, int boxWidth, const TextWidth& width)
{
    const InputName& in3 = s.CurrentTrigger.SynthInputs[2];
    const std::string L3(1, inputLetter(in3));
    // Here R pushes the star one pixel right, whereas in the corner cell it pulls the star left.
    const int e = L3 == "R" ? 1 : 0;
    const int W = boxWidth;
    // Where the letter starts when it carries the star; the mark is placed from it.
    const int starredX = (W - width(L3 + " Q(t)") - 4) / 2;

    DrawPlan plan;
    // Two characters left after trimming mean the letter carries a star. Letter, star and " Q(t)"
    // are then placed separately, with 4 pixels kept for the star.
    if (trimmedInputName(in3).size() == 2) {
        const int X = starredX;
        plan.push_back(text(X, 1, L3));
        plan.push_back({DrawOp::Star, X + width(L3) + e, 4, {}, 0});
        plan.push_back(text(X + width(L3) + 4 + e, 0, " Q(t)"));
    } else {
        const bool none = L3 == " ";
        const int X = (W - width(none ? std::string("Q(t)") : L3 + " Q(t)")) / 2;
        const std::string letter = trimmedInputName(L3);
        if (!letter.empty()) plan.push_back(text(X, 1, letter));
        if (none) plan.push_back(text(X + width(" "), 0, "Q(t)"));
        else plan.push_back(text(X + width(L3), 0, " Q(t)"));
    }
    pushMark(plan, starredX + width(L3), 13, s.SynthInputMarks[2]);
    return plan;
}

DrawPlan CrnAboveLine(const ExerciseState& s, const CellRect& rect, int col, int row, int map,
                      const TextWidth& width)
{
    // These limits only protect the array indices; whether the cell belongs to the current map is
    // decided in dgCrnDraw. Map 1, column 1, row 2 is element [0][0][0].
    if (map < 1 || map > kMaxInputs || col < 1 || col > kMapCols || row < 2 || row - 2 >= kMapRows) return {};
    return expressionPlan(rect, s.CrnAnswers[map - 1][col - 1][row - 2].str(), kKarnaughCellStyle, width);
}

namespace {

std::string spokenNames(const ExerciseState& s, int first, int count)
{
    std::string t;
    for (int k = first; k < first + count; ++k) {
        if (!t.empty()) t += ' ';
        t += spokenInput(s.CurrentTrigger.SynthInputs[k], s.SynthInputMarks[k]);
    }
    return t;
}

// The variables of the rows ("J K") and of the columns ("Q(t)", "C Q(t)").
std::string rowVariables(const ExerciseState& s)
{
    // One row bit means input 1 alone codes the rows; otherwise inputs 1 and 2 do.
    return spokenNames(s, 0, mapRowBits(s.SynthInputCount) == 1 ? 1 : 2);
}

std::string colVariables(const ExerciseState& s)
{
    return s.SynthInputCount == 3 ? spokenNames(s, 2, 1) + " Q(t)" : std::string("Q(t)");
}

// An empty cell as readers hear it.
std::string emptyCell() { return translate("Maps", "пусто"); }

bool onMap(int n, int col, int row)
{
    // Column 0 and row 1 count as on the map because the code cells are spoken too. With two data
    // columns and two data rows this accepts columns 0..2 and rows 1..3.
    return validMapInputs(n) && col >= 0 && col <= mapColumns(n) && row >= 1 && row < 2 + mapRows(n);
}

}  // namespace

std::string spokenInput(const InputName& name, std::int32_t mark)
{
    std::string t = trimmedInputName(name.str());
    // Marks 1, 2 and 3 add r, s and e after any star, so "J*" with mark 2 reads "J*s". A blank
    // name stays empty whatever its mark.
    if (mark >= 1 && mark <= 3 && !t.empty()) t += "rse"[mark - 1];
    return t;
}

std::string crnSpokenMap(const ExerciseState& s, int map)
{
    if (map < 1 || map > kMaxInputs) return {};
    // A map is named after its base input, while its rows and columns are named after the
    // synthesised inputs.
    return arg(translate("Maps", "карта входа %1"),
               {spokenInput(s.CurrentTrigger.BaseInputs[map - 1], s.BaseInputMarks[map - 1])});
}

std::string crnSpokenCell(const ExerciseState& s, int map, int col, int row, const std::string& entry)
{
    const int n = s.SynthInputCount;
    if (!onMap(n, col, row)) return {};
    if (col == 0 && row == 1) return rowVariables(s);
    // The guards keep the code index from going negative in row 1 and column 0, where one of the
    // two codes does not exist.
    const std::string rowCode = row >= 2 ? rowVariables(s) + " = " + grayText(row - 2, mapRowBits(n)) : std::string();
    const std::string colCode = col >= 1 ? colVariables(s) + " = " + grayText(col - 1, mapColumnBits(n)) : std::string();
    if (row == 1) return colCode;
    if (col == 0) return rowCode;
    return crnSpokenMap(s, map) + ": " + rowCode + ", " + colCode + ", " + (entry.empty() ? emptyCell() : entry);
}

std::string crnSpokenRows(const ExerciseState& s, int map, const std::function<std::string(int col, int row)>& entry)
{
    const int n = s.SynthInputCount;
    if (!validMapInputs(n)) return {};
    std::string t = crnSpokenMap(s, map) + ":";
    for (int r = 0; r < mapRows(n); ++r) {
        t += (r == 0 ? " " : "; ") + rowVariables(s) + " = " + grayText(r, mapRowBits(n)) + ":";
        for (int c = 0; c < mapColumns(n); ++c) {
            // The callback takes grid coordinates, so the first data cell is asked for as column
            // 1, row 2.
            const std::string e = entry(c + 1, r + 2);
            t += ' ' + (e.empty() ? emptyCell() : e);
        }
    }
    return t;
}

}  // namespace trig
