// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on Windows, through Win32 itself and through its seam:
// the faults a lab meets told from Windows' codes in Russian and English,
// Report.txt's attributes kept, names in Cyrillic, the configuration in
// %ProgramData%, the machine's names. The twins of the POSIX cases of
// tests/results and tests/core.
#include <windows.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "core/files/error_cause.h"
#include "core/files/platform.h"
#include "core/records.h"
#include "core/results/report.h"
#include "core/results/result_file.h"
#include "core/settings.h"
#include "core/strings.h"
#include "tests/core/temp_dir.h"
#include "translations/language.h"

namespace fs = std::filesystem;

namespace {

using trig::platform::systemText;

// The explicit length lets the zero byte in: built from the literal alone, the string would stop
// after its first four bytes. With bytes that are not UTF-8 as well, it shows whether the writer
// carries the report as raw bytes.
const std::string kReport("\xD1\xF2: \x00\xFF\r\nline 2\r\n", 15);
const std::string kText = "{\n  \"format\": \"trigger-trainer-result\"\n}\n";

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Sorted, because a directory iterator promises no order and the callers compare whole lists. The
// iterator throws when `dir` is missing or is a file, so a caller unsure of that asks first.
std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A wchar_t is one UTF-16 unit on Windows, so copying unit by unit keeps surrogate pairs whole.
std::string utf8(const std::wstring& w)
{
    return trig::utf16ToUtf8(std::u16string(w.begin(), w.end()));
}

// The system's English text of `code` as FormatMessageW gives it, whole.
std::string formatMessage(DWORD code)
{
    wchar_t buffer[1024] = {};
    // The inserts are ignored because no arguments are passed for a text with %1 in it. The count
    // leaves out the terminator, and it is 0 on failure, which makes the result empty.
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                     MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), buffer, 1024, nullptr);
    return utf8(std::wstring(buffer, n));
}

// Codes a lab meets, with the words of a writing and of a reading.
struct Words {
    DWORD code;
    const char* writing;  // nullptr: the system's text alone
    // Null again means the system's text alone. Words for a reading stand without the system's
    // text, where words for a writing have it after them in brackets.
    const char* reading;
};
// Both tests below walk this table. One code can need two wordings: ERROR_FILE_NOT_FOUND on a
// writing blames the folder, since the file itself is about to be made, but on a reading it blames
// the file.
const Words kWords[] = {
    {ERROR_DISK_FULL, "нет места на диске", "нет места на диске"},
    {ERROR_HANDLE_DISK_FULL, "нет места на диске", "нет места на диске"},
    {ERROR_WRITE_PROTECT, "диск доступен только для чтения", "диск доступен только для чтения"},
    {ERROR_ACCESS_DENIED, "нет прав на запись", "нет доступа к файлу"},
    {ERROR_NETWORK_ACCESS_DENIED, "нет прав на запись", "нет доступа к файлу"},
    {336, "на месте файла находится папка", "это каталог, а не файл"},  // ERROR_DIRECTORY_NOT_SUPPORTED
    {ERROR_FILE_NOT_FOUND, "папка не найдена", "файл не найден"},
    {ERROR_PATH_NOT_FOUND, "папка не найдена", "файл не найден"},
    {ERROR_BAD_NETPATH, "папка не найдена", "файл не найден"},
    {ERROR_BAD_NET_NAME, "папка не найдена", "файл не найден"},
    {ERROR_INVALID_DRIVE, "папка не найдена", "файл не найден"},
    {ERROR_DIRECTORY, "папка не найдена", nullptr},
    {ERROR_SHARING_VIOLATION, nullptr, nullptr},
    {ERROR_IO_DEVICE, nullptr, nullptr},
};

// One line, without its full stop: the start of the system's own text.
TEST(SystemText, TheSystemsOwnTextOnOneLine)
{
    for (const Words& w : kWords) {
        SCOPED_TRACE(w.code);
        // The English text can be compared with FormatMessageW's. The other depends on the
        // system's language, so only its form is checked: not empty, one line, no full stop, valid
        // UTF-8.
        for (const bool english : {true, false}) {
            const std::string text = systemText(static_cast<int>(w.code), english);
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
            EXPECT_NE(text.back(), '.') << text;
            EXPECT_TRUE(trig::isValidUtf8(text));
            const std::string whole = formatMessage(w.code);
            // The system may hold no English texts, and then there is nothing to compare with.
            // Otherwise the search from position 0 asks for a prefix: for a whole text "X.\r\n",
            // "X" passes.
            if (english && !whole.empty()) {
                EXPECT_EQ(whole.rfind(text, 0), 0u) << whole;
            }
        }
    }
    // A code the system has no text for is still named.
    EXPECT_EQ(systemText(0x20001234, true), "Windows error 536875572");
}

