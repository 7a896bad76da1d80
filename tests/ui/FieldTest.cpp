// Window tests of the play field: presses and releases of each button, drawn cell images,
// presses beside the cells, stand-in images and the solving move.
#include "GameFixture.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace tk;

namespace {

struct TFieldCase {
    const char* Name;
    TCellState Before; // set with clicks first
    TMouseButton Button;
    bool ReleaseOutside; // released beyond the field's edge (the release still comes back)
    bool PressShowsDown;
    TCellState After;
    const char* Image; // the file the cell shows afterwards
};

const char* ImageFileOf(TCellState state) {
    switch (state) {
    case csFilled:
        return "checked.bmp";
    case csEmpty:
        return "empty.bmp";
    case csUndecided:
        break;
    }
    return "up.bmp";
}

} // namespace

using PlayField = TGameTest;

// Each button's rule on each kind of cell, checked on the board and on the drawn pixels.
TEST_F(PlayField, EachButtonSetsThePressedCellByItsRuleWhereverItIsReleased) {
    StartProgram();
    const TFieldCase cases[] = {
        {"left on undecided", csUndecided, mbLeft, false, true, csFilled, "checked.bmp"},
        {"left on painted, released outside", csFilled, mbLeft, true, true, csUndecided, "up.bmp"},
        {"left on marked", csEmpty, mbLeft, false, true, csFilled, "checked.bmp"},
        {"right on painted", csFilled, mbRight, false, true, csEmpty, "empty.bmp"},
        {"right on marked", csEmpty, mbRight, false, true, csUndecided, "up.bmp"},
        {"right on undecided, released outside", csUndecided, mbRight, true, true, csEmpty,
         "empty.bmp"},
        {"right on marked, released outside", csEmpty, mbRight, true, true, csUndecided, "up.bmp"},
        {"middle on undecided", csUndecided, mbMiddle, false, false, csUndecided, "up.bmp"},
        {"middle on painted, released outside", csFilled, mbMiddle, true, false, csFilled,
         "checked.bmp"},
    };
    // A full picture: no single move solves it, so every case stays in the game.
    TIntGrid picture{};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            picture[x][y] = 1;
    StartDrawnGame(0, picture);
    TStringGrid& field = *Form2->StringGrid1;
    const int col = 3;
    const int row = 5;
    for (const TFieldCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Bring the cell to its starting state through the mouse.
        while (Form1->Board.Cells[col][row] != c.Before)
            ClickCell(Form1->Board.Cells[col][row] == csUndecided && c.Before == csEmpty ? mbRight
                                                                                         : mbLeft,
                      col, row);
        ASSERT_TRUE(CellShows(field, col, row, ImageFileOf(c.Before)));

        PressCell(c.Button, col, row);
        EXPECT_EQ(Form1->Board.Cells[col][row], c.Before) << "a press alone changes no state";
        EXPECT_TRUE(
            CellShows(field, col, row, c.PressShowsDown ? "down.bmp" : ImageFileOf(c.Before)));

        const TPoint outside{field.Width() + 40, -30};
        ReleaseField(c.Button, c.ReleaseOutside ? outside : CellPoint(col, row));
        EXPECT_EQ(Form1->Board.Cells[col][row], c.After);
        EXPECT_TRUE(CellShows(field, col, row, c.Image));
        EXPECT_TRUE(Form2->Visible());
    }
}

// The release belongs to the pressed cell, not to the cell under the pointer.
TEST_F(PlayField, AReleaseOverAnotherCellAppliesToThePressedCell) {
    StartProgram();
    StartGame(1, 5000);
    PressCell(mbLeft, 2, 2);
    ReleaseField(mbLeft, CellPoint(6, 7));
    EXPECT_EQ(Form1->Board.Cells[2][2], csFilled);
    EXPECT_EQ(Form1->Board.Cells[6][7], csUndecided);
    EXPECT_TRUE(CellShows(*Form2->StringGrid1, 6, 7, "up.bmp"));
}

