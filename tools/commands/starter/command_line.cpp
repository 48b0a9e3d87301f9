// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/starter/command_line.h"

namespace starter {

std::wstring quotedArgument(std::wstring_view arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) return std::wstring(arg);
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there each stands doubled,
        // and one more escapes the quote itself.
        if (c == L'"') out.append(2 * backslashes + 1, L'\\');
        else out.append(backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    out += L'"';
    return out;
}

std::wstring quotedProgram(std::wstring_view program)
{
    return L"\"" + std::wstring(program) + L"\"";
}

std::wstring commandLine(std::wstring_view program, const std::vector<std::wstring>& args)
{
    std::wstring line = quotedProgram(program);
    for (const std::wstring& a : args) line += L" " + quotedArgument(a);
    return line;
}

}  // namespace starter
