// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QTextBrowser>
#include <QTextCursor>

#include <string>
#include <vector>

#include "gui_fixture.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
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
    // No test deletes its controls: a Qt parent owns its children, so window destroys them.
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
    // The role follows the use: with onClick set the box is a button, and without it, as nameBox
    // below, static text. The button's name comes from onDescribe.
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
    // The callback gets the column first, while cells is indexed row first. setCell() takes the
    // column first as well, so setCell(2, 1) is the cell under S in row 0-0.
    grid->onCellText = [&](int col, int row) { return QString::fromUtf8(cells[row][col]); };
    grid->setAccessibleTitle(QString::fromUtf8("Матрица переходов"));
    EXPECT_EQ(roleOf(grid), QAccessible::Table);
    grid->setCell(1, 1);
    EXPECT_EQ(nameOf(grid), QString::fromUtf8("Матрица переходов, 0-0, R: b1"));
    grid->setCell(2, 1);
    // The name is built from the title, the row's header, the column's header and the entry; an
    // empty entry is replaced by a word, so the name does not break off after the colon.
    EXPECT_EQ(nameOf(grid), QString::fromUtf8("Матрица переходов, 0-0, S: пусто"));
    grid->setCell(2, 2);
    EXPECT_EQ(nameOf(grid), QString::fromUtf8("Матрица переходов, 0-1, S: 1"));
}

