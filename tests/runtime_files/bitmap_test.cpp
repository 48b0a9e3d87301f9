// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph tool's pixel-text parser and its BMP writer and reader.
#include "tools/generators/glyphs/bitmap.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <cstring>

using namespace trig::glyphs;

namespace {

// Ink falls where x + y is even, so (0, 0) is ink and neighbours differ, which makes a shifted,
// swapped or flipped row show up. The ink is pushed row by row from the top.
Picture checker(int w, int h)
{
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.ink.push_back((x + y) % 2 == 0);
    return p;
}

// Reads four bytes as a little-endian number, highest byte first: 36 00 00 00 in hex gives 54. The
// cast to unsigned char keeps a byte of 0x80 or more from being sign-extended into the bits above
// it. The caller makes sure that at + 3 is inside the string.
std::uint32_t u32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The inverse of u32. It overwrites four bytes in place, so the length of the file stays the same.
void set32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

TEST(BmpWriter, HeadersAndPaddedBottomUpRowsForEveryWidthModulo4)
{
    // Nine widths take w * 3 through each remainder modulo 4 at least twice, so rows with 0, 1, 2
    // and 3 padding bytes all occur.
    for (int w = 1; w <= 9; ++w) {
        SCOPED_TRACE(w);
        const Picture p = checker(w, 3);
        const std::string b = encodeBmp(p, ButtonFace);
        // Rounds the row up to a multiple of 4 bytes: width 5 has 15 bytes of pixels and a stride
        // of 16, width 4 has 12 and needs no padding.
        const std::size_t stride = (w * 3 + 3) / 4 * 4;
        // An assertion, because the reads by index below rely on this length. The 54 bytes are the
        // 14 of the file header and the 40 of the info header.
        ASSERT_EQ(b.size(), 54 + stride * 3);
        EXPECT_EQ(b.substr(0, 2), "BM");
        EXPECT_EQ(u32(b, 2), b.size());      // bfSize
        EXPECT_EQ(u32(b, 10), 54u);          // bfOffBits
        EXPECT_EQ(u32(b, 14), 40u);          // biSize
        EXPECT_EQ(u32(b, 18), static_cast<std::uint32_t>(w));
        EXPECT_EQ(u32(b, 22), 3u);           // positive height: bottom-up
        EXPECT_EQ(b[28], 24);                // bits per pixel
        EXPECT_EQ(u32(b, 30), 0u);           // BI_RGB
        EXPECT_EQ(u32(b, 34), stride * 3);   // biSizeImage
        // The first stored row is the bottom one; (0, 2) is ink in the checker.
        EXPECT_EQ(b[54], 0);
        // Row padding is zero.
        for (std::size_t i = w * 3; i < stride; ++i) EXPECT_EQ(b[54 + i], 0);

        const Bitmap back = decodeBmp(b);
        ASSERT_EQ(back.width, w);
        ASSERT_EQ(back.height, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(back.at(x, y), p.at(x, y) ? Ink : ButtonFace) << x << "," << y;

        // Qt reads the same pixels.
        QImage img;
        ASSERT_TRUE(img.loadFromData(QByteArray(b.data(), static_cast<qsizetype>(b.size())), "BMP"));
        ASSERT_EQ(img.width(), w);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, p.at(x, y) ? 0x000000u : 0xF0F0F0u) << x << "," << y;
    }
}

TEST(BmpReader, RejectsFilesThatDoNotFitTheirHeaders)
{
    // A 5 by 5 picture has a stride of 16, so the file is 54 + 80 = 134 bytes. Each damaged case
    // below starts from it and changes one thing.
    const std::string good = encodeBmp(checker(5, 5), White);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", ""});
    cases.push_back({"only the file header", good.substr(0, 14)});
    // The missing byte is only padding of the last stored row, so the reader has to ask for whole
    // strides.
    cases.push_back({"truncated pixels", good.substr(0, good.size() - 1)});
    {
        std::string b = good;
        b[0] = 'X';
        cases.push_back({"signature", b});
    }
    {
        std::string b = good;
        set32(b, 10, 0x7FFFFFFF);
        cases.push_back({"offset past the end", b});
    }
    {
        std::string b = good;
        set32(b, 10, 20);
        cases.push_back({"offset inside the headers", b});
    }
    {
        std::string b = good;
        set32(b, 18, 100000);
        cases.push_back({"huge width", b});
    }
    {
        std::string b = good;
        // As a signed 32-bit field this is -1.
        set32(b, 18, 0xFFFFFFFF);
        cases.push_back({"negative width", b});
    }
    {
        std::string b = good;
        set32(b, 22, 0);
        cases.push_back({"zero height", b});
    }
    {
        std::string b = good;
        // Six rows need 96 bytes and the file holds 80.
        set32(b, 22, 6);
        cases.push_back({"height larger than the data", b});
    }
    {
        std::string b = good;
        b[28] = 32;
        cases.push_back({"32 bits", b});
    }
    {
        std::string b = good;
        set32(b, 30, 1);
        cases.push_back({"RLE", b});
    }
    {
        std::string b = good;
        // 12 is the size of the older BITMAPCOREHEADER, whose fields are laid out differently.
        set32(b, 14, 12);
        cases.push_back({"core header", b});
    }
    for (const Case& c : cases) EXPECT_THROW(decodeBmp(c.bytes), BmpError) << c.what;
}

TEST(BmpReader, AcceptsTopDownRows)
{
    std::string b = encodeBmp(checker(2, 2), White);
    // Swap the two stored rows and flip the sign of the height.
    const std::string row0 = b.substr(54, 8), row1 = b.substr(62, 8);
    b.replace(54, 8, row1);
    b.replace(62, 8, row0);
    // The cast gives 0xFFFFFFFE, the two's complement of -2. With the rows swapped as well, the
    // picture is the same as before; a reader that ignored the sign would find White at (0, 0).
    set32(b, 22, static_cast<std::uint32_t>(-2));
    const Bitmap bmp = decodeBmp(b);
    EXPECT_EQ(bmp.at(0, 0), Ink);
    EXPECT_EQ(bmp.at(1, 0), White);
    EXPECT_EQ(bmp.at(0, 1), White);
}

TEST(GlyphSource, SectionsWithTheirFilesAndPictures)
{
    const auto glyphs = parseGlyphSource(
        "; two pictures\n"
        "= a.bmp:face a_w.bmp:white\n"
        "#.\n"
        ".#\n"
        "\n"
        "=  &.bmp:white \r\n"
        "  ###  \r\n");
    ASSERT_EQ(glyphs.size(), 2u);
    ASSERT_EQ(glyphs[0].outputs.size(), 2u);
    EXPECT_EQ(glyphs[0].outputs[0].file, "a.bmp");
    EXPECT_EQ(glyphs[0].outputs[0].background, ButtonFace);
    EXPECT_EQ(glyphs[0].outputs[1].file, "a_w.bmp");
    EXPECT_EQ(glyphs[0].outputs[1].background, White);
    EXPECT_EQ(glyphs[0].picture.width, 2);
    EXPECT_EQ(glyphs[0].picture.height, 2);
    EXPECT_TRUE(glyphs[0].picture.at(0, 0));
    EXPECT_FALSE(glyphs[0].picture.at(1, 0));
    EXPECT_TRUE(glyphs[0].picture.at(1, 1));
    EXPECT_EQ(glyphs[1].outputs[0].file, "&.bmp");
    // The spaces around the row are trimmed and do not count as background.
    EXPECT_EQ(glyphs[1].picture.width, 3);
    EXPECT_EQ(glyphs[1].picture.height, 1);
    // Lines count from 1, comments and blank ones included, and a section carries the line of its
    // header.
    EXPECT_EQ(glyphs[1].line, 6);
}

TEST(GlyphSource, FaultsNameTheirLine)
{
    struct Case {
        const char* source;
        const char* message;
    };
    // A bad row is reported at its own line, a bad header or a missing picture at the header, and
    // a repeated file name at its second use.
    const Case cases[] = {
        {"= a.bmp:face\n#.\n###\n", "line 3"},
        {"= a.bmp:face\n#o\n", "line 2"},
        {"#.\n", "line 1"},
        {"=\n#\n", "line 1"},
        {"= a.bmp\n#\n", "line 1"},
        {"= a.bmp:grey\n#\n", "line 1"},
        {"= ../a.bmp:face\n#\n", "line 1"},
        {"= sub/a.bmp:face\n#\n", "line 1"},
        {"= a.txt:face\n#\n", "line 1"},
        {"= .bmp.bmp:face\n#\n", "line 1"},
        {"= a.bmp:face\n#\n= a.bmp:white\n#\n", "line 3"},
        {"= a.bmp:face\n= b.bmp:face\n#\n", "line 1"},
        {"= a.bmp:face\n", "line 1"},
    };
    for (const Case& c : cases) {
        try {
            parseGlyphSource(c.source);
            ADD_FAILURE() << "accepted: " << c.source;
        } catch (const GlyphSourceError& e) {
            EXPECT_NE(std::strstr(e.what(), c.message), nullptr) << c.source << " -> " << e.what();
        }
    }
}

TEST(BmpReader, MutatedHeadersDecodeOrFailCleanly)
{
    // Seeded, so a failure repeats; the reader must never read past the bytes.
    std::uint32_t seed = 12345;
    // The unsigned product wraps modulo 2^32 by definition, so the sequence is the same
    // everywhere. The shift drops the low bits, which repeat after short periods in such a
    // generator.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    const std::string good = encodeBmp(checker(7, 9), White);
    for (int round = 0; round < 5000; ++round) {
        std::string b = good;
        const int edits = 1 + next() % 4;
        for (int e = 0; e < edits; ++e) b[next() % 54] = static_cast<char>(next());
        // About a quarter of the rounds also cut the file, to between 0 and 269 of its 270 bytes.
        if (next() % 4 == 0) b.resize(next() % b.size());
        // Both outcomes pass: a bitmap whose pixel count matches its size, or a BmpError. An
        // exception of another type leaves the loop and fails the test.
        try {
            const Bitmap bmp = decodeBmp(b);
            EXPECT_EQ(bmp.pixels.size(), static_cast<std::size_t>(bmp.width) * bmp.height);
        } catch (const BmpError&) {
        }
    }
}
