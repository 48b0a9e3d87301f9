// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files read with a cap: the program's data files, a teacher's lists
// and the lab's configuration. What is no such file (a device, a pipe, a
// file far too large) is refused at once with its reason.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "core/records.h"
#include "core/settings.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* what;
    fs::path file;
    std::string reason;  // how the refusal starts; empty: read
};

std::vector<Case> cases(TempDir& dir, std::size_t limit, const std::string& tooLarge)
{
    dir.writeBytes("largest", std::vector<std::uint8_t>(limit, 'x'));
    dir.writeBytes("larger", std::vector<std::uint8_t>(limit + 1, 'x'));
    std::vector<Case> out = {
        {"the largest file", dir / "largest", ""},
        {"a byte larger", dir / "larger", tooLarge},
    };
#ifndef _WIN32
    // A pipe nobody writes would wait for ever; a device is opened never.
    EXPECT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "pipe", dir / "link to a pipe");
    out.push_back({"a pipe", dir / "pipe", "не обычный файл"});
    out.push_back({"a link to a pipe", dir / "link to a pipe", "не обычный файл"});
    out.push_back({"an endless device", "/dev/zero", "не обычный файл"});
#endif
    return out;
}

TEST(BoundedReading, WholeFilesAreCappedAndRegularOnly)
{
    TempDir dir;
    for (const Case& c : cases(dir, trig::kMaxReadBytes, "файл больше 1024 КБ: это не файл программы")) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(trig::readWholeFile(c.file).size(), trig::kMaxReadBytes);
            EXPECT_TRUE(c.reason.empty());
        } catch (const trig::FileError& e) {
            EXPECT_FALSE(c.reason.empty()) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.file.filename().string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(BoundedReading, TheConfigurationIsCappedRegularAndText)
{
    TempDir dir;
    std::vector<Case> all = cases(dir, trig::kMaxConfigBytes, "файл больше 64 КБ: это не файл настроек");
    dir.writeBytes("zero byte.conf", {'r', '=', '/', 'a', 0, 'b', '\n'});
    all.push_back({"a NUL byte", dir / "zero byte.conf", "в файле нулевой байт: это не текст"});
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        const trig::Expected<std::string> text = trig::readConfigText(c.file);
        if (c.reason.empty()) {
            ASSERT_TRUE(text) << text.error();
            EXPECT_EQ(text->size(), trig::kMaxConfigBytes);
        } else {
            ASSERT_FALSE(text);
            EXPECT_EQ(text.error().rfind(c.reason, 0), 0u) << text.error();
        }
    }
    // No file is no configuration, not a fault.
    const trig::Expected<std::string> none = trig::readConfigText(dir / "missing.conf");
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, "");
}

}  // namespace
