#include <QAccessible>

#include "gui_fixture.h"
#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"

namespace {

using Accessibility = GuiTest;

QString nameOf(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<none>");
}

QAccessible::Role roleOf(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->role() : QAccessible::NoRole;
}

TEST_F(Accessibility, ControlsAreReadByWhatTheyShow)
{
    auto* label = new ui::Label(QString::fromUtf8("Вход"), window.get());
    EXPECT_EQ(roleOf(label), QAccessible::StaticText);
    EXPECT_EQ(nameOf(label), QString::fromUtf8("Вход"));
    label->setCaption(QStringLiteral("b12="));
    EXPECT_EQ(nameOf(label), QStringLiteral("b12="));

    auto* pages = new ui::PageControl(window.get());
    ui::TabSheet* page = pages->addPage(QString::fromUtf8("Матрица переходов"));
    EXPECT_EQ(roleOf(pages), QAccessible::PageTabList);
    EXPECT_EQ(roleOf(page), QAccessible::PageTab);
    EXPECT_EQ(nameOf(page), QString::fromUtf8("Матрица переходов"));

    auto* tile = new ui::PaintBox(window.get());
    tile->onClick = [](ui::PaintBox&) {};
    tile->onDescribe = [] { return QStringLiteral("JK/RS"); };
    EXPECT_EQ(roleOf(tile), QAccessible::Button);
    EXPECT_EQ(nameOf(tile), QStringLiteral("JK/RS"));
    auto* nameBox = new ui::PaintBox(window.get());
    EXPECT_EQ(roleOf(nameBox), QAccessible::StaticText);
}

TEST_F(Accessibility, AGridSaysItsTitleAndCurrentCell)
{
    auto* grid = new ui::DrawGrid(window.get());
    grid->setColCount(3);
    grid->setRowCount(3);
    grid->setFixedCols(1);
    grid->setFixedRows(1);
    const char* cells[3][3] = {{"Q(t)", "R", "S"}, {"0-0", "b1", ""}, {"0-1", "0", "1"}};
    grid->onCellText = [&](int col, int row) { return QString::fromUtf8(cells[row][col]); };
    grid->setAccessibleTitle(QString::fromUtf8("Матрица переходов"));
    EXPECT_EQ(roleOf(grid), QAccessible::Table);
    grid->setCell(1, 1);
    EXPECT_EQ(nameOf(grid), QString::fromUtf8("Матрица переходов, 0-0, R: b1"));
    grid->setCell(2, 1);
    EXPECT_EQ(nameOf(grid), QString::fromUtf8("Матрица переходов, 0-0, S: пусто"));
    grid->setCell(2, 2);
    EXPECT_EQ(nameOf(grid), QString::fromUtf8("Матрица переходов, 0-1, S: 1"));
}

}  // namespace
