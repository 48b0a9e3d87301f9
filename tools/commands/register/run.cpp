// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/register/run.h"

#include <cmath>
#include <utility>

#include "tools/commands/register/names.h"

namespace classreg {

namespace {

trig::Expected<Run> row(trig::Expected<trig::RecordedRun> read)
{
    if (!read) return trig::unexpected(std::move(read.error()));
    Run run;
    // Only the base part is assigned; the key is filled below and the file path stays empty here.
    static_cast<trig::RecordedRun&>(run) = std::move(*read);
    run.student = shownName(run.student);
    // Made from the shown name, so it must follow the line above; blank names then share one key.
    run.key = nameKey(run.student);
    return run;
}

}  // namespace

double Run::totalSeconds() const
{
    double sum = 0;
    bool any = false;
    for (float s : seconds)
        if (!std::isnan(s)) {
            sum += s;
            any = true;
        }
    // NaN keeps a run without times apart from one of zero seconds; 60, NaN and 30 give 90.
    return any ? sum : NAN;
}

trig::Expected<Run> runFromResult(std::string_view text)
{
    return row(trig::parseResult(text));
}

trig::Expected<Run> runFromReport(std::string_view bytes)
{
    return row(trig::parseReport(bytes));
}

}  // namespace classreg
