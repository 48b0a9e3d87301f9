// The toolkit's floor: a bare Qt Widgets program showing one empty window of
// the selection window's size. measure.sh compares the program with it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(797, 439);
    window.show();
    return app.exec();
}