TEST(FileCauses, WordsFromWindowsCodes)
{
    for (const Words& w : kWords) {
        SCOPED_TRACE(w.code);
        const int code = static_cast<int>(w.code);
        // Without a second argument the cause is that of a writing. ERROR_DISK_FULL gives its
        // words and then the system's text in brackets; ERROR_SHARING_VIOLATION has no words and
        // gives the system's text bare.
        EXPECT_EQ(trig::fileErrorCause(code),
                  w.writing ? std::string(w.writing) + " (" + systemText(code, false) + ")" : systemText(code, false));
        EXPECT_EQ(trig::fileErrorCause(code, trig::FileAccess::Read), w.reading ? w.reading : systemText(code, false));
    }
}

// Report.txt.

std::string reportError(const fs::path& dir, const trig::FileIo& io = {})
{
    try {
        trig::writeReport(dir, kReport, io);
    } catch (const trig::FileError& e) {
        // Whichever file the failure struck, the temporary one included, the error has to name
        // Report.txt, the one the user knows.
        EXPECT_EQ(e.file(), dir / "Report.txt");
        return e.what();
    }
    // Reached only when the writer returned normally. The empty string then fails the caller's
    // comparison too.
    ADD_FAILURE() << "no error";
    return {};
}

TEST(WriteReportOnWindows, AFolderNamedReportTxtIsToldAsAFolderAndStays)
{
    TempDir dir;
    fs::create_directory(dir / "Report.txt");
    // A file inside shows whether the folder was emptied or replaced by another of the same name,
    // which its mere presence would not.
    dir.writeBytes("Report.txt/keep", bytesOf("kept"));
    EXPECT_EQ(reportError(dir.path()),
              "Файл \"Report.txt\": на месте файла находится папка (" + systemText(336, false) + ")");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"});
    EXPECT_EQ(namesIn(dir / "Report.txt"), std::vector<std::string>{"keep"});
    EXPECT_EQ(dir.readBytes("Report.txt/keep"), bytesOf("kept"));
}

