// The application object with the program-wide error handler: an exception
// escaping any event handler is shown by ui::dialogs().error() and the event
// loop carries on.
#pragma once

#include <QApplication>

namespace ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Text of the error box for the exception being handled (call in a catch).
QString currentExceptionText();

// Whether a window event is one at which its activation handler runs: the
// window becoming active, or being shown by the program. Without a window
// manager a shown window is never activated until it is clicked, so the
// show counts too; the handlers keep their own once-only guards.
bool isActivation(const QEvent& event);

}  // namespace ui
