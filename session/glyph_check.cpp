// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/glyph_check.h"

#include "core/records.h"
#include "core/text.h"
#include "session/session.h"

namespace gui {

// Rejects an indexed picture as soon as one pixel's index reaches the size of its colour table.
// loadCheckedGlyph runs this scan on what loadGlyph has decoded, so a glyph passes only when both
// accept it.
bool colorIndicesInTable(const QImage& image)
{
    const int colors = image.colorCount();
    switch (image.format()) {
    case QImage::Format_Indexed8:
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (line[x] >= colors) return false;
        }
        return true;
    // One-bit pixels are packed eight to a byte, so pixelIndex unpacks them; with a one-colour
    // table, index 1 fails.
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelIndex(x, y) >= colors) return false;
        return true;
    default:
        return true;
    }
}

QImage loadCheckedGlyph(const std::filesystem::path& dir, const char* file)
{
    QImage image = loadGlyph(dir, file);
    if (!colorIndicesInTable(image)) throw trig::FileError(dir / file, trig::translate("Glyphs", "не удалось прочитать рисунок BMP"));
    return image;
}

}  // namespace gui
