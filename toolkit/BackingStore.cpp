// TBackingStore: keeps a control's picture so canvas drawing between repaints stays shown.
#include "toolkit/BackingStore.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QtMath>

TBackingStore::TBackingStore(QWidget& owner) : Owner(owner) {}

void TBackingStore::EnsureImage() {
    const qreal ratio = Owner.devicePixelRatioF();
    const QSize device(qCeil(Owner.width() * ratio), qCeil(Owner.height() * ratio));
    if (!Picture.isNull() && Picture.size() == device && Picture.devicePixelRatio() == ratio)
        return;
    if (device.isEmpty()) {
        Picture = QImage();
        StoreCanvas.Detach();
        return;
    }
    Picture = QImage(device, QImage::Format_ARGB32_Premultiplied);
    Picture.setDevicePixelRatio(ratio);
    Picture.fill(Qt::transparent);
    StoreCanvas.Attach(&Picture, QPoint(), [this](const QRect& rect) { CanvasChanged(rect); });
    Pending = QRegion(Owner.rect());
}

void TBackingStore::Invalidate(const QRegion& region) {
    Pending += region.intersected(Owner.rect());
    Owner.update(region.boundingRect());
}

void TBackingStore::CanvasChanged(const QRect& rect) {
    // Inside a paint the image is shown when the paint ends; outside one, show it now, as
    // drawing on the platform's screen would.
    if (InPaint || !Owner.isVisible())
        return;
    Blitting = true;
    Owner.repaint(rect.intersected(Owner.rect()));
    Blitting = false;
}

void TBackingStore::Paint(QPaintEvent* event, const QPaintDevice* redirectedTo,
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
    painter.drawImage(QPointF(0, 0), Picture);
}
