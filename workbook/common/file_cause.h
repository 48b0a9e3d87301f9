// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file could not be written, told in the interface's language, and
// the random parts of the names the writers make up.
#pragma once

#include <cstdint>
#include <string>

namespace trig {

// The cause of a write failure: words for the ones a student or a lab's
// administrator meets (a full or read-only disk, no rights, a folder in
// the way, a folder missing), then the system's own text in parentheses,
// which names it exactly; any other error the system's text alone. In
// Russian the system's text is the system locale's; in any other language
// the C locale's English.
std::string fileErrorCause(int err);

// 64 bits from the system's random source, for names that must not clash
// across runs and machines.
std::uint64_t randomBits();

// `value` as `digits` lowercase hexadecimal digits, the lowest ones.
std::string hexDigits(std::uint64_t value, int digits);

}  // namespace trig
