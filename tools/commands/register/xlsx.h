// SPDX-License-Identifier: GPL-3.0-or-later
// The register as a spreadsheet file (Office Open XML, .xlsx): the one
// file of the register that uses libxlsxwriter.
#pragma once

#include <filesystem>
#include <vector>

#include "core/expected.h"
#include "tools/commands/register/outputs.h"

namespace classreg {

// Writes the workbook into `file`, under a temporary name beside it first
// and then renamed over it, so that a failure leaves what was there. Three
// sheets, each opening with the title and the filters used, its headings
// frozen and filtered: the gradebook (a student a row, an exercise a
// column: the mistakes of the best finished run as a number, "этап N"
// where none was finished; the totals and grades), the students (their
// runs, mistakes per stage and time) and the runs (real date cells on the
// clock of the run's computer, its offset beside them; times as
// durations). The reason when it cannot be written.
trig::Expected<void> writeWorkbook(const std::filesystem::path& file, const std::vector<const Run*>& runs,
                                   const PageFacts& facts);

}  // namespace classreg