TEST(WriteReportOnWindows, AMissingFolderIsToldAndNotMade)
{
    TempDir dir;
    // The missing part is a folder on the way to the file, hence ERROR_PATH_NOT_FOUND. A result
    // file's writer makes its folder; the report's writer must not.
    EXPECT_EQ(reportError(dir / "missing"),
              "Файл \"Report.txt\": папка не найдена (" + systemText(ERROR_PATH_NOT_FOUND, false) + ")");
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Only these bits are compared. FILE_ATTRIBUTE_NORMAL is outside the mask and counts as none of
// them, and the read-only bit has a test of its own, because it stops the replacing altogether.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The replaced report's attributes are the new one's, as its permission
// bits are on POSIX.
TEST(WriteReportOnWindows, AReplacedReportKeepsItsAttributes)
{
    // Windows marks a newly created file with the archive bit. The cases without that bit
    // therefore fail if the new report merely keeps what its creation gave it.
    for (const DWORD attributes : {DWORD(FILE_ATTRIBUTE_HIDDEN), DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
                                   DWORD(FILE_ATTRIBUTE_ARCHIVE), DWORD(FILE_ATTRIBUTE_NORMAL)}) {
        SCOPED_TRACE(attributes);
        TempDir dir;
        dir.writeBytes("Report.txt", bytesOf("old"));
        ASSERT_TRUE(::SetFileAttributesW((dir / "Report.txt").c_str(), attributes));
        // Read back from the file instead of taken from `attributes`, so the comparison is with
        // what the file system really stored.
        const DWORD before = ::GetFileAttributesW((dir / "Report.txt").c_str()) & kKeptAttributes;
        trig::writeReport(dir.path(), kReport);
        EXPECT_EQ(::GetFileAttributesW((dir / "Report.txt").c_str()) & kKeptAttributes, before);
        EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"});
    }
}

// Windows replaces no read-only file: the old report stays, with no
// temporary file beside it, and the refusal is told.
TEST(WriteReportOnWindows, AReadOnlyReportIsToldAndKept)
{
    TempDir dir;
    dir.writeBytes("Report.txt", bytesOf("old"));
    ASSERT_TRUE(::SetFileAttributesW((dir / "Report.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(reportError(dir.path()),
              "Файл \"Report.txt\": нет прав на запись (" + systemText(ERROR_ACCESS_DENIED, false) + ")");
    EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf("old"));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"});
    ::SetFileAttributesW((dir / "Report.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The Win32 seam: fails the writing of `failFile` once `failAfter` of its
// bytes are written, refuses to create the files named in `unopenable`,
// writes short; the report's temporary file goes by the name "temp".
struct FaultyIo {
    // The name as `open` records it, without its folder: "temp" for the report's temporary file.
    std::string failFile;
    // Counted for each open file over all its writes, not for each call.
    std::size_t failAfter = 0;
    DWORD failWith = ERROR_DISK_FULL;
    std::vector<std::string> unopenable;
    DWORD refuseWith = ERROR_ACCESS_DENIED;
    int shortWrites = 0;  // at most 3 bytes a call, this many times
    DWORD syncFails = 0;  // FlushFileBuffers' error, 0: it works

    // Filled by `open` and looked up by `write`, which is given a handle and no name.
    std::map<HANDLE, std::string> names;
    std::map<HANDLE, std::size_t> written;

    // The functions hold a pointer to this object, so it must outlive the FileIo it gives out.
    // Fields changed later still take effect, and `shortWrites` counts down across calls. What is
    // not set here keeps FileIo's default.
    trig::FileIo io()
    {
        trig::FileIo r;
        r.open = [this](const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
                        unsigned long flags) -> HANDLE {
            std::string name = utf8(fs::path(path).filename().wstring());
            // A temporary file's name differs from run to run; one fixed name lets a test aim a
            // fault at it.
            if (trig::isReportTempName(name)) name = "temp";
            // Checked before CreateFileW, so a refused file is neither made nor emptied on the
            // disk.
            if (std::find(unopenable.begin(), unopenable.end(), name) != unopenable.end()) {
                ::SetLastError(refuseWith);
                return INVALID_HANDLE_VALUE;
            }
            const HANDLE h = ::CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                // Windows may give a closed file's handle value to the next one opened. Setting
                // both entries here keeps the old file's name and count from passing to the new
                // one.
                names[h] = name;
                written[h] = 0;
            }
            return h;
        };
        r.write = [this](HANDLE h, const void* data, unsigned long size, unsigned long* done) {
            // With `failAfter` 7, a write of 15 bytes is cut to 7 and succeeds; the next call
            // finds no room left and fails. With 0 the first call fails. Since each write is cut
            // to what fits, the count does not pass `failAfter` and the subtraction cannot wrap.
            if (names[h] == failFile && written[h] + size > failAfter) {
                const std::size_t part = failAfter - written[h];
                if (part == 0) {
                    ::SetLastError(failWith);
                    return false;
                }
                size = static_cast<unsigned long>(part);  // what fits goes in, then the failure
            }
            // Only a write that is really cut uses up one of the short ones.
            if (shortWrites > 0 && size > 3) {
                --shortWrites;
                size = 3;
            }
            const bool ok = ::WriteFile(h, data, size, done, nullptr);
            // Counts what went in, not what was asked for: the next call's room is worked out from
            // it.
            if (ok) written[h] += *done;
            return ok;
        };
        r.sync = [this](HANDLE h) {
            if (syncFails == 0) return bool(::FlushFileBuffers(h));
            ::SetLastError(syncFails);
            return false;
        };
        return r;
    }
};

// However the writing fails, Report.txt is the old report or nothing.
TEST(WriteReportOnWindows, AFailureNeverLeavesPartOfTheReport)
{
    struct Case {
        const char* what;
        bool oldReport;
        bool tempRefused;  // the temporary file cannot be created: in place
        std::size_t failAfter;
        DWORD failWith;
        // Whether Report.txt exists afterwards; `expected` is compared only if it does.
        bool present;
        std::vector<std::uint8_t> expected;
    };
    // Longer than the new report, so that an old tail left behind by a writing in place would show
    // in the comparison.
    const std::vector<std::uint8_t> old = bytesOf("old report, longer than the new one................");
    // The writer normally fills a temporary file, which leaves an old report whole on failure.
    // When that file is refused it writes into Report.txt itself. By then the old bytes are lost,
    // so the 7 new ones are cut away and an empty file is left, or none if there was none before.
    const Case cases[] = {
        {"beside it, no old report, disk full at once", false, false, 0, ERROR_DISK_FULL, false, {}},
        {"beside it, no old report, disk full midway", false, false, 7, ERROR_DISK_FULL, false, {}},
        {"beside it, the old report stays", true, false, 7, ERROR_IO_DEVICE, true, old},
        {"in place, no old report: none is left", false, true, 7, ERROR_DISK_FULL, false, {}},
        {"in place over an old report: emptied", true, true, 7, ERROR_HANDLE_DISK_FULL, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.oldReport) dir.writeBytes("Report.txt", old);
        FaultyIo faulty;
        // The fault must be on the file that really receives the bytes, or the writing would
        // succeed.
        faulty.failFile = c.tempRefused ? "Report.txt" : "temp";
        faulty.failAfter = c.failAfter;
        faulty.failWith = c.failWith;
        if (c.tempRefused) faulty.unopenable = {"temp"};
        EXPECT_EQ(reportError(dir.path(), faulty.io()), "Файл \"Report.txt\": " + trig::fileErrorCause(c.failWith));
        EXPECT_EQ(fs::exists(dir / "Report.txt"), c.present);
        if (c.present) {
            EXPECT_EQ(dir.readBytes("Report.txt"), c.expected);
        }
        // No temporary file may be left. In the cases that end without a report the folder is
        // empty and the loop has nothing to check.
        for (const std::string& name : namesIn(dir.path())) EXPECT_EQ(name, "Report.txt");
    }
}

TEST(WriteReportOnWindows, ShortWritesStillWriteEveryByte)
{
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "beside it");
        TempDir dir;
        FaultyIo faulty;
        // If the writer offers all that is left each time, the report's 15 bytes go in as 3, 3, 3
        // and 6. A writer that took the first success for the whole would leave 3.
        faulty.shortWrites = 3;
        if (inPlace) faulty.unopenable = {"temp"};
        trig::writeReport(dir.path(), kReport, faulty.io());
        EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"});
    }
}

TEST(WriteReportOnWindows, NeitherFileCanBeCreated)
{
    TempDir dir;
    FaultyIo faulty;
    // Refusing the temporary file sends the writer to Report.txt, and refusing that too leaves it
    // no way to go on.
    faulty.unopenable = {"temp", "Report.txt"};
    EXPECT_EQ(reportError(dir.path(), faulty.io()),
              "Файл \"Report.txt\": нет прав на запись (" + systemText(ERROR_ACCESS_DENIED, false) + ")");
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

// The result file.

class ResultFileOnWindows : public testing::Test {
protected:
    // Other tests in this program expect Russian messages without installing a language, so it is
    // put back even after a case that stopped halfway in English.
    void TearDown() override { i18n::installLanguage("ru", app_); }

    int argc_ = 1;
    char name_[8] = "trainer";
    char* argv_[2] = {name_, nullptr};
    // A process can have only one QCoreApplication: the first test makes it and later ones find
    // it. It stands after `argc_` and `argv_` because members are initialised in the order of
    // their declaration.
    QCoreApplication* app_ = QCoreApplication::instance() ? QCoreApplication::instance()
                                                          : new QCoreApplication(argc_, argv_);
};

// The failures a lab meets, through the seam: a full disk, a read-only
// one, a share that is not there, no rights, a file in the folder's place.
TEST_F(ResultFileOnWindows, AFailureIsToldWithItsCauseAndLeavesNothing)
{
    struct Case {
        const char* what;
        const char* folder;  // under the scratch folder
        DWORD openError;     // 0: CreateFileW works
        // 0: WriteFile works.
        DWORD writeError;
        DWORD mkdirError;    // 0: CreateDirectoryW works
        bool fileInTheWay;   // a file where the folder should be
        // The same as the injected error, except for a file in the folder's place: nothing is
        // injected there, and the writer itself has to arrive at ERROR_DIRECTORY.
        DWORD told;          // the code the cause is told by
        const char* russian;
        const char* english;
    };
    // The folders named like shares are ordinary local ones; only the injected code makes them a
    // server or a share that is not there.
    const Case cases[] = {
        {"a full disk", "r", 0, ERROR_DISK_FULL, 0, false, ERROR_DISK_FULL, "нет места на диске",
         "no space left on the disk"},
        {"a read-only disk", "r", ERROR_WRITE_PROTECT, 0, 0, false, ERROR_WRITE_PROTECT,
         "диск доступен только для чтения", "the disk is read-only"},
        {"a read-only disk, the folder missing", "gone/r", 0, 0, ERROR_WRITE_PROTECT, false, ERROR_WRITE_PROTECT,
         "диск доступен только для чтения", "the disk is read-only"},
        {"no such server", "unc/share", 0, 0, ERROR_BAD_NETPATH, false, ERROR_BAD_NETPATH, "папка не найдена",
         "folder not found"},
        {"no such share", "unc/share", 0, 0, ERROR_BAD_NET_NAME, false, ERROR_BAD_NET_NAME, "папка не найдена",
         "folder not found"},
        {"no right to make the folder", "mnt/share", 0, 0, ERROR_ACCESS_DENIED, false, ERROR_ACCESS_DENIED,
         "нет прав на запись", "no permission to write"},
        {"a file in the folder's place", "r", 0, 0, 0, true, ERROR_DIRECTORY, "папка не найдена", "folder not found"},
        {"no right to write into it", "r", ERROR_ACCESS_DENIED, 0, 0, false, ERROR_ACCESS_DENIED,
         "нет прав на запись", "no permission to write"},
    };
    for (const bool english : {false, true}) {
        ASSERT_TRUE(i18n::installLanguage(english ? "en" : "ru", app_));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (english ? " in English" : ""));
            TempDir dir;
            const fs::path folder = dir / c.folder;
            // The folder is made beforehand unless its making is to fail. So the open and write
            // faults are reached, and in the mkdir cases the writer has to make the folder itself.
            if (c.fileInTheWay) dir.writeBytes(c.folder, {'x'});
            else if (!c.mkdirError) fs::create_directories(folder);
            trig::FileIo io;
            io.open = [&](const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
                          unsigned long flags) -> HANDLE {
                if (c.openError) {
                    ::SetLastError(c.openError);
                    return INVALID_HANDLE_VALUE;
                }
                return ::CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
            };
            io.write = [&](HANDLE h, const void* data, unsigned long size, unsigned long* done) {
                // Each longer write puts in 4 bytes and succeeds, so a writer that goes on with
                // the rest gets 40 of the text's 41 bytes in. The last byte meets the error, with
                // a nearly whole file already on the disk.
                if (c.writeError) {
                    // Part goes in, then the disk is full.
                    if (size > 4) return bool(::WriteFile(h, data, 4, done, nullptr));
                    ::SetLastError(c.writeError);
                    return false;
                }
                return bool(::WriteFile(h, data, size, done, nullptr));
            };
            io.mkdir = [&](const wchar_t* path) {
                if (c.mkdirError) {
                    ::SetLastError(c.mkdirError);
                    return false;
                }
                return bool(::CreateDirectoryW(path, nullptr));
            };
            try {
                trig::writeResultFile(folder, kText, 0, io);
                ADD_FAILURE() << "no error";
            } catch (const trig::ResultError& e) {
                const std::string cause = std::string(english ? c.english : c.russian) + " (" +
                                          systemText(static_cast<int>(c.told), english) + ")";
                EXPECT_EQ(std::string(e.what()),
                          english ? "Could not save the result in the folder “" + folder.string() + "”: " + cause
                                  : "Не удалось сохранить результат в папке «" + folder.string() + "»: " + cause);
                // The code travels beside the message, so a caller can tell the causes apart
                // without reading the words.
                EXPECT_EQ(e.error(), static_cast<int>(c.told));
            }
            // In some cases the path is a file or does not exist, and listing it would throw.
            if (fs::is_directory(folder)) {
                EXPECT_TRUE(namesIn(folder).empty());
            }
            if (c.mkdirError) {
                EXPECT_FALSE(fs::exists(folder));
            }
        }
    }
}

// A name another machine took at the same moment: MoveFileExW refuses to
// replace it, and the writer draws another.
TEST_F(ResultFileOnWindows, ANameTakenIsDrawnAgainAndNothingReplaced)
{
    TempDir dir;
    const std::string taken = trig::resultFileName(1798265702, 7);
    dir.writeBytes(taken, {'o', 'l', 'd'});
    trig::FileIo io;
    // The first draw gives the name already taken, the second a free one. There are just these
    // two, so the writer may draw once for each name it tries and no more.
    std::uint64_t draws[] = {7, 8};
    int n = 0;
    io.random = [&] { return draws[n++]; };
    const fs::path written = trig::writeResultFile(dir.path(), kText, 1798265702, io);
    EXPECT_EQ(written.filename(), trig::resultFileName(1798265702, 8));
    EXPECT_EQ(dir.readBytes(taken), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    // The list is sorted, so this order relies on the name drawn with 7 coming before the one
    // drawn with 8.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{taken, written.filename().string()}));
}

// Both writers flush the file before it takes its name.
TEST_F(ResultFileOnWindows, AFailedFlushIsToldAndNothingTakesTheFilesPlace)
{
    for (const bool report : {false, true}) {
        SCOPED_TRACE(report ? "Report.txt" : "a result file");
        TempDir dir;
        // The old report is the file that would be replaced. A result file replaces nothing, so
        // there an unrelated older one stands by to show that the folder is left alone.
        const std::string before = report ? "Report.txt" : "older.json";
        dir.writeBytes(before, {'o', 'l', 'd'});
        FaultyIo faulty;
        faulty.syncFails = ERROR_IO_DEVICE;
        // This code has no words of its own, so the cause is the system's text without brackets,
        // the same for both writers.
        const std::string cause = systemText(ERROR_IO_DEVICE, false);
        try {
            if (report) trig::writeReport(dir.path(), "new report\r\n", faulty.io());
            else trig::writeResultFile(dir.path(), kText, 0, faulty.io());
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), report ? "Файл \"Report.txt\": " + cause
                                                    : "Не удалось сохранить результат в папке «" +
                                                          dir.path().string() + "»: " + cause);
        }
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{before});
        EXPECT_EQ(dir.readBytes(before), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    }
}

