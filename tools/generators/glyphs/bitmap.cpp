// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/glyphs/bitmap.h"

#include <algorithm>
#include <cctype>

#include "core/strings.h"

namespace trig::glyphs {

namespace {

// Turns drawn text pictures into 24-bit BMP bytes and reads such bytes back. parseGlyphSource
// collects sections, each a header naming output files with their backgrounds, followed by rows of
// pixels. encodeBmp colours one picture for one background, so a single drawing can serve several
// files. The encoder and decodeBmp share the header sizes and rowStride, which must stay in step.
// Source errors carry a line number; a bad bitmap raises BmpError.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t PixelOffset = FileHeaderSize + InfoHeaderSize;
constexpr std::int32_t PixelsPerMetre = 3780;  // 96 dpi

[[noreturn]] void fail(int line, const std::string& what)
{
    // Never returns, which is why parseOutput can end in a call to it without a return value.
    throw GlyphSourceError("line " + std::to_string(line) + ": " + what);
}


Output parseOutput(std::string_view word, int line)
{
    // Splits at the last colon, so an earlier one stays in the name and isPlainBmpName then
    // refuses it.
    const auto colon = word.rfind(':');
    if (colon == std::string_view::npos) fail(line, "expected file:background, got \"" + std::string(word) + "\"");
    const std::string_view name = word.substr(0, colon);
    const std::string_view bg = word.substr(colon + 1);
    if (!isPlainBmpName(name)) fail(line, "not a plain .bmp file name: \"" + std::string(name) + "\"");
    if (bg == "face") return {std::string(name), ButtonFace};
    if (bg == "white") return {std::string(name), White};
    fail(line, "background must be face or white, got \"" + std::string(bg) + "\"");
}

void finish(std::vector<Glyph>& glyphs)
{
    // A section's end shows only when the next header or the end of the text arrives, so the check
    // runs at both points. The error names the header's line, and an empty list passes.
    if (!glyphs.empty() && glyphs.back().picture.height == 0) fail(glyphs.back().line, "section has no pixel rows");
}

void put16(std::string& out, std::uint16_t v)
{
    // BMP fields are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t get(std::string_view b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    // Starts at the highest byte to undo the little-endian order. Without the unsigned cast a byte
    // such as 0xFF could be sign-extended and overwrite the higher bits. The caller must make sure
    // that all the bytes lie inside b.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// BMP rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16, width 4
// needs 12 and takes 12.
std::size_t rowStride(int width) { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }

}  // namespace

bool isPlainBmpName(std::string_view name)
{
    // Five characters is one letter plus ".bmp". Slashes and colons are not in the accepted set
    // below, so a name cannot carry a directory.
    if (name.size() < 5 || name.size() > 64 || name.front() == '.') return false;
    if (name.substr(name.size() - 4) != ".bmp") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '&' || c == '-' || c == '.';
    }) && name.find("..") == std::string_view::npos;
}

std::vector<Glyph> parseGlyphSource(std::string_view text)
{
    std::vector<Glyph> glyphs;
    int line = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a newline leaves the text empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++line;
        const std::string_view s = trig::trimmed(raw);
        // Skipped lines are still counted, so messages match the source, and they may stand
        // between pixel rows without ending the picture.
        if (s.empty() || s.front() == ';') continue;

        if (s.front() == '=') {
            finish(glyphs);
            Glyph g;
            g.line = line;
            std::string_view rest = s.substr(1);
            while (true) {
                rest = trig::trimmed(rest);
                if (rest.empty()) break;
                const auto space = rest.find_first_of(" \t");
                g.outputs.push_back(parseOutput(rest.substr(0, space), line));
                rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space);
            }
            if (g.outputs.empty()) fail(line, "section names no file");
            // g is not in the list yet, so this compares it with earlier sections. Only the file
            // name counts: a.bmp:face and a.bmp:white in two sections clash.
            for (const Glyph& other : glyphs)
                for (const Output& o : other.outputs)
                    for (const Output& mine : g.outputs)
                        if (o.file == mine.file) fail(line, mine.file + " is already written by line " + std::to_string(other.line));
            glyphs.push_back(std::move(g));
            continue;
        }

        if (glyphs.empty()) fail(line, "pixel row before the first section header");
        Picture& p = glyphs.back().picture;
        // The first row sets the width and later rows must match it. Blank lines were skipped
        // above, so a width is at least 1.
        if (p.height > 0 && static_cast<int>(s.size()) != p.width)
            fail(line, "row is " + std::to_string(s.size()) + " pixels wide, the picture " + std::to_string(p.width));
        if (static_cast<int>(s.size()) > MaxSide || p.height >= MaxSide) fail(line, "picture larger than " + std::to_string(MaxSide));
        for (char c : s) {
            if (c != '.' && c != '#') fail(line, std::string("unexpected pixel character '") + c + "'");
            // Ink is stored row by row from the top, one flag per pixel.
            p.ink.push_back(c == '#');
        }
        p.width = static_cast<int>(s.size());
        ++p.height;
    }
    finish(glyphs);
    return glyphs;
}

