// TPanel: a container drawing an outer and an inner bevel around its client area.
#pragma once

#include "toolkit/Control.h"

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

private:
    TBevelCut Outer = bvRaised;
    TBevelCut Inner = bvNone;
};
