// TGroupBox: paints an etched frame whose top line carries the caption.
#include "toolkit/GroupBox.h"

#include <QPainter>
#include <QStyle>

TGroupBox::TGroupBox(QWidget* parent) : TControl(parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    // Etched: a shadow line with a light line one pixel below and right of it.
    const QRect frame(0, top, width() - 1, height() - top - 1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    const QString caption = title();
    if (caption.isEmpty())
        return;
    const QRect text =
        metrics.boundingRect(QRect(8, 0, width() - 16, metrics.height()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
    painter.fillRect(text.adjusted(-1, 0, 1, 0), palette().color(QPalette::Window));
    style()->drawItemText(&painter, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption, QPalette::WindowText);
}
