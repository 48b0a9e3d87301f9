// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises chosen for a class: the list read against the shipped
// catalogue, the class directory written from it, and the command line.
#include "tools/commands/register/assignment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "core/exercise_name.h"
#include "core/solver/solver.h"
#include "tests/support/system.h"

using namespace classreg;
namespace fs = std::filesystem;

namespace {

const fs::path kDir = TRAINER_WORKDIR;

// A fresh instance reads both from the shipped directory, so no test sees another's changes. The
// numbers in offered are indices into records, which is why the tests write
// c.records[c.offered[0]].
struct Catalogue {
    std::vector<trig::TTriggerInf> records = trig::readCatalogue(kDir / trig::kCatalogueFile);
    std::vector<int> offered = solver::shippedRecords(kDir);
};

// Numbers index records directly with no range check, so they must come from the same catalogue as
// the records.
std::vector<std::string> names(const std::vector<trig::TTriggerInf>& records, const std::vector<int>& numbers)
{
    std::vector<std::string> out;
    for (int n : numbers) out.push_back(trig::exerciseName(records[n]));
    return out;
}

TEST(Assignment, TheListsExercisesInItsOrder)
{
    const Catalogue c;
    const Assignment a = readAssignment("\xEF\xBB\xBF# group 21-1, week 3\r\nJK/RS\r\n\r\n  CJK / CRS \r\nR/T\r\nJ*K*/D",
                                        c.records, c.offered);
    EXPECT_TRUE(a.problems.empty());
    // exerciseName puts blanks around the slash, so the list's "JK/RS" comes back as "JK / RS".
    // The order is the list's, not the catalogue's.
    EXPECT_EQ(names(c.records, a.records), (std::vector<std::string>{"JK / RS", "CJK / CRS", "R / T", "J*K* / D"}));
}

TEST(Assignment, EveryLineNamingNoExerciseIsReported)
{
    const Catalogue c;
    const Assignment a = readAssignment("JK/RS\nJK/XX\njk/rs\nJK / RS\nRrSr/T\nJK/D\n\x1b[31m\n", c.records, c.offered);
    // A fatal check, because the loop and the two text checks below index problems up to 4.
    ASSERT_EQ(a.problems.size(), 5u);
    const std::vector<std::pair<int, const char*>> expected = {{2, "нет такого упражнения в каталоге"},
                                                               {3, "нет такого упражнения в каталоге"},
                                                               {4, "упражнение уже названо выше"},
                                                               {5, "нет такого упражнения в каталоге"},
                                                               {7, "нет такого упражнения в каталоге"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(a.problems[i].line, expected[i].first);
        EXPECT_EQ(a.problems[i].reason, expected[i].second);
    }
    EXPECT_EQ(a.problems[1].text, "jk/rs");
    // The escape byte is replaced by U+FFFD and the rest of the sequence stays as plain text, so
    // printing the problem cannot recolour a terminal.
    EXPECT_EQ(a.problems[4].text, "\uFFFD[31m");
}

TEST(Assignment, OnlyExercisesThatCanBeSetUpAreOffered)
{
    const Catalogue c;
    ASSERT_FALSE(c.offered.empty());
    const std::string first = trig::exerciseName(c.records[c.offered[0]]);
    // The same name fails with an empty offered list and passes with the full one: being in the
    // catalogue is not enough, the record's number must be offered too.
    EXPECT_EQ(readAssignment(first, c.records, {}).problems.size(), 1u);
    EXPECT_TRUE(readAssignment(first, c.records, c.offered).problems.empty());
}

class ClassDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test's name keep test processes that run side by side out of
        // each other's folders. SetUp only clears the path and does not create it, so a test that
        // puts its own files there creates it first.
        out = fs::temp_directory_path() / ("register-class-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(out);
    }
    void TearDown() override { fs::remove_all(out); }
    fs::path out;
};

TEST_F(ClassDirectory, HoldsTheChosenRecordsInOrderAndNothingElse)
{
    const Catalogue c;
    // Deliberately out of numerical order, so that a writer that sorted the records would be
    // caught. Index 5 needs at least six offered exercises.
    const std::vector<int> chosen = {c.offered[5], c.offered[0], c.offered[2]};
    // Neither "group" nor "21-1" exists yet, so the call has to create the whole chain of folders.
    writeClassDirectory(out / "group" / "21-1", kDir / trig::kCatalogueFile, c.records, chosen);
    const fs::path file = out / "group" / "21-1" / trig::kCatalogueFile;
    // The file is nothing but fixed-size records, with no header or trailer, so its size alone
    // tells how many it holds.
    EXPECT_EQ(fs::file_size(file), 3 * trig::kInfSize);
    const std::vector<trig::TTriggerInf> written = trig::readCatalogue(file);
    ASSERT_EQ(written.size(), 3u);
    for (std::size_t i = 0; i < chosen.size(); ++i) EXPECT_EQ(written[i], c.records[chosen[i]]);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(out / "group" / "21-1")) ++entries;
    EXPECT_EQ(entries, 1u);  // no temporary file left

