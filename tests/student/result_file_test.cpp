// SPDX-License-Identifier: GPL-3.0-or-later
// The result file a run leaves, at the real windows: after the optimal
// claim, after leaving early by the exit button or the window's frame,
// none where no tile was clicked; and its error told after the report's.
#include <gtest/gtest.h>

#include <QTest>

#include <clocale>
#include <fstream>
#include <map>
#include <regex>

#include "classroom.h"
#include "core/files/platform.h"
#include "core/records.h"
#include "ui/controls.h"
#include "ui/pagecontrol.h"
#include "workbook/analiz.h"
#include "workbook/results/run_record.h"

namespace fs = std::filesystem;

namespace {

const fs::path kWork = TRAINER_WORKDIR;
const QString kName = QStringLiteral("Сидорова Мария");

// A missing folder counts as an empty one, because directory_iterator would throw on it. Tests
// that want no file therefore pass whether or not the folder was made.
std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) out.push_back(e.path());
    return out;
}

// The result file's fields, one "key": value per line as the program
// writes them, the values as written.
std::map<std::string, std::string> fieldsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::map<std::string, std::string> fields;
    // The lazy group stops before an optional comma, so a line with "stage": 5, yields 5, and the
    // last field matches without a comma. Quotes around string values are kept, which is why the
    // tests compare with escaped quotes.
    static const std::regex line("  \"([a-z_]+)\": (.*?),?\n");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        fields[(*it)[1]] = (*it)[2];
    EXPECT_EQ(text.substr(0, 2), "{\n");
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    return fields;
}

// "[61.2, null, ...]" -> which stages hold a time.
std::vector<bool> timedStages(const std::string& list)
{
    std::vector<bool> out;
    // A time needs a digit after the point: "[61.2, null]" gives {true, false}, while a bare 61
    // gives no element, so the vector's length would differ from the expected five.
    static const std::regex item("(null|[0-9]+\\.[0-9])");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1] != "null");
    return out;
}

const std::regex kTime("\"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}\"");

class ResultFile : public ::testing::Test {
protected:
    void SetUp() override { ui::testing::application(); }
    static int record(const char* name) { return solver::recordNamed(kWork, name); }
    static fs::path results(const student::Classroom& c) { return c.session.dir / "Results"; }

    // The one result file of the folder, read.
    static std::map<std::string, std::string> onlyResult(const fs::path& folder)
    {
        const std::vector<fs::path> files = filesIn(folder);
        EXPECT_EQ(files.size(), 1u);
        // A function that returns a value cannot use ASSERT_EQ, so the count is tested again
        // before files[0] is touched. With the empty map returned, a lookup gives an empty string
        // and a check such as that of "stage" fails as well.
        if (files.size() != 1) return {};
        EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                                     std::regex("[0-9]{8}T[0-9]{6}Z-[0-9a-f]{16}\\.json")))
            << files[0];
        return fieldsOf(files[0]);
    }
};

TEST_F(ResultFile, AFinishedRunWritesOneAfterTheReport)
{
    student::Classroom c(kWork, record("JK / RS"));
    c.solveWithSlips(kName);
    ASSERT_TRUE(c.dialogs.errors.empty()) << c.dialogs.errors[0].toStdString();
    ASSERT_TRUE(fs::exists(c.session.dir / "Report.txt"));
    // Not const, since operator[] adds an empty string for an absent key; a comparison with an
    // expected value then fails instead of throwing.
    std::map<std::string, std::string> f = onlyResult(results(c));
    EXPECT_EQ(f["format"], "\"trigger-trainer-result\"");
    EXPECT_EQ(f["format_version"], "1");
    EXPECT_EQ(f["student"], "\"Сидорова Мария\"");
    EXPECT_EQ(f["exercise"], "\"JK/RS\"");
    // Records are numbered from 0 in the solution and from 1 in the file.
    EXPECT_EQ(f["record"], std::to_string(c.solution.record + 1));
    EXPECT_EQ(f["finished"], "true");
    EXPECT_EQ(f["stage"], "5");
    EXPECT_TRUE(std::regex_match(f["started"], kTime)) << f["started"];
    EXPECT_TRUE(std::regex_match(f["ended"], kTime)) << f["ended"];
    // Comparing as text gives time order because the fields have a fixed width, provided both
    // carry the same offset. Equal is allowed: the resolution is one second.
    EXPECT_LE(f["started"], f["ended"]);
    EXPECT_EQ(f["mistakes"], "[1, 1, 1, 1]");
    EXPECT_EQ(timedStages(f["stage_seconds"]), std::vector<bool>(5, true)) << f["stage_seconds"];
    // CurrentVariant runs one ahead of the count in the file. The check against "0" below makes
    // sure a finished run has counted at least one variant.
    EXPECT_EQ(f["variants"], std::to_string(c.session.state.CurrentVariant - 1));
    EXPECT_NE(f["variants"], "0");
    EXPECT_EQ(f["program_version"], "\"" + trig::programVersion() + "\"");
    EXPECT_NE(f["host"], "\"\"");
    EXPECT_NE(f["login"], "\"\"");

    // Closing the window after the results adds nothing.
    c.workbook().close();
    EXPECT_EQ(filesIn(results(c)).size(), 1u);
}

