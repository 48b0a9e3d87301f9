// SPDX-License-Identifier: GPL-3.0-or-later
// Gathering from folders: what is read, what is passed over, what is
// listed as skipped, and that nothing in the folders changes.
#include "tools/commands/register/scan.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/time.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <tuple>

#include "core/codepage.h"
#include "core/results/json.h"
#include "core/results/result_file.h"
#include "tests/support/system.h"

using namespace classreg;
namespace fs = std::filesystem;

namespace {

// Both values are pasted in unescaped, so they must hold no quotes, backslashes or control
// characters. The rest is fixed and describes a finished run, so two files made here differ only
// in student and exercise.
std::string resultText(const std::string& student, const std::string& exercise)
{
    return "{\"format\":\"trigger-trainer-result\",\"format_version\":1,\"student\":\"" + student +
           "\",\"exercise\":\"" + exercise +
           "\",\"record\":1,\"finished\":true,\"stage\":5,\"started\":\"2026-12-26T09:15:02+03:00\","
           "\"ended\":\"2026-12-26T09:41:10+03:00\",\"mistakes\":[0,2,1,0],"
           "\"stage_seconds\":[1,2,3,4,5],\"variants\":1,\"program_version\":\"1.0.0\",\"host\":\"h\",\"login\":\"l\"}";
}

class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time, in one build or
        // several, out of each other's folders.
        root = fs::temp_directory_path() /
               ("register-scan-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that died before TearDown may
        // have this very name; its files would be gathered along with the test's own.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // remove_all deletes a symbolic link without following it, so the link back to the root does
    // no harm here.
    void TearDown() override { fs::remove_all(root); }

    void write(const fs::path& rel, const std::string& text)
    {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }

#ifndef _WIN32
    // Every entry below the root with its size, modification and access times.
    std::map<std::string, std::tuple<std::uintmax_t, std::int64_t, std::int64_t>> snapshot()
    {
        std::map<std::string, std::tuple<std::uintmax_t, std::int64_t, std::int64_t>> out;
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
            struct stat st{};
            ::lstat(it->path().c_str(), &st);
            out[it->path().string()] = {static_cast<std::uintmax_t>(st.st_size),
                                        st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                                        // Following a link is reading it: the kernel's to note.
                                        S_ISLNK(st.st_mode) ? 0 : st.st_atim.tv_sec * 1000000000LL + st.st_atim.tv_nsec};
        }
        return out;
    }
#else
    // Every entry below the root with its size and modification time
    // (Windows notes a reading in the access time unless the reader may
    // change the file's attributes, which a teacher on a share may not).
    std::map<std::string, std::tuple<std::uintmax_t, std::int64_t>> snapshot()
    {
        std::map<std::string, std::tuple<std::uintmax_t, std::int64_t>> out;
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
            out[it->path().string()] = {it->is_regular_file() ? fs::file_size(it->path()) : 0,
                                        fs::last_write_time(it->path()).time_since_epoch().count()};
        return out;
    }
#endif

    std::map<std::string, std::string> reasons(const Gathered& g)
    {
        std::map<std::string, std::string> out;
        // lexically_relative works on the text alone and resolves no links, so a linked entry
        // stays under the name it was found by. Two entries with the same path would fall into
        // one.
        for (const Skipped& s : g.skipped) out[fs::path(s.file).lexically_relative(root).string()] = s.reason;
        return out;
    }

