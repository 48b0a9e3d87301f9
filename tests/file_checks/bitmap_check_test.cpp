// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bitmap_check.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using trig::bitmapFault;

namespace {

// Builds BMP files in memory and checks that bitmapFault returns nothing for a sound picture and a
// text naming the trouble for a damaged one. The two writers store numbers low byte first, as the
// format wants, and bmp() uses them to lay down a full header over zeroed pixels. The tests then
// overwrite single header fields at their fixed offsets or cut bytes off the end. The last test
// runs the same check over real files from the working directory.
void put16(std::string& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// A plain BMP with a 40-byte header: rows padded to four bytes.
std::string bmp(int width, int height, int bits, std::uint32_t paletteBytes = 0)
{
    // Rounds the bits of a row up to whole 32-bit words, then counts bytes: 5 pixels of 24 bits
    // are 120 bits, (120 + 31) / 32 = 4 words, 16 bytes.
    const std::uint32_t row = static_cast<std::uint32_t>((width * bits + 31) / 32 * 4);
    // The file header takes 14 bytes and the picture header 40; a palette lies between them and
    // the pixels.
    const std::uint32_t pixelsAt = 54 + paletteBytes;
    // A negative height means rows stored top to bottom, so the size needs its absolute value.
    const std::uint32_t size = pixelsAt + row * static_cast<std::uint32_t>(height < 0 ? -height : height);
    std::string b(size, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, size);
    put32(b, 10, pixelsAt);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(width));
    // The cast keeps the sign bits: -5 is stored as 0xFFFFFFFB.
    put32(b, 22, static_cast<std::uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, static_cast<std::uint32_t>(bits));
    return b;
}

using testsupport::readFile;

TEST(BitmapFault, SoundPicturesPass)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string coreHeader(26 + 2 * 12, '\0');  // 12-byte header, 24 bits, 3 x 2: rows of 12 bytes
    coreHeader[0] = 'B';
    coreHeader[1] = 'M';
    put32(coreHeader, 10, 26);
    put32(coreHeader, 14, 12);
    // Width and height take two bytes each in this header, so planes and bits sit at 22 and 24,
    // not at 26 and 28.
    put16(coreHeader, 18, 3);
    put16(coreHeader, 20, 2);
    put16(coreHeader, 22, 1);
    put16(coreHeader, 24, 24);
    std::string noDeclaredSize = bmp(5, 5, 24);
    put32(noDeclaredSize, 2, 0);
    const Case cases[] = {
        {"24 bits, rows padded", bmp(5, 7, 24)},
        {"32 bits", bmp(3, 3, 32)},
        {"1 bit with a palette", bmp(9, 2, 1, 8)},
        {"8 bits with a palette", bmp(4, 4, 8, 1024)},
        {"rows top to bottom", bmp(5, -5, 24)},
        {"the oldest header", coreHeader},
        {"no size in the file header", noDeclaredSize},
        {"bytes after the pixels", bmp(5, 5, 24) + "tail"},
    };
    for (const Case& c : cases) EXPECT_EQ(bitmapFault(c.bytes), std::nullopt) << c.what;
}

TEST(BitmapFault, DamageIsNamed)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    };
    // 134 bytes: 54 of headers and five rows of 16. Each damaged copy below starts from it.
    const std::string sound = bmp(5, 5, 24);
    std::string notBm = sound;
    notBm[0] = 'P';
    std::string badHeader = sound;
    put32(badHeader, 14, 7);
    std::string noWidth = sound;
    put32(noWidth, 18, 0);
    std::string badBits = sound;
    put16(badBits, 28, 7);
    std::string badPlanes = sound;
    put16(badPlanes, 26, 2);
    std::string pixelsInsideHeader = sound;
    put32(pixelsInsideHeader, 10, 20);
    std::string jpeg = sound;
    put32(jpeg, 30, 4);
    std::string huge = sound;
    // At 24 bits a pixel this width overflows a row size worked out in 32 bits.
    put32(huge, 18, 0x7FFFFFFF);
    std::string declaredLonger = sound + "more";
    // One more than the true length; the pixels are whole, so the declared size alone gives the
    // cut away.
    put32(declaredLonger, 2, static_cast<std::uint32_t>(declaredLonger.size() + 1));
    const Case cases[] = {
        {"empty", "", "файл пуст"},
        {"not BM", notBm, "не рисунок BMP"},
        {"a few bytes", "BM\x10", "не рисунок BMP"},
        {"an unknown header size", badHeader, "не рисунок BMP"},
        {"no width", noWidth, "не рисунок BMP"},
        {"7 bits a pixel", badBits, "не рисунок BMP"},
        {"two planes", badPlanes, "не рисунок BMP"},
        {"pixels inside the header", pixelsInsideHeader, "не рисунок BMP"},
        {"a compression no loader draws", jpeg, "не рисунок BMP"},
        {"absurd width", huge, "не рисунок BMP"},
        {"the header cut", sound.substr(0, 30), "обрезан"},
        {"the last row cut", sound.substr(0, sound.size() - 1), "обрезан"},
        {"shorter than it says", declaredLonger, "обрезан"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> fault = bitmapFault(c.bytes);
        // Ends the test before an empty optional is dereferenced below.
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
}

// The glyphs the build places in the working directory are sound, and every
// cut of them is told.
TEST(BitmapFault, ShippedGlyphsPassAndEveryCutOfThemIsTold)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TRAINER_WORKDIR)) {
        if (entry.path().extension() != ".bmp") continue;
        ++files;
        const std::string bytes = readFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(bitmapFault(bytes), std::nullopt);
        for (std::size_t n = 0; n < bytes.size(); ++n) ASSERT_TRUE(bitmapFault(bytes.substr(0, n))) << n;
    }
    // Without the count, a directory holding no pictures would pass.
    EXPECT_EQ(files, 10);
}

}  // namespace