    // Assigned again, the catalogue is replaced.
    writeClassDirectory(out / "group" / "21-1", kDir / trig::kCatalogueFile, c.records, {c.offered[1]});
    // One record's size shows that nothing was appended (that would give four) and that no tail of
    // the three older records is left.
    EXPECT_EQ(fs::file_size(file), trig::kInfSize);
}

// A catalogue as large as the reader takes, every entry named in the list:
// all of them are assigned, and the class directory holds them all.
TEST_F(ClassDirectory, AListMayNameEveryEntryOfTheLargestCatalogue)
{
    // One record more than is read; each a trigger of three letters of its own built on D.
    std::vector<trig::TTriggerInf> made(trig::kMaxCatalogue + 1);
    for (std::size_t n = 0; n < made.size(); ++n) {
        const auto letter = [](std::size_t k) { return std::string(1, static_cast<char>('A' + k % 26)); };
        // The number is written in base 26, so names stay distinct while n is below 17576: 0 gives
        // A, A, A and 700 gives B, A, Y (700/676 = 1, 700/26 = 26 which wraps to 0, 700 % 26 =
        // 24). A repeated name would be reported as already named above.
        made[n].SynthInputs = {letter(n / 676), letter(n / 26), letter(n)};
        made[n].BaseInputs = {"D", "", ""};
    }
    fs::create_directories(out);
    trig::writeCatalogue(out / trig::kCatalogueFile, made);
    const std::vector<trig::TTriggerInf> catalogue = trig::readCatalogue(out / trig::kCatalogueFile);
    // The file holds one record more than this, so the reader must have stopped at its limit. The
    // check is fatal because the loop below indexes up to that limit.
    ASSERT_EQ(catalogue.size(), static_cast<std::size_t>(trig::kMaxCatalogue));

    std::string list;
    // Serves twice: as the offered numbers passed to readAssignment and as the result expected
    // from it.
    std::vector<int> every;
    for (int n = 0; n < trig::kMaxCatalogue; ++n) {
        list += trig::exerciseName(catalogue[n]) + "\n";
        every.push_back(n);
    }
    const Assignment a = readAssignment(list, catalogue, every);
    // Each problem becomes a failure of its own with its line and text, which tells more than a
    // mismatch of two long vectors.
    for (const ListProblem& p : a.problems) ADD_FAILURE() << p.line << ": " << p.text << " — " << p.reason;
    EXPECT_EQ(a.records, every);
    // The target is a subfolder, because writing over the catalogue that is being read from is
    // refused.
    writeClassDirectory(out / "class", out / trig::kCatalogueFile, catalogue, a.records);
    EXPECT_EQ(trig::readCatalogue(out / "class" / trig::kCatalogueFile), catalogue);
}

