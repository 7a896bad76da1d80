// Tests of TStatusBar: panel layout at the form's bottom, and program drawing until a repaint.
#include "toolkit/StatusBar.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QRgb Rgb(TColor color) {
    return color.ToQColor().rgb();
}

// The game window's status line: panels 100 (text), 100 (drawn by the program, no bevel), 50.
struct TGameStatus {
    TGameStatus() {
        Form.resize(235, 241);
        Bar = new TStatusBar(&Form);
        for (int i = 0; i < 3; ++i) {
            Bar->AddPanel();
            Bar->SetPanelAlignment(i, taCenter);
        }
        Bar->SetPanelWidth(0, 100);
        Bar->SetPanelWidth(1, 100);
        Bar->SetPanelBevel(1, pbNone);
        Bar->SetPanelStyle(1, psOwnerDraw);
        Bar->SetPanelWidth(2, 50);
        Bar->SetPanelText(0, "0");
        Bar->SetPanelText(2, "999");
    }
    void Show() {
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
        QApplication::processEvents();
    }
    // The progress bar as the game draws it: from panel 0's width + 1, 3 from the top, to 2
    // from the bottom, in the button-shadow colour.
    void DrawBar(int length) {
        Bar->Canvas().Brush.Color = clBtnShadow;
        Bar->Canvas().FillRect(TRect{101, 3, 101 + length, Bar->ClientHeight() - 2});
    }
    QRgb Pixel(int x, int y) const { return Bar->grab().toImage().pixel(x, y); }
    // Whether a rectangle of the bar holds dark (text) pixels.
    bool HasText(const TRect& r) const {
        const QImage image = Bar->grab().toImage();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < std::min(r.Right, image.width()); ++x)
                if (qGray(image.pixel(x, y)) < 96)
                    return true;
        return false;
    }
    QWidget Form;
    TStatusBar* Bar; // owned by Form
};

// The clock and the bar are drawn at fixed offsets from the bar's edges and panels.
TEST(StatusBarLayout, SitsAtTheBottomAcrossTheFormWithPanelsSideBySide) {
    TGameStatus s;
    EXPECT_EQ(s.Bar->Height(), 19);
    EXPECT_EQ(s.Bar->geometry(), QRect(0, 241 - 19, 235, 19));
    s.Form.resize(271, 294); // a hidden form: the bar's size counts at once
    EXPECT_EQ(s.Bar->Width(), 271);
    EXPECT_EQ(s.Bar->Top(), 294 - 19);
    s.Show();
    EXPECT_EQ(s.Bar->geometry(), QRect(0, 294 - 19, 271, 19));
    EXPECT_EQ(s.Bar->PanelRect(0), (TRect{0, 2, 98, 19}));
    EXPECT_EQ(s.Bar->PanelRect(1), (TRect{100, 2, 198, 19}));
    EXPECT_EQ(s.Bar->PanelRect(2), (TRect{200, 2, 248, 19}));
    for (int i = 0; i < 3; ++i)
        s.Bar->SetPanelWidth(i, s.Bar->Width() / 3);
    EXPECT_EQ(s.Bar->PanelRect(2), (TRect{180, 2, 268, 19}));
}

// The progress bar is drawn once per second and must stay visible between ticks, even when
// the clock's text changes; a repaint of the bar blanks it until the next tick.
TEST(StatusBarCanvas, DrawingSurvivesUntilThatAreaRepaints) {
    TGameStatus s;
    QSignalSpy drawPanel(s.Bar, &TStatusBar::DrawPanel);
    s.Show();
    ASSERT_GE(drawPanel.count(), 1);
    EXPECT_EQ(drawPanel.last()[0].toInt(), 1);
    EXPECT_EQ(drawPanel.last()[1].value<TRect>(), s.Bar->PanelRect(1));
    EXPECT_EQ(s.Pixel(120, 10), Rgb(clBtnFace));

    const int paintsBefore = drawPanel.count();
    s.DrawBar(40);
    EXPECT_EQ(s.Pixel(120, 10), Rgb(clBtnShadow)); // shown at once
    EXPECT_EQ(s.Pixel(141, 10), Rgb(clBtnFace));   // the bar is 40 long
    s.Bar->SetPanelText(0, "1");                   // the next tick's clock text
    QApplication::processEvents();
    EXPECT_EQ(s.Pixel(120, 10), Rgb(clBtnShadow));
    EXPECT_TRUE(s.HasText(s.Bar->PanelRect(0)));
    EXPECT_EQ(drawPanel.count(), paintsBefore); // panel 1 was not repainted

    s.Bar->repaint();
    EXPECT_EQ(s.Pixel(120, 10), Rgb(clBtnFace));
    EXPECT_GT(drawPanel.count(), paintsBefore);

    s.DrawBar(60);
    s.Bar->Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(s.Pixel(120, 10), Rgb(clBtnFace));
}

// When the record is beaten the game wipes the whole bar, texts included; they come back only
// when the bar repaints.
TEST(StatusBarCanvas, WipingTheBarHidesTheTextsUntilARepaint) {
    TGameStatus s;
    s.Show();
    ASSERT_TRUE(s.HasText(s.Bar->PanelRect(0)));
    ASSERT_TRUE(s.HasText(s.Bar->PanelRect(2)));
    s.Bar->Canvas().Brush.Color = clBtnFace;
    s.Bar->Canvas().FillRect(TRect{0, 0, s.Bar->ClientWidth(), s.Bar->ClientHeight()});
    EXPECT_FALSE(s.HasText(TRect{0, 0, s.Bar->ClientWidth(), s.Bar->ClientHeight()}));
    s.Bar->repaint();
    EXPECT_TRUE(s.HasText(s.Bar->PanelRect(0)));
    EXPECT_TRUE(s.HasText(s.Bar->PanelRect(2)));
}

// The clock and the champion's time stand centred in their panels.
TEST(StatusBarLayout, CentredTextStandsInTheMiddleOfItsPanel) {
    TGameStatus s;
    for (int i = 0; i < 3; ++i) // as the game lays them out
        s.Bar->SetPanelWidth(i, s.Bar->Width() / 3);
    const QImage image = s.Bar->grab().toImage();
    for (int i : {0, 2}) {
        const TRect r = s.Bar->PanelRect(i);
        int left = r.Right;
        int right = r.Left;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (qGray(image.pixel(x, y)) < 96) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LT(left, right) << "no text in panel " << i;
        EXPECT_NEAR((left + right) / 2.0, (r.Left + r.Right) / 2.0, 2.0) << "panel " << i;
    }
}

} // namespace
