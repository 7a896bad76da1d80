// The nine pictures of the sector menu: idle, and each of its eight sectors pressed in.
#include "ImageGen.h"
#include "Palette.h"
#include "Pictograms.h"
#include "Shading.h"
#include "core/MenuSector.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int MenuSide = 69;
constexpr int Half = MenuSide / 2; // 34, as in the hit test

struct TTriangle {
    std::array<QPointF, 3> Corner;
};

// The eight triangles in continuous coordinates; only their bevels use these, the areas
// themselves come from SectorAt pixel by pixel.
TTriangle SectorTriangle(int sector) {
    const double s = MenuSide, h = Half + 0.5;
    const QPointF c(h, h);
    switch (sector) {
    case 1:
        return {{QPointF(0, 0), c, QPointF(0, h)}};
    case 2:
        return {{QPointF(0, 0), QPointF(h, 0), c}};
    case 3:
        return {{QPointF(h, 0), QPointF(s, 0), c}};
    case 4:
        return {{QPointF(s, 0), QPointF(s, h), c}};
    case 5:
        return {{QPointF(s, h), QPointF(s, s), c}};
    case 6:
        return {{QPointF(s, s), QPointF(h, s), c}};
    case 7:
        return {{QPointF(h, s), QPointF(0, s), c}};
    default:
        return {{QPointF(0, s), QPointF(0, h), c}};
    }
}

// Where a sector's pictogram sits: the centre of the triangle's inscribed circle.
QPointF PictogramCentre(int sector) {
    const double near = 10.3, far = 24.2;
    const double s = MenuSide;
    switch (sector) {
    case 1:
        return {near, far};
    case 2:
        return {far, near};
    case 3:
        return {s - far, near};
    case 4:
        return {s - near, far};
    case 5:
        return {s - near, s - far};
    case 6:
        return {s - far, s - near};
    case 7:
        return {far, s - near};
    default:
        return {near, s - far};
    }
}

// Pixels on a border between sectors (or of the frame) carry the separating lines.
bool IsLinePixel(int x, int y) {
    if (x == 0 || y == 0 || x == MenuSide - 1 || y == MenuSide - 1)
        return true;
    return x == Half || y == Half || x == y || x + y == MenuSide;
}

// Distance from p to the edge a-b, and how much that edge faces the light (top left).
struct TEdgeHit {
    double Distance;
    double Facing;
};

TEdgeHit NearestEdge(const TTriangle& t, QPointF p) {
    TEdgeHit best{1e9, 0};
    QPointF centroid = (t.Corner[0] + t.Corner[1] + t.Corner[2]) / 3.0;
    for (int i = 0; i < 3; ++i) {
        const QPointF a = t.Corner[i], b = t.Corner[(i + 1) % 3];
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        QPointF n(d.y() / len, -d.x() / len); // a normal of the edge
        if (QPointF::dotProduct(centroid - a, n) > 0)
            n = -n; // make it point out of the triangle
        const double dist = std::abs(QPointF::dotProduct(p - a, n));
        if (dist < best.Distance) {
            // Light from the upper left, a little more from above, so that every edge but the
            // vertical ones takes some light or shade.
            const QPointF light(-0.4472136, -0.8944272);
            best = {dist, QPointF::dotProduct(n, light)};
        }
    }
    return best;
}

QColor SectorPixel(int sector, bool pressed, QPointF p) {
    const TTriangle t = SectorTriangle(sector);
    // A gentle gradient over the whole square gives the menu a slightly domed look.
    const double shade = (p.x() + p.y()) / (2.0 * MenuSide);
    QColor face = pressed
                      ? MixColor(Palette::TilePressedTop, Palette::TileShadow, 0.1 + 0.4 * shade)
                      : MixColor(Palette::TileLight, Palette::TileFace, shade);
    const TEdgeHit edge = NearestEdge(t, p);
    const double bevel = 2.6;
    if (edge.Distance < bevel) {
        // Raised sectors are lit on the edges that face the light; pressed ones the other way.
        const double facing = pressed ? -edge.Facing : edge.Facing;
        const double strength = (1.0 - edge.Distance / bevel) * std::abs(facing);
        if (facing > 0)
            face = MixColor(face, Palette::TileHighlight, 0.85 * strength);
        else
            face = MixColor(face, Palette::TileDarkShadow, (pressed ? 0.8 : 0.55) * strength);
    }
    return face;
}

} // namespace

QImage DrawMenuImage(int pressedSector) {
    QImage image(MenuSide, MenuSide, QImage::Format_RGB32);
    for (int y = 0; y < MenuSide; ++y) {
        for (int x = 0; x < MenuSide; ++x) {
            const int sector = SectorAt(x, y, MenuSide, MenuSide);
            const QPointF centre(x + 0.5, y + 0.5);
            QColor c = IsLinePixel(x, y) ? Palette::Line
                                         : SectorPixel(sector, sector == pressedSector, centre);
            image.setPixelColor(x, y, c);
        }
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int sector = 1; sector <= 8; ++sector) {
        // A pressed pictogram sinks one pixel with its sector.
        const QPointF shift = sector == pressedSector ? QPointF(1, 1) : QPointF(0, 0);
        DrawPictogram(painter, sector, PictogramCentre(sector) + shift, 14.0);
    }
    return image;
}
