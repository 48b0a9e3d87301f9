// SPDX-License-Identifier: GPL-3.0-or-later
// The class register's readers. Input: a byte choosing the reader (even: a
// result file, odd: a bare Report.txt), then the file's bytes. Whatever is
// read, a run that is taken keeps the rules the register relies on, and a
// name that reaches a terminal or a sheet is text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/exercise_name.h"
#include "core/codepage.h"
#include "tests/fuzz/fuzz_common.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool report = data[0] % 2 == 1;
    const trig::Expected<classreg::Run> r = report ? classreg::runFromReport(text) : classreg::runFromResult(text);
    if (const classreg::Run* run = r ? &r.value() : nullptr) {
        FUZZ_EXPECT(!run->student.empty() && trig::isValidUtf8(run->student));
        FUZZ_EXPECT(classreg::printable(run->student) == run->student);
        FUZZ_EXPECT(classreg::printable(run->host) == run->host);
        FUZZ_EXPECT(run->key == classreg::nameKey(run->student));
        FUZZ_EXPECT(run->stage >= 1 && run->stage <= classreg::kStages);
        FUZZ_EXPECT(!run->finished || run->stage == classreg::kStages);
        FUZZ_EXPECT(report ? run->exercise.empty() : trig::plausibleExercise(run->exercise));
        for (int m : run->mistakes) FUZZ_EXPECT(m >= 0);
        for (float s : run->seconds) FUZZ_EXPECT(std::isnan(s) || s >= 0);
    } else {
        FUZZ_EXPECT(!r.error().empty());
    }
    // Any bytes, as a file name may hold them, come out as text.
    FUZZ_EXPECT(trig::isValidUtf8(classreg::printable(text)));
    return 0;
}
