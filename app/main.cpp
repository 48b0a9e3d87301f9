// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lab_start.h"
#include "app/program.h"
#include "app/window_icon.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    // The name is the windows' class, which ties them to the desktop entry
    // and its icon in a task bar. No display name: Qt would append it to
    // every window's caption (the message boxes carry their own).
    app.setApplicationName(QString::fromLatin1(gui::kDesktopName));
    app.setDesktopFileName(QString::fromLatin1(gui::kDesktopName));
    app.setWindowIcon(gui::windowIcon());

    // The windows live for the whole run; only the selection window is shown.
    gui::Session session;
    // The results folder the launcher hands over (from the administrator's
    // configuration unless the user named one), the configuration read
    // again for its checks.
    gui::startInLab(session, trig::labSetup(session.dir));
    gui::ProgramWindows windows(session);
    windows.form1().show();
    return app.exec();
}
