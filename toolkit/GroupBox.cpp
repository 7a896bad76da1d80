// TGroupBox: the caption of an etched frame.
#include "toolkit/GroupBox.h"

#include "toolkit/Peers.h"

namespace tk {

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent) {
    SetPeer(MakeGroupBoxPeer(*this));
}

TGroupBox::TGroupBox(TWinControl* parent, TNoPeer) : TWinControl(parent) {}

void TGroupBox::SetCaption(const std::string& caption) {
    CaptionText = caption;
    Peer().Changed();
}

} // namespace tk
