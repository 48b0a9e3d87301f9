// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands/starter/win32.h"

#include <windows.h>
#include <bcrypt.h>
#include <knownfolders.h>
#include <propkey.h>
#include <propvarutil.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>

#include "tools/commands/starter/command_line.h"

namespace starter::sys {

namespace {

// Puts standard strings, vectors and optionals in front of the Win32 calls for files, processes,
// messages, shortcuts and the system's PATH. An empty optional has two meanings: functions that
// look something up return it for "nothing found or readable", while functions that change
// something return it for success and otherwise hold the cause as text. New file contents go to a
// ".part" neighbour first and are then renamed over the target. Text changes encoding in wide and
// utf8, which most of the other functions lean on. Error texts come from GetLastError, so they are
// fetched before any clean-up call can overwrite that value.
struct HandleCloser {
    void operator()(HANDLE h) const
    {
        // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null, so unique_ptr would run
        // this deleter on it; both values have to be filtered here.
        if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Works on the text alone: "C:\a\b.txt" gives "C:\a", "C:\a" gives "C:", and a name without a
// separator gives an empty string, which makeFolders uses to stop climbing.
std::wstring parentOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// A path without a separator is its own leaf; one that ends in a separator has an empty leaf.
std::wstring leafOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A read-only file cannot be replaced: its attribute goes first.
void makeWritable(const std::wstring& path)
{
    const DWORD a = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
    // pass as read-only.
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(path.c_str(), a & ~FILE_ATTRIBUTE_READONLY);
}

// DeleteFileW refuses a read-only file, and copyOver marks its part file read-only before renaming
// it, so an interrupted run can leave one behind. A missing file is no error here: both results
// are ignored.
void removeLeftover(const std::wstring& path)
{
    makeWritable(path);
    DeleteFileW(path.c_str());
}

// Walks the tree depth first. `folder` is the real path while `prefix` is the shown one, so "a"
// inside the root passes "a/" down and its file is listed as "a/b.txt". A folder that cannot be
// opened adds nothing and does not end the walk.
void listFiles(const std::wstring& folder, const std::string& prefix, std::vector<std::string>& out)
{
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &d, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = d.cFileName;
        // Both entries are folders themselves; following them would recurse without end.
        if (name == L"." || name == L"..") continue;
        const std::string shown = prefix + utf8(name);
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) listFiles(folder + L"\\" + name, shown + "/", out);
        else out.push_back(shown);
    } while (FindNextFileW(h, &d));
    FindClose(h);
}

}  // namespace

std::wstring wide(std::string_view text)
{
    // MultiByteToWideChar treats a length of 0 as an error, which the code below would take for
    // malformed UTF-8.
    if (text.empty()) return {};
    const int n = static_cast<int>(text.size());
    UINT page = CP_UTF8;
    // With this flag one malformed sequence fails the whole call, so the fallback reads the entire
    // text again in the ANSI code page, not just the bad bytes.
    int size = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text.data(), n, nullptr, 0);
    if (size == 0) {
        page = CP_ACP;
        size = MultiByteToWideChar(page, 0, text.data(), n, nullptr, 0);
    }
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    // Page and flags must match the measuring call, or `size` would not fit this conversion.
    MultiByteToWideChar(page, page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, text.data(), n, out.data(), size);
    return out;
}

std::string utf8(std::wstring_view text)
{
    if (text.empty()) return {};
    const int n = static_cast<int>(text.size());
    // The explicit length keeps a terminator out of the count, so the string holds the text only.
    // With no flags set, an unpaired surrogate becomes the replacement character instead of
    // failing the call.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), n, out.data(), size, nullptr, nullptr);
    return out;
}

std::vector<std::wstring> arguments()
{
    int n = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &n);
    std::vector<std::wstring> args;
    // Element 0 is the program's name. A null `argv` skips the loop and yields an empty list.
    for (int i = 1; argv && i < n; ++i) args.emplace_back(argv[i]);
    // The pointer array and its strings are one block, so a single free releases both, and only
    // after the strings were copied.
    LocalFree(argv);
    return args;
}

