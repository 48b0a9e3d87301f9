// SPDX-License-Identifier: GPL-3.0-or-later
// The clock's offset from UTC on Windows, in a zone with daylight saving
// time: this program runs with TZ=Europe/Berlin, which Wine makes its
// Windows time zone. The offset is the date's, not the day's of the run.
#include <gtest/gtest.h>

#include "core/files/platform.h"
#include "core/results/iso_time.h"

namespace {

TEST(ZoneOnWindows, TheOffsetIsTheDatesOwn)
{
    const struct {
        std::int64_t utc;
        int minutes;
        const char* local;
    } cases[] = {
        {1798265702, 60, "2026-12-26T07:15:02+01:00"},  // winter
        {1782907200, 120, "2026-07-01T14:00:00+02:00"},  // summer
        {1774746000 - 1, 60, "2026-03-29T01:59:59+01:00"},  // the last second of winter time
        {1774746000, 120, "2026-03-29T03:00:00+02:00"},  // summer time begins
        {1792890000 - 1, 120, "2026-10-25T02:59:59+02:00"},
        {1792890000, 60, "2026-10-25T02:00:00+01:00"},  // and ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        EXPECT_EQ(trig::platform::utcOffsetMinutes(c.utc), c.minutes);
        EXPECT_EQ(trig::isoLocalTime(static_cast<std::time_t>(c.utc)), c.local);
    }
}

}  // namespace
