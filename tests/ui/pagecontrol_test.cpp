// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pagecontrol.h"

#include <QTest>

#include <vector>

#include "gui_fixture.h"
#include "ui/drawgrid.h"

namespace {

// Checks the page control with simulated keys, clicks and focus changes, on five pages made afresh
// for each test. The helpers take and return 1-based tab numbers, while the control itself counts
// pages from 0. Switches that the control reports through onChange are logged in changes, so a
// test can compare both the tab it ends on and the whole sequence that led there. Focus and
// visibility depend on a shown window, so showActive() has to come before the events and the focus
// checks.
class Pages : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        pc = new ui::PageControl(window.get());
        pc->setGeometry(0, 0, 800, 600);
        for (const char* caption : {"One", "Two", "Three", "Four", "Five"})
            pc->addPage(QString::fromLatin1(caption));
        // Set after the pages are added, so nothing reported while they are built reaches the log.
        // The handler reads the active page back from the control, which must therefore have
        // switched before it calls.
        pc->onChange = [this] { changes.push_back(pc->activePageIndex() + 1); };
    }

    // 1-based tab numbers, as the stage flow names them.
    void hide(std::initializer_list<int> tabs)
    {
        // Tabs are hidden in the order listed. Where a list below includes the active tab it names
        // it last, so the others are already gone and a single switch is reported, straight to the
        // tab that is left.
        for (int t : tabs)
            pc->setTabVisible(t - 1, false);
    }
    void show(std::initializer_list<int> tabs)
    {
        for (int t : tabs)
            pc->setTabVisible(t - 1, true);
    }
    int active() const { return pc->activePageIndex() + 1; }
    // Only the active page is shown.
    void expectOnlyActiveShown() const
    {
        // isVisible() is also false for the active page while the window itself is not shown, so
        // this check needs showActive() first.
        for (int i = 0; i < pc->pageCount(); ++i)
            EXPECT_EQ(pc->page(i)->isVisible(), i == pc->activePageIndex()) << "page " << i + 1;
    }

    ui::PageControl* pc = nullptr;
    std::vector<int> changes;
};

TEST_F(Pages, StageFlowOnTheWidget)
{
    showActive();
    hide({2, 3, 4, 5});  // the set-up
    EXPECT_EQ(active(), 1);
    EXPECT_TRUE(changes.empty());

    // Unlock stage 2, then 3.
    show({2});
    // Hiding the active tab hands activity to a visible one, and showing it again does not take it
    // back. A hide and show pair thus works as a switch: here tab 2 is the one left, and it stays
    // active.
    hide({1});
    show({1});
    EXPECT_EQ(active(), 2);
    show({3});
    hide({1, 2});
    show({1, 2});
    EXPECT_EQ(active(), 3);
    expectOnlyActiveShown();

    // F2 in the coded table: down shows the matrix, up returns.
    hide({1, 3});
    show({1, 3});
    EXPECT_EQ(active(), 2);
    hide({1, 2});
    show({1, 2});
    EXPECT_EQ(active(), 3);

    // Stage 4 and its F2.
    show({4});
    hide({1, 2, 3});
    show({1, 2, 3});
    EXPECT_EQ(active(), 4);
    hide({1, 2, 4});
    show({1, 2, 4});
    EXPECT_EQ(active(), 3);
    expectOnlyActiveShown();
    hide({1, 2, 3});
    show({1, 2, 3});
    EXPECT_EQ(active(), 4);
    // Seven switches, one for each hide that took the active tab away. Showing tabs again adds no
    // entry.
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 2, 3, 4, 3, 4}));

    for (int t = 1; t <= 4; ++t)
        EXPECT_FALSE(pc->tabRect(t - 1).isEmpty());
    EXPECT_TRUE(pc->tabRect(4).isEmpty());  // results tab still hidden
}