std::wstring ownFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit is cut and the buffer's size is returned, so only a smaller
        // result is complete. Otherwise the buffer doubles: 260, 520, 1040 characters and so on.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return parentOf(path);
}

std::wstring fullPath(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring out(size, L'\0');
    const DWORD n = GetFullPathNameW(path.c_str(), size, out.data(), nullptr);
    // The measuring call counts the terminator and the filling call does not: for a result of 10
    // characters `size` is 11 and `n` is 10.
    out.resize(n);
    return out;
}

std::optional<std::wstring> variable(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    // The size includes the terminator, so 0 means unset and 1 means set but empty; both count as
    // no value. "abc" reports 4 here and 3 from the filling call.
    if (size <= 1) return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    if (value.empty()) return std::nullopt;
    return value;
}

void setVariable(const wchar_t* name, const std::wstring& value) { SetEnvironmentVariableW(name, value.c_str()); }

std::optional<std::wstring> documentsFolder()
{
    PWSTR path = nullptr;
    std::optional<std::wstring> out;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &path))) out = path;
    // The shell allocates the path, so it is freed here after `out` has taken its copy; freeing
    // null does nothing.
    CoTaskMemFree(path);
    return out;
}

std::string errorText(unsigned long code)
{
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer, hence the cast of the
    // pointer's address. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are
    // supplied for them.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n ? std::wstring(text, n) : L"error " + std::to_wstring(code);
    LocalFree(text);
    // System messages usually end in a full stop and a line break; both are cut so that the text
    // can stand inside a longer sentence.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                                message.back() == L'.'))
        message.pop_back();
    return utf8(message);
}

std::string lastError() { return errorText(GetLastError()); }

// Tries the deepest folder first and climbs only when its parent is missing. With only C:\a
// present, C:\a\b\c fails, the recursive call makes C:\a\b, and the second attempt then makes c.
std::optional<std::string> makeFolders(const std::wstring& folder)
{
    if (CreateDirectoryW(folder.c_str(), nullptr)) return std::nullopt;
    DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND) {
        const std::wstring parent = parentOf(folder);
        // These conditions end the recursion: each parent is shorter, and a name without a
        // separator has none.
        if (!parent.empty() && parent != folder) {
            if (std::optional<std::string> cause = makeFolders(parent)) return cause;
            if (CreateDirectoryW(folder.c_str(), nullptr)) return std::nullopt;
            error = GetLastError();
        }
    }
    // A folder that already exists counts as success, while a file of the same name does not.
    // `error` was saved earlier because this call can overwrite the last error.
    const DWORD a = GetFileAttributesW(folder.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    return errorText(error);
}

