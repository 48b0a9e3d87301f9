// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between the files' code page 1251 and the UI's UTF-8, and
// between UTF-8 and the UTF-16 of Windows.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trig {

// Text that has no form in the target code page (or is not valid input).
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// UTF-8 to Windows-1251; EncodingError names the first character that cannot be encoded.
std::string utf8ToCp1251(std::string_view utf8);
// Windows-1251 to UTF-8; the one unassigned byte (0x98) raises EncodingError.
std::string cp1251ToUtf8(std::string_view cp1251);
// Appends the UTF-8 form of one code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);
// Length of the valid UTF-8 sequence at the start of `s`, or 0: no
// overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t utf8SequenceLength(std::string_view s);
// Whether `text` is well-formed UTF-8 throughout, by utf8SequenceLength.
bool isValidUtf8(std::string_view text);

// UTF-16 (Windows' names, arguments and texts) to UTF-8; a surrogate
// without its pair becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);
// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

}  // namespace trig
