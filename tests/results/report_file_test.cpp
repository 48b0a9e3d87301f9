// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/results/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/records.h"
#include "tests/core/temp_dir.h"
#include "tests/support/system.h"

namespace fs = std::filesystem;

namespace {

// Bytes of every kind a report may hold, a zero byte included.
const std::string kReport("\xD1\xF2: \x00\xFF\r\nline 2\r\n", 15);

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The names the folder holds, sorted.
std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteReport, WhatStandsAtReportTxtIsReplacedByTheReportAlone)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> before;  // files and their contents
    };
    const Case cases[] = {
        {"a fresh folder", {}},
        {"an older, longer report", {{"Report.txt", std::string(100, 'o')}}},
        {"a Report.tmp of the user's own", {{"Report.tmp", std::string(100, 't')}}},
        {"both", {{"Report.txt", "old"}, {"Report.tmp", std::string(100, 't')}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<std::string> names{"Report.txt"};
        for (const auto& [name, text] : c.before) {
            dir.writeBytes(name, bytesOf(text));
            if (name != "Report.txt") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        trig::writeReport(dir.path(), kReport);
        EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport)) << c.what;
        EXPECT_EQ(namesIn(dir.path()), names) << c.what;
        EXPECT_FALSE(fs::is_symlink(dir / "Report.txt")) << c.what;
        for (const auto& [name, text] : c.before) {
            if (name != "Report.txt") {
                EXPECT_EQ(dir.readBytes(name), bytesOf(text)) << c.what << ": " << name;
            }
        }
    }
}

