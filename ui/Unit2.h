// The game window: clue grids, play field, sector menu, clock and the win sequence.
#pragma once

#include "core/Board.h"
#include "core/Puzzle.h"
#include "toolkit/Form.h"
#include "toolkit/PaintBox.h"
#include "toolkit/StatusBar.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Timer.h"

#include <array>
#include <cstdint>

namespace tk {
class TBitmap;
} // namespace tk

class TForm2 : public tk::TForm {
public:
    TForm2();
    ~TForm2() override;

    void FormShow();
    void FormClose(tk::TCloseAction& action);

    // Sizes the grids, the menu and the window for the board's new puzzle, writes the clue
    // numbers, raises every field cell, then shows this window and hides the main menu.
    void LayOut(TClueDepths depths);

    // Sector 1..8 of a point of the menu square (also for points outside it).
    int MenuSector(int x, int y) const;

    // Shows the hall of fame dialog for the current champions (and lets it reset them).
    void Records();
    // Shows the about box.
    void ShowAbout();
    // Ends a solved game: stops the clock, plays the closing animation, takes a new
    // champion's name and goes back to the main menu.
    void WinShow();
    // Waits ms on the tick count while the windows go on processing their events.
    void Delay(std::uint32_t ms);

    void StringGrid1DrawCell(int col, int row, const tk::TRect& rect, tk::TGridDrawState state);
    void StringGrid1MouseDown(tk::TMouseButton button, int x, int y);
    void StringGrid1MouseUp(tk::TMouseButton button, int x, int y);
    void PaintBox1Paint();
    void PaintBox1MouseDown(tk::TMouseButton button, int x, int y);
    void PaintBox1MouseUp(tk::TMouseButton button, int x, int y);
    void PaintBox1MouseMove(int x, int y);
    void Timer1Timer();

    tk::TStringGrid* StringGrid1; // the play field
    tk::TStringGrid* StringGrid2; // column clues, above the field
    tk::TStringGrid* StringGrid3; // row clues, left of the field
    tk::TPaintBox* PaintBox1;     // the sector menu
    tk::TStatusBar* StatusBar1;   // clock, progress bar, champion's time
    tk::TTimer* Timer1;           // the clock's one-second tick

    // The game in progress.
    TCellGrid Bookmark{};
    std::int32_t PressedCol = 0;
    std::int32_t PressedRow = 0;
    std::uint8_t PressedWasSet = 0;
    std::uint8_t Solved = 0;
    std::uint8_t RecordsChanged = 0; // 1 once the champions changed; decides the save at exit
    std::uint32_t StartTick = 0;
    std::int32_t ElapsedSeconds = 0;
    std::uint8_t ProgressActive = 0;
    std::uint8_t LastSector = 0;

private:
    // Category 1..3 of the size chosen in the main menu.
    int Category() const;
    const tk::TBitmap* ImageOf(TCellState state) const;
    void PutImage(int col, int row, const tk::TBitmap* image);
    void ShowFieldStates();
    void RunMenuCommand(int sector);
    void DrawProgress();
    // True once this window has closed, which ends the program.
    bool Closed = false;
    // Per button: its press hit no cell (the field's border), so its release does nothing.
    std::array<bool, 3> PressMissed{};
};

// The game window of the run (set while it exists).
extern TForm2* Form2;
