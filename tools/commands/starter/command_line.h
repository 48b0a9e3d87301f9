// SPDX-License-Identifier: GPL-3.0-or-later
// A Windows command line from arguments: a program receives one line of
// text and splits it again by its C runtime's rules (those of
// CommandLineToArgvW), so each argument is quoted so that it comes back as
// it was, spaces, quotes and backslashes included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace starter {

// `arg` as the runtime's splitting gives it back: as it stands when it has
// no blank or quote (and is not empty), else in quotes with every quote
// escaped and the backslashes before a quote, or before the closing one,
// doubled.
std::wstring quotedArgument(std::wstring_view arg);

// The program's path as the first word: in quotes, without escapes, as the
// first word is split by other rules (a path holds no quote).
std::wstring quotedProgram(std::wstring_view program);

// The whole line: the program, then each argument, one blank between.
std::wstring commandLine(std::wstring_view program, const std::vector<std::wstring>& args);

}  // namespace starter
