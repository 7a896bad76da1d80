// TPanel: the bevels of a container.
#include "toolkit/Panel.h"

#include "toolkit/Canvas.h"
#include "toolkit/Peers.h"

namespace tk {

TPanel::TPanel(TWinControl* parent) : TWinControl(parent) {
    // Set here because both bevel setters go through Peer().
    SetPeer(MakePanelPeer(*this));
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    // Stored before the call, since Changed() passes no value along.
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
    // A raised edge is light at the top and left and dark at the bottom and right.
    for (TBevelCut cut : {Outer, Inner}) {
        if (cut == bvNone || r.Width() <= 1 || r.Height() <= 1)
            continue;
        canvas.Edge(r, cut == bvRaised ? light : shadow, cut == bvRaised ? shadow : light);
        r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

} // namespace tk
