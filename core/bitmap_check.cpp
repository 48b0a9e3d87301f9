// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bitmap_check.h"

#include <cstdint>

#include "core/text.h"

namespace trig {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;  // the oldest header: 16-bit sides
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kMaxHeader = 124;
constexpr std::int64_t kMaxSide = 1 << 15;

// Reads two bytes, low byte first. The cast to unsigned char keeps a byte of 0x80 or more from
// being sign-extended where char is signed. There is no bounds check, so the caller must have
// checked the size.
std::uint32_t u16(std::string_view b, std::size_t at)
{
    return static_cast<unsigned char>(b[at]) | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::uint32_t u32(std::string_view b, std::size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

std::string notBitmap()
{
    return translate("BitmapCheck", "файл повреждён: это не рисунок BMP");
}

std::string cutOff()
{
    return translate("BitmapCheck", "файл повреждён: рисунок обрезан");
}

}  // namespace

// The checks run in an order that keeps each read in bounds, and the first failure decides the
// message.
std::optional<std::string> bitmapFault(std::string_view bytes)
{
    if (bytes.empty()) return translate("BitmapCheck", "файл пуст");
    // The extra four bytes hold the header-size field, which is read below before the rest of that
    // header is known to be present.
    if (bytes.size() < kFileHeader + 4 || bytes.substr(0, 2) != "BM") return notBitmap();
    const std::uint32_t declaredSize = u32(bytes, 2);
    const std::uint32_t pixelsAt = u32(bytes, 10);
    const std::uint32_t header = u32(bytes, kFileHeader);
    if (header != kCoreHeader && (header < kInfoHeader || header > kMaxHeader)) return notBitmap();
    // From here the fixed offsets are in range: the short header is read up to byte 25, the longer
    // ones up to byte 37.
    if (bytes.size() < kFileHeader + header) return cutOff();

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    if (header == kCoreHeader) {
        width = u16(bytes, 18);
        height = u16(bytes, 20);
        planes = u16(bytes, 22);
        bits = u16(bytes, 24);
    } else {
        width = static_cast<std::int32_t>(u32(bytes, 18));
        height = static_cast<std::int32_t>(u32(bytes, 22));  // negative: rows top to bottom
        planes = u16(bytes, 26);
        bits = u16(bytes, 28);
        compression = u32(bytes, 30);
        imageSize = u32(bytes, 34);
    }
    // The sides are held in 64 bits, so even the lowest 32-bit height can be negated without
    // overflow.
    if (height < 0) height = -height;
    if (width <= 0 || height == 0 || width > kMaxSide || height > kMaxSide || planes != 1) return notBitmap();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return notBitmap();
    if (pixelsAt < kFileHeader + header) return notBitmap();

    std::uint64_t pixelBytes = 0;
    switch (compression) {
    case 0:  // plain rows, each padded to four bytes
    case 3:  // the same with colour masks
        // Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 +
        // 31) / 32 = 4 words, so 16 bytes. The side limit above keeps the product small.
        pixelBytes = static_cast<std::uint64_t>((width * bits + 31) / 32 * 4) * static_cast<std::uint64_t>(height);
        break;
    case 1:  // run-length coded: the header gives the size
    case 2:
        // A size of zero tells nothing about the length, so at least one byte of picture data is
        // asked for.
        pixelBytes = imageSize == 0 ? 1 : imageSize;
        break;
    default:
        return notBitmap();
    }
    // Added in 64 bits, since two large 32-bit fields could wrap round to a small sum and pass the
    // test.
    const std::uint64_t needed = static_cast<std::uint64_t>(pixelsAt) + pixelBytes;
    if (bytes.size() < needed || (declaredSize != 0 && bytes.size() < declaredSize)) return cutOff();
    return std::nullopt;
}

}  // namespace trig
