// The Qt backend's canvas on a paint device, and the backing store that keeps a control's picture.
#pragma once

#include "toolkit/Canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <functional>

class QPaintDevice;
class QPaintEvent;
class QWidget;

namespace tk {

// Draws on a paint device: an image the control owns (after each drawing it reports the
// changed client rectangle, so the control can show it at once), or a widget from its
// paintEvent. The focus rectangle inverts pixels, so it is drawn on an image only.
class TQtCanvas : public TCanvas {
public:
    void FillRect(const TRect& rect) override;
    void Draw(int x, int y, const TBitmap& bitmap) override;
    void TextRect(const TRect& rect, int x, int y, const std::string& text) override;
    void TextAt(int x, int y, const std::string& text) override;
    void DrawFocusRect(const TRect& rect) override;

    void Attach(QPaintDevice* surface, std::function<void(const QRect&)> changed = {});
    void Detach() { Attach(nullptr); }

    // While one lives, every drawing goes through one painter on the attached device, opened
    // once: for a redraw made of many drawings. The device must stay attached meanwhile.
    class TSharedPainter {
    public:
        explicit TSharedPainter(TQtCanvas& canvas);
        ~TSharedPainter();
        TSharedPainter(const TSharedPainter&) = delete;
        TSharedPainter& operator=(const TSharedPainter&) = delete;

    private:
        TQtCanvas& Canvas;
        QPainter Painter;
    };

private:
    bool Touches(const TRect& rect) const;
    void Changed(const QRect& clientRect);
    // Opens `painter` on the device, set as every drawing wants it; false without one.
    bool Open(QPainter& painter) const;
    // Runs drawing(painter) with the origin and clip in force, on the shared painter if one
    // is open, else on one of its own.
    template <class TDrawing> void Paint(TDrawing&& drawing);
    QPainter* Shared = nullptr;
    const QFont& QtFont();
    QPaintDevice* Surface = nullptr;
    QImage* Image = nullptr; // the surface, when it is an image
    std::function<void(const QRect&)> OnChanged;
    TFont CachedFor;
    QFont Cached;
    bool HaveCached = false;
};

// Holds a control's picture. Canvas drawing outside a paint goes into the image and is shown
// at once (a synchronous repaint that only copies the image); a repaint for any other
// reason first lets the control redraw that region. The image is at the device pixel ratio,
// or at scale 1 and shown scaled without smoothing when `pixelScaled` (so that cells meet
// without seams at any ratio).
class TQtBackingStore {
public:
    TQtBackingStore(QWidget& owner, bool pixelScaled);
    TQtBackingStore(const TQtBackingStore&) = delete;
    TQtBackingStore& operator=(const TQtBackingStore&) = delete;

    TQtCanvas& Canvas() { return StoreCanvas; }
    QImage& Image() { return Picture; }

    // Marks a region for a repaint and schedules it.
    void Invalidate(const QRegion& region);
    // From the owner's paintEvent, with the device its redirected() names. redraw(region) draws the
    // control's own look into the image within region (the canvas may be used); then the image is
    // shown. A grab shows the image as it is, after pending invalidations.
    void Paint(QPaintEvent* event, const QPaintDevice* redirectedTo,
               const std::function<void(const QRegion&)>& redraw);

private:
    void EnsureImage();
    void CanvasChanged(const QRect& rect);

    QWidget& Owner;
    bool PixelScaled;
    TQtCanvas StoreCanvas;
    QImage Picture;
    QRegion Pending;
    bool InPaint = false;
    bool Blitting = false;
};

} // namespace tk