// A press beside every cell (on the field's border) holds no cell: neither it nor its release
// may change a cell, also while another button holds a cell.
TEST_F(PlayField, APressBesideEveryCellChangesNothing) {
    StartProgram();
    StartGame(1, 5000);
    ClickCell(mbLeft, 0, 0);
    const TCellGrid before = Form1->Board.Cells;
    const TPoint border{1, 1};
    for (TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
        drv::MousePress(*Form2->StringGrid1, button, border.X, border.Y);
        ReleaseField(button, border);
        EXPECT_EQ(Form1->Board.Cells, before);
        EXPECT_TRUE(CellShows(*Form2->StringGrid1, 0, 0, "checked.bmp"));
    }
    // A right press off the cells while the left button holds cell (3, 3): the held cell
    // still gets the left button's rule, and the right release does nothing.
    PressCell(mbLeft, 3, 3);
    drv::MousePress(*Form2->StringGrid1, mbRight, -30, 5);
    ReleaseField(mbRight, TPoint{-30, 5});
    EXPECT_EQ(Form1->Board.Cells[3][3], csUndecided);
    EXPECT_TRUE(CellShows(*Form2->StringGrid1, 3, 3, "down.bmp"));
    ReleaseField(mbLeft, TPoint{-30, 5});
    EXPECT_EQ(Form1->Board.Cells[3][3], csFilled);
    EXPECT_TRUE(CellShows(*Form2->StringGrid1, 3, 3, "checked.bmp"));
}

// A second button pressed while the first holds a cell: only a left or right press takes
// over the held cell, and the cell it leaves shows its state again instead of staying pressed.
TEST_F(PlayField, ASecondPressTakesOverTheHeldCellOnlyForLeftOrRight) {
    StartProgram();
    const struct {
        const char* Name;
        TMouseButton Second;
        TCellState HeldAfter;   // cell (2, 2), pressed first with the left button
        TCellState SecondAfter; // cell (6, 7), pressed second
    } cases[] = {
        // The middle button changes nothing: the left release still paints the held cell.
        {"middle", mbMiddle, csFilled, csUndecided},
        // The right press takes over: both releases apply to the new cell, right then left.
        {"right", mbRight, csUndecided, csFilled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartGame(1, 5000);
        TStringGrid& field = *Form2->StringGrid1;
        PressCell(mbLeft, 2, 2);
        PressCell(c.Second, 6, 7);
        EXPECT_TRUE(CellShows(field, 2, 2, c.Second == mbMiddle ? "down.bmp" : "up.bmp"));
        ReleaseField(c.Second, CellPoint(6, 7));
        ReleaseField(mbLeft, CellPoint(2, 2));
        EXPECT_EQ(Form1->Board.Cells[2][2], c.HeldAfter);
        EXPECT_EQ(Form1->Board.Cells[6][7], c.SecondAfter);
        EXPECT_TRUE(CellShows(field, 2, 2, ImageFileOf(c.HeldAfter)));
        EXPECT_TRUE(CellShows(field, 6, 7, ImageFileOf(c.SecondAfter)));
        ClickSector(1); // back to the main menu
    }
}

// The move that completes the picture must run the win sequence before its handler returns.
TEST_F(PlayField, TheSolvingReleaseStartsTheWinSequenceAtOnce) {
    StartProgram();
    StartGame(0, 777);
    Answers->Add([] { drv::CloseModal(); }); // the name dialog
    Answers->Add([] { drv::CloseModal(); }); // the hall of fame
    PaintSolution();
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Answers->Pending(), 0u);
    EXPECT_FALSE(Form2->Timer1->Enabled()) << "the clock stopped at the win";
    EXPECT_TRUE(Form2->StringGrid1->Enabled());
}

