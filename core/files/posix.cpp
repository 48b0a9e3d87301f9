// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer's system side on POSIX systems: every system call the
// writers make, errno sorted into faults, the host and login names and the
// random source. With win32.cpp, the one file of core/ that speaks to the
// system directly.
#include "core/files/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <string.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <system_error>
#include <vector>

#include "core/settings.h"

namespace trig::platform {

namespace fs = std::filesystem;

// Two codes share Denied, so the way back through errorOf is not exact: EPERM becomes Denied,
// which becomes EACCES.
Fault faultOf(int error)
{
    switch (error) {
    case EEXIST: return Fault::Exists;
    case ENOSPC: return Fault::NoSpace;
    case EROFS: return Fault::ReadOnly;
    case EACCES:
    case EPERM: return Fault::Denied;
    case EISDIR: return Fault::IsFolder;
    case ENOENT: return Fault::Missing;
    case ENOTDIR: return Fault::NotFolder;
    default: return Fault::Other;
    }
}

int errorOf(Fault fault)
{
    switch (fault) {
    case Fault::Exists: return EEXIST;
    case Fault::NoSpace: return ENOSPC;
    case Fault::ReadOnly: return EROFS;
    case Fault::Denied: return EACCES;
    case Fault::IsFolder: return EISDIR;
    case Fault::Missing: return ENOENT;
    case Fault::NotFolder: return ENOTDIR;
    case Fault::Other: break;
    }
    // Other has no single code, so a general I/O error stands in. It is not 0, which would mean
    // success, and faultOf turns it back into Other.
    return EIO;
}

std::string systemText(int error, bool english)
{
    if (!english) return std::system_category().message(error);
    // Made once, at the first call for English, and kept for the life of the process. If it cannot
    // be made, the words come from the current locale instead.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (c == locale_t(0)) return std::system_category().message(error);
    return ::strerror_l(error, c);
}

std::FILE* openToRead(const fs::path& file)
{
    return std::fopen(file.c_str(), "rb");
}

void clearLibraryError()
{
    errno = 0;
}

int libraryError(Fault otherwise)
{
    // A successful library call does not reset errno, so the result is only meaningful if
    // clearLibraryError ran before the calls being judged.
    return errno ? errno : errorOf(otherwise);
}

namespace {

// Reads `fd` (and closes it) up to one byte past `limit`: the size stat
// gives is a hint only.
Expected<std::string, ReadFailure> readUpTo(int fd, std::size_t limit)
{
    std::string bytes;
    char chunk[65536];
    for (;;) {
        // Asking for one byte past the limit tells a file of exactly `limit` bytes from a longer
        // one. With a limit of 10 and 8 bytes read, up to 3 more are asked for; an eleventh byte
        // makes it TooLarge.
        const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
        const ssize_t n = ::read(fd, chunk, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before the close, which may set errno itself.
            const int error = errno;
            ::close(fd);
            return unexpected(ReadFailure{ReadFailure::Error, error});
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > limit) {
            ::close(fd);
            return unexpected(ReadFailure{ReadFailure::TooLarge, 0});
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace

Expected<std::string, ReadFailure> readRegularFile(const fs::path& file, std::size_t limit)
{
    const auto failed = [](int error) { return unexpected(ReadFailure{ReadFailure::Error, error}); };
    // O_PATH opens nothing: no device's open, no pipe's wait.
    const int probe = ::open(file.c_str(), O_PATH | O_CLOEXEC);
    if (probe < 0) return failed(errno);
    struct stat st {};
    if (::fstat(probe, &st) != 0) {
        const int error = errno;
        ::close(probe);
        return failed(error);
    }
    if (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode)) {
        ::close(probe);
        // A folder is reported as an error code rather than NotRegular, so that the caller can
        // word it like any other system error.
        if (S_ISDIR(st.st_mode)) return failed(EISDIR);
        return unexpected(ReadFailure{ReadFailure::NotRegular, 0});
    }
    // The very file checked, through its descriptor; where /proc is not
    // mounted, by its name again, and then it must still be that file.
    const std::string self = "/proc/self/fd/" + std::to_string(probe);
    // These flags matter most for the second open by name below, where something else may stand
    // there by then: O_NONBLOCK keeps a pipe from waiting for its other end, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // An O_PATH descriptor cannot be read from, so the file is opened anew through it. This
    // reaches the same inode even if the name has since been given to another file.
    int fd = ::open(self.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(file.c_str(), flags);
        struct stat again {};
        // Device and inode number together identify a file. If either differs, the name was given
        // to another file after the check, and that one is not read.
        if (fd >= 0 && (::fstat(fd, &again) != 0 || again.st_dev != st.st_dev || again.st_ino != st.st_ino)) {
            ::close(fd);
            ::close(probe);
            return unexpected(ReadFailure{ReadFailure::NotRegular, 0});
        }
    }
    // Saved before the probe is closed; it is only meaningful when `fd` is negative.
    const int error = errno;
    ::close(probe);
    if (fd < 0) return failed(error);
    return readUpTo(fd, limit);
}

namespace {

// A replacement call in `io` must report failure as the system does, with a negative result and
// errno set, since errno is read straight after either one.
Expected<int, int> openWith(const FileIo& io, const fs::path& file, int flags, mode_t mode)
{
    const int fd = io.open ? io.open(file.c_str(), flags, mode) : ::open(file.c_str(), flags, mode);
    if (fd < 0) return unexpected(errno);
    return fd;
}

// Whether a no-replace rename failed because the file system has none.
bool noSuchRename(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

}  // namespace

Expected<int, int> createNew(const FileIo& io, const fs::path& file, unsigned mode)
{
    // O_EXCL makes a taken name fail with EEXIST, even where the name is a dangling symbolic link,
    // so an existing file is neither opened nor emptied.
    return openWith(io, file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
}

Expected<int, int> openInPlace(const FileIo& io, const fs::path& file)
{
    return openWith(io, file, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
}

Expected<int, int> openHeld(const fs::path& file, bool& busy)
{
    busy = false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return unexpected(errno);
    // LOCK_NB makes a second opener fail at once instead of waiting. The lock belongs to the open
    // file, so closing the descriptor lets it go.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        // Only a lock held elsewhere counts as busy; any other failure of flock leaves it false
        // and is told by the code alone.
        busy = err == EWOULDBLOCK;
        return unexpected(err);
    }
    // The holder before may have removed it before letting go.
    struct stat st {};
    // If the earlier holder unlinked the file between our open and our lock, we hold a file with
    // no name left. A link count of 0 shows this, and it is reported as missing.
    if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
        ::close(fd);
        return unexpected(ENOENT);
    }
    return fd;
}

Expected<std::string, int> readHeld(int fd, std::size_t limit)
{
    std::string bytes;
    char buf[4096];
    while (bytes.size() < limit) {
        // Reading at an explicit offset leaves the descriptor's own position alone, so each call
        // starts again from the beginning of the file.
        const ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(bytes.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return unexpected(errno);
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    // The last chunk may overshoot. With a limit of 5000, two full chunks give 8192 bytes, which
    // are cut to 5000. Unlike readRegularFile, a longer file is no error here.
    if (bytes.size() > limit) bytes.resize(limit);
    return bytes;
}

int setMode(int fd, unsigned mode)
{
    return ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int writeAll(const FileIo& io, int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // A write may take fewer bytes than offered, so the loop moves on by what was taken and
        // offers the rest.
        const ssize_t n = io.write ? io.write(fd, p, left) : ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

int sync(const FileIo& io, int fd)
{
    const int r = io.sync ? io.sync(fd) : ::fsync(fd);
    return r == 0 ? 0 : errno;
}

int close(int fd)
{
    // Not tried again on failure: on Linux the descriptor is released even then, and its number
    // may already belong to another file. The error still matters, as some file systems report a
    // failed write only here.
    return ::close(fd) == 0 ? 0 : errno;
}

bool hasPermissionBits()
{
    return true;
}

int renameOver(const fs::path& from, const fs::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int renameNoReplace(const FileIo& io, const fs::path& from, const fs::path& to)
{
    const int r = io.renameNoReplace ? io.renameNoReplace(from.c_str(), to.c_str())
                                     : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (r == 0) return 0;
    const int error = errno;
    // Only an unsupported rename goes on to the link below. EEXIST and real failures are returned
    // as they are.
    if (!noSuchRename(error)) return error;
    // link also refuses an existing `to` with EEXIST, so this way keeps the promise not to
    // replace.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    // The first name is still ours alone: nobody could make a file under it.
    ::unlink(from.c_str());
    return 0;
}

void remove(const fs::path& file)
{
    ::unlink(file.c_str());
}

void empty(const fs::path& file)
{
    [[maybe_unused]] const int emptied = ::truncate(file.c_str(), 0);
}

int makeFolders(const FileIo& io, const fs::path& folder)
{
    fs::path upto;
    for (const fs::path& part : folder) {
        // Each round checks one longer prefix: "a/b/c" is taken as "a", "a/b" and "a/b/c", so a
        // parent exists before its child is made.
        upto /= part;
        // A trailing slash gives an empty last part, which names no further folder.
        if (part.empty()) continue;
        struct stat st {};
        // stat follows links, so a symbolic link to a folder serves as one.
        if (::stat(upto.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return ENOTDIR;
            continue;
        }
        const int made = io.mkdir ? io.mkdir(upto.c_str(), 0777) : ::mkdir(upto.c_str(), 0777);
        // Another process may make the same folder between the stat and the mkdir, so EEXIST is
        // not a failure.
        if (made != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

Found lookAt(const fs::path& name)
{
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return {};
    // The values follow the order of Found's fields. The mask drops the file type and keeps the
    // permission bits with setuid, setgid and sticky.
    return {true, S_ISLNK(st.st_mode), S_ISREG(st.st_mode), static_cast<unsigned>(st.st_nlink),
            static_cast<unsigned>(st.st_mode & 07777), st.st_uid == ::geteuid()};
}

void removeOldFiles(const fs::path& folder, const std::function<bool(std::string_view)>& pick, int seconds)
{
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        // `pick` gets the bare name, and also sees "." and ".." and subfolders; those are dropped
        // by the check for a regular file below.
        if (!pick(e->d_name)) continue;
        struct stat st {};
        // Looked up relative to the open folder, as is the unlinkat, so both act in the same
        // folder even if its path changes meanwhile.
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // With `seconds` at 3600, a file changed 3599 seconds ago stays and one changed 3600 ago
        // goes. A time in the future gives a negative age, so the file stays.
        if (now - st.st_mtime < seconds) continue;
        ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

std::string hostName()
{
    // A name cut to fit need not be terminated, so the last byte is held back and stays zero.
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

std::string loginName()
{
    // The strings of `pw` point into this buffer, so it must live until the name has been copied
    // into the result.
    std::vector<char> buf(16384);
    passwd pw {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    // A user without an entry in the user database is named by the number, so the result is not
    // empty.
    return std::to_string(::geteuid());
}

std::uint64_t randomBits()
{
    std::uint64_t value = 0;
    if (::getrandom(&value, sizeof value, 0) == static_cast<ssize_t>(sizeof value)) return value;
    // Without getrandom (an old kernel): the library's source, mixed with
    // the clock so two runs in the same instant still differ.
    std::random_device rd;
    // Each call gives 32 bits, so two fill the upper and lower halves.
    value = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    return value ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int utcOffsetMinutes(std::int64_t utc)
{
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm {};
    if (!::localtime_r(&t, &tm)) return 0;
    // tm_gmtoff is in seconds, positive east of UTC: 19800 gives 330 minutes. It is the offset in
    // force at `utc`, so summer time counts.
    return static_cast<int>(tm.tm_gmtoff / 60);
}

fs::path pathFromUtf8(std::string_view utf8)
{
    return fs::path(std::string(utf8));
}

std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty gives an empty string, not nullopt.
    if (!value) return std::nullopt;
    return std::string(value);
}

fs::path configurationFile()
{
    return fs::path(kConfigFile);
}

std::vector<std::string> commandArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

}  // namespace trig::platform
