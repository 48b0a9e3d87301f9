// SPDX-License-Identifier: GPL-3.0-or-later
// The input functions driven with key events on shipped exercises: typing
// and submitting formulas, accepted by ordering or by the map, the maps
// walking through the middle band, complete variants, the optimality claim,
// the results page and the report's bytes.
#include <QAccessible>

#include <fstream>
#include <sstream>

#include "core/codepage.h"
#include "core/results/report.h"
#include "stages_fixture.h"

namespace {

// Drives the input functions of an exercise through synthetic keys and clicks, then checks the
// outcome in session.state, in the widgets, in the recorded dialogs and in Report.txt. The order
// of work is fixed: the maps are accepted, the free variables answered, one formula submitted for
// each base input, and only then is the variant claimed as optimal with BitBtn6. Tests that begin
// with atFormulas start at the formula line, while those that begin with atMaps go through the
// maps and variables themselves. The helpers type into the one active line and read back what the
// window stored, so a refused formula shows up as state that did not move on.
class Functions : public Stages {
protected:
    // Keys are sent to DrawGrids[0] itself, wherever the focus is, and each goes through the
    // grid's own key handling. Return submits the line, so one string can carry several formulas:
    // "kq\rjQ\r" submits two in turn.
    void typeLine(TForm2& f, const std::string& keys)
    {
        ui::DrawGrid* g = f.DrawGrids[0];
        for (char k : keys) {
            if (k == '\r') QTest::keyClick(g, Qt::Key_Return);
            else if (k == '\b') QTest::keyClick(g, Qt::Key_Backspace);
            else QTest::keyClick(g, k);
        }
    }

    // Every base input's optimal function typed and accepted.
    void typeOptimal(TForm2& f)
    {
        // The order matters: an accepted Return moves the line on to the next base input, so
        // function k must be typed while input k + 1, counted from one, is being asked for.
        for (int k = 0; k < session.state.BaseInputCount; ++k)
            typeLine(f, session.state.CurrentTrigger.OptimalFunctions[k].str() + "\r");
    }

    // No temporary file of the report's is left in the working directory.
    bool noTemporaryReport() const
    {
        // Looks only at the top level of the directory and leaves it to the report code's own rule
        // to say which names are temporary.
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (trig::isReportTempName(e.path().filename().string())) return false;
        return true;
    }

    // Variant and input are counted from one, the storage from zero: formula(1, 2) is
    // VariantFormulas[0][1]. The result is a reference into the live state, so each call shows the
    // text as the last key left it.
    std::string& formula(int variant, int input) { return session.state.VariantFormulas[variant - 1][input - 1]; }

