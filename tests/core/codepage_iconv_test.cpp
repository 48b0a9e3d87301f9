// SPDX-License-Identifier: GPL-3.0-or-later
// The code page table against the system's iconv, which the conversion
// used before: every byte, every character of the Basic Multilingual Plane
// and a spread of the others, and broken UTF-8, with the same bytes out or
// the same error (what was met, where). POSIX only: Windows has no iconv.
#include <iconv.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "core/codepage.h"

namespace {

// What iconv makes of `in`, or where it stopped (from 0) when it could not.
struct Converted {
    std::optional<std::string> out;
    std::size_t stoppedAt = 0;
};

Converted viaIconv(const std::string& in, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    Converted r;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
        EXPECT_TRUE(errno == EILSEQ || errno == EINVAL) << errno;
        r.stoppedAt = in.size() - srcLeft;
    } else {
        out.resize(out.size() - dstLeft);
        r.out = out;
    }
    iconv_close(cd);
    return r;
}

std::string hexByte(unsigned char b)
{
    static const char* hex = "0123456789ABCDEF";
    return {hex[b >> 4], hex[b & 15]};
}

// The character shown in the error: the byte met and the continuation
// bytes after it, at most four in all.
std::string shownAt(const std::string& in, std::size_t at)
{
    std::size_t n = 1;
    while (n < 4 && at + n < in.size() && (static_cast<unsigned char>(in[at + n]) & 0xC0) == 0x80) ++n;
    return in.substr(at, n);
}

void expectSameAsIconvToCp1251(const std::string& utf8)
{
    const Converted want = viaIconv(utf8, "CP1251", "UTF-8");
    try {
        const std::string got = trig::utf8ToCp1251(utf8);
        EXPECT_TRUE(want.out) << "iconv refuses what the table takes";
        if (want.out) {
            EXPECT_EQ(got, *want.out);
        }
    } catch (const trig::EncodingError& e) {
        ASSERT_FALSE(want.out) << "the table refuses what iconv takes: " << e.what();
        EXPECT_EQ(std::string(e.what()), "Символ \"" + shownAt(utf8, want.stoppedAt) + "\" (позиция " +
                                             std::to_string(want.stoppedAt + 1) +
                                             ") не может быть записан в кодировке CP1251");
    }
}

void expectSameAsIconvFromCp1251(const std::string& bytes)
{
    const Converted want = viaIconv(bytes, "UTF-8", "CP1251");
    try {
        const std::string got = trig::cp1251ToUtf8(bytes);
        EXPECT_TRUE(want.out) << "iconv refuses what the table takes";
        if (want.out) {
            EXPECT_EQ(got, *want.out);
        }
    } catch (const trig::EncodingError& e) {
        ASSERT_FALSE(want.out) << "the table refuses what iconv takes: " << e.what();
        EXPECT_EQ(std::string(e.what()),
                  "Байт 0x" + hexByte(static_cast<unsigned char>(bytes[want.stoppedAt])) + " (позиция " +
                      std::to_string(want.stoppedAt + 1) + ") не может быть записан в кодировке UTF-8");
    }
}

TEST(CodePageTable, EveryByteReadsAsIconvReadsIt)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string one(1, static_cast<char>(b));
        expectSameAsIconvFromCp1251(one);
        // And back: every byte that reads is written as it was.
        if (b != 0x98) {
            EXPECT_EQ(trig::utf8ToCp1251(trig::cp1251ToUtf8(one)), one);
            all += one;
        }
    }
    expectSameAsIconvFromCp1251(all);
    // The one byte without a character, among others: where it stands.
    expectSameAsIconvFromCp1251("Ab\xC0\x98z");
}

TEST(CodePageTable, EveryCharacterIsWrittenAsIconvWritesIt)
{
    std::vector<char32_t> points;
    for (char32_t cp = 0; cp < 0x10000; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF) points.push_back(cp);
    for (char32_t cp = 0x10000; cp <= 0x10FFFF; cp += 251) points.push_back(cp);
    points.push_back(0x10FFFF);
    for (const char32_t cp : points) {
        std::string utf8;
        trig::appendUtf8(utf8, cp);
        SCOPED_TRACE(static_cast<unsigned>(cp));
        expectSameAsIconvToCp1251(utf8);
        if (HasFailure()) break;  // one character's trace is enough
    }
}

TEST(CodePageTable, BrokenUtf8StopsWhereIconvStops)
{
    const char* cases[] = {
        "\x80",                  // a continuation byte alone
        "ab\xBF",                // the same after text
        "\xD0",                  // cut: two bytes
        "Жж\xD0",                // the same after Cyrillic
        "\xE2\x82",              // cut: three bytes
        "\xF0\x9F\x98",          // cut: four bytes
        "\xD0\x41",              // a lead byte without its continuation
        "\xE2\x28\xA1",          // the second byte not a continuation
        "\xC0\x80",              // overlong
        "\xC1\xBF",              // overlong
        "\xE0\x80\x80",          // overlong
        "\xF0\x80\x80\x80",      // overlong
        "\xED\xA0\x80",          // a surrogate
        "\xED\xBF\xBF",          // a surrogate
        "\xF4\x90\x80\x80",      // past U+10FFFF
        "\xF5\x80\x80\x80",      // no such lead byte
        "\xF8\x88\x80\x80\x80",  // five bytes
        "\xFE",
        "\xFF",
        "Студент: Иванов \xD0\xD0 №1",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        expectSameAsIconvToCp1251(c);
    }
}

}  // namespace
