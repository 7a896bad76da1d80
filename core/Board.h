// The puzzle and the player's progress on it: picture, marks and clues.
#pragma once

#include <array>
#include <cstdint>

// The player's mark on one cell, stored as a 32-bit integer.
enum TCellState : std::int32_t {
    csUndecided = 0,
    csFilled = 1,
    csEmpty = 2,
};

// Every grid is 16 x 16 whatever the puzzle's size, so that line scans can
// read one sentinel line past the puzzle's edge.
constexpr int GridDim = 16;

// Indexed [column][row], except the row clues, which are [run][row].
using TIntGrid = std::array<std::array<std::int32_t, GridDim>, GridDim>;
using TCellGrid = std::array<std::array<TCellState, GridDim>, GridDim>;

struct TBoard {
    std::int32_t Size = 0; // side length N: 8, 10 or 15
    TIntGrid Solution{};   // [column][row]: 1 painted, 0 not
    TCellGrid Cells{};     // [column][row]: the player's marks
    TIntGrid RowClues{};   // [run][row]: run lengths from the left, then zeros
    TIntGrid ColClues{};   // [column][run]: run lengths from the top, then zeros
};
