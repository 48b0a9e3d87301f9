// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/starter/path_list.h"

#include <algorithm>

namespace starter {

namespace {

// The folder an entry names: without its quotes and trailing backslashes
// (but "C:\" keeps its own).
std::wstring_view bare(std::wstring_view entry)
{
    std::wstring_view e = entry;
    // Quotes go first, and only as a pair around the whole entry: in "C:\bin\" in quotes the
    // closing one would otherwise hide the backslash from the loop. A bare "\" stays, as the loop
    // keeps at least one character.
    if (e.size() >= 2 && e.front() == L'"' && e.back() == L'"') e = e.substr(1, e.size() - 2);
    while (e.size() > 1 && (e.back() == L'\\' || e.back() == L'/') && !(e.size() == 3 && e[1] == L':')) e.remove_suffix(1);
    return e;
}

// Changes only a to z, whatever the locale; other letters, Cyrillic among them, must match in case
// too.
wchar_t asciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

}  // namespace

std::vector<std::wstring> pathEntries(std::wstring_view value)
{
    // Starts with one empty entry, so an empty value gives one entry and "a;" gives "a" and an
    // empty one.
    std::vector<std::wstring> entries(1);
    bool quoted = false;
    for (wchar_t c : value) {
        if (c == L'"') quoted = !quoted;
        if (c == L';' && !quoted) entries.emplace_back();
        else entries.back() += c;
    }
    return entries;
}

bool namesFolder(std::wstring_view entry, std::wstring_view folder)
{
    const std::wstring_view a = bare(entry), b = bare(folder);
    // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
    return !a.empty() && a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               const auto slash = [](wchar_t c) { return c == L'/' ? L'\\' : c; };
               return asciiUpper(slash(x)) == asciiUpper(slash(y));
           });
}

std::wstring withFolder(std::wstring_view value, std::wstring_view folder)
{
    for (const std::wstring& e : pathEntries(value))
        if (namesFolder(e, folder)) return std::wstring(value);
    std::wstring out(value);
    if (!out.empty() && out.back() != L';') out += L';';
    return out + std::wstring(folder);
}

std::wstring withoutFolder(std::wstring_view value, std::wstring_view folder)
{
    std::wstring out;
    // A flag rather than a test for empty `out`, since a kept entry may itself be empty:
    // ";C:\x;C:\a" without C:\x must give ";C:\a", leading separator included.
    bool first = true;
    for (const std::wstring& e : pathEntries(value)) {
        if (namesFolder(e, folder)) continue;
        if (!first) out += L';';
        out += e;
        first = false;
    }
    return out;
}

}  // namespace starter
