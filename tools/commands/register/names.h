// SPDX-License-Identifier: GPL-3.0-or-later
// Student names as the register groups them: trimmed, compared without
// case in Latin, Cyrillic and Greek letters alike.
#pragma once

#include <string>
#include <string_view>

namespace classreg {

// The key runs are grouped by: trimmed (trig::trimmedUtf8), letters in
// lower case. Invalid UTF-8 bytes are kept as they are.
std::string nameKey(std::string_view utf8);
// Whether `needle`'s key occurs in `name`'s key.
bool nameContains(std::string_view name, std::string_view needle);
// A name's place in an alphabetical list: its key (nameKey), with ё among
// the е as Russian dictionaries have it (code point order puts it after я).
std::string collationKey(std::string_view key);
// The text with control characters and bytes that are not UTF-8 (as a
// file name may hold) replaced by U+FFFD, safe to show anywhere.
std::string printable(std::string_view bytes);
// A student's name as the register shows it: control characters visibly
// escaped ("\t", "\x7f", "\u0085"), and a name of blanks only (the name
// dialog takes one) said to be none.
std::string shownName(std::string_view utf8);
// The text cut to at most `width` characters, the last one "…" when cut.
std::string clipped(std::string_view utf8, int width);

}  // namespace classreg
