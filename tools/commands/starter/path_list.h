// SPDX-License-Identifier: GPL-3.0-or-later
// The system's PATH as a list of folders: the installer's helper adds the
// folder of the commands to it and takes it out again, leaving every other
// entry as it was written (unexpanded %VARIABLES%, empty entries, order).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace starter {

// The entries of a PATH value, split at ";" outside quotes ("C:\a;b" is one).
std::vector<std::wstring> pathEntries(std::wstring_view value);

// Whether a PATH entry names `folder`: the same letters, ASCII capitals
// aside as Windows compares them, quotes and trailing backslashes aside.
bool namesFolder(std::wstring_view entry, std::wstring_view folder);

// `value` with `folder` appended, unless an entry names it already.
std::wstring withFolder(std::wstring_view value, std::wstring_view folder);
// `value` without the entries that name `folder`, the others as they were.
std::wstring withoutFolder(std::wstring_view value, std::wstring_view folder);

}  // namespace starter
