/*
 * Runs writeReport on real temporary folders and checks what is left on disk: the bytes of
 * Report.txt, the names in the folder, and whether links and folders survived. Successful writes
 * have to leave the exact report and no Report.tmp file of their own. Failures go through
 * expectFileError, after which the tests check that the folder was not changed. Symbolic links and
 * /dev/full tie these tests to a Linux-like system.
 */
#include "workbook/functions/report_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "data/records.h"
#include "tests/data/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Bytes of every kind a report may hold, a zero byte included.
const std::string kReport("\xD1\xF2: \x00\xFF\r\nline 2\r\n", 15);

// Copies by iterators, so a zero byte does not end the text early.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The names the folder holds, sorted.
std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before a comparison with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteReport, WhatStandsAtReportTxtIsReplacedByTheReportAlone)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> before;  // files and their contents
    };
    // The old contents of 100 characters are longer than the report, so a write that did not cut
    // the file would leave a visible tail.
    const Case cases[] = {
        {"a fresh folder", {}},
        {"an older, longer report", {{"Report.txt", std::string(100, 'o')}}},
        {"a Report.tmp left over", {{"Report.tmp", std::string(100, 't')}}},
        {"both left over", {{"Report.txt", "old"}, {"Report.tmp", std::string(100, 't')}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const auto& [name, text] : c.before) dir.writeBytes(name, bytesOf(text));
        trig::writeReport(dir.path(), kReport);
        EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport)) << c.what;
        // The full listing also proves that Report.tmp is gone, both a leftover and one made by
        // this write.
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"}) << c.what;
        EXPECT_FALSE(fs::is_symlink(dir / "Report.txt")) << c.what;
    }
}

TEST(WriteReport, AFolderNamedReportTmpInTheWay)
{
    TempDir dir;
    fs::create_directory(dir / "Report.tmp");
    // A file inside keeps the folder from being removed or replaced by a simple remove or rename,
    // so the report has to reach Report.txt with that name taken.
    dir.writeBytes("Report.tmp/keep", bytesOf("kept"));
    dir.writeBytes("Report.txt", bytesOf(std::string(100, 'o')));

    trig::writeReport(dir.path(), kReport);
    EXPECT_EQ(dir.readBytes("Report.txt"), bytesOf(kReport));
    EXPECT_TRUE(fs::is_directory(dir / "Report.tmp"));
    EXPECT_EQ(dir.readBytes("Report.tmp/keep"), bytesOf("kept"));
}

TEST(WriteReport, ASymbolicLinkIsWrittenThroughAndKept)
{
    struct Case {
        const char* what;
        bool targetExists;
    };
    for (const Case c : {Case{"to an older, longer file", true}, Case{"to a file not yet there", false}}) {
        TempDir dir;
        if (c.targetExists) dir.writeBytes("target.txt", bytesOf(std::string(100, 'o')));
        // The target is relative and resolves in the link's own folder. Renaming a finished file
        // over Report.txt would replace the link itself and leave target.txt old or absent, which
        // the checks below would catch.
        fs::create_symlink("target.txt", dir / "Report.txt");

        trig::writeReport(dir.path(), kReport);
        EXPECT_TRUE(fs::is_symlink(dir / "Report.txt")) << c.what;
        EXPECT_EQ(fs::read_symlink(dir / "Report.txt"), "target.txt") << c.what;
        EXPECT_EQ(dir.readBytes("target.txt"), bytesOf(kReport)) << c.what;
        EXPECT_FALSE(fs::exists(dir / "Report.tmp")) << c.what;
    }
}

// The error names Report.txt and carries the system's text for `err`.
void expectFileError(const fs::path& dir, int err)
{
    try {
        trig::writeReport(dir, kReport);
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // and fails the test in googletest.
        ADD_FAILURE() << "no error";
    } catch (const trig::FileError& e) {
        EXPECT_EQ(e.file(), dir / "Report.txt");
        const std::string what = e.what();
        EXPECT_NE(what.find("Report.txt"), std::string::npos) << what;
        EXPECT_NE(what.find(std::system_category().message(err)), std::string::npos) << what;
    }
}

TEST(WriteReport, AFolderNamedReportTxtStopsTheWritingAndStaysAsItWas)
{
    TempDir dir;
    fs::create_directory(dir / "Report.txt");
    dir.writeBytes("Report.txt/keep", bytesOf("kept"));

    // The error has to come before anything is removed: both the folder and the file in it are
    // checked afterwards.
    expectFileError(dir.path(), EISDIR);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"});
    EXPECT_TRUE(fs::is_directory(dir / "Report.txt"));
    EXPECT_EQ(namesIn(dir / "Report.txt"), std::vector<std::string>{"keep"});
    EXPECT_EQ(dir.readBytes("Report.txt/keep"), bytesOf("kept"));
}

TEST(WriteReport, AFailedWriteIsAnError)
{
    TempDir dir;
    // /dev/full opens normally but refuses every write with ENOSPC. With buffered output that may
    // show only at the flush or close, so an error there has to be reported too.
    fs::create_symlink("/dev/full", dir / "Report.txt");
    expectFileError(dir.path(), ENOSPC);
    EXPECT_TRUE(fs::is_symlink(dir / "Report.txt"));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Report.txt"});
}

TEST(WriteReport, AMissingFolderIsAnError)
{
    TempDir dir;
    // The folder is not created on demand, and the error still names the Report.txt that would
    // have been in it.
    expectFileError(dir / "missing", ENOENT);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
