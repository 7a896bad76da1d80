// TCanvas and the colours: drawing onto a control's image, and the system colour lookup.
#include "toolkit/Canvas.h"

#include "toolkit/Bitmap.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

// Each system colour: the palette role it is read from on a desktop, and the fixed value
// used in offscreen runs, where the palette is whatever the style made up (the tests
// compare pixels against these).
struct TSystemColor {
    TColor Color;
    QPalette::ColorRole Role;
    QRgb Offscreen;
};

constexpr TSystemColor SystemColors[] = {
    {clBtnFace, QPalette::Button, 0xFFF0F0F0u},
    {clBtnShadow, QPalette::Dark, 0xFFA0A0A0u},
    {clBtnHighlight, QPalette::Light, 0xFFFFFFFFu},
    {cl3DDkShadow, QPalette::Shadow, 0xFF696969u},
    {cl3DLight, QPalette::Midlight, 0xFFE3E3E3u},
    {clWindow, QPalette::Base, 0xFFFFFFFFu},
    {clWindowText, QPalette::Text, 0xFF000000u},
    {clHighlight, QPalette::Highlight, 0xFF0078D7u},
    {clHighlightText, QPalette::HighlightedText, 0xFFFFFFFFu},
};

// A system colour without an entry reads as window text (black offscreen).
constexpr TSystemColor UnknownSystemColor{clWindowText, QPalette::WindowText, 0xFF000000u};

// Returns a reference into a constant table, so it stays valid after the call.
const TSystemColor& FindSystemColor(TColor color) {
    for (const TSystemColor& entry : SystemColors) {
        if (entry.Color == color)
            return entry;
    }
    return UnknownSystemColor;
}

bool UseFixedColors() {
    // The cast is null when there is no application object or it is not a QApplication; the fixed
    // colours then apply without asking for a platform name.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
           QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

} // namespace

QColor TColor::ToQColor() const {
    if (!IsSystem())
        return QColor::fromRgb(static_cast<QRgb>(Value | 0xFF000000u));
    const TSystemColor& color = FindSystemColor(*this);
    if (UseFixedColors())
        return QColor::fromRgb(color.Offscreen);
    // The Active group is named outright, so colours do not shift when a window loses focus.
    return QApplication::palette().color(QPalette::Active, color.Role);
}

// Keeps the bare pointer without owning the image, so the image must outlive its use here.
// Attaching null turns the drawing methods into no-ops.
void TCanvas::Attach(QImage* surface, QPoint origin, std::function<void(const QRect&)> changed) {
    Surface = surface;
    Origin = origin;
    OnChanged = std::move(changed);
}

void TCanvas::Begin(QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Translating before clipping puts Clip in client coordinates too: with origin (10, 20), a
    // clip starting at (0, 0) starts at (10, 20) on the surface.
    painter.translate(Origin);
    if (!Clip.isEmpty())
        painter.setClipRect(Clip);
}

// Passes on client coordinates, with neither Origin added nor Clip applied, so the reported area
// can be larger than what was painted.
void TCanvas::Changed(const QRect& rect) {
    if (OnChanged && !rect.isEmpty())
        OnChanged(rect);
}

void TCanvas::FillRect(const TRect& rect) {
    if (Surface == nullptr || rect.IsEmpty())
        return;
    {
        // The inner block ends the painter before Changed runs, so the callback finds the image
        // finished and free for another painter.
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
        // Measured here but declared outside, since Changed needs it once the painter is gone. An
        // advance of 40 gives a width of 41.
        bounds = QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height());
        // drawText wants the baseline, so the ascent is added to the top: y 10 with ascent 12
        // draws at 22.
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
        // Intersecting keeps the limit Begin has set; with no Clip, rect alone bounds the text.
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
    // Position and size are rounded separately: at ratio 1.5, left 3 plus origin 2 gives 7.5, so
    // 8, and width 10 gives 15.
    const QRect device(qRound((rect.Left + Origin.x()) * ratio),
                       qRound((rect.Top + Origin.y()) * ratio), qRound(rect.Width() * ratio),
                       qRound(rect.Height() * ratio));
    const QRect clipped = device.intersected(Surface->rect());
    if (clipped.isEmpty())
        return;
    // The inversion below works on whole 32-bit pixels, so any other format is first converted,
    // replacing the attached image's contents.
    if (Surface->format() != QImage::Format_RGB32 && Surface->format() != QImage::Format_ARGB32 &&
        Surface->format() != QImage::Format_ARGB32_Premultiplied)
        *Surface = Surface->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto invert = [&](int px, int py) {
        // Parity counts from the unclipped corner, so the dots stay put when part of the rectangle
        // is off the surface. From corner (8, 4), pixel (9, 4) is skipped and (9, 5) inverted.
        if (!clipped.contains(px, py) || ((px - device.left()) + (py - device.top())) % 2 != 0)
            return;
        auto* line = reinterpret_cast<QRgb*>(Surface->scanLine(py));
        // Leaves alpha alone: 0xFFF0F0F0 becomes 0xFF0F0F0F, and a second pass restores it.
        line[px] = (line[px] ^ 0x00FFFFFFu);
    };
    const int right = device.left() + device.width() - 1;
    const int bottom = device.top() + device.height() - 1;
    for (int px = device.left(); px <= right; ++px) {
        invert(px, device.top());
        // In a rectangle one pixel high both edges are the same row, and inverting it twice would
        // erase the dots.
        if (bottom != device.top())
            invert(px, bottom);
    }
    // The corners were done with the horizontal edges, so the sides start one below the top and
    // stop before the bottom.
    for (int py = device.top() + 1; py < bottom; ++py) {
        invert(device.left(), py);
        if (right != device.left())
            invert(right, py);
    }
    Changed(rect.ToQRect());
}
