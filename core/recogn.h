// SPDX-License-Identifier: GPL-3.0-or-later
// The recogniser of matrix expressions: the accepted written forms of one
// reference entry (its factors or terms in every other order).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/records.h"

namespace trig {

struct RecognResult {
    // Slot 0: the expression itself; slots 1..5: the other forms (or empty).
    std::array<ShortString<kEntryCap>, 6> RecognOut;
    // Number of forms including slot 0: 2, 4 or 6; 1 for a shape outside the
    // supported ones (more than three literals outside a group, more than two
    // inside, several or unclosed groups).
    int RecognCount = 1;
};

RecognResult recogn(std::string_view expression);

}  // namespace trig
