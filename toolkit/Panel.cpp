// TPanel: the bevels of a container.
#include "toolkit/Panel.h"

#include "toolkit/Canvas.h"
#include "toolkit/Peers.h"

TPanel::TPanel(TWinControl* parent) : TWinControl(parent) {
    SetPeer(MakePanelPeer(*this));
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    Outer = cut;
    Peer().Changed();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    Inner = cut;
    Peer().Changed();
}

void TPanel::PaintBevels(TCanvas& canvas, int width, int height, TColor light,
                         TColor shadow) const {
    TRect r{0, 0, width, height};
    const auto line = [&canvas](int x, int y, int w, int h, TColor color) {
        canvas.Brush.Color = color;
        canvas.FillRect(TRect::FromSize(x, y, w, h));
    };
    // A raised edge is light at the top and left and dark at the bottom and right.
    for (TBevelCut cut : {Outer, Inner}) {
        const int w = r.Width();
        const int h = r.Height();
        if (cut == bvNone || w <= 1 || h <= 1)
            continue;
        const TColor topLeft = cut == bvRaised ? light : shadow;
        const TColor bottomRight = cut == bvRaised ? shadow : light;
        line(r.Left, r.Top, w - 1, 1, topLeft);
        line(r.Left, r.Top, 1, h - 1, topLeft);
        line(r.Left, r.Bottom - 1, w, 1, bottomRight);
        line(r.Right - 1, r.Top, 1, h, bottomRight);
        r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}
