// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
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


// The toolkit sizes a message box to its text, and fixes that size each
// time it is shown, its layout asks again or its font or style changes; a
// short text makes a box narrower than its title, which the window manager
// then cuts. Only the width grows, after each of those: the text and its
// layout stay as the toolkit made them.
class TitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* e) override
    {
        const bool handled = QMessageBox::event(e);
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
        case QEvent::WindowTitleChange:
            if (isVisible()) fitTitle();
            break;
        default: break;
        }
        return handled;
    }

private:
    void fitTitle()
    {
        const int need = titleWidthNeed(windowTitle());
        if (width() < need) setFixedWidth(need);
    }
};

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
    std::unique_ptr<QMessageBox> box = std::make_unique<TitledMessageBox>(
        error ? QMessageBox::Critical : QMessageBox::NoIcon, caption(), boxText(text), QMessageBox::Ok, parent);
    // The button speaks the program's language, whatever translations Qt has.
    box->button(QMessageBox::Ok)->setText(QCoreApplication::translate("Dialogs", "ОК"));
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(readableMessage(text));
    return box;
}

int titleWidthNeed(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // A title bar is about a line of the font high, with a few pixels above
    // and below; its icon and buttons are squares of that height.
    const int bar = metrics.height() + 6;
    const int decorations = 4 * bar;
    const int margins = 2 * metrics.height();
    return metrics.horizontalAdvance(title) + decorations + margins;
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
