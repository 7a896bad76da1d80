// TPaintBox: a rectangle the program draws on, with mouse events and a hint.
#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Control.h"

#include <functional>

namespace tk {

// What the program draws on Canvas() shows at once and stays until the box is next
// repainted (shown, resized, exposed, Invalidate): such a repaint clears the box (the
// parent shows through) and runs OnPaint so the program draws it again.
//
// Mouse events are in the box's coordinates, also outside it while a button is held (each
// button's release goes to the control that got its press). Movements are reported with
// or without a button held.
class TPaintBox : public TControl {
public:
    explicit TPaintBox(TWinControl* parent);
    ~TPaintBox() override;

    std::function<void()> OnPaint;
    std::function<void(TMouseButton button, int x, int y)> OnMouseDown;
    std::function<void(TMouseButton button, int x, int y)> OnMouseUp;
    std::function<void(int x, int y)> OnMouseMove;

    // The colour the canvas brush starts with at each repaint (the box itself paints no
    // background).
    void SetColor(TColor color) { BoxColor = color; }
    TColor Color() const { return BoxColor; }

    TCanvas& Canvas();
    // Asks for a repaint (OnPaint runs before the box is shown again).
    void Invalidate();

private:
    TColor BoxColor = clBtnFace;
};

} // namespace tk
