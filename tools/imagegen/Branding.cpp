// The game's own pictures: title, icon, about box picture and the two button glyphs.
// Everything is built from shapes, never from fonts; the title is made of painted tiles.
#include "ImageGen.h"
#include "Palette.h"
#include "Shading.h"

#include <QPainter>
#include <QPainterPath>

#include <string_view>
#include <vector>

namespace {

// The title's letters on a tile grid, as a picture-logic player would paint them.
struct TTileLetter {
    char Letter;
    std::vector<std::string_view> Rows; // seven rows, '#' painted
};

const std::vector<TTileLetter>& TileFont() {
    static const std::vector<TTileLetter> font = {
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'e', {"....", "....", ".##.", "#..#", "####", "#...", ".###"}},
        {'s', {"....", "....", ".###", "#...", ".##.", "...#", "###."}},
        {'l', {"#", "#", "#", "#", "#", "#", "#"}},
        {'o', {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##."}},
        {'n', {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#"}},
    };
    return font;
}

const TTileLetter& FindLetter(char letter) {
    for (const TTileLetter& l : TileFont())
        if (l.Letter == letter)
            return l;
    return TileFont().front();
}

// One painted tile: ink with a lit top edge and a darker foot, softly rounded.
void DrawTile(QPainter& p, QRectF r, const QColor& ink) {
    const double radius = r.width() * 0.18;
    p.setPen(Qt::NoPen);
    p.setBrush(MixColor(ink, Palette::InkEdge, 0.55));
    p.drawRoundedRect(r, radius, radius);
    QLinearGradient face(r.topLeft(), r.bottomRight());
    face.setColorAt(0.0, MixColor(ink, Qt::white, 0.35));
    face.setColorAt(1.0, ink);
    p.setBrush(face);
    const double inset = r.width() * 0.14;
    p.drawRoundedRect(r.adjusted(0, 0, -inset, -inset), radius, radius);
}

// Lays out the tiles of a word: returns the painted cells as (column, row).
std::vector<QPoint> WordCells(std::string_view word, int& columns) {
    std::vector<QPoint> cells;
    int column = 0;
    for (char letter : word) {
        const TTileLetter& l = FindLetter(letter);
        const int width = int(l.Rows.front().size());
        for (int row = 0; row < int(l.Rows.size()); ++row)
            for (int c = 0; c < width; ++c)
                if (l.Rows[row][c] == '#')
                    cells.emplace_back(column + c, row);
        column += width + 1;
    }
    columns = column - 1;
    return cells;
}

QImage MakeTransparent(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Unpremultiplied(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QImage DrawTitle() {
    QImage image = MakeTransparent(241, 57);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    int columns = 0;
    const std::vector<QPoint> cells = WordCells("Tessellon", columns);
    const double pitch = 6.0, tile = 5.0;
    const double width = columns * pitch - (pitch - tile);
    const QPointF origin((241 - width) / 2.0 - 1.0, 7.0);

    // The unpainted cells of the little field show faintly, so the word reads as a solved
    // puzzle; a soft shadow under the painted tiles lifts them off the window.
    std::vector<std::vector<bool>> painted(7, std::vector<bool>(columns, false));
    for (const QPoint& c : cells)
        painted[c.y()][c.x()] = true;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < columns; ++col) {
            if (painted[row][col])
                continue;
            p.setBrush(QColor(0x27, 0x45, 0x85, 22));
            p.drawRoundedRect(
                QRectF(origin.x() + col * pitch, origin.y() + row * pitch, tile, tile), 1.0, 1.0);
        }
    }
    for (const QPoint& c : cells) {
        p.setBrush(QColor(0x10, 0x1e, 0x3d, 70));
        p.drawRoundedRect(
            QRectF(origin.x() + c.x() * pitch + 1.5, origin.y() + c.y() * pitch + 1.5, tile, tile),
            1.0, 1.0);
    }
    // The ink runs from deep blue on the left to teal on the right.
    const QColor left(0x27, 0x45, 0x85), right(0x1d, 0x7f, 0x8c);
    for (const QPoint& c : cells) {
        const QColor ink = MixColor(left, right, double(c.x()) / columns);
        DrawTile(p, QRectF(origin.x() + c.x() * pitch, origin.y() + c.y() * pitch, tile, tile),
                 ink);
    }
    p.end();
    return Unpremultiplied(image);
}

QImage DrawIcon(int size) {
    // A 3 x 3 field on a dark board: the painted cells spell a T, two cells are marked empty.
    QImage image = MakeTransparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = size / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::InkEdge);
    p.drawRoundedRect(QRectF(0, 0, size, size), 2.2 * u, 2.2 * u);

    const bool painted[3][3] = {{true, true, true}, {false, true, false}, {false, true, false}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF r((1 + 5 * col) * u, (1 + 5 * row) * u, 4 * u, 4 * u);
            if (painted[row][col]) {
                QLinearGradient g(r.topLeft(), r.bottomRight());
                g.setColorAt(0.0, QColor(0x6f, 0xa8, 0xf0));
                g.setColorAt(1.0, QColor(0x2d, 0x6c, 0xd0));
                p.setBrush(g);
                p.drawRoundedRect(r, 0.7 * u, 0.7 * u);
            } else {
                p.setBrush(Palette::Sheet);
                p.drawRoundedRect(r, 0.7 * u, 0.7 * u);
                if (row == 2) {
                    p.setBrush(Palette::Cross);
                    p.drawEllipse(r.center(), 0.8 * u, 0.8 * u);
                }
            }
        }
    }
    p.end();
    return Unpremultiplied(image);
}

namespace {

// Digits three pixels wide and five high, crisp at their own size.
void DrawPixelDigit(QPainter& p, int digit, int left, int top, const QColor& color) {
    static const char* const digits[10][5] = {
        {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
        {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
        {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
        {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
        {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"}};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (digits[digit][row][col] == '#')
                p.fillRect(left + col, top + row, 1, 1, color);
}

// A miniature field cell in the game's own three looks.
void DrawMiniCell(QPainter& p, int left, int top, int side, int state) {
    const QRect r(left, top, side, side);
    if (state == 1) {
        p.fillRect(r, Palette::Ink);
        p.fillRect(left, top, side, 1, Palette::InkLight);
        p.fillRect(left, top, 1, side, Palette::InkLight);
        return;
    }
    if (state == 2) {
        p.fillRect(r, Palette::Sheet);
        for (int i = 1; i < side - 1; ++i) {
            p.fillRect(left + i, top + i, 1, 1, Palette::Cross);
            p.fillRect(left + side - 1 - i, top + i, 1, 1, Palette::Cross);
        }
        return;
    }
    p.fillRect(r, Palette::TileFace);
    p.fillRect(left, top, side, 1, Palette::TileHighlight);
    p.fillRect(left, top, 1, side, Palette::TileHighlight);
    p.fillRect(left, top + side - 1, side, 1, Palette::TileShadow);
    p.fillRect(left + side - 1, top, 1, side, Palette::TileShadow);
}

} // namespace

QImage DrawProgramPicture() {
    // A puzzle sheet being solved: a heart on a 5 x 5 field with its clues, and a pencil.
    QImage image = MakeTransparent(50, 68);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x1e, 0x3d, 50));
    p.drawRoundedRect(QRectF(2, 2, 48, 66), 3, 3);
    p.setBrush(Palette::Sheet);
    p.setPen(QPen(Palette::SheetRim, 1.0));
    p.drawRoundedRect(QRectF(0.5, 0.5, 47, 65), 3, 3);

    // 0 undecided, 1 painted, 2 marked empty: the top rows are done, the rest is to come.
    const int field[5][5] = {
        {2, 1, 2, 1, 2}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
    const int pitch = 7, left = 11, top = 27;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(left - 1, top - 1, 5 * pitch + 1, 5 * pitch + 1, Palette::SheetRim);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            DrawMiniCell(p, left + col * pitch, top + row * pitch, pitch - 1, field[row][col]);
    const int colClues[5] = {2, 4, 4, 4, 2};
    for (int col = 0; col < 5; ++col)
        DrawPixelDigit(p, colClues[col], left + col * pitch + 1, top - 8, Palette::Glyph);
    const std::vector<std::vector<int>> rowClues = {{1, 1}, {5}, {5}, {3}, {1}};
    for (int row = 0; row < 5; ++row) {
        int x = left - 5;
        for (auto it = rowClues[row].rbegin(); it != rowClues[row].rend(); ++it, x -= 5)
            DrawPixelDigit(p, *it, x, top + row * pitch + 1, Palette::Glyph);
    }

    // The pencil lies across the top of the sheet, its point towards the field.
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(26.0, 10.0);
    p.rotate(-18.0);
    p.setPen(QPen(QColor(0x6b, 0x4a, 0x12), 0.8));
    p.setBrush(QColor(0xf2, 0xb8, 0x30));
    p.drawRect(QRectF(-14.0, -2.6, 24.0, 5.2));
    p.setBrush(QColor(0xe8, 0x8a, 0x9a));
    p.drawRoundedRect(QRectF(10.0, -2.6, 5.0, 5.2), 1.2, 1.2);
    QPainterPath point;
    point.moveTo(-14.0, -2.6);
    point.lineTo(-21.0, 0.0);
    point.lineTo(-14.0, 2.6);
    point.closeSubpath();
    p.setBrush(QColor(0xf1, 0xd9, 0xae));
    p.drawPath(point);
    QPainterPath lead;
    lead.moveTo(-18.6, -0.9);
    lead.lineTo(-21.0, 0.0);
    lead.lineTo(-18.6, 0.9);
    lead.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::Glyph);
    p.drawPath(lead);
    p.restore();
    p.end();
    return Unpremultiplied(image);
}

QImage DrawStartGlyph() {
    // "Go": a green play triangle.
    QImage image = MakeTransparent(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath play;
    play.moveTo(4.0, 2.0);
    play.lineTo(14.0, 8.0);
    play.lineTo(4.0, 14.0);
    play.closeSubpath();
    QLinearGradient g(0, 2, 0, 14);
    g.setColorAt(0.0, QColor(0x5c, 0xc8, 0x6c));
    g.setColorAt(1.0, Palette::Play);
    p.setBrush(g);
    p.setPen(QPen(QColor(0x1c, 0x62, 0x2a), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(play);
    p.end();
    return Unpremultiplied(image);
}

QImage DrawFameGlyph() {
    // The hall of fame: a golden cup.
    QImage image = MakeTransparent(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen rim(Palette::GoldDeep, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(QPen(Palette::GoldDeep, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(0.8, 2.5, 5.0, 5.5), 90 * 16, 180 * 16);
    p.drawArc(QRectF(10.2, 2.5, 5.0, 5.5), 90 * 16, -180 * 16);
    QPainterPath cup;
    cup.moveTo(3.5, 1.5);
    cup.lineTo(12.5, 1.5);
    cup.cubicTo(12.5, 7.5, 10.5, 9.5, 8.0, 9.5);
    cup.cubicTo(5.5, 9.5, 3.5, 7.5, 3.5, 1.5);
    cup.closeSubpath();
    QLinearGradient g(3, 0, 13, 0);
    g.setColorAt(0.0, QColor(0xfb, 0xe0, 0x7a));
    g.setColorAt(1.0, Palette::Gold);
    p.setBrush(g);
    p.setPen(rim);
    p.drawPath(cup);
    p.drawRect(QRectF(7.0, 9.5, 2.0, 2.5));
    p.drawRoundedRect(QRectF(4.5, 12.0, 7.0, 2.5), 0.8, 0.8);
    p.end();
    return Unpremultiplied(image);
}
