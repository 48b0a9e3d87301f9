// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/common/typing.h"

#include "core/strings.h"

namespace trig {

bool typeIntoEntry(ShortString<kEntryCap>& entry, char key, bool takesX)
{
    if (key == 8) entry.pop_back();
    // A constant takes nothing but Backspace.
    if (!entry.empty() && (isDigit(entry[0]) || entry[0] == 'x')) return false;
    // Only 0 and 1 can begin an entry as digits, and the test above then refuses further typing.
    // The digits 2 to 9 need a character before them, as in B2.
    if (key >= '2' && key <= '9' && entry.empty()) return false;
    if (static_cast<int>(entry.size()) >= kTypedCap && key != 8) return false;
    if (key == '(' || key == ')' || key == '+' || isDigit(key) || key == 'B' || key == 'b' || (takesX && key == 'x'))
        entry.push_back(key);
    return true;
}

}  // namespace trig
