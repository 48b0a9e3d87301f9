// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/results/result_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "core/text.h"
#include "workbook/common/file_cause.h"
#include "workbook/results/json.h"

namespace trig {

namespace fs = std::filesystem;

namespace {

// Builds a run's JSON text and its file name, and puts the file into the results folder without
// ever replacing another. writeResultFile makes the folder, writes and flushes a hidden part file,
// then gives it its final name, so a reader never meets a half-written result under that name.
// System failures travel as errno values through the helpers and become a ResultError at the end.
// A name collision is not a failure but a reason to draw a new random part.
std::string formatted(const std::tm& tm, const char* format)
{
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

}  // namespace

std::string isoLocalTime(std::time_t t)
{
    std::tm tm {};
    ::localtime_r(&t, &tm);
    // Offsets lie within a day: hours and minutes of two digits each.
    int offset = static_cast<int>(tm.tm_gmtoff / 60) % (24 * 60);
    // The sign is taken before the offset is made positive, so that division and remainder work on
    // the magnitude. An offset of -12600 s is -210 minutes and gives -03:30; 10800 s gives +03:00.
    const char sign = offset < 0 ? '-' : '+';
    if (offset < 0) offset = -offset;
    char zone[32];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", sign, offset / 60, offset % 60);
    return formatted(tm, "%Y-%m-%dT%H:%M:%S") + zone;
}

std::string basicUtcTime(std::time_t t)
{
    std::tm tm {};
    ::gmtime_r(&t, &tm);
    // UTC keeps names in time order across zones and clock changes, and the basic form has no
    // colons, which some file systems refuse.
    return formatted(tm, "%Y%m%dT%H%M%SZ");
}

std::string resultFileName(std::time_t t, std::uint64_t random)
{
    // The random part is always 16 digits, so names have one length and results written in the
    // same second still differ.
    return basicUtcTime(t) + "-" + hexDigits(random, 16) + ".json";
}

std::string partFileName(const std::string& name)
{
    return "." + name + ".part";
}

std::string resultJson(const RunResult& r)
{
    std::string stages;
    for (std::size_t k = 0; k < r.stageSeconds.size(); ++k) {
        if (k > 0) stages += ", ";
        // A stage without a time is written as null, not 0, so the array keeps one place per
        // stage: [60.0, 20.5, null, null, null].
        stages += r.stageSeconds[k] ? json::seconds(*r.stageSeconds[k]) : "null";
    }
    std::string mistakes;
    for (std::size_t k = 0; k < r.mistakes.size(); ++k) mistakes += (k > 0 ? ", " : "") + std::to_string(r.mistakes[k]);

    std::string out = "{\n";
    // Values are inserted as they are, so strings must already be quoted. The last field is
    // flagged because JSON allows no trailing comma; a key added after login must take over that
    // flag.
    const auto field = [&out](const char* key, const std::string& value, bool last = false) {
        out += "  \"";
        out += key;
        out += "\": " + value + (last ? "\n" : ",\n");
    };
    field("format", json::quoted(kResultFormat));
    field("format_version", std::to_string(kResultFormatVersion));
    field("student", json::quoted(r.student));
    field("exercise", json::quoted(r.exercise));
    field("record", std::to_string(r.record));
    field("finished", r.finished ? "true" : "false");
    field("stage", std::to_string(r.stage));
    field("started", json::quoted(isoLocalTime(r.started)));
    field("ended", json::quoted(isoLocalTime(r.ended)));
    field("mistakes", "[" + mistakes + "]");
    field("stage_seconds", "[" + stages + "]");
    field("variants", std::to_string(r.variants));
    field("program_version", json::quoted(r.programVersion));
    field("host", json::quoted(r.host));
    field("login", json::quoted(r.login), true);
    return out + "}\n";
}

fs::path resultsFolder(std::string_view configured, const fs::path& workdir)
{
    // A configured path is used as given; workdir plays no part in it, even if it is relative.
    if (!configured.empty()) return fs::path(configured);
    return (workdir / kResultsFolder).lexically_normal();
}

std::string hostName()
{
    char buf[256] = {};
    // One byte less than the zeroed buffer is offered, so the name is terminated even if the
    // system cuts it short.
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

std::string loginName()
{
    // getpwuid_r puts the strings pw points to in this buffer, so the name must be copied out
    // before it goes; the std::string return does that.
    std::vector<char> buf(16384);
    passwd pw {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    // A user without an account entry is identified by the number instead.
    return std::to_string(::geteuid());
}

ResultError::ResultError(const fs::path& folder, int err)
    : std::runtime_error(arg(translate("ResultFile", "Не удалось сохранить результат в папке «%1»: %2"),
                             {folder.string(), fileErrorCause(err)})),
      err_(err)
{
}

namespace {

int makeFolder(const ReportIo& io, const fs::path& p)
{
    // The mode is only an upper limit, which the user's umask reduces. The hook in io, when set,
    // replaces the system call.
    return io.mkdir ? io.mkdir(p.c_str(), 0777) : ::mkdir(p.c_str(), 0777);
}

// The folder and its missing parents; 0 or the errno of the failure.
int makeFolders(const ReportIo& io, const fs::path& folder)
{
    fs::path upto;
    for (const fs::path& part : folder) {
        upto /= part;
        // A trailing slash yields an empty last part, which names no further folder.
        if (part.empty()) continue;
        struct stat st {};
        if (::stat(upto.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return ENOTDIR;
            continue;
        }
        // EEXIST means that another process made the folder between the stat and this call, which
        // serves just as well.
        if (makeFolder(io, upto) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

int renameNoReplace(const ReportIo& io, const fs::path& from, const fs::path& to)
{
    if (io.renameNoReplace) return io.renameNoReplace(from.c_str(), to.c_str());
    // RENAME_NOREPLACE makes the kernel refuse a taken name with EEXIST. A separate test before a
    // plain rename would leave a gap in which another file could appear and be overwritten.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

// The folder's entries on the disk as well, where the system lets us open
// it (a drop-box folder that may not be read does not).
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here is ignored: the file is already complete and in place, and only the flush of
    // its directory entry is lost.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Whether a no-replace rename failed because the file system has none.
bool noSuchRename(int err)
{
    return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP;
}

}  // namespace

fs::path writeResultFile(const fs::path& folder, std::string_view text, std::time_t t, const ReportIo& io)
{
    if (const int err = makeFolders(io, folder)) throw ResultError(folder, err);
    // A taken name is as good as impossible with 64 random bits; a few
    // draws more are plenty.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = resultFileName(t, files::random(io));
        const fs::path target = folder / name;
        // The part file lies in the same folder because neither rename nor link works across file
        // systems.
        const fs::path part = folder / partFileName(name);
        // Owner and group may read: in a drop-box folder the group is the teachers'.
        const int fd = files::open(io, part, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw ResultError(folder, errno);
        }
        // Whatever the user's umask: the teachers' group must read it.
        int err = ::fchmod(fd, 0640) == 0 ? 0 : errno;
        // Each step runs only if the ones before it succeeded, so err keeps the first cause. The
        // data is synced before the rename, so that the final name never stands for unwritten
        // contents after a crash.
        if (err == 0) err = files::writeAll(io, fd, text);
        if (err == 0) err = files::sync(io, fd);
        // The descriptor is closed whatever happened before; a close error counts only if nothing
        // failed earlier, since some file systems report write errors here.
        if (::close(fd) != 0 && err == 0) err = errno;
        if (err == 0 && renameNoReplace(io, part, target) != 0) {
            err = errno;
            // link also refuses an existing target with EEXIST, so the fallback keeps the
            // no-replace rule. It leaves two names for one file until the part name is removed.
            if (noSuchRename(err)) err = ::link(part.c_str(), target.c_str()) == 0 ? 0 : errno;
        }
        ::unlink(part.c_str());  // gone by the rename, or a second name after the link
        // The final name was taken; the part file is already gone, and the next pass draws a new
        // name.
        if (err == EEXIST) continue;
        if (err != 0) throw ResultError(folder, err);
        syncFolder(folder);
        return target;
    }
    // Reached only when all eight names were taken.
    throw ResultError(folder, EEXIST);
}

}  // namespace trig