TEST_F(Pages, ClickOnAVisibleTabActivatesIt)
{
    hide({3});
    showActive();
    QTest::mouseClick(pc, Qt::LeftButton, {}, pc->tabRect(1).center());
    EXPECT_EQ(active(), 2);
    expectOnlyActiveShown();
    const QRect third = pc->tabRect(3);  // the fourth tab, now third in the strip
    QTest::mouseClick(pc, Qt::LeftButton, {}, third.center());
    // Page 3 is hidden, so the place in the strip and the page number differ. The click must be
    // mapped back to page 4, not to 3.
    EXPECT_EQ(active(), 4);
    EXPECT_EQ(changes, (std::vector<int>{2, 4}));
    // Pages fill the control below the tabs.
    EXPECT_EQ(pc->page(0)->geometry(), pc->pageRect());
    EXPECT_GT(pc->pageRect().top(), ui::PageControl::kTabHeight - 1);
}

TEST_F(Pages, EnterRunsWhenFocusMovesOntoThePage)
{
    auto* onPage4 = new ui::DrawGrid(pc->page(3));
    auto* onPage1 = new ui::DrawGrid(pc->page(0));
    int enters = 0;
    pc->page(3)->onEnter = [&] { ++enters; };
    showActive();
    onPage1->setFocus();
    pc->setActivePage(3);
    onPage4->setFocus();
    // Counted after both the switch and the explicit setFocus(), so the two together must make one
    // entry, not two.
    EXPECT_EQ(enters, 1);
    auto* second = new ui::DrawGrid(pc->page(3));
    // A child created on a page that is already shown stays hidden until show(), and a hidden
    // widget cannot take the focus.
    second->show();
    second->setFocus();  // moving within the page is not entering it
    EXPECT_EQ(enters, 1);
}

TEST_F(Pages, FocusOnAPageThatGoesAwayMovesToTheNewPage)
{
    auto* matrix = new ui::DrawGrid(pc->page(1));
    matrix->setEnabled(false);  // an accepted stage takes no focus
    auto* table = new ui::DrawGrid(pc->page(2));
    auto* maps = new ui::DrawGrid(pc->page(3));
    std::vector<int> entered;
    // The index is captured by value because the handlers run after the loop variable is gone; the
    // vector is shared by reference.
    for (int i = 0; i < 4; ++i)
        pc->page(i)->onEnter = [&entered, i] { entered.push_back(i + 1); };
    hide({4, 5});
    pc->setActivePage(2);
    showActive();
    table->setFocus();
    // Drops what the first show and setFocus() entered, so the list holds just the switches that
    // follow.
    entered.clear();

    // F2 down in the coded table: the matrix page comes up and, having no
    // control that takes the focus, gets it itself.
    hide({1, 3});
    show({1, 3});
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(QApplication::focusWidget(), pc->page(1));
    // F2 up: back on the table, whose grid is the first control.
    hide({1, 2});
    show({1, 2});
    EXPECT_EQ(active(), 3);
    EXPECT_TRUE(table->hasFocus());
    EXPECT_EQ(entered, (std::vector<int>{2, 3}));

    // A click on a tab focuses the tab strip, not the new page.
    show({4});
    QTest::mouseClick(pc, Qt::LeftButton, {}, pc->tabRect(3).center());
    EXPECT_EQ(active(), 4);
    EXPECT_TRUE(pc->hasFocus());
    EXPECT_FALSE(maps->hasFocus());
}