std::string encodeBmp(const Picture& picture, Rgb background, Rgb ink)
{
    // A 5 by 2 picture has a stride of 16, 32 bytes of pixels and a file size of 54+32 = 86.
    const std::size_t stride = rowStride(picture.width);
    const std::size_t imageSize = stride * picture.height;
    std::string out;
    out.reserve(PixelOffset + imageSize);

    out += "BM";
    put32(out, static_cast<std::uint32_t>(PixelOffset + imageSize));
    put16(out, 0);
    put16(out, 0);
    put32(out, PixelOffset);

    put32(out, InfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(picture.width));
    put32(out, static_cast<std::uint32_t>(picture.height));  // positive: bottom-up
    put16(out, 1);                                            // planes
    put16(out, 24);                                           // bits per pixel
    put32(out, 0);                                            // BI_RGB
    put32(out, static_cast<std::uint32_t>(imageSize));
    put32(out, PixelsPerMetre);
    put32(out, PixelsPerMetre);
    put32(out, 0);
    put32(out, 0);

    // The positive height in the header promises the bottom row first, so the rows are written in
    // reverse; each pixel is stored blue, green, red.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.at(x, y) ? ink : background;
            out.push_back(static_cast<char>(c.b));
            out.push_back(static_cast<char>(c.g));
            out.push_back(static_cast<char>(c.r));
        }
        out.append(stride - static_cast<std::size_t>(picture.width) * 3, '\0');
    }
    return out;
}

Bitmap decodeBmp(std::string_view b)
{
    // The fixed header reads below end at byte 34, so this one test covers them all.
    if (b.size() < PixelOffset) throw BmpError("shorter than the two headers");
    if (b[0] != 'B' || b[1] != 'M') throw BmpError("no BM signature");
    const std::uint32_t offset = get(b, 10, 4);
    const std::uint32_t infoSize = get(b, 14, 4);
    // Longer info headers are accepted, since the pixels are found through the offset field and
    // not at a fixed place.
    if (infoSize < InfoHeaderSize) throw BmpError("info header smaller than BITMAPINFOHEADER");
    const auto width = static_cast<std::int32_t>(get(b, 18, 4));
    // Read as signed, because a negative height marks a picture stored top row first.
    const auto rawHeight = static_cast<std::int32_t>(get(b, 22, 4));
    if (get(b, 26, 2) != 1) throw BmpError("planes is not 1");
    if (get(b, 28, 2) != 24) throw BmpError("not 24 bits per pixel");
    if (get(b, 30, 4) != 0) throw BmpError("compressed");
    if (width <= 0 || width > MaxSide) throw BmpError("width out of range");
    // The range is checked before the sign is dropped below, so the negation cannot overflow.
    if (rawHeight == 0 || rawHeight < -MaxSide || rawHeight > MaxSide) throw BmpError("height out of range");
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;

    const std::size_t stride = rowStride(width);
    // The order matters: offset must be known not to exceed the size before the unsigned
    // subtraction, which would otherwise wrap to a huge number. The last row needs its padding
    // too.
    if (offset < FileHeaderSize + infoSize || offset > b.size() || b.size() - offset < stride * height)
        throw BmpError("pixel data outside the file");

    Bitmap bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // Converts the row's place in the file to one counted from the top: with height 3, the
        // first row of a bottom-up file is y=2.
        const int y = bottomUp ? height - 1 - row : row;
        const std::size_t at = offset + stride * row;
        for (int x = 0; x < width; ++x) {
            const std::size_t p = at + static_cast<std::size_t>(x) * 3;
            // The bytes come as blue, green, red, so red is read from p+2.
            bmp.pixels[static_cast<std::size_t>(y) * width + x] =
                Rgb{static_cast<std::uint8_t>(b[p + 2]), static_cast<std::uint8_t>(b[p + 1]), static_cast<std::uint8_t>(b[p])};
        }
    }
    return bmp;
}

}  // namespace trig::glyphs
