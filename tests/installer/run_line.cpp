// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one command line exactly as given, waits for it and exits with its
// exit code: for the installer's test, whose uninstaller takes
// "_?=C:\Program Files\..." unquoted, spaces and all, which no argument
// list handed through Wine gives.
// Usage: run_line.exe "COMMAND LINE"
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) return 2;
    std::wstring line = argv[1];
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 3;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return static_cast<int>(code);
}
