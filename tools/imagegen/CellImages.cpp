// The four field cell pictures: raised, pressed, painted and marked empty.
#include "ImageGen.h"
#include "Palette.h"
#include "Shading.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int CellWidth = 16;
constexpr int CellHeight = 15;

QImage MakeCell() {
    QImage image(CellWidth, CellHeight, QImage::Format_RGB32);
    image.fill(Palette::TileFace);
    return image;
}

// A face that is a little lighter at the top, so a tile reads as lit from above.
void FillFace(QImage& image, const QColor& top, const QColor& bottom) {
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = MixColor(top, bottom, double(y) / (image.height() - 1));
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, c);
    }
}

// A bevel: 'lit' on the top and left edges, 'dark' (outer) and 'half' (inner) on the other two.
void DrawBevel(QImage& image, const QColor& lit, const QColor& dark, const QColor& half) {
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int x = 0; x <= right; ++x)
        image.setPixelColor(x, 0, lit);
    for (int y = 0; y <= bottom; ++y)
        image.setPixelColor(0, y, lit);
    for (int x = 1; x < right; ++x)
        image.setPixelColor(x, bottom - 1, half);
    for (int y = 1; y < bottom; ++y)
        image.setPixelColor(right - 1, y, half);
    for (int x = 0; x <= right; ++x)
        image.setPixelColor(x, bottom, dark);
    for (int y = 0; y <= bottom; ++y)
        image.setPixelColor(right, y, dark);
}

} // namespace

QImage DrawUpCell() {
    QImage image = MakeCell();
    FillFace(image, Palette::TileLight, Palette::TileFace);
    DrawBevel(image, Palette::TileHighlight, Palette::TileDarkShadow, Palette::TileShadow);
    return image;
}

QImage DrawDownCell() {
    // The same tile pushed in: the shadow falls on the top and left, the face sinks a shade.
    QImage image = MakeCell();
    FillFace(image, Palette::TilePressedTop, Palette::TilePressedBottom);
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int x = 0; x <= right; ++x) {
        image.setPixelColor(x, 0, Palette::TileDarkShadow);
        image.setPixelColor(x, 1, Palette::TileShadow);
        image.setPixelColor(x, bottom, Palette::TilePressedBottom);
    }
    for (int y = 0; y <= bottom; ++y) {
        image.setPixelColor(0, y, Palette::TileDarkShadow);
        if (y > 0)
            image.setPixelColor(1, y, Palette::TileShadow);
        image.setPixelColor(right, y, Palette::TilePressedBottom);
    }
    return image;
}

QImage DrawCheckedCell() {
    // Solid ink with a soft rim: unmistakably painted, and dark in any grey scale.
    QImage image = MakeCell();
    FillFace(image, Palette::Ink, Palette::InkDeep);
    DrawBevel(image, Palette::InkLight, Palette::InkEdge, Palette::InkDeep);
    return image;
}

QImage DrawEmptyCell() {
    // A flat, sunken sheet with a cross: no bevel, so it never looks like an undecided tile.
    QImage image = MakeCell();
    image.fill(Palette::Sheet);
    const int right = image.width() - 1;
    for (int x = 0; x <= right; ++x)
        image.setPixelColor(x, 0, Palette::SheetRim);
    for (int y = 0; y < image.height(); ++y)
        image.setPixelColor(0, y, Palette::SheetRim);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Palette::Cross, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QPointF centre(8.5, 8.0);
    const double arm = 3.4;
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    return image;
}