    // What a walk of the trees of ReadsResultsAndReportsInEveryFolderBelow
    // gathered: its three students; the report read as one, dated by its
    // file; `skipped` files listed, the `expected` ones with reasons that
    // start so; one of the two names of the same file read, the other (the
    // name returned) said to be read; every folder given read.
    std::string expectGathered(const Gathered& g, const fs::path& reportFile, std::size_t skipped,
                               const std::map<std::string, std::string>& expected, const std::string& oneName,
                               const std::string& otherName)
    {
        std::vector<std::string> students;
        for (const classreg::Run& r : g.runs) students.push_back(r.student);
        std::sort(students.begin(), students.end());
        EXPECT_EQ(students, (std::vector<std::string>{"Иванов Иван", "Петров", "Сидорова"}));
        const auto report =
            std::find_if(g.runs.begin(), g.runs.end(), [](const classreg::Run& r) { return r.student == "Петров"; });
        EXPECT_NE(report, g.runs.end());
        if (report != g.runs.end()) {
            EXPECT_EQ(report->source, classreg::Run::Source::Report);
            EXPECT_TRUE(report->ended.known);  // the report's own time: when the file was written
            EXPECT_EQ(report->file, reportFile.string());
        }

        const std::map<std::string, std::string> r = reasons(g);
        EXPECT_EQ(r.size(), skipped);
        for (const auto& [file, reason] : expected) {
            SCOPED_TRACE(file);
            EXPECT_TRUE(r.count(file));
            if (r.count(file)) {
                EXPECT_EQ(r.at(file).rfind(reason, 0), 0u) << r.at(file);
            }
        }
        // One of the two names of the same file is read, the other said to be read.
        const bool viaOne = r.count(oneName) == 1;
        const bool viaOther = r.count(otherName) == 1;
        EXPECT_TRUE(viaOne != viaOther);
        EXPECT_TRUE(g.unreadableFolders.empty());
        return viaOne ? oneName : otherName;
    }

    fs::path root;
};

#ifndef _WIN32
TEST_F(Folders, ReadsResultsAndReportsInEveryFolderBelow)
{
    write("lab-01/20261226T061502Z-0000000000000001.json", resultText("Иванов Иван", "JK/RS"));
    write("lab-01/old/Report.txt",
          trig::utf8ToCp1251("Студент: Петров\r\nКоличество допущенных ошибок  при заполнении:\r\n"
                             "ПТП базового триггера: 1\r\nМП базового триггера: 0\r\nКТП: 0\r\nкарт Карно: 2\r\n"));
    write("lab-02/a/b/c/20261226T061502Z-0000000000000002.json", resultText("Сидорова", "J*K*/D"));
    // Passed over without a word: writes in progress, hidden folders, other files.
    write("lab-02/.20261226T061502Z-0000000000000003.json.part", "{\"format\":");
    write("lab-02/.hidden/20261226T061502Z-0000000000000004.json", resultText("Скрытый", "JK/D"));
    write("lab-02/notes.txt", "hello");
    write("lab-02/report.txt", "not the program's name for it");
    // Listed with their reasons.
    write("lab-02/damaged.json", "{\"format\":\"trigger-trainer-result\",\"format_");
    write("lab-02/foreign.json", "{\"name\":\"x\"}");
    write("lab-02/newer.json", "{\"format\":\"trigger-trainer-result\",\"format_version\":7}");
    write("lab-02/Report.txt", "six lines? no");
    ASSERT_EQ(::mkfifo((root / "lab-02/pipe.json").c_str(), 0644), 0);  // would block a plain open
    fs::create_directory_symlink(root, root / "lab-02/a/loop");
    fs::create_symlink(root / "lab-01/20261226T061502Z-0000000000000001.json", root / "lab-02/same.json");
    fs::create_symlink(root / "nowhere.json", root / "lab-02/dangling.json");

    // Listing the folders for the snapshot touches their access times (and
    // those of the links) once; the files' own are untouched until read.
    snapshot();
    const auto before = snapshot();
    const Gathered g = gather({root});
    EXPECT_EQ(snapshot(), before);

    expectGathered(g, root / "lab-01/old/Report.txt", 8,
                   {
                       {"lab-02/damaged.json", "повреждён: не JSON"},
                       {"lab-02/foreign.json", "чужой файл"},
                       {"lab-02/newer.json", "новая версия формата (7)"},
                       {"lab-02/Report.txt", "не отчёт программы"},
                       {"lab-02/pipe.json", "не обычный файл"},
                       {"lab-02/a/loop", "папка уже прочитана по другому пути"},
                       {"lab-02/dangling.json", "не удалось открыть"},
                   },
                   "lab-02/same.json", "lab-01/20261226T061502Z-0000000000000001.json");
}
#else
// The same on Windows, where Wine makes no pipes or symbolic links to meet:
// the second name of a file is a hard link.
TEST_F(Folders, ReadsResultsAndReportsInEveryFolderBelow)
{
    write("lab-01/20261226T061502Z-0000000000000001.json", resultText("Иванов Иван", "JK/RS"));
    write("lab-01/old/Report.txt",
          trig::utf8ToCp1251("Студент: Петров\r\nКоличество допущенных ошибок  при заполнении:\r\n"
                             "ПТП базового триггера: 1\r\nМП базового триггера: 0\r\nКТП: 0\r\nкарт Карно: 2\r\n"));
    write("lab-02/a/b/c/20261226T061502Z-0000000000000002.json", resultText("Сидорова", "J*K*/D"));
    write("lab-02/.20261226T061502Z-0000000000000003.json.part", "{\"format\":");
    write("lab-02/.hidden/20261226T061502Z-0000000000000004.json", resultText("Скрытый", "JK/D"));
    write("lab-02/notes.txt", "hello");
    write("lab-02/damaged.json", "{\"format\":\"trigger-trainer-result\",\"format_");
    write("lab-02/foreign.json", "{\"name\":\"x\"}");
    write("lab-02/newer.json", "{\"format\":\"trigger-trainer-result\",\"format_version\":7}");
    write("lab-03/Report.txt", "six lines? no");
    fs::create_hard_link(root / "lab-01/20261226T061502Z-0000000000000001.json", root / "lab-02/same.json");

    const auto before = snapshot();
    const Gathered g = gather({root});
    EXPECT_EQ(snapshot(), before);

    const std::string second = expectGathered(g, root / "lab-01\\old\\Report.txt", 5,
                                              {
                                                  {"lab-02\\damaged.json", "повреждён: не JSON"},
                                                  {"lab-02\\foreign.json", "чужой файл"},
                                                  {"lab-02\\newer.json", "новая версия формата (7)"},
                                                  {"lab-03\\Report.txt", "не отчёт программы"},
                                              },
                                              "lab-02\\same.json", "lab-01\\20261226T061502Z-0000000000000001.json");
    EXPECT_EQ(reasons(g)[second], "уже прочитан по другому пути");
}
#endif

