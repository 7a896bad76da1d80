// TPanel: draws its outer and inner bevels in the palette's light and shadow colours.
#include "toolkit/Panel.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

TPanel::TPanel(QWidget* parent) : TControl(parent) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    Outer = cut;
    update();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    Inner = cut;
    update();
}

void TPanel::SetBevelWidth(int width) {
    Bevel = std::max(1, width);
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    QRect r = rect();
    // A raised edge is light at the top and left and dark at the bottom and right.
    auto drawBevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        const QColor topLeft = cut == bvRaised ? light : shadow;
        const QColor bottomRight = cut == bvRaised ? shadow : light;
        for (int i = 0; i < Bevel && r.width() > 1 && r.height() > 1; ++i) {
            painter.setPen(topLeft);
            painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
            painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
            painter.setPen(bottomRight);
            painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
            r.adjust(1, 1, -1, -1);
        }
    };
    drawBevel(Outer);
    drawBevel(Inner);
}
