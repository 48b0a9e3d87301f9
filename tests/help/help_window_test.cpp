// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>

#include "core/records.h"
#include "core/text.h"
#include "help/help_topics.h"
#include "help/rtf.h"
#include "tests/i18n/cyrillic.h"
#include "translations/language.h"
#include "ui/testing/recording_dialogs.h"

namespace {

// Drives a TForm3 help window against RTF files that the tests write into a temporary directory of
// their own. A test writes topic files, sets state.HelpTopic and then loads the text in one of two
// ways. A direct FormActivate lets trig::FileError out to the test, while showing or activating
// the window leaves the failure as an entry in dialogs.errors. The window sees later changes to
// state, so one form can be switched from topic to topic. The derived fixture repeats the loading
// in English, where the files are read from the en folder under the same directory.
class HelpWindow : public ::testing::Test {
protected:
    // The random number keeps test processes that run side by side out of each other's files.
    // create_directories accepts a directory that already exists, so a repeated number raises no
    // error here.
    static std::filesystem::path freshDir()
    {
        std::random_device rd;
        auto d = std::filesystem::temp_directory_path() / ("trainer-help-" + std::to_string(rd()));
        std::filesystem::create_directories(d);
        return d;
    }
    // The body runs before the members are destroyed, so the files go while the form still exists.
    ~HelpWindow() override { std::filesystem::remove_all(dir); }

    // Writes topic `topic`'s file with `body` as its RTF text.
    void writeTopic(int topic, const std::string& body) const
    {
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // the form can read it. Binary mode keeps the bytes as given, and the header declares code
        // page 1251 for escapes such as \'d2.
        std::ofstream(dir / trig::helpTopicFile(topic), std::ios::binary)
            << "{\\rtf1\\ansi\\ansicpg1251 " << body << "}";
    }
    // Needs the viewer, so createControls, FormActivate or showHelp must have run first.
    QString shown() const { return form->RichEdit1->toPlainText(); }

    QApplication& app = ui::testing::application();  // before any widget
    std::filesystem::path dir = freshDir();
    trig::ExerciseState state;
    ui::testing::RecordingDialogs dialogs;
    // Declared last because it is built from state and dir; members are destroyed in reverse
    // order, so it also goes before them. std::in_place builds the widget inside the optional,
    // since a QWidget can be neither copied nor moved.
    std::optional<TForm3> form{std::in_place, state, dir};
};

TEST_F(HelpWindow, IsDesignedAsAnEmptyReadOnlyViewer)
{
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Помощь"));
    EXPECT_EQ(form->size(), QSize(570, 436));
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(240, 240, 240));