bool isFile(const std::wstring& path)
{
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> filesBelow(const std::wstring& folder)
{
    std::vector<std::string> out;
    listFiles(folder, "", out);
    // FindNextFileW promises no order, so sorting makes the list the same on any file system. The
    // order is by UTF-8 bytes, not by a language's alphabet.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> readFile(const std::wstring& path, std::size_t limit)
{
    // Sharing read, write and delete lets the file be opened while another program has it open for
    // any of these.
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buf[16384];
    DWORD n = 0;
    // The last block is cut to the room left: with a limit of 20000 the first read adds 16384
    // bytes and the second at most 3616.
    while (bytes.size() < limit && ReadFile(file.get(), buf, sizeof buf, &n, nullptr) && n > 0)
        bytes.append(buf, std::min<std::size_t>(n, limit - bytes.size()));
    return bytes;
}

// Reads in blocks, so a large file never has to fit in memory, and returns the sum as 64
// lower-case hex digits.
std::optional<trig::workdir::Digest> digest(const std::wstring& path)
{
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    // The hash in three calls: BCryptHash itself came only with Windows 10.
    static BCRYPT_ALG_HANDLE algorithm = [] {
        BCRYPT_ALG_HANDLE a = nullptr;
        if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&a, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) a = nullptr;
        return a;
    }();
    BCRYPT_HASH_HANDLE hash = nullptr;
    // The provider is opened by the first call and kept for the life of the process. Where that
    // failed, `algorithm` stays null and every later call returns nothing too.
    if (!algorithm || !BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) return std::nullopt;
    bool ok = true;
    unsigned char buf[65536];
    DWORD n = 0;
    while (ok) {
        ok = ReadFile(file.get(), buf, sizeof buf, &n, nullptr);
        // A successful read of 0 bytes is the end of the file and leaves `ok` true. A failed read
        // leaves it false, so the hash of a partly read file is never returned.
        if (!ok || n == 0) break;
        ok = BCRYPT_SUCCESS(BCryptHashData(hash, buf, n, 0));
    }
    unsigned char sum[32];
    ok = ok && BCRYPT_SUCCESS(BCryptFinishHash(hash, sum, sizeof sum, 0));
    BCryptDestroyHash(hash);
    if (!ok) return std::nullopt;
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : sum) {
        // High half first: the byte 0xAF becomes "af".
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

trig::workdir::Found look(const std::wstring& path)
{
    using trig::workdir::Found;
    const DWORD a = GetFileAttributesW(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // Only the two "not found" errors prove that nothing is there. Any other failure, such as
        // denied access, becomes Other, so that an unreadable path is not taken for a free one.
        return {error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Found::Nothing : Found::Other, {}};
    }
    if (a & FILE_ATTRIBUTE_DIRECTORY) return {Found::Other, {}};
    if (std::optional<trig::workdir::Digest> d = digest(path)) return {Found::File, *d};
    return {Found::Other, {}};
}

std::optional<std::string> copyOver(const std::wstring& from, const std::wstring& to)
{
    const std::wstring folder = parentOf(to);
    if (std::optional<std::string> cause = makeFolders(folder)) return cause;
    // The part file lies in the target's own folder, so the rename stays on one volume: for
    // "D:\w\a.exe" it is "D:\w\.a.exe.part".
    const std::wstring part = folder + L"\\." + leafOf(to) + L".part";
    removeLeftover(part);
    // TRUE makes the copy fail if the part file exists, which is why the leftover is removed
    // first.
    if (!CopyFileW(from.c_str(), part.c_str(), TRUE)) return lastError();
    // Set before the rename, so the new file is read-only from the moment it appears under its
    // final name.
    SetFileAttributesW(part.c_str(), FILE_ATTRIBUTE_READONLY);
    // Remembered before makeWritable changes them, so that a failed rename can give the old file
    // its attributes back.
    const DWORD before = GetFileAttributesW(to.c_str());
    makeWritable(to);
    if (!MoveFileExW(part.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        std::string cause = lastError();
        if (before != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(to.c_str(), before);
        removeLeftover(part);
        return cause;
    }
    return std::nullopt;
}

std::optional<std::string> writeHidden(const std::wstring& path, const std::string& bytes)
{
    const std::wstring part = path + L".part";
    removeLeftover(part);
    {
        // The handle shares nothing, so it must be closed before the rename below; the inner block
        // does that. CREATE_NEW relies on removeLeftover having cleared the name, and the hidden
        // attribute moves along with the file.
        Handle file(CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE) return lastError();
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size()) {
            std::string cause = lastError();
            // The cause is already saved, and the unshared handle has to go before the file can be
            // deleted.
            file.reset();
            DeleteFileW(part.c_str());
            return cause;
        }
    }
    if (!MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        std::string cause = lastError();
        DeleteFileW(part.c_str());
        return cause;
    }
    return std::nullopt;
}

Exit run(const std::wstring& program, const std::vector<std::wstring>& args, const std::wstring& folder,
         const wchar_t* appId)
{
    // Kept in a variable of its own because CreateProcessW may write into the command line it is
    // given.
    std::wstring line = commandLine(program, args);
    STARTUPINFOW own{};
    own.cb = sizeof own;
    GetStartupInfoW(&own);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    // The window as the shortcut asked for it (normal, minimised, maximised).
    if (own.dwFlags & STARTF_USESHOWWINDOW) {
        si.dwFlags |= STARTF_USESHOWWINDOW;
        si.wShowWindow = own.wShowWindow;
    }
    // `lpTitle` is not const and must stay valid until CreateProcessW returns, so the identifier
    // is copied into a local string.
    std::wstring id = appId ? appId : L"";
    if (appId) {
        // The first flag makes the shell read the title as an AppUserModelID; the second works
        // only together with it.
        si.dwFlags |= STARTF_TITLEISAPPID | STARTF_PREVENTPINNING;
        si.lpTitle = id.data();
    }
    // A console program writes where this one's output goes, redirected or not.
    HANDLE handles[3] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE)};
    // With no usable handle at all the flag stays unset and the child gets its system defaults.
    // With at least one, all three are passed on, each usable one made inheritable first.
    if (std::any_of(handles, handles + 3, [](HANDLE h) { return h && h != INVALID_HANDLE_VALUE; })) {
        for (HANDLE h : handles)
            if (h && h != INVALID_HANDLE_VALUE) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        si.dwFlags |= STARTF_USESTDHANDLES;
        si.hStdInput = handles[0];
        si.hStdOutput = handles[1];
        si.hStdError = handles[2];
    }
    PROCESS_INFORMATION pi{};
    Exit exit;
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
        // `started` stays false and `code` stays 0 here, so a caller must look at `started` before
        // it trusts the code.
        exit.cause = lastError();
        return exit;
    }
    exit.started = true;
    // Only the process handle is needed for the wait and the exit code.
    CloseHandle(pi.hThread);
    // The program's window may come to the front, as the starter's would have.
    AllowSetForegroundWindow(pi.dwProcessId);
    // Waiting with a message queue tells the shell that the starter is up,
    // which ends its busy cursor.
    while (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        // The wait returns 1 above WAIT_OBJECT_0 for messages and WAIT_OBJECT_0 once the program
        // has ended. The queue is emptied fully, because messages already seen do not wake the
        // next wait.
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    exit.code = code;
    return exit;
}

void leaveInterruptsToChild() { SetConsoleCtrlHandler(nullptr, TRUE); }

void tell(const std::string& text, const std::string& title, bool error)
{
    HANDLE out = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    bool console = false;
    // A windowed program can start with null, invalid or dead standard handles; GetFileType
    // returns "unknown" for the dead ones.
    if (!out || out == INVALID_HANDLE_VALUE || GetFileType(out) == FILE_TYPE_UNKNOWN) {
        out = nullptr;
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
            if (out == INVALID_HANDLE_VALUE) out = nullptr;
        }
    }
    DWORD mode = 0;
    if (out) console = GetConsoleMode(out, &mode);
    // GetConsoleMode fails on files and pipes, so those receive the UTF-8 bytes unchanged below. A
    // console it accepts gets UTF-16, which does not depend on its code page.
    if (out && console) {
        const std::wstring w = wide(text);
        DWORD n = 0;
        WriteConsoleW(out, w.data(), static_cast<DWORD>(w.size()), &n, nullptr);
        return;
    }
    DWORD n = 0;
    if (out && WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &n, nullptr)) return;
    MessageBoxW(nullptr, wide(text).c_str(), wide(title).c_str(), MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

void warn(const std::string& text)
{
    // Comes first, so the text reaches the debugger's log even when the function returns early for
    // want of a standard error.
    note(text);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!err || err == INVALID_HANDLE_VALUE || GetFileType(err) == FILE_TYPE_UNKNOWN) return;
    DWORD mode = 0, n = 0;
    if (GetConsoleMode(err, &mode)) {
        const std::wstring w = wide(text + "\n");
        WriteConsoleW(err, w.data(), static_cast<DWORD>(w.size()), &n, nullptr);
    } else {
        const std::string line = text + "\n";
        WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &n, nullptr);
    }
}

