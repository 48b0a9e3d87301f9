// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include <QFont>
#include <QLibraryInfo>
#include <QSet>
#include <QWidget>

#include <exception>
#include <functional>

#include "core/text.h"
#include "translations/language.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/translation.h"

namespace ui {

QString currentExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("Application", "Неизвестная ошибка");
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Where MS Sans Serif itself is missing, a face of its widths: the
    // captions were sized for it (the wider default face crops "Оптимальный").
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
#ifdef Q_OS_WIN
    // Windows has Arial, of the same widths, where Liberation Sans is not installed.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"));
#endif
    // Without a desktop theme the default face is fontconfig's pick for a
    // generic family, a monospace one where only the program's own fonts
    // are installed: the dialogs and tab captions take the captions' face
    // instead. A substitution costs no font lookup before the first window.
    QFont::insertSubstitution(QApplication::font().family(), QStringLiteral("Liberation Sans"));
    installAccessibility();
    // The interface language, asked for by --lang or the environment, holds
    // for the run. Buttons and menus of the toolkit in Russian, where Qt's
    // translation is installed; English needs none.
    i18n::installAskedLanguage(argc, argv, this, "trigger-trainer");
    if (trig::isRussian()) installToolkitTranslation(*this, toolkitTranslations());
}

QString toolkitTranslations()
{
#ifdef Q_OS_WIN
    // A Windows installation has no shared Qt: its texts are in the
    // program's own folder.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

QString programEnds()
{
    return QCoreApplication::translate("Application", "Программа будет закрыта.");
}

void endProgram(int status, const std::function<void()>& closeWindows)
{
    // Closing the last window would queue a quit with status 0 behind ours.
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (closeWindows) {
        closeWindows();
    } else {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
    }
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
    // After the windows: closing the main window quits with status 0.
    QCoreApplication::exit(status);
}

namespace {

// A paint that fails fails again at every repaint: its error is told once.
void paintGuarded(const std::function<void()>& paint)
{
    static QSet<QString> told;
    try {
        paint();
    } catch (...) {
        const QString text = currentExceptionText();
        if (!told.contains(text) && showError(text)) told.insert(text);
    }
}

}  // namespace

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    if (event->type() == QEvent::Paint) {
        paintGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
    guarded([&] {
        const auto type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            // Key preview of the forms: once per event, before the control.
            // A copy, since a handler may create or destroy forms.
            const std::vector<KeyPreview*> previews = KeyPreview::all();
            for (KeyPreview* preview : previews) {
                if (preview->preview(receiver, event)) {
                    handled = true;
                    return;
                }
            }
        }
        handled = QApplication::notify(receiver, event);
    });
    return handled;
}

bool isActivation(const QEvent& event)
{
    return event.type() == QEvent::WindowActivate || (event.type() == QEvent::Show && !event.spontaneous());
}

}  // namespace ui
