// The yardstick of the start-up benchmark: an empty Qt window the size of the main menu.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("EmptyWindow"));
    window.setFixedSize(257, 217);
    window.show();
    return application.exec();
}