// Names.

// A user's folder and a share's in Cyrillic: every file is opened by its
// UTF-16 name, and a message names it in UTF-8.
TEST(NamesOnWindows, CyrillicFoldersAreWrittenAndRead)
{
    TempDir dir;
    const std::string user = "Пётр Иванов/Документы/trigger-trainer";
    const fs::path work = dir.path() / trig::platform::pathFromUtf8(user);
    EXPECT_EQ(trig::platform::pathFromUtf8(user).wstring(), L"Пётр Иванов/Документы/trigger-trainer");
    // This holds only while narrow paths are converted as UTF-8. The messages that quote a folder
    // through string() depend on the same.
    EXPECT_EQ(trig::platform::pathFromUtf8(user).string(), user);
    fs::create_directories(work);
    trig::writeReport(work, kReport);
    EXPECT_EQ(trig::readWholeFile(work / "Report.txt"), kReport);
    const fs::path results = work / trig::platform::pathFromUtf8("Результаты 9А");
    // The results folder does not exist yet: the writer makes it, Cyrillic name and all.
    const fs::path written = trig::writeResultFile(results, kText, 1798265702);
    EXPECT_EQ(trig::readWholeFile(written), kText);
    // Built from wide literals, past pathFromUtf8. A wrong conversion used for both writing and
    // reading would agree with itself above, but not with this.
    EXPECT_TRUE(fs::exists(dir.path() / L"Пётр Иванов" / L"Документы" / L"trigger-trainer" / L"Результаты 9А" /
                           written.filename()));
    // A file that is not there is named as the student reads it.
    try {
        trig::readWholeFile(work / trig::platform::pathFromUtf8("Отчёт.txt"));
        ADD_FAILURE() << "no error";
    } catch (const trig::FileError& e) {
        // Only the file's name appears, not its folder, and a reading adds no system text.
        EXPECT_EQ(std::string(e.what()), "Файл \"Отчёт.txt\": файл не найден");
    }
}

