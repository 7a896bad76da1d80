// TPanel: the bevels of a container.
#include "toolkit/Panel.h"

#include "toolkit/Peers.h"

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
