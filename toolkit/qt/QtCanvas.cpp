// The Qt backend's canvas and backing store: drawing onto a control's image and showing it.
#include "toolkit/qt/QtCanvas.h"

#include "toolkit/qt/QtCommon.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QtMath>

namespace tk {

void TQtCanvas::Attach(QPaintDevice* surface, std::function<void(const QRect&)> changed) {
    Surface = surface;
    Image = surface != nullptr && surface->devType() == QInternal::Image
                ? static_cast<QImage*>(surface)
                : nullptr;
    OnChanged = std::move(changed);
}

const QFont& TQtCanvas::QtFont() {
    if (!HaveCached || !(CachedFor == Font)) {
        Cached = ToQFont(Font);
        CachedFor = Font;
        HaveCached = true;
    }
    return Cached;
}

bool TQtCanvas::Open(QPainter& painter) const {
    if (Surface == nullptr || !painter.begin(Surface))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    return true;
}

template <class TDrawing> void TQtCanvas::Paint(TDrawing&& drawing) {
    QPainter own;
    QPainter* painter = Shared;
    if (painter == nullptr) {
        if (!Open(own))
            return;
        painter = &own;
    }
    // Each drawing sets the origin and clip it was given: a shared painter still holds the
    // last drawing's.
    painter->setTransform(QTransform::fromTranslate(Origin().X, Origin().Y));
    if (ClipRect().IsEmpty())
        painter->setClipping(false);
    else
        painter->setClipRect(ToQRect(ClipRect()));
    drawing(*painter);
}

TQtCanvas::TSharedPainter::TSharedPainter(TQtCanvas& canvas) : Canvas(canvas) {
    if (Canvas.Open(Painter))
        Canvas.Shared = &Painter; // else each drawing is left out, as on its own
}

TQtCanvas::TSharedPainter::~TSharedPainter() {
    Canvas.Shared = nullptr;
}

void TQtCanvas::Changed(const QRect& clientRect) {
    if (!OnChanged || clientRect.isEmpty())
        return;
    QRect shown = clientRect;
    if (!ClipRect().IsEmpty())
        shown = shown.intersected(ToQRect(ClipRect()));
    if (!shown.isEmpty())
        OnChanged(shown.translated(Origin().X, Origin().Y));
}

bool TQtCanvas::Touches(const TRect& rect) const {
    // A drawing the clip leaves out costs nothing: no painter is opened for it (a grid's
    // one-cell repaint draws its border and every grid line, nearly all of them outside).
    return Surface != nullptr && !rect.IsEmpty() &&
           (ClipRect().IsEmpty() || rect.Intersects(ClipRect()));
}

void TQtCanvas::FillRect(const TRect& rect) {
    if (!Touches(rect))
        return;
    Paint([&](QPainter& painter) { painter.fillRect(ToQRect(rect), ToQColor(Brush.Color)); });
    Changed(ToQRect(rect));
}

void TQtCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (bitmap.Empty() || !Touches(TRect::FromSize(x, y, bitmap.Width(), bitmap.Height())))
        return;
    // Drawn straight from the bitmap's pixels: a cell picture is drawn on every step of an
    // animation, and a copy would cost an allocation each time.
    const QImage view(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(),
                      bitmap.Height(), static_cast<qsizetype>(bitmap.Width()) * 4,
                      bitmap.HasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    Paint([&](QPainter& painter) { painter.drawImage(QPoint(x, y), view); });
    Changed(QRect(x, y, bitmap.Width(), bitmap.Height()));
}

void TQtCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    if (text.empty() || !Touches(rect))
        return;
    Paint([&](QPainter& painter) {
        painter.setClipRect(ToQRect(rect),
                            ClipRect().IsEmpty() ? Qt::ReplaceClip : Qt::IntersectClip);
        const QFont& font = QtFont();
        painter.setFont(font);
        painter.setPen(ToQColor(FontColor));
        const QFontMetrics metrics(font);
        painter.drawText(QPoint(x, y + metrics.ascent()), ToQString(text));
    });
    Changed(ToQRect(rect));
}

