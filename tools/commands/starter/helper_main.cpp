// SPDX-License-Identifier: GPL-3.0-or-later
// trigger-trainer-helper.exe: what the installer asks of Windows that its
// script does badly or not at all. It puts the commands' folder on the
// system's PATH and takes it off again (the script's strings end at 1024
// characters, so a longer PATH would come back cut short), and gives the
// Start menu's shortcut the program's AppUserModelID, which the starter
// gives the program, so that its windows group under the shortcut.
// Usage (as an administrator):
//   trigger-trainer-helper path-add FOLDER
//   trigger-trainer-helper path-remove FOLDER
//   trigger-trainer-helper app-id SHORTCUT.lnk
#include <string>
#include <vector>

#include "tools/commands/starter/path_list.h"
#include "tools/commands/starter/starter.h"
#include "tools/commands/starter/win32.h"

int wmain()
{
    const std::vector<std::wstring> args = starter::sys::arguments();
    const std::wstring what = args.size() == 2 ? args[0] : L"";
    std::optional<std::string> cause;
    if (what == L"path-add" || what == L"path-remove") {
        const std::wstring& folder = args[1];
        cause = starter::sys::editSystemPath([&](const std::wstring& value) {
            return what == L"path-add" ? starter::withFolder(value, folder) : starter::withoutFolder(value, folder);
        });
    } else if (what == L"app-id") {
        cause = starter::sys::setShortcutAppId(args[1], starter::kAppId);
    } else {
        starter::sys::tell("usage: trigger-trainer-helper path-add|path-remove FOLDER\n"
                           "       trigger-trainer-helper app-id SHORTCUT\n",
                           "trigger-trainer-helper", true);
        return 2;
    }
    if (cause) {
        starter::sys::tell("trigger-trainer-helper: " + starter::sys::utf8(what) + ": " + *cause + "\n",
                           "trigger-trainer-helper", true);
        return 1;
    }
    return 0;
}
