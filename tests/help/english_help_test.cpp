// SPDX-License-Identifier: GPL-3.0-or-later
// F1 in an English run, stage by stage through a shipped exercise: the help
// window shows the English text of the stage's topic from the working
// directory's en/ folder.
#include <QSet>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>

#include "../workbook/stages_fixture.h"
#include "core/records.h"
#include "help/help_document.h"
#include "help/help_window.h"
#include "help/rtf.h"
#include "tests/i18n/cyrillic.h"
#include "translations/language.h"

namespace {

using testing_texts::hasCyrillic;

// Runs the workbook fixture in English, so that one test can walk through the stages and compare
// the help window with the built English files.
class EnglishHelp : public Stages {
protected:
    void SetUp() override
    {
        Stages::SetUp();
        // A fatal failure here keeps the test body from running, so a missing translation is not
        // reported as wrong help texts.
        ASSERT_TRUE(i18n::installLanguage("en", &ui::testing::application()));
    }
    // The translation sits on the application object, which outlives the test, so Russian is put
    // back for the tests that follow.
    void TearDown() override { i18n::installLanguage("ru", &ui::testing::application()); }

    // The text of a built help file as the viewer lays it out.
    static QString expected(const char* file)
    {
        // Goes through the same parser and renderer as the viewer, so plain text is compared with
        // plain text and not with RTF source.
        QTextDocument doc;
        gui::renderRtf(trig::rtf::parse(trig::readWholeFile(std::filesystem::path(TRAINER_WORKDIR) / "en" / file)), doc);
        return doc.toPlainText();
    }

    // F1 in `control`, the help read and closed, the workbook active again.
    void pressF1(TForm2& f, TForm3& help, QWidget* control, int topic, const char* file)
    {
        // Names the file in each failure below, as this helper runs six times. A fatal assertion
        // leaves the helper but not the test that called it.
        SCOPED_TRACE(file);
        QTest::keyClick(control, Qt::Key_F1);
        EXPECT_EQ(session.state.HelpTopic, topic);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
        const QString shown = help.RichEdit1->toPlainText();
        EXPECT_EQ(shown, expected(file));
        EXPECT_FALSE(hasCyrillic(shown));
        EXPECT_FALSE(hasCyrillic(help.windowTitle())) << help.windowTitle().toStdString();
        EXPECT_FALSE(hasCyrillic(help.RichEdit1->accessibleName()));
        // The streamed front() is evaluated on failure alone, when the list has an element.
        EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().toStdString();
        help.close();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
};

TEST_F(EnglishHelp, F1AtEveryStageShowsTheEnglishTopic)
{
    TForm2& f = open("JK / RS");
    // Called without options, copy takes the files directly inside en and leaves out subfolders.
    std::filesystem::copy(std::filesystem::path(TRAINER_WORKDIR) / "en", dir / "en");
    trig::ExerciseState& s = session.state;
    TForm3 help(s, session.dir);
    // The session gets a pointer to a local window, so it is cleared again at the end of the test.
    session.Form3 = &help;
    // The six texts differ: another topic's file would not pass.
    QSet<QString> texts;
    for (const char* file : {"HelpPTP.rtf", "HelpMP.rtf", "HelpCTP.rtf", "HelpCrn.rtf", "HelpEdit.rtf", "HelpFunction.rtf"})
        texts.insert(expected(file));
    EXPECT_EQ(texts.size(), 6);

    // Each stage follows one pattern: help first, then the right answers, then the button, whose
    // effect is checked before the next key goes to the next control.
    pressF1(f, help, f.dgPTP, 1, "HelpPTP.rtf");
    type(f.dgPTP, solver::keys(solver::ptpEntries(s)));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(f.PageControl1->activePageIndex(), 1);

    pressF1(f, help, f.dgMP, 2, "HelpMP.rtf");
    type(f.dgMP, solver::keys(solver::mpEntries(s)));
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    ASSERT_EQ(f.PageControl1->activePageIndex(), 2);

    pressF1(f, help, f.dgCTP, 3, "HelpCTP.rtf");
    type(f.dgCTP, solver::keys(solver::ctpEntries(solver::codedTable(s))));
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    ASSERT_EQ(f.PageControl1->activePageIndex(), 3);

    // The table from typeMaps is kept because the optimal answers further down are worked out from
    // it.
    const solver::CodedTable t = typeMaps(f);
    pressF1(f, help, f.dgCrn[1], 4, "HelpCrn.rtf");
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    // This step and the next show as a control becoming visible, not as a new page index.
    ASSERT_TRUE(f.Edit1->isVisible());

    pressF1(f, help, f.Edit1, 5, "HelpEdit.rtf");
    for (const std::string& a : solver::optimalAnswers(s, t)) answer(f, a + "\r");
    ASSERT_TRUE(f.DrawGrids[0]->isVisible());

    pressF1(f, help, f.DrawGrids[0], 6, "HelpFunction.rtf");
    for (int k = 0; k < s.BaseInputCount; ++k) type(f.DrawGrids[0], s.CurrentTrigger.OptimalFunctions[k].str() + "\r");
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(f.PageControl1->activePageIndex(), 4);
    EXPECT_TRUE(dialogs.errors.empty());
    session.Form3 = nullptr;
}

}  // namespace