TEST(NamesOnWindows, TheEnvironmentIsReadAsUtf8)
{
    // Set through Win32, which leaves the C runtime's own copy of the environment as it was;
    // getenv would not see this value.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TRIGGER_TRAINER_RESULTS", L"\\\\server\\share\\Результаты"));
    EXPECT_EQ(trig::platform::environment("TRIGGER_TRAINER_RESULTS"), "\\\\server\\share\\Результаты");
    EXPECT_EQ(trig::defaultResultsFolder().path.wstring(), L"\\\\server\\share\\Результаты");
    // Empty and unset are different answers. Win32 returns a length of 0 for both, and only the
    // last error tells them apart.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TRIGGER_TRAINER_RESULTS", L""));
    EXPECT_EQ(trig::platform::environment("TRIGGER_TRAINER_RESULTS"), "");
    // A null value deletes the variable. This also keeps it from overriding the configuration's
    // results folder in a test that runs later.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TRIGGER_TRAINER_RESULTS", nullptr));
    EXPECT_EQ(trig::platform::environment("TRIGGER_TRAINER_RESULTS"), std::nullopt);
}

// The lab's configuration is in %ProgramData%, read by the same reader as
// on Linux: a share's UNC name as it stands.
TEST(SettingsOnWindows, TheConfigurationIsInProgramData)
{
    // Unset, so that it has no say in where the configuration is looked for.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TRIGGER_TRAINER_CONF", nullptr));
    wchar_t data[MAX_PATH] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"ProgramData", data, MAX_PATH), 0u);
    const fs::path folder = fs::path(data) / L"trigger-trainer";
    EXPECT_EQ(trig::configFile(), folder / L"trigger-trainer.conf");
    const bool existed = fs::exists(folder);
    fs::create_directories(folder);
    // The stream is a temporary, closed at the end of the statement, so the whole file is on hand
    // for the reads below. Its lines try the reader on a comment, CRLF endings and "=" with and
    // without blanks. The backslashes before "results" and "9a" must not be taken for escapes.
    std::ofstream(folder / L"trigger-trainer.conf", std::ios::binary)
        << "# the lab\r\nresults = \\\\server\\share\\results\\9a\r\nlang=en\r\n";
    EXPECT_EQ(trig::defaultResultsFolder().path.wstring(), L"\\\\server\\share\\results\\9a");
    // Along with the folder comes the place the setting was found in.
    EXPECT_EQ(trig::defaultResultsFolder().from, trig::configFile().string());
    EXPECT_EQ(trig::configSetting("lang"), "en");
    fs::remove(folder / L"trigger-trainer.conf");
    // The folder goes only if this test made it.
    if (!existed) fs::remove(folder);
}

