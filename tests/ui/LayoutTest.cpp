// Window tests of the game window's layout: grid geometry, clue placement, no stale clues.
#include "GameFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace tk;

namespace {

TIntGrid EmptyPicture() {
    return TIntGrid{};
}

// Every other cell painted: each row and each column of a 15 x 15 field has up to 8 runs.
TIntGrid Checkerboard(int size) {
    TIntGrid picture{};
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            picture[x][y] = (x + y) % 2 == 0 ? 1 : 0;
    return picture;
}

// Only row 0 painted, with `runs` single cells: row depth `runs`, columns one run each.
TIntGrid RowWithRuns(int runs) {
    TIntGrid picture{};
    for (int j = 0; j < runs; ++j)
        picture[2 * j][0] = 1;
    return picture;
}

// The texts of one clue line in a grid `depth` cells deep: its runs (`run(j)`, up to the
// first 0) against the field, empty cells before them.
std::vector<std::string> ShownLine(const std::function<int(int)>& run, int depth) {
    std::vector<std::string> line;
    for (int j = 0; run(j) != 0; ++j)
        line.push_back(std::to_string(run(j)));
    while (static_cast<int>(line.size()) < depth)
        line.insert(line.begin(), std::string());
    return line;
}

struct TLayoutCase {
    const char* Name;
    int Choice;
    TIntGrid Picture;
    int RowDepth;
    int ColDepth;
    TRect Grid3;
    TRect Grid2;
    TRect Grid1;
    TPoint Outer; // the window's size with a 3-pixel frame and a 19-pixel caption
    TPoint Menu;
};

} // namespace

using GameWindowLayout = TGameTest;

// The game window's fixed settings: a wrong one shows the player a selectable clue grid, a
// stopped clock or a menu of the wrong size, whatever the layout then computes.
TEST_F(GameWindowLayout, GameWindowHasItsFixedSettings) {
    StartProgram();
    EXPECT_TRUE(Form2->Timer1->Enabled()) << "ticking from creation";
    EXPECT_EQ(Form2->Timer1->Interval(), 1000u);
    StartGame(1, 5000);
    TForm2& f = *Form2;
    EXPECT_EQ(f.Caption(), "Tessellon");
    EXPECT_EQ(f.BorderStyle(), bsSingle);
    EXPECT_EQ(f.Left(), 320);
    EXPECT_EQ(f.Top(), 169);
    EXPECT_EQ(f.Color(), clBtnFace);
    EXPECT_EQ(f.Font(), FormFont());

    EXPECT_EQ(f.StringGrid1->Color(), clBlack);
    EXPECT_TRUE(f.StringGrid1->Enabled());
    EXPECT_EQ(drv::FocusedControl(), f.StringGrid1);
    for (TStringGrid* grid : {f.StringGrid1, f.StringGrid2, f.StringGrid3}) {
        EXPECT_EQ(grid->DefaultColWidth(), 17);
        EXPECT_EQ(grid->DefaultRowHeight(), 16);
    }
    for (TStringGrid* clues : {f.StringGrid2, f.StringGrid3}) {
        EXPECT_FALSE(clues->Enabled());
        EXPECT_TRUE(clues->DrawSelected());
        EXPECT_EQ(clues->Font(), FormFont());
    }
    EXPECT_FALSE(f.StringGrid2->TabStop());
    EXPECT_TRUE(f.StringGrid3->TabStop());

    EXPECT_EQ(f.PaintBox1->Width(), MenuSide);
    EXPECT_EQ(f.PaintBox1->Height(), MenuSide);
    EXPECT_EQ(f.PaintBox1->Color(), clBlack);
    EXPECT_EQ(f.StatusBar1->Height(), 19);
    EXPECT_EQ(f.StatusBar1->PanelCount(), 3);
    // The clock and the champion's time stand centred; the bar's panel is the program's own.
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_EQ(f.StatusBar1->PanelAlignment(panel), taCenter) << panel;
    EXPECT_EQ(f.StatusBar1->PanelBevel(1), pbNone);
    EXPECT_EQ(f.StatusBar1->PanelStyle(1), psOwnerDraw);
    EXPECT_EQ(f.StatusBar1->PanelStyle(0), psText);
}

