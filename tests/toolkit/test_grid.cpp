// Tests of TStringGrid: cell geometry, scrolling, drawing order and colours, mouse and keys.
#include "toolkit/Bitmap.h"
#include "toolkit/Errors.h"
#include "toolkit/StringGrid.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb Silver = qRgb(0xC0, 0xC0, 0xC0);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);

QRgb Rgb(TColor color) {
    return color.ToQColor().rgb();
}

TBitmap Solid(QRgb colour, int width = 16, int height = 15) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return TBitmap(image);
}

// A form-like parent holding one grid set up as the play field of size n: default cell 17 x 16,
// outer size (n * 18 + 3) x (n * 17 + 3), black.
struct TFieldGrid {
    explicit TFieldGrid(int n = 8) : Grid(new TStringGrid(&Form)) {
        Form.resize(400, 400);
        Grid->SetDefaultColWidth(17);
        Grid->SetDefaultRowHeight(16);
        Grid->SetColCount(n);
        Grid->SetRowCount(n);
        Grid->SetColor(clBlack);
        Grid->SetBounds(10, 20, n * 18 + 3, n * 17 + 3);
    }
    // A pixel of the grab in the grid's client coordinates.
    QRgb Client(const QImage& grab, int x, int y) const {
        return grab.pixel(x + TStringGrid::BorderWidth, y + TStringGrid::BorderWidth);
    }
    QWidget Form;
    TStringGrid* Grid; // owned by Form
};

// The window code places images and reads clicks by these rectangles; they must be exact.
TEST(StringGridGeometry, CellRectanglesFollowTheDefaultSizePlusOneLine) {
    TFieldGrid f(8);
    EXPECT_EQ(f.Grid->ClientWidth(), 143);
    EXPECT_EQ(f.Grid->ClientHeight(), 135);
    EXPECT_EQ(f.Grid->CellRect(0, 0), (TRect{0, 0, 17, 16}));
    EXPECT_EQ(f.Grid->CellRect(3, 2), (TRect{54, 34, 71, 50}));
    EXPECT_EQ(f.Grid->CellRect(7, 7), (TRect{126, 119, 143, 135}));
    EXPECT_TRUE(f.Grid->CellRect(8, 0).IsEmpty());
    EXPECT_EQ(f.Grid->VisibleColCount(), 8);
    EXPECT_EQ(f.Grid->VisibleRowCount(), 8);
}

struct TPointCase {
    const char* Name;
    int X, Y; // client coordinates
    int Col, Row;
};

class MouseToCellTable : public ::testing::TestWithParam<TPointCase> {};

// A click on a grid line or the border must land on the right cell, or on none.
TEST_P(MouseToCellTable, MapsClientPointsToCells) {
    const TPointCase& c = GetParam();
    TFieldGrid f(8);
    int col = 99;
    int row = 99;
    f.Grid->MouseToCell(c.X, c.Y, col, row);
    EXPECT_EQ(col, c.Col);
    EXPECT_EQ(row, c.Row);

    // The same point pressed for real arrives in client coordinates.
    QSignalSpy downs(f.Grid, &TStringGrid::MouseDown);
    QTest::mousePress(f.Grid, Qt::RightButton, {},
                      QPoint(c.X + TStringGrid::BorderWidth, c.Y + TStringGrid::BorderWidth));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][0].value<TMouseButton>(), mbRight);
    EXPECT_EQ(downs[0][1].toInt(), c.X);
    EXPECT_EQ(downs[0][2].toInt(), c.Y);
    QTest::mouseRelease(f.Grid, Qt::RightButton, {},
                        QPoint(c.X + TStringGrid::BorderWidth, c.Y + TStringGrid::BorderWidth));
}