// Takes a QObject, so it serves the different widgets here. Qt keeps one interface per object,
// which lets the tests compare interfaces by pointer.
QAccessibleInterface* iface(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// What a reader would be told while it lives: every accessibility event.
class ReaderEvents {
public:
    struct Told {
        QAccessible::Event type;
        QAccessibleInterface* about;
    };

    ReaderEvents()
    {
        // The recorder holds this, so the destructor takes it out again and copying is barred: a
        // copy's destruction would silence the original.
        ui::testing::setReaderRecorder([this](QAccessibleEvent& event) {
            told.push_back({event.type(), event.accessibleInterface()});
            // What a reader speaks without a focus move: a notification as it shows.
            QAccessibleInterface* about = event.accessibleInterface();
            // The name is taken during the event, so said keeps the words as they were then. about
            // is tested first because it may be null.
            if (event.type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
                said.push_back(about->text(QAccessible::Name));
        });
    }
    ~ReaderEvents() { ui::testing::setReaderRecorder(nullptr); }
    ReaderEvents(const ReaderEvents&) = delete;
    ReaderEvents& operator=(const ReaderEvents&) = delete;

    // How often `type` was told about `about`.
    int count(QAccessible::Event type, QAccessibleInterface* about) const
    {
        int n = 0;
        for (const Told& t : told)
            if (t.type == type && t.about == about) ++n;
        return n;
    }

    std::vector<Told> told;
    std::vector<QString> said;
};

// A matrix-like grid: one fixed row and column, entries typed into the
// current cell.
class GridReading : public Accessibility {
protected:
    void SetUp() override
    {
        Accessibility::SetUp();
        grid = new ui::DrawGrid(window.get());
        grid->setColCount(3);
        grid->setRowCount(3);
        grid->setFixedCols(1);
        grid->setFixedRows(1);
        grid->setGeometry(0, 0, 3 * 65 + 4, 3 * 25 + 4);
        grid->onCellText = [this](int col, int row) { return QString::fromUtf8(cells[row][col].c_str()); };
        // Typing appends the character to the current cell with no check, so 'b' turns "b1" into
        // "b1b". The grid sees the new text when it asks onCellText again, which the tests of
        // change events rely on.
        grid->onKeyPress = [this](char& key) { cells[grid->row()][grid->col()] += key; };
    }

    QAccessibleTableInterface* table() { return iface(grid)->tableInterface(); }
    // Row first here, unlike setCell(). Each call asks the grid anew, and repeated calls must give
    // the same pointer for the same cell.
    QAccessibleInterface* cell(int row, int col) { return table()->cellAt(row, col); }

    // Cell (1, 2) is empty for the tests of an empty entry. When the grid grows, a row must be
    // added here before the new cells are read, as onCellText indexes cells directly.
    std::vector<std::vector<std::string>> cells = {{"Q(t)", "R", "S"}, {"0-0", "b1", ""}, {"0-1", "0", "B2"}};
    ui::DrawGrid* grid = nullptr;
};

TEST_F(GridReading, ATableOfItsCellsAsDrawnWithHeaders)
{
    QAccessibleTableInterface* t = table();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->columnCount(), 3);
    QAccessibleInterface* g = iface(grid);
    EXPECT_EQ(g->childCount(), 9);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            QAccessibleInterface* c = cell(row, col);
            ASSERT_NE(c, nullptr);
            // An empty data cell says so; its value stays the empty entry.
            const bool data = row > 0 && col > 0;
            const std::string said = data && cells[row][col].empty() ? "пусто" : cells[row][col];
            EXPECT_EQ(c->text(QAccessible::Name).toStdString(), said) << row << "," << col;
            EXPECT_EQ(c->textInterface()->text(0, -1).toStdString(), said);
            EXPECT_EQ(c->text(QAccessible::Value).toStdString(), cells[row][col]);
            // Children are numbered row by row with the headers included: row 2, column 1 is child
            // 7. The lookup works both ways and returns the same pointer as cell().
            EXPECT_EQ(g->child(3 * row + col), c);
            EXPECT_EQ(g->indexOfChild(c), 3 * row + col);
            EXPECT_EQ(c->parent(), g);
            // The row is tested first, which makes the corner cell a column header.
            const QAccessible::Role role =
                row == 0 ? QAccessible::ColumnHeader : (col == 0 ? QAccessible::RowHeader : QAccessible::Cell);
            EXPECT_EQ(c->role(), role) << row << "," << col;
        }
    }
    EXPECT_EQ(cell(3, 0), nullptr);
    EXPECT_EQ(cell(0, 3), nullptr);
    QAccessibleTableCellInterface* entry = cell(2, 2)->tableCellInterface();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->rowIndex(), 2);
    EXPECT_EQ(entry->columnIndex(), 2);
    ASSERT_EQ(entry->columnHeaderCells().size(), 1);
    EXPECT_EQ(entry->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("S"));
    ASSERT_EQ(entry->rowHeaderCells().size(), 1);
    EXPECT_EQ(entry->rowHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("0-1"));
    // Readers ask the cells of row 0 and column 0 for the headers of their
    // column and row: a header heads its own line.
    for (int col = 0; col < 3; ++col) {
        const auto heads = cell(0, col)->tableCellInterface()->columnHeaderCells();
        EXPECT_EQ(heads, QList<QAccessibleInterface*>{cell(0, col)}) << col;
    }
    EXPECT_EQ(cell(2, 0)->tableCellInterface()->rowHeaderCells(), QList<QAccessibleInterface*>{cell(2, 0)});
    // The corner takes part as a column header alone: it heads column 0, but has no row header.
    EXPECT_TRUE(cell(0, 0)->tableCellInterface()->rowHeaderCells().isEmpty()) << "the header row has no row header";
    EXPECT_TRUE(cell(0, 2)->tableCellInterface()->rowHeaderCells().isEmpty());
    EXPECT_EQ(t->columnDescription(1), QStringLiteral("R"));
    EXPECT_EQ(t->rowDescription(1), QStringLiteral("0-0"));

    // A grid that grows reads its new cells.
    grid->setRowCount(4);
    cells.push_back({"1-0", "x", ""});
    EXPECT_EQ(t->rowCount(), 4);
    EXPECT_EQ(g->childCount(), 12);
    EXPECT_EQ(cell(3, 1)->text(QAccessible::Name), QStringLiteral("x"));
}

