// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/map_layout.h"

namespace trig {

std::string grayText(int i, int bits)
{
    const int g = grayCode(i);
    std::string t;
    for (int b = bits - 1; b >= 0; --b) t += ((g >> b) & 1) ? '1' : '0';
    return t;
}

int crnTableRow(int n, int col, int row)
{
    if (!validMapInputs(n)) return 0;
    const int cb = mapColumnBits(n), rb = mapRowBits(n);
    const int c = col - 1, r = row - 2;
    if (c < 0 || c >= (1 << cb) || r < 0 || r >= (1 << rb)) return 0;
    // Row code above column code reads x1 .. xn Q(t), the table's row number - 1.
    return ((grayCode(r) << cb) | grayCode(c)) + 1;
}

}  // namespace trig
