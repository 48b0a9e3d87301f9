// SPDX-License-Identifier: GPL-3.0-or-later
// Random and mutated input: the reader must neither crash nor read outside
// its input (run under AddressSanitizer too), and what it returns must still
// be a sound model.
#include "help/rtf.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace trig::rtf;

namespace {

// Feeds the RTF reader random bytes, random strings of RTF tokens, damaged copies of a sample and
// the sample cut at every length. Each parsed document goes to expectSound, which checks its
// ranges, its runs and, through validUtf8, its text. The random tests use fixed seeds, so a
// failing input can be produced again, and failures print that input. The truncation test also
// compares the text of a cut sample with that of the whole one.
bool validUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xD0 >> 5 is 6, so two bytes follow as one character. A
        // stray continuation byte such as 0x80 fits no case and gives 0.
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length is checked before the following bytes are read, so a character cut off at the
        // end never leads outside the string.
        if (len == 0 || i + len > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

void expectSound(const Document& doc, const std::string& input)
{
    for (const Paragraph& p : doc.paragraphs) {
        // Indents may be negative, as hanging lines need, so their size is checked. The spacing
        // below may not be.
        for (int v : {p.leftIndent, p.firstIndent, p.rightIndent}) {
            ASSERT_LE(std::abs(v), kMaxLength) << input;
        }
        for (int v : {p.spaceBefore, p.spaceAfter}) {
            ASSERT_TRUE(v >= 0 && v <= kMaxLength) << input;
        }
        for (std::size_t r = 0; r < p.runs.size(); ++r) {
            const Run& run = p.runs[r];
            ASSERT_FALSE(run.text.empty()) << input;
            ASSERT_TRUE(validUtf8(run.text)) << input;
            ASSERT_TRUE(run.format.fontSize >= 1 && run.format.fontSize <= kMaxFontSize) << input;
            if (r > 0) {
                // Neighbouring runs with equal formats should have been joined into one, so a run
                // starts only where the format changes.
                ASSERT_FALSE(run.format == p.runs[r - 1].format) << input;
            }
        }
    }
    for (const Font& f : doc.fonts) {
        ASSERT_TRUE(validUtf8(f.name)) << input;
    }
}

const std::string kSample =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}{\\f1 Arial;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator W;}{\\info{\\title x}}\\uc1"
    "\\pard\\qc\\b\\fs32 \\'c7\\'e0\\'e3\\'ee\\'eb\\'ee\\'e2\\'ee\\'ea\\b0\\fs24\\par"
    "\\pard\\li720\\fi-360\\sb120\\sa120{\\pntext\\'95\\tab}\\cf1\\i \\u1071?\\i0\\cf0\\line"
    "\\tab\\emdash\\ldblquote x\\rdblquote\\~\\-\\_\\{\\}\\\\{\\pict\\bin3 abc}{\\*\\x y}\\par}";

// Besides whole control words there are cut ones, numbers too large for an int and a \bin count
// beyond the input, to reach the reader's edge cases more often than random bytes do.
const std::vector<std::string> kTokens = {
    "{", "}", "\\", "\\'", "\\'c", "\\'98", "\\u", "\\u-", "\\u-10179?", "\\uc", "\\uc5 ", "\\bin", "\\bin9999 ",
    "\\par", "\\pard", "\\plain", "\\b", "\\b0", "\\fs", "\\fs-", "\\cf", "\\f", "\\li-", "\\fi",
    "\\fonttbl", "\\colortbl", "\\red", ";", "\\*", "\\info", "\\pict", "\\line", "\\tab", "\\bullet",
    "99999999999999999999", "-1", "0", "7", " ", "\r\n", "\xff", "\x98", "\x00", "a", "\xc0",
};

TEST(HelpRtfFuzz, RandomBytes)
{
    std::mt19937 rng(20240511);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int n = 0; n < 3000; ++n) {
        std::string input(rng() % 300, '\0');
        for (char& c : input) c = static_cast<char>(byte(rng));
        expectSound(parse(input), input);
    }
}

TEST(HelpRtfFuzz, RandomTokenStreams)
{
    std::mt19937 rng(77);
    for (int n = 0; n < 3000; ++n) {
        std::string input;
        const int count = static_cast<int>(rng() % 80);
        for (int k = 0; k < count; ++k) input += kTokens[rng() % kTokens.size()];
        expectSound(parse(input), input);
    }
}

TEST(HelpRtfFuzz, MutatedDocument)
{
    std::mt19937 rng(1251);
    for (int n = 0; n < 3000; ++n) {
        std::string input = kSample;
        const int edits = 1 + static_cast<int>(rng() % 8);
        // Erasing can use up the whole string, and the remainder by a size of zero below would be
        // undefined.
        for (int e = 0; e < edits && !input.empty(); ++e) {
            const std::size_t at = rng() % input.size();
            switch (rng() % 4) {
            case 0: input[at] = static_cast<char>(rng() % 256); break;
            case 1: input.erase(at, 1 + rng() % 10); break;
            case 2: input.insert(at, kTokens[rng() % kTokens.size()]); break;
            // Copies a piece of up to 39 characters to another place, which can repeat or nest
            // groups.
            case 3: input.insert(at, input.substr(rng() % input.size(), rng() % 40)); break;
            }
        }
        expectSound(parse(input), input);
    }
}

TEST(HelpRtfFuzz, EveryTruncationOfADocument)
{
    const std::string full = parse(kSample).text();
    for (std::size_t len = 0; len <= kSample.size(); ++len) {
        const std::string input = kSample.substr(0, len);
        const Document doc = parse(input);
        expectSound(doc, input);
        // Cut inside a control word, the word may read as another one.
        const bool boundary = len == kSample.size() ||
                              (std::string_view("\\{}").find(kSample[len]) != std::string_view::npos &&
                               (len == 0 || kSample[len - 1] != '\\'));
        if (!boundary) continue;
        // A cut file shows a beginning of the whole text, never anything else.
        const std::string shown = doc.text();
        ASSERT_LE(shown.size(), full.size()) << input;
        EXPECT_EQ(full.compare(0, shown.size(), shown), 0) << "cut at " << len << ": " << shown;
    }
}

}  // namespace