TEST_F(GridReading, TheCurrentCellIsSelectedAndHasTheFocus)
{
    // Qt gives keyboard focus in an active window. The focus is then taken away, so that selected
    // can be seen apart from focused: the current cell is selected either way, and focused just
    // while the grid is.
    showActive();
    grid->clearFocus();
    EXPECT_TRUE(cell(1, 1)->state().selected);
    EXPECT_FALSE(cell(1, 1)->state().focused);  // the grid has no focus
    EXPECT_FALSE(cell(0, 1)->state().focusable);
    grid->setFocus();
    EXPECT_EQ(iface(grid)->focusChild(), cell(1, 1));
    EXPECT_TRUE(cell(1, 1)->state().focused);
    grid->setCell(2, 2);
    EXPECT_EQ(iface(grid)->focusChild(), cell(2, 2));
    EXPECT_TRUE(cell(2, 2)->state().focused);
    EXPECT_FALSE(cell(1, 1)->state().focused);
    EXPECT_FALSE(cell(1, 1)->state().selected);
    // The selection is a single cell, the current one, and moves with setCell().
    EXPECT_EQ(table()->selectedCells(), QList<QAccessibleInterface*>{cell(2, 2)});
}

TEST_F(GridReading, ReadersAreToldOfMovesEntriesAndSize)
{
    showActive();
    grid->clearFocus();
    // Made after the window is shown and the focus cleared, so their events are not in the counts.
    ReaderEvents reader;
    QAccessibleInterface* first = cell(1, 1);  // read once, so known to the reader
    QAccessibleInterface* empty = cell(1, 2);

    grid->setFocus();
    // Delivers what was posted, so that events told from the event loop are counted too.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(reader.count(QAccessible::Focus, first), 1) << "the current cell gets the focus with the grid";

    QTest::keyClick(grid, 'b');
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("b1b"));
    EXPECT_EQ(reader.count(QAccessible::NameChanged, first), 1);
    // The focused cell's change is heard as the entry now stands, not as
    // the characters added or taken away.
    EXPECT_EQ(reader.count(QAccessible::TextUpdated, first), 0);
    // One entry for the key press: neither the new focus nor the typed character by itself was
    // spoken as a notification.
    EXPECT_EQ(reader.said, std::vector<QString>{QStringLiteral("b1b")});

    // The key moves the current cell from (1, 1) to (1, 2); the entry typed next must raise a
    // change there and not at the cell left behind.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(reader.count(QAccessible::Focus, empty), 1) << "the focus follows the current cell";
    EXPECT_EQ(reader.count(QAccessible::Selection, empty), 1);
    QTest::keyClick(grid, '1');
    EXPECT_EQ(reader.count(QAccessible::NameChanged, empty), 1);
    EXPECT_EQ(reader.count(QAccessible::NameChanged, first), 1) << "an unchanged cell is not told again";

    // A change made elsewhere is told when the grid shows it.
    cells[1][1] = "0";
    // No key was pressed, so the grid has to notice the new text as it paints. The count is a
    // running total: one from typing, one from here.
    grid->repaint();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(reader.count(QAccessible::NameChanged, first), 2);

    grid->setRowCount(4);
    // The new row's text is in place before the announcement. The size change must be told once as
    // a changed table and once as reordered children.
    cells.push_back({"1-0", "", ""});
    grid->announceCurrentCell();
    EXPECT_EQ(reader.count(QAccessible::TableModelChanged, iface(grid)), 1);
    EXPECT_EQ(reader.count(QAccessible::ObjectReorder, iface(grid)), 1);
}

