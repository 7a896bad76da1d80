// Tests of TStatusBar: panel layout at the form's bottom, and program drawing until a repaint.
#include "ToolkitFixture.h"

#include "toolkit/Errors.h"
#include "toolkit/Form.h"
#include "toolkit/StatusBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace tk;

namespace {

// A pixel's grey level as a screen shows it.
int Grey(std::uint32_t argb) {
    return (((argb >> 16) & 0xFF) * 11 + ((argb >> 8) & 0xFF) * 16 + (argb & 0xFF) * 5) / 32;
}

// The game window's status line: panels 100 (text), 100 (drawn by the program, no bevel), 50.
struct TGameStatus {
    TGameStatus() {
        Form.SetClientSize(235, 241);
        Bar->SetPanelCount(3);
        for (int i = 0; i < 3; ++i)
            Bar->SetPanelAlignment(i, taCenter);
        Bar->SetPanelWidth(0, 100);
        Bar->SetPanelWidth(1, 100);
        Bar->SetPanelBevel(1, pbNone);
        Bar->SetPanelStyle(1, psOwnerDraw);
        Bar->SetPanelWidth(2, 50);
        Bar->SetPanelText(0, "0");
        Bar->SetPanelText(2, "999");
        Bar->OnDrawPanel = [this](int index, const TRect& rect) {
            Drawn.emplace_back(index, rect);
        };
    }
    void Show() {
        Form.Show();
        Pump();
    }
    // The progress bar as the game draws it: from panel 0's width + 1, 3 from the top, to 2
    // from the bottom, in the button-shadow colour.
    void DrawBar(int length) {
        Bar->Canvas().Brush.Color = clBtnShadow;
        Bar->Canvas().FillRect(TRect{101, 3, 101 + length, Bar->ClientHeight() - 2});
    }
    std::uint32_t Pixel(int x, int y) const { return drv::Grab(*Bar).Pixel(x, y); }
    // Whether a rectangle of the bar holds dark (text) pixels.
    bool HasText(const TRect& r) const {
        const TBitmap image = drv::Grab(*Bar);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < std::min(r.Right, image.Width()); ++x)
                if (Grey(image.Pixel(x, y)) < 96)
                    return true;
        return false;
    }
    TRect Whole() const { return TRect{0, 0, Bar->ClientWidth(), Bar->ClientHeight()}; }

    TForm Form;
    TStatusBar* Bar = new TStatusBar(&Form); // owned by the form
    std::vector<std::pair<int, TRect>> Drawn;
};

// The clock and the bar are drawn at fixed offsets from the bar's edges and panels.
TEST(StatusBarLayout, SitsAtTheBottomAcrossTheFormWithPanelsSideBySide) {
    TGameStatus s;
    EXPECT_EQ(s.Bar->Height(), 19);
    EXPECT_EQ(s.Bar->BoundsRect(), (TRect{0, 241 - 19, 235, 241}));
    s.Form.SetClientSize(271, 294); // a hidden form: the bar's size counts at once
    EXPECT_EQ(s.Bar->Width(), 271);
    EXPECT_EQ(s.Bar->Top(), 294 - 19);
    s.Show();
    EXPECT_EQ(s.Bar->BoundsRect(), (TRect{0, 294 - 19, 271, 294}));
    EXPECT_EQ(s.Bar->PanelRect(0), (TRect{0, 2, 98, 19}));
    EXPECT_EQ(s.Bar->PanelRect(1), (TRect{100, 2, 198, 19}));
    EXPECT_EQ(s.Bar->PanelRect(2), (TRect{200, 2, 248, 19}));
    for (int i = 0; i < 3; ++i)
        s.Bar->SetPanelWidth(i, s.Bar->Width() / 3);
    EXPECT_EQ(s.Bar->PanelRect(2), (TRect{180, 2, 268, 19}));
    s.Bar->SetHeight(23);
    EXPECT_EQ(s.Bar->BoundsRect(), (TRect{0, 294 - 23, 271, 294}));
    EXPECT_EQ(s.Bar->PanelRect(0), (TRect{0, 2, 88, 23}));
}

// The panels keep what the game set, and a panel it does not have is a program error with
// the platform's message, not a read past the list.
TEST(StatusBarLayout, PanelsKeepTheirPropertiesAndRefuseIndicesOutsideTheList) {
    TGameStatus s;
    EXPECT_EQ(s.Bar->PanelCount(), 3);
    EXPECT_EQ(s.Bar->PanelText(2), "999");
    EXPECT_EQ(s.Bar->PanelAlignment(0), taCenter);
    EXPECT_EQ(s.Bar->PanelBevel(0), pbLowered);
    EXPECT_EQ(s.Bar->PanelBevel(1), pbNone);
    EXPECT_EQ(s.Bar->PanelStyle(1), psOwnerDraw);
    EXPECT_EQ(s.Bar->PanelWidth(2), 50);
    try {
        s.Bar->SetPanelText(3, "x");
        FAIL() << "accepted panel 3";
    } catch (const TListIndexError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (3)");
    }
    EXPECT_THROW(s.Bar->PanelRect(-1), TListIndexError);
}

