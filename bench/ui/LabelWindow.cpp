// A yardstick of the start-up benchmark: a Qt window the size of the main menu with one
// Cyrillic label, which pays what any first text pays (fonts, shaping, accessibility).
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("LabelWindow"));
    window.setFixedSize(257, 217);
    QLabel label(QStringLiteral("Выбери размер игрового поля"), &window);
    label.move(36, 72);
    window.show();
    return application.exec();
}
