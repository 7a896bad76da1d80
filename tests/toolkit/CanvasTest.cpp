// Tests of TCanvas and the colours: rectangle edges, bitmap placement, focus rectangle, clipping.
#include "ToolkitFixture.h"

#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"
#include "toolkit/PaintBox.h"

#include <gtest/gtest.h>

#include <string>

using namespace tk;

namespace {

struct TColorCase {
    const char* Name;
    TColor Color;
    std::uint32_t Rgb;
};

class ColorValues : public ::testing::TestWithParam<TColorCase> {};

// The window tests compare pixels with these: fixed colours are exact, system colours take
// the classic values when no real desktop is there.
TEST_P(ColorValues, ResolveToTheirRgbValue) {
    EXPECT_EQ(GetParam().Color.Rgb(), GetParam().Rgb);
}

INSTANTIATE_TEST_SUITE_P(Colors, ColorValues,
                         ::testing::Values(TColorCase{"Black", clBlack, 0x000000},
                                           TColorCase{"White", clWhite, 0xFFFFFF},
                                           TColorCase{"Silver", clSilver, 0xC0C0C0},
                                           TColorCase{"Blue", clBlue, 0x0000FF},
                                           TColorCase{"BtnFace", clBtnFace, 0xF0F0F0},
                                           TColorCase{"BtnShadow", clBtnShadow, 0xA0A0A0},
                                           TColorCase{"BtnHighlight", clBtnHighlight, 0xFFFFFF},
                                           TColorCase{"DkShadow3D", cl3DDkShadow, 0x696969},
                                           TColorCase{"Light3D", cl3DLight, 0xE3E3E3},
                                           TColorCase{"Window", clWindow, 0xFFFFFF},
                                           TColorCase{"WindowText", clWindowText, 0x000000},
                                           TColorCase{"Highlight", clHighlight, 0x0078D7},
                                           TColorCase{"HighlightText", clHighlightText, 0xFFFFFF}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A fixed colour keeps only its 24 RGB bits and is never taken for a system colour, so two
// colours compare equal exactly when they draw the same.
TEST(ColorValue, FixedAndSystemColoursStayApart) {
    EXPECT_EQ(TColor(0xFF123456u).Raw(), 0x123456u);
    EXPECT_FALSE(TColor(0xFFFFFFFFu).IsSystem());
    EXPECT_TRUE(clBtnFace.IsSystem());
    EXPECT_TRUE(clBtnFace.SystemColor() == TSystemColor::BtnFace);
    EXPECT_FALSE(clBtnHighlight == clWhite); // same pixels offscreen, yet another colour
    EXPECT_TRUE(TColor(0x0000FF) == clBlue);
}

// A white form with a paint box at its corner that paints itself white: what the canvas
// draws on it is all that shows. Client coordinates start at (2, 2), as in a grid.
class CanvasDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Form.SetClientSize(40, 40);
        Form.SetColor(clWhite);
        Box->SetBounds(0, 0, 30, 30);
        Box->OnPaint = [this] {
            Box->Canvas().Brush.Color = clWhite;
            Box->Canvas().FillRect(TRect{0, 0, 30, 30});
        };
        Form.Show();
        Pump();
        Box->Canvas().SetOrigin(TPoint{2, 2});
    }
    TCanvas& Canvas() { return Box->Canvas(); }
    // The bounding box of the pixels that are no longer white, in client coordinates.
    TRect Painted() const {
        const TBitmap shot = drv::Grab(Form);
        TRect box;
        bool any = false;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                if (shot.Pixel(x, y) == 0xFFFFFFFFu)
                    continue;
                const TRect pixel = TRect::FromSize(x - 2, y - 2, 1, 1);
                box = any ? TRect{std::min(box.Left, pixel.Left), std::min(box.Top, pixel.Top),
                                  std::max(box.Right, pixel.Right),
                                  std::max(box.Bottom, pixel.Bottom)}
                          : pixel;
                any = true;
            }
        return box;
    }
    std::uint32_t Client(int x, int y) const { return drv::Grab(Form).Pixel(x + 2, y + 2); }

    TForm Form;
    TPaintBox* Box = new TPaintBox(&Form); // owned by the form
};

// The progress bar's right edge is computed as left + length: a rectangle must cover exactly
// Left..Right-1 and Top..Bottom-1, or the bar would be one pixel too long.
TEST_F(CanvasDrawing, FillRectCoversRightAndBottomExclusive) {
    Canvas().Brush.Color = clBtnShadow;
    Canvas().FillRect(TRect{3, 4, 8, 6});
    EXPECT_EQ(Painted(), (TRect{3, 4, 8, 6}));
    EXPECT_EQ(Client(3, 4), Argb(clBtnShadow));
    Canvas().FillRect(TRect{5, 5, 5, 9}); // empty: nothing drawn
    EXPECT_EQ(Painted(), (TRect{3, 4, 8, 6}));
}

// Cell images go 1 pixel inside the cell's corner; the bitmap must land exactly there, unscaled.
TEST_F(CanvasDrawing, DrawPutsTheBitmapTopLeftAtThePoint) {
    TBitmap picture = Solid(0xFF0000, 4, 3);
    picture.SetPixel(3, 2, 0xFF0000FFu);
    Canvas().Draw(1, 1, picture);
    EXPECT_EQ(Painted(), (TRect{1, 1, 5, 4}));
    EXPECT_EQ(Client(4, 3), 0xFF0000FFu);
    EXPECT_EQ(Client(1, 1), 0xFFFF0000u);
    Canvas().Draw(0, 0, TBitmap()); // an empty bitmap draws nothing
    EXPECT_EQ(Painted(), (TRect{1, 1, 5, 4}));
}

