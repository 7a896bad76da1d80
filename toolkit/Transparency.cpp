// The transparent colour of pictures without an alpha channel: masks out the bottom-left colour.
#include "toolkit/Transparency.h"

#include <QBitmap>
#include <QImage>

QPixmap WithTransparentColor(const QPixmap& picture) {
    if (picture.isNull() || picture.hasAlphaChannel())
        return picture;
    const QImage image = picture.toImage();
    const QRgb transparent = image.pixel(0, image.height() - 1);
    QPixmap masked = picture;
    masked.setMask(QBitmap::fromImage(image.createMaskFromColor(transparent, Qt::MaskInColor)));
    return masked;
}
