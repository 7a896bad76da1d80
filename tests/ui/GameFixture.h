// Fixture of the game's window tests: the program's four windows made as its entry makes
// them, and the mouse and keyboard helpers that play on them.
#pragma once

#include "WindowFixture.h"

#include "core/Board.h"
#include "core/Puzzle.h"
#include "toolkit/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <QTest>

class TGameTest : public TWindowTest {
protected:
    // Starts the program as its entry does, without running the message loop: the windows
    // are made in their order and the main menu is shown.
    void StartProgram() {
        Application().SetHelpFile(QStringLiteral("tsl.hlp"));
        Application().CreateForm<TForm1>();
        Application().CreateForm<TForm2>();
        Application().CreateForm<TAboutBox>();
        Application().CreateForm<TOKBottomDlg>();
        Form1->Show();
        Pump();
    }

    // Starts a game of the chosen size from the main menu with the given time of day (the
    // puzzle's seed), as the player does: item chosen, then the start button clicked.
    void StartGame(int choice, std::uint32_t timeOfDayMs = 0) {
        Clock->SetTimeOfDay(timeOfDayMs);
        Form1->RadioGroup1->SetItemIndex(choice);
        QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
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

    static Qt::MouseButton QtButton(TMouseButton button) {
        switch (button) {
        case mbLeft:
            return Qt::LeftButton;
        case mbRight:
            return Qt::RightButton;
        case mbMiddle:
            break;
        }
        return Qt::MiddleButton;
    }

    // The middle of a field cell, in the field control's own coordinates.
    static QPoint CellPoint(int col, int row) {
        return QPoint(TStringGrid::BorderWidth + col * 18 + 8,
                      TStringGrid::BorderWidth + row * 17 + 8);
    }

    void PressCell(TMouseButton button, int col, int row) {
        QTest::mousePress(Form2->StringGrid1, QtButton(button), {}, CellPoint(col, row));
    }
    // Qt brings the release back to the control that got the press, wherever it happens.
    void ReleaseField(TMouseButton button, QPoint at) {
        QTest::mouseRelease(Form2->StringGrid1, QtButton(button), {}, at);
    }
    void ClickCell(TMouseButton button, int col, int row) {
        PressCell(button, col, row);
        ReleaseField(button, CellPoint(col, row));
    }

    // A click on the sector menu at a point of the square.
    void ClickMenu(QPoint at, TMouseButton button = mbLeft) {
        QTest::mousePress(Form2->PaintBox1, QtButton(button), {}, at);
        QTest::mouseRelease(Form2->PaintBox1, QtButton(button), {}, at);
        Pump();
    }

    // Paints every cell of the hidden picture (the last click solves the puzzle).
    void PaintSolution() {
        const TBoard& board = Form1->Board;
        for (int col = 0; col < board.Size; ++col)
            for (int row = 0; row < board.Size; ++row)
                if (board.Solution[col][row] == 1 && Form2->Visible())
                    ClickCell(mbLeft, col, row);
    }
};
