// Tests of TPaintBox: drawing shown at once and kept until a repaint, and its mouse events.
#include "ToolkitFixture.h"

#include "support/FakeClock.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Clock.h"
#include "toolkit/Form.h"
#include "toolkit/PaintBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace tk;

namespace {

// The sector menu: a 69 x 69 box whose paint handler draws the idle picture.
struct TMenuBox {
    TMenuBox() {
        Form.SetClientSize(200, 200);
        Box->SetBounds(6, 3, 69, 69);
        Box->OnPaint = [this] {
            ++Paints;
            Box->Canvas().Draw(0, 0, Idle);
        };
    }
    void Show() {
        Form.Show();
        Pump();
    }
    std::uint32_t Pixel(int x, int y) const { return drv::Grab(*Box).Pixel(x, y); }

    TBitmap Idle = Solid(0x0000FF, 69, 69);
    TBitmap Pressed = Solid(0xFF0000, 69, 69);
    int Paints = 0;
    TForm Form;
    TPaintBox* Box = new TPaintBox(&Form); // owned by the form
};

// The pressed sector is drawn once, at the press, and must show until the box repaints, also
// in the window's own picture; drawing it is no repaint.
TEST(PaintBoxCanvas, DrawingShowsAtOnceAndStaysUntilARepaint) {
    TMenuBox m;
    m.Show();
    ASSERT_GE(m.Paints, 1);
    EXPECT_EQ(m.Pixel(30, 30), 0xFF0000FFu);
    const int paints = m.Paints;
    m.Box->Canvas().Draw(0, 0, m.Pressed);
    EXPECT_EQ(m.Pixel(30, 30), 0xFFFF0000u);
    EXPECT_EQ(m.Paints, paints);
    Pump();
    EXPECT_EQ(m.Pixel(30, 30), 0xFFFF0000u);
    EXPECT_EQ(drv::Grab(m.Form).Pixel(6 + 30, 3 + 30), 0xFFFF0000u);
    EXPECT_EQ(m.Paints, paints);
}

// Every repaint of the box (asked for, the window shown again, the box resized) clears the
// program's drawing and runs the paint handler, which shows the idle picture again.
TEST(PaintBoxCanvas, EveryRepaintRunsThePaintHandler) {
    const struct {
        const char* Name;
        std::function<void(TMenuBox&)> Repaint;
    } cases[] = {
        {"Invalidate", [](TMenuBox& m) { m.Box->Invalidate(); }},
        {"window shown again",
         [](TMenuBox& m) {
             m.Form.Hide();
             Pump();
             m.Form.Show();
         }},
        {"resized", [](TMenuBox& m) { m.Box->SetBounds(6, 3, 70, 69); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMenuBox m;
        m.Show();
        const int paints = m.Paints;
        m.Box->Canvas().Draw(0, 0, m.Pressed);
        c.Repaint(m);
        Pump();
        EXPECT_GT(m.Paints, paints);
        EXPECT_EQ(m.Pixel(30, 30), 0xFF0000FFu);
    }
}

// A wait that keeps the windows drawn (one for a file another program holds) must paint what
// needs it while it lasts, and last the real time asked for whatever clock is installed.
TEST(PaintBoxCanvas, AWaitThatPaintsRepaintsWhatNeedsIt) {
    TMenuBox m;
    m.Show();
    const int paints = m.Paints;
    m.Box->Canvas().Draw(0, 0, m.Pressed);
    m.Box->Invalidate();
    TFakeClock fake; // stands still: the wait must not read it
    const auto start = std::chrono::steady_clock::now();
    WaitPainting(50);
    // About 50 ms: the platform's tick count may be coarser than this clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_GT(m.Paints, paints);
    EXPECT_EQ(m.Pixel(30, 30), 0xFF0000FFu);
}

// The box draws no background of its own: where the program draws nothing, the window shows.
TEST(PaintBoxCanvas, ParentShowsWhereNothingIsDrawn) {
    TMenuBox m;
    m.Form.SetColor(TColor(0x10C810));
    m.Idle = Solid(0x0000FF, 20, 20);
    m.Show();
    const TBitmap shot = drv::Grab(m.Form);
    EXPECT_EQ(shot.Pixel(6 + 10, 3 + 10), 0xFF0000FFu);
    EXPECT_EQ(shot.Pixel(6 + 40, 3 + 40), 0xFF10C810u);
}

// The menu reads the sector from the press and release points, which may lie outside the box
// while a button is held; and it shows hints as the pointer moves without a button.
TEST(PaintBoxMouse, ReportsButtonsAndBoxCoordinates) {
    TMenuBox m;
    std::vector<std::tuple<TMouseButton, int, int>> downs;
    std::vector<std::tuple<TMouseButton, int, int>> ups;
    std::vector<std::pair<int, int>> moves;
    m.Box->OnMouseDown = [&](TMouseButton b, int x, int y) { downs.emplace_back(b, x, y); };
    m.Box->OnMouseUp = [&](TMouseButton b, int x, int y) { ups.emplace_back(b, x, y); };
    m.Box->OnMouseMove = [&](int x, int y) { moves.emplace_back(x, y); };
    m.Show();
    drv::MousePress(*m.Box, mbLeft, 34, 10);
    drv::MouseMove(*m.Box, 80, 75);
    drv::MouseRelease(*m.Box, mbLeft, -5, 80);
    drv::Click(*m.Box, mbRight, 1, 2);
    drv::Click(*m.Box, mbMiddle, 3, 4);
    drv::MouseMove(*m.Box, 50, 20);

    using T = std::tuple<TMouseButton, int, int>;
    EXPECT_EQ(downs, (std::vector<T>{{mbLeft, 34, 10}, {mbRight, 1, 2}, {mbMiddle, 3, 4}}));
    EXPECT_EQ(ups, (std::vector<T>{{mbLeft, -5, 80}, {mbRight, 1, 2}, {mbMiddle, 3, 4}}));
    ASSERT_GE(moves.size(), 2u);
    EXPECT_NE(std::find(moves.begin(), moves.end(), std::make_pair(80, 75)), moves.end());
    EXPECT_EQ(moves.back(), std::make_pair(50, 20));
}

} // namespace
