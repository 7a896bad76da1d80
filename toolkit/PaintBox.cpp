// TPaintBox: the program's drawing surface; its peer keeps what is drawn until a repaint.
#include "toolkit/PaintBox.h"

#include "toolkit/Peers.h"

namespace tk {

TPaintBox::TPaintBox(TWinControl* parent) : TControl(parent) {
    SetPeer(MakePaintBoxPeer(*this));
}

TPaintBox::~TPaintBox() = default;

TCanvas& TPaintBox::Canvas() {
    return *Peer().Canvas();
}

void TPaintBox::Invalidate() {
    Peer().Invalidate(TRect::FromSize(0, 0, Width(), Height()));
}

} // namespace tk
