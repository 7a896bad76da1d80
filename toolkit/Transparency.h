// The transparent colour of pictures without an alpha channel (glyphs, title pictures).
#pragma once

#include <QPixmap>

// The picture with its bottom-left pixel's colour masked out, as bitmap pictures mark their
// background; a picture with an alpha channel (or a null one) is returned as it is.
QPixmap WithTransparentColor(const QPixmap& picture);
