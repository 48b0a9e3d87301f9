// SPDX-License-Identifier: GPL-3.0-or-later
// Times as the result files hold them, ISO 8601 written and read: a moment
// as a machine's own clock showed it, the instant and the offset from UTC
// that machine had, so that it is shown as the machine showed it and still
// compared across machines.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "core/expected.h"

namespace trig {

struct Moment {
    std::int64_t utc = 0;     // seconds since 1970-01-01T00:00:00Z
    std::int16_t offset = 0;  // minutes east of UTC
    bool known = false;

    // Seconds since 1970 on the machine's own clock.
    std::int64_t local() const { return utc + offset * 60; }
};

// "2026-12-26T09:15:02+03:00": ISO 8601 extended form with seconds (a
// fraction is dropped) and "Z" or an offset. The reason for any other text
// or an impossible date or time.
Expected<Moment> parseMoment(std::string_view text);

// A --since bound: a date ("2026-12-01" or "01.12.2026"), or a date and a
// time ("T" or a blank, then "14:00" or "14:00:30"), with or without an
// offset. Without one it is a time on each machine's own clock.
struct Since {
    std::int64_t seconds = 0;  // local seconds, or UTC with an offset given
    bool hasOffset = false;
    // Whether `m` is at or after the bound.
    bool admits(const Moment& m) const { return hasOffset ? m.utc >= seconds : m.local() >= seconds; }
};
Expected<Since> parseSince(std::string_view text);

// An --until bound, written as a --since one, taken whole: a date admits
// its day, "14:05" that minute, "14:05:30" that second.
struct Until {
    std::int64_t end = 0;  // the first local second after it, or UTC with an offset given
    bool hasOffset = false;
    // Whether `m` is at or before the bound.
    bool admits(const Moment& m) const { return hasOffset ? m.utc < end : m.local() < end; }
};
Expected<Until> parseUntil(std::string_view text);

// "2026-12-26 09:15:02 +03:00", as the machine showed it; "" when unknown.
std::string shown(const Moment& m);
// "2026-12-26T09:15:02+03:00"; "" when unknown.
std::string iso(const Moment& m);
// The moment of `utc` with this machine's offset at that time.
Moment localMoment(std::int64_t utc);

// "2026-12-26T09:15:02+03:00": the machine's local time with its offset.
std::string isoLocalTime(std::time_t t);
// "20261226T061502Z": UTC in the basic form, for file names.
std::string basicUtcTime(std::time_t t);

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int year, int month, int day);

}  // namespace trig
