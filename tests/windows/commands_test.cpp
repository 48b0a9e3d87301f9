// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's commands on Windows with Cyrillic names: arguments come
// from the wide command line as UTF-8, files are opened by their UTF-16
// names, and what the commands print is the same bytes as for a name in
// ASCII.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/core/temp_dir.h"
#include "tests/support/system.h"

namespace fs = std::filesystem;

namespace {

const std::string kDir = TRAINER_WORKDIR;

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A command of this build, in Russian whatever this machine is set to.
testsupport::Ran run(const char* program, const std::string& args)
{
    return testsupport::runShell("env -u TRIGGER_TRAINER_LANG -u TRIGGER_TRAINER_RESULTS TRIGGER_TRAINER_CONF=absent.conf '" +
                                 std::string(program) + "' " + args + " 2>&1");
}

TEST(CommandsOnWindows, TheKeyTakesACyrillicListAsAnAsciiOne)
{
    TempDir dir;
    const std::string list = "JK/RS\r\nCJK / CD\r\n";
    dir.writeBytes("list.txt", {list.begin(), list.end()});
    const fs::path cyrillic = dir.path() / L"Журнал группы 9А";
    fs::create_directories(cyrillic);
    std::ofstream(cyrillic / L"Список группы.txt", std::ios::binary) << list;

    const testsupport::Ran ascii = run(TRAINER_KEY, "--dir '" + kDir + "' --assignment '" + (dir / "list.txt").string() + "'");
    const testsupport::Ran named =
        run(TRAINER_KEY, "--dir '" + kDir + "' --assignment '" + (cyrillic / L"Список группы.txt").string() + "'");
    EXPECT_EQ(ascii.status, 0) << ascii.out;
    EXPECT_EQ(named.status, 0) << named.out;
    EXPECT_NE(ascii.out.find("JK"), std::string::npos);
    EXPECT_EQ(named.out, ascii.out);

    // A list not there is named as it was typed.
    const std::string missing = (cyrillic / L"Нет такого.txt").string();
    const testsupport::Ran absent = run(TRAINER_KEY, "--dir '" + kDir + "' --assignment '" + missing + "'");
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.out.find("Нет такого.txt"), std::string::npos) << absent.out;
}

TEST(CommandsOnWindows, TheRegisterReadsAndWritesCyrillicFolders)
{
    TempDir dir;
    const fs::path results = dir.path() / L"Результаты" / L"9А";
    fs::create_directories(results);
    std::ofstream(results / L"результат.json", std::ios::binary)
        << "{\"format\": \"trigger-trainer-result\", \"format_version\": 1, \"student\": \"Иванова Анна\", "
           "\"exercise\": \"JK/RS\", \"record\": 2, \"finished\": true, \"stage\": 5, "
           "\"started\": \"2026-12-01T09:15:02+03:00\", \"ended\": \"2026-12-01T09:41:10+03:00\", "
           "\"mistakes\": [0, 1, 0, 0], \"stage_seconds\": [61.5, 120.4, 7.0, 30.0, 5.0], \"variants\": 1, "
           "\"program_version\": \"1.0.0\", \"host\": \"лаб-01\", \"login\": \"student\"}";
    const fs::path out = dir.path() / L"Журнал.csv";
    const testsupport::Ran r = run(TRAINER_CLASS, "--csv -o '" + out.string() + "' '" + (dir.path() / L"Результаты").string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    const std::string csv = contentsOf(out);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(csv.find("Иванова Анна"), std::string::npos) << csv;
    EXPECT_NE(csv.find("лаб-01"), std::string::npos) << csv;

    // The spreadsheet file into a Cyrillic folder (libxlsxwriter's own
    // file and zip calls): a whole workbook, nothing left beside it.
    const fs::path book = dir.path() / L"Журнал группы" / L"9А.xlsx";
    fs::create_directories(book.parent_path());
    const testsupport::Ran x = run(TRAINER_CLASS, "--xlsx -o '" + book.string() + "' '" + (dir.path() / L"Результаты").string() + "'");
    EXPECT_EQ(x.status, 0) << x.out;
    const std::string zip = contentsOf(book);
    EXPECT_EQ(zip.rfind("PK\x03\x04", 0), 0u);
    EXPECT_NE(zip.find("xl/worksheets/sheet1.xml"), std::string::npos);
    EXPECT_NE(zip.find("PK\x05\x06"), std::string::npos);  // the zip's end record
    EXPECT_EQ(std::distance(fs::directory_iterator(book.parent_path()), fs::directory_iterator{}), 1);

    // A folder not there: its name as given, and the system's reason.
    const std::string missing = (dir.path() / L"Нет папки").string();
    const testsupport::Ran absent = run(TRAINER_CLASS, "'" + missing + "'");
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.out.find("trainer-class: " + missing + ": "), std::string::npos) << absent.out;
}

}  // namespace
