#include "app/program.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    // The name titles the message boxes. No display name: Qt would append it
    // to every window's caption.
    app.setApplicationName(QStringLiteral("Триггеры"));

    // The windows live for the whole run; only the selection window is shown.
    gui::Session session;
    gui::ProgramWindows windows(session);
    windows.form1().show();
    return app.exec();
}