TEST_F(Accessibility, APageControlIsATabListOfItsVisibleTabs)
{
    auto* pages = new ui::PageControl(window.get());
    pages->setGeometry(0, 0, 600, 400);
    for (const char* caption : {"Полная таблица переходов", "Матрица переходов", "Результаты"})
        pages->addPage(QString::fromUtf8(caption));
    showActive();
    QAccessibleInterface* list = iface(pages);
    // Reads the children through the interface on each call, so the list shows the tabs as they
    // are at that moment.
    auto names = [&] {
        std::vector<std::string> n;
        for (int i = 0; i < list->childCount(); ++i) n.push_back(list->child(i)->text(QAccessible::Name).toStdString());
        return n;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Полная таблица переходов", "Матрица переходов", "Результаты"}));
    pages->setTabVisible(1, false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Полная таблица переходов", "Результаты"}));
    QAccessibleInterface* results = iface(pages->page(2));
    // Hidden tabs are skipped among the children: page 2 is child 1 once page 1 is hidden, and the
    // hidden page is no child at all, -1. page() and activePageIndex() keep the full numbering, as
    // the 2 below shows.
    EXPECT_EQ(list->indexOfChild(results), 1);
    EXPECT_EQ(list->indexOfChild(iface(pages->page(1))), -1);
    EXPECT_TRUE(list->child(0)->state().selected);
    EXPECT_FALSE(results->state().selected);
    EXPECT_FALSE(results->state().invisible) << "a tab in the strip is on screen while its page is not";
    EXPECT_TRUE(iface(pages->page(1))->state().invisible);
    EXPECT_EQ(list->childAt(results->rect().center().x(), results->rect().center().y()), results);

    // Hiding page 1 came before the recorder, so the one ObjectReorder at the end belongs to
    // showing it again.
    ReaderEvents reader;
    ASSERT_NE(results->actionInterface(), nullptr);
    EXPECT_TRUE(results->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    results->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pages->activePageIndex(), 0) << "pressed after the reader has its answer";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pages->activePageIndex(), 2);
    EXPECT_TRUE(results->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_EQ(reader.count(QAccessible::SelectionAdd, results), 1);
    EXPECT_EQ(reader.count(QAccessible::SelectionRemove, list->child(0)), 1);
    pages->setTabVisible(1, true);
    EXPECT_EQ(reader.count(QAccessible::ObjectReorder, list), 1);
}

TEST_F(Accessibility, APageOfLabelsReadsAsOneText)
{
    auto* pages = new ui::PageControl(window.get());
    pages->setGeometry(0, 0, 800, 500);
    ui::TabSheet* page = pages->addPage(QString::fromUtf8("Результаты"));
    struct Placed {
        const char* caption;
        int x, y;
    };
    // Out of reading order on purpose; an empty label says nothing.
    for (const Placed& p : {Placed{"1", 530, 195}, Placed{"Иванов Иван", 334, 84}, Placed{"Студент: ", 186, 84},
                            Placed{"Количество ошибок:", 142, 152}, Placed{"ПТП базового триггера.........", 254, 195},
                            Placed{"КТП", 254, 244}, Placed{"0", 530, 244}, Placed{"", 600, 300}})
        (new ui::Label(QString::fromUtf8(p.caption), page))->move(p.x, p.y);
    showActive();
    // Labels are ordered by height, then from left to right, and those at the same y share a line.
    // The dots of the third line become a colon: "ПТП базового триггера........." with "1" reads
    // "ПТП базового триггера: 1", while "КТП" with "0" gets a space. The empty label at y 300 adds
    // no line.
    const QString expected =
        QString::fromUtf8("Студент: Иванов Иван\nКоличество ошибок:\nПТП базового триггера: 1\nКТП 0");
    QAccessibleInterface* sheet = iface(page);
    ASSERT_NE(sheet->textInterface(), nullptr);
    EXPECT_EQ(sheet->textInterface()->text(0, -1), expected);
    EXPECT_EQ(sheet->text(QAccessible::Description), expected);
    int start = 0;
    int end = 0;
    // The offset is that of the line's first character. A line boundary brings the break along,
    // hence trimmed().
    EXPECT_EQ(sheet->textInterface()->textAtOffset(expected.indexOf(QStringLiteral("ПТП")), QAccessible::LineBoundary,
                                                   &start, &end).trimmed(),
              QString::fromUtf8("ПТП базового триггера: 1"));
    EXPECT_EQ(sheet->text(QAccessible::Name), QString::fromUtf8("Результаты"));

    // A page with other controls is read control by control.
    ui::TabSheet* stage = pages->addPage(QString::fromUtf8("Матрица переходов"));
    // One grid beside a label is enough for the page to offer no text of its own.
    new ui::Label(QString::fromUtf8("Вход"), stage);
    new ui::DrawGrid(stage);
    EXPECT_EQ(iface(stage)->textInterface(), nullptr);
}

TEST_F(Accessibility, AClickableBoxIsPressedByItsActionAsByAClick)
{
    auto* tile = new ui::PaintBox(window.get());
    tile->setGeometry(10, 10, 97, 26);
    std::vector<std::string> happened;
    // x and y are in the box's own coordinates, so the press made by the action must fall inside
    // 97 by 26.
    tile->onMouseDown = [&](ui::PaintBox&, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        happened.push_back(button == Qt::LeftButton ? "down" : "other");
        EXPECT_TRUE(QRect(0, 0, 97, 26).contains(x, y));
    };
    tile->onClick = [&](ui::PaintBox&) { happened.push_back("click"); };
    QAccessibleActionInterface* action = iface(tile)->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // doAction() returns before the handlers run; delivering the posted events runs the mouse
    // press and then the click, the order a real click has.
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(happened.empty()) << "pressed after the reader has its answer";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(happened, (std::vector<std::string>{"down", "click"}));
}

TEST_F(Accessibility, ThePlainWindowsReadAsWindows)
{
    EXPECT_EQ(roleOf(window.get()), QAccessible::Window);
    EXPECT_EQ(roleOf(new QWidget(window.get())), QAccessible::Client);
}

}  // namespace

namespace {

// A strip that takes the focus has readers say its active tab, not the
// nameless list.
TEST_F(Accessibility, ATabStripThatTakesTheFocusHandsItToItsActiveTab)
{
    auto* pages = new ui::PageControl(window.get());
    pages->setGeometry(0, 0, 400, 300);
    pages->addPage(QString::fromUtf8("Асинхронные"));
    ui::TabSheet* second = pages->addPage(QString::fromUtf8("Синхронные"));
    // Holds the focus first, so that setFocus() on the strip is a real move with an event to
    // record.
    auto* other = new ui::Edit(window.get());
    other->setGeometry(0, 320, 100, 24);
    showActive();
    other->setFocus();
    // The second page is made active before recording, so the focus event is for a tab other than
    // the first.
    pages->setActivePage(second);
    ReaderEvents reader;
    pages->setFocus(Qt::TabFocusReason);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(reader.count(QAccessible::Focus, iface(second)), 1);
    EXPECT_TRUE(iface(second)->state().focused);
    EXPECT_EQ(iface(pages)->focusChild(), iface(second));
}

// What is said where the focus stays is a notification at the control,
// named by what is said; nothing is said of nothing.
TEST_F(Accessibility, AnAnnouncementIsANotificationAtTheControl)
{
    auto* edit = new ui::Edit(window.get());
    edit->setGeometry(10, 10, 60, 24);
    showActive();
    edit->setFocus();
    ReaderEvents reader;
    ui::announce(*edit, QStringLiteral("b2="));
    // The empty text must add no event, which the exact size of told checks. No posted events are
    // delivered in between: an announcement is told at once.
    ui::announce(*edit, QString());
    ASSERT_EQ(reader.told.size(), 1u);
    QAccessibleInterface* said = reader.told[0].about;
    EXPECT_EQ(reader.told[0].type, QAccessible::ObjectShow);
    EXPECT_EQ(said->role(), QAccessible::Notification);
    EXPECT_EQ(said->text(QAccessible::Name), QStringLiteral("b2="));
    // The notification is a child of the window, yet lies over the control on the screen. It is
    // queried after announce() has returned, so its interface must outlive the event.
    EXPECT_EQ(said->parent(), iface(window.get()));
    EXPECT_EQ(said->rect(), QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()));
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the focus stays";
}

// Messages reach readers without the spaces that lay them out.
TEST(ReadableMessage, LinesWithoutTheirLayoutPadding)
{
    // Each pair is the text as drawn and as read. \r and \r\n become \n, padding at the start of a
    // line goes, blank lines vanish and a run of spaces shrinks to one, as in "В строках  1 и 4".
    const std::pair<const char*, const char*> cases[] = {
        {"          Абсолютно верно\rДоопределите переменные", "Абсолютно верно\nДоопределите переменные"},
        {"Введите ПТП базового триггера до конца\r                    Ошибка: 2-я строка",
         "Введите ПТП базового триггера до конца\nОшибка: 2-я строка"},
        {"Ошибка\r\n\r\nВ строках  1 и 4", "Ошибка\nВ строках 1 и 4"},
        {"Абсолютно верно!", "Абсолютно верно!"},
    };
    for (const auto& [drawn, read] : cases)
        EXPECT_EQ(ui::readableMessage(QString::fromUtf8(drawn)), QString::fromUtf8(read)) << drawn;
}

// A read-only viewer is a text with a caret, read by line.
TEST_F(Accessibility, AReadOnlyViewerIsATextReadByLine)
{
    auto* viewer = new QTextBrowser(window.get());
    viewer->setGeometry(0, 0, 400, 300);
    viewer->setAccessibleName(QString::fromUtf8("Текст помощи"));
    viewer->setPlainText(QString::fromUtf8("Первая строка\nВторая строка\nТретья строка"));
    showActive();
    viewer->setFocus();
    QAccessibleInterface* a = iface(viewer);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8("Текст помощи"));
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_TRUE(a->state().focused);
    EXPECT_TRUE(a->state().multiLine);
    QAccessibleTextInterface* text = a->textInterface();
    ASSERT_NE(text, nullptr);
    QTextCursor at = viewer->textCursor();
    // The first line has 13 characters and its break at offset 13, so the second starts at 14 and
    // 16 lies inside it; the third starts at 28, which puts 30 inside that.
    at.setPosition(16);
    viewer->setTextCursor(at);
    EXPECT_EQ(text->cursorPosition(), 16);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(16, QAccessible::LineBoundary, &start, &end).trimmed(),
              QString::fromUtf8("Вторая строка"));
    EXPECT_EQ(start, 14);
    text->setCursorPosition(30);
    EXPECT_EQ(viewer->textCursor().position(), 30);
    EXPECT_EQ(text->characterCount(), viewer->toPlainText().size());
}

