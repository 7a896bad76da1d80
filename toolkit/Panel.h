// TPanel: a container drawing an outer and an inner bevel around its client area.
#pragma once

#include "toolkit/Control.h"
#include <QFrame>

enum TBevelCut { bvNone, bvLowered, bvRaised };

// Children are placed in the panel's own coordinates. Default: outer raised, inner none,
// bevel width 1, background the button face of the palette.
class TPanel : public TControl<QFrame> {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);

    void SetBevelOuter(TBevelCut cut);
    void SetBevelInner(TBevelCut cut);
    void SetBevelWidth(int width);
    TBevelCut BevelOuter() const { return Outer; }
    TBevelCut BevelInner() const { return Inner; }
    int BevelWidth() const { return Bevel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelCut Outer = bvRaised;
    TBevelCut Inner = bvNone;
    int Bevel = 1;
};