// A glyph's transparent pixels leave what is under them: drawing one must not punch holes.
TEST_F(CanvasDrawing, DrawLeavesTransparentPixelsUntouched) {
    Canvas().Brush.Color = clBlue;
    Canvas().FillRect(TRect{0, 0, 4, 4});
    TBitmap glyph = Solid(0x00FF00, 4, 4);
    glyph.SetPixel(1, 1, 0xFFFF0000u);
    Canvas().Draw(0, 0, glyph.WithTransparentColor());
    EXPECT_EQ(Client(1, 1), 0xFFFF0000u);
    EXPECT_EQ(Client(0, 0), Argb(clBlue));
    EXPECT_EQ(Client(3, 3), Argb(clBlue));
}

// The focus rectangle is dotted and inverts what is under it, so drawing it twice leaves the
// picture as it was.
TEST_F(CanvasDrawing, FocusRectangleIsDottedAndUndoesItself) {
    const TBitmap before = drv::Grab(Form);
    Canvas().DrawFocusRect(TRect{0, 0, 6, 5});
    EXPECT_EQ(Client(0, 0), 0xFF000000u);
    EXPECT_EQ(Client(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Client(2, 0), 0xFF000000u);
    EXPECT_EQ(Client(0, 2), 0xFF000000u);
    EXPECT_EQ(Client(5, 4), 0xFFFFFFFFu); // the far corner is an odd step from the first
    EXPECT_EQ(Client(2, 2), 0xFFFFFFFFu); // inside: untouched
    EXPECT_EQ(Painted(), (TRect{0, 0, 6, 5}));
    Canvas().DrawFocusRect(TRect{0, 0, 6, 5});
    EXPECT_EQ(drv::Grab(Form), before);
}

// Drawing is limited to the clip rectangle (in client coordinates), and moving the origin
// moves everything drawn after it.
TEST_F(CanvasDrawing, ClipRectangleLimitsAndOriginMovesTheDrawing) {
    Canvas().SetClipRect(TRect{0, 0, 5, 5});
    Canvas().Brush.Color = clBlack;
    Canvas().FillRect(TRect{2, 2, 20, 20});
    Canvas().Draw(4, -3, Solid(0xFF0000, 6, 6));
    Canvas().DrawFocusRect(TRect{3, 3, 12, 12});
    EXPECT_EQ(Painted(), (TRect{2, 0, 5, 5}));
    EXPECT_EQ(Client(4, 0), 0xFFFF0000u);

    Canvas().SetClipRect(TRect{});
    Canvas().SetOrigin(TPoint{10, 12});
    Canvas().FillRect(TRect{0, 0, 1, 1});
    EXPECT_EQ(Client(8, 10), 0xFF000000u); // (0, 0) of the new origin
    EXPECT_EQ(Painted(), (TRect{2, 0, 9, 11}));
}

// Clue numbers are written with TextRect: the ink stays inside the rectangle, in the font
// colour, starting at the point given, and the background shows through around it.
TEST_F(CanvasDrawing, TextRectWritesInTheFontColourClippedToTheRectangle) {
    Canvas().Font = TFont{"DejaVu Sans", -11, true, fcRussian};
    Canvas().FontColor = clBlue;
    Canvas().TextRect(TRect{4, 4, 14, 20}, 5, 5, "ЖЖЖЖЖ");
    const TRect ink = Painted();
    ASSERT_FALSE(ink.IsEmpty()) << "nothing written";
    EXPECT_GE(ink.Left, 5);
    EXPECT_GE(ink.Top, 5);
    EXPECT_LE(ink.Right, 14);
    EXPECT_LE(ink.Bottom, 20);
    EXPECT_EQ(ink.Right, 14) << "the text is far wider than the rectangle";
    bool blue = false;
    const TBitmap shot = drv::Grab(Form);
    for (int y = ink.Top; y < ink.Bottom; ++y)
        for (int x = ink.Left; x < ink.Right; ++x)
            blue = blue || shot.Pixel(x + 2, y + 2) == 0xFF0000FFu;
    EXPECT_TRUE(blue);
}

// Labels and the layout size texts by TextExtent: longer texts are wider, a line's height
// does not depend on its text, and a bold or larger font takes more room.
TEST(TextMeasure, ExtentGrowsWithTheTextAndTheFont) {
    const TFont font{"MS Sans Serif", -11, false, fcRussian};
    const TPoint one = TextExtent(font, "8");
    const TPoint three = TextExtent(font, "888");
    EXPECT_GT(one.X, 0);
    EXPECT_GE(one.Y, 11);
    EXPECT_GT(three.X, 2 * one.X);
    EXPECT_EQ(TextExtent(font, "Жж").Y, one.Y);
    EXPECT_EQ(TextExtent(font, "").X, 0);
    TFont bold = font;
    bold.Bold = true;
    EXPECT_GT(TextExtent(bold, "Зал Славы").X, TextExtent(font, "Зал Славы").X);
    TFont large = font;
    large.Height = -16;
    EXPECT_GT(TextExtent(large, "8").Y, one.Y);
}

} // namespace
