// The web backend's canvas: client coordinates moved by the origin onto the element's pixels.
#include "toolkit/web/WebCanvas.h"

#include <algorithm>

namespace tk {

namespace {

TRect Intersection(const TRect& a, const TRect& b) {
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    // An empty clip would mean "none": one that shuts everything out is a 1-pixel miss.
    return r.IsEmpty() ? TRect{-2, -2, -1, -1} : r;
}

} // namespace

TRect TWebCanvas::ToSurface(const TRect& rect) const {
    return rect.Translated(Origin().X, Origin().Y);
}

TRect TWebCanvas::SurfaceClip() const {
    return ClipRect().IsEmpty() ? TRect{} : ToSurface(ClipRect());
}

void TWebCanvas::FillRect(const TRect& rect) {
    if (Element != 0)
        web::CanvasFill(Element, ToSurface(rect), SurfaceClip(), Brush.Color.Rgb());
}

void TWebCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (Element != 0)
        web::CanvasBitmap(Element, x + Origin().X, y + Origin().Y, bitmap, SurfaceClip());
}

void TWebCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    if (Element == 0)
        return;
    const TRect clip =
        SurfaceClip().IsEmpty() ? ToSurface(rect) : Intersection(ToSurface(rect), SurfaceClip());
    web::CanvasText(Element, x + Origin().X, y + Origin().Y, text, Font, FontColor.Rgb(), clip);
}

void TWebCanvas::TextAt(int x, int y, const std::string& text) {
    if (Element != 0)
        web::CanvasText(Element, x + Origin().X, y + Origin().Y, text, Font, FontColor.Rgb(),
                        SurfaceClip());
}

void TWebCanvas::DrawFocusRect(const TRect& rect) {
    if (Element != 0)
        web::CanvasFocusRect(Element, ToSurface(rect));
}

} // namespace tk
