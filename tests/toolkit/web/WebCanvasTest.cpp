// The web backend's canvas on a real <canvas>: bitmaps kept on the page are drawn as they
// are now, and the focus rectangle keeps to the clip.
#include "toolkit/Bitmap.h"
#include "toolkit/web/WebCanvas.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdint>

using namespace tk;

namespace {

// clang-format off
// A pixel of a canvas element, as 0xFFRRGGBB (the alpha byte as the canvas holds it).
EM_JS(unsigned, test_canvas_pixel, (int h, int x, int y), {
    var d = Module.tk.els[h].getContext('2d').getImageData(x, y, 1, 1).data;
    return ((d[3] << 24) | (d[0] << 16) | (d[1] << 8) | d[2]) >>> 0;
});
// clang-format on

struct TSurface {
    TSurface() : Element(web::CreateElement("canvas", 0, "test")) {
        web::CanvasResize(Element, 20, 20);
        Canvas.Attach(Element);
        Canvas.Brush.Color = TColor(0xFFFFFF);
        Canvas.FillRect(TRect{0, 0, 20, 20});
    }
    ~TSurface() { web::DestroyElement(Element); }
    std::uint32_t Pixel(int x, int y) const { return test_canvas_pixel(Element, x, y); }

    web::TElement Element;
    TWebCanvas Canvas;
};

TEST(WebCanvas, ABitmapIsDrawnAsItIsNowAfterItsPixelsChangeOrAnotherTakesItsPlace) {
    TSurface surface;
    // Each picture is drawn twice, at two places: once as it first comes, once as kept.
    const auto drawTwice = [&](const TBitmap& bitmap) {
        surface.Canvas.Draw(0, 0, bitmap);
        surface.Canvas.Draw(5, 0, bitmap);
    };
    TBitmap picture(4, 4, TColor(0xFF0000));
    drawTwice(picture);
    EXPECT_EQ(surface.Pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(surface.Pixel(6, 1), 0xFFFF0000u);

    // The same bitmap with one pixel changed, then filled anew: each drawing shows the change.
    picture.SetPixel(1, 1, 0xFF00FF00u);
    drawTwice(picture);
    for (const int x : {1, 6}) {
        EXPECT_EQ(surface.Pixel(x, 1), 0xFF00FF00u) << x;
        EXPECT_EQ(surface.Pixel(x + 1, 2), 0xFFFF0000u) << x;
    }
    picture.FillRect(TRect{0, 0, 4, 4}, TColor(0x0000FF));
    drawTwice(picture);
    EXPECT_EQ(surface.Pixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(surface.Pixel(6, 1), 0xFF0000FFu);
    surface.Canvas.Draw(5, 0, picture); // a third time, from the kept canvas
    EXPECT_EQ(surface.Pixel(6, 1), 0xFF0000FFu);

    // Another picture in the same bitmap (the same address), of another size and colour.
    TBitmap shown(3, 3, TColor(0x808080));
    surface.Canvas.Draw(10, 10, shown);
    surface.Canvas.Draw(10, 10, shown);
    shown = TBitmap(5, 2, TColor(0x102030));
    surface.Canvas.Draw(10, 10, shown);
    EXPECT_EQ(surface.Pixel(14, 11), 0xFF102030u);
    EXPECT_EQ(surface.Pixel(10, 12), 0xFF808080u); // the first one's third row, not drawn over
}

TEST(WebCanvas, TheFocusRectangleInvertsOnlyInsideTheClipAndTwiceIsNone) {
    TSurface surface;
    surface.Canvas.SetClipRect(TRect{0, 0, 6, 20});
    surface.Canvas.DrawFocusRect(TRect{2, 2, 12, 12});
    // Dots every other pixel from the rectangle's corner, along its edges, left of x = 6.
    EXPECT_EQ(surface.Pixel(2, 2), 0xFF000000u);
    EXPECT_EQ(surface.Pixel(3, 2), 0xFFFFFFFFu);
    EXPECT_EQ(surface.Pixel(4, 2), 0xFF000000u);
    EXPECT_EQ(surface.Pixel(2, 4), 0xFF000000u);
    EXPECT_EQ(surface.Pixel(3, 11), 0xFF000000u); // bottom edge: (3 - 2 + 11 - 2) is even
    EXPECT_EQ(surface.Pixel(6, 2), 0xFFFFFFFFu);  // outside the clip
    EXPECT_EQ(surface.Pixel(11, 3), 0xFFFFFFFFu); // the right edge, outside the clip
    surface.Canvas.DrawFocusRect(TRect{2, 2, 12, 12});
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(surface.Pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

} // namespace
