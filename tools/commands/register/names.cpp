// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/register/names.h"

#include "core/codepage.h"
#include "core/strings.h"
#include "core/text.h"

namespace classreg {

namespace {

// Simple lower-case mapping of the alphabets a class list is written in.
char32_t lower(char32_t cp)
{
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;  // Latin-1
    if (cp >= 0x100 && cp <= 0x17F) {                                // Latin Extended-A
        // In these two ranges the capital sits on the odd code point, unlike the rest of the
        // block: 0x141 becomes 0x142, and 0x142 stays.
        if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp % 2 == 1) ? cp + 1 : cp;
        // These do not follow the pairing by neighbours: 0x178 has its small letter in Latin-1,
        // and the others stay as they are, or 0x130 would become 0x131, a different letter.
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x178) return cp == 0x178 ? 0xFF : cp;
        return (cp % 2 == 0) ? cp + 1 : cp;
    }
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 0x20;  // Greek
    if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;                 // А..Я
    if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;                 // Ѐ..Џ (Ё among them)
    if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) || (cp >= 0x4D0 && cp <= 0x52F))
        return (cp % 2 == 0) ? cp + 1 : cp;
    // This capital stands apart from its small letter, and the pairs between the two have their
    // capitals on odd code points.
    if (cp == 0x4C0) return 0x4CF;
    if (cp >= 0x4C1 && cp <= 0x4CE) return (cp % 2 == 1) ? cp + 1 : cp;
    return cp;
}

}  // namespace

std::string nameKey(std::string_view utf8)
{
    const std::string_view t = trig::trimmedUtf8(utf8);
    std::string out;
    out.reserve(t.size());
    for (std::size_t p = 0; p < t.size();) {
        const trig::Utf8Char d = trig::utf8CharAt(t, p);
        // A length of 0 means nothing was decoded; stepping over one byte keeps the loop moving.
        if (d.length == 0) {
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
    // The needle is trimmed and lowered too, so a blank one has an empty key, which is found in
    // every name.
    return nameKey(name).find(nameKey(needle)) != std::string::npos;
}

std::string collationKey(std::string_view key)
{
    std::string out;
    out.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Only the small letter is matched, so the argument has to be a nameKey result already. At
        // the last byte compare sees a shorter piece, which is simply unequal.
        if (key.compare(i, 2, "\xD1\x91") == 0) {  // ё
            out += "\xD0\xB5";                     // е
            ++i;
        } else {
            out += key[i];
        }
    }
    return out;
}

std::string printable(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t p = 0; p < bytes.size();) {
        const trig::Utf8Char d = trig::utf8CharAt(bytes, p);
        const bool control = d.cp < 0x20 || d.cp == 0x7F || (d.cp >= 0x80 && d.cp <= 0x9F);
        const bool surrogate = d.cp >= 0xD800 && d.cp <= 0xDFFF;
        // A three-byte form of a code point below 0x800, such as 0x2F, is longer than UTF-8
        // allows, and Unicode ends at 0x10FFFF.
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

std::string shownName(std::string_view utf8)
{
    // Trimming decides only whether the name is blank; the loop below walks the untrimmed text, so
    // outer spaces stay.
    if (trig::trimmedUtf8(utf8).empty()) return trig::translate("Register", "(без имени)");
    std::string out;
    for (std::size_t p = 0; p < utf8.size();) {
        const trig::Utf8Char d = trig::utf8CharAt(utf8, p);
        const std::size_t len = d.length == 0 ? 1 : d.length;
        if (d.length != 0 && d.cp == '\t') {
            out += "\\t";
        } else if (d.length != 0 && (d.cp < 0x20 || d.cp == 0x7F)) {
            out += "\\x" + trig::hexDigits(d.cp, 2);
        } else if (d.length != 0 && d.cp >= 0x80 && d.cp <= 0x9F) {
            out += "\\u" + trig::hexDigits(d.cp, 4);
        } else {
            // Bytes that do not decode also land here and pass unchanged, which is why the
            // branches above test the length first.
            out.append(utf8.substr(p, len));
        }
        p += len;
    }
    return out;
}

std::string clipped(std::string_view utf8, int width)
{
    if (trig::utf8Width(utf8) <= width) return std::string(utf8);
    std::string out;
    int n = 0;
    // One place is left for the ellipsis: at width 5, a text of 8 characters keeps 4. A byte that
    // does not decode counts as one character.
    for (std::size_t p = 0; p < utf8.size() && n < width - 1; ++n) {
        const trig::Utf8Char d = trig::utf8CharAt(utf8, p);
        const std::size_t len = d.length == 0 ? 1 : d.length;
        out.append(utf8.substr(p, len));
        p += len;
    }
    return out + "…";
}

}  // namespace classreg
