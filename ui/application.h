// SPDX-License-Identifier: GPL-3.0-or-later
// The application object with the program-wide error handler: an exception
// escaping any event handler is shown by ui::dialogs().error() and the event
// loop carries on.
#pragma once

#include <QApplication>

#include <functional>

namespace ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The folder of the toolkit's own translations (qtbase_ru.qm): the
// system's Qt's, or on Windows "translations" beside the program.
QString toolkitTranslations();

// Exit status of a run that ends because a file it needs is missing or damaged.
inline constexpr int kFailureStatus = 1;
// The last line of a message after which the program ends.
QString programEnds();
// Ends the run: the windows close (by `closeWindows` when given, else every
// visible one) and the event loop returns `status`. Called from a handler,
// so the loop is running.
void endProgram(int status, const std::function<void()>& closeWindows = {});

// Text of the error box for the exception being handled (call in a catch).
QString currentExceptionText();

// Whether a window event is one at which its activation handler runs: the
// window becoming active, or being shown by the program. Without a window
// manager a shown window is never activated until it is clicked, so the
// show counts too; the handlers keep their own once-only guards.
bool isActivation(const QEvent& event);

}  // namespace ui
