// Fixture of the game's window tests: the program's four windows made as its entry makes
// them, and the mouse and keyboard helpers that play on them.
#pragma once

#include "WindowFixture.h"

#include "core/Board.h"
#include "core/Puzzle.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

// A point well inside each sector 1..8 of the menu square (index 0 unused).
inline constexpr tk::TPoint SectorPoint[9] = {{},       {5, 20},  {20, 5},  {48, 5}, {63, 20},
                                          {63, 48}, {48, 63}, {20, 63}, {5, 48}};

class TGameTest : public TWindowTest {
protected:
    // Starts the program as its entry does, without running the message loop: the windows
    // are made in their order and the main menu is shown (and drawn, after which the other
    // windows are made).
    void StartProgram() {
        ShowMainMenu();
        Pump();
    }
    // The start before any event has run: only the main menu exists yet.
    void ShowMainMenu() {
        tk::Application().SetHelpFile(HelpFileName);
        CreateForms(tk::Application());
        Form1->Show();
    }

    // Starts a game of the chosen size from the main menu with the given time of day (the
    // puzzle's seed), as the player does: item chosen, then the start button clicked.
    void StartGame(int choice, std::uint32_t timeOfDayMs = 0) {
        Clock->SetTimeOfDay(timeOfDayMs);
        Form1->RadioGroup1->SetItemIndex(choice);
        drv::Click(*Form1->BitBtn1);
        Pump();
    }

    // Lays the game window out for a board the test drew: the picture's clues and depths
    // are computed, the field cleared, and the window shown as after the start button.
    void StartDrawnGame(int choice, const TIntGrid& picture) {
        Form1->RadioGroup1->SetItemIndex(choice);
        TBoard& board = Form1->Board;
        board = TBoard{};
        board.Size = SizeOfChoice(choice);
        board.Solution = picture;
        const TClueDepths depths = ComputeClues(board, MinDepthsOfChoice(choice));
        Form2->Bookmark = TCellGrid{};
        Form2->LayOut(depths);
        Pump();
    }

    // The middle of a field cell, in the field control's own coordinates.
    static tk::TPoint CellPoint(int col, int row) {
        return tk::TPoint{tk::TStringGrid::BorderWidth + col * 18 + 8,
                      tk::TStringGrid::BorderWidth + row * 17 + 8};
    }

    void PressCell(tk::TMouseButton button, int col, int row) {
        const tk::TPoint at = CellPoint(col, row);
        drv::MousePress(*Form2->StringGrid1, button, at.X, at.Y);
    }
    // The release comes back to the control that got the press, wherever it happens.
    void ReleaseField(tk::TMouseButton button, tk::TPoint at) {
        drv::MouseRelease(*Form2->StringGrid1, button, at.X, at.Y);
    }
    void ClickCell(tk::TMouseButton button, int col, int row) {
        PressCell(button, col, row);
        ReleaseField(button, CellPoint(col, row));
    }

    // A click on the sector menu at a point of the square.
    void ClickMenu(tk::TPoint at, tk::TMouseButton button = tk::mbLeft) {
        drv::Click(*Form2->PaintBox1, button, at.X, at.Y);
        Pump();
    }
    void ClickSector(int sector) { ClickMenu(SectorPoint[sector]); }

    // Paints every cell of the hidden picture (the last click solves the puzzle).
    void PaintSolution() {
        const TBoard& board = Form1->Board;
        for (int col = 0; col < board.Size; ++col)
            for (int row = 0; row < board.Size; ++row)
                if (board.Solution[col][row] == 1 && Form2->Visible())
                    ClickCell(tk::mbLeft, col, row);
    }

    // Answers the modal window on top by pressing its button, checking its kind first.
    static TModalAnswers::TAnswer Press(std::string caption, std::string expectedName = {}) {
        return [caption, expectedName] {
            if (!expectedName.empty()) {
                EXPECT_EQ(drv::ModalName(), expectedName);
            }
            EXPECT_TRUE(drv::PressModalButton(caption)) << caption << " on " << drv::ModalCaption();
        };
    }
    // Presses OK on the error box, remembering its text.
    static TModalAnswers::TAnswer AcceptErrorBox(std::string* text) {
        return [text] {
            EXPECT_EQ(drv::ModalName(), tk::ErrorBoxName);
            const std::vector<std::string> texts = drv::ModalTexts();
            if (text && !texts.empty())
                *text = texts.front();
            EXPECT_TRUE(drv::PressModalButton("OK"));
        };
    }
};
