// SPDX-License-Identifier: GPL-3.0-or-later
// Report.txt and the result file written through Windows' own calls onto
// drives that really fail: a full one, a read-only one, one whose folder is
// gone and a share that is not there. faults.sh makes them (a small tmpfs, a
// read-only bind mount, a removed folder, each a drive of the prefix) and
// names them in TRAINER_FAULT_*; run alone, every case fails.
#include <windows.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/exercise.h"
#include "core/files/error_cause.h"
#include "core/files/platform.h"
#include "core/records.h"
#include "core/results/report.h"
#include "core/results/result_file.h"
#include "translations/language.h"

namespace fs = std::filesystem;

namespace {

// Where the drive of a fault is: its root as faults.sh mapped it.
std::optional<fs::path> faultRoot(const char* variable)
{
    const std::optional<std::string> root = trig::platform::environment(variable);
    if (!root || root->empty()) return std::nullopt;
    return trig::platform::pathFromUtf8(*root);
}

// Every file of a folder with its bytes; empty where it cannot be listed.
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::ifstream in(it->path(), std::ios::binary);
        files[it->path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

std::string newReport()
{
    trig::ExerciseState s;
    s.StudentName = "Петров Пётр";
    s.MistakeCounters = {0, 1, 2, 3, 4};
    return trig::reportBytes(s);
}

std::string newResult()
{
    trig::RunResult r;
    r.student = "Петров Пётр";
    r.exercise = "JK/RS";
    r.record = 1;
    r.finished = true;
    r.stage = 5;
    r.started = 1798265000;
    r.ended = 1798265702;
    r.programVersion = "test";
    return trig::resultJson(r);
}

// The Russian words each code Windows gives for a fault is told by.
const std::map<DWORD, std::string> kWords = {
    {ERROR_DISK_FULL, "нет места на диске"},
    {ERROR_HANDLE_DISK_FULL, "нет места на диске"},
    {ERROR_WRITE_PROTECT, "диск доступен только для чтения"},
    {ERROR_ACCESS_DENIED, "нет прав на запись"},
    {ERROR_PATH_NOT_FOUND, "папка не найдена"},
    {ERROR_FILE_NOT_FOUND, "папка не найдена"},
    {ERROR_BAD_NETPATH, "папка не найдена"},
    {ERROR_BAD_NET_NAME, "папка не найдена"},
};

// A fault and the codes Windows may tell it by: a read-only medium is
// ERROR_WRITE_PROTECT on Windows, where a read-only share, and Wine for
// any read-only mount, say ERROR_ACCESS_DENIED.
struct Fault {
    const char* what;
    const char* drive;   // TRAINER_FAULT_<drive>: the drive's root
    const char* folder;  // under it
    bool oldFiles;       // an old Report.txt or result file is there
    std::vector<DWORD> codes;
};

const std::vector<DWORD> kFull = {ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL};
const std::vector<DWORD> kReadOnly = {ERROR_WRITE_PROTECT, ERROR_ACCESS_DENIED};
const std::vector<DWORD> kGone = {ERROR_PATH_NOT_FOUND, ERROR_FILE_NOT_FOUND};
const std::vector<DWORD> kNoShare = {ERROR_BAD_NETPATH, ERROR_BAD_NET_NAME, ERROR_PATH_NOT_FOUND,
                                     ERROR_FILE_NOT_FOUND};

const Fault kReportFaults[] = {
    {"a full disk", "FULL", "work", true, kFull},
    {"a read-only disk", "READONLY", "work", true, kReadOnly},
    {"a drive whose folder is gone", "GONE", "work", false, kGone},
    {"a share that is not there", "SHARE", "work", false, kNoShare},
};

const Fault kResultFaults[] = {
    {"a full disk", "FULL", "Results", true, kFull},
    {"a full disk, the folder made afresh", "FULL", "New results", false, kFull},
    {"a read-only disk", "READONLY", "Results", true, kReadOnly},
    {"a read-only disk, the folder missing", "READONLY", "New results", false, kReadOnly},
    {"a drive whose folder is gone", "GONE", "Results", false, kGone},
    {"a share that is not there", "SHARE", "Results", false, kNoShare},
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

class FaultTest : public testing::TestWithParam<Fault> {
protected:
    void SetUp() override
    {
        // The program's messages in Russian, the system's texts in the
        // prefix's language.
        ASSERT_TRUE(i18n::installLanguage("ru", app_));
        const std::optional<fs::path> root = faultRoot(("TRAINER_FAULT_" + std::string(GetParam().drive)).c_str());
        ASSERT_TRUE(root) << "TRAINER_FAULT_" << GetParam().drive << " is not set: run through faults.sh";
        folder_ = *root / GetParam().folder;
        before_ = filesIn(folder_);
        if (GetParam().oldFiles) {
            ASSERT_FALSE(before_.empty()) << folder_.string() << " holds no old file";
        } else {
            ASSERT_FALSE(fs::exists(folder_)) << folder_.string();
        }
    }

    // The code the message tells, one of the fault's, in its Russian words
    // and the system's text.
    std::optional<DWORD> toldAs(const std::string& message, const std::string& head) const
    {
        for (const DWORD code : GetParam().codes) {
            const std::string cause = trig::fileErrorCause(static_cast<int>(code));
            EXPECT_EQ(cause, kWords.at(code) + " (" + trig::platform::systemText(static_cast<int>(code), false) + ")");
            if (message == head + cause) return code;
        }
        return std::nullopt;
    }

    // Whatever failed, the folder is as it was: its old files byte for
    // byte, no temporary beside them, and a missing one not made.
    void expectUnchanged() const
    {
        EXPECT_EQ(filesIn(folder_), before_);
        if (!GetParam().oldFiles && std::string(GetParam().drive) != "FULL") {
            EXPECT_FALSE(fs::exists(folder_)) << folder_.string();
        }
    }

    int argc_ = 1;
    char name_[8] = "trainer";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication* app_ = QCoreApplication::instance() ? QCoreApplication::instance()
                                                          : new QCoreApplication(argc_, argv_);
    fs::path folder_;
    std::map<std::string, std::string> before_;
};

class ReportUnderFault : public FaultTest {};
class ResultFileUnderFault : public FaultTest {};

TEST_P(ReportUnderFault, IsToldAndTheOldReportKept)
{
    try {
        trig::writeReport(folder_, newReport());
        ADD_FAILURE() << "Report.txt was written";
    } catch (const trig::FileError& e) {
        EXPECT_EQ(e.file(), folder_ / "Report.txt");
        EXPECT_TRUE(toldAs(e.what(), "Файл \"Report.txt\": ")) << e.what();
    }
    expectUnchanged();
}

TEST_P(ResultFileUnderFault, IsToldAndNothingIsLeft)
{
    try {
        const fs::path written = trig::writeResultFile(folder_, newResult(), 1798265702);
        ADD_FAILURE() << "written: " << written.string();
    } catch (const trig::ResultError& e) {
        const std::optional<DWORD> code =
            toldAs(e.what(), "Не удалось сохранить результат в папке «" + folder_.string() + "»: ");
        EXPECT_TRUE(code) << e.what();
        if (code) {
            EXPECT_EQ(e.error(), static_cast<int>(*code));
        }
    }
    expectUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Faults, ReportUnderFault, testing::ValuesIn(kReportFaults));
INSTANTIATE_TEST_SUITE_P(Faults, ResultFileUnderFault, testing::ValuesIn(kResultFaults));

// The drives are what they claim: the full one has no room for a page and
// refuses a write, the read-only one refuses a new file.
TEST(FaultDrives, AreReallyFullAndReadOnly)
{
    const std::optional<fs::path> full = faultRoot("TRAINER_FAULT_FULL");
    const std::optional<fs::path> readOnly = faultRoot("TRAINER_FAULT_READONLY");
    ASSERT_TRUE(full && readOnly) << "run through faults.sh";
    ULARGE_INTEGER free{};
    ASSERT_TRUE(::GetDiskFreeSpaceExW((*full / "").c_str(), &free, nullptr, nullptr));
    EXPECT_LT(free.QuadPart, 4096u);
    const fs::path probe = *readOnly / "probe";
    const HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
}

}  // namespace