    form->createControls();
    QTextBrowser* viewer = form->RichEdit1;
    EXPECT_TRUE(viewer->isReadOnly());
    EXPECT_TRUE(viewer->document()->isEmpty());
    EXPECT_EQ(viewer->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(viewer->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Selected text must look the same when the window loses the activation, so the inactive
    // colours have to equal the active ones.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        EXPECT_EQ(viewer->palette().color(QPalette::Inactive, role), viewer->palette().color(QPalette::Active, role));

    form->showHelp();
    EXPECT_EQ(viewer->geometry(), form->rect());
}

TEST_F(HelpWindow, TheViewerIsMadeOnceWhenFirstNeeded)
{
    // Constructing the form alone makes no viewer.
    EXPECT_TRUE(form->findChildren<QTextBrowser*>().isEmpty());
    writeTopic(1, "PTP");
    state.HelpTopic = 1;
    form->showHelp();
    ASSERT_NE(form->RichEdit1, nullptr);
    QTextBrowser* const viewer = form->RichEdit1;
    // From here each call that can create the viewer runs once more. A second viewer would appear
    // in findChildren even if RichEdit1 still pointed to the first.
    form->FormActivate();
    form->hide();
    form->showHelp();
    form->createControls();
    EXPECT_EQ(form->findChildren<QTextBrowser*>(), QList<QTextBrowser*>{viewer});
    EXPECT_EQ(form->RichEdit1, viewer);
    EXPECT_EQ(shown(), QStringLiteral("PTP"));
    EXPECT_EQ(viewer->geometry(), form->rect());
}

TEST_F(HelpWindow, EachTopicLoadsItsFile)
{
    // The names are spelled out instead of taken from helpTopicFile, so the mapping itself is
    // tested. Topics count from 1, hence the index topic - 1.
    const char* files[] = {"HelpPTP.rtf",  "HelpMP.rtf",       "HelpCTP.rtf",   "HelpCrn.rtf",
                           "HelpEdit.rtf", "HelpFunction.rtf", "HelpMethod.rtf"};
    for (int topic = 1; topic <= 7; ++topic) {
        // The four escapes are the Windows-1251 bytes of "Тема". The space after the last one is
        // text, because a hex escape takes no delimiter, so topic 4 reads "Тема 4".
        std::ofstream(dir / files[topic - 1], std::ios::binary)
            << "{\\rtf1\\ansi\\ansicpg1251 \\'d2\\'e5\\'ec\\'e0 " << topic << "}";
    }
    // Out of numeric order, so that a load which merely stepped to the next file would not pass.
    for (int topic : {4, 1, 7, 6, 2, 5, 3}) {
        state.HelpTopic = topic;
        form->FormActivate();
        EXPECT_EQ(shown(), QString::fromUtf8("Тема ") + QString::number(topic)) << files[topic - 1];
    }
}

TEST_F(HelpWindow, ActivationReloadsTheFileAndShowsItFromTheTop)
{
    std::string lines;
    // 200 paragraphs in a window 436 pixels high would leave about two pixels a line, so the text
    // has to scroll.
    for (int i = 0; i < 200; ++i) lines += "line " + std::to_string(i) + "\\par ";
    writeTopic(1, lines);
    state.HelpTopic = 1;
    form->showHelp();
    form->FormActivate();
    QScrollBar* bar = form->RichEdit1->verticalScrollBar();
    // Without a scroll range the later check for position 0 would pass whatever the reload did.
    ASSERT_GT(bar->maximum(), 0);
    // The cursor and the scroll bar are both taken to the end, because the reload must bring back
    // each of them.
    form->RichEdit1->moveCursor(QTextCursor::End);
    bar->setValue(bar->maximum());

    // Same topic, new content: a form that skipped the load because the topic had not changed
    // would still show the old text.
    writeTopic(1, lines + "changed");
    form->FormActivate();
    EXPECT_TRUE(shown().endsWith("changed"));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(form->RichEdit1->textCursor().position(), 0);
}

TEST_F(HelpWindow, OtherTopicsChangeNothing)
{
    writeTopic(2, "matrix");
    // 0 and 8 lie just outside the valid range 1 to 7. With nothing loaded yet the viewer stays
    // empty, and no exception may come out.
    for (int topic : {0, -1, 8}) {
        state.HelpTopic = topic;
        form->FormActivate();
        EXPECT_TRUE(form->RichEdit1->document()->isEmpty()) << topic;
    }
    // Now with a text loaded: an unknown topic must neither clear nor replace it.
    state.HelpTopic = 2;
    form->FormActivate();
    for (int topic : {0, 8}) {
        state.HelpTopic = topic;
        form->FormActivate();
        EXPECT_EQ(shown(), "matrix") << topic;
    }
}

TEST_F(HelpWindow, MissingFileThrowsAndKeepsTheText)
{
    writeTopic(1, "table");
    state.HelpTopic = 1;
    form->FormActivate();
    state.HelpTopic = 3;
    // Caught by hand instead of with EXPECT_THROW, because the path carried by the exception is
    // checked as well.
    try {
        form->FormActivate();
        FAIL() << "no FileError";
    } catch (const trig::FileError& e) {
        EXPECT_EQ(e.file(), dir / "HelpCTP.rtf");
    }
    EXPECT_EQ(shown(), "table");

    // A directory in the file's place is unreadable too.
    std::filesystem::create_directory(dir / "HelpCTP.rtf");
    EXPECT_THROW(form->FormActivate(), trig::FileError);
    EXPECT_EQ(shown(), "table");
}

// The window as the workbook uses it: F1 sets the topic and shows the help,
// whose activation loads the text.
TEST_F(HelpWindow, ShowingTheHelpActivatesItAndSwitchesTopics)
{
    writeTopic(1, "table");
    writeTopic(2, "matrix");
    QWidget workbook;
    workbook.show();
    QApplication::setActiveWindow(&workbook);

    state.HelpTopic = 1;
    form->showHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(shown(), "table");

    // Back to the workbook, F1 in the matrix grid.
    workbook.activateWindow();
    // The help window must really lose the activation first; otherwise showing it again would be
    // no change of activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&workbook));
    state.HelpTopic = 2;
    form->showHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    EXPECT_EQ(shown(), "matrix");
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(HelpWindow, EscClosesTheHelpAndGoesBackToTheWindowItWasAskedFrom)
{
    writeTopic(1, "table");
    QWidget workbook;
    workbook.show();
    QApplication::setActiveWindow(&workbook);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&workbook));

    state.HelpTopic = 1;
    form->showHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    QTest::keyClick(form->RichEdit1, Qt::Key_PageDown);  // reading keys leave it open
    EXPECT_TRUE(form->isVisible());
    // The key goes to the viewer, not to the form, so this also checks that Esc pressed in the
    // text reaches the window.
    QTest::keyClick(form->RichEdit1, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&workbook));