// The new catalogue is flushed before it takes the old one's name: where
// the flush fails (EIO on a share, ERROR_IO_DEVICE on Windows), the old
// one stays, alone.
TEST_F(ClassDirectory, AFailedFlushKeepsTheCatalogueThatWasThere)
{
    const Catalogue c;
    writeClassDirectory(out, kDir / trig::kCatalogueFile, c.records, {c.offered[0], c.offered[1]});
    const std::vector<trig::TTriggerInf> before = trig::readCatalogue(out / trig::kCatalogueFile);
    // Only sync is replaced; the other operations keep their defaults, so the new catalogue really
    // is written up to the flush.
    trig::FileIo io;
#ifdef _WIN32
    io.sync = [](trig::File) {
        ::SetLastError(ERROR_IO_DEVICE);
        return false;
    };
#else
    // Follows the fsync convention: -1 with the reason in errno. The Windows variant returns false
    // and leaves its reason in the last error.
    io.sync = [](int) {
        errno = EIO;
        return -1;
    };
#endif
    EXPECT_THROW(writeClassDirectory(out, kDir / trig::kCatalogueFile, c.records, {c.offered[2]}, io), trig::FileError);
    EXPECT_EQ(trig::readCatalogue(out / trig::kCatalogueFile), before);
    // Counting the entries shows that the unfinished new file was removed as well, not just left
    // unused beside the old one.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(out)) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(ClassDirectory, NeverReplacesTheCatalogueItReadsFrom)
{
    const Catalogue c;
    fs::create_directories(out);
    fs::copy_file(kDir / trig::kCatalogueFile, out / trig::kCatalogueFile);
    const auto size = fs::file_size(out / trig::kCatalogueFile);
    // The source path is exactly the file that would be written in out, so the call must refuse
    // before it touches anything. A replacement would hold one record, and the size check below
    // would notice the shrinking.
    EXPECT_THROW(writeClassDirectory(out, out / trig::kCatalogueFile, c.records, {c.offered[0]}), std::runtime_error);
    EXPECT_EQ(fs::file_size(out / trig::kCatalogueFile), size);
}

struct Ran {
    // A value that no expectation accepts, so a run that never filled it in cannot pass for a
    // success.
    int status = -1;
    std::string out;
};

// The command run with `umask` where one is given.
Ran runClass(const std::string& args, const char* umask = nullptr)
{
    Ran r;
    // Neither the environment nor a configuration of this machine chooses the folder.
    const std::string command = (umask ? "umask " + std::string(umask) + " && " : std::string()) +
                                "env -u TRIGGER_TRAINER_RESULTS TRIGGER_TRAINER_CONF=/nonexistent '" + TRAINER_CLASS +
                                "' " + args + " 2>&1";
    // The arguments reach the shell as they are, so callers quote their own paths. Standard error
    // is joined to standard output, which lets the tests look for error messages in out.
    const testsupport::Ran ran = testsupport::runShell(command);
    r.out = ran.out;
    r.status = ran.status;
    return r;
}

TEST_F(ClassDirectory, CommandWritesNothingWhenALineNamesNoExercise)
{
    fs::create_directories(out);
    // The temporary stream closes at the end of the statement, so the list is complete on disk
    // before the command reads it.
    std::ofstream(out / "list.txt") << "JK/RS\nJK/QQ\nCJK/CRS\n";
    const Ran bad = runClass("--dir '" + kDir.string() + "' --assign '" + (out / "list.txt").string() + "' --out '" +
                             (out / "class").string() + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("list.txt:2: «JK/QQ» — нет такого упражнения в каталоге"), std::string::npos) << bad.out;
    // Two of the three lines were good, yet not even the folder appears: the list is accepted
    // whole or not at all.
    EXPECT_FALSE(fs::exists(out / "class"));

    std::ofstream(out / "list.txt") << "JK/RS\nCJK/CRS\n";
    const Ran good = runClass("--dir '" + kDir.string() + "' --assign '" + (out / "list.txt").string() + "' --out '" +
                              (out / "class").string() + "'");
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_EQ(trig::readCatalogue(out / "class" / trig::kCatalogueFile).size(), 2u);
}

#ifndef _WIN32
// Every student reads the class directory: it and its catalogue are
// readable by all, whatever the administrator's umask.
TEST_F(ClassDirectory, CommandWritesItReadableByAllWhateverTheUmask)
{
    fs::create_directories(out);
    std::ofstream(out / "list.txt") << "JK/RS\n";
    // Under 077 a new folder would be open to its owner alone, and under 027 closed to others, so
    // the command cannot rely on default permissions.
    for (const char* umask : {"077", "027"}) {
        SCOPED_TRACE(umask);
        const fs::path dir = out / (std::string("class-") + umask);
        const Ran ran = runClass("--dir '" + kDir.string() + "' --assign '" + (out / "list.txt").string() +
                                 "' --out '" + dir.string() + "'", umask);
        ASSERT_EQ(ran.status, 0) << ran.out;
        const auto r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const auto x = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        EXPECT_EQ(fs::status(dir).permissions() & (r | x), r | x);
        // The write bits are in the mask but not in the expected value, so the check also fails if
        // group or others may write. Mode 0644 masked with 0466 gives 0444, which is r.
        EXPECT_EQ(fs::status(dir / trig::kCatalogueFile).permissions() & (r | fs::perms::others_write | fs::perms::group_write), r);
    }
}
#endif

// Skipped files are listed by their names: not in the order the folders
// are given or read, nor by their reasons.
TEST_F(ClassDirectory, CommandListsSkippedFilesByNameOnTheTerminalAndThePage)
{
    const std::pair<const char*, const char*> files[] = {
        {"a/1.json", "{\"name\": \"x\"}"},                                                      // чужой файл
        {"a/2.json", "{\"format\": \"trigger-trainer-result\", \"format_version\": 7}"},        // новая версия
        {"b/3.json", "{\"format\": \"trigger-trainer-result\""},                                // повреждён
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((out / name).parent_path());
        std::ofstream(out / name) << text;
    }
    struct Case {
        const char* output;
        const char* before;  // what precedes a file's name in its line
        const char* after;
    };
    for (const Case& c : {Case{"", "пропущен ", ": "}, Case{"--html", "<tr><td>", "</td>"}}) {
        SCOPED_TRACE(*c.output ? c.output : "the table");
        // Folder b is given before a, so output in the order of the arguments would put 3.json
        // first.
        const Ran r = runClass(std::string(c.output) + " '" + (out / "b").string() + "' '" + (out / "a").string() + "'");
        EXPECT_EQ(r.status, 0) << r.out;
        std::vector<std::size_t> places;
        for (const auto& [name, text] : files) {
            places.push_back(r.out.find(c.before + testsupport::shown(out / name) + c.after));
            // A missing name has to stop the test here: npos is the largest value, so in last
            // place it would still pass the sorted check below.
            ASSERT_NE(places.back(), std::string::npos) << name << "\n" << r.out;
        }
        EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << r.out;
    }
}

TEST_F(ClassDirectory, CommandLine)
{
    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    // Status 2 stands for a command line that cannot be carried out as typed, 1 for a good one
    // whose folder cannot be opened, and 0 for help.
    const Case cases[] = {
        {"--help", 0, "--csv-semicolon"},
        {"--sort age", 2, "неизвестный порядок «age»"},
        {"--since yesterday", 2, "не дата: «yesterday»"},
        {"--csv --html", 2, "выберите один вид вывода"},
        {"--assign list.txt", 2, "--assign и --out нужны вместе"},
        {"--frobnicate", 2, "неизвестный параметр «--frobnicate»"},
        {"/nonexistent/results", 1, "/nonexistent/results: не удалось открыть папку"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Ran r = runClass(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    // The help names the folder that would be read.
    const Ran help = runClass("--help");
    // runClass removes the folder variable and points the configuration at a path that does not
    // exist, so the built-in default is what remains.
    EXPECT_NE(help.out.find("сейчас: Results"), std::string::npos) << help.out;
}

}  // namespace