// Readers take a line from its start to the start of the next one, its
// break included, and speak it run by run of its attributes.
struct LineCheck {
    QString what;
    QAccessibleTextInterface* text;
};

// The lines from the start on, each as read at each of its offsets.
std::vector<std::pair<int, int>> linesOf(const LineCheck& c)
{
    SCOPED_TRACE(c.what.toStdString());
    const QString all = c.text->text(0, -1);
    const int count = c.text->characterCount();
    EXPECT_EQ(all.size(), count);
    std::vector<std::pair<int, int>> lines;
    int at = 0;
    while (at < count) {
        int start = -1;
        int end = -1;
        const QString line = c.text->textAtOffset(at, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(start, at);
        // Without progress the loop would not end, so a failure is recorded and the walk stops
        // there.
        if (end <= at) {
            ADD_FAILURE() << "no line at " << at;
            break;
        }
        EXPECT_EQ(line, all.mid(start, end - start));
        // The break ends the line; none inside it.
        EXPECT_EQ(line.left(line.size() - 1).indexOf(QChar('\n')), -1) << line.toStdString();
        // Asking from the middle or from the break itself must give the same line and the same
        // bounds.
        for (int k = start; k < end; ++k) {
            int s = -1;
            int e = -1;
            EXPECT_EQ(c.text->textAtOffset(k, QAccessible::LineBoundary, &s, &e), line) << "at " << k;
            EXPECT_EQ(s, start);
            EXPECT_EQ(e, end);
            // An attribute run holds the offset: a line spoken run by run is whole.
            c.text->attributes(k, &s, &e);
            EXPECT_TRUE(s <= k && k < e) << "run " << s << "-" << e << " at " << k;
        }
        lines.emplace_back(start, end);
        at = end;
    }
    // Lines leave no gap and do not overlap: put together they give the whole text.
    QString joined;
    for (const auto& [start, end] : lines) joined += all.mid(start, end - start);
    EXPECT_EQ(joined, all);
    // The lines before and after follow the same lines.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        int s = -1;
        int e = -1;
        c.text->textAfterOffset(lines[n].first, QAccessible::LineBoundary, &s, &e);
        // Past the last line, as before the first, the offsets are -1 and -1 instead of an empty
        // range.
        const std::pair<int, int> after = n + 1 < lines.size() ? lines[n + 1] : std::pair{-1, -1};
        EXPECT_EQ(std::pair(s, e), after) << "after line " << n;
        // Asked from the line's last offset, its break where it has one, so an offset at the edge
        // must not count as the next line.
        c.text->textBeforeOffset(lines[n].second - 1, QAccessible::LineBoundary, &s, &e);
        const std::pair<int, int> before = n > 0 ? lines[n - 1] : std::pair{-1, -1};
        EXPECT_EQ(std::pair(s, e), before) << "before line " << n;
    }
    return lines;
}