void note(const std::string& text) { OutputDebugStringW(wide("trigger-trainer: " + text + "\n").c_str()); }

std::optional<std::string> setShortcutAppId(const std::wstring& link, const wchar_t* appId)
{
    // S_FALSE, for a thread already initialised, also counts as success and needs its
    // CoUninitialize. A failure, as when the thread uses another threading model, must not be
    // balanced, so `init` is kept apart from `hr`.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HRESULT hr = E_FAIL;
    {
        IShellLinkW* shortcut = nullptr;
        IPersistFile* file = nullptr;
        IPropertyStore* store = nullptr;
        hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shortcut));
        // From here each step runs only if all before it succeeded, so `hr` keeps the first
        // failure, and pointers never obtained stay null for the releases below.
        if (SUCCEEDED(hr)) hr = shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
        if (SUCCEEDED(hr)) hr = file->Load(link.c_str(), STGM_READWRITE);
        if (SUCCEEDED(hr)) hr = shortcut->QueryInterface(IID_IPropertyStore, reinterpret_cast<void**>(&store));
        if (SUCCEEDED(hr)) {
            PROPVARIANT value;
            hr = InitPropVariantFromString(appId, &value);
            if (SUCCEEDED(hr)) {
                hr = store->SetValue(PKEY_AppUserModel_ID, value);
                PropVariantClear(&value);
            }
            if (SUCCEEDED(hr)) hr = store->Commit();
        }
        // Commit only updates the loaded link object; Save with a null name writes it back to the
        // file it was loaded from.
        if (SUCCEEDED(hr)) hr = file->Save(nullptr, TRUE);
        if (store) store->Release();
        if (file) file->Release();
        if (shortcut) shortcut->Release();
    }
    if (SUCCEEDED(init)) CoUninitialize();
    if (FAILED(hr)) return errorText(static_cast<unsigned long>(hr));
    return std::nullopt;
}

