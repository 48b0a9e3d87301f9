// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph pictures as readable pixel text, and the 24-bit BMP files the
// program loads them from. Qt-free, so the build can run it as a tool.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trig::glyphs {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb ButtonFace{240, 240, 240};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Ink{0, 0, 0};

// Largest picture side accepted from a source or a BMP file; glyphs are tiny.
inline constexpr int MaxSide = 256;

// A two-colour picture, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;  // row-major, width * height
    bool at(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
};

// One BMP file to write from a picture.
struct Output {
    std::string file;  // plain file name, no directory part
    Rgb background;
};

struct Glyph {
    std::vector<Output> outputs;
    Picture picture;
    int line = 0;  // line of the section header, for messages
};

// A fault in a glyph source; the message names the line.
class GlyphSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a glyph source into its sections.
//
//   ; comment
//   = Star.bmp:face Star_w.bmp:white
//   ..#..
//   #.#.#
//
// A section header "=" lists the files written from the picture below it,
// each with its background ("face" is the button face, "white" is white).
// Pixel rows use '.' for background and '#' for ink, all of one width.
// Blank lines and ';' comments end nothing and are skipped.
std::vector<Glyph> parseGlyphSource(std::string_view text);

// Whether `name` is a safe plain file name for the working directory
// (letters, digits, '_', '&', '-', '.', ending in ".bmp", not starting with '.').
bool isPlainBmpName(std::string_view name);

// The bytes of an uncompressed 24-bit BMP (BITMAPFILEHEADER + BITMAPINFOHEADER,
// bottom-up rows padded to 4 bytes) showing the picture in `ink` on `background`.
std::string encodeBmp(const Picture& picture, Rgb background, Rgb ink = Ink);

// A decoded 24-bit BMP, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class BmpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes an uncompressed 24-bit BMP; BmpError for anything else, for sizes
// and offsets that do not fit the bytes, or for sides beyond MaxSide.
Bitmap decodeBmp(std::string_view bytes);

}  // namespace trig::glyphs
