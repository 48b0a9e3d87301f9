#include "ui/session.h"
#include "app/vyibor.h"
#include "help/help_window.h"
#include "ui/application.h"
#include "workbook/analiz.h"

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    // The name titles the message boxes. No display name: Qt would append it
    // to every window's caption.
    app.setApplicationName(QStringLiteral("Триггеры"));

    // The windows are created in this order and live for the whole run;
    // only the selection window is shown.
    gui::Session session;
    TForm1 form1(session);
    session.Form1 = &form1;
    TForm2 form2(session);
    session.Form2 = &form2;
    TForm3 form3(session.state, session.dir);
    session.Form3 = &form3;

    form1.show();
    return app.exec();
}
