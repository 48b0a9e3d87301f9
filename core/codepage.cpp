// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/codepage.h"

#include <array>

#include "core/text.h"

namespace trig {

namespace {

// The code points of bytes 0x80 to 0xBF in code page 1251 (0 for 0x98,
// which has none); 0xC0 to 0xFF are А to я in order. ASCII is itself.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
constexpr char32_t kCyrillicA = 0x0410;
constexpr char32_t kReplacement = 0xFFFD;

// The code point of a byte of code page 1251; 0 for the one it lacks.
char32_t fromCp1251(unsigned char b)
{
    if (b < 0x80) return b;
    // The offset maps the whole upper quarter without a table: 0xC0 gives U+0410 and 0xFF gives
    // U+044F.
    if (b >= 0xC0) return kCyrillicA + (b - 0xC0);
    return kHighHalf[b - 0x80];
}

// The byte of code page 1251 for a code point, or -1 where it has none.
int toCp1251(char32_t cp)
{
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= kCyrillicA && cp < kCyrillicA + 64) return static_cast<int>(0xC0 + (cp - kCyrillicA));
    for (std::size_t i = 0; i < kHighHalf.size(); ++i)
        if (kHighHalf[i] != 0 && kHighHalf[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// The code point of the valid UTF-8 sequence of `length` bytes at the start of `s`.
char32_t decodeUtf8(std::string_view s, std::size_t length)
{
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    switch (length) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

}  // namespace

// Works one character at a time and gives one byte for each. Malformed input and characters
// outside the code page end in the same exception, so no partial result is returned.
std::string utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = utf8SequenceLength(utf8.substr(at));
        // A length of 0 marks a malformed sequence, which must not reach decodeUtf8; it is turned
        // into the same -1 as an unencodable character.
        const int byte = length == 0 ? -1 : toCp1251(decodeUtf8(utf8.substr(at), length));
        if (byte < 0) {
            // The character as written: its lead byte and what follows it.
            std::size_t shown = 1;
            // Takes in up to three continuation bytes, so the message quotes the whole character
            // and not just its lead byte.
            while (shown < 4 && at + shown < utf8.size() && (static_cast<unsigned char>(utf8[at + shown]) & 0xC0) == 0x80)
                ++shown;
            // The position counts bytes of the UTF-8 text from 1, not characters: a fault after
            // two Cyrillic letters is reported at position 5.
            throw EncodingError(arg(translate("Codepage", "Символ \"%1\" (позиция %2) не может быть записан в кодировке %3"),
                                    {utf8.substr(at, shown), std::to_string(at + 1), "CP1251"}));
        }
        out += static_cast<char>(byte);
        // The length cannot be 0 here, because that case has thrown, so the loop always moves on.
        at += length;
    }
    return out;
}

std::string cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (std::size_t at = 0; at < cp1251.size(); ++at) {
        const auto b = static_cast<unsigned char>(cp1251[at]);
        const char32_t cp = fromCp1251(b);
        // A zero byte properly maps to code point 0, so the byte itself must be tested to tell it
        // from the unassigned one.
        if (cp == 0 && b != 0) {
            static const char* hex = "0123456789ABCDEF";
            const char digits[] = {hex[b >> 4], hex[b & 15]};
            // The digits array has no terminating zero, hence the explicit length of 2.
            throw EncodingError(arg(translate("Codepage", "Байт 0x%1 (позиция %2) не может быть записан в кодировке %3"),
                                    {std::string_view(digits, 2), std::to_string(at + 1), "UTF-8"}));
        }
        appendUtf8(out, cp);
    }
    return out;
}

// Chooses one to four bytes by the size of the code point: U+0410 becomes 0xC0 | 0x10 and 0x80 |
// 0x10, that is D0 90. Surrogates are not rejected here; utf16ToUtf8 replaces them before calling.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// `s` must not be empty, as its first byte is read unconditionally. The lead byte fixes the
// length, and the second byte's range is narrowed for E0, ED, F0 and F4.
std::size_t utf8SequenceLength(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // Tests the bounds before reading, so a sequence cut off by the end of the text gives 0.
    const auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
        if (c == 0xF4 && b(1) >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    // Reached by stray continuation bytes, by C0 and C1, which could only start overlong forms,
    // and by F5 and above.
    return 0;
}

// Steps from sequence to sequence and stops at the first bad one; empty text is valid.
bool isValidUtf8(std::string_view text)
{
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t n = utf8SequenceLength(text.substr(p));
        if (n == 0) return false;
        p += n;
    }
    return true;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    // Three bytes per unit is the most that can be needed: a surrogate pair takes four bytes for
    // its two units.
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // Each half carries ten bits above the 0x10000 base: D83D DE00 gives 0x10000 + (0x3D
            // << 10) + 0x200 = U+1F600.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            // Skips the low half just used; otherwise the next pass would see it as unpaired.
            ++i;
        } else {
            appendUtf8(out, high || low ? kReplacement : unit);
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // The result never has more units than the input has bytes: four bytes make two units, and an
    // invalid byte makes one.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = utf8SequenceLength(utf8.substr(at));
        const char32_t cp = length == 0 ? kReplacement : decodeUtf8(utf8.substr(at), length);
        // Beyond 16 bits the code point is split into a surrogate pair, reversing the sum in
        // utf16ToUtf8.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        // After an invalid byte only that byte is skipped, so decoding can pick up at the next
        // valid lead byte. A three-byte sequence cut to E2 82 therefore yields two replacement
        // characters.
        at += length == 0 ? 1 : length;
    }
    return out;
}

}  // namespace trig
