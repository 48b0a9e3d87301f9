// SPDX-License-Identifier: GPL-3.0-or-later
// Small text helpers every part of the program and its tools use: written
// once here, never again beside their callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trig {

// An ASCII digit, whatever the C locale says.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// `s` without the characters of `blanks` at its start, at its end.
constexpr std::string_view trimmedLeft(std::string_view s, std::string_view blanks = " \t\r")
{
    const std::size_t b = s.find_first_not_of(blanks);
    return b == std::string_view::npos ? std::string_view() : s.substr(b);
}
constexpr std::string_view trimmedRight(std::string_view s, std::string_view blanks = " \t\r")
{
    const std::size_t e = s.find_last_not_of(blanks);
    return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

// `s` without the characters of `blanks` at either end.
constexpr std::string_view trimmed(std::string_view s, std::string_view blanks = " \t\r")
{
    const std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// One character of UTF-8 text as its bytes give it: the code point and how
// many bytes it takes. Only the shape of the sequence is checked (a lead
// byte and its continuation bytes), not what it encodes, so an overlong
// form or a surrogate reads as a character too; `length` 0 where the byte
// begins no sequence and stands for itself.
struct Utf8Char {
    char32_t cp = 0;
    std::size_t length = 0;
};
constexpr Utf8Char utf8CharAt(std::string_view s, std::size_t p)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[p + i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return {c, 1};
    std::size_t n = 0;
    char32_t cp = 0;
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
    if (s.size() - p < n) return {c, 0};
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return {c, 0};
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    return {cp, n};
}

// Characters of a UTF-8 text, for column widths and length limits: a
// sequence counts one, and so does a byte that begins none.
constexpr int utf8Width(std::string_view utf8)
{
    int n = 0;
    for (std::size_t p = 0; p < utf8.size(); ++n) {
        const std::size_t length = utf8CharAt(utf8, p).length;
        p += length == 0 ? 1 : length;
    }
    return n;
}

// The columns a UTF-8 text takes on a terminal: its characters, a
// combining mark (U+0300..U+036F, the bar over a letter) taking none.
constexpr int utf8Columns(std::string_view utf8)
{
    int n = 0;
    for (std::size_t p = 0; p < utf8.size();) {
        const Utf8Char c = utf8CharAt(utf8, p);
        if (c.length == 0 || c.cp < 0x300 || c.cp > 0x36F) ++n;
        p += c.length == 0 ? 1 : c.length;
    }
    return n;
}

// A blank of Unicode: spaces of every width, tabs and line ends, the
// no-break spaces and the byte-order mark.
constexpr bool isUnicodeBlank(char32_t cp)
{
    return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200B) ||
           cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

// UTF-8 text without the Unicode blanks around it, as a typed name is
// taken; a byte that is not UTF-8 is no blank.
constexpr std::string_view trimmedUtf8(std::string_view s)
{
    std::size_t begin = 0;
    while (begin < s.size()) {
        const Utf8Char c = utf8CharAt(s, begin);
        if (c.length == 0 || !isUnicodeBlank(c.cp)) break;
        begin += c.length;
    }
    std::size_t end = begin;  // just after the last character that is not blank
    for (std::size_t p = begin; p < s.size();) {
        const Utf8Char c = utf8CharAt(s, p);
        const std::size_t n = c.length == 0 ? 1 : c.length;
        if (c.length == 0 || !isUnicodeBlank(c.cp)) end = p + n;
        p += n;
    }
    return s.substr(begin, end - begin);
}

// Whether UTF-8 text holds a control character (C0, DEL or C1), which no
// name, host or version has and which would disturb a terminal or a sheet.
constexpr bool hasControlCharacter(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(s[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// `value` as `digits` lowercase hexadecimal digits, the lowest ones.
inline std::string hexDigits(std::uint64_t value, int digits)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) s[static_cast<std::size_t>(i)] = hex[value & 0xF];
    return s;
}

// Whether an HTML escape writes the apostrophe as an entity too: only text
// that may stand in single-quoted attributes needs it.
enum class Apostrophe { Kept, Escaped };

// Text for HTML and SVG content and double-quoted attributes: &, <, > and
// " as entities, and the apostrophe as &#39; when asked.
inline std::string htmlEscaped(std::string_view text, Apostrophe apostrophe = Apostrophe::Kept)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += apostrophe == Apostrophe::Escaped ? "&#39;" : "'"; break;
        default: out += c;
        }
    }
    return out;
}

// `s` without any of the characters of `dropped`, wherever they stand.
inline std::string without(std::string_view s, std::string_view dropped)
{
    std::string out;
    for (char c : s)
        if (dropped.find(c) == std::string_view::npos) out += c;
    return out;
}

}  // namespace trig