std::optional<std::string> editSystemPath(const std::function<std::wstring(const std::wstring&)>& edit)
{
    HKEY key = nullptr;
    const LSTATUS opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, &key);
    // Registry functions return their error code directly and do not set the last error, hence
    // errorText instead of lastError.
    if (opened != ERROR_SUCCESS) return errorText(static_cast<unsigned long>(opened));
    // The preset type is the one a missing Path is created with; an existing value overwrites it
    // with its own.
    DWORD type = REG_EXPAND_SZ, size = 0;
    std::wstring value;
    LSTATUS read = RegQueryValueExW(key, L"Path", nullptr, &type, nullptr, &size);
    if (read == ERROR_SUCCESS) {
        // The registry counts bytes, the string characters: 10 bytes give 6 characters, one of
        // them spare. Stored text may or may not end in a terminator, so trailing nulls are
        // stripped after reading.
        value.resize(size / sizeof(wchar_t) + 1);
        size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        read = RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
        value.resize(size / sizeof(wchar_t));
        while (!value.empty() && value.back() == L'\0') value.pop_back();
    } else if (read == ERROR_FILE_NOT_FOUND) {
        read = ERROR_SUCCESS;
    }
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        RegCloseKey(key);
        return read != ERROR_SUCCESS ? errorText(static_cast<unsigned long>(read)) : "Path is not a text value";
    }
    const std::wstring changed = edit(value);
    // An edit that changes nothing leaves the registry unwritten and sends no broadcast.
    if (changed == value) {
        RegCloseKey(key);
        return std::nullopt;
    }
    // The terminator is stored as well and the size is in bytes: 4 characters make 10.
    const LSTATUS written = RegSetValueExW(key, L"Path", 0, type, reinterpret_cast<const BYTE*>(changed.c_str()),
                                           static_cast<DWORD>((changed.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (written != ERROR_SUCCESS) return errorText(static_cast<unsigned long>(written));
    DWORD_PTR result = 0;
    // The timeout and SMTO_ABORTIFHUNG keep a hung window from blocking the caller for long. The
    // result is ignored, as the new value is already stored.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG,
                        5000, &result);
    return std::nullopt;
}

}  // namespace starter::sys
