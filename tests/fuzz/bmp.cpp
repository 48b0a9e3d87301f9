// Glyph bitmaps on arbitrary bytes, read as the session reads a glyph file:
// a QImage of format BMP, refused when null, then drawn from. Input: the file.
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_common.h"

namespace {

// What loading a glyph file yields: the picture, or a null image for a
// file that cannot be read.
QImage glyphFromBytes(const std::uint8_t* data, std::size_t size)
{
    QImage image;
    image.loadFromData(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                       "BMP");
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QImage glyph = glyphFromBytes(data, size);
    if (glyph.isNull()) return 0;
    FUZZ_EXPECT(glyph.width() > 0 && glyph.height() > 0);
    // Glyphs are small; a cell paints one at its corner.
    QImage cell(24, 24, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.drawImage(0, 0, glyph);
    painter.end();
    (void)glyph.pixel(0, 0);
    (void)glyph.pixel(glyph.width() - 1, glyph.height() - 1);
    return 0;
}
