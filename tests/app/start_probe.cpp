// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as main() makes it, from the arguments and the
// environment it is given: the application, then the three windows and the
// selection window's set-up on the generated working directory, with the
// name dialog answered. Prints what the student reads first, one text a
// line, then the arguments the toolkit left, and ends.
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <memory>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/program.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/input_dialog.h"
#include "ui/pagecontrol.h"
#include "ui/testing/recording_dialogs.h"

namespace {

void line(const char* what, const QString& text)
{
    std::printf("%s: %s\n", what, text.toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Lines end in "\n" alone, as the test reads them, on Windows too.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
    ui::Application app(argc, argv);
    ui::testing::RecordingDialogs dialogs;
    dialogs.queueInput(QStringLiteral("Ivanov"));
    gui::Session session;
    session.dir = TRAINER_WORKDIR;
    gui::ProgramWindows windows(session);
    TForm1& form = windows.form1();
    form.FormActivate();

    line("title", form.windowTitle());
    line("tabs", form.TabSheet1->caption() + QLatin1Char('|') + form.TabSheet2->caption());
    for (const auto& call : dialogs.calls) {
        if (call.kind == ui::testing::RecordingDialogs::Kind::Input) line("asked", call.text + QLatin1Char('|') + call.prompt);
        else line("told", call.text);
    }
    const std::unique_ptr<QMessageBox> box = ui::messageBox(false, QStringLiteral("-"));
    line("box", box->windowTitle() + QLatin1Char('|') + box->button(QMessageBox::Ok)->text());
    ui::InputDialog dialog{QString(), QString(), QString()};
    line("buttons", dialog.okButton()->text() + QLatin1Char('|') + dialog.cancelButton()->text());
    QStringList rest;
    for (int i = 1; i < argc; ++i) rest << QString::fromLocal8Bit(argv[i]);
    line("arguments", rest.join(QLatin1Char(' ')));
    return 0;
}
