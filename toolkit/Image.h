// TImage: shows a picture, at its own size or stretched, optionally with a transparent colour.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Control.h"

namespace tk {

class TCanvas;

// Drawn without smoothing, so pictures stay crisp when scaled.
class TImage : public TControl {
public:
    explicit TImage(TWinControl* parent);

    // Taken by value, so that a picture made for the image is moved in rather than copied.
    void SetPicture(TBitmap picture);
    const TBitmap& Picture() const { return Source; }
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

    // The picture as drawn (with the transparent colour masked out when asked).
    const TBitmap& Shown() const { return Masked ? MaskedImage : Source; }

    // Draws the picture on a surface of width by height: at the top-left, or stretched to
    // fill it, each pixel taking its nearest picture pixel. What the picture leaves uncovered
    // or lets through is left as the surface has it.
    void Paint(TCanvas& canvas, int width, int height) const;

private:
    void Prepare();
    TBitmap Source;
    // Only a picture that is masked is held twice.
    TBitmap MaskedImage;
    bool Masked = false;
    bool TransparentFlag = false;
    bool StretchFlag = false;
    bool AutoFlag = false;
};

} // namespace tk
