// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph bitmaps the build writes into the working directory.
#include "tools/generators/glyphs/bitmap.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace trig::glyphs;

namespace {

const std::filesystem::path WorkDir = TRAINER_WORKDIR;

using testsupport::readFile;

struct Expected {
    const char* file;
    int width, height;
    Rgb background;
    const char* sameAs;  // the other background's file with the same picture
};

// Sizes fit the drawing offsets: the star at y+4 after a capital, the
// subscripts at y+12/y+14 ending at the baseline of a 21-24 px font, the bar
// over a lower-case b (11 px wide), the & in place of a "v".
const Expected Glyphs[] = {
    {"Star.bmp", 5, 5, ButtonFace, "Star_w.bmp"},
    {"sm_r.bmp", 5, 7, ButtonFace, "sm_r_w.bmp"},
    {"sm_s.bmp", 5, 7, ButtonFace, "sm_s_w.bmp"},
    {"sm_e.bmp", 5, 7, ButtonFace, "sm_e_w.bmp"},
    {"Star_w.bmp", 5, 5, White, "Star.bmp"},
    {"sm_r_w.bmp", 5, 7, White, "sm_r.bmp"},
    {"sm_s_w.bmp", 5, 7, White, "sm_s.bmp"},
    {"sm_e_w.bmp", 5, 7, White, "sm_e.bmp"},
    {"_.bmp", 9, 2, White, nullptr},
    {"&.bmp", 7, 9, White, nullptr},
};

}  // namespace

TEST(GlyphFiles, EachParsesWithItsSizeBackgroundAndInk)
{
    for (const Expected& e : Glyphs) {
        SCOPED_TRACE(e.file);
        const std::filesystem::path path = WorkDir / e.file;
        ASSERT_TRUE(std::filesystem::exists(path));
        const Bitmap bmp = decodeBmp(readFile(path));
        EXPECT_EQ(bmp.width, e.width);
        EXPECT_EQ(bmp.height, e.height);

        int ink = 0, background = 0;
        for (const Rgb& p : bmp.pixels) {
            ink += p == Ink;
            background += p == e.background;
        }
        EXPECT_EQ(ink + background, bmp.width * bmp.height) << "only ink and background";
        EXPECT_GT(ink, 0);
        if (std::string(e.file) != "_.bmp") {
            EXPECT_GT(background, ink) << "a glyph, not a blot";
            // The corners show the background the glyph is drawn on.
            EXPECT_EQ(bmp.at(0, 0), e.background);
        }

        // Qt loads it with the same pixels.
        const QImage img(QString::fromStdString(path.string()));
        ASSERT_FALSE(img.isNull());
        ASSERT_EQ(img.width(), bmp.width);
        ASSERT_EQ(img.height(), bmp.height);
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x) {
                const Rgb p = bmp.at(x, y);
                EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, (p.r << 16u) | (p.g << 8u) | p.b) << x << "," << y;
            }
    }
}

TEST(GlyphFiles, FaceAndWhiteVersionsShowTheSamePicture)
{
    for (const Expected& e : Glyphs) {
        if (!e.sameAs) continue;
        SCOPED_TRACE(e.file);
        const Bitmap a = decodeBmp(readFile(WorkDir / e.file));
        const Bitmap b = decodeBmp(readFile(WorkDir / e.sameAs));
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        for (std::size_t i = 0; i < a.pixels.size(); ++i) EXPECT_EQ(a.pixels[i] == Ink, b.pixels[i] == Ink) << i;
    }
}

TEST(GlyphFiles, TheBarIsSolidInk)
{
    const Bitmap bar = decodeBmp(readFile(WorkDir / "_.bmp"));
    for (const Rgb& p : bar.pixels) EXPECT_EQ(p, Ink);
}
