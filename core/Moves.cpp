// Moves and field actions.
#include "Moves.h"

#include "Check.h"

namespace {

// A cell is right when it is painted where the picture is (1 + 1), or marked
// empty where it is not (2 + 0); an undecided cell (0) never sums to 2.
bool IsRight(const TBoard& board, std::int32_t c, std::int32_t r) {
    return board.Cells[c][r] + board.Solution[c][r] == 2;
}

// GiveHint's guard. A board of Size 0 has no cell at all, so it also yields false and no hint is
// drawn.
bool HasCellToReveal(const TBoard& board) {
    for (std::int32_t c = 0; c < board.Size; ++c) {
        for (std::int32_t r = 0; r < board.Size; ++r) {
            if (!IsRight(board, c, r)) {
                return true;
            }
        }
    }
    return false;
}

// Stops short of index size, so the sentinel line and everything beyond it keep their values in
// both grids.
template <class Fn> void ForEachFieldCell(std::int32_t size, Fn fn) {
    for (std::int32_t c = 0; c < size; ++c) {
        for (std::int32_t r = 0; r < size; ++r) {
            fn(c, r);
        }
    }
}

} // namespace

bool RunCheck(const TBoard& board, std::uint8_t& Solved) {
    // CheckField leaves the flag alone when a column fails; a 1 from earlier would then read as a
    // win.
    Solved = 0;
    CheckField(board.Size, board.Cells, board.ColClues, board.RowClues, Solved);
    const bool solved = Solved == 1;
    // The answer is already in the local, so the flag is back at 0 whether or not the puzzle is
    // solved.
    Solved = 0;
    return solved;
}

TCellState MoveResult(TMarkButton button, bool PressedWasSet) {
    // The right button on a csEmpty cell clears it, while on a csFilled cell it arrives here with
    // false and turns the paint into csEmpty.
    if (PressedWasSet) {
        return csUndecided;
    }
    return button == mbPaint ? csFilled : csEmpty;
}

bool ApplyMove(TBoard& board, std::int32_t column, std::int32_t row, TMarkButton button,
               bool PressedWasSet, std::uint8_t& Solved) {
    board.Cells[column][row] = MoveResult(button, PressedWasSet);
    return RunCheck(board, Solved);
}

void ClearField(TBoard& board) {
    ForEachFieldCell(board.Size,
                     [&](std::int32_t c, std::int32_t r) { board.Cells[c][r] = csUndecided; });
}

void SetBookmark(const TBoard& board, TCellGrid& Bookmark) {
    ForEachFieldCell(board.Size,
                     [&](std::int32_t c, std::int32_t r) { Bookmark[c][r] = board.Cells[c][r]; });
}

void ReturnToBookmark(TBoard& board, const TCellGrid& Bookmark) {
    ForEachFieldCell(board.Size,
                     [&](std::int32_t c, std::int32_t r) { board.Cells[c][r] = Bookmark[c][r]; });
}

THintResult GiveHint(TBoard& board, TRandom& random, std::uint32_t& StartTick,
                     std::uint8_t& Solved) {
    THintResult result;
    // Without an undecided or wrong cell the draws below would never end.
    if (!HasCellToReveal(board)) {
        return result;
    }
    const auto n = static_cast<std::uint32_t>(board.Size);
    std::int32_t c = 0;
    std::int32_t r = 0;
    // Draws whole positions until one qualifies, which gives every candidate about the same
    // chance. With one candidate left on a 10 x 10 field this takes about 100 tries on average.
    // Column comes before row, so swapping the draws would change which hints a seed gives.
    do {
        c = static_cast<std::int32_t>(random.Random(n));
        r = static_cast<std::int32_t>(random.Random(n));
    } while (IsRight(board, c, r));

    board.Cells[c][r] = board.Solution[c][r] == 1 ? csFilled : csEmpty;
    // An earlier start makes the elapsed time longer. A start of 5000 wraps to 4294963296, and an
    // unsigned difference from it is still 9000 larger.
    StartTick -= HintPenaltyMs;
    result.Given = true;
    result.Column = c;
    result.Row = r;
    // The clues can be met while unpainted cells are still undecided, so the win comes from the
    // check and not from HasCellToReveal.
    result.Solved = RunCheck(board, Solved);
    return result;
}
