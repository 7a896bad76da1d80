// TBackingStore: the image behind a control whose canvas draws between repaints.
#pragma once

#include "toolkit/Canvas.h"

#include <QImage>
#include <QRegion>

#include <functional>

class QPaintDevice;
class QPaintEvent;
class QWidget;

// Holds the control's picture at its device pixel ratio. Canvas drawing outside a paint
// goes into the image and is shown at once (a synchronous repaint that only copies the
// image); a repaint for any other reason first lets the control redraw that region.
class TBackingStore {
public:
    explicit TBackingStore(QWidget& owner);
    TBackingStore(const TBackingStore&) = delete;
    TBackingStore& operator=(const TBackingStore&) = delete;

    TCanvas& Canvas() { return StoreCanvas; }
    QImage& Image() { return Picture; }

    // Marks a region for a real repaint and schedules it.
    void Invalidate(const QRegion& region);
    // From the owner's paintEvent, with the device the owner's redirected() names (a grab
    // paints into a pixmap of its own and shows the image as it is, after pending
    // invalidations). redraw(region) draws the control's own look into the image within
    // region (the canvas may be used); then the image is shown.
    void Paint(QPaintEvent* event, const QPaintDevice* redirectedTo,
               const std::function<void(const QRegion&)>& redraw);

private:
    void EnsureImage();
    void CanvasChanged(const QRect& rect);

    QWidget& Owner;
    TCanvas StoreCanvas;
    QImage Picture;
    QRegion Pending;
    bool InPaint = false;
    bool Blitting = false;
};
