// Tests of TStringGrid: cell geometry, scrolling, drawing, partial repaints, mouse and keys.
#include "ToolkitFixture.h"

#include "toolkit/Bitmap.h"
#include "toolkit/Errors.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/StringGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tk;

namespace {

const std::uint32_t Black = 0xFF000000u;
const std::uint32_t Silver = 0xFFC0C0C0u;
const std::uint32_t White = 0xFFFFFFFFu;
const std::uint32_t Red = 0xFFFF0000u;
constexpr int B = TStringGrid::BorderWidth;

using TCell = std::pair<int, int>;

// A form holding one grid set up as the play field of size n: default cell 17 x 16, outer
// size (n * 18 + 3) x (n * 17 + 3), black.
struct TFieldGrid {
    explicit TFieldGrid(int n = 8) {
        Form.SetClientSize(400, 400);
        Grid->SetDefaultColWidth(17);
        Grid->SetDefaultRowHeight(16);
        Grid->SetColCount(n);
        Grid->SetRowCount(n);
        Grid->SetColor(clBlack);
        Grid->SetBounds(10, 20, n * 18 + 3, n * 17 + 3);
    }
    // Draws each cell's object 1 pixel inside the cell, as the play field does, and notes
    // which cells were drawn.
    void DrawObjects() {
        Grid->OnDrawCell = [this](int col, int row, const TRect& rect, TGridDrawState) {
            Drawn.emplace_back(col, row);
            if (const TBitmap* image = Grid->Objects(col, row))
                Grid->Canvas().Draw(rect.Left + 1, rect.Top + 1, *image);
        };
    }
    // A pixel of a grab in the grid's client coordinates.
    static std::uint32_t Client(const TBitmap& grab, int x, int y) {
        return grab.Pixel(x + B, y + B);
    }
    std::set<TCell> DrawnCells() const { return std::set<TCell>(Drawn.begin(), Drawn.end()); }

    TForm Form;
    TStringGrid* Grid = new TStringGrid(&Form); // owned by the form
    std::vector<TCell> Drawn;
};

// Shows the grid's form, so that a grab (which reads what the screen shows) sees it, with the
// first focus, and so the focus rectangle, kept off the grid.
void ShowUnfocused(TForm& form, TStringGrid& grid) {
    grid.SetTabStop(false);
    form.Show();
    Pump();
    ASSERT_FALSE(grid.Focused());
}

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

// A click on a grid line or the border must land on the right cell, or on none; and the
// same point pressed for real arrives in client coordinates.
TEST_P(MouseToCellTable, MapsClientPointsToCells) {
    const TPointCase& c = GetParam();
    TFieldGrid f(8);
    int col = 99;
    int row = 99;
    f.Grid->MouseToCell(c.X, c.Y, col, row);
    EXPECT_EQ(col, c.Col);
    EXPECT_EQ(row, c.Row);

    std::vector<std::tuple<TMouseButton, int, int>> downs;
    f.Grid->OnMouseDown = [&](TMouseButton b, int x, int y) { downs.emplace_back(b, x, y); };
    drv::Click(*f.Grid, mbRight, c.X + B, c.Y + B);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_tuple(mbRight, c.X, c.Y));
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
    TForm form;
    auto* rows = new TStringGrid(&form); // row clues of size 8, depth 4: one row more than shown
    rows->SetDefaultColWidth(17);
    rows->SetDefaultRowHeight(16);
    rows->SetColCount(4);
    rows->SetRowCount(9);
    rows->SetBounds(3, 75, 75, 139);
    rows->SetRow(8);
    EXPECT_EQ(rows->Row(), 8);
    EXPECT_EQ(rows->TopRow(), 1);
    EXPECT_EQ(rows->LeftCol(), 0);
    rows->SetTopRow(0);
    EXPECT_EQ(rows->TopRow(), 0);
    EXPECT_EQ(rows->Row(), 8);
    EXPECT_TRUE(rows->CellRect(0, 8).IsEmpty());
    rows->SetTopRow(50); // clamped: no further than the last row allows
    EXPECT_EQ(rows->TopRow(), 1);

    auto* cols = new TStringGrid(&form); // column clues of size 8: width 145 shows 7 whole
    cols->SetDefaultColWidth(17);
    cols->SetDefaultRowHeight(16);
    cols->SetBounds(81, 3, 145, 69);
    cols->SetColCount(9);
    cols->SetRowCount(4);
    cols->SetCol(8);
    EXPECT_EQ(cols->VisibleColCount(), 7);
    EXPECT_EQ(cols->LeftCol(), 2);
    cols->SetLeftCol(0);
    EXPECT_EQ(cols->LeftCol(), 0);
    EXPECT_EQ(cols->CellRect(7, 0), (TRect{126, 0, 143, 16})); // cut by the border

