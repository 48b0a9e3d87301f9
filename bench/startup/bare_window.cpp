// The toolkit's floor: a bare Qt Widgets program showing one empty window of
// the selection window's size. measure.sh compares the program with it.
// With --name-dialog it also opens a stock input dialog like the program's
// name dialog, to show what that dialog alone costs.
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