// What the program writes, as it writes it, is what the register reads.
TEST_F(Folders, ResultFilesAsTheProgramWritesThemAreReadBack)
{
    trig::RunResult finished;
    finished.student = "Иванов \"Ваня\" Иван";
    finished.exercise = "RrSr/T";
    finished.record = 12;
    finished.finished = true;
    finished.stage = 5;
    finished.started = 1798265702;
    finished.ended = 1798265702 + 1568;
    finished.mistakes = {0, 2, 1, 0};
    finished.stageSeconds = {61.24, 300.5, 240.0, 400.1, 90.3};
    finished.variants = 2;
    finished.programVersion = "1.0.0";
    finished.host = "лаб-07";
    finished.login = "student";
    trig::RunResult left = finished;
    left.student = "Петрова Мария";
    left.exercise = "J*K*/D";
    left.finished = false;
    left.stage = 2;
    left.stageSeconds = {61.2, 30.0, std::nullopt, std::nullopt, std::nullopt};
    left.variants = 0;
    trig::writeResultFile(root / "lab-07", trig::resultJson(finished), finished.ended);
    trig::writeResultFile(root / "lab-07", trig::resultJson(left), left.ended);

    const Gathered g = gather({root});
    EXPECT_TRUE(g.skipped.empty());
    ASSERT_EQ(g.runs.size(), 2u);
    for (const trig::RunResult& written : {finished, left}) {
        SCOPED_TRACE(written.student);
        const auto read = std::find_if(g.runs.begin(), g.runs.end(),
                                       [&](const classreg::Run& r) { return r.student == written.student; });
        ASSERT_NE(read, g.runs.end());
        EXPECT_EQ(read->exercise, written.exercise);
        EXPECT_EQ(read->record, written.record);
        EXPECT_EQ(read->finished, written.finished);
        EXPECT_EQ(read->stage, written.stage);
        EXPECT_EQ(read->started.utc, written.started);
        EXPECT_EQ(read->ended.utc, written.ended);
        EXPECT_EQ(trig::iso(read->started), trig::isoLocalTime(written.started));
        EXPECT_EQ(read->mistakes, written.mistakes);
        for (int k = 0; k < 5; ++k) {
            if (written.stageSeconds[k]) EXPECT_NEAR(read->seconds[k], *written.stageSeconds[k], 0.051);
            else EXPECT_TRUE(std::isnan(read->seconds[k]));
        }
        EXPECT_EQ(read->variants, written.variants);
        EXPECT_EQ(read->host, written.host);
        EXPECT_EQ(read->login, written.login);
        EXPECT_EQ(read->version, written.programVersion);
    }
}

