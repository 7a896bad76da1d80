// TImage: shows a picture, at its own size or stretched, optionally with a transparent colour.
#pragma once

#include "toolkit/Control.h"
#include <QPixmap>
#include <QWidget>

// Drawn without smoothing, so pictures stay crisp when scaled.
class TImage : public TControl<QWidget> {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return Source; }
    // Transparent: a picture without an alpha channel takes its bottom-left pixel's colour
    // as transparent, so the background shows through.
    void SetTransparent(bool transparent);
    bool Transparent() const { return TransparentFlag; }
    // Stretch: the picture fills the control; otherwise it is drawn at the top-left.
    void SetStretch(bool stretch);
    bool Stretch() const { return StretchFlag; }
    // Auto size: the control takes the picture's size (now and whenever it changes).
    void SetAutoSize(bool autoSize);
    bool AutoSize() const { return AutoFlag; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Prepare();
    QPixmap Source;
    QPixmap Shown; // Source with the transparent colour masked out when asked
    bool TransparentFlag = false;
    bool StretchFlag = false;
    bool AutoFlag = false;
};
