// SPDX-License-Identifier: GPL-3.0-or-later
// The lab checked as the program starts: what is wrong told in a message
// box before any window, the results then kept in the outbox; in a sound
// lab the outbox delivered into the results folder, and no box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <fstream>

#include "app/lab_start.h"
#include "core/results/outbox.h"
#include "tests/core/temp_dir.h"
#include "ui/testing/recording_dialogs.h"

namespace fs = std::filesystem;

namespace {

// Runs the start-up check against a temporary directory and looks at what it leaves behind: the
// recorded message boxes, the session's fields and the folders on disk. The fixture makes a
// working folder with a catalogue file in it and points the session there; setup() then describes
// a lab by a configuration text and a results variable. Where delivery matters, a test first puts
// a result in the outbox, then calls startInLab and checks where that result lies.
class LabStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::testing::application();
        fs::create_directories(work);
        std::ofstream(work / "TriggersInf.dat") << "catalogue";
        session.dir = work;
    }
    trig::LabSetup setup(const std::string& config, const std::string& variable = {}) const
    {
        trig::LabSetup s;
        // The path is only named and nothing is written there: the settings travel in configText,
        // and the path is what the message shows the administrator.
        s.configFile = dir / "trigger-trainer.conf";
        s.configText = config;
        s.resultsVariable = variable;
        s.workdir = work;
        return s;
    }
    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    fs::path work = dir / "work";
    gui::Session session;
    ui::testing::RecordingDialogs dialogs;
};

TEST_F(LabStart, TellsBeforeAnyWindowAndKeepsTheResults)
{
    // Starts as true so that a box that never comes fails the check too; the callback clears it
    // and sets it again if a top-level widget is visible at that moment.
    bool windowShown = true;
    dialogs.onMessage = [&](const QString&) {
        windowShown = false;
        for (QWidget* w : QApplication::topLevelWidgets()) windowShown = windowShown || w->isVisible();
    };
    const std::string quoted = "\"" + (dir / "share").string() + "\"";
    gui::startInLab(session, setup("results=" + quoted + "\n", quoted));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(dialogs.messages[0].toStdString(),
              "Настройка класса требует внимания администратора (файл настроек «" +
                  (dir / "trigger-trainer.conf").string() + "»):\r- строка 1: results=" + quoted +
                  ": значение в кавычках; кавычки не снимаются, уберите их\rРаботать можно: результат сохранится в "
                  "папке «Outbox» рабочей папки и будет передан в папку результатов при первом запуске после "
                  "исправления.");
    EXPECT_TRUE(session.keepResults);
    // The quoted value begins with a quote and not a slash, so taken as a relative path it would
    // have left a folder named by a lone quote here.
    EXPECT_FALSE(fs::exists(work / "\""));
}

TEST_F(LabStart, ASoundLabDeliversTheOutboxSilently)
{
    fs::create_directories(dir / "share");
    const fs::path kept = trig::keepInOutbox(work, "{}\n", 1798000000);
    gui::startInLab(session, setup("results=" + (dir / "share").string() + "\n", (dir / "share").string()));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(session.keepResults);
    EXPECT_EQ(session.results, (dir / "share").string());
    // The result keeps its file name on the way, and the next check shows that it was moved, not
    // copied.
    EXPECT_TRUE(fs::exists(dir / "share" / kept.filename()));
    EXPECT_FALSE(fs::exists(kept));
}

// Without a configured folder the default one is made for the delivery.
TEST_F(LabStart, TheDefaultFolderIsMadeForTheOutbox)
{
    const fs::path kept = trig::keepInOutbox(work, "{}\n", 1798000000);
    gui::startInLab(session, setup(""));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(fs::exists(work / "Results" / kept.filename()));
}

// A folder missing stays missing; the outbox waits for it.
TEST_F(LabStart, AMissingFolderIsToldAndNotMade)
{
    const fs::path kept = trig::keepInOutbox(work, "{}\n", 1798000000);
    const std::string gone = (dir / "gone").string();
    gui::startInLab(session, setup("results=" + gone + "\n", gone));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].toStdString().find("папки результатов «" + gone + "» нет; её создаёт администратор"),
              std::string::npos);
    EXPECT_TRUE(session.keepResults);
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
