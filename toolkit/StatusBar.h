// TStatusBar: the panels line at the bottom of a form, with an owner-drawn panel and a canvas.
#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum TStatusPanelStyle { psText, psOwnerDraw };

// Height 19 by default, kept at the bottom of its parent and as wide as the parent's client
// area. Panels follow each other from the left, each as wide as given (the last one too);
// a panel's rectangle is its width less a 2-pixel gap on its right, from 2 pixels below the
// top edge to the bottom. Beyond the last panel the bar shows its face colour.
//
// Canvas() draws on the bar as it is shown, so what the program draws shows at once and
// stays until that part of the bar is repainted (an expose, a panel change, a resize,
// Invalidate), which draws the bar there anew and so blanks the drawing. Owner-drawn
// panels are repainted through OnDrawPanel.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(TWinControl* parent);
    ~TStatusBar() override;

    // An owner-drawn panel is being repainted; draw it on Canvas() within rect.
    std::function<void(int index, const TRect& rect)> OnDrawPanel;

    // Only the height is the program's; position and width follow the parent.
    void SetHeight(int height);
    // The bar stands along the bottom of its parent's client area, as wide as it, at its own
    // height. The peer places its window there whenever the parent changes.
    TRect BoundsRect() const override;
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }

    // Panels, numbered from 0, each of width 50, text empty, left-justified, lowered bevel,
    // text style when made.
    void SetPanelCount(int count);
    int PanelCount() const { return static_cast<int>(Panels.size()); }
    void SetPanelWidth(int index, int width);
    int PanelWidth(int index) const { return PanelAt(index).Width; }
    void SetPanelText(int index, const std::string& text);
    const std::string& PanelText(int index) const { return PanelAt(index).Text; }
    void SetPanelAlignment(int index, TAlignment alignment);
    TAlignment PanelAlignment(int index) const { return PanelAt(index).Alignment; }
    void SetPanelBevel(int index, TStatusPanelBevel bevel);
    TStatusPanelBevel PanelBevel(int index) const { return PanelAt(index).Bevel; }
    void SetPanelStyle(int index, TStatusPanelStyle style);
    TStatusPanelStyle PanelStyle(int index) const { return PanelAt(index).Style; }
    // The panel's client rectangle (see above).
    TRect PanelRect(int index) const;

    TCanvas& Canvas();
    // Asks for a repaint of the whole bar.
    void Invalidate();

    // The bar's look where a backend draws it itself: the face colour, each panel's bevel
    // (lowered: shadow at the top and left, highlight at the bottom and right) and its text,
    // one line centred vertically within the panel less 2 pixels on the left and right and 1
    // at the top and bottom, aligned as set. Draws within area only; owner-drawn panels are
    // left to DrawOwnerPanels.
    void PaintPanels(TCanvas& canvas, const TRect& area) const;
    // Has the program draw each owner-drawn panel that meets one of the areas repainted.
    void DrawOwnerPanels(TCanvas& canvas, const std::vector<TRect>& areas);
    // Has the program draw owner-drawn panel `index` (where the platform draws the bar and
    // asks for the panel), with the canvas set as OnDrawPanel expects it.
    void DrawOwnerPanel(TCanvas& canvas, int index);

private:
    struct TPanel {
        int Width = 50;
        std::string Text;
        TAlignment Alignment = taLeftJustify;
        TStatusPanelBevel Bevel = pbLowered;
        TStatusPanelStyle Style = psText;
    };
    TPanel& PanelAt(int index);
    const TPanel& PanelAt(int index) const;
    // Asks for a repaint of panel `index` and, when `andBeyond`, of everything right of it.
    void InvalidatePanel(int index, bool andBeyond = false);

    std::vector<TPanel> Panels;
};

} // namespace tk
