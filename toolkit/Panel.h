// TPanel: a container drawing an outer and an inner bevel around its client area.
#pragma once

#include "toolkit/Control.h"

namespace tk {

class TCanvas;

enum TBevelCut { bvNone, bvLowered, bvRaised };

// Children are placed in the panel's own coordinates. Default: outer raised, inner none,
// bevels one pixel wide, background the button face.
class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);

    void SetBevelOuter(TBevelCut cut);
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return Outer; }
    TBevelCut BevelInner() const { return Inner; }

    // Draws the bevels along the inside of the panel's client area (width by height), the
    // outer one first and the inner one inside it, in the platform's light and shadow colours.
    void PaintBevels(TCanvas& canvas, int width, int height, TColor light, TColor shadow) const;

private:
    TBevelCut Outer = bvRaised;
    TBevelCut Inner = bvNone;
};

} // namespace tk
