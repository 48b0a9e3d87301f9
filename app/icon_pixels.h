// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon's pixels, drawn at build time by icongen (tools/generators/icon) from
// the shapes of the installed icon, one square image per size.
#pragma once

#include <cstdint>

namespace gui {

struct IconImage {
    int size;                      // width and height
    const std::uint32_t* pixels;   // size * size ARGB words, row by row
};

extern const IconImage kIconImages[];
extern const int kIconImageCount;

}  // namespace gui
