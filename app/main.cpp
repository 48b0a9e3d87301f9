#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel placeholder(QString::fromUtf8("Выбор триггера"));
    placeholder.resize(797, 439);
    placeholder.show();
    return app.exec();
}
