// SPDX-License-Identifier: GPL-3.0-or-later
// What tests need of the system, alike on POSIX and on Windows: a command
// line run as the shell runs it, the environment changed, a working
// directory filled as this system's starter fills it, a file's time set and
// its names counted, a path as the programs show it. Header only: every
// test program that needs it includes it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <vector>

#include "core/codepage.h"
#else
#include <sys/wait.h>

#include <cstdlib>
#endif

namespace testsupport {

struct Ran {
    int status = -1;  // the exit status; -1 where the command did not end by itself
    std::string out;  // its standard output
};

#ifdef _WIN32

namespace detail {

inline std::wstring wide(const std::string& utf8)
{
    const std::u16string w = trig::utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

// The words of a command line as sh reads these: blanks between them,
// '...' quoting within them.
inline std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (quoted) {
            if (c == '\'') quoted = false;
            else word += c;
        } else if (c == '\'') {
            quoted = true;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) out.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) out.push_back(word);
    return out;
}

// One argument as CommandLineToArgvW and the C library read it back.
inline std::wstring quotedArgument(const std::wstring& a)
{
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (const wchar_t c : a) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}

struct NoCase {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return _wcsicmp(a.c_str(), b.c_str()) < 0; }
};

inline HANDLE inheritable(const std::filesystem::path& file, DWORD disposition)
{
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         &sa, disposition, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

inline std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace detail

// Runs `command`, a line in the shell's words: an optional leading env(1)
// with its -u NAME and NAME=value, the program and its arguments, and at
// the end 2>FILE or 2>&1. Windows has no such shell: the words are read as
// sh reads these and the program is started by CreateProcessW, its
// standard output caught in a file.
inline Ran runShell(const std::string& command)
{
    Ran r;
    std::vector<std::string> w = detail::words(command);
    std::map<std::wstring, std::wstring, detail::NoCase> env;
    if (wchar_t* block = ::GetEnvironmentStringsW()) {
        for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
            const std::wstring entry(p);
            const std::size_t eq = entry.find(L'=', 1);  // "=C:=C:\..." names start with "="
            if (eq != std::wstring::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        ::FreeEnvironmentStringsW(block);
    }
    std::size_t i = 0;
    if (!w.empty() && w[0] == "env") {
        for (i = 1; i < w.size();) {
            if (w[i] == "-u" && i + 1 < w.size()) {
                env.erase(detail::wide(w[i + 1]));
                i += 2;
            } else if (w[i].find('=') != std::string::npos && w[i][0] != '-') {
                const std::size_t eq = w[i].find('=');
                env[detail::wide(w[i].substr(0, eq))] = detail::wide(w[i].substr(eq + 1));
                ++i;
            } else {
                break;
            }
        }
    }
    std::string errorFile;
    bool errorToOut = false;
    std::wstring line;
    for (; i < w.size(); ++i) {
        if (w[i] == "2>&1") {
            errorToOut = true;
        } else if (w[i].rfind("2>", 0) == 0) {
            errorFile = w[i].substr(2);
        } else {
            if (!line.empty()) line += L' ';
            line += detail::quotedArgument(detail::wide(w[i]));
        }
    }
    std::wstring block;
    for (const auto& [name, value] : env) block += name + L"=" + value + L'\0';
    block += L'\0';

    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path outFile =
        std::filesystem::path(temp) / (L"shell-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(::GetTickCount64()) + L".out");
    const std::filesystem::path errFile = errorFile.empty() ? std::filesystem::path(outFile.native() + L".err")
                                                            : std::filesystem::path(detail::wide(errorFile));
    const HANDLE out = detail::inheritable(outFile, CREATE_ALWAYS);
    const HANDLE err = errorToOut ? out : detail::inheritable(errFile, CREATE_ALWAYS);
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    const HANDLE in = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    const bool started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                          block.data(), nullptr, &si, &pi);
    if (started) {
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        if (::GetExitCodeProcess(pi.hProcess, &code)) r.status = static_cast<int>(code);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    ::CloseHandle(in);
    ::CloseHandle(out);
    if (!errorToOut) ::CloseHandle(err);
    r.out = detail::contentsOf(outFile);
    std::filesystem::remove(outFile);
    if (errorFile.empty() && !errorToOut) {
        // Where the shell would have passed it on: to the test's own.
        std::fputs(detail::contentsOf(errFile).c_str(), stderr);
        std::filesystem::remove(errFile);
    }
    return r;
}

// The environment, for this process and those it starts.
inline void setVariable(const char* name, const char* value)
{
    // The C library's copy first: emptying it removes the variable.
    ::_wputenv_s(detail::wide(name).c_str(), detail::wide(value).c_str());
    ::SetEnvironmentVariableW(detail::wide(name).c_str(), detail::wide(value).c_str());
}

inline void unsetVariable(const char* name)
{
    ::_wputenv_s(detail::wide(name).c_str(), L"");
    ::SetEnvironmentVariableW(detail::wide(name).c_str(), nullptr);
}

// The file or folder `from` under the name `to`, as the starter fills a
// working directory: a copy on Windows, where a link needs privileges.
inline void placeLike(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

// The last change time of a file or folder (the C library's own sets no
// folder's on Windows).
inline void setModified(const std::filesystem::path& file, std::filesystem::file_time_type when)
{
    const HANDLE h = ::CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::filesystem::filesystem_error("cannot open", file, std::error_code());
    // The library's clock counts from 1970 in its own units; FILETIME in
    // 100 ns from 1601.
    const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::file_clock::to_sys(when).time_since_epoch());
    const std::uint64_t ticks = static_cast<std::uint64_t>(since1970.count() / 100) + 116444736000000000ULL;
    const FILETIME t{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const bool set = ::SetFileTime(h, nullptr, nullptr, &t);
    ::CloseHandle(h);
    if (!set) throw std::filesystem::filesystem_error("cannot set the time", file, std::error_code());
}

// The names of a file, as the file system counts them (the C library's
// own count is always 1 on Windows).
inline std::uintmax_t linkCount(const std::filesystem::path& file)
{
    const HANDLE h = ::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = h != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(h, &info);
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    return read ? info.nNumberOfLinks : 0;
}

// A path as the programs show it: with the system's separator.
inline std::string shown(const std::filesystem::path& p)
{
    return std::filesystem::path(p).make_preferred().string();
}

#else

// Runs `command` through the shell (popen).
inline Ran runShell(const std::string& command)
{
    Ran r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline void setVariable(const char* name, const char* value)
{
    ::setenv(name, value, 1);
}

inline void unsetVariable(const char* name)
{
    ::unsetenv(name);
}

// The file `from` under the name `to`, as the launcher fills a working
// directory: a symbolic link.
inline void placeLike(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::filesystem::create_symlink(from, to);
}

inline void setModified(const std::filesystem::path& file, std::filesystem::file_time_type when)
{
    std::filesystem::last_write_time(file, when);
}

inline std::uintmax_t linkCount(const std::filesystem::path& file)
{
    return std::filesystem::hard_link_count(file);
}

inline std::string shown(const std::filesystem::path& p)
{
    return p.string();
}

#endif

}  // namespace testsupport
