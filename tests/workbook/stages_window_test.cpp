// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook driven through stages 2 and 3 with key events, on shipped
// exercises, up to the Karnaugh maps laid out on tab 4.
#include <QAccessible>

#include "stages_fixture.h"

namespace {

// Plays the workbook form with key presses and mouse clicks, then compares the session state, grid
// cursor, focus, recorded messages and visible tabs. Each test starts from a fixture helper that
// passes the earlier stages with the solver's own answers and clears the messages, so only the
// stage under test is left to judge. The helpers build on one another: atMaps goes through
// atCodedTable, which goes through atMatrix, and a break in an early stage therefore shows up in
// later tests too. Typing tests send keys to the grid, while fault tests mostly write answers into
// the state and click the stage's button.
TEST_F(Stages, MatrixTypingThroughTheGrid)
{
    TForm2& f = atMatrix("JK / RS");
    trig::ExerciseState& s = session.state;
    ASSERT_EQ(f.focusWidget(), f.dgMP);
    type(f.dgMP, "2x1b\r");  // "2" cannot start an entry; "x" is no key here; "b" after a constant is dropped
    EXPECT_EQ(s.MPAnswers[0], "1");
    EXPECT_EQ(f.dgMP->col(), 2);
    // The bracket is accepted and Backspace removes it; had it been dropped, Backspace would have
    // taken the 3 instead.
    type(f.dgMP, "b12+B3(\b\r");
    // MPAnswers runs down the columns, four rows to each, so column 2, row 1 is element 4 and
    // column 1, row 2 is element 1.
    EXPECT_EQ(s.MPAnswers[4], "b12+B3");
    EXPECT_EQ(f.dgMP->col(), 1);  // past the last column: the next row
    EXPECT_EQ(f.dgMP->row(), 2);
    type(f.dgMP, "b1234567890123");
    EXPECT_EQ(s.MPAnswers[1], "b12345678901");  // twelve characters at most
    // Enter on the last cell wraps round to the first one, even when the cell is empty.
    f.dgMP->setCell(2, 4);
    type(f.dgMP, "\r");
    EXPECT_EQ(f.dgMP->col(), 1);
    EXPECT_EQ(f.dgMP->row(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
    // A screen reader hears the cell as it is written.
    f.dgMP->setCell(2, 1);
    // The name joins the grid's title, the row's transition, the column's input and the entry, so
    // it has to follow the cursor.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.dgMP)->text(QAccessible::Name),
              q("Матрица переходов, 0-0, S: b12+B3"));
}

// Each case starts from a fully correct matrix and spoils one element, so the report can only
// concern that entry. In the last case element 7 is column 2, row 4; it repeats the b1 of row 1,
// and the cursor goes to the earlier of the two cells.
TEST_F(Stages, MatrixFaultsAreReportedAtTheirCellAndCountedOnce)
{
    TForm2& f = atMatrix("JK / RS");
    trig::ExerciseState& s = session.state;
    struct Case {
        const char* what;
        int cell;               // MPAnswers element typed over the reference
        const char* entry;
        std::vector<QString> messages;
        int col, row;
    };
    // Reference rows: 0-0 b1, 0; 0-1 0, 1; 1-0 1, 0; 1-1 0, b2.
    const std::vector<Case> cases = {
        {"empty cell", 1, "", {q("Ошибка: \r1-й столбец\r2-я строка")}, 1, 2},
        {"wrong constant", 5, "0", {q("Ошибка: \r2-й столбец\r2-я строка")}, 2, 2},
        {"zero index", 0, "b0", {q("Ошибка: \r1-й столбец\r1-я строка"), q("Нельзя писать нулевой индекс")}, 1, 1},
        {"variable shared by rows 1 and 4", 7, "b1", {q("Ошибка.\rВ строках 1 и 4 одинаковые переменные")}, 1, 1},
    };
    int mistakes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        for (int k = 0; k < 8; ++k) s.MPAnswers[k] = s.MPRef[k][0];
        s.MPAnswers[c.cell] = c.entry;
        // No case expects its fault at (2, 3), so the cursor must have been moved by the report.
        f.dgMP->setCell(2, 3);
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages, c.messages);
        // The counter runs on across the cases. The zero index tells two messages yet adds a
        // single mistake.
        EXPECT_EQ(s.MistakeCounters[2], ++mistakes);
        EXPECT_EQ(f.dgMP->col(), c.col);
        EXPECT_EQ(f.dgMP->row(), c.row);
        EXPECT_EQ(f.focusWidget(), f.dgMP);
        EXPECT_EQ(s.MPAnswers[c.cell], c.entry);  // answers stay as typed
        EXPECT_FALSE(visibleTabs()[2]);
    }
}

