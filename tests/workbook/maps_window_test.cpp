// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 4 driven with key events on shipped exercises: the maps typed and
// checked, the free variables answered in Edit1, the maps evaluated into a
// coding variant and the formula line opened; a new variant and the variant
// shown.
#include "stages_fixture.h"

namespace {

using Kind = ui::testing::RecordingDialogs::Kind;

class Maps : public Stages {
protected:
    const trig::ShortString<20>& cell(int map, int col, int row) const
    {
        return session.state.CrnAnswers[map - 1][col - 1][row - 2];
    }
};

TEST_F(Maps, TypingRulesInAMapGrid)
{
    TForm2& f = atMaps("JK / RS");
    ui::DrawGrid* g = f.dgCrn[0];
    ASSERT_EQ(f.focusWidget(), g);
    EXPECT_EQ(g->col(), 1);
    EXPECT_EQ(g->row(), 2);
    type(g, "x1\r");  // a cell that begins with x takes nothing more
    EXPECT_EQ(cell(1, 1, 2), "x");
    type(g, "2b2+B13\r");  // 2 cannot begin a cell
    EXPECT_EQ(cell(1, 2, 2), "b2+B13");
    EXPECT_EQ(g->col(), 1);  // the last column goes on to the next row
    EXPECT_EQ(g->row(), 3);
    type(g, "b1234567890123");
    EXPECT_EQ(cell(1, 1, 3), "b12345678901");
    type(g, "\b\bX");
    EXPECT_EQ(cell(1, 1, 3), "b123456789");
    g->setCell(2, 5);
    type(g, "\r");  // the last data cell goes back to the first
    EXPECT_EQ(g->col(), 1);
    EXPECT_EQ(g->row(), 2);
    // The tab remembers the map that had the focus last.
    f.dgCrn[1]->setFocus();
    EXPECT_EQ(session.state.FocusedMap, 2);
    f.PageControl1->setActivePage(2);
    f.PageControl1->setActivePage(3);
    EXPECT_EQ(f.focusWidget(), f.dgCrn[1]);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Maps, TheFirstWrongCellIsReportedAndCountedOnce)
{
    TForm2& f = atMaps("JK / RS");
    trig::ExerciseState& s = session.state;
    const solver::CodedTable t = typeMaps(f);
    // Wrong cells in map 2, then in map 1 column 2, then column 1 row 4.
    auto& answers = s.CrnAnswers;
    const std::string keep1 = answers[0][0][2].str();
    answers[1][0][0] = "b9";
    answers[0][1][3] = "";
    answers[0][0][2] = keep1 == "0" ? "1" : "0";
    f.dgCrn[1]->setFocus();
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Ошибка")});
    EXPECT_EQ(s.MistakeCounters[4], 1);
    EXPECT_EQ(f.focusWidget(), f.dgCrn[0]);
    EXPECT_EQ(f.dgCrn[0]->col(), 1);
    EXPECT_EQ(f.dgCrn[0]->row(), 4);
    EXPECT_TRUE(f.BitBtn4->isEnabled());
    EXPECT_TRUE(f.dgCrn[0]->isEnabled());
    EXPECT_EQ(answers[1][0][0], "b9");  // nothing typed is changed
    (void)t;
}

TEST_F(Maps, FreeVariablesAreAskedAndTheMapsFillIn)
{
    TForm2& f = atMaps("JK / RS");
    trig::ExerciseState& s = session.state;
    const solver::CodedTable t = typeMaps(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages, std::vector<QString>{q("          Абсолютно верно\rДоопределите переменные")});
    EXPECT_EQ(s.MistakeCounters[4], 0);

    // Frozen: no keys, an extra row holding the selection, the list shown.
    EXPECT_FALSE(f.BitBtn4->isEnabled());
    for (ui::DrawGrid* g : f.dgCrn) {
        EXPECT_FALSE(g->isEnabled());
        EXPECT_EQ(g->rowCount(), 7);
        EXPECT_EQ(g->topRow(), 2);
    }
    EXPECT_FALSE(f.ComboBox1->isHidden());

    // JK on RS asks b1, b3 (map 1) and b2, b4 (map 2).
    EXPECT_TRUE(f.Edit1->isVisible());
    EXPECT_EQ(f.focusWidget(), f.Edit1);
    EXPECT_EQ(f.label(4)->caption(), q("b1="));
    EXPECT_EQ(f.label(4)->x() + f.label(4)->width(), f.Edit1->x());

    dialogs.messages.clear();
    answer(f, "2\r");
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Введите 0 или 1")});
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(f.label(4)->caption(), q("b1="));

    answer(f, "1\r");
    EXPECT_EQ(cell(1, 1, 2), "1");  // map 1's b1, at once
    EXPECT_EQ(f.label(4)->caption(), q("b3="));
    EXPECT_EQ(f.label(4)->x() + f.label(4)->width(), f.Edit1->x());
    answer(f, "01\r");  // the box takes one character
    EXPECT_EQ(f.label(4)->caption(), q("b2="));
    answer(f, "1\r");
    EXPECT_EQ(cell(2, 2, 2), "1");
    EXPECT_TRUE(dialogs.waits.empty());

    answer(f, "0\r");  // the last one: a wait, then the completion
    EXPECT_TRUE(f.Edit1->isHidden());
    EXPECT_TRUE(f.label(4)->isHidden());
    EXPECT_EQ(dialogs.waits, std::vector<int>{1000});
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // The variant: every used cell 0 or 1, the rest 2.
    const auto& maps = s.VariantMaps[0];
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                const bool used = k < 2 && c < 2;
                if (!used) {
                    EXPECT_EQ(maps[k][c][r], 2) << k << c << r;
                    continue;
                }
                EXPECT_EQ(maps[k][c][r], cell(k + 1, c + 1, r + 2)[0] - '0') << k << c << r;
            }
    EXPECT_EQ(maps[0][0][0], 1);  // b1 = 1
    EXPECT_EQ(maps[1][1][3], 0);  // b4 = 0

