// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit layer's own texts in each interface language: the message
// box, the name dialog's buttons and an empty cell as screen readers hear it.
#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

#include "gui_fixture.h"
#include "tests/i18n/cyrillic.h"
#include "translations/language.h"
#include "ui/dialogs.h"
#include "ui/drawgrid.h"
#include "ui/input_dialog.h"

namespace {

// Switches the interface language and checks the texts that message boxes, the name dialog and
// grid cells show and expose to screen readers. Each test walks through the same list of codes,
// installs the language first and only then builds the widget, so the widget takes its texts from
// the language just installed. The accessible texts are read through Qt's accessibility
// interfaces, as a screen reader would get them. The language belongs to the application as a
// whole, which is why it is put back after each test.
class Languages : public GuiTest {
protected:
    // Runs after a failed assertion too, so a test that stops halfway does not leave English on
    // for the next one.
    void TearDown() override { i18n::installLanguage("ru", &ui::testing::application()); }

    // English first: what English leaves behind must not reach Russian.
    static constexpr const char* kCodes[] = {"en", "ru", "en"};

    // A failed ASSERT returns only from this function; the calling test goes on and its own checks
    // then run in the wrong language.
    static void use(const char* code) { ASSERT_TRUE(i18n::installLanguage(code, &ui::testing::application())) << code; }
};

using testing_texts::hasCyrillic;

TEST_F(Languages, MessageBoxTitleAndButton)
{
    struct Expected {
        QString title;
        QString ok;
    };
    const auto expected = [](const std::string& code) {
        // The two button texts look alike but differ: Latin letters in English, Cyrillic ones in
        // Russian. Keep them so when editing.
        return code == "en" ? Expected{QStringLiteral("Flip-flops"), QStringLiteral("OK")}
                            : Expected{QStringLiteral("Триггеры"), QStringLiteral("ОК")};
    };
    for (const char* code : kCodes) {
        use(code);
        for (const bool error : {false, true}) {
            SCOPED_TRACE(std::string(code) + (error ? ", error box" : ", message box"));
            // The lone carriage return must come out as a line feed, with the blanks after it
            // kept.
            const std::unique_ptr<QMessageBox> box = ui::messageBox(error, QStringLiteral("first\r  second"));
            EXPECT_EQ(box->windowTitle(), expected(code).title);
            // Has to hold before front() is called, and stops the test if the list is empty.
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->buttons().front(), box->button(QMessageBox::Ok));
            EXPECT_EQ(box->button(QMessageBox::Ok)->text(), expected(code).ok);
            EXPECT_EQ(box->icon(), error ? QMessageBox::Critical : QMessageBox::NoIcon);
            EXPECT_EQ(box->text(), QStringLiteral("first\n  second"));
            // Screen readers hear the title as the alert's name.
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box.get());
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->text(QAccessible::Name), expected(code).title);
        }
    }
}

// A box is at least as wide as its title needs (a short text made it
// narrower, and the window manager cut the title), whatever the text, and
// nothing else of it changes: the text, where the toolkit puts it, the
// height, and the width of a box that was wide enough already.
TEST_F(Languages, MessageBoxesAreAsWideAsTheirTitleNeedsAndLaidOutAsBefore)
{
    const char* texts[] = {
        "1", "Ошибка: 2-я строка", "Mistake: row 2", "Абсолютно верно!",
        "Введите ПТП базового триггера до конца\rОшибка: 1-я строка",
        "Файл \"TriggersInf.dat\" повреждён: запись 3 обрывается\rПрограмма будет закрыта, а эта строка длиннее любого заголовка",
    };
    for (const char* code : {"ru", "en"}) {
        use(code);
        for (const bool error : {false, true}) {
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(code) + (error ? ", error: " : ": ") + text);
                const QString t = QString::fromUtf8(text);
                const std::unique_ptr<QMessageBox> box = ui::messageBox(error, t);
                // The toolkit's own box of the same title, text and button.
                QMessageBox plain(box->icon(), box->windowTitle(), box->text(), QMessageBox::Ok);
                plain.button(QMessageBox::Ok)->setText(box->button(QMessageBox::Ok)->text());
                box->show();
                plain.show();
                QCoreApplication::processEvents();  // the layout's requests, which size a box again
                const int need = ui::titleWidthNeed(box->windowTitle());
                EXPECT_GT(need, QFontMetrics(box->font()).horizontalAdvance(box->windowTitle()));
                EXPECT_GE(box->width(), need);
                EXPECT_EQ(box->width(), std::max(plain.width(), need));
                EXPECT_EQ(box->height(), plain.height());
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                const auto* plainLabel = plain.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                ASSERT_NE(plainLabel, nullptr);
                EXPECT_EQ(label->text(), plainLabel->text());
                EXPECT_EQ(label->pos(), plainLabel->pos());
                EXPECT_EQ(label->height(), plainLabel->height());
            }
        }
    }
}

