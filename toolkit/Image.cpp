// TImage: the picture, its transparent colour and the size rule.
#include "toolkit/Image.h"

#include "toolkit/Peers.h"

TImage::TImage(TWinControl* parent) : TControl(parent) {
    SetPeer(MakeImagePeer(*this));
}

void TImage::SetPicture(const TBitmap& picture) {
    Source = picture;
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
    ShownImage = TransparentFlag ? Source.WithTransparentColor() : Source;
    if (AutoFlag && !Source.Empty())
        SetBounds(Left(), Top(), Source.Width(), Source.Height());
    Peer().Changed();
}
