// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed-pitch stand-in for a canvas font: distinct widths for the
// characters the drawers treat specially, so misplaced advances show.
#pragma once

#include <string_view>

inline int testWidth(std::string_view s)
{
    int w = 0;
    for (char c : s) {
        switch (c) {
        case 'b': w += 9; break;
        case 'v': w += 8; break;
        case '+': w += 11; break;
        case '(': case ')': w += 5; break;
        case 'R': w += 12; break;
        case 'S': w += 10; break;
        case 'x': w += 6; break;
        default: w += (c >= '0' && c <= '9') ? 7 : 10;
        }
    }
    return w;
}
