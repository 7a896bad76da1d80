// TImage: paints its picture crisp (no smoothing), stretched or at the top-left.
#include "toolkit/Image.h"

#include "toolkit/Transparency.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : TControl(parent) {}

void TImage::SetPicture(const QPixmap& picture) {
    Source = picture;
    Prepare();
    if (AutoFlag && !Source.isNull())
        resize(Source.size());
    update();
}

void TImage::SetTransparent(bool transparent) {
    TransparentFlag = transparent;
    Prepare();
    update();
}

void TImage::SetStretch(bool stretch) {
    StretchFlag = stretch;
    update();
}

void TImage::SetAutoSize(bool autoSize) {
    AutoFlag = autoSize;
    if (AutoFlag && !Source.isNull())
        resize(Source.size());
}

void TImage::Prepare() {
    Shown = TransparentFlag ? WithTransparentColor(Source) : Source;
}

void TImage::paintEvent(QPaintEvent*) {
    if (Shown.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (StretchFlag)
        painter.drawPixmap(rect(), Shown);
    else
        painter.drawPixmap(0, 0, Shown);
}
