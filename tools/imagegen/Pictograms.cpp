// The small command pictures of the sector menu, each designed on a 16 x 16 grid.
#include "Pictograms.h"
#include "Palette.h"

#include <QPainterPath>

namespace {

// Draws one of eight command pictures, chosen by sector number, at any place and size.
// DrawPictogram maps a 16 x 16 design grid onto the target square and then calls the function for
// that sector, so those functions work purely in grid units. They share one painter, and its pen
// and brush stay set from shape to shape, so a function sets them again wherever the next shape
// needs others. Later shapes cover earlier ones, which makes the order of the calls part of each
// picture.
QPen GlyphPen(const QColor& color, double width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// 1: back to the main menu, a house.
void DrawHome(QPainter& p) {
    QPainterPath roof;
    roof.moveTo(1.0, 8.2);
    roof.lineTo(8.0, 1.5);
    roof.lineTo(15.0, 8.2);
    p.setPen(GlyphPen(Palette::Glyph, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
    QPainterPath body;
    body.addRect(QRectF(3.5, 7.5, 9.0, 7.5));
    QPainterPath door;
    door.addRect(QRectF(6.8, 10.0, 2.6, 5.0));
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::Glyph);
    // The door is cut out of the body instead of painted over it, so the background shows through
    // whatever its colour.
    p.drawPath(body.subtracted(door));
}

// 2: clear the field, an eraser wiping a line.
void DrawEraser(QPainter& p) {
    p.save();
    p.translate(8.0, 7.0);
    p.rotate(-40.0);
    p.setPen(GlyphPen(Palette::Glyph, 1.2));
    p.setBrush(Palette::Accent);
    p.drawRoundedRect(QRectF(-7.0, -3.2, 5.5, 6.4), 1.2, 1.2);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-1.5, -3.2, 8.5, 6.4), 1.2, 1.2);
    // Ends the tilt and also brings back the earlier pen and brush, so the wiped line below is
    // level and needs its own pen.
    p.restore();
    p.setPen(GlyphPen(Palette::Glyph, 1.4));
    p.drawLine(QPointF(2.0, 15.0), QPointF(14.5, 15.0));
}

QPainterPath Ribbon(QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom());
    // The notch rises by 0.45 of the width: a ribbon 8 wide with its bottom at 15 is cut up to
    // 11.4.
    path.lineTo(r.center().x(), r.bottom() - r.width() * 0.45);
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    return path;
}

// 3: set a bookmark, a ribbon with a plus.
void DrawSetBookmark(QPainter& p) {
    p.setPen(GlyphPen(Palette::Glyph, 1.1));
    p.setBrush(Palette::Accent);
    p.drawPath(Ribbon(QRectF(2.5, 1.0, 8.0, 14.0)));
    p.setPen(GlyphPen(Palette::Glyph, 2.0));
    p.drawLine(QPointF(13.0, 2.5), QPointF(13.0, 8.5));
    p.drawLine(QPointF(10.0, 5.5), QPointF(16.0, 5.5));
}

// 4: return to the bookmark, a ribbon with an arrow turning back.
void DrawReturnToBookmark(QPainter& p) {
    p.setPen(GlyphPen(Palette::Glyph, 1.1));
    p.setBrush(Palette::Accent);
    p.drawPath(Ribbon(QRectF(8.0, 1.0, 7.5, 14.0)));
    QPainterPath arrow;
    arrow.moveTo(9.5, 12.8);
    arrow.cubicTo(4.0, 12.8, 2.2, 10.0, 2.6, 6.6);
    p.setPen(GlyphPen(Palette::Glyph, 2.0));
    // Without this the ribbon's brush would fill the open curve, since drawPath closes a path
    // implicitly when filling.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    QPainterPath head;
    head.moveTo(-0.4, 7.4);
    head.lineTo(2.8, 1.8);
    head.lineTo(5.8, 7.4);
    head.closeSubpath();
    p.setPen(GlyphPen(Palette::Glyph, 0.8));
    p.setBrush(Palette::Glyph);
    // Drawn last, so that the head covers the round end of the curve at (2.6, 6.6).
    p.drawPath(head);
}

