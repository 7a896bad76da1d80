// TLabel: caption, size rule and colour, shown by the label's peer.
#include "toolkit/Label.h"

#include "toolkit/Peers.h"

TLabel::TLabel(TWinControl* parent) : TControl(parent) {
    // Measured once it has a caption (and its form's font): measuring the empty caption in
    // a font nothing uses would only cost start-up time.
    SetPeer(MakeLabelPeer(*this));
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    FitToText();
}

void TLabel::SetPosition(int left, int top) {
    // A label sized to its one-line text takes that size again wherever it stands, so its
    // size is not read (which would measure a text that may still change).
    if (Auto && !Wrap)
        SetBounds(left, top, 0, 0);
    else
        SetBounds(left, top, Width(), Height());
}

void TLabel::SetCaption(const std::string& caption) {
    CaptionText = caption;
    FitToText();
}

void TLabel::SetAutoSize(bool autoSize) {
    Auto = autoSize;
    FitToText();
}

void TLabel::SetWordWrap(bool wrap) {
    Wrap = wrap;
    FitToText();
}

void TLabel::SetFontColor(TColor color) {
    TextColor = color;
    Peer().Changed();
}

void TLabel::FitToText() {
    // The peer shows the caption and, with automatic size, measures it with the same text
    // layout that paints it, so that the text fits.
    Peer().Changed();
}
