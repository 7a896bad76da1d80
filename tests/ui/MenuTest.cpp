// Window tests of the sector menu: its hit test, pictures, hint texts and eight commands.
#include "GameFixture.h"

#include "toolkit/Dialogs.h"
#include "toolkit/Help.h"

using namespace tk;

using SectorMenu = TGameTest;

// The hit test decides which command a click runs; its edges must be exactly where the
// pictures draw them.
TEST_F(SectorMenu, MenuSectorFollowsTheDiagonalsAndTheMiddleLines) {
    StartProgram();
    const struct {
        int X, Y, Sector;
    } cases[] = {
        {34, 10, 3}, {34, 50, 7}, {10, 10, 1}, {11, 10, 2}, // the documented points
        {0, 0, 1},   {33, 0, 2},  {0, 33, 1},  {33, 33, 1}, {20, 21, 1}, {21, 20, 2},
        {34, 0, 3},  {68, 1, 3},  {68, 2, 4},  {36, 33, 3}, {37, 33, 4}, {68, 33, 4},
        {34, 34, 8}, {34, 35, 8}, {34, 36, 7}, {0, 34, 8},  {1, 68, 8},  {2, 68, 7},
        {35, 34, 5}, {50, 50, 6}, {51, 50, 5}, {68, 67, 5}, {68, 68, 6}, {35, 68, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form2->MenuSector(c.X, c.Y), c.Sector) << c.X << "," << c.Y;
    for (int sector = 1; sector <= 8; ++sector)
        EXPECT_EQ(Form2->MenuSector(SectorPoint[sector].X, SectorPoint[sector].Y), sector);
}

// The player sees which sector is pressed, and dragging off the menu must cancel safely.
TEST_F(SectorMenu, APressShowsItsSectorAndAReleaseOffTheMenuRunsNoCommand) {
    StartProgram();
    StartGame(1, 4242);
    ClickCell(mbLeft, 1, 1);
    ClickMenu(SectorPoint[3]); // a bookmark with one painted cell
    ClickCell(mbLeft, 2, 2);
    const TCellGrid before = Form1->Board.Cells;
    const std::uint32_t startTick = Form2->StartTick;
    // Just beyond each edge of the 69 x 69 square, and far off a corner.
    const TPoint outside[] = {{-1, 20}, {20, -1}, {69, 20}, {20, 69}, {-15, 90}};
    TPaintBox& menu = *Form2->PaintBox1;
    for (int sector = 1; sector <= 8; ++sector)
        for (const TPoint& release : outside) {
            SCOPED_TRACE(testing::Message() << "sector " << sector << ", release at " << release.X
                                            << "," << release.Y);
            drv::MousePress(menu, mbLeft, SectorPoint[sector].X, SectorPoint[sector].Y);
            EXPECT_TRUE(ShowsImageAt(drv::Grab(menu), TPoint{},
                                     DataImage("menu1_" + std::to_string(sector) + ".bmp")));
            drv::MouseRelease(menu, mbLeft, release.X, release.Y);
            Pump();
            EXPECT_TRUE(ShowsImageAt(drv::Grab(menu), TPoint{}, DataImage("menu1_0.bmp")));
            EXPECT_TRUE(Form2->Visible());
            EXPECT_EQ(Form1->Board.Cells, before);
            EXPECT_EQ(Form2->StartTick, startTick);
        }
    EXPECT_EQ(Answers->Opened(), 0);
}

// Clear, bookmark and return change the field and its pictures together.
TEST_F(SectorMenu, ClearBookmarkAndReturnChangeTheFieldAndItsPictures) {
    StartProgram();
    StartGame(1, 4242);
    TStringGrid& field = *Form2->StringGrid1;
    const TCellGrid& cells = Form1->Board.Cells;
    ClickCell(mbLeft, 0, 0);
    ClickCell(mbRight, 1, 0);
    ClickMenu(SectorPoint[3]); // set the bookmark
    ClickCell(mbLeft, 0, 0);   // undecided again
    ClickCell(mbLeft, 5, 5);
    ClickCell(mbRight, 6, 6);

    ClickMenu(SectorPoint[4]); // return to the bookmark
    EXPECT_EQ(cells[0][0], csFilled);
    EXPECT_EQ(cells[1][0], csEmpty);
    EXPECT_EQ(cells[5][5], csUndecided);
    EXPECT_EQ(cells[6][6], csUndecided);
    EXPECT_TRUE(CellShows(field, 0, 0, "checked.bmp"));
    EXPECT_TRUE(CellShows(field, 1, 0, "empty.bmp"));
    EXPECT_TRUE(CellShows(field, 5, 5, "up.bmp"));
    EXPECT_TRUE(CellShows(field, 6, 6, "up.bmp"));

    ClickMenu(SectorPoint[2]); // clear the field
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row) {
            EXPECT_EQ(cells[col][row], csUndecided);
            EXPECT_TRUE(CellShows(field, col, row, "up.bmp")) << col << "," << row;
        }
    ClickMenu(SectorPoint[4]); // the bookmark survives the clearing
    EXPECT_EQ(cells[0][0], csFilled);
}

