/*
 * Reads a BMP file whole, checks its bytes and decodes them into a QImage; a fault is thrown as a
 * FileError carrying the path.
 */
#include "ui/session.h"

#include <QByteArray>

#include "data/bitmap_check.h"
#include "data/records.h"

namespace gui {

QImage loadGlyph(const std::filesystem::path& dir, const char* file)
{
    const std::filesystem::path path = dir / file;
    const std::string bytes = trig::readWholeFile(path);
    // A cut-off picture would load and draw as grey squares.
    if (const std::optional<std::string> fault = trig::bitmapFault(bytes)) throw trig::FileError(path, *fault);
    // fromRawData copies nothing, so bytes must outlive the decoding.
    QImage image = QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP");
    if (image.isNull()) throw trig::FileError(path, "не удалось прочитать рисунок BMP");
    return image;
}

}  // namespace gui