    std::string report() const
    {
        // Binary mode keeps CR LF as written, which the byte comparisons need on Windows. If the
        // file can't be opened the result is an empty string, not a failure here.
        std::ifstream in(dir / "Report.txt", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(Functions, TypingRulesOfTheFormulaLine)
{
    TForm2& f = atFormulas("JK / RS");  // inputs J and K
    ASSERT_EQ(f.focusWidget(), f.DrawGrids[0]);
    typeLine(f, "1jk");  // nothing after a lone 1
    EXPECT_EQ(formula(1, 1), "1");
    typeLine(f, "\b");
    EXPECT_EQ(formula(1, 1), "");
    typeLine(f, "\r");  // Enter on an empty line does nothing
    EXPECT_TRUE(dialogs.messages.empty());
    // Traced key by key: j and K are kept, r and s dropped, q, + and Q kept, then 1, x and d
    // dropped. The 1 is refused here because the line already holds other characters.
    typeLine(f, "jKrsq+Q1xd");  // R, S name base inputs only; x, d nothing
    EXPECT_EQ(formula(1, 1), "jKq+Q");
    // Five characters are already in the line, and it stops growing at 25. The Backspace that
    // follows must give 24, so keys refused at the limit leave nothing behind to be erased first.
    typeLine(f, "+jkjkjkjkjkjkjkjkjkjk");
    EXPECT_EQ(formula(1, 1).size(), 25u);
    typeLine(f, "\b");
    EXPECT_EQ(formula(1, 1).size(), 24u);
    // Typing and erasing, and the Return on the empty line, have submitted nothing: the first
    // input is still the one being asked for.
    EXPECT_EQ(session.state.FormulaIndex, 1);
}

TEST_F(Functions, AMismatchIsToldAndErasesTheLine)
{
    TForm2& f = atFormulas("JK / RS");  // R = kq on the optimal maps
    std::vector<int> rowBehind;
    std::vector<std::string> lineBehind;
    // The callback runs while the message is up, the only moment when the refused text can still
    // be seen in the state. Once the click of Return is over, the line has already been erased.
    dialogs.onMessage = [&](const QString&) {
        rowBehind.push_back(f.DrawGrids[0]->row());
        lineBehind.push_back(formula(1, 1));
    };
    // The same two letters as the accepted kq, in the other order. The order of letters within a
    // term therefore counts, even though the product is the same.
    typeLine(f, "qk\r");  // not canonical: recognised by neither rule
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Введённая функция не соответствует карте Карно")});
    // The formula stays in view, unselected, behind the message.
    EXPECT_EQ(rowBehind, std::vector<int>{2});
    EXPECT_EQ(lineBehind, std::vector<std::string>{"qk"});
    EXPECT_EQ(formula(1, 1), "");
    // Row 2 lasts only as long as the message. Afterwards the line is back on row 0, empty and
    // focused, ready for another try at the same input.
    EXPECT_EQ(f.DrawGrids[0]->row(), 0);
    EXPECT_EQ(f.focusWidget(), f.DrawGrids[0]);
    EXPECT_EQ(session.state.FormulaIndex, 1);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(session.state.MistakeCounters[k], 0);  // not counted
}

// Every free variable 0 leaves an input of CD / C*D* without a 1 in its
// map: its function is typed as 0, drawn and read as such, and the variant
// is never the optimal one.
TEST_F(Functions, AMapWithoutOnesTakesZero)
{
    TForm2& f = atMaps("CD / C*D*");
    typeMaps(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    while (!f.Edit1->isHidden() && f.DrawGrids[0]->isHidden()) answer(f, "0\r");
    ASSERT_FALSE(f.DrawGrids[0]->isHidden());
    dialogs.messages.clear();

    const trig::ExerciseState& s = session.state;
    // Takes k from one, like FormulaIndex, and searches the map of variant 1 as the answered
    // variables have left it. This decides which of the two paths below an input takes.
    auto hasOne = [&](int k) {
        for (const auto& column : s.VariantMaps[0][k - 1])
            for (const int v : column)
                if (v == 1) return true;
        return false;
    };
    int zeroMaps = 0;
    for (int k = 1; k <= s.BaseInputCount; ++k) {
        // Each pass must end with an accepted formula, or the next one would be typed for the
        // wrong input. The assertion stops the test at once in that case.
        ASSERT_EQ(s.FormulaIndex, k);
        if (hasOne(k)) {
            typeLine(f, s.CurrentTrigger.OptimalFunctions[k - 1].str() + "\r");  // by ordering
            continue;
        }
        ++zeroMaps;
        SCOPED_TRACE("input " + std::to_string(k));
        // A term out of canonical order is no longer a way through.
        typeLine(f, "Qc\r");
        EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Введённая функция не соответствует карте Карно")});
        EXPECT_EQ(formula(1, k), "");
        dialogs.messages.clear();

        typeLine(f, "0d+");  // nothing after a lone 0
        EXPECT_EQ(formula(1, k), "0");
        // Measured while the line holds the 0. After the Backspace the figure must be lower, which
        // shows that the 0 itself was painted.
        const int blank = ink(f.DrawGrids[0]);
        EXPECT_EQ(f.DrawGrids[0]->onCellText(0, 0), QString::fromStdString(trig::trimmedInputName(s.FormulaInputName.str())) + q(" = 0"));
        typeLine(f, "\b");
        EXPECT_LT(ink(f.DrawGrids[0]), blank) << "0 is drawn";
        typeLine(f, "0\r");
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(formula(1, k), "0");  // stored as typed
    }
    // Without this check the test could pass with no map lacking a 1, and so with none of the zero
    // rules tried.
    EXPECT_GE(zeroMaps, 1);
    ASSERT_TRUE(s.VariantDone);

    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Этот вариант кодировки входов не оптимален")});
    EXPECT_FALSE(std::filesystem::exists(dir / "Report.txt"));
}

TEST_F(Functions, AcceptedByOrderingOrByTheMapAndTheMapsWalkThroughTheMiddle)
{
    TForm2& f = atFormulas("CJK / CRS");  // C = c, R = kq, S = jQ
    ui::DrawGrid* line = f.DrawGrids[0];
    // The maps use three heights 154 pixels apart: 4, 158 and 312. The paint box belonging to a
    // map keeps 38 pixels below its top, so a map at 4 has its box at 42, one at 158 at 196 and
    // one at 312 at 350.
    EXPECT_EQ(f.dgCrn[0]->y(), 158);
    // C by the map: an irredundant cover that is not the optimal c.
    typeLine(f, "cj+cJ\r");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(session.state.FormulaIndex, 2);
    EXPECT_TRUE(f.dgCrn[0]->isHidden());
    EXPECT_EQ(f.dgCrn[0]->y(), 4);
    EXPECT_EQ(f.paintBox(4)->y(), 42);
    EXPECT_FALSE(f.dgCrn[1]->isHidden());
    EXPECT_EQ(f.dgCrn[1]->y(), 158);
    EXPECT_FALSE(f.paintBox(5)->isHidden());
    // FormulaInputNo counts from one and BaseInputs from zero, so number 2 goes with
    // BaseInputs[1].
    EXPECT_EQ(session.state.FormulaInputNo, 2);
    EXPECT_EQ(session.state.FormulaInputName, session.state.CurrentTrigger.BaseInputs[1]);
    EXPECT_EQ(formula(1, 2), "");

    typeLine(f, "kq\r");  // R by ordering
    EXPECT_TRUE(f.dgCrn[1]->isHidden());
    EXPECT_EQ(f.dgCrn[2]->y(), 158);
    EXPECT_EQ(f.paintBox(6)->y(), 196);
    EXPECT_FALSE(f.dgCrn[2]->isHidden());

    typeLine(f, "jQ\r");  // S: the variant is complete
    EXPECT_TRUE(session.state.VariantDone);
    EXPECT_TRUE(f.dgCrn[2]->isHidden());
    EXPECT_EQ(f.dgCrn[2]->y(), 312);
    EXPECT_EQ(f.paintBox(6)->y(), 350);
    // With the variant complete the line moves up from the typing position to 156 and is disabled
    // along with the other formula grids. The focus goes to the list of variants, since the line
    // can no longer take keys.
    EXPECT_EQ(line->y(), 156);
    EXPECT_FALSE(line->isEnabled());
    EXPECT_EQ(f.label(5)->y(), 156);
    EXPECT_EQ(f.paintBox(7)->y(), 157);
    for (int g = 1; g < 3; ++g) {
        EXPECT_FALSE(f.DrawGrids[g]->isHidden()) << g;
        EXPECT_FALSE(f.DrawGrids[g]->isEnabled()) << g;
        EXPECT_EQ(f.DrawGrids[g]->row(), 2) << g;
    }
    EXPECT_FALSE(f.label(6)->isHidden());
    EXPECT_FALSE(f.label(7)->isHidden());
    EXPECT_FALSE(f.paintBox(8)->isHidden());
    EXPECT_FALSE(f.paintBox(9)->isHidden());
    EXPECT_TRUE(f.label(2)->isHidden());
    EXPECT_TRUE(f.ComboBox1->isEnabled());
    EXPECT_EQ(f.focusWidget(), f.ComboBox1);
    EXPECT_EQ(f.ComboBox1->itemCount(), 1);
    EXPECT_EQ(f.ComboBox1->text(), q("Вариант 1"));
    EXPECT_TRUE(f.BitBtn5->isEnabled());
    EXPECT_FALSE(f.BitBtn6->isHidden());
    // CurrentVariant is already the number of the next variant to be entered, not of the one just
    // completed, and FormulaIndex has gone back to the first input for it.
    EXPECT_EQ(session.state.CurrentVariant, 2);
    EXPECT_EQ(session.state.FormulaIndex, 1);
}

TEST_F(Functions, ScreenChangesForOneAndTwoBaseInputs)
{
    {
        TForm2& f = atFormulas("JK / D");
        typeOptimal(f);
        EXPECT_TRUE(session.state.VariantDone);
        EXPECT_TRUE(f.dgCrn[0]->isHidden());
        EXPECT_EQ(f.dgCrn[0]->y(), 4);
        EXPECT_EQ(f.paintBox(4)->y(), 42);
        EXPECT_TRUE(f.DrawGrids[1]->isHidden());
        EXPECT_TRUE(f.label(6)->isHidden());
        EXPECT_EQ(f.DrawGrids[0]->y(), 156);
    }
    // The first window is dropped before its session is replaced, so the second exercise starts
    // with both a fresh form and a fresh state.
    form.reset();
    session = gui::Session();
    {
        TForm2& f = atFormulas("JK / RS");
        typeOptimal(f);
        EXPECT_TRUE(f.dgCrn[1]->isHidden());
        // With two inputs the last map is hidden where it was worked on, at 158, while the only
        // map of JK / D ends at 4 and the third map of a three-input exercise at 312.
        EXPECT_EQ(f.dgCrn[1]->y(), 158);
        EXPECT_FALSE(f.DrawGrids[1]->isHidden());
        EXPECT_TRUE(f.DrawGrids[2]->isHidden());
        EXPECT_FALSE(f.paintBox(8)->isHidden());
        EXPECT_TRUE(f.paintBox(9)->isHidden());
    }
}

TEST_F(Functions, VariantsOneAfterAnotherUpToFifteen)
{
    TForm2& f = atFormulas("JK / RS");
    trig::ExerciseState& s = session.state;
    typeOptimal(f);  // variant 1
    // Worked out once, after variant 1, and reused for every later variant, because the coded
    // table belongs to the exercise and not to the variant.
    const auto answers = solver::optimalAnswers(s, solver::codedTable(s));
    for (int v = 2; v <= 15; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        ASSERT_TRUE(f.BitBtn5->isEnabled());
        QTest::mouseClick(f.BitBtn5, Qt::LeftButton);
        EXPECT_EQ(s.ShownVariant, v);
        // BitBtn5 must put the maps back to their reference state before the variables are asked
        // again, starting from b1. Otherwise the values given for the previous variant would still
        // be in them.
        EXPECT_EQ(s.CrnAnswers[0], s.CrnRef[0]);  // the maps start over
        ASSERT_TRUE(f.Edit1->isVisible());
        EXPECT_EQ(f.label(4)->caption(), q("b1="));
        // Every variable 1 in the even variants, the optimal values in the odd ones.
        for (const std::string& a : answers) answer(f, (v % 2 == 0 ? std::string("1") : a) + "\r");
        ASSERT_FALSE(f.DrawGrids[0]->isHidden());
        // The line has come back down from 156, where the completed variant left it, to its typing
        // position and is enabled again.
        EXPECT_EQ(f.DrawGrids[0]->y(), 371);
        EXPECT_TRUE(f.DrawGrids[0]->isEnabled());
        typeOptimal(f);  // accepted by ordering, whatever the maps
        EXPECT_TRUE(s.VariantDone);
        EXPECT_EQ(f.ComboBox1->itemCount(), v);
        EXPECT_EQ(f.ComboBox1->text(), q("Вариант %1").arg(v));
    }
    // Always one ahead of the completed variants: after the fifteenth it stands at 16, and the
    // button for a new one is off.
    EXPECT_EQ(s.CurrentVariant, 16);
    EXPECT_FALSE(f.BitBtn5->isEnabled());  // fifteen variants at most

    // The list picks the variant shown.
    f.ComboBox1->setItemIndex(0);
    f.ComboBox1Change();
    EXPECT_EQ(s.ShownVariant, 1);
    EXPECT_EQ(s.FormulaIndex, 1);
}

TEST_F(Functions, TheOptimalClaimOpensTheResultsAndWritesTheReport)
{
    TForm2& f = atMaps("JK / RS");
    trig::ExerciseState& s = session.state;
    s.StudentName = "Иванов Иван Иванович";
    // Entries 1 to 4 belong to the four stages and reach labels 13 to 16 in that order; entry 0 is
    // not shown. The values differ, so a swapped pair would be noticed, and 12 tries a count of
    // two digits.
    s.MistakeCounters = {0, 2, 0, 1, 12};
    const solver::CodedTable t = typeMaps(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    for (const std::string& a : solver::optimalAnswers(s, t)) answer(f, a + "\r");
    // The refusal must empty the line, or the next kq would be added to the text left there. It
    // also adds no mistake: the last count is still 12 on the results page.
    typeLine(f, "kq+\r");  // a final "+": refused and erased
    ASSERT_EQ(s.FormulaIndex, 1);
    typeLine(f, "kq\rjQ\r");
    dialogs.messages.clear();
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], q("                     Абсолютно верно\rЭто - оптимальный вариант кодировки входов"));
    EXPECT_FALSE(f.BitBtn5->isEnabled());
    EXPECT_FALSE(f.BitBtn6->isEnabled());

    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(f.PageControl1->activePageIndex(), 4);
    EXPECT_EQ(f.label(13)->caption(), q("2"));
    EXPECT_EQ(f.label(14)->caption(), q("0"));
    EXPECT_EQ(f.label(15)->caption(), q("1"));
    EXPECT_EQ(f.label(16)->caption(), q("12"));
    EXPECT_EQ(f.label(18)->caption(), q("Иванов Иван Иванович"));
    const int W = f.TabSheets[4]->width();
    // The caption's 96 pixels and the name are centred as one block. On a page 600 wide with a
    // name of 204, d is (600 - 204 - 96) / 2 = 150, so the name starts at 246.
    const int d = (W - f.label(18)->width() - 96) / 2;
    EXPECT_EQ(f.label(17)->x(), d);
    EXPECT_EQ(f.label(18)->x(), d + 96);
    EXPECT_EQ(f.label(12)->x(), (W - f.label(12)->width()) / 2);

    // Six lines, CR LF, Windows-1251, no byte-order mark.
    const std::string expected =
        "\xD1\xF2\xF3\xE4\xE5\xED\xF2: \xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xE2\xE0\xED\xEE\xE2\xE8\xF7\r\n"
        "\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xE4\xEE\xEF\xF3\xF9\xE5\xED\xED\xFB\xF5 \xEE\xF8\xE8\xE1\xEE\xEA  "
        "\xEF\xF0\xE8 \xE7\xE0\xEF\xEE\xEB\xED\xE5\xED\xE8\xE8:\r\n"
        "\xCF\xD2\xCF \xE1\xE0\xE7\xEE\xE2\xEE\xE3\xEE \xF2\xF0\xE8\xE3\xE3\xE5\xF0\xE0: 2\r\n"
        "\xCC\xCF \xE1\xE0\xE7\xEE\xE2\xEE\xE3\xEE \xF2\xF0\xE8\xE3\xE3\xE5\xF0\xE0: 0\r\n"
        "\xCA\xD2\xCF: 1\r\n"
        "\xEA\xE0\xF0\xF2 \xCA\xE0\xF0\xED\xEE: 12\r\n";
    // Compared as raw bytes, so encoding, line ends and the doubled space all count. When editing
    // the expected text, keep in mind that a \x escape swallows any hex digits right after it;
    // here a space, colon or backslash ends each one.
    EXPECT_EQ(report(), expected);
    EXPECT_TRUE(noTemporaryReport());
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(Functions, TheResultsPageReadsAsOneTextWithTheReportsLines)
{
    TForm2& f = atMaps("JK / D");
    trig::ExerciseState& s = session.state;
    s.StudentName = "Петрова Анна";
    s.MistakeCounters = {0, 3, 0, 0, 7};
    const solver::CodedTable t = typeMaps(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    for (const std::string& a : solver::optimalAnswers(s, t)) answer(f, a + "\r");
    typeOptimal(f);
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    ASSERT_EQ(f.PageControl1->activePageIndex(), 4);

    // The page says what the report writes, line for line.
    QString lines = QString::fromStdString(trig::cp1251ToUtf8(report()));
    // The page separates its lines with a bare LF and has no break after the last one, so the
    // report's CR LF pairs are shortened and its final line end is cut before the two are
    // compared.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ASSERT_TRUE(lines.endsWith(QLatin1Char('\n')));
    lines.chop(1);
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(f.TabSheets[4]);
    ASSERT_NE(page->textInterface(), nullptr);
    EXPECT_EQ(page->textInterface()->text(0, -1), lines);
    EXPECT_EQ(page->text(QAccessible::Name), q("Результаты"));
    EXPECT_TRUE(page->state().selected);
}

TEST_F(Functions, ANotOptimalClaimChangesNothing)
{
    TForm2& f = atFormulas("CJK / CRS");
    // Two terms cover the map of C, so the formula is accepted and the variant completed, but the
    // optimal function is the single c. One such difference is enough for the claim to be refused.
    typeLine(f, "cj+cJ\rkq\rjQ\r");  // C by its map, not the optimal c
    dialogs.messages.clear();
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Этот вариант кодировки входов не оптимален")});
    // Both buttons stay enabled, so the student can go on to a new variant after the refusal.
    EXPECT_TRUE(f.BitBtn6->isEnabled());
    EXPECT_TRUE(f.BitBtn5->isEnabled());
    EXPECT_FALSE(visibleTabs()[4]);
    EXPECT_FALSE(std::filesystem::exists(dir / "Report.txt"));
}

TEST_F(Functions, AReportThatCannotReplaceItsFileIsToldAndLeavesNothingHalfWritten)
{
    TForm2& f = atFormulas("JK / D");
    // Put there before the claim, because the claim is what writes the report. A directory can't
    // be replaced by a plain file, which makes the write fail on every platform.
    std::filesystem::create_directory(dir / "Report.txt");  // a folder in its way
    typeOptimal(f);
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("Report.txt"))) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Report.txt"));
    // A failed write must also clean up after itself, not just leave the obstacle untouched.
    EXPECT_TRUE(noTemporaryReport());
    // The results are shown all the same.
    EXPECT_EQ(f.PageControl1->activePageIndex(), 4);
    EXPECT_EQ(f.label(13)->caption(), q("0"));
}

TEST_F(Functions, AReportWithAnotherNameIsWrittenInPlace)
{
    TForm2& f = atFormulas("JK / D");
    session.state.StudentName = "Петров";
    // The stream is a temporary, closed at the end of the statement, so the old text is on disk
    // before the second name is linked to it.
    std::ofstream(dir / "Report.txt") << "old report, longer than the new one will be........";
    std::filesystem::create_hard_link(dir / "Report.txt", dir / "class-copy.txt");
    typeOptimal(f);
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    EXPECT_TRUE(dialogs.errors.empty());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the report begins with the student's line.
    EXPECT_EQ(report().rfind("\xD1\xF2\xF3\xE4\xE5\xED\xF2: \xCF\xE5\xF2\xF0\xEE\xE2\r\n", 0), 0u);
    EXPECT_EQ(report().find("old report"), std::string::npos);
    // Holds only while both names lead to the same file. Renaming a new file over Report.txt would
    // leave class-copy.txt with the old contents, so a report that has a second name must be
    // rewritten where it is.
    EXPECT_TRUE(std::filesystem::equivalent(dir / "Report.txt", dir / "class-copy.txt"));
}

}  // namespace
