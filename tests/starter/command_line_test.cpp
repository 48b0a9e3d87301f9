// SPDX-License-Identifier: GPL-3.0-or-later
// The command line the starter and the commands' forwarders hand on: each
// argument comes back, split by the C runtime's rules, as it was given.
#include "tools/commands/starter/command_line.h"

#include <gtest/gtest.h>

namespace {

// The splitting of a command line after the program's name, as Microsoft's
// C runtime and CommandLineToArgvW do it: blanks separate outside quotes;
// 2n backslashes and a quote give n backslashes and open or close a quoted
// part; 2n+1 and a quote give n and a quote; other backslashes stand.
std::vector<std::wstring> split(std::wstring_view line)
{
    std::vector<std::wstring> args;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
        if (i == line.size()) return args;
        std::wstring arg;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == L'\\') ++backslashes, ++i;
            if (i < line.size() && line[i] == L'"') {
                arg.append(backslashes / 2, L'\\');
                if (backslashes % 2) arg += L'"';
                else quoted = !quoted;
                ++i;
            } else {
                arg.append(backslashes, L'\\');
                if (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) arg += line[i++];
            }
        }
        args.push_back(arg);
    }
}

TEST(StarterCommandLine, QuotesOnlyWhatNeedsIt)
{
    struct Case {
        std::wstring arg;
        std::wstring quoted;
    };
    const Case cases[] = {
        {L"JK/D", L"JK/D"},
        {L"J*K*/D", L"J*K*/D"},
        {L"--since=2026-12-01T14:00+03:00", L"--since=2026-12-01T14:00+03:00"},
        {L"\\\\server\\share\\results", L"\\\\server\\share\\results"},
        {L"", L"\"\""},
        {L"JK / RS", L"\"JK / RS\""},
        {L"Иванов Иван", L"\"Иванов Иван\""},
        {L"tab\there", L"\"tab\there\""},
        {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"C:\\Program Files\\", L"\"C:\\Program Files\\\\\""},
        {L"a\\\\b c", L"\"a\\\\b c\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
    };
    for (const Case& c : cases) EXPECT_EQ(starter::quotedArgument(c.arg), c.quoted);
}

TEST(StarterCommandLine, EveryArgumentComesBackAsGiven)
{
    const std::vector<std::wstring> args = {
        L"--lang",  L"en",       L"",          L"JK / RS",    L"Петров \"Пётр\"", L"C:\\Мои документы\\",
        L"\\\\",    L"\"",       L"\\\"",      L"a\\\\\"b",   L"  ",               L"x\\",
        L"%PATH%",  L"^&|<>",    L"end\\\\\\", L"tab\tin",
    };
    const std::wstring line = starter::commandLine(L"C:\\Program Files\\trigger-trainer\\lib\\trainer.exe", args);
    const std::wstring program = L"\"C:\\Program Files\\trigger-trainer\\lib\\trainer.exe\"";
    ASSERT_EQ(line.rfind(program + L" ", 0), 0u);
    EXPECT_EQ(split(std::wstring_view(line).substr(program.size())), args);
    EXPECT_EQ(starter::commandLine(L"C:\\t\\trainer.exe", {}), L"\"C:\\t\\trainer.exe\"");
}

}  // namespace
