// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/session.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "core/bitmap_check.h"
#include "core/records.h"
#include "core/text.h"

namespace gui {

QImage loadGlyph(const std::filesystem::path& dir, const char* file)
{
    const std::filesystem::path path = dir / file;
    const std::string bytes = trig::readWholeFile(path);
    // A cut-off picture would load and draw as grey squares.
    if (const std::optional<std::string> fault = trig::bitmapFault(bytes)) throw trig::FileError(path, *fault);
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    // Read as BMP and nothing else: no probing loads the image plugins.
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) throw trig::FileError(path, trig::translate("Glyphs", "не удалось прочитать рисунок BMP"));
    return image;
}

}  // namespace gui