TEST_F(ResultFile, LeavingEarlyWritesTheStageReached)
{
    struct Case {
        const char* what;
        int accepted;        // stages accepted before leaving
        bool byExitButton;   // else the window's frame
        const char* mistakes;
        // The stage being left has its time too: accepted = 3 leaves in the fourth stage, so the
        // file's stage is accepted + 1 and four entries are true.
        std::vector<bool> timed;
    };
    const Case cases[] = {
        {"the exit button in stage 1", 0, true, "[0, 0, 0, 0]", {true, false, false, false, false}},
        {"the window closed in stage 2", 1, false, "[1, 0, 0, 0]", {true, true, false, false, false}},
        {"the window closed in stage 4", 3, false, "[1, 1, 1, 0]", {true, true, true, true, false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        student::Classroom c(kWork, record("JK / D"));
        c.start(kName);
        c.chooseTile();
        // The stages are cumulative: 3 runs all of these calls. Each makes one slip before it is
        // accepted, hence [1, 1, 1, 0] for that case.
        if (k.accepted >= 1) c.fullTable();
        if (k.accepted >= 2) c.matrix();
        if (k.accepted >= 3) c.codedTable();
        if (k.byExitButton) QTest::mouseClick(c.workbook().BitBtn7, Qt::LeftButton);
        else c.workbook().close();
        EXPECT_FALSE(c.workbook().isVisible());
        EXPECT_TRUE(c.dialogs.errors.empty());
        std::map<std::string, std::string> f = onlyResult(results(c));
        EXPECT_EQ(f["exercise"], "\"JK/D\"");
        EXPECT_EQ(f["finished"], "false");
        EXPECT_EQ(f["stage"], std::to_string(k.accepted + 1));
        EXPECT_EQ(f["mistakes"], k.mistakes);
        EXPECT_EQ(timedStages(f["stage_seconds"]), k.timed) << f["stage_seconds"];
        EXPECT_EQ(f["variants"], "0");
        EXPECT_FALSE(fs::exists(c.session.dir / "Report.txt"));
    }
}

TEST_F(ResultFile, NoneWhereNoTileWasClicked)
{
    student::Classroom c(kWork, record("JK / D"));
    c.start(kName);
    c.selectionWindow().close();
    c.workbook().close();
    EXPECT_TRUE(filesIn(results(c)).empty());
}

TEST_F(ResultFile, TheConfiguredFolderIsUsed)
{
    student::Classroom c(kWork, record("JK / D"));
    const fs::path folder = c.session.dir / "share" / "class 9";
    fs::create_directories(folder);
    c.session.results = folder.string();
    c.start(kName);
    c.chooseTile();
    c.workbook().close();
    EXPECT_EQ(onlyResult(folder)["stage"], "1");
    EXPECT_FALSE(fs::exists(results(c)));
}

// A configured folder that is not there (a share not mounted) is not made,
// by a student's run least of all: the result waits in the outbox and the
// student is told where, with the cause.
TEST_F(ResultFile, AConfiguredFolderMissingSendsItToTheOutbox)
{
    student::Classroom c(kWork, record("JK / D"));
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, "C");
#endif
    const fs::path folder = c.session.dir / "share" / "class 9";
    c.session.results = folder.string();
    c.start(kName);
    c.chooseTile();
    c.workbook().close();
    EXPECT_FALSE(fs::exists(c.session.dir / "share"));
    EXPECT_FALSE(fs::exists(results(c)));
    EXPECT_EQ(onlyResult(c.session.dir / "Outbox")["stage"], "1");
    EXPECT_TRUE(c.dialogs.errors.empty());
    ASSERT_FALSE(c.dialogs.messages.empty());
    const std::string told = c.dialogs.messages.back().toStdString();
    EXPECT_EQ(told.rfind("Не удалось сохранить результат в папке «" + folder.string() + "»: папка не найдена", 0), 0u)
        << told;
    const std::string outbox = fs::absolute(c.session.dir / "Outbox").lexically_normal().string();
    EXPECT_NE(told.find("\rРезультат сохранён в папке «" + outbox +
                        "» и будет передан в папку результатов при следующем запуске."),
              std::string::npos)
        << told;
}

// The lab's check found the results folder wrong: straight to the outbox,
// and the folder named is not touched.
TEST_F(ResultFile, KeptResultsGoStraightToTheOutbox)
{
    student::Classroom c(kWork, record("JK / D"));
    const fs::path folder = c.session.dir / "share";
    fs::create_directories(folder);
    c.session.results = folder.string();
    c.session.keepResults = true;
    c.start(kName);
    c.chooseTile();
    c.workbook().close();
    EXPECT_TRUE(filesIn(folder).empty());
    EXPECT_EQ(onlyResult(c.session.dir / "Outbox")["stage"], "1");
    ASSERT_FALSE(c.dialogs.messages.empty());
    EXPECT_EQ(c.dialogs.messages.back().toStdString().rfind("Результат сохранён в папке «", 0), 0u);
}

// Neither file can be written: the report's error first, then the result's
// (kept in the outbox, so told as a message); the results page as it is
// without them.
TEST_F(ResultFile, ItsErrorIsToldAfterTheReports)
{
    student::Classroom c(kWork, record("JK / D"));
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, "C");
#endif
    fs::create_directory(c.session.dir / "Report.txt");
    std::ofstream(results(c)) << "a file where the folder should be";
    c.solveWithSlips(kName);
    ASSERT_EQ(c.dialogs.errors.size(), 1u);
    ASSERT_FALSE(c.dialogs.messages.empty());
    const std::size_t messages = c.dialogs.messages.size();
    EXPECT_TRUE(c.dialogs.errors[0].startsWith(QStringLiteral("Файл \"Report.txt\": на месте файла находится папка")))
        << c.dialogs.errors[0].toStdString();
#ifndef _WIN32
    EXPECT_EQ(c.dialogs.messages.back().toStdString().rfind(
                  "Не удалось сохранить результат в папке «" + results(c).string() +
                  "»: папка не найдена (Not a directory)\r", 0), 0u) << c.dialogs.messages.back().toStdString();
#else
    // Windows' own words for a file where a folder of the path is meant;
    // the folder as the message names it, with Windows' separators.
    EXPECT_EQ(c.dialogs.messages.back().toStdString().rfind(
                  "Не удалось сохранить результат в папке «" + results(c).lexically_normal().string() +
                  "»: папка не найдена (" +
                  trig::platform::systemText(trig::platform::errorOf(trig::platform::Fault::NotFolder), false) +
                  ")\r", 0), 0u) << c.dialogs.messages.back().toStdString();
#endif
    EXPECT_TRUE(c.resultsInFront());
    const std::array<QString, 4> one = {"1", "1", "1", "1"};
    EXPECT_EQ(c.resultCounts(), one);
    EXPECT_EQ(filesIn(c.session.dir / "Outbox").size(), 1u);
    // Leaving afterwards tries nothing more.
    c.workbook().close();
    EXPECT_EQ(c.dialogs.errors.size(), 1u);
    EXPECT_EQ(c.dialogs.messages.size(), messages);
    EXPECT_EQ(filesIn(c.session.dir / "Outbox").size(), 1u);
}

}  // namespace
