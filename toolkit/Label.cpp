// TLabel: plain-text label with automatic or fixed size and a click signal.
#include "toolkit/Label.h"

#include "toolkit/Guard.h"

#include <QMouseEvent>
#include <QPalette>
#include <QStringList>

#include <algorithm>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText); // texts from outside (names) are never markup
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setContentsMargins(0, 0, 0, 0);
    FitToText();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    FitToText();
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    FitToText();
}

void TLabel::SetAutoSize(bool autoSize) {
    Auto = autoSize;
    FitToText();
}

void TLabel::SetWordWrap(bool wrap) {
    setWordWrap(wrap);
    FitToText();
}

void TLabel::SetFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TLabel::SetLabelFont(const QFont& font) {
    setFont(font);
    FitToText();
}

void TLabel::FitToText() {
    if (!Auto)
        return;
    const QFontMetrics metrics(font());
    if (wordWrap()) {
        const int h = heightForWidth(width());
        resize(width(), std::max(h, metrics.height()));
        return;
    }
    // One line per line of text; an empty caption keeps the height of one line.
    int w = 0;
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        w = std::max(w, metrics.horizontalAdvance(line));
    resize(w, metrics.height() * static_cast<int>(lines.size()));
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    Pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = Pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    Pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Guarded([this] { emit Click(); });
}