    // Shrinking moves the current cell back inside; texts outside stay stored.
    cols->SetCells(8, 3, "5");
    cols->SetColCount(4);
    EXPECT_EQ(cols->Col(), 3);
    EXPECT_EQ(cols->Cells(8, 3), "5");
}

// Texts may be written outside the counts (the layout empties a square larger than a grid),
// but a negative index is a program error with the platform's message.
TEST(StringGridContents, StoresAnyCellAndRefusesNegativeIndices) {
    TForm form;
    auto* grid = new TStringGrid(&form);
    grid->SetColCount(2);
    grid->SetRowCount(2);
    EXPECT_EQ(grid->Cells(10, 15), "");
    EXPECT_EQ(grid->Objects(10, 15), nullptr);
    const TBitmap up = Solid(0xFFFFFF);
    grid->SetCells(15, 15, "7");
    grid->SetObjects(1, 1, &up);
    EXPECT_EQ(grid->Cells(15, 15), "7");
    EXPECT_EQ(grid->Objects(1, 1), &up);
    try {
        grid->SetCells(-1, 0, "x");
        FAIL() << "accepted a negative column";
    } catch (const TGridError& error) {
        EXPECT_STREQ(error.what(), "Grid index out of range");
    }
    EXPECT_THROW(grid->Objects(0, -1), TGridError);
    EXPECT_THROW(grid->Cells(-3, 2), TGridError);
}

// The field draws its images in OnDrawCell over the black cell background: the background
// must come first, or the images would be painted over, and the lines must stay silver.
TEST(StringGridDrawing, BackgroundThenOwnerDrawOnGrabbedImage) {
    TFieldGrid f(8);
    const TBitmap red = Solid(0xFF0000);
    std::vector<TCell> order;
    f.Grid->OnDrawCell = [&](int col, int row, const TRect& rect, TGridDrawState) {
        order.emplace_back(col, row);
        EXPECT_EQ(rect, f.Grid->CellRect(col, row));
        if ((col + row) % 2 == 0)
            f.Grid->Canvas().Draw(rect.Left + 1, rect.Top + 1, red);
    };
    ShowUnfocused(f.Form, *f.Grid);
    const TBitmap grab = drv::Grab(*f.Grid);
    ASSERT_EQ(order.size(), 64u);
    EXPECT_EQ(order.front(), TCell(0, 0));
    EXPECT_EQ(order.back(), TCell(7, 7));
    // Cell (0, 0): black corner, red image from (1, 1) to (16, 15), silver lines after it.
    EXPECT_EQ(f.Client(grab, 0, 0), Black);
    EXPECT_EQ(f.Client(grab, 1, 1), Red);
    EXPECT_EQ(f.Client(grab, 16, 15), Red);
    EXPECT_EQ(f.Client(grab, 17, 5), Silver);
    EXPECT_EQ(f.Client(grab, 5, 16), Silver);
    // Cell (1, 0) has no image: background only.
    EXPECT_EQ(f.Client(grab, 25, 8), Black);
    // The sunken border: shadow outside, dark shadow inside at the top-left; highlight
    // outside, light inside at the bottom-right.
    EXPECT_EQ(grab.Pixel(0, 5), Argb(clBtnShadow));
    EXPECT_EQ(grab.Pixel(1, 5), Argb(cl3DDkShadow));
    EXPECT_EQ(grab.Pixel(grab.Width() - 1, 5), Argb(clBtnHighlight));
    EXPECT_EQ(grab.Pixel(grab.Width() - 2, 5), Argb(cl3DLight));
    EXPECT_EQ(grab.Pixel(5, grab.Height() - 1), Argb(clBtnHighlight));
}

// A cell image larger than its cell must stay inside that cell: drawn over the lines and the
// cells beside it, it would paint over the whole field.
TEST(StringGridDrawing, DrawingOfACellIsClippedToThatCell) {
    TFieldGrid f(3);
    const TBitmap huge = Solid(0xFF0000, 60, 60);
    f.Grid->OnDrawCell = [&](int col, int row, const TRect& rect, TGridDrawState) {
        if (col == 1 && row == 1)
            f.Grid->Canvas().Draw(rect.Left - 20, rect.Top - 20, huge);
    };
    ShowUnfocused(f.Form, *f.Grid);
    const TBitmap grab = drv::Grab(*f.Grid);
    const TRect cell = f.Grid->CellRect(1, 1);
    for (int y = 0; y < f.Grid->ClientHeight(); ++y)
        for (int x = 0; x < f.Grid->ClientWidth(); ++x)
            ASSERT_EQ(f.Client(grab, x, y) == Red, cell.Contains(x, y)) << x << "," << y;
}

