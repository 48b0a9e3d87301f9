// SPDX-License-Identifier: GPL-3.0-or-later
// Small text helpers every part of the program and its tools use: written
// once here, never again beside their callers.
#pragma once

#include <string>
#include <string_view>

namespace trig {

// An ASCII digit, whatever the C locale says.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// `s` without the characters of `blanks` at either end.
constexpr std::string_view trimmed(std::string_view s, std::string_view blanks = " \t\r")
{
    const std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// `s` without any of the characters of `dropped`, wherever they stand.
inline std::string without(std::string_view s, std::string_view dropped)
{
    std::string out;
    for (char c : s)
        if (dropped.find(c) == std::string_view::npos) out += c;
    return out;
}

}  // namespace trig
