// SPDX-License-Identifier: GPL-3.0-or-later
// What the file layer asks of the system, in one small interface: the calls
// behind the writers, the kinds and the words of the system's errors, the
// machine's names and its random source. core/files/posix.cpp answers it on
// POSIX systems; another system gets a twin of that file, and nothing above
// this header changes. An error is the system's own code (errno on POSIX),
// 0 for none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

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
// The system's own words for `error`: in its locale's language, or in the
// C locale's English where `english`.
std::string systemText(int error, bool english);

// Files being written are descriptors, made and written through `io`.
// A new file, made exclusively and never through a link, with `mode` as
// the umask leaves it; its descriptor or the error.
Expected<int, int> createNew(const FileIo& io, const std::filesystem::path& file, unsigned mode);
// The file created or emptied, through a link as the file it names.
Expected<int, int> openInPlace(const FileIo& io, const std::filesystem::path& file);
// Each call: 0 or the error.
int setMode(int fd, unsigned mode);  // permission bits, whatever the umask
int writeAll(const FileIo& io, int fd, std::string_view bytes);
int sync(const FileIo& io, int fd);  // to the disk
int close(int fd);

// Names.
int renameOver(const std::filesystem::path& from, const std::filesystem::path& to);
// Never replacing a file at `to` (Exists then); where the file system has
// no such rename, `to` made a second name of `from`, which stays.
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
    bool link = false;
    bool regular = false;
    unsigned links = 0;  // names of a regular file
    unsigned mode = 0;   // permission bits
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

}  // namespace trig::platform
