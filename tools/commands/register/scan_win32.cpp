// SPDX-License-Identifier: GPL-3.0-or-later
// The folder walk on Windows, the twin of scan.cpp: names as UTF-16, links
// and other reparse points never followed below the folders given, only
// regular files opened, read-only, and nothing read twice (a hard link's
// other name).
#include "tools/commands/register/scan.h"

#include <windows.h>

#include <cstdint>
#include <set>
#include <tuple>
#include <utility>

#include "core/codepage.h"
#include "core/files/platform.h"
#include "core/text.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/scan_files.h"

namespace classreg {

namespace {

namespace fs = std::filesystem;

using scanning::Kind;
using scanning::kindOf;

// A file or folder as the volume knows it, whatever its name.
using Identity = std::tuple<DWORD, DWORD, DWORD>;

std::string cause(DWORD error)
{
    return trig::platform::systemText(static_cast<int>(error), !trig::isRussian());
}

std::string utf8(const wchar_t* name)
{
    // wchar_t is 16 bits wide on Windows, so the units are copied one for one and surrogate pairs
    // stay whole.
    const std::wstring_view w(name);
    return trig::utf16ToUtf8(std::u16string(w.begin(), w.end()));
}

std::int64_t unixSeconds(FILETIME t)
{
    // A FILETIME counts steps of 100 ns since 1601, ten million to the second; 11644473600 seconds
    // lie between 1601 and 1970. So 116444736010000000 ticks give 11644473601 seconds and a result
    // of 1. The quotient is made signed before the subtraction, which lets moments before 1970
    // come out negative.
    const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return static_cast<std::int64_t>(ticks / 10000000) - 11644473600LL;
}

// The volume's serial number is part of the key because file indexes are unique only within one
// volume. Hard links to one file give equal triples.
Identity identityOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// Closes a handle when it goes out of scope.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
    // A copy would close the same handle a second time, so copying is ruled out.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

// Lets other programs go on writing, renaming or deleting while a handle is open here. With less
// sharing, opening a file that someone already holds for writing would fail.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// One Walker serves the whole list of folders, so what was read under one is known under the next,
// and everything is gathered in one `out`.
class Walker {
public:
    Gathered out;

