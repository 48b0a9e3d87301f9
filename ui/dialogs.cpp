#include "ui/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>

#include "ui/application.h"

namespace ui {
namespace {

QString caption()
{
    return QGuiApplication::applicationDisplayName();
}

// Message texts break lines with a carriage return.
QString boxText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

class RealDialogs : public Dialogs {
public:
    void message(const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, caption(), boxText(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }

    void error(const QString& text) override
    {
        QMessageBox box(QMessageBox::Critical, caption(), boxText(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }

    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override
    {
        bool ok = false;
        const QString text =
            QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    void wait(int milliseconds) override
    {
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
};

RealDialogs realDialogs;
Dialogs* installed = nullptr;

}  // namespace

Dialogs& dialogs()
{
    return installed ? *installed : realDialogs;
}

void setDialogs(Dialogs* d)
{
    installed = d;
}

bool guarded(const std::function<void()>& operation)
{
    try {
        operation();
        return true;
    } catch (...) {
        const QString text = currentExceptionText();
        // The error box itself must not throw out of a handler.
        try {
            dialogs().error(text);
        } catch (...) {
        }
        return false;
    }
}

}  // namespace ui
