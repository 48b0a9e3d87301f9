// SPDX-License-Identifier: GPL-3.0-or-later
// A result that cannot be saved, told in the English interface: the
// message, the cause and the system's text all in English.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/error_cause.h"
#include "core/results/result_file.h"
#include "tests/core/temp_dir.h"
#include "tests/i18n/cyrillic.h"
#include "translations/language.h"

namespace fs = std::filesystem;

namespace {

class English : public testing::Test {
protected:
    void SetUp() override
    {
        std::setlocale(LC_ALL, "C");
        ASSERT_TRUE(i18n::installLanguage("en", app_));
    }
    void TearDown() override { i18n::installLanguage("ru", app_); }

    int argc_ = 1;
    char name_[8] = "trainer";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication* app_ = QCoreApplication::instance() ? QCoreApplication::instance()
                                                          : new QCoreApplication(argc_, argv_);
};

using testing_texts::hasCyrillic;

TEST_F(English, FileErrorCauses)
{
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "no space left on the disk (No space left on device)"},
        {EROFS, "the disk is read-only (Read-only file system)"},
        {EACCES, "no permission to write (Permission denied)"},
        {EPERM, "no permission to write (Operation not permitted)"},
        {EISDIR, "a folder stands where the file should be (Is a directory)"},
        {ENOENT, "folder not found (No such file or directory)"},
        {ENOTDIR, "folder not found (Not a directory)"},
        {EIO, "Input/output error"},
    };
    for (const auto& [err, text] : cases) EXPECT_EQ(trig::fileErrorCause(err), text) << err;
}

// A desktop set up in Russian: the process's locale gives the system's
// texts in Russian. In Russian they stand as the locale gives them; in
// English the C locale's are used. The locale is compiled into a scratch
// folder (localedef, and glibc's own Russian texts, from scripts/deps).
TEST_F(English, TheSystemsTextFollowsTheInterfaceNotTheLocale)
{
    TempDir locales;
    const std::string make = "localedef -i ru_RU -f UTF-8 '" + (locales / "ru_RU.UTF-8").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << "localedef could not compile ru_RU.UTF-8";
    ::setenv("LOCPATH", locales.path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr);

    const int errors[] = {ENOSPC, EACCES, ENOENT, EIO};
    std::vector<std::string> english;
    for (int err : errors) english.push_back(trig::fileErrorCause(err));
    ASSERT_TRUE(i18n::installLanguage("ru", app_));
    std::vector<std::string> russian;
    for (int err : errors) russian.push_back(trig::fileErrorCause(err));
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");

    const char* const inC[] = {"no space left on the disk (No space left on device)",
                               "no permission to write (Permission denied)",
                               "folder not found (No such file or directory)", "Input/output error"};
    for (std::size_t i = 0; i < std::size(errors); ++i) {
        EXPECT_EQ(english[i], inC[i]);
        // The locale was in force: Russian shows the system's Russian text.
        EXPECT_TRUE(hasCyrillic(russian[i].substr(russian[i].find('(') + 1))) << russian[i];
    }
}

TEST_F(English, AResultNotSavedIsToldWithTheFolderAndTheCause)
{
    struct Case {
        const char* what;
        int writeError;     // 0: write works
        bool fileInTheWay;  // a file where the folder should be
        const char* cause;
    };
    const Case cases[] = {
        {"a full disk", ENOSPC, false, "no space left on the disk (No space left on device)"},
        {"a file in the folder's place", 0, true, "folder not found (Not a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // A folder name of the student's own language stays as it is.
        const fs::path folder = dir / "Результаты";
        if (c.fileInTheWay) dir.writeBytes("Результаты", {'x'});
        trig::FileIo io;
        io.write = [&](int fd, const void* data, std::size_t size) -> ssize_t {
            if (c.writeError == 0) return ::write(fd, data, size);
            errno = c.writeError;
            return -1;
        };
        try {
            trig::writeResultFile(folder, "{}\n", 0, io);
            ADD_FAILURE() << "no error";
        } catch (const trig::ResultError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Could not save the result in the folder “" + folder.string() + "”: " + c.cause);
            EXPECT_EQ(e.error(), c.writeError ? c.writeError : ENOTDIR);
        }
    }
}

}  // namespace