    // F1 again: the same window, the text from the top.
    form->showHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    EXPECT_EQ(shown(), "table");
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(HelpWindow, ActivationWithAMissingFileShowsTheError)
{
    writeTopic(1, "table");
    state.HelpTopic = 1;
    form->FormActivate();
    state.HelpTopic = 4;
    // The load fails during activation, yet nothing is thrown here: the error goes to the dialogs
    // and the window stays open with its earlier text.
    form->showHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].contains("HelpCrn.rtf")) << dialogs.errors[0].toStdString();
    EXPECT_EQ(shown(), "table");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(HelpWindow, ClosingTheErrorBoxDoesNotReloadTheMissingFileAgain)
{
    state.HelpTopic = 4;
    // Events sent by hand fix the exact order of activations without the window system. sendEvent
    // delivers at once and does not take ownership, so the same two objects can be sent
    // repeatedly.
    QEvent activate(QEvent::WindowActivate);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&*form, &activate);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    // The box closes and gives this window its activation back.
    QApplication::sendEvent(&*form, &activate);
    EXPECT_EQ(dialogs.errors.size(), 1u);
    // The student comes back later: the file is tried again.
    QApplication::sendEvent(&*form, &deactivate);
    // The deactivation in between is what allows a new try. The error count runs 1, 1, 2 over the
    // three activations so far and stays at 2 once the file exists.
    QApplication::sendEvent(&*form, &activate);
    EXPECT_EQ(dialogs.errors.size(), 2u);
    QApplication::sendEvent(&*form, &deactivate);
    writeTopic(4, "maps");
    QApplication::sendEvent(&*form, &activate);
    EXPECT_EQ(shown(), "maps");
    QApplication::sendEvent(&*form, &activate);
    EXPECT_EQ(dialogs.errors.size(), 2u);
}

// Where closing the error box hands the activation to another window, the
// next F1 still loads its topic.
TEST_F(HelpWindow, F1AfterAFailedLoadLoadsAgain)
{
    QWidget workbook;
    workbook.show();
    QApplication::setActiveWindow(&workbook);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&workbook));

    state.HelpTopic = 4;
    QEvent activate(QEvent::WindowActivate);
    // No deactivation follows, so the form is still in the state after a failed load when showHelp
    // is called below.
    QApplication::sendEvent(&*form, &activate);
    ASSERT_EQ(dialogs.errors.size(), 1u);

    writeTopic(2, "matrix");
    state.HelpTopic = 2;
    form->showHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    EXPECT_EQ(shown(), "matrix");
    EXPECT_EQ(dialogs.errors.size(), 1u);
}

TEST_F(HelpWindow, OpensCentredAndClosingOnlyHidesIt)
{
    writeTopic(1, "table");
    state.HelpTopic = 1;
    form->showHelp();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres are rounded to whole pixels, so one pixel in one direction is allowed: an offset of
    // (1, 0) has length 1 and passes, (1, 1) has length 2 and fails.
    EXPECT_LE((form->frameGeometry().center() - screen.center()).manhattanLength(), 1);

    // Closing the help must not count towards Qt's quitting when the last window closes.
    EXPECT_FALSE(form->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(form->isHidden());
    // Moved off the centre, so that centring again on the second show would be noticed.
    form->move(10, 10);
    form->showHelp();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), QPoint(10, 10));  // centred on the first show only
}

using testing_texts::hasCyrillic;

// The same window in an English run: the help texts come from en/.
class EnglishHelpWindow : public HelpWindow {
protected:
    // Runs after the fixture's members are built, so the inherited form was constructed before
    // English was installed. Tests of captions therefore build their own window.
    void SetUp() override { ASSERT_TRUE(i18n::installLanguage("en", &app)); }
    // The language applies to the whole application, so it is put back for the tests that follow
    // in the same process.
    void TearDown() override { i18n::installLanguage("ru", &app); }

