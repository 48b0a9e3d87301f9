// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file could not be read or written, told in the interface's language.
#pragma once

#include <string>

namespace trig {

// Whether the file was being read or written: each has its own words.
enum class FileAccess { Read, Write };

// The cause of a failed reading or writing, from the system's error code.
// Reading: words for what a student meets (no such file, no access, a
// folder, a read-only or full disk), any other error the system's text.
// Writing: words for what a student or a lab's administrator meets (a full
// or read-only disk, no rights, a folder in the way, a folder missing),
// then the system's own text in parentheses, which names it exactly; any
// other error the system's text alone. The system's text is the system
// locale's, except in a writing's words in another language than Russian,
// where it is the C locale's English.
std::string fileErrorCause(int error, FileAccess access = FileAccess::Write);

}  // namespace trig
