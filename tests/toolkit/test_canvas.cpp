// Tests of TCanvas and the colours: rectangle edges, bitmap placement, focus rectangle, colours.
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TColorCase {
    const char* Name;
    TColor Color;
    QRgb Rgb;
};

class ColorValues : public ::testing::TestWithParam<TColorCase> {};

// The window tests compare pixels with these: fixed colours are exact, system colours take
// the classic values when no real desktop is there.
TEST_P(ColorValues, ResolveToTheirRgbValue) {
    EXPECT_EQ(GetParam().Color.ToQColor().rgb(), GetParam().Rgb);
    EXPECT_EQ(QColor(GetParam().Color).rgb(), GetParam().Rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Colors, ColorValues,
    ::testing::Values(TColorCase{"Black", clBlack, qRgb(0, 0, 0)},
                      TColorCase{"Silver", clSilver, qRgb(0xC0, 0xC0, 0xC0)},
                      TColorCase{"Blue", clBlue, qRgb(0, 0, 0xFF)},
                      TColorCase{"BtnFace", clBtnFace, qRgb(0xF0, 0xF0, 0xF0)},
                      TColorCase{"BtnShadow", clBtnShadow, qRgb(0xA0, 0xA0, 0xA0)},
                      TColorCase{"Window", clWindow, qRgb(0xFF, 0xFF, 0xFF)},
                      TColorCase{"WindowText", clWindowText, qRgb(0, 0, 0)},
                      TColorCase{"Highlight", clHighlight, qRgb(0x00, 0x78, 0xD7)},
                      TColorCase{"HighlightText", clHighlightText, qRgb(0xFF, 0xFF, 0xFF)}),
    [](const auto& info) { return std::string(info.param.Name); });

// A canvas on a small image with client coordinates shifted by (2, 2), as in a grid.
struct TSurface {
    TSurface() : Image(20, 20, QImage::Format_RGB32) {
        Image.fill(qRgb(255, 255, 255));
        Canvas.Attach(&Image, QPoint(2, 2), [this](const QRect& r) { Changed.push_back(r); });
    }
    // Bounding box of the pixels that are no longer white, in client coordinates.
    QRect Painted() const {
        QRect box;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (Image.pixel(x, y) != qRgb(255, 255, 255))
                    box |= QRect(x - 2, y - 2, 1, 1);
        return box;
    }
    QImage Image;
    TCanvas Canvas;
    std::vector<QRect> Changed;
};

// The progress bar's right edge is computed as left + length: a rectangle must cover exactly
// Left..Right-1 and Top..Bottom-1, or the bar would be one pixel too long.
TEST(CanvasDrawing, FillRectCoversRightAndBottomExclusive) {
    TSurface s;
    s.Canvas.Brush.Color = clBtnShadow;
    s.Canvas.FillRect(TRect{3, 4, 8, 6});
    EXPECT_EQ(s.Painted(), QRect(3, 4, 5, 2));
    EXPECT_EQ(s.Image.pixel(2 + 3, 2 + 4), qRgb(0xA0, 0xA0, 0xA0));
    ASSERT_EQ(s.Changed.size(), 1u);
    EXPECT_EQ(s.Changed[0], QRect(3, 4, 5, 2));
    s.Canvas.FillRect(TRect{5, 5, 5, 9}); // empty: nothing drawn, nothing reported
    EXPECT_EQ(s.Changed.size(), 1u);
}

// Cell images go 1 pixel inside the cell's corner; the bitmap must land exactly there, unscaled.
TEST(CanvasDrawing, DrawPutsTheBitmapTopLeftAtThePoint) {
    TSurface s;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    picture.setPixel(3, 2, qRgb(0, 0, 255));
    s.Canvas.Draw(1, 1, TBitmap(picture));
    EXPECT_EQ(s.Painted(), QRect(1, 1, 4, 3));
    EXPECT_EQ(s.Image.pixel(2 + 4, 2 + 3), qRgb(0, 0, 255));
    s.Canvas.Draw(0, 0, TBitmap()); // an empty bitmap draws nothing
    EXPECT_EQ(s.Painted(), QRect(1, 1, 4, 3));
}

// The focus rectangle is dotted and inverts what is under it, so drawing it twice leaves the
// image as it was.
TEST(CanvasDrawing, FocusRectangleIsDottedAndUndoesItself) {
    TSurface s;
    const QImage before = s.Image;
    s.Canvas.DrawFocusRect(TRect{0, 0, 6, 5});
    EXPECT_EQ(s.Image.pixel(2 + 0, 2 + 0), qRgb(0, 0, 0));
    EXPECT_EQ(s.Image.pixel(2 + 1, 2 + 0), qRgb(255, 255, 255));
    EXPECT_EQ(s.Image.pixel(2 + 2, 2 + 0), qRgb(0, 0, 0));
    EXPECT_EQ(s.Image.pixel(2 + 0, 2 + 2), qRgb(0, 0, 0));
    EXPECT_EQ(s.Image.pixel(2 + 2, 2 + 2), qRgb(255, 255, 255)); // inside: untouched
    EXPECT_EQ(s.Painted(), QRect(0, 0, 6, 5));
    s.Canvas.DrawFocusRect(TRect{0, 0, 6, 5});
    EXPECT_EQ(s.Image, before);
}

} // namespace
