// SPDX-License-Identifier: GPL-3.0-or-later
// The coded-table check on a shipped exercise whose reference matrix was
// accepted, with arbitrary entries. Input: the exercise (a byte), the way
// the entries are made (a byte: even puts lines into the cells as they
// stand, the next-state column first and then each base input's column;
// odd types the rest as keys into the grid), then the entries. With the
// high bit of the second byte set, a right matrix is typed instead (its
// first index, then a byte per cell choosing one of its reference forms),
// then the right table for it (its first index).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_common.h"
#include "workbook/matrix/ctp.h"
#include "workbook/matrix/ctp_check.h"

namespace {

const std::vector<trig::ExerciseState>& accepted()
{
    static const std::vector<trig::ExerciseState> all = [] {
        std::vector<trig::ExerciseState> out;
        for (const auto& s : fuzz::shippedExercises()) out.push_back(fuzz::withAcceptedMatrix(s));
        return out;
    }();
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trig;
    fuzz::Input in(fuzz::bytes(data, size));
    const auto& all = accepted();
    const std::uint8_t pick = in.byte();
    ExerciseState s = all[pick % all.size()];
    const std::uint8_t how = in.byte();
    const bool typed = how % 2 == 1;
    if (how & 0x80) {
        // Any right matrix, then the right table for it.
        s = fuzz::exercise(pick);
        fuzz::typeRightMatrix(s, in, 1 + in.byte() % 50);
        FUZZ_EXPECT(checkMP(s).accepted);
        fuzz::typeCorrectTable(s, 1 + in.byte() % 50);
        FUZZ_EXPECT(checkCTP(s).accepted);
        return 0;
    }
    const int n = s.SynthInputCount, m = s.BaseInputCount;
    const int rows = 1 << (n + 1);
    const int colCount = n + m + 2, rowCount = rows + 1;


    if (typed) {
        int col = n + 1, row = 1;
        for (const char key : in.rest()) {
            (void)dgCTPKeyPress(s, col, row, colCount, rowCount, key);
            FUZZ_EXPECT(col >= n + 1 && col < colCount && row >= 1 && row < rowCount);
        }
    } else {
        const auto lines = in.lines(static_cast<std::size_t>(rows * (m + 1)));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t k = i / rows, r = i % rows;
            if (k == 0) s.CTPNextAnswers[r] = lines[i];
            else s.CTPAnswers[k - 1][r] = lines[i];
        }
    }

    const CheckResult c = checkCTP(s);
    if (c.accepted) {
        FUZZ_EXPECT(c.messages.size() == 1 && !c.countsMistake);
    } else {
        FUZZ_EXPECT(c.countsMistake && c.messages.size() == 1);
        FUZZ_EXPECT(c.col >= n + 1 && c.col < colCount && c.row >= 1 && c.row <= rows);
    }
    const CellRect rect{0, 0, 150, 25};
    for (int col = 0; col < colCount; ++col)
        for (int row = 0; row < rowCount; ++row) (void)dgCTPDrawCell(s, col, row, rect, colCount, fuzz::textWidth);
    return 0;
}
