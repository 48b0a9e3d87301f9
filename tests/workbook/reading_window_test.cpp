// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told at every stage of one exercise (JK / RS,
// two base inputs): the cells as they are reached, the tables' shapes, and
// what is said where the focus stays. The wording is the README's table.
#include <QAccessible>
#include <QAccessibleEvent>
#include <QCoreApplication>

#include <string>
#include <vector>

#include "stages_fixture.h"
#include "ui/accessibility.h"
#include "workbook/karnaugh/layout.h"

namespace {

// Every notification readers are shown, in order: what they say without a
// focus move.
class Heard {
public:
    Heard()
    {
        ui::testing::setReaderRecorder([this](QAccessibleEvent& event) {
            QAccessibleInterface* about = event.accessibleInterface();
            if (event.type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
                said.push_back(about->text(QAccessible::Name));
        });
    }
    ~Heard() { ui::testing::setReaderRecorder(nullptr); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    std::vector<QString> take() { return std::exchange(said, {}); }

    std::vector<QString> said;
};

class Reading : public Stages {
protected:
    static QAccessibleInterface* iface(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    static QAccessibleTableInterface* table(QWidget* w) { return iface(w)->tableInterface(); }
    static QString nameOf(QWidget* w) { return iface(w)->text(QAccessible::Name); }

    void typeLine(TForm2& f, const std::string& keys)
    {
        for (char k : keys) {
            if (k == '\r') QTest::keyClick(f.DrawGrids[0], Qt::Key_Return);
            else QTest::keyClick(f.DrawGrids[0], k);
        }
    }
};

// Stages 1 to 3 open on their first cell, which says where it is and that
// it is empty; an empty cell reached says so too.
TEST_F(Reading, EveryStageOpensOnACellThatSaysWhatIsDrawn)
{
    TForm2& f = atMatrix("JK / RS");
    EXPECT_EQ(table(f.dgPTP)->cellAt(1, 3)->text(QAccessible::Name), q("0"));
    // The input columns head a row together, as one header.
    for (int col : {0, 2, 3}) {
        const auto heads = table(f.dgPTP)->cellAt(5, col)->tableCellInterface()->rowHeaderCells();
        ASSERT_EQ(heads.size(), 1) << col;
        EXPECT_EQ(heads[0]->text(QAccessible::Name), q("1 0 0"));
        EXPECT_EQ(heads[0]->role(), QAccessible::RowHeader);
    }
    EXPECT_EQ(nameOf(f.dgMP), q("Матрица переходов, 0-0, R: пусто"));
    EXPECT_EQ(table(f.dgMP)->cellAt(1, 1)->text(QAccessible::Name), q("пусто"));
    EXPECT_EQ(table(f.dgMP)->cellAt(1, 1)->text(QAccessible::Value), QString());
    type(f.dgMP, solver::keys(solver::mpEntries(session.state)));
    f.BitBtn2Click();
    EXPECT_EQ(nameOf(f.dgCTP), q("Кодированная таблица переходов, 0 0 0, Q(t+1): пусто"));
    // Accepted: the row that parks the selection is not told of.
    EXPECT_EQ(table(f.dgMP)->rowCount(), f.dgMP->rowCount() - 1);
    EXPECT_EQ(f.dgMP->isEnabled(), false);
    EXPECT_EQ(table(f.dgMP)->cellAt(1, 1)->text(QAccessible::Name), QString::fromStdString(solver::mpEntries(session.state)[0]));
}

// However many fixed columns the full table has (two for a one-input
// base, the input and Q(t); three for JK), a row has one header saying them.
TEST_F(Reading, AFullTableRowIsHeadedOnceByAllItsFixedCells)
{
    struct Case {
        const char* exercise;
        int row;
        const char* head;
    };
    const Case cases[] = {{"JK / D", 3, "1 0"}, {"JK / T", 2, "0 1"}, {"RS / JK", 6, "1 0 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exercise);
        TForm2& f = open(c.exercise);
        QAccessibleTableInterface* t = table(f.dgPTP);
        for (int col = 0; col < t->columnCount(); ++col) {
            const auto heads = t->cellAt(c.row, col)->tableCellInterface()->rowHeaderCells();
            ASSERT_EQ(heads.size(), 1) << col;
            EXPECT_EQ(heads[0]->text(QAccessible::Name).toStdString(), c.head) << col;
            EXPECT_EQ(heads[0]->role(), QAccessible::RowHeader);
        }
        form.reset();
    }
}

// The maps: named by their input, data cells only as rows and columns,
// the codes as headers named with their variables, each cell in the map's
// own terms; the label beside each says whose map it is.
TEST_F(Reading, TheMapsInTheirOwnTerms)
{
    TForm2& f = atMaps("JK / RS");
    const char* inputs[] = {"R", "S"};
    for (int k = 0; k < 2; ++k) {
        ui::DrawGrid* g = f.dgCrn[k];
        QAccessibleTableInterface* t = table(g);
        EXPECT_EQ(t->rowCount(), 4) << k;
        EXPECT_EQ(t->columnCount(), 2) << k;
        const QString map = q("карта входа ") + q(inputs[k]);
        EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Name), map + q(": J K = 01, Q(t) = 1, пусто"));
        EXPECT_EQ(t->cellAt(3, 0)->text(QAccessible::Name), map + q(": J K = 10, Q(t) = 0, пусто"));
        QAccessibleTableCellInterface* cell = t->cellAt(2, 1)->tableCellInterface();
        ASSERT_EQ(cell->columnHeaderCells().size(), 1);
        EXPECT_EQ(cell->columnHeaderCells()[0]->text(QAccessible::Name), q("Q(t) = 1"));
        EXPECT_EQ(cell->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
        ASSERT_EQ(cell->rowHeaderCells().size(), 1);
        EXPECT_EQ(cell->rowHeaderCells()[0]->text(QAccessible::Name), q("J K = 11"));
        EXPECT_EQ(cell->rowIndex(), 2);
        EXPECT_EQ(cell->columnIndex(), 1);
        EXPECT_EQ(t->columnDescription(0), q("Q(t) = 0"));
        EXPECT_EQ(t->rowDescription(0), q("J K = 00"));
        EXPECT_EQ(nameOf(f.Labels[k]), q("Вход ") + q(inputs[k]));
    }
    EXPECT_EQ(nameOf(f.dgCrn[0]), q("Карта Карно входа R, карта входа R: J K = 00, Q(t) = 0, пусто"));
    // The header cells are still there to be reached, as headers.
    QAccessibleInterface* g = iface(f.dgCrn[0]);
    int headers = 0;
    for (int i = 0; i < g->childCount(); ++i)
        if (QAccessibleInterface* c = g->child(i); c && c->role() == QAccessible::ColumnHeader) ++headers;
    EXPECT_EQ(headers, 6);  // rows 0 and 1 of three columns

    Heard heard;
    f.dgCrn[0]->setFocus();
    type(f.dgCrn[0], "b1");
    EXPECT_EQ(table(f.dgCrn[0])->cellAt(0, 0)->text(QAccessible::Name), q("карта входа R: J K = 00, Q(t) = 0, b1"));
    EXPECT_EQ(heard.take(), (std::vector<QString>{q("b"), q("b1")})) << "the entry, not the whole cell";
    type(f.dgCrn[0], "\b");
    EXPECT_EQ(heard.take(), std::vector<QString>{q("b")});
    type(f.dgCrn[0], "\b");
    EXPECT_EQ(heard.take(), std::vector<QString>{q("пусто")});

    // Accepted, disabled and drawn as before, the maps still read their cells.
    typeMaps(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_FALSE(f.dgCrn[0]->isEnabled());
    EXPECT_EQ(table(f.dgCrn[0])->rowCount(), 4);
    EXPECT_TRUE(table(f.dgCrn[0])->cellAt(0, 0)->state().readOnly);
    EXPECT_FALSE(table(f.dgCrn[0])->cellAt(0, 0)->state().invisible);
}

// Free variables, the maps after the waits, the formulas and the variant:
// all said where the focus stays.
TEST_F(Reading, WhatChangesWhereTheFocusStaysIsSaid)
{
    TForm2& f = atMaps("JK / RS");
    const solver::CodedTable t = typeMaps(f);
    Heard heard;
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    // The first question is the entry field's name as the message closes on it.
    EXPECT_EQ(nameOf(f.Edit1), q("b1="));
    EXPECT_EQ(dialogs.messages, std::vector<QString>{q("          Абсолютно верно\rДоопределите переменные")});
    const std::vector<std::string> answers = solver::optimalAnswers(session.state, t);
    ASSERT_EQ(answers.size(), 4u);
    heard.take();
    for (std::size_t n = 0; n + 1 < answers.size(); ++n) {
        answer(f, answers[n] + "\r");
        EXPECT_EQ(heard.take(), std::vector<QString>{f.label(4)->caption()}) << n;
    }
    answer(f, answers.back() + "\r");
    EXPECT_FALSE(dialogs.waits.empty());
    ASSERT_EQ(f.focusWidget(), f.DrawGrids[0]);
    // After the waits: both maps evaluated, then what the line asks.
    const std::vector<QString> evaluated = heard.take();
    ASSERT_EQ(evaluated.size(), 1u);
    QStringList maps;
    for (int k = 1; k <= 2; ++k)
        maps << QString::fromStdString(trig::crnSpokenRows(session.state, k, [&](int col, int row) {
            return f.dgCrn[k - 1]->onCellText(col, row).toStdString();
        }));
    EXPECT_EQ(evaluated[0], maps.join(q(". ")) + q(". функция входа R = "));
    EXPECT_FALSE(evaluated[0].contains(QLatin1Char('b'))) << "every cell evaluated";
    EXPECT_EQ(table(f.DrawGrids[0])->rowCount(), 1) << "one formula line is shown";

    const std::string r = session.state.CurrentTrigger.OptimalFunctions[0].str();
    const std::string s = session.state.CurrentTrigger.OptimalFunctions[1].str();
    typeLine(f, r.substr(0, 1));
    EXPECT_EQ(heard.take(), std::vector<QString>{q("R = ") + QString::fromStdString(r.substr(0, 1))});
    typeLine(f, r.substr(1) + "\r");
    EXPECT_EQ(heard.said.back(), q("R = ") + QString::fromStdString(r) + q(" принято. Функция входа S = "));
    heard.take();
    typeLine(f, s + "\r");
    ASSERT_EQ(f.focusWidget(), f.ComboBox1);
    const QString variant = q("Вариант 1: R = ") + QString::fromStdString(r) + q(", S = ") + QString::fromStdString(s);
    EXPECT_EQ(heard.said.back(), q("S = ") + QString::fromStdString(s) + q(" принято. ") + variant);
    heard.take();
    f.ComboBox1->setItemIndex(0);
    f.ComboBox1Change();
    EXPECT_EQ(heard.take(), std::vector<QString>{variant}) << "the variant chosen";
}

// F2 held in the coded table shows the matrix: heard row by row; let go,
// the coded table has the focus again, which says where the student is.
TEST_F(Reading, AGlanceBackIsHeard)
{
    TForm2& f = atCodedTable("JK / RS");
    f.dgCTP->setFocus();
    Heard heard;
    QTest::keyPress(f.dgCTP, Qt::Key_F2);
    ASSERT_EQ(f.PageControl1->activePage(), f.TabSheets[1]);
    EXPECT_EQ(heard.take(), std::vector<QString>{q("Матрица переходов: ") + ui::gridRowsText(*f.dgMP)});
    EXPECT_EQ(ui::gridRowsText(*f.dgMP), q("Q(t)-Q(t+1) R S; 0-0 b1 0; 0-1 0 1; 1-0 1 0; 1-1 0 b2"));
    QTest::keyRelease(f.window(), Qt::Key_F2);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(f.PageControl1->activePage(), f.TabSheets[2]);
    // Its focus says where the student is: nothing more is said.
    EXPECT_TRUE(f.dgCTP->hasFocus());
    EXPECT_TRUE(heard.take().empty());
}

}  // namespace