TEST_F(Stages, AcceptedMatrixFreezesAndLaysOutTheCodedTable)
{
    TForm2& f = atMatrix("JK / RS");
    const trig::ExerciseState& s = session.state;
    type(f.dgMP, solver::keys(solver::mpEntries(s)));
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Абсолютно верно")});
    EXPECT_EQ(s.MistakeCounters[2], 0);

    EXPECT_FALSE(f.BitBtn2->isEnabled());
    EXPECT_FALSE(f.dgMP->isEnabled());
    EXPECT_EQ(f.dgMP->rowCount(), 6);
    // The six rows are the heading, four transitions and a blank one; the cursor is parked on the
    // blank row, off the answers.
    EXPECT_EQ(f.dgMP->row(), 5);
    EXPECT_EQ(f.dgMP->col(), 2);
    EXPECT_EQ(f.dgMP->topRow(), 1);

    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(f.PageControl1->activePageIndex(), 2);
    ui::DrawGrid* g = f.dgCTP;
    EXPECT_FALSE(g->isHidden());
    // Two synthesised inputs, Q(t) and Q(t+1), then one excitation column for each of the two base
    // inputs.
    EXPECT_EQ(g->colCount(), 2 + 2 + 2);
    // The heading and the eight combinations of J, K and Q(t).
    EXPECT_EQ(g->rowCount(), 9);
    // J, K and Q(t) are given, so the first column open to typing is Q(t+1), column 3.
    EXPECT_EQ(g->fixedCols(), 3);
    EXPECT_EQ(g->size(), QSize(151 * 2 + 51 * 2 + 146, 25 * 9 + 4));
    for (int col = 0; col < 6; ++col) EXPECT_EQ(g->colWidth(col), col < 3 ? 50 : col == 3 ? 90 : 150) << col;
    const QWidget* page = f.TabSheets[2];
    // Centred across the page and, with 50 pixels set aside, down it, but never so low that the
    // bottom edge passes 470. At a height of 229 the top is at most 241.
    EXPECT_EQ(g->pos(), QPoint((page->width() - g->width()) / 2,
                               std::min((page->height() - g->height() - 50) / 2, 474 - 4 - g->height())));
    EXPECT_EQ(g->col(), 3);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(f.focusWidget(), g);
    for (const auto& column : s.CTPAnswers)
        for (const auto& e : column) EXPECT_TRUE(e.empty());
}

TEST_F(Stages, CodedTableTypingFaultsAndTheGlanceBack)
{
    TForm2& f = atCodedTable("JK / RS");
    trig::ExerciseState& s = session.state;
    ui::DrawGrid* g = f.dgCTP;
    type(g, "01\b1\r");  // a filled Q(t+1) takes nothing but Backspace
    EXPECT_EQ(s.CTPNextAnswers[0], "1");
    EXPECT_EQ(g->row(), 2);
    g->setCell(3, 8);
    type(g, "x\r");  // the last row goes on to the first excitation column
    EXPECT_EQ(s.CTPNextAnswers[7], "x");
    EXPECT_EQ(g->col(), 4);
    EXPECT_EQ(g->row(), 1);
    // In the excitation columns Enter goes across before it goes down: from column 4 to 5, then to
    // column 4 of the next row. The 1 typed after x is dropped.
    type(g, "x1\rb7B8\r");
    EXPECT_EQ(s.CTPAnswers[0][0], "x");
    // CTPAnswers is indexed by excitation column, then by row.
    EXPECT_EQ(s.CTPAnswers[1][0], "b7B8");
    EXPECT_EQ(g->col(), 4);
    EXPECT_EQ(g->row(), 2);

    // F2 held shows the matrix; releasing it comes back.
    QTest::keyPress(g, Qt::Key_F2);
    EXPECT_EQ(f.PageControl1->activePageIndex(), 1);
    // Showing the other page can move the focus, so the release goes to whichever widget holds it
    // now, or to the form if none does.
    QTest::keyRelease(f.focusWidget() ? f.focusWidget() : static_cast<QWidget*>(&f), Qt::Key_F2);
    EXPECT_EQ(f.PageControl1->activePageIndex(), 2);

    // The next states are checked first: row 1 is not 1 for JK.
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    // Row 1 holds a wrong value, but the gap in row 2 is what gets reported: completeness comes
    // before correctness.
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Введите ПТП синтезируемого триггера до конца")});
    EXPECT_EQ(g->col(), 3);
    EXPECT_EQ(g->row(), 2);
    const solver::CodedTable table = solver::codedTable(s);
    for (int r = 0; r < 8; ++r) s.CTPNextAnswers[r] = table.next[r];
    // Flips one reference value; element 4 is grid row 5, where the cursor is expected.
    s.CTPNextAnswers[4] = table.next[4] == "0" ? "1" : "0";
    dialogs.messages.clear();
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Ошибка")});
    EXPECT_EQ(g->col(), 3);
    EXPECT_EQ(g->row(), 5);
    // With the next states all correct, the check gets as far as the excitation columns, which are
    // still mostly empty.
    s.CTPNextAnswers[4] = table.next[4];
    dialogs.messages.clear();
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Заполните КТП")});
    EXPECT_EQ(s.MistakeCounters[3], 3);
    EXPECT_EQ(f.focusWidget(), g);
}

