// SPDX-License-Identifier: GPL-3.0-or-later
// The folder walk on POSIX systems: descriptors opened below descriptors,
// links followed, nothing read twice.
#include "tools/commands/register/scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "core/text.h"
#include "tools/commands/register/names.h"
#include "tools/commands/register/scan_files.h"

namespace classreg {

namespace {

using Identity = std::pair<dev_t, ino_t>;

using scanning::Kind;
using scanning::kindOf;

std::string cause(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

class Walker {
public:
    Gathered out;

    void folder(const std::filesystem::path& path)
    {
        const int fd = open(AT_FDCWD, path.c_str(), O_DIRECTORY);
        if (fd < 0) {
            const int error = errno;  // before the translation is looked up
            out.unreadableFolders.push_back(
                {printable(path.string()),
                 trig::arg(trig::translate("Register", "не удалось открыть папку: %1"), {cause(error)})});
            return;
        }
        walk(fd, printable(path.string()), 0);
    }

private:
    // Reads the folder open as `fd` (and closes it).
    void walk(int fd, const std::string& path, int depth)
    {
        struct stat st{};
        if (::fstat(fd, &st) != 0 || !seen_.insert({st.st_dev, st.st_ino}).second) {
            if (depth > 0)
                out.skipped.push_back({path, trig::translate("Register", "папка уже прочитана по другому пути")});
            ::close(fd);
            return;
        }
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            const int error = errno;  // before the translation is looked up
            out.skipped.push_back(
                {path, trig::arg(trig::translate("Register", "не удалось прочитать папку: %1"), {cause(error)})});
            ::close(fd);
            return;
        }
        // Entries first, folders after, so that no more than one folder
        // per level is open at a time.
        std::vector<std::string> folders;
        for (;;) {
            errno = 0;
            const dirent* e = ::readdir(dir);
            if (!e) {
                if (const int error = errno; error != 0)
                    out.skipped.push_back(
                        {path,
                         trig::arg(trig::translate("Register", "папка прочитана не до конца: %1"), {cause(error)})});
                break;
            }
            const std::string_view name = e->d_name;
            if (name.empty() || name[0] == '.') continue;
            bool isDir = e->d_type == DT_DIR;
            if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
                struct stat target{};
                if (::fstatat(::dirfd(dir), e->d_name, &target, 0) != 0) {
                    const int error = errno;  // before the translation is looked up
                    if (kindOf(name) != Kind::Other || e->d_type == DT_LNK)
                        out.skipped.push_back(
                            {join(path, name),
                             trig::arg(trig::translate("Register", "не удалось открыть: %1"), {cause(error)})});
                    continue;
                }
                isDir = S_ISDIR(target.st_mode);
            }
            if (isDir) {
                folders.emplace_back(name);
                continue;
            }
            const Kind kind = kindOf(name);
            if (kind != Kind::Other) file(::dirfd(dir), e->d_name, join(path, name), kind);
        }
        const int dfd = ::dirfd(dir);
        for (const std::string& name : folders) {
            const std::string child = join(path, name);
            if (depth + 1 > kMaxFolderDepth) {
                out.skipped.push_back({child, trig::translate("Register", "папка вложена слишком глубоко")});
                continue;
            }
            const int cfd = open(dfd, name.c_str(), O_DIRECTORY);
            if (cfd < 0) {
                const int error = errno;  // before the translation is looked up
                out.skipped.push_back(
                    {child, trig::arg(trig::translate("Register", "не удалось открыть папку: %1"), {cause(error)})});
                continue;
            }
            walk(cfd, child, depth + 1);
        }
        ::closedir(dir);
    }

    static std::string join(const std::string& dir, std::string_view name) { return scanning::join(dir, name, '/'); }

    void file(int dirFd, const char* name, const std::string& path, Kind kind)
    {
        // Non-blocking, so that a pipe under such a name cannot hold the
        // reading up; it is refused below as not a regular file.
        Fd fd(open(dirFd, name, O_NONBLOCK | O_NOCTTY));
        if (fd.fd < 0) {
            const int error = errno;  // before the translation is looked up
            out.skipped.push_back(
                {path, trig::arg(trig::translate("Register", "не удалось открыть: %1"), {cause(error)})});
            return;
        }
        struct stat st{};
        if (::fstat(fd.fd, &st) != 0) {
            const int error = errno;  // before the translation is looked up
            out.skipped.push_back(
                {path, trig::arg(trig::translate("Register", "не удалось открыть: %1"), {cause(error)})});
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            out.skipped.push_back({path, trig::translate("Register", "не обычный файл")});
            return;
        }
        if (!seen_.insert({st.st_dev, st.st_ino}).second) {
            out.skipped.push_back({path, trig::translate("Register", "уже прочитан по другому пути")});
            return;
        }
        const std::size_t cap = scanning::sizeLimit(kind);
        // The size stat gives is a hint only: read until the end or one byte
        // past the limit.
        buffer_.resize(cap + 1);
        std::size_t have = 0;
        while (have < buffer_.size()) {
            const ssize_t n = ::read(fd.fd, buffer_.data() + have, buffer_.size() - have);
            if (n < 0) {
                if (errno == EINTR) continue;
                const int error = errno;  // before the translation is looked up
                out.skipped.push_back(
                    {path, trig::arg(trig::translate("Register", "ошибка чтения: %1"), {cause(error)})});
                return;
            }
            if (n == 0) break;
            have += static_cast<std::size_t>(n);
        }
        scanning::take(out, std::string_view(buffer_.data(), have), path, kind, st.st_mtim.tv_sec);
    }

    // Read-only and, where the files are ours (or we may), without even
    // their access times changing; once refused, not asked again.
    int open(int dirFd, const char* name, int flags)
    {
        flags |= O_RDONLY | O_CLOEXEC;
        if (noAtime_) {
            const int fd = ::openat(dirFd, name, flags | O_NOATIME);
            if (fd >= 0 || errno != EPERM) return fd;
            noAtime_ = false;
        }
        return ::openat(dirFd, name, flags);
    }

    std::set<Identity> seen_;
    bool noAtime_ = true;
    std::vector<char> buffer_;
};

}  // namespace

Gathered gather(const std::vector<std::filesystem::path>& folders)
{
    Walker w;
    for (const std::filesystem::path& f : folders) w.folder(f);
    scanning::sortSkipped(w.out);
    return std::move(w.out);
}

}  // namespace classreg