// The machine.

TEST(MachineOnWindows, HostAndLoginAsUtf8)
{
    wchar_t host[256] = {};
    DWORD size = 256;
    // The size goes in counting the terminator. The DNS host name is asked for because the NetBIOS
    // name is cut at 15 characters.
    ASSERT_TRUE(::GetComputerNameExW(ComputerNameDnsHostname, host, &size));
    EXPECT_EQ(trig::platform::hostName(), utf8(host));
    wchar_t login[257] = {};
    size = 257;
    ASSERT_TRUE(::GetUserNameW(login, &size));
    EXPECT_EQ(trig::platform::loginName(), utf8(login));
    // Two empty names would pass the comparisons above.
    EXPECT_FALSE(trig::platform::hostName().empty());
    EXPECT_FALSE(trig::platform::loginName().empty());
}

TEST(MachineOnWindows, RandomBitsDiffer)
{
    // A set drops repeats, so one value drawn twice makes it smaller than 64. Among 64 evenly
    // spread 64-bit values there are 2016 pairs, and a chance match is out of the question in
    // practice.
    std::set<std::uint64_t> drawn;
    for (int i = 0; i < 64; ++i) drawn.insert(trig::platform::randomBits());
    EXPECT_EQ(drawn.size(), 64u);
}

}  // namespace
