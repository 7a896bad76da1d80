// TImage: the picture, its transparent colour and the size rule.
#include "toolkit/Image.h"

#include "toolkit/Peers.h"

#include <utility>

TImage::TImage(TWinControl* parent) : TControl(parent) {
    SetPeer(MakeImagePeer(*this));
}

void TImage::SetPicture(TBitmap picture) {
    Source = std::move(picture);
    Prepare();
}

void TImage::SetTransparent(bool transparent) {
    TransparentFlag = transparent;
    Prepare();
}

void TImage::SetStretch(bool stretch) {
    StretchFlag = stretch;
    Peer().Changed();
}

void TImage::SetAutoSize(bool autoSize) {
    AutoFlag = autoSize;
    Prepare();
}

void TImage::Prepare() {
    // A picture with an alpha channel (or none) is shown as it is, even when transparent.
    Masked = TransparentFlag && !Source.HasAlpha() && !Source.Empty();
    MaskedImage = Masked ? Source.WithTransparentColor() : TBitmap();
    if (AutoFlag && !Source.Empty())
        SetBounds(Left(), Top(), Source.Width(), Source.Height());
    Peer().Changed();
}
