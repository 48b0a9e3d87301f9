// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer's system side on Windows, the twin of posix.cpp: every
// Win32 call the writers make, names as UTF-16, Windows' error codes
// sorted into faults (windows_errors.h) and told by FormatMessageW, the
// host and login names, the random source, the clock's offset and the
// console of a command. With posix.cpp, the one file of core/ that speaks
// to the system directly.
#include "core/files/platform.h"

#include <windows.h>
// After windows.h, which they need.
#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/codepage.h"
#include "core/files/windows_errors.h"

namespace trig::platform {

namespace fs = std::filesystem;

static_assert(winerror::kFileNotFound == ERROR_FILE_NOT_FOUND && winerror::kPathNotFound == ERROR_PATH_NOT_FOUND &&
              winerror::kAccessDenied == ERROR_ACCESS_DENIED && winerror::kInvalidDrive == ERROR_INVALID_DRIVE &&
              winerror::kWriteProtect == ERROR_WRITE_PROTECT && winerror::kGenFailure == ERROR_GEN_FAILURE &&
              winerror::kHandleDiskFull == ERROR_HANDLE_DISK_FULL && winerror::kBadNetPath == ERROR_BAD_NETPATH &&
              winerror::kNetworkAccessDenied == ERROR_NETWORK_ACCESS_DENIED &&
              winerror::kBadNetName == ERROR_BAD_NET_NAME && winerror::kFileExists == ERROR_FILE_EXISTS &&
              winerror::kDiskFull == ERROR_DISK_FULL && winerror::kAlreadyExists == ERROR_ALREADY_EXISTS &&
              winerror::kDirectory == ERROR_DIRECTORY && winerror::kNoNetOrBadPath == ERROR_NO_NET_OR_BAD_PATH &&
              winerror::kPrivilegeNotHeld == ERROR_PRIVILEGE_NOT_HELD);
// MinGW's winerror.h lacks ERROR_DIRECTORY_NOT_SUPPORTED (336) and
// ERROR_DISK_QUOTA_EXCEEDED (1295): the table's own numbers stand.

namespace {

std::wstring wide(std::string_view utf8)
{
    const std::u16string w = utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

std::string utf8(std::wstring_view w)
{
    return utf16ToUtf8(std::u16string(w.begin(), w.end()));
}

int lastError()
{
    return static_cast<int>(::GetLastError());
}

bool isFolder(const fs::path& name)
{
    const DWORD a = ::GetFileAttributesW(name.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Windows refuses a file's place taken by a folder as "access denied": it
// is told as the folder it is.
int placeError(const fs::path& name, int error)
{
    if (error == ERROR_ACCESS_DENIED && isFolder(name)) return static_cast<int>(winerror::kDirectoryNotSupported);
    return error;
}

// Seconds since 1970 of a FILETIME (100 ns since 1601).
std::int64_t unixSeconds(FILETIME t)
{
    const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return static_cast<std::int64_t>(ticks / 10000000) - 11644473600LL;
}

}  // namespace

Fault faultOf(int error)
{
    return windowsFault(static_cast<unsigned long>(error));
}

int errorOf(Fault fault)
{
    return static_cast<int>(windowsErrorOf(fault));
}

std::string systemText(int error, bool english)
{
    const auto format = [error](DWORD language) {
        wchar_t* buffer = nullptr;
        const DWORD n = ::FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            static_cast<DWORD>(error), language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
        std::string text = n > 0 ? utf8(std::wstring_view(buffer, n)) : std::string();
        if (buffer) ::LocalFree(buffer);
        return text;
    };
    // Where the system has no English texts, its own.
    std::string text = english ? format(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)) : std::string();
    if (text.empty()) text = format(0);
    // One line without the closing full stop, as POSIX's texts read.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.empty()) text = "Windows error " + std::to_string(error);
    return text;
}

std::FILE* openToRead(const fs::path& file)
{
    return ::_wfopen(file.c_str(), L"rb");
}

void clearLibraryError()
{
    errno = 0;
    _doserrno = 0;
}

int libraryError(Fault otherwise)
{
    return _doserrno != 0 ? static_cast<int>(_doserrno) : errorOf(otherwise);
}

namespace {

Expected<File, int> openWith(const FileIo& io, const fs::path& file, DWORD share, DWORD disposition, DWORD flags)
{
    const HANDLE h = io.open ? io.open(file.c_str(), GENERIC_WRITE, share, disposition, flags)
                             : ::CreateFileW(file.c_str(), GENERIC_WRITE, share, nullptr, disposition, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) return unexpected(placeError(file, lastError()));
    return h;
}

int truncateHere(HANDLE h)
{
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(h, start, nullptr, FILE_BEGIN) || !::SetEndOfFile(h)) return lastError();
    return 0;
}

}  // namespace

Expected<File, int> createNew(const FileIo& io, const fs::path& file, unsigned)
{
    // CREATE_NEW fails on any name taken, a link's among them, which is
    // never followed.
    return openWith(io, file, FILE_SHARE_READ, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
}

Expected<File, int> openInPlace(const FileIo& io, const fs::path& file)
{
    // Opened, not created afresh: CREATE_ALWAYS would refuse a hidden
    // file and drop the attributes of the file a link names.
    const Expected<File, int> h = openWith(io, file, FILE_SHARE_READ, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (!h) return h;
    if (const int error = truncateHere(*h)) {
        ::CloseHandle(*h);
        return unexpected(error);
    }
    return h;
}

Expected<File, int> openHeld(const fs::path& file, bool& busy)
{
    busy = false;
    // Shared with no reader or writer, only with its removal, so that the
    // holder can remove it while it holds it.
    const HANDLE h = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        busy = error == ERROR_SHARING_VIOLATION;
        // A file being removed refuses every opener.
        if (error == ERROR_DELETE_PENDING) return unexpected(static_cast<int>(ERROR_FILE_NOT_FOUND));
        return unexpected(static_cast<int>(error));
    }
    return h;
}

Expected<std::string, int> readHeld(File file, std::size_t limit)
{
    std::string bytes;
    char buf[4096];
    while (bytes.size() < limit) {
        DWORD n = 0;
        if (!::ReadFile(file, buf, sizeof buf, &n, nullptr)) return unexpected(static_cast<int>(::GetLastError()));
        if (n == 0) break;
        bytes.append(buf, n);
    }
    if (bytes.size() > limit) bytes.resize(limit);
    return bytes;
}

int setMode(File file, unsigned mode)
{
    // The replaced file's attributes but read-only: that would keep the
    // temporary file from being removed where its rename fails, and a
    // read-only file is not replaced anyway.
    FILE_BASIC_INFO info{};
    info.FileAttributes = mode & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) ? 0 : lastError();
}

int writeAll(const FileIo& io, File file, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = static_cast<DWORD>(left < (1u << 30) ? left : (1u << 30));
        DWORD written = 0;
        const bool ok = io.write ? io.write(file, p, chunk, &written) : ::WriteFile(file, p, chunk, &written, nullptr);
        if (!ok) return lastError();
        if (written == 0) return ERROR_WRITE_FAULT;
        p += written;
        left -= written;
    }
    return 0;
}

int sync(const FileIo& io, File file)
{
    const bool ok = io.sync ? io.sync(file) : ::FlushFileBuffers(file);
    return ok ? 0 : lastError();
}

int close(File file)
{
    return ::CloseHandle(file) ? 0 : lastError();
}

bool hasPermissionBits()
{
    return false;
}

int renameOver(const fs::path& from, const fs::path& to)
{
    // Windows replaces no read-only file; said here, so that every file
    // system (Wine's too) refuses it alike.
    const DWORD a = ::GetFileAttributesW(to.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) && !(a & FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_ACCESS_DENIED;
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    return placeError(to, lastError());
}

int renameNoReplace(const FileIo& io, const fs::path& from, const fs::path& to)
{
    // Every Windows file system, a share's too, renames without replacing.
    const bool ok = io.renameNoReplace ? io.renameNoReplace(from.c_str(), to.c_str())
                                       : ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
    return ok ? 0 : lastError();
}

void remove(const fs::path& file)
{
    ::DeleteFileW(file.c_str());
}

void empty(const fs::path& file)
{
    const HANDLE h = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    truncateHere(h);
    ::CloseHandle(h);
}

int makeFolders(const FileIo& io, const fs::path& folder)
{
    // The drive's root, or a share (\\server\share), is there or not: it
    // is never made.
    fs::path upto = folder.root_path();
    fs::path rest = folder.relative_path();
    const std::wstring rootName = folder.root_name().native();
    const bool share = rootName.size() > 2 && (rootName[0] == L'\\' || rootName[0] == L'/') &&
                       (rootName[1] == L'\\' || rootName[1] == L'/');
    auto part = rest.begin();
    if (share && part != rest.end()) {
        upto /= *part++;
        const DWORD a = ::GetFileAttributesW(upto.c_str());
        if (a == INVALID_FILE_ATTRIBUTES) return lastError();
        if (!(a & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_DIRECTORY;
    }
    for (; part != rest.end(); ++part) {
        if (part->empty()) continue;
        upto /= *part;
        const DWORD a = ::GetFileAttributesW(upto.c_str());
        if (a != INVALID_FILE_ATTRIBUTES) {
            if (!(a & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_DIRECTORY;
            continue;
        }
        const bool made = io.mkdir ? io.mkdir(upto.c_str()) : ::CreateDirectoryW(upto.c_str(), nullptr);
        if (!made) {
            const int error = lastError();
            if (error != ERROR_ALREADY_EXISTS || !isFolder(upto)) return error;
        }
    }
    return 0;
}

void syncFolder(const fs::path&)
{
    // Nothing to do: MOVEFILE_WRITE_THROUGH has put the new name on the disk.
}

Expected<std::string, ReadFailure> readRegularFile(const fs::path& file, std::size_t limit)
{
    const auto failed = [](DWORD error) { return unexpected(ReadFailure{ReadFailure::Error, static_cast<int>(error)}); };
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return failed(::GetLastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return failed(static_cast<DWORD>(errorOf(Fault::IsFolder)));
    const HANDLE h = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed(::GetLastError());
    // A console, a pipe or a device behind the name is not a file.
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        return unexpected(ReadFailure{ReadFailure::NotRegular, 0});
    }
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const std::size_t want = (std::min)(sizeof chunk, limit + 1 - bytes.size());
        DWORD got = 0;
        if (!::ReadFile(h, chunk, static_cast<DWORD>(want), &got, nullptr)) {
            const DWORD error = ::GetLastError();
            ::CloseHandle(h);
            return failed(error);
        }
        if (got == 0) break;
        bytes.append(chunk, got);
        if (bytes.size() > limit) {
            ::CloseHandle(h);
            return unexpected(ReadFailure{ReadFailure::TooLarge, 0});
        }
    }
    ::CloseHandle(h);
    return bytes;
}

Found lookAt(const fs::path& name)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) return {};
    Found f;
    f.exists = true;
    f.mode = data.dwFileAttributes;
    f.link = data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    f.regular = !f.link && !(data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
    f.links = 1;
    if (!f.regular) return f;
    const HANDLE h = ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return f;
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(h, &info)) f.links = info.nNumberOfLinks;
    ::CloseHandle(h);
    return f;
}

void removeOldFiles(const fs::path& folder, const std::function<bool(std::string_view)>& pick, int seconds)
{
    WIN32_FIND_DATAW e{};
    const HANDLE find = ::FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &e, FindExSearchNameMatch,
                                           nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    do {
        if (e.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
            continue;
        if (!pick(utf8(e.cFileName))) continue;
        if (unixSeconds(now) - unixSeconds(e.ftLastWriteTime) < seconds) continue;
        ::DeleteFileW((folder / e.cFileName).c_str());
    } while (::FindNextFileW(find, &e));
    ::FindClose(find);
}

std::string hostName()
{
    for (const COMPUTER_NAME_FORMAT format : {ComputerNameDnsHostname, ComputerNameNetBIOS}) {
        wchar_t buffer[256] = {};
        DWORD size = static_cast<DWORD>(std::size(buffer));
        if (::GetComputerNameExW(format, buffer, &size) && size > 0) return utf8(std::wstring_view(buffer, size));
    }
    return {};
}

std::string loginName()
{
    wchar_t buffer[257] = {};
    DWORD size = static_cast<DWORD>(std::size(buffer));
    // The size counts the closing null.
    if (!::GetUserNameW(buffer, &size) || size <= 1) return {};
    return utf8(std::wstring_view(buffer, size - 1));
}

std::uint64_t randomBits()
{
    std::uint64_t value = 0;
    if (BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&value), sizeof value,
                                         BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return value;
    // As on POSIX without getrandom: the library's source, mixed with the clock.
    std::random_device rd;
    value = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    return value ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int utcOffsetMinutes(std::int64_t utc)
{
    const std::uint64_t ticks = static_cast<std::uint64_t>(utc + 11644473600LL) * 10000000ULL;
    FILETIME at{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal{}, local{};
    FILETIME localAt{};
    // The zone's rules for that date, daylight saving time among them.
    if (!::FileTimeToSystemTime(&at, &universal) || !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) ||
        !::SystemTimeToFileTime(&local, &localAt))
        return 0;
    return static_cast<int>((unixSeconds(localAt) - utc) / 60);
}

fs::path pathFromUtf8(std::string_view text)
{
    return fs::path(wide(text));
}

std::optional<std::string> environment(const char* name)
{
    const std::wstring key = wide(name);
    std::wstring value(64, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD n = ::GetEnvironmentVariableW(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) {
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (n < value.size()) return utf8(std::wstring_view(value.data(), n));
        value.resize(n);
    }
}

fs::path configurationFile()
{
    fs::path folder;
    wchar_t* known = nullptr;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &known)) && known) folder = known;
    ::CoTaskMemFree(known);
    if (folder.empty()) folder = L"C:\\ProgramData";
    return folder / L"trigger-trainer" / L"trigger-trainer.conf";
}

std::vector<std::string> commandArguments(int argc, char** argv)
{
    int n = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (!words) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(utf8(words[i]));
    ::LocalFree(words);
    return out;
}

namespace {

// The console's output code page before the command's run; 0 while it is
// not changed.
UINT g_consolePage = 0;

BOOL WINAPI restoreAtBreak(DWORD)
{
    if (g_consolePage != 0) ::SetConsoleOutputCP(g_consolePage);
    return FALSE;  // and the default handling ends the command
}

}  // namespace

Utf8Console::Utf8Console()
{
    // Bytes as they are: "\n" stays one byte, into a file as on a console.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    const UINT page = ::GetConsoleOutputCP();  // 0 without a console
    if (page != 0 && page != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        g_consolePage = page;
        ::SetConsoleCtrlHandler(restoreAtBreak, TRUE);
    }
    // A console is written a byte at a time by the C library, which splits
    // a letter's UTF-8 bytes into characters of their own: whole lines
    // instead, by a buffer of the stream's own.
    for (FILE* stream : {stdout, stderr})
        if (::_isatty(::_fileno(stream))) std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
}

Utf8Console::~Utf8Console()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (g_consolePage == 0) return;
    ::SetConsoleOutputCP(g_consolePage);
    ::SetConsoleCtrlHandler(restoreAtBreak, FALSE);
    g_consolePage = 0;
}

}  // namespace trig::platform