// A viewer of several paragraphs, one of them wrapped and one broken inside
// by a line separator, and a page of labels: every line is read whole.
TEST_F(Accessibility, EveryLineIsReadWholeWithItsBreak)
{
    // Paragraphs as sentences.
    const std::vector<QStringList> paragraphs = {
        {QString::fromUtf8("Полная таблица переходов базового триггера")},
        {QString::fromUtf8("На первом этапе вы составляете полную таблицу переходов базового триггера. "),
         QString::fromUtf8("Каждая строка таблицы задаёт входы и состояние, а последний столбец следующее "
                           "состояние триггера после такта.")},
        {QString::fromUtf8("Строка") + QChar::LineSeparator + QString::fromUtf8("и ещё одна.")},
        {QString()},
        {QString::fromUtf8("Конец.")},
    };
    QStringList texts;
    for (const auto& sentences : paragraphs) texts << sentences.join(QString());
    auto* viewer = new QTextBrowser(window.get());
    // Narrow enough for the long paragraph to wrap; the page control sits beside it from x 300.
    viewer->setGeometry(0, 0, 300, 400);
    viewer->setPlainText(texts.join(QChar('\n')));
    auto* pages = new ui::PageControl(window.get());
    pages->setGeometry(300, 0, 500, 500);
    ui::TabSheet* page = pages->addPage(QString::fromUtf8("Результаты"));
    (new ui::Label(QString::fromUtf8("Студент: Иванов Иван"), page))->move(10, 10);
    (new ui::Label(QString::fromUtf8("Ошибок: 1"), page))->move(10, 40);
    (new ui::Label(QString::fromUtf8("КТП"), page))->move(10, 70);
    showActive();
    QAccessibleTextInterface* text = iface(viewer)->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(iface(page)->textInterface(), nullptr);
    EXPECT_EQ(text->text(0, -1), viewer->toPlainText());
    // Lines end at the paragraph ends, at the line separator, and where the
    // long paragraph wraps.
    const std::vector<std::pair<int, int>> lines = linesOf({"viewer", text});
    // Five paragraphs and one line separator give six lines, the empty paragraph among them. More
    // than 7 therefore asks for at least two more from wrapping.
    EXPECT_GT(lines.size(), texts.size() + 2);
    EXPECT_EQ(linesOf({"page of labels", iface(page)->textInterface()}).size(), 3U);

    // A line is what is drawn on one row: its characters share a row, the
    // next line starts below.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto [start, end] = lines[n];
        const int top = text->characterRect(start).top();
        for (int k = start + 1; k < end; ++k) EXPECT_EQ(text->characterRect(k).top(), top) << "at " << k;
        // The last line has no character after it, so there is no next row to compare.
        if (n + 1 < lines.size()) {
            EXPECT_GT(text->characterRect(end).top(), top) << "line " << n;
        }
    }

    // The other boundaries: a character, the word about it, its sentence,
    // its paragraph without the break.
    const QString all = viewer->toPlainText();
    // from is where the paragraph starts in all, at where the sentence does. The first paragraph
    // has 42 characters, so the second starts at 43, the break counted by the + 1 below. The empty
    // paragraph has no offset to check and moves from on by one.
    int from = 0;
    for (const auto& sentences : paragraphs) {
        // Read as plain text: the line separator as a break.
        const QString paragraph = sentences.join(QString()).replace(QChar::LineSeparator, QChar('\n'));
        int at = from;
        for (const QString& sentence : sentences) {
            for (int k = at; k < at + sentence.size(); ++k) {
                int s = -1;
                int e = -1;
                EXPECT_EQ(text->textAtOffset(k, QAccessible::CharBoundary, &s, &e), all.mid(k, 1));
                EXPECT_EQ(std::pair(s, e), std::pair(k, k + 1));
                EXPECT_EQ(text->textAtOffset(k, QAccessible::ParagraphBoundary, &s, &e), paragraph) << "at " << k;
                EXPECT_EQ(std::pair(s, e), std::pair(from, from + static_cast<int>(paragraph.size())));
                // The sentence holding a line separator is left out of this one check; its
                // characters, words and paragraph are still compared.
                if (!sentence.contains(QChar::LineSeparator)) {
                    EXPECT_EQ(text->textAtOffset(k, QAccessible::SentenceBoundary, &s, &e).trimmed(),
                              sentence.trimmed()) << "at " << k;
                }
                if (all.at(k).isLetter()) {
                    // The expected word is the run of letters around k, found by walking to both
                    // ends. Offsets on spaces and punctuation are not checked for words.
                    int w = k;
                    while (w > 0 && all.at(w - 1).isLetter()) --w;
                    int z = k;
                    while (z < all.size() && all.at(z).isLetter()) ++z;
                    EXPECT_EQ(text->textAtOffset(k, QAccessible::WordBoundary, &s, &e), all.mid(w, z - w)) << "at " << k;
                }
            }
            at += static_cast<int>(sentence.size());
        }
        from += static_cast<int>(paragraph.size()) + 1;
    }
}

