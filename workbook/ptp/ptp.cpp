// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/ptp/ptp.h"

#include "core/setup.h"
#include "core/text.h"

namespace trig {

// Lays out, fills, edits and checks the table in which the student enters Q(t+1) for each
// combination of inputs and Q(t). Layout and cell contents are computed from the input count and
// the row number, and only the answers are stored, in PTPAnswers. Grid row 0 is the header, so
// grid row r belongs to PTPAnswers[r - 1] throughout. Typing changes that list, ptpCell shows it
// and checkPTP compares it with BasePTPRef.
GridGeometry ptpGeometry(int n, int pageWidth, int pageHeight)
{
    GridGeometry g;
    g.cols = n + 2;
    g.rows = (1 << (n + 1)) + 1;
    // For n = 2 this gives 4 columns and 9 rows, so 368 by 230 px; on a page 800 px wide the left
    // edge is at 216.
    g.width = g.cols * 91 + 4;
    g.height = g.rows * 25 + 5;
    g.left = (pageWidth - g.width) / 2;
    g.top = topAboveButtons((pageHeight - g.height - 50) / 2, g.height);
    return g;
}

PtpCell ptpCell(const ExerciseState& s, int col, int row)
{
    const int n = s.BaseInputCount;
    const int L = baseTableRows(s);
    if (row < 0 || row > L || col < 0 || col > n + 1) return {};
    // Row r spells the number r - 1 in binary: the inputs take the high bits, the first input the
    // highest, and Q(t) takes bit 0. With n = 2, row 6 is 5 = 101, so the inputs read 1 and 0 and
    // Q(t) reads 1.
    auto bit = [](int v, int b) { return std::string(1, ((v >> b) & 1) ? '1' : '0'); };

    if (col < n) {
        if (row == 0) return {PtpCell::Header, s.CurrentTrigger.BaseInputs[col].str(), col + 1};
        return {PtpCell::Text, bit(row - 1, n - col)};
    }
    if (col == n) return {PtpCell::Text, row == 0 ? std::string("Q(t)") : bit(row - 1, 0)};
    if (row == 0) return {PtpCell::Text, "Q(t+1)"};
    // An answer list shorter than the table shows blank cells instead of being read past its end.
    if (static_cast<std::size_t>(row) > s.PTPAnswers.size()) return {};
    return {PtpCell::Text, s.PTPAnswers[row - 1].str()};
}

bool dgPTPKeyPress(ExerciseState& s, int& row, int rowCount, char key)
{
    // Enter wraps from the last row to row 1, never to the header: with 9 grid rows, row 8 goes to
    // 1. The code below then runs for the new row.
    if (key == 13) row = row < rowCount - 1 ? row + 1 : 1;
    if (row < 1 || static_cast<std::size_t>(row) > s.PTPAnswers.size()) return false;

    auto& entry = s.PTPAnswers[row - 1];
    if (key == 8) entry.pop_back();
    if (!entry.empty() && key != 8) return false;  // a filled entry is not overwritten
    if (key == '0' || key == '1' || key == 'x') entry = std::string(1, key);
    return true;
}

CheckResult checkPTP(const ExerciseState& s)
{
    const int L = baseTableRows(s);
    const int answerCol = s.BaseInputCount + 1;
    // Takes the 1-based grid row; a row past the end of the list counts as unfilled.
    auto answer = [&](int r) -> std::string {
        return static_cast<std::size_t>(r) <= s.PTPAnswers.size() ? s.PTPAnswers[r - 1].str() : std::string();
    };
    auto fault = [&](int r, std::string message) {
        CheckResult c = CheckResult::fault(answerCol, r, {std::move(message)});
        c.cellAfterMessages = true;
        return c;
    };

    // Completeness is checked over the whole table first, so a wrong value is reported only once
    // no row is empty.
    for (int r = 1; r <= L; ++r)
        if (answer(r).empty()) {
            //: The spaces centre the second line under the first in the message box.
            const std::string pattern = translate("FullTableCheck", "Введите ПТП базового триггера до конца\r"
                                                                    "                    Ошибка: %1-я строка");
            return fault(r, arg(pattern, {r}));
        }

    for (int r = 1; r <= L; ++r) {
        const std::string ref = r <= kPtpRows ? s.BasePTPRef[r - 1].str() : std::string();
        const std::string ans = answer(r);
        bool ok = true;
        // A reference of 0 or 1 needs the same character, and x is accepted in either case. With
        // any other reference, including the empty one used beyond kPtpRows, ok stays true.
        if (ref == "0" || ref == "1") ok = ans == ref;
        else if (ref == "x") ok = ans == "x" || ans == "X";
        if (!ok) return fault(r, arg(translate("FullTableCheck", "Ошибка: %1-я строка"), {r}));
    }

    return CheckResult::success(translate("FullTableCheck", "Абсолютно верно!"));
}

}  // namespace trig
