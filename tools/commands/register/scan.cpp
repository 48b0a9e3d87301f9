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
        roots_.push_back(realPath(fd, path));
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
        std::vector<std::pair<std::string, bool>> folders;  // a name, and whether a link to it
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
            const Kind kind = kindOf(name);
            unsigned char type = e->d_type;
            if (type == DT_UNKNOWN) {
                struct stat here{};
                if (::fstatat(::dirfd(dir), e->d_name, &here, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone
                type = S_ISLNK(here.st_mode) ? DT_LNK : S_ISDIR(here.st_mode) ? DT_DIR : DT_REG;
            }
            bool linked = false;
            if (type == DT_LNK) {
                const Followed f = follow(::dirfd(dir), e->d_name, join(path, name), kind);
                if (!f.read) continue;
                type = f.folder ? DT_DIR : DT_REG;
                linked = true;
            }
            if (type == DT_DIR) {
                folders.push_back({std::string(name), linked});
                continue;
            }
            if (kind != Kind::Other) file(::dirfd(dir), e->d_name, join(path, name), kind, linked);
        }
        const int dfd = ::dirfd(dir);
        for (const auto& [name, linked] : folders) {
            const std::string child = join(path, name);
            if (depth + 1 > kMaxFolderDepth) {
                out.skipped.push_back({child, trig::translate("Register", "папка вложена слишком глубоко")});
                continue;
            }
            const int cfd = open(dfd, name.c_str(), O_DIRECTORY | (linked ? 0 : O_NOFOLLOW));
            if (cfd < 0) {
                const int error = errno;  // before the translation is looked up
                out.skipped.push_back(
                    {child, trig::arg(trig::translate("Register", "не удалось открыть папку: %1"), {cause(error)})});
                continue;
            }
            if (linked && !inside(realPath(cfd, {}))) {  // changed since it was looked at
                ::close(cfd);
                out.skipped.push_back(
                    {child, trig::translate("Register", "ссылка ведёт за пределы заданных папок: не прочитана")});
                continue;
            }
            walk(cfd, child, depth + 1);
        }
        ::closedir(dir);
    }

    static std::string join(const std::string& dir, std::string_view name) { return scanning::join(dir, name, '/'); }

    void file(int dirFd, const char* name, const std::string& path, Kind kind, bool linked)
    {
        const auto skip = [&](int error) {
            out.skipped.push_back(
                {path, trig::arg(trig::translate("Register", "не удалось открыть: %1"), {cause(error)})});
        };
        // Looked at before it is opened: an open may have effects (a
        // device's, a pipe's wait) and only a regular file is read. A name
        // that is no link is never followed should it become one.
        Fd probe(::openat(dirFd, name, O_PATH | O_CLOEXEC | (linked ? 0 : O_NOFOLLOW)));
        if (probe.fd < 0) return skip(errno);
        struct stat st{};
        if (::fstat(probe.fd, &st) != 0) return skip(errno);
        if (!S_ISREG(st.st_mode)) {
            out.skipped.push_back({path, trig::translate("Register", "не обычный файл")});
            return;
        }
        if (!seen_.insert({st.st_dev, st.st_ino}).second) {
            out.skipped.push_back({path, trig::translate("Register", "уже прочитан по другому пути")});
            return;
        }
        // The very file looked at, through its descriptor; without /proc,
        // by its name again, and then it must still be that file.
        const std::string self = "/proc/self/fd/" + std::to_string(probe.fd);
        Fd fd(open(AT_FDCWD, self.c_str(), O_NONBLOCK | O_NOCTTY));
        if (fd.fd < 0 && errno == ENOENT) {
            fd.fd = open(dirFd, name, O_NONBLOCK | O_NOCTTY | (linked ? 0 : O_NOFOLLOW));
            struct stat again{};
            if (fd.fd >= 0 && (::fstat(fd.fd, &again) != 0 || again.st_dev != st.st_dev || again.st_ino != st.st_ino)) {
                out.skipped.push_back({path, trig::translate("Register", "не обычный файл")});
                return;
            }
        }
        if (fd.fd < 0) return skip(errno);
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

    struct Followed {
        bool read = false;    // what it leads to is read
        bool folder = false;  // and is a folder
    };
    // A link is followed only to what lies inside the folders given, which
    // is seen through a descriptor of the name resolved (O_PATH: nothing
    // opened). The installation's own links in a working directory (its
    // data files, its language folders) and links under names never read
    // are passed over without a word; a link out of the folders given is
    // listed, never followed.
    Followed follow(int dirFd, const char* name, const std::string& path, Kind kind)
    {
        Fd target(::openat(dirFd, name, O_PATH | O_CLOEXEC));
        struct stat st{};
        if (target.fd < 0 || ::fstat(target.fd, &st) != 0) {
            const int error = errno;  // before the translation is looked up
            if (kind != Kind::Other)
                out.skipped.push_back(
                    {path, trig::arg(trig::translate("Register", "не удалось открыть: %1"), {cause(error)})});
            return {};
        }
        const bool folder = S_ISDIR(st.st_mode);
        if (!folder && kind == Kind::Other) return {};
        const std::string real = realPath(target.fd, {});
        if (real.empty() || !inside(real)) {
            if (!(folder && dataFolder(target.fd)))
                out.skipped.push_back(
                    {path, trig::translate("Register", "ссылка ведёт за пределы заданных папок: не прочитана")});
            return {};
        }
        return {true, folder};
    }

    // Where the descriptor's file is, links resolved; `fallback` made
    // canonical where /proc is not mounted, empty where unknown.
    static std::string realPath(int fd, const std::filesystem::path& fallback)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        std::string buf(4096, '\0');
        const ssize_t n = ::readlink(self.c_str(), buf.data(), buf.size());
        if (n > 0 && static_cast<std::size_t>(n) < buf.size()) return buf.substr(0, static_cast<std::size_t>(n));
        std::error_code ec;
        const std::filesystem::path p = fallback.empty() ? std::filesystem::path() : std::filesystem::canonical(fallback, ec);
        return ec ? std::string() : p.string();
    }

    bool inside(const std::string& real) const
    {
        for (const std::string& root : roots_) {
            if (root.empty()) continue;
            if (real == root) return true;
            const std::string stem = root.back() == '/' ? root : root + '/';
            if (real.compare(0, stem.size(), stem) == 0) return true;
        }
        return false;
    }

    // A folder of the installation's data or of a class directory: one
    // beside a catalogue, as a working directory's language folders are.
    static bool dataFolder(int folderFd)
    {
        struct stat st{};
        return ::fstatat(folderFd, "../TriggersInf.dat", &st, 0) == 0 && S_ISREG(st.st_mode);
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
    std::vector<std::string> roots_;  // the folders given, links resolved
    bool noAtime_ = true;
    std::vector<char> buffer_;
};

}  // namespace

Gathered gather(const std::vector<std::filesystem::path>& folders)
{
    Walker w;
    for (const std::filesystem::path& f : folders) w.folder(f);
    scanning::finish(w.out);
    return std::move(w.out);
}

}  // namespace classreg