    // The formula line of base input 1, its map in the middle band.
    EXPECT_FALSE(f.DrawGrids[0]->isHidden());
    EXPECT_EQ(f.focusWidget(), f.DrawGrids[0]);
    EXPECT_EQ(f.DrawGrids[0]->y(), 371);
    EXPECT_FALSE(f.dgCrn[0]->isHidden());
    EXPECT_EQ(f.dgCrn[0]->y(), 158);
    EXPECT_TRUE(f.dgCrn[1]->isHidden());
    EXPECT_FALSE(f.paintBox(4)->isHidden());
    EXPECT_EQ(f.paintBox(4)->y(), 196);
    EXPECT_TRUE(f.paintBox(5)->isHidden());
    EXPECT_TRUE(f.label(1)->isHidden());
    EXPECT_FALSE(f.label(2)->isHidden());
    EXPECT_FALSE(f.label(5)->isHidden());
    EXPECT_FALSE(f.paintBox(7)->isHidden());
    EXPECT_EQ(s.FormulaInputNo, 1);
    EXPECT_EQ(s.FormulaInputName, s.CurrentTrigger.BaseInputs[0]);
    EXPECT_EQ(s.FormulaIndex, 1);
    (void)t;
}

TEST_F(Maps, XCellsAreFilledInMapOrder)
{
    // RS on JK: the forbidden rows R = S = 1 leave an x in every map.
    TForm2& f = atMaps("RS / JK");
    trig::ExerciseState& s = session.state;
    typeMaps(f);
    std::vector<std::pair<int, int>> xCells;  // map, cell in map order
    for (int k = 1; k <= s.BaseInputCount; ++k)
        for (int c = 1; c <= 4; ++c)
            for (int r = 2; r <= 5; ++r)
                if (cell(k, c, r) == "x") xCells.emplace_back(k, (c - 1) * 4 + (r - 2));
    ASSERT_GE(xCells.size(), 3u);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    // Answer every prompt; x cells get 1, 0, 1, ... in the order asked.
    int xAnswered = 0;
    std::vector<std::string> xValues;
    while (f.Edit1->isVisible()) {
        const bool isX = f.label(4)->caption() == q("x=");
        const char v = isX ? (xAnswered++ % 2 == 0 ? '1' : '0') : '0';
        if (isX) xValues.emplace_back(1, v);
        QTest::keyClick(f.Edit1, v);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
    ASSERT_EQ(xValues.size(), xCells.size());
    for (std::size_t i = 0; i < xCells.size(); ++i) {
        const auto [k, at] = xCells[i];
        EXPECT_EQ(s.VariantMaps[0][k - 1][at / 4][at % 4], xValues[i][0] - '0') << i;
    }
}

TEST_F(Maps, WithoutFreeVariablesTheFormulaLineOpensAtOnce)
{
    TForm2& f = atMaps("D / T");
    typeMaps(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.waits.empty());
    EXPECT_TRUE(f.Edit1->isHidden());
    EXPECT_FALSE(f.DrawGrids[0]->isHidden());
    EXPECT_EQ(f.dgCrn[0]->y(), 158);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) EXPECT_NE(session.state.VariantMaps[0][0][c][r], 2);
}

