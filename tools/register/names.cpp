// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/register/names.h"

#include <cstdint>

#include "core/codepage.h"

namespace classreg {

namespace {

// Decodes UTF-8 one character at a time and builds name trimming, grouping keys, search, display
// width and clipping on that single step. A decoded length of 0 marks a byte that starts no
// well-formed sequence. The walking loops then take that byte alone as one character, so malformed
// input still moves them forward. Keys come from trimming first and lowering second, and a search
// compares two such keys.
struct Decoded {
    std::uint32_t cp;
    std::size_t length;  // 0: not a sequence; the byte stands for itself
};

Decoded decode(std::string_view s, std::size_t p)
{
    // Reads relative to p without a bounds check, so p must be below s.size() on entry.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[p + i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return {c, 1};
    std::size_t n = 0;
    std::uint32_t cp = 0;
    // Lead bytes C0 and C1 could only spell ASCII in two bytes, so they fall through to length 0.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return {c, 0};
    }
    // Must come before the loop, which reads up to n - 1 bytes past p.
    if (s.size() - p < n) return {c, 0};
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return {c, 0};
        // Each continuation byte adds six bits: D0 90 starts as 0x10, becomes 0x400 after the
        // shift, then 0x410, which is А.
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    return {cp, n};
}

bool isBlank(std::uint32_t cp)
{
    // Zero-width space and the byte order mark count as blank too, so a mark before a name is
    // trimmed off.
    return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200B) ||
           cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

// Simple lower-case mapping of the alphabets a class list is written in.
std::uint32_t lower(std::uint32_t cp)
{
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;  // Latin-1
    if (cp >= 0x100 && cp <= 0x17F) {                                // Latin Extended-A
        // Capitals are odd in these two ranges, so 0x139 becomes 0x13A; in the rest of the block
        // they are even.
        if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp % 2 == 1) ? cp + 1 : cp;
        // These break the even/odd pairing: 0x130 would otherwise turn into 0x131, a different
        // letter. The partner of 0x178 lies in Latin-1.
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x178) return cp == 0x178 ? 0xFF : cp;
        return (cp % 2 == 0) ? cp + 1 : cp;
    }
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 0x20;  // Greek
    if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;                 // А..Я
    if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;                 // Ѐ..Џ (Ё among them)
    // The gap from 0x482 to 0x489 holds signs and combining marks, which have no case.
    if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) || (cp >= 0x4D0 && cp <= 0x52F))
        return (cp % 2 == 0) ? cp + 1 : cp;
    if (cp == 0x4C0) return 0x4CF;
    if (cp >= 0x4C1 && cp <= 0x4CE) return (cp % 2 == 1) ? cp + 1 : cp;
    return cp;
}

}  // namespace

std::string trimmedName(std::string_view s)
{
    std::size_t begin = 0;
    while (begin < s.size()) {
        const Decoded d = decode(s, begin);
        if (d.length == 0 || !isBlank(d.cp)) break;
        begin += d.length;
    }
    std::size_t end = begin;  // just after the last character that is not blank
    for (std::size_t p = begin; p < s.size();) {
        const Decoded d = decode(s, p);
        const std::size_t n = d.length == 0 ? 1 : d.length;
        // Moves only past non-blanks, so inner blanks survive: " a b " gives begin 1 and end 4,
        // hence "a b". An all-blank text leaves end at begin.
        if (d.length == 0 || !isBlank(d.cp)) end = p + n;
        p += n;
    }
    return std::string(s.substr(begin, end - begin));
}

std::string nameKey(std::string_view utf8)
{
    const std::string t = trimmedName(utf8);
    std::string out;
    out.reserve(t.size());
    for (std::size_t p = 0; p < t.size();) {
        const Decoded d = decode(t, p);
        if (d.length == 0) {
            // Malformed bytes are copied as they are, so names that differ only in them keep
            // different keys.
            out += t[p++];
            continue;
        }
        trig::appendUtf8(out, lower(d.cp));
        p += d.length;
    }
    return out;
}

bool nameContains(std::string_view name, std::string_view needle)
{
    // An empty or blank needle has an empty key, which is found in every name.
    return nameKey(name).find(nameKey(needle)) != std::string::npos;
}

std::string printable(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t p = 0; p < bytes.size();) {
        const Decoded d = decode(bytes, p);
        const bool control = d.cp < 0x20 || d.cp == 0x7F || (d.cp >= 0x80 && d.cp <= 0x9F);
        const bool surrogate = d.cp >= 0xD800 && d.cp <= 0xDFFF;
        // decode accepts these by bit pattern alone: E0 80 AF arrives here as 0x2F with length 3.
        const bool overlong = (d.length == 3 && d.cp < 0x800) || (d.length == 4 && (d.cp < 0x10000 || d.cp > 0x10FFFF));
        if (d.length == 0 || control || surrogate || overlong) {
            out += "\xEF\xBF\xBD";
            p += d.length == 0 ? 1 : d.length;
            continue;
        }
        out.append(bytes.substr(p, d.length));
        p += d.length;
    }
    return out;
}

int displayWidth(std::string_view utf8)
{
    int n = 0;
    for (std::size_t p = 0; p < utf8.size();) {
        const Decoded d = decode(utf8, p);
        p += d.length == 0 ? 1 : d.length;
        ++n;
    }
    return n;
}

std::string clipped(std::string_view utf8, int width)
{
    if (displayWidth(utf8) <= width) return std::string(utf8);
    std::string out;
    int n = 0;
    // One place is kept for the ellipsis: "abcdefg" at width 5 becomes "abcd…".
    for (std::size_t p = 0; p < utf8.size() && n < width - 1; ++n) {
        const Decoded d = decode(utf8, p);
        const std::size_t len = d.length == 0 ? 1 : d.length;
        out.append(utf8.substr(p, len));
        p += len;
    }
    return out + "…";
}

}  // namespace classreg
