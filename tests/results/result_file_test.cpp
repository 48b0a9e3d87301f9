// SPDX-License-Identifier: GPL-3.0-or-later
// The result file: its JSON text, its name, and its writing into the
// results folder, with the report's seam in the way of the system calls.
#include "core/results/result_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

#include "core/results/json.h"
#include "core/results/report.h"
#include "tests/core/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Sorted because a directory iterator gives names in no set order, and the tests compare the list
// with literal ones. Dot names are listed too, so a part file left behind shows. The iterator
// throws on a missing folder, so a caller must know that it exists.
std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string textOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// POSIX: a time zone set by TZ for this process alone; tests/windows
// runs its own with a zone set for the whole program.
#ifndef _WIN32
// Runs with the time zone `tz` set, then restores the one before.
class Zone {
public:
    explicit Zone(const char* tz)
    {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~Zone()
    {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};
#endif

TEST(ResultJson, StringsAreEscapedAndAlwaysValidUtf8)
{
    // Valid UTF-8 goes through unchanged, while quotes, backslashes and control characters are
    // escaped. The NUL case gives its length, 5, because a string built from the bare literal
    // would end at the NUL. Each byte that is not valid UTF-8 becomes one U+FFFD (EF BF BD): the
    // three bytes of the surrogate give three marks, not one.
    const std::pair<std::string, std::string> cases[] = {
        {"Иванов Иван", "\"Иванов Иван\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nnext\r\ttab", "\"line\\nnext\\r\\ttab\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"\xF0\x9F\x98\x80 emoji", "\"\xF0\x9F\x98\x80 emoji\""},
        {"\xC8\xE2\xE0\xED", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // Windows-1251 bytes
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                                    // overlong "/"
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},                    // a surrogate
        {"\xD0", "\"\xEF\xBF\xBD\""},                                                    // cut short
        {"</script>", "\"</script>\""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(trig::json::quoted(text), expected) << text;
}

TEST(ResultJson, SecondsWithOneDecimalInAnyLocale)
{
    // A locale with a decimal comma, where the system has one.
    const bool comma = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    const std::pair<double, const char*> cases[] = {
        {0, "0.0"}, {61.24, "61.2"}, {0.06, "0.1"}, {3600.0, "3600.0"}, {-1, "0.0"}, {1e300 * 1e300, "0.0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(trig::json::seconds(value), text) << value;
    if (comma) std::setlocale(LC_NUMERIC, "C");
}

#ifndef _WIN32
TEST(ResultJson, TheWholeObjectInItsOrder)
{
    const Zone zone("MSK-3");
    trig::RunResult r;
    r.student = "Иванов \"Ваня\"";
    r.exercise = "J*K*/D";
    r.record = 12;
    r.finished = false;
    r.stage = 2;
    r.started = 86400;
    r.ended = 86400 + 3600 + 61;
    r.mistakes = {0, 2, 1, 0};
    r.stageSeconds = {61.24, 300.5, std::nullopt, std::nullopt, std::nullopt};
    r.variants = 0;
    r.programVersion = "1.0.0";
    r.host = "lab-07";
    r.login = "student";
    EXPECT_EQ(trig::resultJson(r),
              "{\n"
              "  \"format\": \"trigger-trainer-result\",\n"
              "  \"format_version\": 1,\n"
              "  \"student\": \"Иванов \\\"Ваня\\\"\",\n"
              "  \"exercise\": \"J*K*/D\",\n"
              "  \"record\": 12,\n"
              "  \"finished\": false,\n"
              "  \"stage\": 2,\n"
              "  \"started\": \"1970-01-02T03:00:00+03:00\",\n"
              "  \"ended\": \"1970-01-02T04:01:01+03:00\",\n"
              "  \"mistakes\": [0, 2, 1, 0],\n"
              "  \"stage_seconds\": [61.2, 300.5, null, null, null],\n"
              "  \"variants\": 0,\n"
              "  \"program_version\": \"1.0.0\",\n"
              "  \"host\": \"lab-07\",\n"
              "  \"login\": \"student\"\n"
              "}\n");
}

TEST(ResultTimes, LocalWithItsOffsetAndUtcForNames)
{
    struct Case {
        const char* tz;
        std::time_t t;
        const char* local;
    };
    const Case cases[] = {
        {"UTC0", 0, "1970-01-01T00:00:00+00:00"},
        {"MSK-3", 0, "1970-01-01T03:00:00+03:00"},
        {"NST3:30", 0, "1969-12-31T20:30:00-03:30"},
        {"IST-5:30", 1798265702, "2026-12-26T11:45:02+05:30"},
    };
    for (const Case& c : cases) {
        const Zone zone(c.tz);
        EXPECT_EQ(trig::isoLocalTime(c.t), c.local) << c.tz;
        EXPECT_EQ(trig::basicUtcTime(1798265702), "20261226T061502Z") << c.tz;
    }
    EXPECT_EQ(trig::resultFileName(0, 0xdeadbeef), "19700101T000000Z-00000000deadbeef.json");
    EXPECT_EQ(trig::partFileName("a.json"), ".a.json.part");
    // Only letters, digits, ".", "_" and "-": every share takes them.
    EXPECT_TRUE(std::regex_match(trig::resultFileName(1798265702, ~0ull), std::regex("[A-Za-z0-9._-]+")));
}
#endif

TEST(ResultsFolder, ConfiguredOrResultsInTheWorkingDirectory)
{
    // Paths compare by their elements, so "./Results" would fail here: a working directory of "."
    // must add nothing. A configured folder is taken as it stands, whatever the working directory.
    EXPECT_EQ(trig::resultsFolder("", "."), fs::path("Results"));
    EXPECT_EQ(trig::resultsFolder("", "/home/s/trigger-trainer"), fs::path("/home/s/trigger-trainer/Results"));
    EXPECT_EQ(trig::resultsFolder("/srv/results", "."), fs::path("/srv/results"));
}

// Must stay longer than four bytes: the full disk below takes four at a time before it fails.
const std::string kText = "{\n  \"format\": \"trigger-trainer-result\"\n}\n";
const std::regex kName("[0-9]{8}T[0-9]{6}Z-[0-9a-f]{16}\\.json");

TEST(WriteResultFile, AMissingFolderIsMadeWithItsParents)
{
    TempDir dir;
    const fs::path folder = dir / "share/class 7/results";
    const fs::path written = trig::writeResultFile(folder, kText, 1798265702);
    EXPECT_EQ(written.parent_path(), folder);
    EXPECT_TRUE(std::regex_match(written.filename().string(), kName)) << written;
    EXPECT_EQ(written.filename().string().substr(0, 16), "20261226T061502Z");
    EXPECT_EQ(textOf(written), kText);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{written.filename().string()});
#ifndef _WIN32
    // Owner and group may read, nobody else; whatever the umask.
    EXPECT_EQ(fs::status(written).permissions(), fs::perms(0640));
    const mode_t mask = ::umask(077);
    const fs::path strict = trig::writeResultFile(folder, kText, 1798265702);
    ::umask(mask);
    EXPECT_EQ(fs::status(strict).permissions(), fs::perms(0640));
#endif
}

TEST(WriteResultFile, EveryRunAFileOfItsOwnAndNoneWrittenOver)
{
    TempDir dir;
    // The first draw names a file already there: it is kept, a new draw made.
    const std::string taken = trig::resultFileName(1798265702, 7);
    dir.writeBytes(taken, {'o', 'l', 'd'});
    trig::FileIo io;
    std::uint64_t draws[] = {7, 7, 8, 9};
    int n = 0;
    io.random = [&] { return draws[n++]; };
    const fs::path a = trig::writeResultFile(dir.path(), kText, 1798265702, io);
    const fs::path b = trig::writeResultFile(dir.path(), kText, 1798265702, io);
    EXPECT_EQ(a.filename(), trig::resultFileName(1798265702, 8));
    EXPECT_EQ(b.filename(), trig::resultFileName(1798265702, 9));
    EXPECT_EQ(dir.readBytes(taken), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(namesIn(dir.path()).size(), 3u);
}

// POSIX: the system calls' seam as POSIX has it and errno's texts;
// tests/windows has the Windows twins through the Win32 seam.
#ifndef _WIN32
TEST(WriteResultFile, WhereNoRenameKeepsOtherFilesALinkDoes)
{
    for (const int unsupported : {EINVAL, ENOSYS}) {
        TempDir dir;
        const std::string taken = trig::resultFileName(0, 1);
        dir.writeBytes(taken, {'o', 'l', 'd'});
        trig::FileIo io;
        int calls = 0;
        io.renameNoReplace = [&](const char*, const char*) {
            ++calls;
            errno = unsupported;
            return -1;
        };
        std::uint64_t draws[] = {1, 2};
        int n = 0;
        io.random = [&] { return draws[n++]; };
        const fs::path written = trig::writeResultFile(dir.path(), kText, 0, io);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(written.filename(), trig::resultFileName(0, 2));
        EXPECT_EQ(textOf(written), kText);
        EXPECT_EQ(fs::hard_link_count(written), 1u);
        EXPECT_EQ(dir.readBytes(taken), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{taken, written.filename().string()}));
    }
}

// Two writers that drew the same name: the first one's rename frees the
// temporary's name, which the second then takes for its own temporary.
// The first never removes it; and a writer whose temporary another removed
// (an older writer did) writes again under a new name.
TEST(WriteResultFile, AClashNeverRemovesAnotherWritersTemporary)
{
    TempDir dir;
    trig::FileIo io;
    std::uint64_t draws[] = {5, 6};
    int n = 0;
    io.random = [&] { return draws[n++]; };
    const fs::path other = dir / trig::partFileName(trig::resultFileName(0, 5));
    io.renameNoReplace = [&](const char* from, const char* to) {
        const int r = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
        if (r == 0) dir.writeBytes(other.filename().string(), {'b'});
        return r;
    };
    const fs::path written = trig::writeResultFile(dir.path(), kText, 0, io);
    EXPECT_EQ(textOf(written), kText);
    EXPECT_EQ(dir.readBytes(other.filename().string()), (std::vector<std::uint8_t>{'b'}));

    TempDir removed;
    n = 0;
    int renames = 0;
    io.renameNoReplace = [&](const char* from, const char* to) {
        if (++renames == 1) ::unlink(from);
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    };
    const fs::path again = trig::writeResultFile(removed.path(), kText, 0, io);
    EXPECT_EQ(again.filename(), trig::resultFileName(0, 6));
    EXPECT_EQ(textOf(again), kText);
    EXPECT_EQ(namesIn(removed.path()), std::vector<std::string>{again.filename().string()});
}

// The failures a lab meets, through the seam: a full disk, a read-only
// one, a folder that cannot be made, something else in its place.
TEST(WriteResultFile, AFailureIsToldWithItsCauseAndLeavesNothing)
{
    std::setlocale(LC_ALL, "C");
    struct Case {
        const char* what;
        const char* folder;       // under the scratch folder
        int openError;            // 0: open works
        int writeError;           // 0: write works
        int mkdirError;           // 0: mkdir works
        bool fileInTheWay;        // a file where the folder should be
        const char* cause;
    };
    const Case cases[] = {
        {"a full disk", "r", 0, ENOSPC, 0, false, "нет места на диске (No space left on device)"},
        {"a read-only disk", "r", EROFS, 0, 0, false, "диск доступен только для чтения (Read-only file system)"},
        {"a read-only disk, the folder missing", "gone/r", 0, 0, EROFS, false,
         "диск доступен только для чтения (Read-only file system)"},
        {"no share mounted, no right to make the folder", "mnt/share", 0, 0, EACCES, false,
         "нет прав на запись (Permission denied)"},
        {"a file in the folder's place", "r", 0, 0, 0, true, "папка не найдена (Not a directory)"},
        {"no right to write into it", "r", EACCES, 0, 0, false, "нет прав на запись (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path folder = dir / c.folder;
        if (c.fileInTheWay) dir.writeBytes(c.folder, {'x'});
        else if (!c.mkdirError) fs::create_directories(folder);
        trig::FileIo io;
        io.open = [&](const char* path, int flags, mode_t mode) {
            if (c.openError) {
                errno = c.openError;
                return -1;
            }
            return ::open(path, flags, mode);
        };
        io.write = [&](int fd, const void* data, std::size_t size) -> ssize_t {
            if (c.writeError) {
                // Part goes in, then the disk is full.
                if (size > 4) return ::write(fd, data, 4);
                errno = c.writeError;
                return -1;
            }
            return ::write(fd, data, size);
        };
        io.mkdir = [&](const char* path, mode_t mode) {
            if (c.mkdirError) {
                errno = c.mkdirError;
                return -1;
            }
            return ::mkdir(path, mode);
        };
        try {
            trig::writeResultFile(folder, kText, 0, io);
            ADD_FAILURE() << "no error";
        } catch (const trig::ResultError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Не удалось сохранить результат в папке «" + folder.string() + "»: " + c.cause);
        }
        if (fs::is_directory(folder)) {
            EXPECT_TRUE(namesIn(folder).empty());
        }
        if (c.mkdirError) {
            EXPECT_FALSE(fs::exists(folder));
        }
    }
}

// Both writers flush the file before it takes its name: where the flush
// fails (EIO on a share) the error is told and what stood there stays,
// without a temporary file beside it.
TEST(FileWriters, AFailedFlushIsToldAndNothingTakesTheFilesPlace)
{
    std::setlocale(LC_ALL, "C");
    struct Case {
        const char* what;
        const char* before;  // the one file in the folder, "old" in it
        std::function<void(const fs::path&, const trig::FileIo&)> write;
        std::function<std::string(const fs::path&)> told;
    };
    const Case cases[] = {
        {"a result file", "older.json",
         [](const fs::path& dir, const trig::FileIo& io) { trig::writeResultFile(dir, kText, 0, io); },
         [](const fs::path& dir) {
             return "Не удалось сохранить результат в папке «" + dir.string() + "»: Input/output error";
         }},
        {"Report.txt", "Report.txt",
         [](const fs::path& dir, const trig::FileIo& io) { trig::writeReport(dir, "new report\r\n", io); },
         [](const fs::path&) { return std::string("Файл \"Report.txt\": Input/output error"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.writeBytes(c.before, {'o', 'l', 'd'});
        trig::FileIo io;
        io.sync = [](int) {
            errno = EIO;
            return -1;
        };
        try {
            c.write(dir.path(), io);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.told(dir.path()));
        }
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{c.before});
        EXPECT_EQ(dir.readBytes(c.before), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    }
}
#endif

}  // namespace

// POSIX: a read-only bind mount in a mount namespace of its own.
#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

namespace {

// The real thing beside the seam: the results folder on a read-only file
// system, in a mount namespace of a child process. Needs root (or user
// namespaces); skipped where neither is there.
TEST(WriteResultFile, AReadOnlyFolderIsToldAndLeftAsItWas)
{
    TempDir dir;
    fs::create_directory(dir / "results");
    // An earlier result, so that the end of the test can show the folder unchanged and not merely
    // empty.
    dir.writeBytes("results/older.json", {'{', '}'});
    enum : int { kTold = 0, kWritten = 1, kOtherError = 2, kCannotMount = 77 };

    // The mounts are made in a child so that they end with it and the test process never sees
    // them. The child leaves through _exit, which runs no destructors: TempDir's clean-up stays
    // with the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char* p = dir.path().c_str();
        // The order matters. The child first gets its own mount namespace, then makes it private
        // so that no mount spreads back. The folder is bound onto itself and only then remounted
        // read-only, since a plain bind ignores the read-only flag. The first step that fails ends
        // the child with kCannotMount.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(p, p, nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, p, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(kCannotMount);
        int result = kWritten;
        std::setlocale(LC_ALL, "C");
        // The first folder exists and cannot take a new file; the second is missing and cannot be
        // made. Both must be told as a read-only disk, and the loop stops at the first that is
        // not.
        for (const char* folder : {"results", "results/missing"}) {
            try {
                trig::writeResultFile(dir / folder, kText, 0);
                result = kWritten;
                break;
            } catch (const trig::ResultError& e) {
                result = std::string(e.what()).find("диск доступен только для чтения (Read-only file system)") !=
                                 std::string::npos
                             ? kTold
                             : kOtherError;
                if (result != kTold) break;
            }
        }
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only if the child ended by itself, not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no read-only bind mount here";
    EXPECT_EQ(WEXITSTATUS(status), kTold);
    // Looked at from the parent, outside the read-only mount: neither a part file nor the folder
    // "missing" may have appeared.
    EXPECT_EQ(namesIn(dir / "results"), std::vector<std::string>{"older.json"});
}

}  // namespace
#endif
