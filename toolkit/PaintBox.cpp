// TPaintBox: the program's drawing surface with mouse events; kept on a backing image.
#include "toolkit/PaintBox.h"

#include "toolkit/Guard.h"

#include <QMouseEvent>
#include <QPaintEvent>

TPaintBox::TPaintBox(QWidget* parent) : TControl(parent), Store(*this) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground, false);
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::Invalidate() {
    Store.Invalidate(QRegion(rect()));
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    QPoint offset;
    Store.Paint(event, redirected(&offset), [this](const QRegion&) {
        // The box has no background of its own: clear it and let the program draw it all.
        Store.Image().fill(Qt::transparent);
        TCanvas& canvas = Store.Canvas();
        canvas.Brush.Color = BoxColor;
        canvas.Font = font();
        Guarded([this] { emit Paint(); });
    });
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    const auto button = ToMouseButton(event->button());
    const QPoint at = event->position().toPoint();
    if (button)
        Guarded([&] { emit MouseDown(*button, at.x(), at.y()); });
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const auto button = ToMouseButton(event->button());
    const QPoint at = event->position().toPoint();
    if (button)
        Guarded([&] { emit MouseUp(*button, at.x(), at.y()); });
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Guarded([&] { emit MouseMove(at.x(), at.y()); });
}
