// TLabel: caption, size rule and colour, shown by the label's peer.
#include "toolkit/Label.h"

#include "toolkit/Canvas.h"
#include "toolkit/Peers.h"

#include <algorithm>

namespace tk {

TLabel::TLabel(TWinControl* parent) : TControl(parent) {
    // Measured once it has a caption (and its form's font): measuring the empty caption in
    // a font nothing uses would only cost start-up time.
    KeepBounds(TRect{}); // no caption yet
    SetPeer(MakeLabelPeer(*this));
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    // A size given to a label of fixed size replaces whatever it still had to measure.
    if (!Auto)
        Pending.reset();
    TControl::SetBounds(left, top, width, height);
    FitToText();
}

TRect TLabel::BoundsRect() const {
    const_cast<TLabel*>(this)->FitIfPending();
    return TControl::BoundsRect();
}

void TLabel::Showing() {
    EverShown = true;
    FitIfPending();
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

// A label not shown yet is measured when it first is, or when its size is read: the windows
// made at start-up and shown only later, or never, measure no text before they are needed.
// The outcome is the same as measuring at every change: a wrapping label without a width
// takes that of its first text, so it is measured at once; one whose automatic size is
// turned off keeps the size of the text it had then.
void TLabel::FitToText() {
    Peer().Changed(); // the caption, its wrapping and colour
    EverShown = EverShown || Visible();
    if (!Auto) {
        if (Pending && Pending->Current)
            Pending = TPending{false, Now()};
        if (EverShown)
            FitIfPending();
        return;
    }
    const bool pinsWidth = Wrap && TControl::BoundsRect().Width() == 0 && !CaptionText.empty();
    if (!EverShown && !pinsWidth) {
        Pending = TPending{};
        return;
    }
    Pending.reset();
    Fit(Now());
}

void TLabel::FitIfPending() {
    if (!Pending)
        return;
    const TMeasure measure = Pending->Current ? Now() : Pending->Then;
    Pending.reset();
    Fit(measure);
}

void TLabel::Fit(const TMeasure& measure) {
    // Measured with the text layout that paints the label, so that the text fits.
    const TRect now = TControl::BoundsRect();
    const TPoint natural = TextExtent(measure.Font, measure.Text);
    TPoint size = natural;
    if (measure.Wrap) {
        // A wrapping label keeps the width it was given and grows downwards; one never given
        // a width takes that of its text.
        size.X = now.Width() > 0 ? now.Width() : natural.X;
        size.Y = TextExtent(measure.Font, measure.Text, std::max(1, size.X)).Y;
    }
    TControl::SetBounds(now.Left, now.Top, size.X, size.Y);
}

} // namespace tk