// Headers apart: the fixed rows and columns are headers, not rows and
// columns of the table; a row kept only for the selection is not told of.
TEST_F(GridReading, HeadersApartAndTheRowsReadersAreToldOf)
{
    grid->setHeadersApart(true);
    // Indices now count data cells from 0: drawn cell (1, 1) is cellAt(0, 0) and drawn (2, 2) is
    // cellAt(1, 1). Row 2 is therefore past the end.
    QAccessibleTableInterface* t = table();
    EXPECT_EQ(t->rowCount(), 2);
    EXPECT_EQ(t->columnCount(), 2);
    EXPECT_EQ(t->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("b1"));
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("B2"));
    EXPECT_EQ(t->cellAt(2, 0), nullptr);
    QAccessibleTableCellInterface* c = t->cellAt(1, 1)->tableCellInterface();
    EXPECT_EQ(c->rowIndex(), 1);
    EXPECT_EQ(c->columnIndex(), 1);
    ASSERT_EQ(c->columnHeaderCells().size(), 1);
    EXPECT_EQ(c->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("S"));
    EXPECT_EQ(c->columnHeaderCells()[0]->tableCellInterface(), nullptr) << "a header is no cell of the table";
    EXPECT_EQ(t->columnDescription(1), QStringLiteral("S"));
    EXPECT_EQ(t->rowDescription(0), QStringLiteral("0-0"));
    QAccessibleInterface* g = iface(grid);
    // Three column headers and three row headers share the corner, which makes five.
    EXPECT_EQ(g->childCount(), 4 + 5);  // the table's cells, then the headers
    // Row 1, column 0 in a table two columns wide: 1 * 2 + 0.
    EXPECT_EQ(g->indexOfChild(t->cellAt(1, 0)), 2);
    for (int i = 0; i < g->childCount(); ++i) EXPECT_EQ(g->indexOfChild(g->child(i)), i);

    // The number includes the fixed row: 2 leaves one data row, with its 2 cells, 3 column headers
    // and 1 row header. Setting the row count lifts the limit, even to the same 3.
    grid->setReaderRows(2);
    EXPECT_EQ(t->rowCount(), 1);
    EXPECT_EQ(g->childCount(), 2 + 4);
    grid->setRowCount(3);  // a new size tells of every row again
    EXPECT_EQ(t->rowCount(), 2);
}

}  // namespace