// 5: a hint, a light bulb.
void DrawBulb(QPainter& p) {
    QPainterPath glass;
    glass.addEllipse(QPointF(8.0, 6.2), 5.0, 5.0);
    QPainterPath neck;
    neck.addRect(QRectF(5.6, 9.0, 4.8, 3.0));
    p.setPen(GlyphPen(Palette::Glyph, 1.2));
    p.setBrush(Palette::Bulb);
    // Uniting glass and neck gives one outline, with no line where they overlap.
    p.drawPath(glass.united(neck));
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::Glyph);
    p.drawRoundedRect(QRectF(5.6, 12.4, 4.8, 1.5), 0.5, 0.5);
    p.drawRoundedRect(QRectF(6.3, 14.3, 3.4, 1.5), 0.6, 0.6);
    p.setPen(GlyphPen(Qt::white, 1.3));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock: this
    // highlight runs from 100 to 170 degrees, at the upper left.
    p.drawArc(QRectF(4.8, 3.0, 6.4, 6.4), 100 * 16, 70 * 16);
}

// 6: help, a question mark on a blue disc.
void DrawHelp(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::HelpBlue);
    p.drawEllipse(QPointF(8.0, 8.0), 7.6, 7.6);
    QPainterPath mark;
    mark.moveTo(5.4, 6.0);
    mark.cubicTo(5.4, 2.6, 10.8, 2.6, 10.8, 5.8);
    mark.cubicTo(10.8, 7.8, 8.0, 8.0, 8.0, 10.0);
    p.setPen(GlyphPen(Qt::white, 2.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8.0, 12.8), 1.3, 1.3);
}

// 7: about the program, an "i" in a ring.
void DrawAbout(QPainter& p) {
    p.setPen(GlyphPen(Palette::Glyph, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8.0, 8.0), 7.0, 7.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::Glyph);
    p.drawEllipse(QPointF(8.0, 4.6), 1.35, 1.35);
    p.drawRoundedRect(QRectF(6.9, 6.9, 2.2, 6.3), 0.6, 0.6);
}

// 8: exit, the power symbol.
void DrawExit(QPainter& p) {
    p.setPen(GlyphPen(Palette::Accent, 2.2));
    p.setBrush(Qt::NoBrush);
    // From 125 degrees over 290 to 415, that is 55: the 70 degree gap is centred on the top, where
    // the bar stands.
    p.drawArc(QRectF(1.8, 2.6, 12.4, 12.4), 125 * 16, 290 * 16);
    p.drawLine(QPointF(8.0, 1.2), QPointF(8.0, 7.6));
}

} // namespace

void DrawPictogram(QPainter& painter, int sector, QPointF centre, double size) {
    painter.save();
    painter.translate(centre);
    painter.scale(size / 16.0, size / 16.0);
    // The transformations apply to a point in reverse order: grid centre (8, 8) to the origin,
    // scaling, then the move to centre. With size 14 the scale is 0.875, and a pen 2.0 wide draws
    // 1.75 pixels.
    painter.translate(-8.0, -8.0);
    switch (sector) {
    case 1:
        DrawHome(painter);
        break;
    case 2:
        DrawEraser(painter);
        break;
    case 3:
        DrawSetBookmark(painter);
        break;
    case 4:
        DrawReturnToBookmark(painter);
        break;
    case 5:
        DrawBulb(painter);
        break;
    case 6:
        DrawHelp(painter);
        break;
    case 7:
        DrawAbout(painter);
        break;
    case 8:
        DrawExit(painter);
        break;
    // Any other number draws nothing, but still reaches the restore below.
    default:
        break;
    }
    painter.restore();
}