TEST_F(Stages, AcceptedCodedTableOpensTheMaps)
{
    TForm2& f = atMaps("JK / RS");
    const trig::ExerciseState& s = session.state;
    EXPECT_EQ(s.MistakeCounters[3], 0);
    EXPECT_FALSE(f.BitBtn3->isEnabled());
    EXPECT_FALSE(f.BitBtn5->isEnabled());
    EXPECT_FALSE(f.dgCTP->isEnabled());
    EXPECT_EQ(f.dgCTP->rowCount(), 10);
    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(f.PageControl1->activePageIndex(), 3);
    EXPECT_EQ(f.focusWidget(), f.dgCrn[0]);
    EXPECT_TRUE(f.ComboBox1->isHidden());
    EXPECT_EQ(s.CurrentVariant, 1);
    EXPECT_EQ(s.ShownVariant, 1);
    // Every cell of every variant must hold 2, neither of the logic values. ASSERT ends the test
    // at the first mismatch rather than reporting each cell.
    for (const auto& variant : s.VariantMaps)
        for (const auto& map : variant)
            for (const auto& column : map)
                for (int v : column) ASSERT_EQ(v, 2);
    // The accepted table stays for the maps to be copied from.
    const solver::CodedTable table = solver::codedTable(s);
    EXPECT_EQ(s.CTPAnswers[1][2], table.entries[1][2]);
}

TEST_F(Stages, MapsAreLaidOutForOneTwoAndThreeSynthesisedInputs)
{
    // Expected grid size and header strip width in pixels, and the number of maps shown, which is
    // one per base input.
    struct Case {
        const char* exercise;
        QSize grid;
        int panel;
        int maps;
    };
    const Case cases[] = {
        {"T / JK", {377, 104}, 301, 2},
        {"JK / RS", {377, 154}, 301, 2},
        {"CJK / CRS", {679, 154}, 603, 3},
        {"JK / D", {377, 154}, 301, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exercise);
        TForm2& f = atMaps(c.exercise);
        // Slots are 154 pixels apart even when a map is only 104 high, and the names sit 38 pixels
        // below each top.
        const int tops[] = {4, 158, 312};
        const int nameTops[] = {42, 196, 350};
        for (int k = 0; k < 3; ++k) {
            ui::DrawGrid* g = f.dgCrn[k];
            EXPECT_EQ(g->geometry(), QRect(QPoint(0, tops[k]), c.grid)) << k;
            // All three grids get their geometry, but those beyond the number of base inputs stay
            // hidden.
            EXPECT_EQ(g->isVisible(), k < c.maps) << k;
            // One heading column plus two or four of data. Of the rows, the first two are
            // headings, leaving two or four for data.
            EXPECT_EQ(g->colCount(), c.grid.width() == 679 ? 5 : 3);
            EXPECT_EQ(g->rowCount(), c.grid.height() == 154 ? 6 : 4);
            EXPECT_EQ(g->colWidth(0), 70);
            EXPECT_EQ(g->colWidth(1), 150);
            // The header strip covers row 0 right of the corner, inside the border.
            EXPECT_EQ(f.Panels[k]->parentWidget(), g);
            EXPECT_EQ(f.Panels[k]->geometry(), QRect(73, 2, c.panel, 24));
            EXPECT_EQ(f.PaintBoxes[k]->width(), c.panel);
            EXPECT_EQ(f.label(k + 1)->x(), c.grid.width() + 41);
            EXPECT_EQ(f.label(k + 1)->isVisible(), k < c.maps);
            EXPECT_EQ(f.paintBox(k + 4)->geometry().topLeft(), QPoint(c.grid.width() + 29, nameTops[k]));
            EXPECT_TRUE(f.paintBox(k + 4)->isVisible());
        }
        // Drawn: the header strip carries ink.
        EXPECT_GT(ink(f.PaintBoxes[0]), 20);
        // The form works on the session, so it is destroyed before the session is replaced. A new
        // session keeps answers and counters from reaching the next exercise.
        form.reset();
        session = gui::Session();
    }
}

}  // namespace
