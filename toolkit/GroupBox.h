// TGroupBox: an etched frame with a caption, holding controls placed in its coordinates.
#pragma once

#include <QGroupBox>

// The caption stands on the frame's top line, 8 pixels from the left, as on the platform.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent);

    void SetBounds(int left, int top, int width, int height) {
        setGeometry(left, top, width, height);
    }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }

    void SetCaption(const QString& caption) { setTitle(caption); }
    QString Caption() const { return title(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
