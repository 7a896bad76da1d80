// TStatusBar: the panels and their rectangles; the bar's peer draws them.
#include "toolkit/StatusBar.h"

#include "toolkit/Errors.h"
#include "toolkit/Peers.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int PanelGap = 2; // between one panel's right edge and the next panel
constexpr int PanelTop = 2; // the bar's top border above the panels

} // namespace

TStatusBar::TStatusBar(TWinControl* parent) : TControl(parent) {
    // The setters below repaint through Peer(), so the peer is attached during construction,
    // before a caller can use one.
    SetPeer(MakeStatusBarPeer(*this));
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetHeight(int height) {
    TControl::SetHeight(height);
    Invalidate();
}

const TStatusBar::TPanel& TStatusBar::PanelAt(int index) const {
    // Negative indices must be rejected here, since the cast below would turn -1 into a huge
    // unsigned value.
    if (index < 0 || index >= PanelCount())
        throw TListIndexError(index);
    return Panels[static_cast<std::size_t>(index)];
}

TStatusBar::TPanel& TStatusBar::PanelAt(int index) {
    // std::as_const selects the const overload, which holds the range check; without it this
    // method would call itself without end.
    return const_cast<TPanel&>(std::as_const(*this).PanelAt(index));
}

void TStatusBar::SetPanelCount(int count) {
    // Surviving panels keep their settings, while dropped ones lose them: going from 3 panels to 1
    // and back to 3 gives two fresh default panels. A negative count counts as 0.
    Panels.resize(static_cast<std::size_t>(std::max(count, 0)));
    Invalidate();
}

void TStatusBar::SetPanelWidth(int index, int width) {
    if (PanelAt(index).Width == width)
        return;
    PanelAt(index).Width = std::max(width, 0);
    InvalidatePanel(index, true); // every panel from this one on moves
}

void TStatusBar::SetPanelText(int index, const std::string& text) {
    if (PanelAt(index).Text == text)
        return;
    PanelAt(index).Text = text;
    InvalidatePanel(index);
}

void TStatusBar::SetPanelAlignment(int index, TAlignment alignment) {
    PanelAt(index).Alignment = alignment;
    InvalidatePanel(index);
}

void TStatusBar::SetPanelBevel(int index, TStatusPanelBevel bevel) {
    PanelAt(index).Bevel = bevel;
    InvalidatePanel(index);
}

void TStatusBar::SetPanelStyle(int index, TStatusPanelStyle style) {
    PanelAt(index).Style = style;
    InvalidatePanel(index);
}

TRect TStatusBar::PanelRect(int index) const {
    // Called only for its range check, because the loop below indexes Panels unchecked.
    PanelAt(index);
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += Panels[static_cast<std::size_t>(i)].Width;
    // With widths 50 and 80, panel 1 gets left 50 and right 50 + 78 = 128. A panel narrower than
    // the gap gets an empty rectangle, not a reversed one.
    const int right = left + std::max(PanelAt(index).Width - PanelGap, 0);
    return TRect{left, PanelTop, right, Height()};
}

void TStatusBar::InvalidatePanel(int index, bool andBeyond) {
    const TRect r = PanelRect(index);
    // The repaint takes in the gap and the top border, which PanelRect leaves out: for those
    // widths, panel 1 repaints from 50 to 130.
    const int right = andBeyond ? Width() : r.Left + PanelAt(index).Width;
    Peer().Invalidate(TRect{r.Left, 0, right, Height()});
}

void TStatusBar::Invalidate() {
    Peer().Invalidate(TRect::FromSize(0, 0, Width(), Height()));
}

TCanvas& TStatusBar::Canvas() {
    return *Peer().Canvas();
}
