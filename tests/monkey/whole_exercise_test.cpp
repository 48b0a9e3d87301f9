// SPDX-License-Identifier: GPL-3.0-or-later
// One whole exercise as the program runs it: the three windows, the name,
// a tile chosen, every stage answered with keys and accept clicks, a look
// at the help, the optimal claim, the results page and the report. The
// sanitizer build also runs it with the leak checker on.
#include <fstream>
#include <sstream>

#include "../workbook/stages_fixture.h"
#include "app/vyibor.h"
#include "help/help_window.h"

namespace {

class WholeExercise : public Stages {};

TEST_F(WholeExercise, FromTheSelectionWindowToTheReport)
{
    for (const auto& entry : std::filesystem::directory_iterator(TRAINER_WORKDIR))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    session.dir = dir.path();
    trig::ExerciseState& s = session.state;
    dialogs.queueInput(q("Петров Пётр"));

    TForm1 form1(session);
    session.Form1 = &form1;
    form = std::make_unique<TForm2>(session);
    TForm2& f = *form;
    session.Form2 = &f;
    TForm3 help(s, session.dir);
    session.Form3 = &help;

    form1.show();
    form1.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    form1.FormActivate();
    ASSERT_EQ(s.StudentName, "Петров Пётр");
    const int n = solver::recordNamed(session.dir, "JK / RS");
    QTest::mouseClick(form1.TriggerBoxes[n], Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(s.SelectedTrigger, n);
    ASSERT_TRUE(f.isVisible());
    ASSERT_FALSE(form1.isVisible());
    f.setWindowState(Qt::WindowNoState);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_FALSE(s.SetupPending);

    QTest::keyClick(f.dgPTP, Qt::Key_F1);
    EXPECT_TRUE(help.isVisible());
    help.close();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    type(f.dgPTP, solver::keys(solver::ptpEntries(s)));
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    type(f.dgMP, solver::keys(solver::mpEntries(s)));
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    type(f.dgCTP, solver::keys(solver::ctpEntries(solver::codedTable(s))));
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    const solver::CodedTable t = typeMaps(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    for (const std::string& a : solver::optimalAnswers(s, t)) answer(f, a + "\r");
    for (int k = 0; k < s.BaseInputCount; ++k)
        type(f.DrawGrids[0], s.CurrentTrigger.OptimalFunctions[k].str() + "\r");
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);

    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(f.PageControl1->activePageIndex(), 4);
    for (int k = 13; k <= 16; ++k) EXPECT_EQ(f.label(k)->caption(), q("0")) << "Label" << k;
    EXPECT_EQ(f.label(18)->caption(), q("Петров Пётр"));
    std::ifstream in(dir / "Report.txt", std::ios::binary);
    std::stringstream report;
    report << in.rdbuf();
    // The name in code page 1251 opens the report.
    EXPECT_EQ(report.str().substr(0, 22), "\xD1\xF2\xF3\xE4\xE5\xED\xF2: \xCF\xE5\xF2\xF0\xEE\xE2 \xCF\xB8\xF2\xF0\r\n");

    session.Form1 = nullptr;
    session.Form3 = nullptr;
}

}  // namespace