    void folder(const fs::path& path)
    {
        // A folder given is opened as named, through a link too.
        Handle h(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        // Three failures end in one message: the folder does not open, its information cannot be
        // had, or it is no folder at all, for which ERROR_DIRECTORY is set by hand. GetLastError
        // is read straight after the failed call, before anything else can change it.
        DWORD error = ERROR_SUCCESS;
        if (h.h == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(h.h, &info)) error = ::GetLastError();
        else if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) error = ERROR_DIRECTORY;
        const std::string shown = printable(path.string());
        if (error != ERROR_SUCCESS) {
            out.unreadableFolders.push_back(
                {shown, trig::arg(trig::translate("Register", "не удалось открыть папку: %1"), {cause(error)})});
            return;
        }
        walk(path, identityOf(info), shown, 0);
    }

private:
    // Reads the files of `dir` during the listing and goes down into its subfolders only after the
    // listing is closed. So one find handle is open at a time, however deep the walk, besides one
    // folder handle for each level below the first.
    void walk(const fs::path& dir, const Identity& identity, const std::string& shown, int depth)
    {
        // The identity is entered before the listing starts. Given "D:\a\b" and then "D:\a", the
        // walk meets b again at depth 1 and reports it as already read; given in the other order,
        // b comes at depth 0 and is passed over silently.
        if (!seen_.insert(identity).second) {
            if (depth > 0) out.skipped.push_back({shown, trig::translate("Register", "папка уже прочитана по другому пути")});
            return;
        }
        WIN32_FIND_DATAW e{};
        const HANDLE find =
            ::FindFirstFileExW((dir / L"*").c_str(), FindExInfoBasic, &e, FindExSearchNameMatch, nullptr, 0);
        if (find == INVALID_HANDLE_VALUE) {
            // Saved at once, since making the message may call functions that change the thread's
            // last error.
            const DWORD error = ::GetLastError();
            // An empty drive's root lists nothing, not even "." and "..".
            if (error != ERROR_FILE_NOT_FOUND)
                out.skipped.push_back(
                    {shown, trig::arg(trig::translate("Register", "не удалось прочитать папку: %1"), {cause(error)})});
            return;
        }
        // Each subfolder in two forms: the UTF-16 name to open it by, the UTF-8 name to show.
        std::vector<std::pair<std::wstring, std::string>> folders;
        do {
            const std::string name = utf8(e.cFileName);
            // This also drops the entries "." and "..", which would lead back to this folder and
            // its parent.
            if (name.empty() || name[0] == '.') continue;
            const DWORD a = e.dwFileAttributes;
            const Kind kind = kindOf(name);
            // Tested before the plain folder case, because a junction carries both attributes and
            // would otherwise be walked into. A link to a file of no interest is passed over
            // without a word.
            if (a & FILE_ATTRIBUTE_REPARSE_POINT) {
                // A link, a junction, a mount point: what it names is read
                // where it stands, never through it.
                if (a & FILE_ATTRIBUTE_DIRECTORY)
                    out.skipped.push_back({join(shown, name), trig::translate("Register", "ссылка на папку не читается")});
                else if (kind != Kind::Other)
                    out.skipped.push_back({join(shown, name), trig::translate("Register", "не обычный файл")});
                continue;
            }
            if (a & FILE_ATTRIBUTE_DIRECTORY) {
                folders.emplace_back(e.cFileName, name);
                continue;
            }
            if (kind != Kind::Other) file(dir / e.cFileName, join(shown, name), kind);
        } while (::FindNextFileW(find, &e));
        // FindNextFileW was the last call made, so its error is still in place; the handle is
        // closed only afterwards. What was listed before a failure is kept and still read.
        if (const DWORD error = ::GetLastError(); error != ERROR_NO_MORE_FILES)
            out.skipped.push_back(
                {shown, trig::arg(trig::translate("Register", "папка прочитана не до конца: %1"), {cause(error)})});
        ::FindClose(find);
        for (const auto& [wideName, name] : folders) {
            const std::string child = join(shown, name);
            // A folder given has depth 0, so one at depth 64 is still read and one at 65 is
            // skipped.
            if (depth + 1 > kMaxFolderDepth) {
                out.skipped.push_back({child, trig::translate("Register", "папка вложена слишком глубоко")});
                continue;
            }
            const fs::path path = dir / wideName;
            // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS; the right to read
            // attributes is enough for its identity.
            Handle h(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            BY_HANDLE_FILE_INFORMATION info{};
            if (h.h == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(h.h, &info)) {
                const DWORD error = ::GetLastError();
                out.skipped.push_back(
                    {child, trig::arg(trig::translate("Register", "не удалось открыть папку: %1"), {cause(error)})});
                continue;
            }
            walk(path, identityOf(info), child, depth + 1);
        }
    }

    static std::string join(const std::string& dir, std::string_view name) { return scanning::join(dir, name, '\\'); }

    void file(const fs::path& name, const std::string& path, Kind kind)
    {
        // Read-only, never through a link; a pipe or device under such a
        // name is refused below as not a regular file.
        Handle fd(::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        if (fd.h == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(fd.h, &info)) {
            const DWORD error = ::GetLastError();
            out.skipped.push_back({path, trig::arg(trig::translate("Register", "не удалось открыть: %1"), {cause(error)})});
            return;
        }
        // The attributes are those of the opened handle, not of the directory listing, which may
        // be out of date by now.
        if (::GetFileType(fd.h) != FILE_TYPE_DISK ||
            (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))) {
            out.skipped.push_back({path, trig::translate("Register", "не обычный файл")});
            return;
        }
        // Files share the set with folders. A file counts as seen before its bytes are read, so
        // after a failed read its other hard links are not tried either.
        if (!seen_.insert(identityOf(info)).second) {
            out.skipped.push_back({path, trig::translate("Register", "уже прочитан по другому пути")});
            return;
        }
        // The size is a hint only: read until the end or one byte past the limit.
        buffer_.resize(scanning::sizeLimit(kind) + 1);
        std::size_t have = 0;
        // ReadFile may deliver less than was asked for, so each call goes on at `have`; success
        // with zero bytes is the end of the file. An error halfway drops the whole file, and no
        // partial content reaches take().
        while (have < buffer_.size()) {
            DWORD n = 0;
            if (!::ReadFile(fd.h, buffer_.data() + have, static_cast<DWORD>(buffer_.size() - have), &n, nullptr)) {
                const DWORD error = ::GetLastError();
                out.skipped.push_back({path, trig::arg(trig::translate("Register", "ошибка чтения: %1"), {cause(error)})});
                return;
            }
            if (n == 0) break;
            have += n;
        }
        // The view points into buffer_, which the next file overwrites.
        scanning::take(out, std::string_view(buffer_.data(), have), path, kind, unixSeconds(info.ftLastWriteTime));
    }

    std::set<Identity> seen_;
    // Kept between files, so its memory is reused instead of allocated for each one.
    std::vector<char> buffer_;
};

}  // namespace

Gathered gather(const std::vector<std::filesystem::path>& folders)
{
    Walker w;
    for (const std::filesystem::path& f : folders) w.folder(f);
    // Runs once, after the last folder, when the lists are complete.
    scanning::finish(w.out);
    // A member of a local is not moved from by itself on return; without std::move every run would
    // be copied.
    return std::move(w.out);
}

}  // namespace classreg