struct TSelectionCase {
    const char* Name;
    bool DrawSelected;
    TColor Background; // read in the test: the driver fixes the system colours once main runs
};

class SelectionColours : public ::testing::TestWithParam<TSelectionCase> {};

// The clue grids keep their current cell hidden because it is drawn selected; a grid that
// does not ask must never show a selected cell.
TEST_P(SelectionColours, CurrentCellUsesSelectionColoursOnlyWhenAsked) {
    TForm form;
    auto* grid = new TStringGrid(&form);
    grid->SetDefaultColWidth(17);
    grid->SetDefaultRowHeight(16);
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetBounds(0, 0, 3 * 18 + 3, 3 * 17 + 3);
    grid->SetDrawSelected(GetParam().DrawSelected);
    grid->SetCol(1);
    grid->SetRow(1);
    grid->SetCells(1, 1, "8");
    grid->SetCells(0, 0, "8");
    std::vector<std::pair<TCell, TGridDrawState>> states;
    grid->OnDrawCell = [&](int col, int row, const TRect&, TGridDrawState state) {
        states.emplace_back(TCell(col, row), state);
    };
    ShowUnfocused(form, *grid);
    const TBitmap grab = drv::Grab(*grid);
    EXPECT_EQ(grab.Pixel(B + 18 + 15, B + 17 + 14), Argb(GetParam().Background));
    EXPECT_EQ(grab.Pixel(B + 15, B + 14), White); // an ordinary cell
    // The number of the current cell is drawn in the matching text colour (its stems at
    // least; smoothed edges blend with the background).
    const std::uint32_t text = GetParam().DrawSelected ? Argb(clHighlightText) : Argb(clWindowText);
    const auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 0x30)
                return false;
        return true;
    };
    bool found = false;
    for (int y = 17; y < 17 + 16 && !found; ++y)
        for (int x = 18; x < 18 + 17 && !found; ++x)
            found = near(grab.Pixel(B + x, B + y), text);
    EXPECT_TRUE(found);
    // Only the current cell is told it is selected; the grid has no focus, so none is focused.
    for (const auto& [cell, state] : states)
        EXPECT_EQ(state, cell == TCell(1, 1) ? TGridDrawState(gdSelected) : 0u)
            << cell.first << "," << cell.second;
}