// The window must fit the puzzle exactly for each size and clue depth, control by control.
TEST_F(GameWindowLayout, GridsMenuAndWindowTakeTheGeometryOfTheClueDepths) {
    StartProgram();
    const TLayoutCase cases[] = {
        {"8, smallest depths", 0, EmptyPicture(), 4, 4, Rect(3, 75, 75, 139), Rect(81, 3, 145, 69),
         Rect(81, 75, 147, 139), TPoint{235, 260}, TPoint{6, 3}},
        {"10, smallest depths", 1, EmptyPicture(), 4, 4, Rect(3, 75, 75, 173), Rect(81, 3, 181, 69),
         Rect(81, 75, 183, 173), TPoint{271, 294}, TPoint{6, 3}},
        {"15, smallest depths", 2, EmptyPicture(), 5, 5, Rect(3, 92, 93, 258), Rect(99, 3, 271, 86),
         Rect(99, 92, 273, 258), TPoint{379, 396}, TPoint{15, 11}},
        {"15, depths 8", 2, Checkerboard(15), 8, 8, Rect(3, 143, 147, 258), Rect(153, 3, 271, 137),
         Rect(153, 143, 273, 258), TPoint{433, 447}, TPoint{42, 37}},
        {"15, a row of 6 runs", 2, RowWithRuns(6), 6, 5, Rect(3, 92, 111, 258),
         Rect(117, 3, 271, 86), Rect(117, 92, 273, 258), TPoint{397, 396}, TPoint{24, 11}},
        {"15, a row of 4 runs", 2, RowWithRuns(4), 5, 5, Rect(3, 92, 93, 258), Rect(99, 3, 271, 86),
         Rect(99, 92, 273, 258), TPoint{379, 396}, TPoint{15, 11}},
    };
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StartDrawnGame(c.Choice, c.Picture);
        const int n = Form1->Board.Size;
        EXPECT_EQ(Form2->StringGrid3->ColCount(), c.RowDepth);
        EXPECT_EQ(Form2->StringGrid2->RowCount(), c.ColDepth);
        EXPECT_EQ(Form2->StringGrid3->BoundsRect(), c.Grid3);
        EXPECT_EQ(Form2->StringGrid2->BoundsRect(), c.Grid2);
        EXPECT_EQ(Form2->StringGrid1->BoundsRect(), c.Grid1);
        EXPECT_EQ(Form2->PaintBox1->BoundsRect(), Rect(c.Menu.X, c.Menu.Y, MenuSide, MenuSide));
        EXPECT_EQ((TPoint{Form2->ClientWidth() + 6, Form2->ClientHeight() + 25}), c.Outer);

        // The field shows every cell, the status bar sits below it across the window.
        EXPECT_EQ(Form2->StringGrid1->VisibleColCount(), n);
        EXPECT_EQ(Form2->StringGrid1->VisibleRowCount(), n);
        EXPECT_EQ(Form2->StatusBar1->BoundsRect(),
                  Rect(0, Form2->ClientHeight() - 19, Form2->ClientWidth(), 19));
        EXPECT_LE(c.Grid1.Bottom - 1, Form2->StatusBar1->Top());
        EXPECT_LE(c.Grid1.Right - 1, Form2->ClientWidth());
        for (int panel = 0; panel < 3; ++panel)
            EXPECT_EQ(Form2->StatusBar1->PanelWidth(panel), Form2->ClientWidth() / 3);

        // The clue grids keep their current cell on the hidden line, their view at the start.
        EXPECT_EQ(Form2->StringGrid3->Row(), n);
        EXPECT_EQ(Form2->StringGrid2->Col(), n);
        for (TStringGrid* clues : {Form2->StringGrid2, Form2->StringGrid3}) {
            EXPECT_EQ(clues->LeftCol(), 0);
            EXPECT_EQ(clues->TopRow(), 0);
            EXPECT_TRUE(clues->CellRect(clues->Col(), clues->Row()).IsEmpty());
        }
        EXPECT_EQ(Form2->StringGrid3->VisibleRowCount(), n);
        // The column clues' last column is cut by 2 pixels but in view; the extra one is not.
        EXPECT_FALSE(Form2->StringGrid2->CellRect(n - 1, 0).IsEmpty());
        for (int col = 0; col < n; ++col)
            for (int row = 0; row < n; ++row)
                ASSERT_TRUE(CellShows(*Form2->StringGrid1, col, row, "up.bmp"))
                    << col << "," << row;
    }
}

// A row's numbers stand against the field (the last run next to it), a column's above it.
TEST_F(GameWindowLayout, CluesAreRightAlignedInRowsAndBottomAlignedInColumns) {
    StartProgram();
    TIntGrid picture{};
    for (int x : {0, 1, 2, 4}) // row 0: runs 3, 1
        picture[x][0] = 1;
    for (int y : {2, 3, 5}) // column 14: runs 2, 1
        picture[14][y] = 1;
    StartDrawnGame(2, picture);
    ASSERT_EQ(Form2->StringGrid3->ColCount(), 5);
    const std::vector<std::string> row0 = {"", "", "", "3", "1"};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(Form2->StringGrid3->Cells(col, 0), row0[col]) << col;
    const std::vector<std::string> col14 = {"", "", "", "2", "1"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Form2->StringGrid2->Cells(14, row), col14[row]) << row;
    EXPECT_EQ(Form2->StringGrid2->Cells(0, 4), "1");
    EXPECT_EQ(Form2->StringGrid2->Cells(0, 3), "");
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(Form2->StringGrid3->Cells(col, 1), "") << "a line without runs has no numbers";
}

// A smaller game after a larger one must shrink the window and leave no old number in view.
TEST_F(GameWindowLayout, ASmallGameAfterALargeOneShrinksTheWindowAndShowsNoOldClue) {
    StartProgram();
    StartGame(2, 12345678);
    const int largeWidth = Form2->Width();
    const int largeHeight = Form2->Height();
    ClickSector(1); // back to the main menu
    StartGame(0, 23456789);
    ASSERT_EQ(Form1->Board.Size, 8);
    EXPECT_LT(Form2->Width(), largeWidth);
    EXPECT_LT(Form2->Height(), largeHeight);

    // Every cell in view holds exactly the new game's clue text.
    const TBoard& board = Form1->Board;
    const int q = Form2->StringGrid3->ColCount();
    const int r = Form2->StringGrid2->RowCount();
    for (int y = 0; y < 8; ++y) {
        const std::vector<std::string> expected =
            ShownLine([&](int j) { return board.RowClues[j][y]; }, q);
        for (int col = 0; col < q; ++col)
            EXPECT_EQ(Form2->StringGrid3->Cells(col, y), expected[col]) << col << "," << y;
    }
    for (int x = 0; x < 8; ++x) {
        const std::vector<std::string> expected =
            ShownLine([&](int j) { return board.ColClues[x][j]; }, r);
        for (int row = 0; row < r; ++row)
            EXPECT_EQ(Form2->StringGrid2->Cells(x, row), expected[row]) << x << "," << row;
    }
    EXPECT_EQ(Form2->StringGrid3->RowCount(), 9);
    EXPECT_EQ(Form2->StringGrid2->ColCount(), 9);
}
