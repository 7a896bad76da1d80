// TControl: the placement every control of a form shares, in its parent's client pixels.
#pragma once

#include <QWidget>

// Base of the toolkit's controls: a Qt widget placed by left, top, width and height.
// A control that must do more when it is placed hides SetBounds with its own.
template <class QtWidget> class TControl : public QtWidget {
public:
    using QtWidget::QtWidget;

    void SetBounds(int left, int top, int width, int height) {
        this->setGeometry(left, top, width, height);
    }
    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
};
