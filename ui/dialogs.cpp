// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include "ui/application.h"
#include "ui/input_dialog.h"

namespace ui {
namespace {

// Every box of the program is titled with its name, whatever the
// application's name (the windows' class) is.
QString caption()
{
    return QCoreApplication::translate("Dialogs", "Триггеры");
}

// Message texts break lines with a carriage return.
QString boxText(const QString& text)
{
    QString t = text;
    // CR LF goes first: replacing lone CRs first would turn "a\r\nb" into two breaks and show an
    // empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}


class RealDialogs : public Dialogs {
    static void show(QMessageBox::Icon icon, const QString& text)
    {
        // exec() blocks until the box is closed, then the unique_ptr destroys it. With no active
        // window the parent is null and the box stands alone.
        const std::unique_ptr<QMessageBox> box = messageBox(icon == QMessageBox::Critical, text, QApplication::activeWindow());
        box->exec();
    }

public:
    void message(const QString& text) override { show(QMessageBox::NoIcon, text); }

    void error(const QString& text) override { show(QMessageBox::Critical, text); }

    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override
    {
        InputDialog dialog(caption, prompt, value, QApplication::activeWindow());
        return dialog.ask();
    }

    void wait(int milliseconds) override
    {
        // Zero and negative waits return at once. The test also keeps a negative value out of the
        // unsigned cast, which would make it a huge sleep.
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
};

RealDialogs realDialogs;
// Null stands for realDialogs, see dialogs().
Dialogs* installed = nullptr;

}  // namespace

std::unique_ptr<QMessageBox> messageBox(bool error, const QString& text, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(error ? QMessageBox::Critical : QMessageBox::NoIcon, caption(),
                                             boxText(text), QMessageBox::Ok, parent);
    // The button speaks the program's language, whatever translations Qt has.
    box->button(QMessageBox::Ok)->setText(QCoreApplication::translate("Dialogs", "ОК"));
    // The label is found by the object name Qt gives it. If there is none, the box is still shown,
    // just without the cleaned text for readers.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(readableMessage(text));
    return box;
}

QString readableMessage(const QString& text)
{
    // simplified() trims each line and also collapses runs of spaces inside it, so "  a  b\r\n\r\n
    // c" becomes "a b\nc".
    QStringList lines = boxText(text).split(QLatin1Char('\n'));
    for (QString& line : lines) line = line.simplified();
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

Dialogs& dialogs()
{
    return installed ? *installed : realDialogs;
}

void setDialogs(Dialogs* d)
{
    // Only the pointer is kept, so `d` must stay alive until another call replaces it.
    installed = d;
}

bool showError(const QString& text)
{
    // A modal box keeps delivering events, so this function can be entered again before the first
    // call returns; the flag turns those inner calls away.
    static bool boxUp = false;
    if (boxUp) return false;
    boxUp = true;
    // The error box itself must not throw out of a handler.
    try {
        dialogs().error(text);
    } catch (...) {
    }
    // Reached after a throw as well, otherwise one failing box would silence every later error.
    boxUp = false;
    return true;
}

bool guarded(const std::function<void()>& operation, const QString& consequence)
{
    try {
        operation();
        return true;
    } catch (...) {
        // The text has to be taken inside the handler, while the exception is still current.
        QString text = currentExceptionText();
        if (!consequence.isEmpty()) text += QLatin1Char('\r') + consequence;
        showError(text);
        // False means the operation failed, even when showError() put up no box because one was
        // open.
        return false;
    }
}

}  // namespace ui
