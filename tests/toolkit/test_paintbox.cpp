// Tests of TPaintBox: drawing shown at once and kept until a repaint, mouse events, the hint.
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/PaintBox.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TBitmap Solid(QRgb colour) {
    QImage image(69, 69, QImage::Format_RGB32);
    image.fill(colour);
    return TBitmap(image);
}

// The sector menu: a 69 x 69 box whose paint handler draws the idle picture.
struct TMenuBox {
    TMenuBox() : Box(new TPaintBox(&Form)) {
        Form.resize(200, 200);
        Box->SetBounds(6, 3, 69, 69);
        QObject::connect(Box, &TPaintBox::Paint, [this] {
            ++Paints;
            Box->Canvas().Draw(0, 0, Idle);
        });
    }
    void Show() {
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
        QApplication::processEvents();
    }
    QRgb Pixel(int x, int y) const { return Box->grab().toImage().pixel(x, y); }

    TBitmap Idle = Solid(qRgb(0, 0, 255));
    TBitmap Pressed = Solid(qRgb(255, 0, 0));
    int Paints = 0;
    QWidget Form;
    TPaintBox* Box; // owned by Form
};

// The pressed sector is drawn once, at the press, and must show until the box repaints;
// a repaint runs the paint handler, which shows the idle picture again.
TEST(PaintBoxCanvas, DrawingShowsAtOnceAndARepaintRunsThePaintHandler) {
    TMenuBox m;
    m.Show();
    ASSERT_GE(m.Paints, 1);
    EXPECT_EQ(m.Pixel(30, 30), qRgb(0, 0, 255));
    const int paints = m.Paints;
    m.Box->Canvas().Draw(0, 0, m.Pressed);
    EXPECT_EQ(m.Pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(m.Paints, paints); // showing the drawing is no repaint
    QApplication::processEvents();
    EXPECT_EQ(m.Pixel(30, 30), qRgb(255, 0, 0));
    // The window's own grab sees it too, where the box lies.
    EXPECT_EQ(m.Form.grab().toImage().pixel(6 + 30, 3 + 30), qRgb(255, 0, 0));

    m.Box->repaint();
    EXPECT_EQ(m.Paints, paints + 1);
    EXPECT_EQ(m.Pixel(30, 30), qRgb(0, 0, 255));

    m.Box->Canvas().Draw(0, 0, m.Pressed);
    m.Form.repaint(); // a repaint of the whole window repaints the box too
    EXPECT_EQ(m.Pixel(30, 30), qRgb(0, 0, 255));
}

// The menu reads the sector from the press and release points, which may lie outside the box
// while a button is held; and it shows hints as the pointer moves without a button.
TEST(PaintBoxMouse, ReportsButtonsAndBoxCoordinates) {
    TMenuBox m;
    m.Show();
    QSignalSpy downs(m.Box, &TPaintBox::MouseDown);
    QSignalSpy ups(m.Box, &TPaintBox::MouseUp);
    QSignalSpy moves(m.Box, &TPaintBox::MouseMove);
    QTest::mousePress(m.Box, Qt::LeftButton, {}, QPoint(34, 10));
    QTest::mouseMove(m.Box, QPoint(80, 75));
    QTest::mouseRelease(m.Box, Qt::LeftButton, {}, QPoint(-5, 80));
    QTest::mousePress(m.Box, Qt::RightButton, {}, QPoint(1, 2));
    QTest::mouseRelease(m.Box, Qt::RightButton, {}, QPoint(1, 2));
    QTest::mousePress(m.Box, Qt::MiddleButton, {}, QPoint(3, 4));
    QTest::mouseRelease(m.Box, Qt::MiddleButton, {}, QPoint(3, 4));
    QTest::mousePress(m.Box, Qt::XButton1, {}, QPoint(3, 4)); // not a button of the program
    QTest::mouseRelease(m.Box, Qt::XButton1, {}, QPoint(3, 4));
    QTest::mouseMove(m.Box, QPoint(50, 20));

    ASSERT_EQ(downs.count(), 3);
    ASSERT_EQ(ups.count(), 3);
    EXPECT_EQ(downs[0][0].value<TMouseButton>(), mbLeft);
    EXPECT_EQ(downs[0][1].toInt(), 34);
    EXPECT_EQ(downs[0][2].toInt(), 10);
    EXPECT_EQ(ups[0][0].value<TMouseButton>(), mbLeft);
    EXPECT_EQ(ups[0][1].toInt(), -5);
    EXPECT_EQ(ups[0][2].toInt(), 80);
    EXPECT_EQ(downs[1][0].value<TMouseButton>(), mbRight);
    EXPECT_EQ(ups[2][0].value<TMouseButton>(), mbMiddle);
    ASSERT_GE(moves.count(), 2);
    EXPECT_EQ(moves.last()[0].toInt(), 50);
    EXPECT_EQ(moves.last()[1].toInt(), 20);
}

// The sector name must reach the hint display, and cancelling takes it off at once.
TEST(PaintBoxHint, HintIsShownByTheHintDisplayAndCancelled) {
    TMenuBox m;
    m.Show();
    m.Box->SetHint(QString::fromUtf8("Подсказка"));
    QHelpEvent help(QEvent::ToolTip, QPoint(60, 40), m.Box->mapToGlobal(QPoint(60, 40)));
    QApplication::sendEvent(m.Box, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Подсказка"));
    Application().CancelHint();
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace
