// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/functions/report_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "data/records.h"

namespace trig {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& report, int err)
{
    throw FileError(report, std::system_category().message(err));
}

// The calls of `io`, the system's where it gives none.
int openFile(const ReportIo& io, const fs::path& p, int flags)
{
    return io.open ? io.open(p.c_str(), flags, 0666) : ::open(p.c_str(), flags, 0666);
}

// Writes every byte to fd; 0 or the errno of the failure.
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

bool present(const fs::path& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// Report.txt itself: created or emptied, written, closed. A failure takes
// back what was written: the file is emptied, or removed when this made it.
void writeInPlace(const ReportIo& io, const fs::path& report, std::string_view bytes)
{
    const bool existed = present(report);
    const int fd = openFile(io, report, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
    if (fd < 0) fail(report, errno);
    int err = writeAll(io, fd, bytes);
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

bool isSymlink(const fs::path& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

void writeReport(const fs::path& dir, std::string_view bytes, const ReportIo& io)
{
    const fs::path report = dir / kReportFile;
    const fs::path temp = dir / kReportTempFile;

    // A rename would replace the link itself, not the file it names.
    if (isSymlink(report)) return writeInPlace(io, report, bytes);

    const int fd = openFile(io, temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return writeInPlace(io, report, bytes);

    int err = writeAll(io, fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), report.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        fail(report, err);
    }
}

}  // namespace trig
