// SPDX-License-Identifier: GPL-3.0-or-later
// The transition-matrix check on a shipped exercise with arbitrary entries.
// Input: the exercise (a byte), the way the entries are made (a byte, mod
// 3: 0 puts each line into its cell as it stands, 1 types the rest as keys
// into the grid, 2 writes a right matrix: the next byte the first index,
// then a byte per cell choosing one of its reference forms), then the
// entries, one per line, cell by cell.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_common.h"
#include "workbook/matrix/mp.h"
#include "workbook/matrix/mp_check.h"
#include "workbook/ptp/ptp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trig;
    fuzz::Input in(fuzz::bytes(data, size));
    ExerciseState s = fuzz::exercise(in.byte());
    const int mode = in.byte() % 3;
    const int cells = 4 * s.BaseInputCount;
    if (mode == 2) {
        fuzz::typeRightMatrix(s, in, 1 + in.byte() % 50);
        FUZZ_EXPECT(checkMP(s).accepted);
        return 0;
    }
    if (mode == 1) {
        int col = 1, row = 1;
        for (const char key : in.rest()) {
            (void)dgMPKeyPress(s, col, row, s.BaseInputCount + 1, kMPRows, key);
            FUZZ_EXPECT(col >= 1 && col <= s.BaseInputCount && row >= 1 && row < kMPRows);
        }
    } else {
        const auto lines = in.lines(static_cast<std::size_t>(cells));
        for (std::size_t R = 0; R < lines.size(); ++R) s.MPAnswers[R] = lines[R];
    }

    const CheckResult c = checkMP(s);
    if (c.accepted) {
        FUZZ_EXPECT(c.messages.size() == 1 && !c.countsMistake);
    } else {
        FUZZ_EXPECT(c.countsMistake && !c.messages.empty());
        FUZZ_EXPECT(c.col >= 1 && c.col <= s.BaseInputCount && c.row >= 1 && c.row <= kMPRowCount);
    }
    // Whatever the check kept for stage 3 stays within the tables.
    for (const auto& vars : s.MPVars) FUZZ_EXPECT(vars.size() <= static_cast<std::size_t>(kEntryCap));
    return 0;
}