INSTANTIATE_TEST_SUITE_P(
    Points, MouseToCellTable,
    ::testing::Values(
        TPointCase{"Origin", 0, 0, 0, 0}, TPointCase{"CellCorner", 16, 15, 0, 0},
        TPointCase{"LineRightOfCell", 17, 3, 0, 0}, TPointCase{"NextColumn", 18, 3, 1, 0},
        TPointCase{"LineBelowCell", 3, 16, 0, 0}, TPointCase{"NextRow", 3, 17, 0, 1},
        TPointCase{"LastCell", 142, 134, 7, 7}, TPointCase{"MiddleCell", 60, 40, 3, 2},
        TPointCase{"RightBorder", 143, 10, -1, -1}, TPointCase{"BottomBorder", 10, 135, -1, -1},
        TPointCase{"LeftBorder", -1, 10, -1, -1}, TPointCase{"TopLeftBorder", -2, -1, -1, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Points right of the last column of a wide grid lie in no cell.
TEST(StringGridGeometry, PointsBeyondTheLastColumnOrRowAreInNoCell) {
    TFieldGrid f(2);
    f.Grid->SetBounds(0, 0, 200, 100);
    int col = 0;
    int row = 0;
    f.Grid->MouseToCell(40, 5, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
    f.Grid->MouseToCell(5, 40, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
}

// The clue grids park their current cell on a hidden line; the view must scroll to it and
// back exactly as the layout expects, or clue numbers would show shifted.
TEST(StringGridScrolling, CurrentCellScrollsIntoViewAndLayoutScrollsBack) {
    QWidget form;
    TStringGrid rows(&form); // row clues of size 8, depth 4: one row more than it shows
    rows.SetDefaultColWidth(17);
    rows.SetDefaultRowHeight(16);
    rows.SetColCount(4);
    rows.SetRowCount(9);
    rows.SetBounds(3, 75, 75, 139);
    rows.SetRow(8);
    EXPECT_EQ(rows.Row(), 8);
    EXPECT_EQ(rows.TopRow(), 1);
    EXPECT_EQ(rows.LeftCol(), 0);
    rows.SetTopRow(0);
    EXPECT_EQ(rows.TopRow(), 0);
    EXPECT_EQ(rows.Row(), 8);
    EXPECT_TRUE(rows.CellRect(0, 8).IsEmpty());

    TStringGrid cols(&form); // column clues of size 8: width 145 shows 7 columns whole
    cols.SetDefaultColWidth(17);
    cols.SetDefaultRowHeight(16);
    cols.SetBounds(81, 3, 145, 69);
    cols.SetColCount(9);
    cols.SetRowCount(4);
    cols.SetCol(8);
    EXPECT_EQ(cols.VisibleColCount(), 7);
    EXPECT_EQ(cols.LeftCol(), 2);
    cols.SetLeftCol(0);
    EXPECT_EQ(cols.LeftCol(), 0);
    EXPECT_EQ(cols.CellRect(7, 0), (TRect{126, 0, 143, 16})); // cut by the border

    // Shrinking moves the current cell back inside; texts outside stay stored.
    cols.SetCells(8, 3, "5");
    cols.SetColCount(4);
    EXPECT_EQ(cols.Col(), 3);
    EXPECT_EQ(cols.Cells(8, 3), "5");
}

// Texts may be written outside the counts (the layout empties a square larger than a grid),
// but a negative index is a program error with the platform's message.
TEST(StringGridContents, StoresAnyCellAndRefusesNegativeIndices) {
    QWidget form;
    TStringGrid grid(&form);
    grid.SetColCount(2);
    grid.SetRowCount(2);
    EXPECT_EQ(grid.Cells(10, 15), "");
    EXPECT_EQ(grid.Objects(10, 15), nullptr);
    const TBitmap up = Solid(White);
    grid.SetCells(15, 15, "7");
    grid.SetObjects(1, 1, &up);
    EXPECT_EQ(grid.Cells(15, 15), "7");
    EXPECT_EQ(grid.Objects(1, 1), &up);
    try {
        grid.SetCells(-1, 0, "x");
        FAIL() << "accepted a negative column";
    } catch (const TGridError& error) {
        EXPECT_STREQ(error.what(), "Grid index out of range");
    }
    EXPECT_THROW(grid.Objects(0, -1), TGridError);
}

// The field draws its images in DrawCell over the black cell background: the background must
// come first, or the images would be painted over, and the lines must stay silver.
TEST(StringGridDrawing, BackgroundThenOwnerDrawOnGrabbedImage) {
    TFieldGrid f(8);
    const TBitmap red = Solid(qRgb(255, 0, 0));
    std::vector<std::pair<int, int>> order;
    QObject::connect(f.Grid, &TStringGrid::DrawCell,
                     [&](int col, int row, const TRect& rect, TGridDrawState) {
                         order.emplace_back(col, row);
                         EXPECT_EQ(rect, f.Grid->CellRect(col, row));
                         if ((col + row) % 2 == 0)
                             f.Grid->Canvas().Draw(rect.Left + 1, rect.Top + 1, red);
                     });
    const QImage grab = f.Grid->grab().toImage();
    ASSERT_EQ(order.size(), 64u);
    EXPECT_EQ(order.front(), std::make_pair(0, 0));
    EXPECT_EQ(order.back(), std::make_pair(7, 7));
    // Cell (0, 0): black corner, red image from (1, 1) to (16, 15), silver lines after it.
    EXPECT_EQ(f.Client(grab, 0, 0), Black);
    EXPECT_EQ(f.Client(grab, 1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(f.Client(grab, 16, 15), qRgb(255, 0, 0));
    EXPECT_EQ(f.Client(grab, 17, 5), Silver);
    EXPECT_EQ(f.Client(grab, 5, 16), Silver);
    // Cell (1, 0) has no image: background only.
    EXPECT_EQ(f.Client(grab, 25, 8), Black);
    // The sunken border: shadow outside, dark shadow inside, at the top-left.
    EXPECT_EQ(grab.pixel(0, 5), Rgb(clBtnShadow));
    EXPECT_EQ(grab.pixel(1, 5), Rgb(cl3DDkShadow));
    EXPECT_EQ(grab.pixel(grab.width() - 1, 5), Rgb(clBtnHighlight));
}

struct TSelectionCase {
    const char* Name;
    bool DrawSelected;
    QRgb Background;
};

class SelectionColours : public ::testing::TestWithParam<TSelectionCase> {};

// The clue grids keep their current cell hidden because it is drawn selected; a grid that
// does not ask must never show a selected cell.
TEST_P(SelectionColours, CurrentCellUsesSelectionColoursOnlyWhenAsked) {
    QWidget form;
    TStringGrid grid(&form);
    grid.SetDefaultColWidth(17);
    grid.SetDefaultRowHeight(16);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetBounds(0, 0, 3 * 18 + 3, 3 * 17 + 3);
    grid.SetDrawSelected(GetParam().DrawSelected);
    grid.SetCol(1);
    grid.SetRow(1);
    grid.SetCells(1, 1, "8");
    grid.SetCells(0, 0, "8");
    const QImage grab = grid.grab().toImage();
    const int b = TStringGrid::BorderWidth;
    EXPECT_EQ(grab.pixel(b + 18 + 15, b + 17 + 14), GetParam().Background);
    EXPECT_EQ(grab.pixel(b + 15, b + 14), White); // an ordinary cell
    // The number of the current cell is drawn in the matching text colour.
    const QRgb text = GetParam().DrawSelected ? Rgb(clHighlightText) : Rgb(clWindowText);
    bool found = false;
    for (int y = 17; y < 17 + 16 && !found; ++y)
        for (int x = 18; x < 18 + 17 && !found; ++x)
            found = grab.pixel(b + x, b + y) == text;
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Options, SelectionColours,
                         ::testing::Values(TSelectionCase{"Asked", true, Rgb(clHighlight)},
                                           TSelectionCase{"NotAsked", false, White}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Clue numbers must start 2 pixels in from the cell's corner and never spill into the next cell.
TEST(StringGridDrawing, TextStartsTwoPixelsInAndIsClippedToTheCell) {
    QWidget form;
    TStringGrid grid(&form);
    grid.SetDefaultColWidth(17);
    grid.SetDefaultRowHeight(16);
    grid.SetColCount(3);
    grid.SetRowCount(1);
    grid.SetBounds(0, 0, 3 * 18 + 3, 17 + 3);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    grid.SetFont(font);
    grid.SetCells(1, 0, "888888"); // far wider than a cell
    const QImage grab = grid.grab().toImage();
    const int b = TStringGrid::BorderWidth;
    int left = 1000;
    int top = 1000;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 3 * 18 - 1; ++x) {
            const QRgb p = grab.pixel(b + x, b + y);
            if (p == White || p == Silver)
                continue;
            EXPECT_GE(x, 18 + 2) << "ink left of the text cell at " << x << "," << y;
            EXPECT_LT(x, 18 + 17) << "ink beyond the text cell at " << x << "," << y;
            left = std::min(left, x);
            top = std::min(top, y);
        }
    EXPECT_LE(left, 18 + 3); // the first digit's stem starts right at the inset
    EXPECT_GE(top, 2);
}

// At a fractional device pixel ratio the field must show only its own colours, with every
// image as one unbroken run: no blur at the edges, no seams between cells.
TEST(StringGridDrawing, ScaledGrabHasNoSeamsAndNoBlur) {
    TFieldGrid f(8);
    const TBitmap images[] = {Solid(qRgb(255, 0, 0)), Solid(qRgb(0, 0, 255)),
                              Solid(qRgb(0, 160, 0)), Solid(qRgb(255, 255, 0))};
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            f.Grid->SetObjects(c, r, &images[(c + 2 * r) % 4]);
    QObject::connect(
        f.Grid, &TStringGrid::DrawCell, [&](int col, int row, const TRect& rect, TGridDrawState) {
            f.Grid->Canvas().Draw(rect.Left + 1, rect.Top + 1, *f.Grid->Objects(col, row));
        });
    const qreal ratio = 1.25;
    QImage scaled(qCeil(f.Grid->width() * ratio), qCeil(f.Grid->height() * ratio),
                  QImage::Format_RGB32);
    scaled.setDevicePixelRatio(ratio);
    scaled.fill(qRgb(1, 2, 3));
    f.Grid->render(&scaled);
    std::set<QRgb> allowed{Black, Silver};
    for (const TBitmap& image : images)
        allowed.insert(image.Image().pixel(0, 0));
    const int b = qCeil(TStringGrid::BorderWidth * ratio);
    const int clientRight = int((TStringGrid::BorderWidth + f.Grid->ClientWidth()) * ratio);
    const int clientBottom = int((TStringGrid::BorderWidth + f.Grid->ClientHeight()) * ratio);
    for (int y = b; y < clientBottom; ++y)
        for (int x = b; x < clientRight; ++x)
            ASSERT_TRUE(allowed.count(scaled.pixel(x, y) | 0xFF000000u))
                << "stray colour at " << x << "," << y;
    // Through the middle of the first cell row, each image is one run of 16 * 1.25 = 20 pixels.
    const int y = int((TStringGrid::BorderWidth + 8) * ratio);
    int run = 0;
    int runs = 0;
    for (int x = b; x <= clientRight; ++x) {
        const QRgb p = x < clientRight ? scaled.pixel(x, y) : Black;
        if (p != Black && p != Silver) {
            ++run;
            continue;
        }
        if (run > 0) {
            EXPECT_EQ(run, 20) << "image run ending at " << x;
            ++runs;
        }
        run = 0;
    }
    EXPECT_EQ(runs, 8);
}

// The field shows its focus rectangle over the image of the current cell, and arrow keys
// move it within the grid.
TEST(StringGridFocus, FocusRectangleAndArrowKeys) {
    TFieldGrid f(3);
    const TBitmap white = Solid(White);
    QObject::connect(f.Grid, &TStringGrid::DrawCell,
                     [&](int, int, const TRect& rect, TGridDrawState) {
                         f.Grid->Canvas().Draw(rect.Left + 1, rect.Top + 1, white);
                     });
    f.Form.show();
    f.Form.activateWindow();
    f.Grid->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Form));
    ASSERT_TRUE(f.Grid->hasFocus());
    QImage grab = f.Grid->grab().toImage();
    // Dotted: the corner pixel is inverted (black to white), its neighbour is not; over the
    // image, inverted pixels turn black.
    EXPECT_EQ(f.Client(grab, 0, 0), White);
    EXPECT_EQ(f.Client(grab, 1, 0), Black);
    EXPECT_EQ(f.Client(grab, 16, 2), Black);
    EXPECT_EQ(f.Client(grab, 16, 3), White);
    EXPECT_EQ(f.Client(grab, 15, 2), White); // inside the rectangle: untouched

    struct TKeyStep {
        Qt::Key Key;
        int Col, Row;
    };
    const TKeyStep steps[] = {{Qt::Key_Right, 1, 0}, {Qt::Key_Right, 2, 0}, {Qt::Key_Right, 2, 0},
                              {Qt::Key_Down, 2, 1},  {Qt::Key_Left, 1, 1},  {Qt::Key_Up, 1, 0},
                              {Qt::Key_Up, 1, 0}};
    for (const TKeyStep& step : steps) {
        QTest::keyClick(f.Grid, step.Key);
        EXPECT_EQ(f.Grid->Col(), step.Col);
        EXPECT_EQ(f.Grid->Row(), step.Row);
    }
    grab = f.Grid->grab().toImage();
    EXPECT_EQ(f.Client(grab, 18, 0), White); // focus now on cell (1, 0)
    EXPECT_EQ(f.Client(grab, 0, 0), Black);
}

// The current cell is the cell of the last left press and follows the pointer while the left
// button is held; other buttons leave it alone.
TEST(StringGridMouse, LeftPressMovesTheCurrentCellOtherButtonsDoNot) {
    TFieldGrid f(8);
    const int b = TStringGrid::BorderWidth;
    QSignalSpy ups(f.Grid, &TStringGrid::MouseUp);
    QTest::mousePress(f.Grid, Qt::RightButton, {}, QPoint(b + 40, b + 40));
    QTest::mouseRelease(f.Grid, Qt::RightButton, {}, QPoint(b + 40, b + 40));
    EXPECT_EQ(f.Grid->Col(), 0);
    EXPECT_EQ(f.Grid->Row(), 0);
    QTest::mousePress(f.Grid, Qt::MiddleButton, {}, QPoint(b + 40, b + 40));
    QTest::mouseRelease(f.Grid, Qt::MiddleButton, {}, QPoint(b + 40, b + 40));
    EXPECT_EQ(f.Grid->Col(), 0);

    QTest::mousePress(f.Grid, Qt::LeftButton, {}, QPoint(b + 40, b + 20)); // cell (2, 1)
    EXPECT_EQ(f.Grid->Col(), 2);
    EXPECT_EQ(f.Grid->Row(), 1);
    QTest::mouseMove(f.Grid, QPoint(b + 60, b + 60)); // cell (3, 3), button held
    EXPECT_EQ(f.Grid->Col(), 3);
    EXPECT_EQ(f.Grid->Row(), 3);
    // Released outside the grid: reported there, with the button, in client coordinates.
    QTest::mouseRelease(f.Grid, Qt::LeftButton, {}, QPoint(b + 300, b - 10));
    ASSERT_EQ(ups.count(), 3);
    EXPECT_EQ(ups[1][0].value<TMouseButton>(), mbMiddle);
    EXPECT_EQ(ups[2][0].value<TMouseButton>(), mbLeft);
    EXPECT_EQ(ups[2][1].toInt(), 300);
    EXPECT_EQ(ups[2][2].toInt(), -10);
    EXPECT_EQ(f.Grid->Col(), 3);
}

} // namespace