TEST_F(Folders, AMissingFolderIsToldAndTheOthersAreRead)
{
    write("a/1.json", resultText("A", "JK/D"));
    // The missing folder comes first, so the test would fail if gather() gave up there. It is told
    // apart from the skipped entries, in a list of its own.
    const Gathered g = gather({root / "missing", root / "a"});
    ASSERT_EQ(g.unreadableFolders.size(), 1u);
    EXPECT_EQ(g.unreadableFolders[0].file, (root / "missing").string());
    EXPECT_EQ(g.runs.size(), 1u);
}

TEST_F(Folders, DeepTreesStopAtTheDepthLimit)
{
    fs::path deep = root;
    // From 0 to kMaxFolderDepth + 1 inclusive makes kMaxFolderDepth + 2 nested folders, enough to
    // put x.json beyond the limit, while y.json lies just one folder down.
    for (int i = 0; i <= kMaxFolderDepth + 1; ++i) deep /= "d";
    fs::create_directories(deep);
    std::ofstream(deep / "x.json") << resultText("Deep", "JK/D");
    std::ofstream(root / "d" / "y.json") << resultText("Shallow", "JK/D");
    const Gathered g = gather({root});
    ASSERT_EQ(g.runs.size(), 1u);
    EXPECT_EQ(g.runs[0].student, "Shallow");
    // One entry for the whole branch: the walk stops at the folder that is too deep and lists
    // nothing of what lies below it.
    ASSERT_EQ(g.skipped.size(), 1u);
    EXPECT_EQ(g.skipped[0].reason, "папка вложена слишком глубоко");
}

// A file's size, its folder's depth, its JSON's nesting, a report's
// counts: the last value each limit allows is read, the next one is not.
TEST_F(Folders, EachLimitTakesItsLastValueAndRefusesTheNext)
{
    const auto padded = [](std::string text, std::size_t size) { return text + std::string(size - text.size(), ' '); };
    // A result whose innermost array or object is at `depth`.
    const auto nested = [](int depth, bool arrays) {
        std::string text = resultText("Nested", "JK/D");
        text.pop_back();  // the closing brace; the result object is the first level
        text += ",\"comment\":";
        for (int level = 2; level < depth; ++level) text += arrays ? "[" : "{\"a\":";
        text += arrays ? "[]" : "{}";
        for (int level = 2; level < depth; ++level) text += arrays ? "]" : "}";
        return text + "}";
    };
    const auto folders = [](int levels) {
        std::string path;
        for (int i = 0; i < levels; ++i) path += "d/";
        return path;
    };
    const auto report = [](const std::string& count) {
        return trig::utf8ToCp1251("Студент: Петров\r\nКоличество допущенных ошибок  при заполнении:\r\n"
                                  "ПТП базового триггера: " + count +
                                  "\r\nМП базового триггера: 0\r\nКТП: 0\r\nкарт Карно: 2\r\n");
    };
    struct Case {
        const char* what;
        std::string file;     // below the folder read
        std::string text;
        std::string skipped;  // what is listed as skipped; nothing: the run is read
        const char* reason;   // its start
    };
    const Case cases[] = {
        {"a result of the largest size", "r.json", padded(resultText("A", "JK/D"), trig::kMaxResultBytes), "", ""},
        {"a result a byte larger", "r.json", padded(resultText("A", "JK/D"), trig::kMaxResultBytes + 1), "r.json",
         "слишком большой для файла результата"},
        {"a report of the largest size", "Report.txt", std::string(trig::kMaxReportBytes, 'x'), "Report.txt",
         "не отчёт программы: меньше шести строк"},
        {"a report a byte larger", "Report.txt", std::string(trig::kMaxReportBytes + 1, 'x'), "Report.txt",
         "слишком большой для Report.txt"},
        {"a result in the deepest folder read", folders(kMaxFolderDepth) + "r.json", resultText("A", "JK/D"), "", ""},
        {"a result a folder deeper", folders(kMaxFolderDepth + 1) + "r.json", resultText("A", "JK/D"),
         folders(kMaxFolderDepth + 1).substr(0, 2 * kMaxFolderDepth + 1), "папка вложена слишком глубоко"},
        {"arrays nested to the limit", "r.json", nested(trig::json::kMaxDepth, true), "", ""},
        {"objects nested to the limit", "r.json", nested(trig::json::kMaxDepth, false), "", ""},
        {"arrays nested a level deeper", "r.json", nested(trig::json::kMaxDepth + 1, true), "r.json",
         "повреждён: не JSON: слишком глубокая вложенность"},
        {"objects nested a level deeper", "r.json", nested(trig::json::kMaxDepth + 1, false), "r.json",
         "повреждён: не JSON: слишком глубокая вложенность"},
        {"a report count of seven digits", "Report.txt", report("9999999"), "", ""},
        {"a report count of eight digits", "Report.txt", report("10000000"), "Report.txt",
         "не отчёт программы: строка 3"},
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path read = root / std::to_string(++folder);
        write(read / c.file, c.text);
        const Gathered g = gather({read});
        if (c.skipped.empty()) {
            EXPECT_EQ(g.runs.size(), 1u);
            for (const Skipped& s : g.skipped) ADD_FAILURE() << s.file << ": " << s.reason;
            continue;
        }
        EXPECT_TRUE(g.runs.empty());
        ASSERT_EQ(g.skipped.size(), 1u);
        EXPECT_EQ(g.skipped[0].file, testsupport::shown(read / c.skipped));
        EXPECT_EQ(g.skipped[0].reason.rfind(c.reason, 0), 0u) << g.skipped[0].reason;
    }
}