// The progress bar is drawn once per second and must stay visible between ticks, even when
// the clock's text changes (which repaints only the clock's panel); a repaint of the bar
// blanks it until the next tick.
TEST(StatusBarCanvas, DrawingSurvivesUntilThatAreaRepaints) {
    TGameStatus s;
    s.Show();
    ASSERT_FALSE(s.Drawn.empty());
    EXPECT_EQ(s.Drawn.back(), std::make_pair(1, s.Bar->PanelRect(1)));
    EXPECT_EQ(s.Pixel(120, 10), Argb(clBtnFace));

    const std::size_t drawnBefore = s.Drawn.size();
    s.DrawBar(40);
    EXPECT_EQ(s.Pixel(120, 10), Argb(clBtnShadow)); // shown at once
    EXPECT_EQ(s.Pixel(141, 10), Argb(clBtnFace));   // the bar is 40 long
    s.Bar->SetPanelText(0, "1");                    // the next tick's clock text
    Pump();
    EXPECT_EQ(s.Pixel(120, 10), Argb(clBtnShadow));
    EXPECT_TRUE(s.HasText(s.Bar->PanelRect(0)));
    EXPECT_EQ(s.Drawn.size(), drawnBefore); // panel 1 was not repainted

    s.Bar->Invalidate();
    Pump();
    EXPECT_EQ(s.Pixel(120, 10), Argb(clBtnFace));
    EXPECT_GT(s.Drawn.size(), drawnBefore);
}

// When the record is beaten the game wipes the whole bar, texts included; they come back only
// when the bar repaints.
TEST(StatusBarCanvas, WipingTheBarHidesTheTextsUntilARepaint) {
    TGameStatus s;
    s.Show();
    ASSERT_TRUE(s.HasText(s.Bar->PanelRect(0)));
    ASSERT_TRUE(s.HasText(s.Bar->PanelRect(2)));
    s.Bar->Canvas().Brush.Color = clBtnFace;
    s.Bar->Canvas().FillRect(s.Whole());
    EXPECT_FALSE(s.HasText(s.Whole()));
    Pump();
    EXPECT_FALSE(s.HasText(s.Whole()));
    s.Bar->Invalidate();
    Pump();
    EXPECT_TRUE(s.HasText(s.Bar->PanelRect(0)));
    EXPECT_TRUE(s.HasText(s.Bar->PanelRect(2)));
}

// The clock and the champion's time stand centred in their panels.
TEST(StatusBarLayout, CentredTextStandsInTheMiddleOfItsPanel) {
    TGameStatus s;
    for (int i = 0; i < 3; ++i) // as the game lays them out
        s.Bar->SetPanelWidth(i, s.Bar->Width() / 3);
    s.Show();
    const TBitmap image = drv::Grab(*s.Bar);
    for (int i : {0, 2}) {
        const TRect r = s.Bar->PanelRect(i);
        int left = r.Right;
        int right = r.Left;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (Grey(image.Pixel(x, y)) < 96) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LT(left, right) << "no text in panel " << i;
        EXPECT_NEAR((left + right) / 2.0, (r.Left + r.Right) / 2.0, 2.0) << "panel " << i;
    }
}

// A left-justified text starts at its panel's left side and a right-justified one ends at its
// right side, a few pixels in, whoever draws the bar.
TEST(StatusBarLayout, JustifiedTextKeepsToItsSide) {
    struct TCase {
        TAlignment Alignment;
        bool Left; // which side the text keeps to
    };
    for (const TCase c : {TCase{taLeftJustify, true}, TCase{taRightJustify, false}}) {
        TGameStatus s;
        s.Bar->SetPanelAlignment(0, c.Alignment);
        s.Bar->SetPanelText(0, "888");
        s.Show();
        const TBitmap image = drv::Grab(*s.Bar);
        const TRect r = s.Bar->PanelRect(0);
        int left = r.Right;
        int right = r.Left;
        for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
            for (int x = r.Left + 1; x < r.Right - 1; ++x)
                if (Grey(image.Pixel(x, y)) < 96) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LT(left, right) << "no text, alignment " << c.Alignment;
        if (c.Left) {
            EXPECT_GE(left, r.Left + 1);
            EXPECT_LE(left, r.Left + 6);
        } else {
            EXPECT_LE(right, r.Right - 2);
            EXPECT_GE(right, r.Right - 7);
        }
    }
}

} // namespace
