// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise set-up from arbitrary files, then stage 1 on what it left:
// the full-table grid's cells, typing, the check, and the header and entry
// drawing plans. Input: the chosen record (signed byte), the lengths of the
// catalogue, the full-table and the matrix file (16-bit little-endian
// each), the three files, then the keys typed into the table. The matrix
// and coded-table checks then run on the references the files gave.
#include <cstddef>
#include <cstdint>

#include "core/setup.h"
#include "tests/fuzz/fuzz_common.h"
#include "workbook/common/notation.h"
#include "workbook/matrix/ctp_check.h"
#include "workbook/matrix/mp.h"
#include "workbook/matrix/mp_check.h"
#include "workbook/ptp/ptp.h"

namespace {

using namespace trig;

void drawStageOne(ExerciseState& s)
{
    const int n = s.BaseInputCount;
    FUZZ_EXPECT(n >= 1 && n <= kMaxInputs);
    FUZZ_EXPECT(s.SynthInputCount >= 1 && s.SynthInputCount <= kMaxInputs);
    const GridGeometry g = ptpGeometry(n, 800, 600);
    for (int col = -1; col <= g.cols; ++col)
        for (int row = -1; row <= g.rows; ++row) {
            const PtpCell cell = ptpCell(s, col, row);
            if (cell.kind == PtpCell::Header) {
                FUZZ_EXPECT(cell.input >= 1 && cell.input <= n);
                const CellRect rect{0, 0, 91, 25};
                s.HeaderInput = cell.input;
                s.HeaderMarks[cell.input - 1] = s.BaseInputMarks[cell.input - 1];
                (void)planText(OutputDGHead(rect, 0, cell.text, s.HeaderMarks, s.HeaderInput, fuzz::textWidth));
            }
        }
    (void)mpGeometry(n, 800, 600);
    const CellRect wide{0, 0, 151, 31};
    for (const auto& forms : s.MPRef)
        for (const auto& form : forms)
            for (const ExpressionStyle& style : {kMatrixCellStyle, kCodedCellStyle, kKarnaughCellStyle})
                (void)planText(expressionPlan(wide, form, style, fuzz::textWidth));
    for (int col = -1; col <= n + 1; ++col)
        for (int row = -1; row <= kMPRows; ++row) (void)dgMPDrawCell(s, col, row, wide, fuzz::textWidth);
}

void typeStageOne(ExerciseState s, std::string_view keys)
{
    const int rows = baseTableRows(s) + 1;
    int row = 1;
    for (const char key : keys) {
        (void)dgPTPKeyPress(s, row, rows, key);
        FUZZ_EXPECT(row >= 0 && row < rows);
    }
    (void)checkPTP(s);
}

// Each row answered with its reference value passes the check.
void answerStageOne(ExerciseState s)
{
    for (std::size_t r = 0; r < s.PTPAnswers.size(); ++r) {
        const auto& ref = s.BasePTPRef[r];
        s.PTPAnswers[r] = ref.empty() ? ShortString<kStateCap>("0") : ref;
    }
    FUZZ_EXPECT(checkPTP(s).accepted);
}

// The later checks on whatever references the files gave: the reference
// matrix typed, and where it passes, the coded table built from it.
void checkOnward(ExerciseState s)
{
    for (int R = 0; R < 4 * s.BaseInputCount; ++R) s.MPAnswers[static_cast<std::size_t>(R)] = s.MPRef[R][0];
    if (!checkMP(s).accepted) return;
    fuzz::typeCorrectTable(s);
    (void)checkCTP(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(fuzz::bytes(data, size));
    ExerciseState s;
    s.SelectedTrigger = static_cast<std::int8_t>(in.byte());
    const std::size_t catLen = in.u16(), ptpLen = in.u16(), mpLen = in.u16();
    const auto& dir = fuzz::scratchDir();
    fuzz::writeFile(dir / kCatalogueFile, in.take(catLen));
    fuzz::writeFile(dir / kPtpFile, in.take(ptpLen));
    fuzz::writeFile(dir / kBaseMPFile, in.take(mpLen));
    const std::string_view keys = in.rest();

    try {
        setUpExerciseData(s, dir);
    } catch (const FileError&) {
        return 0;
    } catch (const DamagedRecord&) {
        return 0;
    }
    drawStageOne(s);
    typeStageOne(s, keys);
    answerStageOne(s);
    checkOnward(s);
    return 0;
}
