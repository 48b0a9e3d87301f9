// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for trainer.exe, trainer-key.exe and trainer-class.exe in the
// installer's test under Wine: tells what it was started with, one UTF-8
// line each: its current folder, its arguments as the C runtime's rules
// split its command line (CommandLineToArgvW, as Qt does), and the
// variables the starter sets. The program's stand-in writes them into
// started.txt in its folder, the commands' print them; then each exits
// with 7, which the starter and the commands give back.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const wchar_t* w)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, out.data(), n, nullptr, nullptr);
    return out;
}

std::string variable(const wchar_t* name)
{
    wchar_t value[4096];
    const DWORD n = GetEnvironmentVariableW(name, value, 4096);
    return n == 0 || n >= 4096 ? "(unset)" : utf8(value);
}

}  // namespace

int wmain()
{
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::string text = "folder=" + utf8(folder) + "\n";
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; i < argc; ++i) text += "arg=" + utf8(argv[i]) + "\n";
    text += "TRIGGER_TRAINER_RESULTS=" + variable(L"TRIGGER_TRAINER_RESULTS") + "\n";
    text += "TRIGGER_TRAINER_LANG=" + variable(L"TRIGGER_TRAINER_LANG") + "\n";
    DWORD written = 0;
#ifdef STAND_IN_CONSOLE
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
#else
    HANDLE file = CreateFileW(L"started.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
#endif
    return 7;
}
