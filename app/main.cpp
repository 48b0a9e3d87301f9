#include "app/program.h"
#include "ui/application.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    // The name titles the message boxes. No display name: Qt would append it
    // to every window's caption.
    app.setApplicationName(QStringLiteral("Триггеры"));

    // The windows live for the whole run; only the selection window is shown.
    gui::Session session;
    // The one setting the program takes: the results folder the launcher
    // names from the administrator's configuration.
    if (const char* results = std::getenv("TRIGGER_TRAINER_RESULTS")) session.results = results;
    gui::ProgramWindows windows(session);
    windows.form1().show();
    return app.exec();
}