// POSIX: links where Wine makes none; tests/windows has Windows' own cases.
#ifndef _WIN32
// The temporary file is made afresh under a name of its own: a link at
// any name the writer might pick is never followed.
TEST(WriteReport, ALinkWhereTheTemporaryFileGoesIsNotFollowed)
{
    TempDir dir;
    TempDir elsewhere;
    elsewhere.writeBytes("victim", bytesOf("kept"));
    fs::create_symlink(elsewhere / "victim", dir / "Report.tmp");
    // The first name drawn is taken by a link too; the writer draws again.
    const std::uint64_t taken = 0xabcdef012345;
    fs::create_symlink(elsewhere / "victim", dir / (std::string(trig::kReportTempPrefix) + "abcdef012345.tmp"));
    trig::FileIo io;
    int draws = 0;
    io.random = [&] { return ++draws == 1 ? taken : std::uint64_t{0x111111111111}; };

    trig::writeReport(dir.path(), kReport, io);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(elsewhere.readBytes("victim"), bytesOf("kept"));
    EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
    EXPECT_FALSE(fs::is_symlink(dir / "Report.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "Report.tmp"));
    EXPECT_EQ(namesIn(dir.path()).size(), 3u);  // the report and the two links
}
#endif

TEST(WriteReport, TemporaryNamesAreRecognisedExactly)
{
    const std::pair<const char*, bool> cases[] = {
        {".Report.txt.0123456789ab.tmp", true},  {".Report.txt.0123456789AB.tmp", false},
        {".Report.txt.0123456789a.tmp", false},  {".Report.txt.0123456789abc.tmp", false},
        {"Report.txt.0123456789ab.tmp", false},  {".Report.txt.0123456789ab.tmp~", false},
        {"Report.tmp", false},                   {".Report.txt.0123456789ag.tmp", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(trig::isReportTempName(name), expected) << name;
}

// What a crashed run left is removed; anything else, and what another run
// may be writing this moment, stays.
TEST(WriteReport, LeftoversOfEarlierRunsAreRemoved)
{
    TempDir dir;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    struct Entry {
        std::string name;
        bool folder;
        bool aged;
        bool stays;
    };
    const Entry entries[] = {
        {".Report.txt.00000000000a.tmp", false, true, false},
        {".Report.txt.00000000000b.tmp", false, false, true},  // young: another run's
        {".Report.txt.00000000000c.tmp", true, true, true},    // a folder is no leftover
        {".Report.txt.zzzzzzzzzzzz.tmp", false, true, true},
        {"Report.tmp", false, true, true},
    };
    for (const Entry& e : entries) {
        if (e.folder) fs::create_directory(dir / e.name);
        else dir.writeBytes(e.name, bytesOf("left"));
        if (e.aged) testsupport::setModified(dir / e.name, old);
    }
    trig::writeReport(dir.path(), kReport);
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(dir / e.name), e.stays) << e.name;
    EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
}

// POSIX: permission bits; on Windows the attributes are kept (tests/windows).
#ifndef _WIN32
TEST(WriteReport, AReplacedReportKeepsItsPermissionBits)
{
    for (const fs::perms bits : {fs::perms(0600), fs::perms(0644), fs::perms(0664), fs::perms(0640)}) {
        TempDir dir;
        dir.writeBytes("Report.txt", bytesOf("old"));
        fs::permissions(dir / "Report.txt", bits);
        trig::writeReport(dir.path(), kReport);
        EXPECT_EQ(fs::status(dir / "Report.txt").permissions(), bits) << static_cast<int>(bits);
        EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
    }
}
#endif

// A report with other names is emptied and written as the one file it is:
// every name shows the new report.
TEST(WriteReport, AHardLinkedReportIsWrittenInPlace)
{
    TempDir dir;
    dir.writeBytes("Report.txt", bytesOf(std::string(100, 'o')));
    fs::create_hard_link(dir / "Report.txt", dir / "copy.txt");
    trig::writeReport(dir.path(), kReport);
    EXPECT_EQ(testsupport::linkCount(dir / "Report.txt"), 2u);
    EXPECT_TRUE(fs::equivalent(dir / "Report.txt", dir / "copy.txt"));
    EXPECT_EQ(dir.readBytes("copy.txt"), bytesOf(kReport));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Report.txt", "copy.txt"}));
}

TEST(WriteReport, AFolderNamedReportTmpInTheWay)
{
    TempDir dir;
    fs::create_directory(dir / "Report.tmp");
    dir.writeBytes("Report.tmp/keep", bytesOf("kept"));
    dir.writeBytes("Report.txt", bytesOf(std::string(100, 'o')));

    trig::writeReport(dir.path(), kReport);
    EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
    EXPECT_TRUE(fs::is_directory(dir / "Report.tmp"));
    EXPECT_EQ(dir.readBytes("Report.tmp/keep"), bytesOf("kept"));
}

// POSIX: links, errno and its texts, /dev/full; tests/windows has the
// same faults told by Windows' codes.
#ifndef _WIN32
// The user's own link to the user's own report: the file it names is
// replaced beside itself, by a temporary file in its folder, and the link
// stays.
TEST(WriteReport, ASymbolicLinkIsFollowedAndKept)
{
    TempDir dir;
    fs::create_directory(dir / "kept");
    dir.writeBytes("kept/target.txt", bytesOf(std::string(100, 'o')));
    fs::permissions(dir / "kept/target.txt", fs::perms(0600));
    fs::create_symlink("kept/target.txt", dir / "Report.txt");
    trig::writeReport(dir.path(), kReport);
    EXPECT_TRUE(fs::is_symlink(dir / "Report.txt"));
    EXPECT_EQ(fs::read_symlink(dir / "Report.txt"), "kept/target.txt");
    EXPECT_EQ(dir.readBytes("kept/target.txt"), bytesOf(kReport));
    EXPECT_EQ(fs::status(dir / "kept/target.txt").permissions(), fs::perms(0600));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Report.txt", "kept"}));
    EXPECT_EQ(namesIn(dir / "kept"), std::vector<std::string>{"target.txt"});
}

// A link that names no file, or a device, is replaced by the report: the
// file it names is never made, the device never written.
TEST(WriteReport, ALinkToNothingOrADeviceIsReplaced)
{
    for (const char* to : {"nowhere/planted.txt", "planted.txt", "/dev/full", "/dev/null"}) {
        SCOPED_TRACE(to);
        TempDir dir;
        fs::create_directory(dir / "nowhere");
        fs::create_symlink(to, dir / "Report.txt");
        trig::writeReport(dir.path(), kReport);
        EXPECT_FALSE(fs::is_symlink(dir / "Report.txt"));
        EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Report.txt", "nowhere"}));
        EXPECT_TRUE(namesIn(dir / "nowhere").empty());
    }
}

// Another user's plants, where a working directory is shared: a link of
// theirs, a link to their file, their file under the name. Made as root with
// another owner (nobody); the report replaces each, nothing of theirs is
// written or takes its mode over.
TEST(WriteReport, AnotherUsersLinkOrFileIsReplacedNeverFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
    constexpr uid_t kOther = 65534;
    struct Case {
        const char* what;
        bool link;        // Report.txt a link to victim.txt, else a file of its own
        bool linkTheirs;  // the link belongs to the other user
        bool fileTheirs;  // the file (the link's target, or Report.txt) belongs to them
    };
    const Case cases[] = {
        {"their link to the user's file", true, true, false},
        {"the user's link to their file", true, false, true},
        {"their link to their file", true, true, true},
        {"their file, mode 0777", false, false, true},
    };
    const mode_t mask = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = c.link ? "victim.txt" : "Report.txt";
        dir.writeBytes(file, bytesOf("theirs"));
        fs::permissions(dir / file, fs::perms(0777));
        if (c.fileTheirs) ASSERT_EQ(::chown((dir / file).c_str(), kOther, kOther), 0);
        if (c.link) {
            fs::create_symlink("victim.txt", dir / "Report.txt");
            if (c.linkTheirs) ASSERT_EQ(::lchown((dir / "Report.txt").c_str(), kOther, kOther), 0);
        }
        trig::writeReport(dir.path(), kReport);
        EXPECT_FALSE(fs::is_symlink(dir / "Report.txt"));
        EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
        EXPECT_EQ(fs::status(dir / "Report.txt").permissions(), fs::perms(0644));
        struct stat st{};
        ASSERT_EQ(::stat((dir / "Report.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());
        if (c.link) EXPECT_EQ(dir.readBytes("victim.txt"), bytesOf("theirs"));
    }
    ::umask(mask);
}

// The error names Report.txt and carries the system's text for `err`.
void expectFileError(const fs::path& dir, int err)
{
    try {
        trig::writeReport(dir, kReport);
        ADD_FAILURE() << "no error";
    } catch (const trig::FileError& e) {
        EXPECT_EQ(e.file(), dir / "Report.txt");
        const std::string what = e.what();
        EXPECT_NE(what.find("Report.txt"), std::string::npos) << what;
        EXPECT_NE(what.find(std::system_category().message(err)), std::string::npos) << what;
    }
}

// The same through a seam.
void expectFileErrorWith(const fs::path& dir, const trig::FileIo& io, int err)
{
    try {
        trig::writeReport(dir, kReport, io);
        ADD_FAILURE() << "no error";
    } catch (const trig::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(std::system_category().message(err)), std::string::npos) << e.what();
    }
}

TEST(WriteReport, AFolderNamedReportTxtStopsTheWritingAndStaysAsItWas)
{
    TempDir dir;
    fs::create_directory(dir / "Report.txt");
    dir.writeBytes("Report.txt/keep", bytesOf("kept"));

    expectFileError(dir.path(), EISDIR);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"});
    EXPECT_TRUE(fs::is_directory(dir / "Report.txt"));
    EXPECT_EQ(namesIn(dir / "Report.txt"), std::vector<std::string>{"keep"});
    EXPECT_EQ(dir.readBytes("Report.txt/keep"), bytesOf("kept"));
}

TEST(WriteReport, AMissingFolderIsAnError)
{
    TempDir dir;
    expectFileError(dir / "missing", ENOENT);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}
#endif

}  // namespace

// POSIX: the system calls' seam as POSIX has it, a mount namespace, errno.
// tests/windows has the Windows twins through the Win32 seam.
#ifndef _WIN32
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A seam that fails the writing of `failFile` once `failAfter` of its bytes
// are written, and refuses to create the files named in `unopenable`; the
// report's temporary file goes by the name "temp".
struct FaultyIo {
    std::string failFile;
    std::size_t failAfter = 0;
    int failWith = ENOSPC;
    std::vector<std::string> unopenable;
    int shortWrites = 0;  // write at most 3 bytes a call, this many times
    int interrupts = 0;   // EINTR this many times first

    std::map<int, std::string> names;
    std::map<int, std::size_t> written;

    trig::FileIo io()
    {
        trig::FileIo r;
        r.open = [this](const char* path, int flags, mode_t mode) {
            std::string name = fs::path(path).filename().string();
            if (trig::isReportTempName(name)) name = "temp";
            if (std::find(unopenable.begin(), unopenable.end(), name) != unopenable.end()) {
                errno = EACCES;
                return -1;
            }
            const int fd = ::open(path, flags, mode);
            if (fd >= 0) {
                names[fd] = name;
                written[fd] = 0;
            }
            return fd;
        };
        r.write = [this](int fd, const void* data, std::size_t size) -> ssize_t {
            if (interrupts > 0) {
                --interrupts;
                errno = EINTR;
                return -1;
            }
            if (names[fd] == failFile && written[fd] + size > failAfter) {
                const std::size_t part = failAfter - written[fd];
                if (part == 0) {
                    errno = failWith;
                    return -1;
                }
                size = part;  // what fits goes in, then the failure
            }
            if (shortWrites > 0 && size > 3) {
                --shortWrites;
                size = 3;
            }
            const ssize_t n = ::write(fd, data, size);
            if (n > 0) written[fd] += static_cast<std::size_t>(n);
            return n;
        };
        return r;
    }
};

// However the writing fails, Report.txt is the old report or nothing; it
// never holds part of the new one.
TEST(WriteReport, AFailureNeverLeavesPartOfTheReport)
{
    struct Case {
        const char* what;
        bool oldReport;           // a Report.txt before
        bool tempRefused;         // the temporary file cannot be created: in place
        std::size_t failAfter;    // bytes written before the failure
        int failWith;
        std::vector<std::uint8_t> expected;  // Report.txt after; nothing: absent
        bool present;
    };
    const std::vector<std::uint8_t> old = bytesOf("old report, longer than the new one................");
    const Case cases[] = {
        {"beside it, no old report, disk full at once", false, false, 0, ENOSPC, {}, false},
        {"beside it, no old report, disk full midway", false, false, 7, ENOSPC, {}, false},
        {"beside it, the old report stays", true, false, 7, EIO, old, true},
        {"in place, no old report: none is left", false, true, 7, ENOSPC, {}, false},
        {"in place, no old report, nothing went in", false, true, 0, EIO, {}, false},
        {"in place over an old report: emptied", true, true, 7, ENOSPC, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.oldReport) dir.writeBytes("Report.txt", old);
        FaultyIo faulty;
        faulty.failFile = c.tempRefused ? "Report.txt" : "temp";
        faulty.failAfter = c.failAfter;
        faulty.failWith = c.failWith;
        if (c.tempRefused) faulty.unopenable = {"temp"};
        try {
            trig::writeReport(dir.path(), kReport, faulty.io());
            ADD_FAILURE() << "no error";
        } catch (const trig::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(std::system_category().message(c.failWith)), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(fs::exists(dir / "Report.txt"), c.present);
        if (c.present) {
            EXPECT_EQ(dir.readBytes("Report.txt"), c.expected);
        }
        for (const std::string& name : namesIn(dir.path())) EXPECT_EQ(name, "Report.txt");
    }
}

// A report written through the user's link that fails keeps the old
// report: the temporary file beside the target is what failed.
TEST(WriteReport, AFailureThroughALinkKeepsTheOldReport)
{
    TempDir dir;
    const std::vector<std::uint8_t> old = bytesOf("old report, longer than the new one................");
    fs::create_directory(dir / "kept");
    dir.writeBytes("kept/target.txt", old);
    fs::create_symlink("kept/target.txt", dir / "Report.txt");
    trig::FileIo io;
    io.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    expectFileErrorWith(dir.path(), io, ENOSPC);
    EXPECT_TRUE(fs::is_symlink(dir / "Report.txt"));
    EXPECT_EQ(dir.readBytes("kept/target.txt"), old);
    EXPECT_EQ(namesIn(dir / "kept"), std::vector<std::string>{"target.txt"});
}

TEST(WriteReport, ShortAndInterruptedWritesStillWriteEveryByte)
{
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "beside it");
        TempDir dir;
        FaultyIo faulty;
        faulty.shortWrites = 2;
        faulty.interrupts = 2;
        if (inPlace) faulty.unopenable = {"temp"};
        trig::writeReport(dir.path(), kReport, faulty.io());
        EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"});
    }
}

TEST(WriteReport, NeitherFileCanBeCreated)
{
    TempDir dir;
    FaultyIo faulty;
    faulty.unopenable = {"temp", "Report.txt"};
    expectFileErrorWith(dir.path(), faulty.io(), EACCES);
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

// A working directory on a read-only file system: in a mount namespace of
// a child process, the folder bound read-only over itself. Needs root (or
// user namespaces); skipped where neither is there.
TEST(WriteReport, AReadOnlyWorkingDirectoryIsToldAndKeepsItsOldReport)
{
    TempDir dir;
    const std::vector<std::uint8_t> old = bytesOf("old report");
    dir.writeBytes("Report.txt", old);
    enum : int { kTold = 0, kWritten = 1, kOtherError = 2, kCannotMount = 77 };

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char* p = dir.path().c_str();
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(p, p, nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, p, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(kCannotMount);
        int result = kWritten;
        try {
            trig::writeReport(dir.path(), kReport);
        } catch (const trig::FileError& e) {
            result = std::string(e.what()).find(std::system_category().message(EROFS)) != std::string::npos
                         ? kTold
                         : kOtherError;
        }
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no read-only bind mount here";
    EXPECT_EQ(WEXITSTATUS(status), kTold);
    EXPECT_EQ(dir.readBytes("Report.txt"), old);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"});
}

}  // namespace

#include <clocale>

#include "core/files/error_cause.h"

namespace {

// In the C locale the system's texts are the English ones.
TEST(FileErrorCause, RussianFirstThenTheSystemsText)
{
    std::setlocale(LC_ALL, "C");
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "нет места на диске (No space left on device)"},
        {EROFS, "диск доступен только для чтения (Read-only file system)"},
        {EACCES, "нет прав на запись (Permission denied)"},
        {EPERM, "нет прав на запись (Operation not permitted)"},
        {EISDIR, "на месте файла находится папка (Is a directory)"},
        {ENOENT, "папка не найдена (No such file or directory)"},
        {ENOTDIR, "папка не найдена (Not a directory)"},
        {EIO, "Input/output error"},
        {EDQUOT, "Disk quota exceeded"},
    };
    for (const auto& [err, text] : cases) EXPECT_EQ(trig::fileErrorCause(err), text) << err;
}

// A reading has words of its own, without the system's text after them.
TEST(FileErrorCause, AReadingIsToldInItsOwnWords)
{
    std::setlocale(LC_ALL, "C");
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "файл не найден"},
        {EACCES, "нет доступа к файлу"},
        {EPERM, "нет доступа к файлу"},
        {EISDIR, "это каталог, а не файл"},
        {EROFS, "диск доступен только для чтения"},
        {ENOSPC, "нет места на диске"},
        {ENOTDIR, "Not a directory"},
        {EIO, "Input/output error"},
    };
    for (const auto& [err, text] : cases) EXPECT_EQ(trig::fileErrorCause(err, trig::FileAccess::Read), text) << err;
}

TEST(FileErrorCause, TheReportsErrorTellsIt)
{
    std::setlocale(LC_ALL, "C");
    TempDir dir;
    FaultyIo faulty;
    faulty.failFile = "temp";
    try {
        trig::writeReport(dir.path(), kReport, faulty.io());
        ADD_FAILURE() << "no error";
    } catch (const trig::FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Файл \"Report.txt\": нет места на диске (No space left on device)");
    }
}

}  // namespace
#endif
