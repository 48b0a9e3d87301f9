// SPDX-License-Identifier: GPL-3.0-or-later
// Where a stage grid sits on its tab page.
#pragma once

#include <algorithm>

namespace trig {

struct GridGeometry {
    int cols = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Top edge of the accept buttons on tabs 1..4: a grid ends above it.
inline constexpr int kButtonsTop = 474;
// Room kept between a grid and the buttons below it.
inline constexpr int kButtonsGap = 4;

// A centred top, moved up where the grid would run under the buttons of a
// tall window, but never above the page.
inline int topAboveButtons(int centredTop, int height)
{
    return std::max(0, std::min(centredTop, kButtonsTop - kButtonsGap - height));
}

}  // namespace trig