void TQtCanvas::TextAt(int x, int y, const std::string& text) {
    if (text.empty() || Surface == nullptr)
        return;
    const QFont& font = QtFont();
    const QFontMetrics metrics(font);
    const QString shown = ToQString(text);
    const QRect box(x, y, metrics.horizontalAdvance(shown), metrics.height());
    if (!ClipRect().IsEmpty() && !box.intersects(ToQRect(ClipRect())))
        return;
    Paint([&](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(ToQColor(FontColor));
        painter.drawText(QPoint(x, y + metrics.ascent()), shown);
    });
    Changed(box);
}

void TQtCanvas::DrawFocusRect(const TRect& rect) {
    if (Image == nullptr || rect.IsEmpty())
        return;
    // Inverts every other pixel along the edges, in device pixels of the surface, with
    // the dot pattern anchored at the rectangle's corner like the platform's.
    const qreal ratio = Image->devicePixelRatio();
    const auto toDevice = [&](const TRect& r) {
        return QRect(qRound((r.Left + Origin().X) * ratio), qRound((r.Top + Origin().Y) * ratio),
                     qRound(r.Width() * ratio), qRound(r.Height() * ratio));
    };
    const QRect device = toDevice(rect);
    QRect clipped = device.intersected(Image->rect());
    if (!ClipRect().IsEmpty())
        clipped = clipped.intersected(toDevice(ClipRect()));
    if (clipped.isEmpty())
        return;
    // (A backing store's image is always of one of these formats, so no redraw's painter is
    // ever on an image replaced here.)
    if (Image->format() != QImage::Format_RGB32 && Image->format() != QImage::Format_ARGB32 &&
        Image->format() != QImage::Format_ARGB32_Premultiplied)
        *Image = Image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto invert = [&](int px, int py) {
        if (!clipped.contains(px, py) || ((px - device.left()) + (py - device.top())) % 2 != 0)
            return;
        auto* line = reinterpret_cast<QRgb*>(Image->scanLine(py));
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
    Changed(ToQRect(rect));
}

TQtBackingStore::TQtBackingStore(QWidget& owner, bool pixelScaled)
    : Owner(owner), PixelScaled(pixelScaled) {}

void TQtBackingStore::EnsureImage() {
    const qreal ratio = PixelScaled ? 1.0 : Owner.devicePixelRatioF();
    const QSize device(qCeil(Owner.width() * ratio), qCeil(Owner.height() * ratio));
    if (!Picture.isNull() && Picture.size() == device && Picture.devicePixelRatio() == ratio)
        return;
    if (device.isEmpty()) {
        Picture = QImage();
        StoreCanvas.Detach();
        return;
    }
    Picture =
        QImage(device, PixelScaled ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    Picture.setDevicePixelRatio(ratio);
    Picture.fill(Qt::transparent);
    StoreCanvas.Attach(&Picture, [this](const QRect& rect) { CanvasChanged(rect); });
    Pending = QRegion(Owner.rect());
}

void TQtBackingStore::Invalidate(const QRegion& region) {
    Pending += region.intersected(Owner.rect());
    Owner.update(region.boundingRect());
}

void TQtBackingStore::CanvasChanged(const QRect& rect) {
    // Inside a paint the image is shown when the paint ends; outside one, show it now, as
    // drawing on the platform's screen would.
    if (InPaint || !Owner.isVisible())
        return;
    Blitting = true;
    Owner.repaint(rect.intersected(Owner.rect()));
    Blitting = false;
}

void TQtBackingStore::Paint(QPaintEvent* event, const QPaintDevice* redirectedTo,
                            const std::function<void(const QRegion&)>& redraw) {
    // Painting for the screen goes to the window's backing store image, a grab to a pixmap.
    const bool grabbing = redirectedTo != nullptr && redirectedTo->devType() == QInternal::Pixmap;
    EnsureImage();
    if (Picture.isNull())
        return;
    // A paint we asked for only to show the image, or a grab, redraws nothing of its own;
    // any other paint is the system's and redraws its region.
    if (!Blitting && !grabbing)
        Pending += event->region();
    if (!Pending.isEmpty()) {
        const QRegion region = Pending;
        Pending = QRegion();
        InPaint = true;
        try {
            redraw(region);
        } catch (...) {
            InPaint = false;
            throw;
        }
        InPaint = false;
    }
    QPainter painter(&Owner);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (PixelScaled)
        painter.drawImage(QRectF(0, 0, Owner.width(), Owner.height()), Picture);
    else
        painter.drawImage(QPointF(0, 0), Picture);
}

} // namespace tk
