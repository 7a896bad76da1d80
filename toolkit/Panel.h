// TPanel: a container drawing an outer and an inner bevel around its client area.
#pragma once

#include <QFrame>

enum TBevelCut { bvNone, bvLowered, bvRaised };

// Children are placed in the panel's own coordinates. Default: outer raised, inner none,
// bevel width 1, background the button face of the palette.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);

    void SetBounds(int left, int top, int width, int height) {
        setGeometry(left, top, width, height);
    }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }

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
