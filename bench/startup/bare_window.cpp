// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor: a bare Qt Widgets program showing one empty window of
// the selection window's size. measure.sh compares the program with it.
// With --name-dialog it also opens Qt's own input dialog with the name
// dialog's texts: what any dialog with a text box costs on top of the floor.
#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(797, 439);
    window.show();
    if (argc > 1 && std::strcmp(argv[1], "--name-dialog") == 0) {
        QTimer::singleShot(0, &window, [&window] {
            QInputDialog::getText(&window, QStringLiteral("Ввод данных"), QStringLiteral("Введите фамилию, имя, отчество"));
        });
    }
    return app.exec();
}
