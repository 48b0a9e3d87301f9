// SPDX-License-Identifier: GPL-3.0-or-later
// What the file layer asks of the system, in one small interface: the calls
// behind the writers and readers, the kinds and the words of the system's
// errors, names of files as the system spells them, the machine's names,
// its clock's offset and its random source, and what a console command
// needs. core/files/posix.cpp answers it on POSIX systems, win32.cpp on
// Windows; nothing above this header changes. An error is the system's own
// code (errno on POSIX, the Win32 error code on Windows), 0 for none.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "core/files/file_io.h"

namespace trig::platform {

// What the writers and the wording of an error tell apart.
enum class Fault {
    Other,
    Exists,     // the name is taken
    NoSpace,    // the disk is full
    ReadOnly,   // the disk is read-only
    Denied,     // no right to it
    IsFolder,   // a folder where a file is meant
    Missing,    // no such file or folder
    NotFolder,  // a file where a folder of the path is meant
};
Fault faultOf(int error);
// The system's code for a fault the program finds itself (a folder where a
// file is to be read, say).
int errorOf(Fault fault);
// The system's own words for `error`: in its locale's language, or in
// English where `english` (the C locale's on POSIX).
std::string systemText(int error, bool english);

// Reading through the C library: the file opened by its name as the system
// spells it (UTF-16 on Windows), or nullptr. The C library's last failing
// call's error as the system's code (errno; on Windows the Win32 error the
// library made its errno from), or errorOf(`otherwise`) where none failed
// since clearLibraryError.
std::FILE* openToRead(const std::filesystem::path& file);
void clearLibraryError();
int libraryError(Fault otherwise);

// A whole file read at once, that must be a regular one of at most `limit`
// bytes: checked before anything that could have an effect (opening a
// device, a pipe's other end waiting), so nothing else is ever opened.
// On POSIX the name is resolved once (O_PATH) and the file checked through
// that descriptor is the one read. The bytes, or why not.
struct ReadFailure {
    enum Kind {
        Error,       // the system's `error` (a folder: errorOf(Fault::IsFolder))
        NotRegular,  // a device, a pipe, a socket
        TooLarge,    // more than `limit` bytes
    } kind = Error;
    int error = 0;
};
Expected<std::string, ReadFailure> readRegularFile(const std::filesystem::path& file, std::size_t limit);

// Files being written (File: a descriptor, a HANDLE on Windows), made and
// written through `io`. A new file, made exclusively and never through a
// link, with `mode` as the umask leaves it (no such thing on Windows); the
// file or the error.
Expected<File, int> createNew(const FileIo& io, const std::filesystem::path& file, unsigned mode);
// The file created or emptied; never through a symbolic link (on Windows,
// through one as the file it names).
Expected<File, int> openInPlace(const FileIo& io, const std::filesystem::path& file);
// A file opened to be read and held until it is closed: a second opener
// fails with `busy` set while it is held (flock on POSIX; on Windows it is
// shared with nobody but its removal). Missing also where it was removed
// between the two.
Expected<File, int> openHeld(const std::filesystem::path& file, bool& busy);
// The bytes of a held file from its start, at most `limit`.
Expected<std::string, int> readHeld(File file, std::size_t limit);
// Each call: 0 or the error.
// The mode: permission bits whatever the umask; on Windows the attributes
// (read-only, hidden, archive...) that lookAt reads.
int setMode(File file, unsigned mode);
int writeAll(const FileIo& io, File file, std::string_view bytes);
int sync(const FileIo& io, File file);  // to the disk
int close(File file);
// Whether a new file may be given exact permission bits; on Windows a file
// takes the rights its folder passes on.
bool hasPermissionBits();

// Names.
int renameOver(const std::filesystem::path& from, const std::filesystem::path& to);
// Never replacing a file at `to` (Exists then); where the file system has
// no such rename, `to` made a second name of `from` and `from` removed. On
// success `from` is gone either way: once it is, the name may be another
// writer's.
int renameNoReplace(const FileIo& io, const std::filesystem::path& from, const std::filesystem::path& to);
void remove(const std::filesystem::path& file);
void empty(const std::filesystem::path& file);
// The folder and its missing parents.
int makeFolders(const FileIo& io, const std::filesystem::path& folder);
// The folder's entries on the disk as well, where the system lets the
// folder be opened (a drop-box folder that may not be read does not).
void syncFolder(const std::filesystem::path& folder);

// What stands at a name, a link not followed.
struct Found {
    bool exists = false;
    bool link = false;  // a symbolic link; on Windows any reparse point
    bool regular = false;
    unsigned links = 0;  // names of a regular file
    unsigned mode = 0;   // what setMode takes: permission bits, or the attributes on Windows
    bool ours = true;    // owned by the user running the program (on Windows, always)
};
Found lookAt(const std::filesystem::path& name);
// Removes the regular files of `folder` that `pick` names and that were
// last changed at least `seconds` ago.
void removeOldFiles(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& pick,
                    int seconds);

// The machine.
// The name of this machine and of the user running the program; empty
// where the system names none.
std::string hostName();
std::string loginName();
// 64 bits from the system's random source, for names that must not clash
// across runs and machines.
std::uint64_t randomBits();
// Minutes east of UTC of this machine's local time at `utc` (seconds since
// 1970).
int utcOffsetMinutes(std::int64_t utc);

// Names and settings.
// A name from UTF-8 text (an argument, the environment, a configuration's
// value); on POSIX the bytes as they are. A path's own string() is its
// UTF-8 text on either system.
std::filesystem::path pathFromUtf8(std::string_view utf8);
// A variable of the environment as UTF-8; nothing where it is unset.
std::optional<std::string> environment(const char* name);
// The lab's configuration file where this system keeps it:
// /etc/trigger-trainer/trigger-trainer.conf; on Windows
// trigger-trainer\trigger-trainer.conf in %ProgramData%.
std::filesystem::path configurationFile();

// Console commands.
// The command line's words, the program's name first, as UTF-8: argv as it
// is on POSIX, the wide command line on Windows.
std::vector<std::string> commandArguments(int argc, char** argv);
// For the life of one: a console shows what the command prints as UTF-8
// and standard output and error pass bytes as they are (no CR added). On
// Windows the console's output code page is set to UTF-8 and the one before
// it put back at the end, also at Ctrl+C; nothing to do on POSIX.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;
};

}  // namespace trig::platform
