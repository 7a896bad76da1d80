// TLabel: plain-text label with automatic or fixed size and a click signal.
#include "toolkit/Label.h"

#include "toolkit/Guard.h"

#include <QMouseEvent>
#include <QPalette>

#include <algorithm>

TLabel::TLabel(QWidget* parent) : TControl(parent) {
    setTextFormat(Qt::PlainText); // texts from outside (names) are never markup
    // The text colour is the label's own, also on a panel (whose role would make it button
    // text).
    setForegroundRole(QPalette::WindowText);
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
    // Measured with the same text layout that paints the label, so that the text fits.
    const QFontMetrics metrics(font());
    const int flags = static_cast<int>(alignment());
    constexpr int unbounded = 1 << 20;
    const QString caption = text().isEmpty() ? QStringLiteral(" ") : text();
    const QRect natural = metrics.boundingRect(QRect(0, 0, unbounded, unbounded), flags, caption);
    const int naturalWidth = text().isEmpty() ? 0 : natural.width();
    if (!wordWrap()) {
        resize(naturalWidth, natural.height());
        return;
    }
    // A wrapping label keeps the width it was given and grows downwards; one never given a
    // width takes that of its text.
    const int keep = width() > 0 ? width() : naturalWidth;
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(1, keep), unbounded),
                                               flags | Qt::TextWordWrap, caption);
    resize(keep, wrapped.height());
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
