// The web backend's canvas: client coordinates moved by the origin onto the element's pixels.
#include "toolkit/web/WebCanvas.h"

#include "toolkit/Bitmap.h"

namespace tk {

namespace {

TRect Intersection(const TRect& a, const TRect& b) {
    const TRect r = web::Common(a, b);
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

bool TWebCanvas::Touches(const TRect& rect) const {
    // A drawing the clip leaves out costs nothing: a grid's one-cell repaint draws its border
    // and every grid line, nearly all of them outside.
    return Element != 0 && !rect.IsEmpty() &&
           (ClipRect().IsEmpty() || rect.Intersects(ClipRect()));
}

void TWebCanvas::FillRect(const TRect& rect) {
    if (Touches(rect))
        web::CanvasFill(Element, ToSurface(rect), SurfaceClip(), Brush.Color.Rgb());
}

void TWebCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (Touches(TRect::FromSize(x, y, bitmap.Width(), bitmap.Height())))
        web::CanvasBitmap(Element, x + Origin().X, y + Origin().Y, bitmap, SurfaceClip());
}

void TWebCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    if (text.empty() || !Touches(rect))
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
    if (Touches(rect))
        web::CanvasFocusRect(Element, ToSurface(rect), SurfaceClip());
}

} // namespace tk
