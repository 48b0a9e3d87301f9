// SPDX-License-Identifier: GPL-3.0-or-later
// trigger-trainer-path.exe: the installer's helper that puts the commands'
// folder on the system's PATH and takes it off again on uninstall. Done
// here rather than in the installer's script, whose strings end at 1024
// characters: a longer PATH would come back cut short.
// Usage: trigger-trainer-path add|remove FOLDER    (as an administrator)
#include <string>
#include <vector>

#include "tools/commands/starter/path_list.h"
#include "tools/commands/starter/win32.h"

int wmain()
{
    const std::vector<std::wstring> args = starter::sys::arguments();
    if (args.size() != 2 || (args[0] != L"add" && args[0] != L"remove")) {
        starter::sys::tell("usage: trigger-trainer-path add|remove FOLDER\n", "trigger-trainer-path", true);
        return 2;
    }
    const std::wstring folder = args[1];
    const bool add = args[0] == L"add";
    const std::optional<std::string> cause = starter::sys::editSystemPath([&](const std::wstring& value) {
        return add ? starter::withFolder(value, folder) : starter::withoutFolder(value, folder);
    });
    if (cause) {
        starter::sys::tell("trigger-trainer-path: PATH: " + *cause + "\n", "trigger-trainer-path", true);
        return 1;
    }
    return 0;
}
