// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/report_file.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/records.h"
#include "workbook/common/file_cause.h"

namespace trig {

namespace fs = std::filesystem;

bool isReportTempName(std::string_view name)
{
    const std::string_view prefix = kReportTempPrefix;
    const std::string_view suffix = kReportTempSuffix;
    if (name.size() != prefix.size() + 12 + suffix.size()) return false;
    if (name.substr(0, prefix.size()) != prefix || name.substr(name.size() - suffix.size()) != suffix) return false;
    for (const char c : name.substr(prefix.size(), 12))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

namespace files {

int open(const ReportIo& io, const fs::path& p, int flags, mode_t mode)
{
    return io.open ? io.open(p.c_str(), flags, mode) : ::open(p.c_str(), flags, mode);
}

int writeAll(const ReportIo& io, int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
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

int sync(const ReportIo& io, int fd)
{
    const int r = io.sync ? io.sync(fd) : ::fsync(fd);
    return r == 0 ? 0 : errno;
}

std::uint64_t random(const ReportIo& io)
{
    return io.random ? io.random() : randomBits();
}

}  // namespace files

namespace {

[[noreturn]] void fail(const fs::path& report, int err)
{
    throw FileError(report, fileErrorCause(err));
}

// Report.txt itself: created or emptied, written, closed. A failure takes
// back what was written: the file is emptied, or removed when this made it.
void writeInPlace(const ReportIo& io, const fs::path& report, std::string_view bytes, bool existed)
{
    const int fd = files::open(io, report, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail(report, errno);
    int err = files::writeAll(io, fd, bytes);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        // Emptied through a link, as the writing went; the write's own
        // error is what is told either way.
        if (!existed) {
            ::unlink(report.c_str());
        } else {
            [[maybe_unused]] const int emptied = ::truncate(report.c_str(), 0);
        }
        fail(report, err);
    }
}

// Temporary reports a crashed run left in `dir`: regular files of that
// name pattern, old enough not to be another run's at work.
void removeLeftovers(const fs::path& dir)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        if (!isReportTempName(e->d_name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < kLeftoverSeconds) continue;
        ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

}  // namespace

void writeReport(const fs::path& dir, std::string_view bytes, const ReportIo& io)
{
    const fs::path report = dir / kReportFile;
    removeLeftovers(dir);

    struct stat old {};
    const bool existed = ::lstat(report.c_str(), &old) == 0;
    // A rename would replace the link itself, not the file it names, and
    // would part a hard-linked file from its other names.
    if (existed && (S_ISLNK(old.st_mode) || (S_ISREG(old.st_mode) && old.st_nlink > 1)))
        return writeInPlace(io, report, bytes, existed);

    // A name no file has: created afresh, never through a link.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir / (kReportTempPrefix + hexDigits(files::random(io), 12) + kReportTempSuffix);
        fd = files::open(io, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return writeInPlace(io, report, bytes, existed);

    // The replaced report's permission bits; where they cannot be set the
    // report still counts more.
    if (existed && S_ISREG(old.st_mode)) {
        [[maybe_unused]] const int kept = ::fchmod(fd, old.st_mode & 07777);
    }
    int err = files::writeAll(io, fd, bytes);
    if (err == 0) err = files::sync(io, fd);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), report.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        fail(report, err);
    }
}

}  // namespace trig
