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

// Writes every byte to fd; 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Report.txt itself: created or emptied, written, closed. What was written
// before a failure stays, as it would with any in-place write.
void writeInPlace(const fs::path& report, std::string_view bytes)
{
    const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail(report, errno);
    const int err = writeAll(fd, bytes);
    if (::close(fd) != 0 && err == 0) fail(report, errno);
    if (err != 0) fail(report, err);
}

bool isSymlink(const fs::path& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

void writeReport(const fs::path& dir, std::string_view bytes)
{
    const fs::path report = dir / kReportFile;
    const fs::path temp = dir / kReportTempFile;

    // A rename would replace the link itself, not the file it names.
    if (isSymlink(report)) return writeInPlace(report, bytes);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return writeInPlace(report, bytes);

    int err = writeAll(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), report.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        fail(report, err);
    }
}

}  // namespace trig
