// SPDX-License-Identifier: GPL-3.0-or-later
// The system's side of the starter, the commands' forwarders and the
// installer's helper: the one file of them that calls Win32 is
// win32.cpp. Paths are UTF-16, so that a folder with a Cyrillic name works;
// texts for the user are UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/workdir.h"

namespace starter::sys {

// UTF-16 from UTF-8; bytes that are not UTF-8 are read in the system's ANSI
// code page (a file saved by an old Notepad).
std::wstring wide(std::string_view text);
std::string utf8(std::wstring_view text);

// This process's arguments, without the program's own name.
std::vector<std::wstring> arguments();
// The folder this program's file stands in.
std::wstring ownFolder();
// `path` made absolute, its "..\" resolved.
std::wstring fullPath(const std::wstring& path);

// A variable's value; nothing where it is unset or empty.
std::optional<std::wstring> variable(const wchar_t* name);
void setVariable(const wchar_t* name, const std::wstring& value);

// The user's Documents folder (redirected or not), as the shell knows it.
std::optional<std::wstring> documentsFolder();

// The system's text for the last error of a call, or for `code`.
std::string lastError();
std::string errorText(unsigned long code);

// Makes `folder` and the folders above it; the cause where it fails.
std::optional<std::string> makeFolders(const std::wstring& folder);
// Whether `path` is a file (not a folder).
bool isFile(const std::wstring& path);
// The files below `folder`, as '/'-separated names relative to it, in order.
std::vector<std::string> filesBelow(const std::wstring& folder);
// A file's bytes, at most `limit` of them; nothing when it cannot be read.
std::optional<std::string> readFile(const std::wstring& path, std::size_t limit);
// The SHA-256 of a file's bytes; nothing when it cannot be read.
std::optional<trig::workdir::Digest> digest(const std::wstring& path);
// What stands at `path`, for the working directory's rule.
trig::workdir::Found look(const std::wstring& path);
// Copies `from` onto `to` by a file of its own beside `to`, renamed over
// it, so the program never reads half a file; the copy is read-only, as
// the installed files are to the user. The cause where it fails.
std::optional<std::string> copyOver(const std::wstring& from, const std::wstring& to);
// Writes `bytes` as the hidden file `path`, replacing it whole.
std::optional<std::string> writeHidden(const std::wstring& path, const std::string& bytes);

// Starts `program` with `args` in `folder` and waits for it; its exit code,
// or the cause where it could not start. A console program shares this
// one's console and standard handles. With `appId`, the program's windows
// belong on the task bar to the shortcut of that AppUserModelID, and
// cannot be pinned themselves (a pinned trainer.exe would start without
// the starter, in no working directory).
struct Exit {
    bool started = false;
    unsigned long code = 0;
    std::string cause;
};
Exit run(const std::wstring& program, const std::vector<std::wstring>& args, const std::wstring& folder,
         const wchar_t* appId = nullptr);
// From here on Ctrl+C and Ctrl+Break are left to the program started.
void leaveInterruptsToChild();

// Shows `text` to the user: on the standard output where it goes to a file
// or a console (the starter's own or the one it was started from), else in
// a message box with `title`.
void tell(const std::string& text, const std::string& title, bool error);
// Tells `text` on the standard error where there is one (a console, a
// file), and in the debugger's log; never in a box, for what need not stop
// a student.
void warn(const std::string& text);
// Appends a line to the debugger's log (DebugView shows it): what the
// starter did, for an administrator looking into a lab machine.
void note(const std::string& text);

// Gives the shortcut `link` the AppUserModelID `appId`, so that the
// program's windows, started with it, group under the shortcut on the
// task bar and pinning them pins the shortcut. The cause where it fails.
std::optional<std::string> setShortcutAppId(const std::wstring& link, const wchar_t* appId);

// Edits the system's PATH, for all users, as written (%VARIABLES%
// unexpanded, its registry type kept); where it changed, every window is
// told that the environment did. The cause where it fails.
std::optional<std::string> editSystemPath(const std::function<std::wstring(const std::wstring&)>& edit);

}  // namespace starter::sys
