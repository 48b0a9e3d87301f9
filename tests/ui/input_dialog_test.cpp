// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_dialog.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

#include "gui_fixture.h"

namespace {

using InputDialogTest = GuiTest;

// Runs the dialog modally; `act` works it once it is shown. A dialog that
// `act` fails to close is rejected after a while, and the test says so.
std::optional<QString> askAndAct(ui::InputDialog& dialog, const std::function<void(ui::InputDialog&)>& act)
{
    bool stuck = false;
    // Queued before ask() starts, so it fires inside the dialog's own event loop, once that is
    // running.
    QTimer::singleShot(0, &dialog, [&] { act(dialog); });
    // The dialog is the timer's context, so destroying it cancels the timer. The lambda refers to
    // locals of this call, so let the dialog go out of scope soon after the answer.
    QTimer::singleShot(5000, &dialog, [&] {
        // A rejected dialog gives the same answer as a cancelled one; the flag tells the two
        // apart.
        stuck = true;
        dialog.reject();
    });
    const std::optional<QString> answer = dialog.ask();
    EXPECT_FALSE(stuck) << "the dialog stayed up";
    return answer;
}

TEST_F(InputDialogTest, ShowsCaptionPromptValueAndPlainButtons)
{
    ui::InputDialog dialog(QStringLiteral("Ввод данных"), QStringLiteral("Введите фамилию, имя, отчество"),
                           QStringLiteral("Петров"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ввод данных"));
    EXPECT_EQ(dialog.label()->text(), QStringLiteral("Введите фамилию, имя, отчество"));
    EXPECT_EQ(dialog.edit()->text(), QStringLiteral("Петров"));
    // The prompt names the edit box for screen readers.
    EXPECT_EQ(dialog.label()->buddy(), dialog.edit());
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("ОК"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Отмена"));
    // This is what makes Enter in the edit box accept the dialog.
    EXPECT_TRUE(dialog.okButton()->isDefault());
    // Some styles put icons on standard buttons, and these must stay bare.
    EXPECT_TRUE(dialog.okButton()->icon().isNull());
    EXPECT_TRUE(dialog.cancelButton()->icon().isNull());
}

TEST_F(InputDialogTest, AnswersWhatWasTypedUnlessCancelled)
{
    struct Row {
        const char* what;
        QString value;  // the default in the box
        std::function<void(ui::InputDialog&)> act;
        // No value means cancelled. An accepted empty box is a value holding an empty string.
        std::optional<QString> answer;
    };
    // The text is captured by copy because the returned action runs long after this call has
    // ended.
    const auto type = [](const QString& text) {
        // Key events carrying the letters: QTest's own typing knows ASCII only.
        return [text](ui::InputDialog& d) {
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, d.edit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
    };
    // Chains two actions into one, so a row can type first and then choose how to close.
    const auto then = [](std::function<void(ui::InputDialog&)> first, std::function<void(ui::InputDialog&)> second) {
        return [first, second](ui::InputDialog& d) {
            first(d);
            second(d);
        };
    };
    // Sent to the edit box, where the user's keys go; the line edit passes Enter on and the dialog
    // presses its default button.
    const auto enter = [](ui::InputDialog& d) { QTest::keyClick(d.edit(), Qt::Key_Return); };
    const auto escape = [](ui::InputDialog& d) { QTest::keyClick(d.edit(), Qt::Key_Escape); };
    const auto ok = [](ui::InputDialog& d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); };
    const auto cancel = [](ui::InputDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); };
    const QString name = QStringLiteral("Иванов Иван");

    // Typing over a default has to give the typed name alone, which holds only if the old text is
    // selected when the dialog opens. Every row closes the dialog in some way, or the timer in
    // askAndAct fails it.
    const std::vector<Row> rows = {
        {"typed, Enter", {}, then(type(name), enter), name},
        {"typed, ОК clicked", {}, then(type(name), ok), name},
        {"nothing typed, ОК: an empty answer, not a cancel", {}, ok, QString()},
        {"blanks are kept", {}, then(type(QStringLiteral("  ")), enter), QStringLiteral("  ")},
        {"the default, accepted", QStringLiteral("Петров"), enter, QStringLiteral("Петров")},
        {"typing replaces the default", QStringLiteral("Петров"), then(type(name), enter), name},
        {"typed, Escape", {}, then(type(name), escape), std::nullopt},
        {"typed, Отмена clicked", {}, then(type(name), cancel), std::nullopt},
        {"the default, cancelled", QStringLiteral("Петров"), cancel, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new dialog for each row, so no text or result carries over.
        ui::InputDialog dialog(QStringLiteral("Ввод данных"), QStringLiteral("prompt"), row.value);
        EXPECT_EQ(askAndAct(dialog, row.act), row.answer);
    }
}

TEST_F(InputDialogTest, EditBoxHasTheFocusWhenShown)
{
    showActive();
    ui::InputDialog dialog(QStringLiteral("Ввод данных"), QStringLiteral("prompt"), QString(), window.get());
    QWidget* focused = nullptr;
    askAndAct(dialog, [&](ui::InputDialog& d) {
        // Read while the dialog is up, since closing it may move the focus. The pointer is only
        // compared afterwards.
        focused = d.focusWidget();
        d.reject();
    });
    EXPECT_EQ(focused, dialog.edit());
}

}  // namespace