INSTANTIATE_TEST_SUITE_P(Options, SelectionColours,
                         ::testing::Values(TSelectionCase{"Asked", true, clHighlight},
                                           TSelectionCase{"NotAsked", false, clWhite}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Clue numbers must start 2 pixels in from the cell's corner and never spill into the next cell.
TEST(StringGridDrawing, TextStartsTwoPixelsInAndIsClippedToTheCell) {
    TForm form;
    auto* grid = new TStringGrid(&form);
    grid->SetDefaultColWidth(17);
    grid->SetDefaultRowHeight(16);
    grid->SetColCount(3);
    grid->SetRowCount(1);
    grid->SetBounds(0, 0, 3 * 18 + 3, 17 + 3);
    grid->SetFont(TFont{"DejaVu Sans", -11, false, fcDefault});
    grid->SetCells(1, 0, "888888"); // far wider than a cell
    ShowUnfocused(form, *grid);
    const TBitmap grab = drv::Grab(*grid);
    int left = 1000;
    int top = 1000;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 3 * 18 - 1; ++x) {
            const std::uint32_t p = grab.Pixel(B + x, B + y);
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

// Shows the grid's form and puts the keyboard focus on the grid.
void FocusGrid(TFieldGrid& f) {
    ShowActive(f.Form);
    f.Grid->SetFocus();
    Pump();
    ASSERT_TRUE(f.Grid->Focused());
}

// The field shows its focus rectangle over the image of the current cell, and arrow keys
// move it within the grid.
TEST(StringGridFocus, FocusRectangleAndArrowKeys) {
    TFieldGrid f(3);
    const TBitmap white = Solid(0xFFFFFF);
    std::vector<std::pair<TCell, TGridDrawState>> states;
    f.Grid->OnDrawCell = [&](int col, int row, const TRect& rect, TGridDrawState state) {
        states.emplace_back(TCell(col, row), state);
        f.Grid->Canvas().Draw(rect.Left + 1, rect.Top + 1, white);
    };
    FocusGrid(f);
    TBitmap grab = drv::Grab(*f.Grid);
    // Dotted: the corner pixel is inverted (black to white), its neighbour is not; over the
    // image, inverted pixels turn black.
    EXPECT_EQ(f.Client(grab, 0, 0), White);
    EXPECT_EQ(f.Client(grab, 1, 0), Black);
    EXPECT_EQ(f.Client(grab, 16, 2), Black);
    EXPECT_EQ(f.Client(grab, 16, 3), White);
    EXPECT_EQ(f.Client(grab, 15, 2), White); // inside the rectangle: untouched
    // The current cell was last drawn as selected and focused.
    const auto last = std::find_if(states.rbegin(), states.rend(),
                                   [](const auto& seen) { return seen.first == TCell(0, 0); });
    ASSERT_NE(last, states.rend());
    EXPECT_EQ(last->second, TGridDrawState(gdSelected | gdFocused));

    struct TKeyStep {
        drv::TKey Key;
        int Col, Row;
    };
    const TKeyStep steps[] = {{drv::vkRight, 1, 0}, {drv::vkRight, 2, 0}, {drv::vkRight, 2, 0},
                              {drv::vkDown, 2, 1},  {drv::vkLeft, 1, 1},  {drv::vkUp, 1, 0},
                              {drv::vkUp, 1, 0}};
    for (const TKeyStep& step : steps) {
        drv::Key(*f.Grid, step.Key);
        EXPECT_EQ(f.Grid->Col(), step.Col);
        EXPECT_EQ(f.Grid->Row(), step.Row);
    }
    grab = drv::Grab(*f.Grid);
    EXPECT_EQ(f.Client(grab, 18, 0), White); // focus now on cell (1, 0)
    EXPECT_EQ(f.Client(grab, 0, 0), Black);
}

// The current cell is the cell of the last left press and follows the pointer while the left
// button is held; other buttons leave it alone, and each release is reported where it is.
TEST(StringGridMouse, LeftPressMovesTheCurrentCellOtherButtonsDoNot) {
    TFieldGrid f(8);
    std::vector<std::tuple<TMouseButton, int, int>> ups;
    f.Grid->OnMouseUp = [&](TMouseButton b, int x, int y) { ups.emplace_back(b, x, y); };
    drv::Click(*f.Grid, mbRight, B + 40, B + 40);
    EXPECT_EQ(f.Grid->Col(), 0);
    EXPECT_EQ(f.Grid->Row(), 0);
    drv::Click(*f.Grid, mbMiddle, B + 40, B + 40);
    EXPECT_EQ(f.Grid->Col(), 0);

    drv::MousePress(*f.Grid, mbLeft, B + 40, B + 20); // cell (2, 1)
    EXPECT_EQ(f.Grid->Col(), 2);
    EXPECT_EQ(f.Grid->Row(), 1);
    drv::MouseMove(*f.Grid, B + 60, B + 60); // cell (3, 3), button held
    EXPECT_EQ(f.Grid->Col(), 3);
    EXPECT_EQ(f.Grid->Row(), 3);
    // Released outside the grid: reported there, with the button, in client coordinates.
    drv::MouseRelease(*f.Grid, mbLeft, B + 300, B - 10);
    ASSERT_EQ(ups.size(), 3u);
    EXPECT_EQ(std::get<0>(ups[1]), mbMiddle);
    EXPECT_EQ(ups[2], std::make_tuple(mbLeft, 300, -10));
    EXPECT_EQ(f.Grid->Col(), 3);
    // Without a button the pointer moves the current cell no more.
    drv::MouseMove(*f.Grid, B + 100, B + 100);
    EXPECT_EQ(f.Grid->Col(), 3);
}

// One change to a shown field and the cells it must repaint, no more.
struct TRepaintCase {
    const char* Name;
    std::function<void(TFieldGrid&)> Change;
    std::set<TCell> Repainted;
};

void PrintTo(const TRepaintCase& c, std::ostream* out) {
    *out << c.Name;
}

class StringGridRepaint : public ::testing::TestWithParam<TRepaintCase> {};

const TBitmap& RedImage() {
    static const TBitmap image = Solid(0xFF0000);
    return image;
}

// A click on a 15 x 15 field must cost what one cell costs: a change repaints the cells it
// touches (the cell changed, or the current cell left and the one taken) and nothing else.
TEST_P(StringGridRepaint, AChangeRepaintsOnlyTheCellsItTouches) {
    TFieldGrid f(8);
    f.DrawObjects();
    FocusGrid(f);
    f.Drawn.clear();
    GetParam().Change(f);
    Pump();
    EXPECT_EQ(f.DrawnCells(), GetParam().Repainted);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StringGridRepaint,
    ::testing::Values(
        TRepaintCase{"ObjectOfACell",
                     [](TFieldGrid& f) { f.Grid->SetObjects(3, 4, &RedImage()); },
                     {{3, 4}}},
        TRepaintCase{"TextOfACell", [](TFieldGrid& f) { f.Grid->SetCells(6, 1, "7"); }, {{6, 1}}},
        TRepaintCase{"SameTextAgain",
                     [](TFieldGrid& f) {
                         f.Grid->SetCells(6, 1, "");
                         f.Grid->SetObjects(2, 2, nullptr);
                     },
                     {}},
        TRepaintCase{
            "CellOutsideTheCounts", [](TFieldGrid& f) { f.Grid->SetCells(12, 12, "x"); }, {}},
        TRepaintCase{"CurrentCellSet", [](TFieldGrid& f) { f.Grid->SetCol(5); }, {{0, 0}, {5, 0}}},
        TRepaintCase{
            "ArrowKey", [](TFieldGrid& f) { drv::Key(*f.Grid, drv::vkDown); }, {{0, 0}, {0, 1}}},
        TRepaintCase{"PressAndRelease",
                     [](TFieldGrid& f) {
                         // The field's own handler changes the pressed cell's image, as a
                         // click does.
                         f.Grid->OnMouseUp = [&f](TMouseButton, int x, int y) {
                             int col = -1;
                             int row = -1;
                             f.Grid->MouseToCell(x, y, col, row);
                             f.Grid->SetObjects(col, row, &RedImage());
                         };
                         const TRect cell = f.Grid->CellRect(4, 6);
                         drv::Click(*f.Grid, mbLeft, B + cell.Left + 5, B + cell.Top + 5);
                     },
                     {{0, 0}, {4, 6}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The repaints that draw only what changed must leave the field exactly as a repaint of the
// whole grid draws it, after every step of a game: images, texts, the moving focus
// rectangle, the selection colours, a new colour and a new font.
TEST(StringGridRepaintSequence, EveryStepShowsWhatAFullRepaintShows) {
    TFieldGrid f(8);
    f.DrawObjects();
    FocusGrid(f);
    const TBitmap up = Solid(0x808080);
    const TBitmap checked = Solid(0x0000FF);
    const struct {
        const char* Name;
        std::function<void()> Change;
    } steps[] = {
        {"fill every cell",
         [&] {
             for (int c = 0; c < 8; ++c)
                 for (int r = 0; r < 8; ++r)
                     f.Grid->SetObjects(c, r, &up);
         }},
        {"one cell checked", [&] { f.Grid->SetObjects(2, 3, &checked); }},
        {"click a cell",
         [&] {
             const TRect cell = f.Grid->CellRect(5, 5);
             drv::Click(*f.Grid, mbLeft, B + cell.Left + 3, B + cell.Top + 3);
         }},
        {"drag across cells",
         [&] {
             drv::MousePress(*f.Grid, mbLeft, B + 3, B + 3);
             drv::MouseMove(*f.Grid, B + 40, B + 3);
             drv::MouseMove(*f.Grid, B + 40, B + 60);
             drv::MouseRelease(*f.Grid, mbLeft, B + 40, B + 60);
         }},
        {"arrow keys",
         [&] {
             drv::Key(*f.Grid, drv::vkRight);
             drv::Key(*f.Grid, drv::vkDown);
         }},
        {"texts",
         [&] {
             f.Grid->SetCells(1, 1, "12");
             f.Grid->SetCells(7, 7, "3");
         }},
        {"selection colours", [&] { f.Grid->SetDrawSelected(true); }},
        {"current cell moves while selected", [&] { f.Grid->SetCol(0); }},
        {"focus leaves",
         [&] {
             auto* other = new TStringGrid(&f.Form);
             other->SetBounds(300, 300, 30, 30);
             other->SetFocus();
         }},
        {"focus comes back", [&] { f.Grid->SetFocus(); }},
        {"cell colour", [&] { f.Grid->SetColor(TColor(0x204020)); }},
        {"font",
         [&] {
             f.Grid->SetFont(TFont{"DejaVu Sans", -13, true, fcDefault});
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        Pump();
        const TBitmap incremental = drv::Grab(*f.Grid);
        f.Grid->Invalidate();
        const TBitmap full = drv::Grab(*f.Grid);
        EXPECT_EQ(FirstDifference(incremental, full), "");
    }
}

} // namespace
