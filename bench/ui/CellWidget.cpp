// The yardstick of the click benchmark: a Qt widget that repaints one cell-sized area.
//
//   tessellon_cell_widget WIDTH HEIGHT
//
// A window of the game window's size whose widget, on each press and release, updates the
// 17 x 16 area where the game's last field cell sits (20..3 pixels left of the right edge,
// 39..23 pixels above the bottom edge) and paints it: a fill and a small image, the down
// image while a button is held, then the other of two images in turn.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <array>
#include <cstdlib>

namespace {

class TCellWidget : public QWidget {
public:
    TCellWidget(int width, int height) : Cell(width - 20, height - 39, 17, 16) {
        setWindowTitle(QStringLiteral("CellWidget"));
        setFixedSize(width, height);
        const std::array<QColor, 3> colours = {Qt::lightGray, Qt::darkGray, Qt::darkBlue};
        for (std::size_t i = 0; i < Images.size(); ++i) {
            Images[i] = QImage(16, 15, QImage::Format_RGB32);
            Images[i].fill(colours[i]);
        }
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        Held = true;
        update(Cell);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        Held = false;
        Shown = Shown == 0 ? 1 : 0;
        update(Cell);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        if (!event->rect().intersects(Cell))
            return;
        painter.fillRect(Cell, Qt::black);
        painter.drawImage(Cell.topLeft() + QPoint(1, 1), Images[Held ? 2 : Shown]);
    }

private:
    QRect Cell;
    std::array<QImage, 3> Images; // up, painted, down
    bool Held = false;
    std::size_t Shown = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    TCellWidget window(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    return application.exec();
}
