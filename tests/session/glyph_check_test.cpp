// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph files whose pixels name colours missing from their colour table:
// Qt reads them, and painting them reads past the table.
#include "session/glyph_check.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/records.h"
#include "session/session.h"
#include "tests/core/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `size` bytes of `v`, lowest first as BMP stores numbers: put(b, 40, 4) adds 28
// 00 00 00. The 64-bit parameter keeps the shift valid up to the eight bytes asked for below.
void put(Bytes& b, std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An uncompressed BMP: header, `colors` table entries, then the rows as given.
Bytes bitmap(int width, int height, int bits, int colors, const Bytes& pixels)
{
    // File header, info header and four bytes per table entry come before the pixels: with two
    // colours they start at byte 62.
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(colors);
    Bytes b{'B', 'M'};
    put(b, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    put(b, 0, 4);
    put(b, offset, 4);
    put(b, 40, 4);
    put(b, static_cast<std::uint32_t>(width), 4);
    put(b, static_cast<std::uint32_t>(height), 4);
    put(b, 1, 2);
    put(b, static_cast<std::uint32_t>(bits), 2);
    put(b, 0, 4);
    put(b, static_cast<std::uint32_t>(pixels.size()), 4);
    put(b, 0, 8);
    // The table's length has to be stated, since 0 here would mean a full table of 2^bits entries;
    // this is what lets a test make one that is too short.
    put(b, static_cast<std::uint32_t>(colors), 4);
    put(b, static_cast<std::uint32_t>(colors), 4);
    // Even entries are black and odd ones white.
    for (int c = 0; c < colors; ++c) put(b, 0x00FFFFFFu * static_cast<std::uint32_t>(c % 2), 4);
    // Rows go in untouched, so the caller pads each one to a multiple of four bytes.
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Gives an empty vector when the file cannot be opened, which the test below checks for before
// using the bytes.
Bytes fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Refused {
    const char* what;
    Bytes bytes;
    const char* message;
};

const char* const kUnreadable = "Файл \"Star.bmp\": не удалось прочитать рисунок BMP";

TEST(GlyphCheck, PicturesNamingColoursPastTheirTableAreRefused)
{
    // Pixels are packed from the high bits down: 0xF1 at 4 bits is pixel 15, then 1, and 0x80 at 1
    // bit sets the leftmost pixel to 1 where the table has only entry 0.
    const Refused cases[] = {
        {"8-bit, two colours, pixels 255 and 128", bitmap(4, 1, 8, 2, {0xFF, 0x01, 0x00, 0x80}), kUnreadable},
        {"4-bit, two colours, pixel 15", bitmap(2, 1, 4, 2, {0xF1, 0, 0, 0}), kUnreadable},
        {"1-bit, one colour, a set pixel", bitmap(8, 1, 1, 1, {0x80, 0, 0, 0}), kUnreadable},
        {"run-length 4-bit whose pixel data starts past the end of the file",
         fileBytes(std::filesystem::path(TRAINER_SOURCE_DIR) / "tests/fuzz/corpus/bmp/crash-rle4-offset-past-file.bmp"),
         // Its pixel data lies past the end: the size check refuses it first.
         "Файл \"Star.bmp\": файл повреждён: рисунок обрезан"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        TempDir dir;
        dir.writeBytes("Star.bmp", c.bytes);
        // Qt takes the file; the check is what stands between it and the painter.
        const QImage read(QString::fromStdString((dir.path() / "Star.bmp").string()), "BMP");
        // Tests the index check by itself on Qt's own picture, before the loader that reports the
        // refusal.
        EXPECT_FALSE(gui::colorIndicesInTable(read));
        try {
            (void)gui::loadCheckedGlyph(dir.path(), "Star.bmp");
            ADD_FAILURE() << "loaded";
        } catch (const trig::FileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(GlyphCheck, PicturesWithinTheirTableLoadAsQtReadsThem)
{
    TempDir dir;
    // The highest index is the table's last entry, 3 of four here. In the next file 0xA5 is
    // 10100101, which uses both entries of a table of two.
    dir.writeBytes("sm_r.bmp", bitmap(4, 1, 8, 4, {0, 1, 2, 3}));
    dir.writeBytes("_.bmp", bitmap(8, 1, 1, 2, {0xA5, 0, 0, 0}));
    for (const char* file : {"sm_r.bmp", "_.bmp"}) {
        SCOPED_TRACE(file);
        const QImage image = gui::loadCheckedGlyph(dir.path(), file);
        // The check may only accept or refuse: the picture must equal the one from the plain
        // loader.
        EXPECT_EQ(image, gui::loadGlyph(dir.path(), file));
        EXPECT_EQ(image.height(), 1);
    }
}

TEST(GlyphCheck, EveryShippedGlyphPasses)
{
    const std::filesystem::path work = TRAINER_WORKDIR;
    // A refusal throws, so it fails the test just as a null picture does.
    for (const char* file : {"Star.bmp", "sm_r.bmp", "sm_s.bmp", "sm_e.bmp", "Star_w.bmp", "sm_r_w.bmp", "sm_s_w.bmp",
                             "sm_e_w.bmp", "_.bmp", "&.bmp"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(gui::loadCheckedGlyph(work, file).isNull());
    }
}

}  // namespace