// With a cell image missing the field must stay playable with stand-ins that tell the
// states apart.
TEST_F(PlayField, MissingCellImagesAreDrawnAsDistinctStandIns) {
    ASSERT_TRUE(fs::remove(WorkFile("down.bmp")));
    Answers->Add(AcceptErrorBox(nullptr));
    StartProgram();
    ASSERT_TRUE(Form1->CellImages[ciChecked].Empty());
    // Loaded up, stand-ins for the rest: four different pictures of one size.
    for (int a = 0; a < CellImageCount; ++a)
        for (int b = a + 1; b < CellImageCount; ++b) {
            const TBitmap& ia = Form1->CellImage(static_cast<TCellImage>(a));
            const TBitmap& ib = Form1->CellImage(static_cast<TCellImage>(b));
            EXPECT_EQ(ia.Width(), ib.Width());
            EXPECT_EQ(ia.Height(), ib.Height());
            EXPECT_NE(ia, ib) << a << " " << b;
        }
    StartGame(1, 5000);
    TStringGrid& field = *Form2->StringGrid1;
    PressCell(mbLeft, 4, 4);
    EXPECT_TRUE(CellShowsImage(field, 4, 4, Form1->CellImage(ciDown)));
    ReleaseField(mbLeft, CellPoint(4, 4));
    EXPECT_EQ(Form1->Board.Cells[4][4], csFilled);
    EXPECT_TRUE(CellShowsImage(field, 4, 4, Form1->CellImage(ciChecked)));
    ClickCell(mbRight, 5, 5);
    EXPECT_EQ(Form1->Board.Cells[5][5], csEmpty);
}

// A click costs what one cell costs: the press and the release each repaint the pressed
// cell alone, and what the field shows after many such partial repaints is exactly what a
// repaint of the whole field shows.
TEST_F(PlayField, AClickRepaintsOnlyThePressedCellAndMatchesAFullRepaint) {
    StartProgram();
    StartGame(2, 4242);
    TStringGrid& field = *Form2->StringGrid1;
    std::vector<std::pair<int, int>> painted;
    const auto draw = field.OnDrawCell;
    field.OnDrawCell = [&](int col, int row, const TRect& rect, TGridDrawState state) {
        painted.emplace_back(col, row);
        draw(col, row, rect, state);
    };
    Pump();
    const struct {
        TMouseButton Button;
        int Col, Row;
    } clicks[] = {
        {mbLeft, 3, 4}, {mbRight, 3, 4}, {mbLeft, 14, 14}, {mbRight, 0, 7}, {mbLeft, 0, 0}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.Col << "," << c.Row);
        // The first press moves the current cell there: the cell it leaves is repainted too.
        const std::pair<int, int> previous{field.Col(), field.Row()};
        painted.clear();
        PressCell(c.Button, c.Col, c.Row);
        Pump();
        std::vector<std::pair<int, int>> expected{{c.Col, c.Row}};
        if (c.Button == mbLeft && previous != std::pair{c.Col, c.Row})
            expected.push_back(previous);
        std::sort(painted.begin(), painted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(painted, expected) << "the press";
        painted.clear();
        ReleaseField(c.Button, CellPoint(c.Col, c.Row));
        Pump();
        EXPECT_EQ(painted, (std::vector<std::pair<int, int>>{{c.Col, c.Row}})) << "the release";
    }
    const TBitmap afterClicks = drv::Grab(field);
    field.Invalidate();
    Pump();
    EXPECT_GT(painted.size(), 200u) << "the whole field was repainted";
    EXPECT_EQ(drv::Grab(field), afterClicks);
}

// A cell picture larger than its cell must stay inside the cell: drawn whole it would paint
// over the grid lines and the cells beside it.
TEST_F(PlayField, ACellPictureLargerThanItsCellIsClippedToTheCell) {
    WriteFile(WorkFile("up.bmp"), SolidBmp(40, 40, 0xFF0000));
    StartProgram();
    StartGame(0, 9);
    TStringGrid& field = *Form2->StringGrid1;
    const TBitmap shown = drv::Grab(field);
    const std::uint32_t silver = 0xFF000000u | clSilver.Rgb();
    const std::uint32_t red = 0xFFFF0000u;
    for (int col = 0; col < 7; ++col) {
        const TRect cell = field.CellRect(col, 0);
        const int lineX = TStringGrid::BorderWidth + cell.Right; // the grid line right of it
        for (int y = TStringGrid::BorderWidth; y < TStringGrid::BorderWidth + cell.Bottom; ++y)
            ASSERT_EQ(shown.Pixel(lineX, y), silver) << "column " << col << ", y " << y;
        EXPECT_EQ(
            shown.Pixel(TStringGrid::BorderWidth + cell.Left + 5, TStringGrid::BorderWidth + 5),
            red);
    }
}
