// TStatusBar: the panels, their rectangles, the bar's place and its drawn look.
#include "toolkit/StatusBar.h"

#include "toolkit/Canvas.h"
#include "toolkit/Errors.h"
#include "toolkit/Guard.h"
#include "toolkit/Peers.h"

#include <algorithm>
#include <utility>

namespace tk {

namespace {

constexpr int PanelGap = 2;   // between one panel's right edge and the next panel
constexpr int PanelTop = 2;   // the bar's top border above the panels
constexpr int TextInsetX = 2; // a panel's text keeps clear of its left and right bevel
constexpr int TextInsetY = 1;

} // namespace

TStatusBar::TStatusBar(TWinControl* parent) : TControl(parent) {
    KeepBounds(TRect::FromSize(0, 0, 0, 19));
    SetPeer(MakeStatusBarPeer(*this));
}

TRect TStatusBar::BoundsRect() const {
    const TRect kept = TControl::BoundsRect(); // of which only the height counts
    if (Parent() == nullptr)
        return kept;
    return TRect::FromSize(0, Parent()->Height() - kept.Height(), Parent()->Width(),
                           kept.Height());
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

void TStatusBar::PaintPanels(TCanvas& canvas, const TRect& area) const {
    canvas.SetOrigin(TPoint{});
    canvas.SetClipRect(area);
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(TRect::FromSize(0, 0, Width(), Height()));
    canvas.Font = Font();
    canvas.FontColor = clWindowText;
    for (int i = 0; i < PanelCount(); ++i) {
        const TRect r = PanelRect(i);
        if (r.IsEmpty() || !r.Intersects(area))
            continue;
        const TPanel& panel = Panels[static_cast<std::size_t>(i)];
        if (panel.Bevel == pbLowered)
            canvas.Edge(r, clBtnShadow, clBtnHighlight);
        else if (panel.Bevel == pbRaised)
            canvas.Edge(r, clBtnHighlight, clBtnShadow);
        if (panel.Style == psOwnerDraw || panel.Text.empty())
            continue;
        const TRect inner{r.Left + TextInsetX, r.Top + TextInsetY, r.Right - TextInsetX,
                          r.Bottom - TextInsetY};
        const TPoint size = TextExtent(canvas.Font, panel.Text);
        // What is left over is split evenly, an odd pixel going to the left or top side.
        const int spareX = inner.Width() - size.X;
        const int x = panel.Alignment == taCenter         ? inner.Left + (spareX + 1) / 2
                      : panel.Alignment == taRightJustify ? inner.Right - size.X
                                                          : inner.Left;
        const int y = inner.Top + (inner.Height() - size.Y + 1) / 2;
        canvas.TextRect(inner, x, y, panel.Text);
    }
    canvas.SetClipRect(TRect{});
}

void TStatusBar::DrawOwnerPanels(TCanvas& canvas, const std::vector<TRect>& areas) {
    std::vector<int> owned;
    for (int i = 0; i < PanelCount(); ++i) {
        const TRect r = PanelRect(i);
        if (Panels[static_cast<std::size_t>(i)].Style != psOwnerDraw || r.IsEmpty())
            continue;
        for (const TRect& area : areas)
            if (r.Intersects(area)) {
                owned.push_back(i);
                break;
            }
    }
    for (int index : owned)
        DrawOwnerPanel(canvas, index);
}

void TStatusBar::DrawOwnerPanel(TCanvas& canvas, int index) {
    canvas.SetOrigin(TPoint{});
    canvas.SetClipRect(TRect{});
    canvas.Font = Font();
    canvas.FontColor = clWindowText;
    Fire(OnDrawPanel, index, PanelRect(index));
}

} // namespace tk