// A hint reveals one cell with its picture and costs 9 seconds of the clock.
TEST_F(SectorMenu, AHintRevealsOneCellAndMovesTheClockStartBack) {
    StartProgram();
    StartGame(2, 999);
    const TBoard& board = Form1->Board;
    const TCellGrid before = board.Cells;
    const std::uint32_t startTick = Form2->StartTick;
    ClickMenu(SectorPoint[5]);
    EXPECT_EQ(Form2->StartTick, startTick - 9000);
    int changed = 0;
    for (int col = 0; col < 15; ++col)
        for (int row = 0; row < 15; ++row)
            if (board.Cells[col][row] != before[col][row]) {
                ++changed;
                const bool painted = board.Solution[col][row] == 1;
                EXPECT_EQ(board.Cells[col][row], painted ? csFilled : csEmpty);
                EXPECT_TRUE(CellShows(*Form2->StringGrid1, col, row,
                                      painted ? "checked.bmp" : "empty.bmp"));
            }
    EXPECT_EQ(changed, 1);
}

// The release picks the command: pressing on the hint and releasing on help must not cost
// the player a hint.
TEST_F(SectorMenu, PressOnHintReleaseOnHelpOpensHelpAndGivesNoHint) {
    StartProgram();
    StartGame(1, 31337);
    const TCellGrid before = Form1->Board.Cells;
    const std::uint32_t startTick = Form2->StartTick;
    drv::MousePress(*Form2->PaintBox1, mbLeft, SectorPoint[5].X, SectorPoint[5].Y);
    drv::MouseRelease(*Form2->PaintBox1, mbLeft, SectorPoint[6].X, SectorPoint[6].Y);
    Pump();
    ASSERT_NE(Application().HelpViewer(), nullptr);
    EXPECT_TRUE(Application().HelpViewer()->Visible());
    EXPECT_EQ(Application().HelpViewer()->CurrentTopic(), 10);
    EXPECT_EQ(Application().HelpFile(), "tsl.hlp");
    EXPECT_EQ(Form1->Board.Cells, before);
    EXPECT_EQ(Form2->StartTick, startTick);
    EXPECT_TRUE(Form2->Visible());
}

// Going back to the menu abandons the game; the next start is a fresh puzzle and bookmark.
TEST_F(SectorMenu, BackToTheMenuAbandonsTheGameAndANewStartDiscardsFieldAndBookmark) {
    StartProgram();
    StartGame(0, 100);
    ClickCell(mbLeft, 3, 3);
    ClickMenu(SectorPoint[3]);
    ClickMenu(SectorPoint[1]);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form2->Solved, 0);
    StartGame(0, 200);
    EXPECT_EQ(Form1->Board.Cells[3][3], csUndecided);
    EXPECT_TRUE(CellShows(*Form2->StringGrid1, 3, 3, "up.bmp"));
    ClickMenu(SectorPoint[4]); // the old bookmark is gone
    EXPECT_EQ(Form1->Board.Cells[3][3], csUndecided);
}

// The about box opens from the menu, and the exit question guards the game: No keeps it
// with its clock running, Yes ends the program.
TEST_F(SectorMenu, AboutShowsTheBoxAndExitAsksFirst) {
    StartProgram();
    StartGame(1, 5);
    Answers->Add([] {
        EXPECT_NE(dynamic_cast<TAboutBox*>(drv::ModalForm()), nullptr);
        drv::CloseModal();
    });
    ClickMenu(SectorPoint[7]);
    ASSERT_EQ(Answers->Captions().size(), 1u);
    EXPECT_EQ(Answers->Captions()[0], "О Программе");

    std::vector<std::string> question;
    Answers->Add([&question] {
        question = drv::ModalTexts();
        Press("&No", ConfirmDialogName)();
    });
    ClickMenu(SectorPoint[8]);
    EXPECT_EQ(question, std::vector<std::string>{"Вы действительно хотите закончить игру?"});
    EXPECT_TRUE(Form2->Visible());
    EXPECT_FALSE(Application().Terminated());
    Clock->Advance(2000);
    EXPECT_EQ(Form2->StatusBar1->PanelText(0), "2");

    Answers->Add(Press("&Yes", ConfirmDialogName));
    ClickMenu(SectorPoint[8]);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(Application().Terminated());
}

// The hint names the sector under the pointer; an old name must not linger when the
// pointer crosses into another sector.
TEST_F(SectorMenu, TheHintTextFollowsThePointerFromSectorToSector) {
    StartProgram();
    StartGame(1, 5);
    TPaintBox& menu = *Form2->PaintBox1;
    const char* names[9] = {"",
                            "Возврат в главное меню",
                            "Очистить поле",
                            "Сделать закладку",
                            "Вернуться к закладке",
                            "Подсказка",
                            "Помощь",
                            "О программе",
                            "Выход"};
    for (int sector = 1; sector <= 8; ++sector) {
        drv::ShowHint(menu, "old");
        ASSERT_TRUE(drv::HintShown());
        drv::MouseMove(menu, SectorPoint[sector].X, SectorPoint[sector].Y);
        Pump();
        EXPECT_EQ(menu.Hint(), names[sector]) << sector;
        EXPECT_EQ(Form2->LastSector, sector);
        EXPECT_FALSE(drv::HintShown()) << "the old hint is withdrawn at the crossing";
    }
    // Within one sector nothing changes: a hint on screen stays.
    drv::ShowHint(menu, menu.Hint());
    drv::MouseMove(menu, SectorPoint[8].X + 1, SectorPoint[8].Y + 1);
    Pump();
    EXPECT_TRUE(drv::HintShown());
    EXPECT_EQ(menu.Hint(), names[8]);
    Application().CancelHint();
}
