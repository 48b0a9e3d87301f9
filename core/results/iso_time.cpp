// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/results/iso_time.h"

#include <cstdio>
#include <optional>

#include "core/files/platform.h"
#include "core/strings.h"
#include "core/text.h"

namespace trig {

namespace {

// Converts between ISO 8601 text, calendar dates and seconds since 1970. Text is taken apart by
// `digits`, `date` and `offset`, and daysFromCivil turns the date into a day count; on the way out
// civilOf splits seconds into fields again for printing. Day counts round down, so moments before
// 1970 work too. parseMoment demands an offset and keeps it beside the UTC instant. parseSince and
// parseUntil share typedBound and record whether an offset was given, which decides the clock
// their bound is compared on.
bool digits(std::string_view t, std::size_t at, std::size_t n, int& out)
{
    if (t.size() < at + n) return false;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (!isDigit(t[i])) return false;
        v = v * 10 + (t[i] - '0');
    }
    out = v;
    return true;
}

// 2028 and 2000 are leap years, 1900 is not.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` indexes the table and must be 1 to 12; `date` calls this only after its month check has
// passed.
int daysIn(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// "YYYY-MM-DD" at the start of `t`.
bool date(std::string_view t, int& y, int& mo, int& d)
{
    // The length is tested before t[4] and t[7] are read. Whatever follows the tenth character is
    // left to the caller.
    if (!digits(t, 0, 4, y) || t.size() < 10 || t[4] != '-' || !digits(t, 5, 2, mo) || t[7] != '-' ||
        !digits(t, 8, 2, d))
        return false;
    return mo >= 1 && mo <= 12 && d >= 1 && d <= daysIn(y, mo);
}

// "Z", "+HH:MM" or "-HH:MM" (also without the colon) as the whole of `t`.
bool offset(std::string_view t, int& minutes)
{
    if (t == "Z") {
        minutes = 0;
        return true;
    }
    if (t.size() != 6 && t.size() != 5) return false;
    if (t[0] != '+' && t[0] != '-') return false;
    int h = 0, m = 0;
    // The minutes start at index 4 in "+05:30" and at 3 in "+0530"; both give 330.
    const std::size_t mAt = t.size() == 6 ? 4 : 3;
    if (!digits(t, 1, 2, h) || (t.size() == 6 && t[3] != ':') || !digits(t, mAt, 2, m)) return false;
    // Keeps the result within 1139 minutes either way, which fits the 16-bit Moment::offset.
    if (h > 18 || m > 59) return false;
    minutes = (t[0] == '-' ? -1 : 1) * (h * 60 + m);
    return true;
}

// The inverse of daysFromCivil. Days are counted from 1 March of year 0, which puts a leap day at
// the end of its year, and are grouped in eras of 400 years, or 146097 days. For 0 the shifted
// count 719468 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1970-01-01.
void civil(std::int64_t days, int& y, int& m, int& d)
{
    days += 719468;
    // Subtracting 146096 makes the division round down for negative days, so `doe` stays within 0
    // to 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // `mp` counts from March as 0, so 10 and 11 are January and February, which belong to the next
    // civil year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// A moment's local date and time of day.
struct Civil {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};
Civil civilOf(std::int64_t local)
{
    std::int64_t days = local / 86400;
    std::int64_t secs = local % 86400;
    // Division truncates toward zero: -1 gives day 0 and second -1, corrected here to day -1 at
    // 23:59:59.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    Civil c;
    civil(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

std::string format(const Moment& m, char between, bool spacedOffset)
{
    if (!m.known) return "";
    const Civil c = civilOf(m.local());
    // The sign is printed apart from the digits, because -30 / 60 is 0 and "-00:30" would lose its
    // minus.
    const int off = m.offset < 0 ? -m.offset : m.offset;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d%c%02d:%02d:%02d%s%c%02d:%02d", c.year, c.month, c.day, between,
                  c.hour, c.minute, c.second, spacedOffset ? " " : "", m.offset < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

std::string notAMoment()
{
    return translate("Register", "не время ISO 8601 со смещением");
}

}  // namespace

// Does not check the month or the day. 1970-01-01 counts as month 10 of the March-based year 1969:
// era 4, yoe 369, doy 306 and doe 135080, which add up to 0.
std::int64_t daysFromCivil(int year, int month, int day)
{
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // For months counted from March, (153 * n + 2) / 5 is the number of days before month n: 0 for
    // March, 31 for April, 61 for May.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

Expected<Moment> parseMoment(std::string_view t)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, off = 0;
    if (!date(t, y, mo, d) || t.size() < 19 || t[10] != 'T' || !digits(t, 11, 2, h) || t[13] != ':' ||
        !digits(t, 14, 2, mi) || t[16] != ':' || !digits(t, 17, 2, s))
        return unexpected(notAMoment());
    if (h > 23 || mi > 59 || s > 60) return unexpected(notAMoment());
    std::size_t p = 19;
    if (p < t.size() && (t[p] == '.' || t[p] == ',')) {
        ++p;
        const std::size_t from = p;
        while (p < t.size() && isDigit(t[p])) ++p;
        if (p == from) return unexpected(notAMoment());
    }
    // An empty rest fails too, so a time without an offset is refused.
    if (!offset(t.substr(p), off)) return unexpected(notAMoment());
    Moment m;
    m.offset = static_cast<std::int16_t>(off);
    // Taking the offset away gives UTC: 09:15:02+03:00 is stored as 06:15:02. A leap second 60
    // counts as 59, as Unix time has no number for it.
    m.utc = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + (s == 60 ? 59 : s) - off * 60;
    m.known = true;
    return m;
}

namespace {

// A bound as a teacher types it: a date, "2027-01-04" or "04.01.2027",
// then optionally "T" or a blank, "HH:MM" or "HH:MM:SS", and an offset.
// `seconds` the moment it names; `unit` the length of the least unit
// given (a day, a minute, a second), for a bound that takes it whole.
struct TypedBound {
    std::int64_t seconds = 0;
    std::int64_t unit = 86400;
    bool hasOffset = false;
};

std::optional<TypedBound> typedBound(std::string_view t)
{
    int y = 0, mo = 0, d = 0;
    // Declared outside the branch because `t` is made to view it and is read to the end of the
    // function.
    std::string iso;  // the dotted date rewritten in the ISO order
    if (t.size() >= 10 && t[2] == '.' && t[5] == '.') {
        int dd = 0, mm = 0, yyyy = 0;
        if (!digits(t, 0, 2, dd) || !digits(t, 3, 2, mm) || !digits(t, 6, 4, yyyy)) return std::nullopt;
        char buf[24];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", yyyy, mm, dd);
        // "04.01.2027 14:00" becomes "2027-01-04 14:00"; month and day ranges are left to `date`.
        iso = std::string(buf) + std::string(t.substr(10));
        t = iso;
    }
    if (!date(t, y, mo, d)) return std::nullopt;
    TypedBound b;
    b.seconds = daysFromCivil(y, mo, d) * 86400;
    // A bare date keeps the unit of a day; an offset can follow only a time.
    if (t.size() == 10) return b;
    if (t[10] != 'T' && t[10] != ' ') return std::nullopt;
    int h = 0, mi = 0, s = 0;
    if (!digits(t, 11, 2, h) || t.size() < 16 || t[13] != ':' || !digits(t, 14, 2, mi) || h > 23 || mi > 59)
        return std::nullopt;
    b.unit = 60;
    std::size_t p = 16;
    if (p < t.size() && t[p] == ':') {
        // Second 60 is refused here, unlike in parseMoment.
        if (!digits(t, 17, 2, s) || s > 59) return std::nullopt;
        b.unit = 1;
        p = 19;
    }
    b.seconds += h * 3600 + mi * 60 + s;
    if (p == t.size()) return b;
    int off = 0;
    if (!offset(t.substr(p), off)) return std::nullopt;
    b.seconds -= off * 60;
    b.hasOffset = true;
    return b;
}

std::string notADate(std::string_view t)
{
    return arg(translate("Register", "не дата: «%1» (пишите 2027-01-04 или 04.01.2027, можно со временем: "
                                     "04.01.2027 14:00)"),
               {t});
}

}  // namespace

Expected<Since> parseSince(std::string_view t)
{
    const std::optional<TypedBound> b = typedBound(t);
    if (!b) return unexpected(notADate(t));
    Since since;
    since.seconds = b->seconds;
    since.hasOffset = b->hasOffset;
    return since;
}

Expected<Until> parseUntil(std::string_view t)
{
    const std::optional<TypedBound> b = typedBound(t);
    if (!b) return unexpected(notADate(t));
    Until until;
    // The end is exclusive: 2027-01-04 ends at midnight of 5 January and 14:05 at 14:06:00, so the
    // whole typed unit is admitted.
    until.end = b->seconds + b->unit;
    until.hasOffset = b->hasOffset;
    return until;
}

std::string shown(const Moment& m) { return format(m, ' ', true); }

std::string iso(const Moment& m) { return format(m, 'T', false); }

Moment localMoment(std::int64_t utc)
{
    Moment m;
    m.utc = utc;
    // The offset is asked for `utc`, not for now, since daylight saving may differ between the
    // two.
    m.offset = static_cast<std::int16_t>(platform::utcOffsetMinutes(utc));
    m.known = true;
    return m;
}

std::string isoLocalTime(std::time_t t)
{
    return iso(localMoment(t));
}

std::string basicUtcTime(std::time_t t)
{
    // The UTC seconds go in without an offset, which is what the final Z states.
    const Civil c = civilOf(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

}  // namespace trig
