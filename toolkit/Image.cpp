// TImage: the picture, its transparent colour and the size rule.
#include "toolkit/Image.h"

#include "toolkit/Canvas.h"
#include "toolkit/Peers.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tk {

namespace {

// The picture at the size, each target pixel taking its nearest source pixel.
TBitmap Stretched(const TBitmap& picture, int width, int height) {
    if (picture.Empty() || width <= 0 || height <= 0)
        return TBitmap();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * picture.Height() / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * picture.Width() / width);
            pixels[static_cast<std::size_t>(y) * width + x] = picture.Pixel(sx, sy);
        }
    }
    TBitmap result;
    result.Assign(width, height, std::move(pixels), picture.HasAlpha());
    return result;
}

} // namespace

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

void TImage::Paint(TCanvas& canvas, int width, int height) const {
    const TBitmap& shown = Shown();
    if (shown.Empty())
        return;
    canvas.SetOrigin(TPoint{});
    canvas.SetClipRect(TRect{});
    if (!StretchFlag)
        canvas.Draw(0, 0, shown);
    else if (width == shown.Width() && height == shown.Height())
        canvas.Draw(0, 0, shown); // a picture already at the size is drawn as it is
    else
        canvas.Draw(0, 0, Stretched(shown, width, height));
}

} // namespace tk
