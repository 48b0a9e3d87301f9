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

}  // namespace ui