TEST_F(Maps, ANewVariantStartsFromTheAcceptedMapsAndAsksAgain)
{
    TForm2& f = atMaps("JK / RS");
    trig::ExerciseState& s = session.state;
    typeMaps(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    answer(f, "1\r1\r1\r1\r");
    // As the formula editor leaves a completed variant.
    s.VariantDone = true;
    s.CurrentVariant = 2;
    f.ComboBox1->addItem(q("Вариант 1"));
    f.ComboBox1->setEnabled(true);
    f.BitBtn5->setEnabled(true);
    f.BitBtn6->show();
    dialogs.messages.clear();
    dialogs.waits.clear();

    f.BitBtn5Click();
    EXPECT_FALSE(s.VariantDone);
    EXPECT_EQ(s.ShownVariant, 2);
    EXPECT_EQ(s.CrnAnswers, s.CrnRef);
    EXPECT_TRUE(f.BitBtn6->isHidden());
    EXPECT_FALSE(f.ComboBox1->isEnabled());
    EXPECT_FALSE(f.BitBtn5->isEnabled());
    EXPECT_TRUE(f.DrawGrids[0]->isHidden());
    EXPECT_EQ(f.DrawGrids[0]->y(), 371);
    EXPECT_TRUE(f.DrawGrids[0]->isEnabled());
    EXPECT_TRUE(f.paintBox(7)->isHidden());
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(f.dgCrn[k]->isHidden());
        EXPECT_FALSE(f.dgCrn[k]->isEnabled());
    }
    EXPECT_TRUE(f.Edit1->isVisible());
    EXPECT_EQ(f.focusWidget(), f.Edit1);
    EXPECT_EQ(f.label(4)->caption(), q("b1="));

    answer(f, "0\r0\r0\r0\r");
    EXPECT_EQ(s.VariantMaps[1][0][0][0], 0);  // the new variant's own maps
    EXPECT_EQ(s.VariantMaps[0][0][0][0], 1);  // the first one's kept
    EXPECT_FALSE(f.DrawGrids[0]->isHidden());
}

TEST_F(Maps, WithoutFreeVariablesANewVariantStillGetsItsMaps)
{
    TForm2& f = atMaps("D / T");
    trig::ExerciseState& s = session.state;
    typeMaps(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    s.VariantDone = true;  // as the formula editor leaves a completed variant
    s.CurrentVariant = 2;
    f.BitBtn5->setEnabled(true);

    f.BitBtn5Click();
    EXPECT_EQ(s.VariantMaps[1], s.VariantMaps[0]);
    EXPECT_NE(s.VariantMaps[1][0][0][0], 2);
    EXPECT_TRUE(f.Edit1->isHidden());
    EXPECT_FALSE(f.DrawGrids[0]->isHidden());
    EXPECT_EQ(f.focusWidget(), f.DrawGrids[0]);
    EXPECT_FALSE(f.BitBtn5->isEnabled());
}

TEST_F(Maps, ChoosingAVariantShowsIt)
{
    TForm2& f = atMaps("JK / RS");
    trig::ExerciseState& s = session.state;
    f.ComboBox1->show();
    f.ComboBox1->setEnabled(true);
    f.ComboBox1->addItem(q("Вариант 1"));
    f.ComboBox1->addItem(q("Вариант 2"));
    s.ShownVariant = 2;
    s.FormulaIndex = 3;
    f.ComboBox1Change();  // nothing selected: nothing happens
    EXPECT_EQ(s.ShownVariant, 2);
    f.ComboBox1->setItemIndex(0);
    f.ComboBox1Change();
    EXPECT_EQ(s.ShownVariant, 1);
    EXPECT_EQ(s.FormulaIndex, 1);
}

TEST_F(Maps, NameBoxesShowTheBaseInputs)
{
    TForm2& f = atMaps("JK / RS");
    EXPECT_GT(ink(f.paintBox(4)), 10);
    EXPECT_GT(ink(f.paintBox(5)), 10);
    EXPECT_EQ(ink(f.paintBox(6)), 0);  // no third base input
}

}  // namespace
