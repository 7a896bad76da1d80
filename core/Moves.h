// Everything that changes the player's field once a game is under way.
#pragma once

#include "Board.h"
#include "Random.h"

#include <cstdint>

// The mouse button of a move: left paints, right marks empty.
enum TMarkButton : std::int32_t {
    mbPaint = 0, // the left button
    mbMark = 1,  // the right button
};

// Milliseconds added to the game clock by each hint.
constexpr std::uint32_t HintPenaltyMs = 9000;

// The check that follows a move or a hint: Solved := 0, CheckField,
// Solved := 0 again. Returns true when the field solves the puzzle, so the
// caller starts its win sequence.
bool RunCheck(const TBoard& board, std::uint8_t& Solved);

// The state a button sets on a cell. `PressedWasSet` tells whether the cell
// already showed that button's mark when the button went down; then the
// button takes its mark away.
TCellState MoveResult(TMarkButton button, bool PressedWasSet);

// Sets one cell of the field (column and row in 0..Size-1) by the button's
// rule and runs the check; returns true when the field is now solved.
bool ApplyMove(TBoard& board, std::int32_t column, std::int32_t row, TMarkButton button,
               bool PressedWasSet, std::uint8_t& Solved);

// These touch only the Size x Size field, run no check and cost no time.
void ClearField(TBoard& board);
void SetBookmark(const TBoard& board, TCellGrid& Bookmark);
void ReturnToBookmark(TBoard& board, const TCellGrid& Bookmark);

struct THintResult {
    bool Given = false; // false: every cell was already right, nothing changed
    std::int32_t Column = -1;
    std::int32_t Row = -1;
    bool Solved = false; // the hint completed the puzzle
};

// Reveals the true state of one random cell that is undecided or wrong,
// moves the clock's start back by HintPenaltyMs (modulo 2^32) and runs the
// check. On a field without such a cell it changes nothing and costs nothing.
THintResult GiveHint(TBoard& board, TRandom& random, std::uint32_t& StartTick,
                     std::uint8_t& Solved);
