// TCanvas: the drawings made of other drawings, the same on every surface.
#include "toolkit/Canvas.h"

namespace tk {

void TCanvas::Edge(const TRect& rect, TColor topLeft, TColor bottomRight) {
    const auto line = [this](int x, int y, int w, int h, TColor color) {
        Brush.Color = color;
        FillRect(TRect::FromSize(x, y, w, h));
    };
    const int w = rect.Width();
    const int h = rect.Height();
    line(rect.Left, rect.Top, w - 1, 1, topLeft);
    line(rect.Left, rect.Top, 1, h - 1, topLeft);
    line(rect.Left, rect.Bottom - 1, w, 1, bottomRight);
    line(rect.Right - 1, rect.Top, 1, h, bottomRight);
}

} // namespace tk
