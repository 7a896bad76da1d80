// TWebCanvas: the toolkit's canvas on a <canvas> element's 2D context.
#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/web/WebPage.h"

namespace tk {

class TWebCanvas : public TCanvas {
public:
    explicit TWebCanvas(web::TElement element = 0) : Element(element) {}
    void Attach(web::TElement element) { Element = element; }

    void FillRect(const TRect& rect) override;
    void Draw(int x, int y, const TBitmap& bitmap) override;
    void TextRect(const TRect& rect, int x, int y, const std::string& text) override;
    void TextAt(int x, int y, const std::string& text) override;
    void DrawFocusRect(const TRect& rect) override;

private:
    // The clip rectangle on the surface (an empty one: none).
    TRect SurfaceClip() const;
    TRect ToSurface(const TRect& rect) const;
    // Whether a drawing in the rectangle (client coordinates) shows at all.
    bool Touches(const TRect& rect) const;
    web::TElement Element;
};

} // namespace tk
