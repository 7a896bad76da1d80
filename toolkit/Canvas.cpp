// TCanvas and the colours: drawing onto a control's image, and the system colour lookup.
#include "toolkit/Canvas.h"

#include "toolkit/Bitmap.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

// Fixed values for offscreen runs, where the palette is whatever the style made up: the
// tests compare pixels against these.
QColor OffscreenColor(std::uint32_t index) {
    switch (index) {
    case 15:
        return QColor(0xF0, 0xF0, 0xF0);
    case 16:
        return QColor(0xA0, 0xA0, 0xA0);
    case 20:
        return QColor(0xFF, 0xFF, 0xFF);
    case 21:
        return QColor(0x69, 0x69, 0x69);
    case 22:
        return QColor(0xE3, 0xE3, 0xE3);
    case 5:
        return QColor(0xFF, 0xFF, 0xFF);
    case 8:
        return QColor(0x00, 0x00, 0x00);
    case 13:
        return QColor(0x00, 0x78, 0xD7);
    case 14:
        return QColor(0xFF, 0xFF, 0xFF);
    default:
        return QColor(0x00, 0x00, 0x00);
    }
}

QPalette::ColorRole PaletteRole(std::uint32_t index) {
    switch (index) {
    case 15:
        return QPalette::Button;
    case 16:
        return QPalette::Dark;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 5:
        return QPalette::Base;
    case 8:
        return QPalette::Text;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    default:
        return QPalette::WindowText;
    }
}

bool UseFixedColors() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
           QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

} // namespace

QColor TColor::ToQColor() const {
    if (!IsSystem())
        return QColor::fromRgb(static_cast<QRgb>(Value | 0xFF000000u));
    const std::uint32_t index = Value & ~SystemBit;
    if (UseFixedColors())
        return OffscreenColor(index);
    return QApplication::palette().color(QPalette::Active, PaletteRole(index));
}

void TCanvas::Attach(QImage* surface, QPoint origin, std::function<void(const QRect&)> changed) {
    Surface = surface;
    Origin = origin;
    OnChanged = std::move(changed);
}

void TCanvas::Begin(QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.translate(Origin);
    if (!Clip.isEmpty())
        painter.setClipRect(Clip);
}

void TCanvas::Changed(const QRect& rect) {
    if (OnChanged && !rect.isEmpty())
        OnChanged(rect);
}

void TCanvas::FillRect(const TRect& rect) {
    if (Surface == nullptr || rect.IsEmpty())
        return;
    {
        QPainter painter(Surface);
        Begin(painter);
        painter.fillRect(rect.ToQRect(), Brush.Color.ToQColor());
    }
    Changed(rect.ToQRect());
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (Surface == nullptr || bitmap.Empty())
        return;
    {
        QPainter painter(Surface);
        Begin(painter);
        painter.drawImage(QPoint(x, y), bitmap.Image());
    }
    Changed(QRect(x, y, bitmap.Width(), bitmap.Height()));
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (Surface == nullptr || text.isEmpty())
        return;
    QRect bounds;
    {
        QPainter painter(Surface);
        Begin(painter);
        painter.setFont(Font);
        painter.setPen(FontColor.ToQColor());
        const QFontMetrics metrics(Font);
        bounds = QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height());
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
    }
    Changed(bounds);
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const QString& text) {
    if (Surface == nullptr || text.isEmpty() || rect.IsEmpty())
        return;
    {
        QPainter painter(Surface);
        Begin(painter);
        painter.setClipRect(rect.ToQRect(), Clip.isEmpty() ? Qt::ReplaceClip : Qt::IntersectClip);
        painter.setFont(Font);
        painter.setPen(FontColor.ToQColor());
        const QFontMetrics metrics(Font);
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
    }
    Changed(rect.ToQRect());
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    if (Surface == nullptr || rect.IsEmpty())
        return;
    // Inverts every other pixel along the edges, in device pixels of the surface, with
    // the dot pattern anchored at the rectangle's corner like the platform's.
    const qreal ratio = Surface->devicePixelRatio();
    const QRect device(qRound((rect.Left + Origin.x()) * ratio),
                       qRound((rect.Top + Origin.y()) * ratio), qRound(rect.Width() * ratio),
                       qRound(rect.Height() * ratio));
    const QRect clipped = device.intersected(Surface->rect());
    if (clipped.isEmpty())
        return;
    if (Surface->format() != QImage::Format_RGB32 && Surface->format() != QImage::Format_ARGB32 &&
        Surface->format() != QImage::Format_ARGB32_Premultiplied)
        *Surface = Surface->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto invert = [&](int px, int py) {
        if (!clipped.contains(px, py) || ((px - device.left()) + (py - device.top())) % 2 != 0)
            return;
        auto* line = reinterpret_cast<QRgb*>(Surface->scanLine(py));
        line[px] = (line[px] ^ 0x00FFFFFFu);
    };
    const int right = device.left() + device.width() - 1;
    const int bottom = device.top() + device.height() - 1;
    for (int px = device.left(); px <= right; ++px) {
        invert(px, device.top());
        if (bottom != device.top())
            invert(px, bottom);
    }
    for (int py = device.top() + 1; py < bottom; ++py) {
        invert(device.left(), py);
        if (right != device.left())
            invert(right, py);
    }
    Changed(rect.ToQRect());
}
