// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph bitmaps on arbitrary bytes, loaded from a file as the windows load
// their glyphs, then drawn from. Input: the file.
// Qt's decoder is not instrumented: the seeds (each pixel format the reader
// knows, the program's own glyphs) carry most of the search.
#include <QImage>
#include <QPainter>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

#include "core/records.h"
#include "session/glyph_check.h"
#include "tests/fuzz/fuzz_common.h"

namespace {

// What loading a glyph file yields: the picture, or a null image for a
// file the program refuses.
QImage glyphFromBytes(const std::uint8_t* data, std::size_t size)
{
    const auto& dir = fuzz::scratchDir();
    fuzz::writeFile(dir / "glyph.bmp", fuzz::bytes(data, size));
    try {
        return gui::loadCheckedGlyph(dir, "glyph.bmp");
    } catch (const trig::FileError&) {
        return {};
    }
}

// Qt's warnings on broken files would flood the log; a fatal one still aborts.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

// One branch per kind of outcome, so that the search keeps inputs that the
// decoder reads into different formats and sizes.
int outcome(const QImage& image)
{
    int kind = 0;
    switch (image.format()) {
    case QImage::Format_Mono: kind = 1; break;
    case QImage::Format_MonoLSB: kind = 2; break;
    case QImage::Format_Indexed8: kind = 3; break;
    case QImage::Format_RGB32: kind = 4; break;
    case QImage::Format_ARGB32: kind = 5; break;
    case QImage::Format_ARGB32_Premultiplied: kind = 6; break;
    case QImage::Format_RGB16: kind = 7; break;
    case QImage::Format_RGB888: kind = 8; break;
    default: kind = 9; break;
    }
    for (const int side : {image.width(), image.height()}) {
        if (side == 1) kind += 10;
        else if (side <= 16) kind += 20;
        else if (side <= 256) kind += 30;
        else kind += 40;
    }
    if (image.colorCount() > 0) kind += image.colorCount() <= 2 ? 100 : image.colorCount() <= 16 ? 200 : 300;
    return kind;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QImage glyph = glyphFromBytes(data, size);
    if (glyph.isNull()) return 0;
    FUZZ_EXPECT(glyph.width() > 0 && glyph.height() > 0);
    FUZZ_EXPECT(outcome(glyph) > 0);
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
