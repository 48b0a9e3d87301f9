// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph pictures the painter can take. Qt's BMP reader keeps a pixel whose
// colour index lies past the file's colour table, and painting such a
// picture reads past the table.
#pragma once

#include <QImage>

#include <filesystem>

namespace gui {

// Whether every pixel of an indexed picture names a colour of its table;
// a picture of any other format has no table and passes.
bool colorIndicesInTable(const QImage& image);

// loadGlyph, refusing as unreadable a picture whose pixels name colours
// its table lacks (trig::FileError).
QImage loadCheckedGlyph(const std::filesystem::path& dir, const char* file);

}  // namespace gui
