// SPDX-License-Identifier: GPL-3.0-or-later
// The lab's checks at a start: each fault of the configuration and of the
// folders it names found, with its line and path, and whether it keeps
// the run's result in the outbox; a sound lab gives none.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "core/lab_check.h"
#include "core/text.h"
#include "temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using Kind = trig::LabFinding::Kind;

namespace {

// "@" in a case's text stands for the test's own directory.
std::string at(std::string text, const fs::path& dir)
{
    for (std::size_t p; (p = text.find('@')) != std::string::npos;) text.replace(p, 1, dir.string());
    return text;
}

struct Expect {
    Kind kind;
    int line;
    const char* key;
    const char* path;  // "" where the finding names none
};

struct Case {
    const char* what;
    const char* config;      // nullptr: no configuration file
    const char* variable;    // TRIGGER_TRAINER_RESULTS, "" unset
    std::vector<Expect> found;
    bool kept;               // the result goes to the outbox
};

class LabCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "share");
        fs::create_directories(dir / "class");
        fs::create_directories(dir / "empty class");
        fs::create_directories(dir / "work");
        std::ofstream(dir / "class" / "TriggersInf.dat") << "catalogue";
        std::ofstream(dir / "work" / "TriggersInf.dat") << "catalogue";
    }
    trig::LabSetup setup(const char* config, const char* variable) const
    {
        trig::LabSetup s;
        s.configFile = dir / "trigger-trainer.conf";
        if (config) s.configText = at(config, dir.path());
        s.resultsVariable = at(variable, dir.path());
        s.workdir = dir / "work";
        return s;
    }
    TempDir dir;
};

TEST_F(LabCheck, FindsEachFault)
{
    const std::vector<Case> cases = {
        {"no configuration", nullptr, "", {}, false},
        {"a sound lab", "# lab 3\nresults = @/share\nclass=@/class\r\nlang=en\n", "", {}, false},
        {"the launcher's hand-over of results=", "results=@/share\n", "@/share", {}, false},
        {"quoted results", "results=\"@/share\"\n", "", {{Kind::Quoted, 1, "results", ""}}, true},
        {"quoted and handed over", "results='@/share'\n", "'@/share'", {{Kind::Quoted, 1, "results", ""}}, true},
        {"a typo of results", "result=@/share\n", "", {{Kind::UnknownKey, 1, "result", ""}}, true},
        {"an unknown key", "\nlang=en\nteacher=ivanova\n", "", {{Kind::UnknownKey, 3, "teacher", ""}}, true},
        {"a line without =", "results\n", "", {{Kind::NotASetting, 1, "results", ""}}, true},
        {"relative results", "results=share\n", "", {{Kind::Relative, 1, "results", ""}}, true},
        {"relative class", "class=class\n", "", {{Kind::Relative, 1, "class", ""}}, false},
        {"quoted class", "class=\"@/class\"\n", "", {{Kind::Quoted, 1, "class", ""}}, false},
        {"quoted lang", "lang=\"en\"\n", "", {{Kind::Quoted, 1, "lang", ""}}, false},
        {"results missing", "results=@/gone\n", "", {{Kind::ResultsMissing, 0, "results", "@/gone"}}, true},
        {"results a file", "results=@/work/TriggersInf.dat\n", "",
         {{Kind::ResultsMissing, 0, "results", "@/work/TriggersInf.dat"}}, true},
        {"the variable's folder missing", "results=@/share\n", "@/mine",
         {{Kind::ResultsMissing, 0, "results", "@/mine"}}, true},
        {"the last results line wins", "results=@/gone\nresults=@/share\n", "", {}, false},
        {"class missing", "class=@/no class\n", "", {{Kind::ClassMissing, 0, "class", "@/no class"}}, false},
        {"class without a catalogue", "class=@/empty class\n", "",
         {{Kind::ClassNoCatalogue, 0, "class", "@/empty class"}}, false},
        {"several, in order", "colour=red\nresults=\"x\"\nclass=@/no class\n", "",
         {{Kind::UnknownKey, 1, "colour", ""}, {Kind::Quoted, 2, "results", ""}, {Kind::ClassMissing, 0, "class", "@/no class"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<trig::LabFinding> found = trig::checkLab(setup(c.config, c.variable));
        ASSERT_EQ(found.size(), c.found.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_EQ(found[k].kind, c.found[k].kind) << k;
            EXPECT_EQ(found[k].line, c.found[k].line) << k;
            EXPECT_EQ(found[k].key, c.found[k].key) << k;
            EXPECT_EQ(found[k].path.string(), at(c.found[k].path, dir.path())) << k;
        }
        EXPECT_EQ(trig::resultsKept(found), c.kept);
        // Nothing is made or left by a check.
        EXPECT_FALSE(fs::exists(dir / "gone"));
        EXPECT_FALSE(fs::exists(dir / "mine"));
        std::size_t inShare = 0;
        for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator(dir / "share")) ++inShare;
        EXPECT_EQ(inShare, 0u);
    }
}

// A folder no file can be made in, through the seam: as root every
// folder is writable.
TEST_F(LabCheck, FindsAResultsFolderNotWritable)
{
    trig::FileIo io;
#ifndef _WIN32
    io.open = [](const char*, int, mode_t) {
        errno = EACCES;
        return -1;
    };
#else
    io.open = [](const wchar_t*, unsigned long, unsigned long, unsigned long, unsigned long) -> trig::File {
        ::SetLastError(5);  // ERROR_ACCESS_DENIED
        return reinterpret_cast<trig::File>(-1);
    };
#endif
    const std::vector<trig::LabFinding> found = trig::checkLab(setup("results=@/share\n", ""), io);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, Kind::ResultsUnwritable);
    EXPECT_EQ(found[0].path, dir / "share");
    EXPECT_TRUE(found[0].keepsResults());
    const std::string line = trig::labFindingText(found[0]);
    EXPECT_EQ(line.rfind("в папку результатов «" + at("@/share", dir.path()) + "» нельзя записать: нет прав на запись", 0), 0u)
        << line;
}

#ifndef _WIN32
// A link into a class directory that is gone (links need POSIX here).
TEST_F(LabCheck, NamesTheCatalogueWhereItIs)
{
    fs::remove(dir / "work" / "TriggersInf.dat");
    fs::create_directory_symlink(dir / "gone", dir / "work" / "TriggersInf.dat");
    const std::vector<trig::LabFinding> found = trig::checkLab(setup(nullptr, ""));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, Kind::CatalogueUnreadable);
    // The link's target, not the bare name in the working directory.
    EXPECT_EQ(found[0].path, fs::weakly_canonical(dir / "gone"));
    EXPECT_FALSE(found[0].keepsResults());
}
#endif