#ifndef _WIN32
// Nothing but a regular file is opened, a link to one included: a pipe's
// open is seen by inotify (an O_PATH look is not an open).
TEST_F(Folders, OnlyRegularFilesAreOpened)
{
    ASSERT_EQ(::mkfifo((root / "pipe.json").c_str(), 0644), 0);
    fs::create_symlink(root / "pipe.json", root / "linked.json");
    ASSERT_EQ(::mkfifo((root / "Report.txt").c_str(), 0644), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, (root / "pipe.json").c_str(), IN_OPEN), 0);
    ASSERT_GE(::inotify_add_watch(watch, (root / "Report.txt").c_str(), IN_OPEN), 0);
    const Gathered g = gather({root});
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "a pipe was opened";
    ::close(watch);
    EXPECT_EQ(reasons(g), (std::map<std::string, std::string>{
                              {"Report.txt", "не обычный файл"},
                              {"linked.json", "не обычный файл"},
                              {"pipe.json", "не обычный файл"},
                          }));
}

// A link is followed only to what lies inside the folders given: a link
// out of them, to the whole machine too, is listed and not followed.
TEST_F(Folders, LinksAreFollowedOnlyInsideTheFoldersGiven)
{
    const fs::path outside = root.string() + "-outside";
    fs::remove_all(outside);
    fs::create_directories(outside / "other");
    std::ofstream(outside / "other/1.json") << resultText("Чужой", "JK/D");
    std::ofstream(outside / "2.json") << resultText("Чужой файл", "JK/D");
    write("drop/3.json", resultText("Свой", "JK/D"));
    write("kept/4.json", resultText("По ссылке", "JK/D"));
    fs::create_directory_symlink(outside / "other", root / "drop/other");
    fs::create_symlink(outside / "2.json", root / "drop/2.json");
    fs::create_directory_symlink("/", root / "drop/machine");
    fs::create_symlink("/dev/zero", root / "drop/zero.json");
    fs::create_directory_symlink(root / "kept", root / "drop/kept");
    const Gathered g = gather({root / "drop"});
    fs::remove_all(outside);
    std::vector<std::string> students;
    for (const classreg::Run& r : g.runs) students.push_back(r.student);
    std::sort(students.begin(), students.end());
    EXPECT_EQ(students, (std::vector<std::string>{"Свой"}));
    std::map<std::string, std::string> r;
    for (const Skipped& sk : g.skipped) r[fs::path(sk.file).lexically_relative(root / "drop").string()] = sk.reason;
    const std::string out = "ссылка ведёт за пределы заданных папок: не прочитана";
    EXPECT_EQ(r, (std::map<std::string, std::string>{
                     {"2.json", out}, {"kept", out}, {"machine", out}, {"other", out}, {"zero.json", out}}));
    // Given itself, the folder a link leads to is read.
    EXPECT_EQ(gather({root / "drop", root / "kept"}).runs.size(), 2u);
}