TEST_F(Pages, ANewPageIsEnteredBeforeItsControlsAndMayChooseOne)
{
    auto* table = new ui::DrawGrid(pc->page(0));
    auto* first = new ui::DrawGrid(pc->page(1));
    auto* second = new ui::DrawGrid(pc->page(1));
    std::vector<std::string> order;
    first->onEnter = [&] { order.push_back("first"); };
    second->onEnter = [&] { order.push_back("second"); };
    pc->page(1)->onEnter = [&] {
        order.push_back("page");
        second->setFocus();
    };
    showActive();
    table->setFocus();
    pc->setActivePage(1);
    // "first" is missing although it is the page's first control: the page's handler ran before a
    // control was chosen, and its own choice was kept.
    EXPECT_EQ(order, (std::vector<std::string>{"page", "second"}));
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(Pages, ClickOnTheBarePageLeavesTheFocusWhereItIs)
{
    auto* table = new ui::DrawGrid(pc->page(0));
    table->setGeometry(100, 100, 50, 50);
    showActive();
    table->setFocus();
    // The grid covers x and y from 100 to 149, so this point hits the page itself.
    QTest::mouseClick(pc->page(0), Qt::LeftButton, {}, QPoint(10, 300));
    EXPECT_TRUE(table->hasFocus());
    QTest::mouseClick(pc, Qt::LeftButton, {}, pc->tabRect(0).center());
    EXPECT_TRUE(pc->hasFocus());
}

TEST_F(Pages, MouseMoveOverTheBarePageOnly)
{
    std::vector<QPoint> moves;
    pc->page(0)->onMouseMove = [&](Qt::KeyboardModifiers, int x, int y) { moves.push_back({x, y}); };
    auto* child = new ui::DrawGrid(pc->page(0));
    child->setGeometry(100, 100, 50, 50);
    showActive();
    QTest::mouseMove(pc->page(0), QPoint(10, 20));
    // This point lies inside the child's square, so the page must not report it.
    QTest::mouseMove(pc->page(0), QPoint(120, 120));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front(), QPoint(10, 20));
    // The number of reported moves is left open; what counts is the first one and that none has
    // the child's point.
    for (const QPoint& p : moves)
        EXPECT_NE(p, QPoint(120, 120));
}

TEST_F(Pages, TheDesktopsKeysSwitchBetweenTheVisibleTabs)
{
    auto* grid = new ui::DrawGrid(pc->page(0));
    hide({2, 4});  // tabs 1, 3 and 5 are visible
    showActive();
    grid->setFocus();
    struct Step {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    // From a control inside the pages, going round past the ends.
    const Step fromInside[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 3},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 5},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 5},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, 3},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, 5},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, 1},
    };
    for (const Step& s : fromInside) {
        SCOPED_TRACE(s.keys);
        // Looked up again for each step, because a switch hides the page that held the focused
        // control.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(pc == focus || pc->isAncestorOf(focus));
        QTest::keyClick(focus, s.key, s.modifiers);
        EXPECT_EQ(active(), s.expected);
        expectOnlyActiveShown();
    }
    EXPECT_EQ(QApplication::focusWidget(), grid) << "back on tab 1, its control has the focus again";

    // On the tab strip itself, stopping at the ends.
    pc->setFocus();
    // Unlike the Ctrl keys these do not wrap: Right on tab 5 stays on 5 and Left on tab 1 stays on
    // 1. The focus must stay on the strip throughout, even though the page changes.
    const Step onStrip[] = {
        {"Right", Qt::Key_Right, Qt::NoModifier, 3}, {"Right", Qt::Key_Right, Qt::NoModifier, 5},
        {"Right", Qt::Key_Right, Qt::NoModifier, 5}, {"Left", Qt::Key_Left, Qt::NoModifier, 3},
        {"Home", Qt::Key_Home, Qt::NoModifier, 1},   {"Left", Qt::Key_Left, Qt::NoModifier, 1},
        {"End", Qt::Key_End, Qt::NoModifier, 5},     {"Up", Qt::Key_Up, Qt::NoModifier, 3},
        {"Down", Qt::Key_Down, Qt::NoModifier, 5},
    };
    for (const Step& s : onStrip) {
        SCOPED_TRACE(s.keys);
        QTest::keyClick(pc, s.key, s.modifiers);
        EXPECT_EQ(active(), s.expected);
        EXPECT_EQ(QApplication::focusWidget(), pc);
    }
    // Sixteen key presses give fourteen entries: the two that stop at an end, Right on 5 and Left
    // on 1, change nothing and are not reported.
    EXPECT_EQ(changes, (std::vector<int>{3, 5, 1, 5, 3, 5, 1, 3, 5, 3, 1, 5, 3, 5}));
}

}  // namespace
