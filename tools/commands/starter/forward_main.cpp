// SPDX-License-Identifier: GPL-3.0-or-later
// trigger-trainer-key.exe and trigger-trainer-class.exe: the teacher's
// commands as the folder on PATH (bin\) holds them, as the Linux commands
// do: each starts its program from lib\ (which holds Qt and the runtime,
// kept off PATH) on the installed exercise files, passing every argument
// on, and gives back its exit code. Built once per command with
// TRAINER_FORWARD_PROGRAM (the program in lib\) and TRAINER_FORWARD_OPTION
// (how it is told the installed folder).
#include <string>
#include <vector>

#include "core/settings.h"
#include "tools/commands/starter/starter.h"
#include "tools/commands/starter/win32.h"

int wmain()
{
    using starter::sys::fullPath;
    // Ctrl+C reaches the program in the same console, which decides.
    starter::sys::leaveInterruptsToChild();
    const std::wstring prefix = starter::sys::ownFolder() + L"\\";
    const std::wstring program = fullPath(prefix + starter::kProgramFolder + L"\\" TRAINER_FORWARD_PROGRAM);
    std::vector<std::wstring> args = {TRAINER_FORWARD_OPTION, fullPath(prefix + starter::kDataFolder)};
    const std::vector<std::wstring> own = starter::sys::arguments();
    args.insert(args.end(), own.begin(), own.end());

    const starter::sys::Exit exit = starter::sys::run(program, args, L"");
    if (!exit.started) {
        std::vector<std::string> own8;
        for (const std::wstring& a : own) own8.push_back(starter::sys::utf8(a));
        const std::optional<std::wstring> variable = starter::sys::variable(L"TRIGGER_TRAINER_LANG");
        const std::string language =
            starter::options(own8, variable ? starter::sys::utf8(*variable).c_str() : nullptr, trig::configSetting("lang"))
                .language;
        starter::sys::tell(starter::cannotStart(language, starter::sys::utf8(program), exit.cause) + "\n",
                           starter::title(language), true);
        return 1;
    }
    return static_cast<int>(exit.code);
}