// Working directories as the launcher fills them: links to the
// installation's files and language folders, a class's catalogue that is
// gone. Gathering the homes passes them over without a word.
TEST_F(Folders, TheInstallationsOwnLinksArePassedOver)
{
    const fs::path share = root.string() + "-share";
    fs::remove_all(share);
    fs::create_directories(share / "en");
    std::ofstream(share / "TriggersInf.dat") << "catalogue";
    std::ofstream(share / "en/HelpPTP.rtf") << "{\\rtf1}";
    std::ofstream(share / "Star.bmp") << "BM";
    for (const char* home : {"ivanov", "petrova"}) {
        const fs::path work = root / home / "trigger-trainer";
        fs::create_directories(work);
        fs::create_directory_symlink(share / "en", work / "en");
        fs::create_symlink(share / "TriggersInf.dat", work / "TriggersInf.dat");
        fs::create_symlink(share / "Star.bmp", work / "Star.bmp");
        fs::create_symlink(root / "gone-class/TriggerPTP.dat", work / "TriggerPTP.dat");
    }
    write("ivanov/trigger-trainer/Results/20261226T061502Z-0000000000000001.json", resultText("Иванов", "JK/D"));
    const Gathered g = gather({root});
    fs::remove_all(share);
    EXPECT_EQ(g.runs.size(), 1u);
    for (const Skipped& sk : g.skipped) ADD_FAILURE() << sk.file << ": " << sk.reason;
}

// A working directory's Report.txt and its own result file of the same run
// are one run; anything that tells them apart keeps both.
TEST_F(Folders, AReportBesideItsRunsResultIsNotASecondRun)
{
    const std::int64_t ended = 1798267270;  // resultText's end: 2026-12-26T09:41:10+03:00
    struct Case {
        const char* what;
        const char* folder;   // of the result file, in the working directory
        std::string report;   // its bytes
        std::int64_t written; // when the report was last changed
        std::size_t runs;
    };
    const auto report = [](const std::string& name, const std::string& mapsMistakes) {
        return trig::utf8ToCp1251("Студент: " + name +
                                  "\r\nКоличество допущенных ошибок  при заполнении:\r\n"
                                  "ПТП базового триггера: 0\r\nМП базового триггера: 2\r\nКТП: 1\r\nкарт Карно: " +
                                  mapsMistakes + "\r\n");
    };
    const Case cases[] = {
        {"the same run", "Results", report("Иванов", "0"), ended + 2, 1},
        {"the same run, its result in the outbox", "Outbox", report("Иванов", "0"), ended - 10, 1},
        {"written 11 s after", "Results", report("Иванов", "0"), ended + 11, 2},
        {"other counts", "Results", report("Иванов", "1"), ended, 2},
        {"another name", "Results", report("Петров", "0"), ended, 2},
        {"a result in another folder", "old", report("Иванов", "0"), ended, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path work = root / std::to_string(++n);
        write(work / c.folder / "20261226T061502Z-0000000000000001.json", resultText("Иванов", "JK/RS"));
        write(work / "Report.txt", c.report);
        const timeval times[2] = {{static_cast<time_t>(c.written), 0}, {static_cast<time_t>(c.written), 0}};
        ASSERT_EQ(::utimes((root / work / "Report.txt").c_str(), times), 0);
        const Gathered g = gather({root / work});
        EXPECT_EQ(g.runs.size(), c.runs);
        EXPECT_TRUE(g.skipped.empty());
        if (c.runs == 1 && !g.runs.empty()) EXPECT_EQ(g.runs[0].source, classreg::Run::Source::Result);
    }
}
#endif

// Windows names are UTF-16 and may hold no control character: only a
// POSIX name can be bytes that are not text.
#ifndef _WIN32
TEST_F(Folders, NamesThatAreNotTextAreShownSafely)
{
    write("bad\x1b[2Jname\xff.json", "{}");
    const Gathered g = gather({root});
    ASSERT_EQ(g.skipped.size(), 1u);
    EXPECT_EQ(g.skipped[0].file, (root / "bad\uFFFD[2Jname\uFFFD.json").string());
}
#endif

}  // namespace
