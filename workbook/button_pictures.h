// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the workbook's buttons, drawn once in code: strips of
// equal images for ui::BitBtn::setGlyph (normal, disabled, pressed).
#pragma once

#include <QImage>

namespace gui {

// A tick: green, grey when disabled, darker while pressed (three images).
QImage acceptPicture();
// An arrow leaving through a door: normal and disabled (two images).
QImage exitPicture();

}  // namespace gui