    void writeFile(const std::filesystem::path& name, const std::string& bytes) const
    {
        // Opening a stream does not create folders, so the one for a name like en/HelpCTP.rtf has
        // to be made first.
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
};

TEST_F(EnglishHelpWindow, EachTopicLoadsFromTheLanguageFolderAndRussianFromTheDirectory)
{
    // Both languages' files side by side, each saying which it is.
    for (int topic = 1; topic <= 7; ++topic) {
        const std::string file = trig::helpTopicFile(topic);
        writeFile(file, "{\\rtf1 ru " + std::to_string(topic) + "}");
        writeFile(std::filesystem::path("en") / file, "{\\rtf1 en " + std::to_string(topic) + "}");
    }
    TForm3 english(state, dir);
    english.createControls();
    EXPECT_FALSE(english.windowTitle().isEmpty());
    EXPECT_FALSE(hasCyrillic(english.windowTitle())) << english.windowTitle().toStdString();
    EXPECT_FALSE(english.RichEdit1->accessibleName().isEmpty());
    EXPECT_FALSE(hasCyrillic(english.RichEdit1->accessibleName())) << english.RichEdit1->accessibleName().toStdString();
    for (int topic : {3, 1, 7, 6, 4, 2, 5}) {
        state.HelpTopic = topic;
        english.FormActivate();
        EXPECT_EQ(english.RichEdit1->toPlainText(), QStringLiteral("en %1").arg(topic));
    }

    // The language holds for the run; a Russian one reads the directory itself.
    i18n::installLanguage("ru", &app);
    TForm3 russian(state, dir);
    russian.createControls();
    EXPECT_EQ(russian.windowTitle(), QString::fromUtf8("Помощь"));
    EXPECT_EQ(russian.RichEdit1->accessibleName(), QString::fromUtf8("Текст помощи"));
    for (int topic : {2, 6}) {
        state.HelpTopic = topic;
        russian.FormActivate();
        EXPECT_EQ(russian.RichEdit1->toPlainText(), QStringLiteral("ru %1").arg(topic));
    }
}

// A teacher told of a missing or damaged file finds it by the name given:
// its language folder with it, never the Russian file beside it.
TEST_F(EnglishHelpWindow, AMissingOrDamagedFileIsNamedWithItsFolder)
{
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no file
        bool rtfFault;                     // a cause the RTF check gives
    };
    // An empty file is not a missing one: "" holds a value and is written, while nullopt writes
    // nothing. The last case leaves both of its groups unclosed.
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"empty", "", true},
        {"not RTF", "plain text", true},
        {"cut off", "{\\rtf1 {\\b cut", true},
    };
    // A readable Russian file for the same topic: falling back to it would show "Russian table"
    // instead of throwing.
    writeTopic(3, "Russian table");
    writeFile("en/HelpPTP.rtf", "{\\rtf1 table}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "en" / "HelpCTP.rtf");
        if (c.bytes) writeFile("en/HelpCTP.rtf", *c.bytes);
        // Topic 1 is loaded afresh for each case, so the "table" expected at the end is the text
        // from just before the failure.
        state.HelpTopic = 1;
        form->FormActivate();
        state.HelpTopic = 3;
        try {
            form->FormActivate();
            ADD_FAILURE() << "no FileError";
        } catch (const trig::FileError& e) {
            EXPECT_EQ(e.file(), dir / "en" / "HelpCTP.rtf");
            const std::string message = e.what();
            EXPECT_NE(message.find("\"en/HelpCTP.rtf\": " + e.cause()), std::string::npos) << message;
            if (c.rtfFault) {
                // bytes may be dereferenced here because the cases marked rtfFault all have a
                // value.
                EXPECT_EQ(e.cause(), trig::rtf::fault(*c.bytes));
                EXPECT_FALSE(hasCyrillic(QString::fromStdString(e.cause()))) << e.cause();
            }
        }
        EXPECT_EQ(shown(), "table");
    }

    // Through the activation, as F1 meets it: the box names the folder too.
    state.HelpTopic = 4;
    form->showHelp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].contains("\"en/HelpCrn.rtf\"")) << dialogs.errors[0].toStdString();
}

TEST_F(HelpWindow, RussianMessagesNameTheBareFile)
{
    state.HelpTopic = 3;
    // The missing file comes first, since the one written in the second round stays in the
    // directory.
    for (const std::optional<std::string>& bytes : {std::optional<std::string>{}, std::optional<std::string>{"plain"}}) {
        if (bytes) std::ofstream(dir / "HelpCTP.rtf", std::ios::binary) << *bytes;
        try {
            form->FormActivate();
            ADD_FAILURE() << "no FileError";
        } catch (const trig::FileError& e) {
            EXPECT_EQ(e.file(), dir / "HelpCTP.rtf");
            // rfind with position 0 matches at the start only, so the message must begin with this
            // text; more may follow the cause.
            EXPECT_EQ(std::string(e.what()).rfind("Файл \"HelpCTP.rtf\": " + e.cause(), 0), 0u) << e.what();
        }
    }
}

}  // namespace