TEST_F(LabCheck, TheMessageSaysWhereTheResultGoes)
{
    const std::vector<trig::LabFinding> found = trig::checkLab(setup("result=/srv/results\nclass=@/no class\n", ""));
    const std::string text = trig::labMessage(found, dir / "trigger-trainer.conf");
    EXPECT_EQ(text, "Настройка класса требует внимания администратора (файл настроек «" +
                        (dir / "trigger-trainer.conf").string() +
                        "»):\n- строка 1: неизвестный ключ «result» (известны results, class и lang)\n"
                        "- папки группы «" +
                        at("@/no class", dir.path()) +
                        "» нет; упражнения взяты из установленного каталога\n"
                        "Работать можно: результат сохранится в папке «Outbox» рабочей папки и будет передан в "
                        "папку результатов при первом запуске после исправления.");
    // Without a finding that keeps results, no word of the outbox.
    const std::string classOnly = trig::labMessage(trig::checkLab(setup("class=@/no class\n", "")), "c");
    EXPECT_EQ(classOnly.find("Outbox"), std::string::npos);
}

#ifndef _WIN32
// Folders a student may not enter or write, as a student meets them: the
// checks run in a child as nobody where the test runs as root (a root
// passes every right), else as the user itself. Each finding's kind is
// the child's exit status.
TEST_F(LabCheck, FindsFoldersAStudentHasNoRightTo)
{
    fs::create_directories(dir / "locked class");
    std::ofstream(dir / "locked class" / "TriggersInf.dat") << "catalogue";
    ::chmod((dir / "locked class").c_str(), 0700);
    ::chmod((dir / "share").c_str(), 0755);
    if (::geteuid() != 0) {
        ::chmod((dir / "locked class").c_str(), 0);
        ::chmod((dir / "share").c_str(), 0555);
    }
    ::chmod(dir.path().c_str(), 0755);
    ::chmod((dir / "work").c_str(), 0755);
    ::chmod((dir / "work" / "TriggersInf.dat").c_str(), 0644);
    struct Denied {
        const char* config;
        Kind kind;
        const char* path;
    };
    for (const Denied& d : {Denied{"class=@/locked class\n", Kind::ClassUnreadable, "@/locked class"},
                            Denied{"results=@/share\n", Kind::ResultsUnwritable, "@/share"}}) {
        SCOPED_TRACE(d.config);
        const trig::LabSetup s = setup(d.config, "");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
            const std::vector<trig::LabFinding> found = trig::checkLab(s);
            if (found.size() != 1) ::_exit(101);
            if (found[0].path.string() != at(d.path, dir.path())) ::_exit(102);
            if (found[0].error != EACCES) ::_exit(103);
            ::_exit(static_cast<int>(found[0].kind));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(d.kind));
    }
}
#endif

}  // namespace