TEST_F(Languages, NameDialogButtonsAndWhatReadersHear)
{
    // An object without an accessible interface gives a marker text, so the comparison fails
    // readably instead of crashing on a null pointer.
    QString (*name)(QObject*) = [](QObject* o) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
        return a ? a->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        use(code);
        const bool english = std::string(code) == "en";
        // The caption and the prompt are the caller's, in its language.
        const QString caption = english ? QStringLiteral("Enter data") : QStringLiteral("Ввод данных");
        const QString prompt = english ? QStringLiteral("Enter your full name") : QStringLiteral("Введите фамилию, имя, отчество");
        const QString ok = english ? QStringLiteral("OK") : QStringLiteral("ОК");
        const QString cancel = english ? QStringLiteral("Cancel") : QStringLiteral("Отмена");
        ui::InputDialog dialog(caption, prompt, QString());
        EXPECT_EQ(dialog.okButton()->text(), ok);
        EXPECT_EQ(dialog.cancelButton()->text(), cancel);
        EXPECT_EQ(name(&dialog), caption);
        // The edit box has no text of its own to be named by; it takes the name from the prompt,
        // its label.
        EXPECT_EQ(name(dialog.edit()), prompt);
        EXPECT_EQ(name(dialog.okButton()), ok);
        EXPECT_EQ(name(dialog.cancelButton()), cancel);
        // Every button of the dialog is one of its two, in the language's letters.
        for (const QPushButton* b : dialog.findChildren<QPushButton*>()) EXPECT_EQ(hasCyrillic(b->text()), !english);
    }
}

TEST_F(Languages, AnEmptyCellIsSaidInTheLanguage)
{
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        use(code);
        const QString empty = std::string(code) == "en" ? QStringLiteral("empty") : QStringLiteral("пусто");
        // Lives on the stack although it has a parent: it goes at the end of each pass, before the
        // window, and takes itself off the window's list of children.
        ui::DrawGrid grid(window.get());
        grid.setColCount(3);
        grid.setRowCount(2);
        grid.setFixedCols(1);
        grid.setFixedRows(1);
        const char* cells[2][3] = {{"Q(t)", "R", "S"}, {"0-0", "b1", ""}};
        // The grid asks by column and row, while the array is indexed by row first.
        grid.onCellText = [&](int col, int row) { return QString::fromUtf8(cells[row][col]); };
        grid.setAccessibleTitle(QStringLiteral("Transition matrix"));
        // The only cell with no text, in column S of row 0-0.
        grid.setCell(2, 1);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        ASSERT_NE(table, nullptr);
        // The name is built from the title, the row's fixed cell, the column's fixed cell and the
        // entry, with the word for empty in place of a blank entry.
        EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Transition matrix, 0-0, S: ") + empty);
        ASSERT_NE(table->tableInterface(), nullptr);
        // Qt's table interface takes the row first, the reverse of setCell(), so this is the same
        // cell.
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 2);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), empty);
        // The cell's value stays the entry itself.
        EXPECT_EQ(cell->text(QAccessible::Value), QString());
        grid.setCell(1, 1);
        // Moving to a filled cell changes the name at once, and the entry is read as it stands in
        // both languages.
        EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Transition matrix, 0-0, R: b1"));
    }
}

}  // namespace
