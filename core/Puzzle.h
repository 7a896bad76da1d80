// Making a new random puzzle with its clues, and the sizes by category.
#pragma once

#include "Board.h"
#include "Random.h"

#include <cstdint>

// Number of clue columns (row clues) and clue rows (column clues) that the
// game window gives its clue grids.
struct TClueDepths {
    std::int32_t RowClueDepth = 0;
    std::int32_t ColClueDepth = 0;
};

// The size choice of the main menu: item 0, 1 or 2 is category 1, 2 or 3.
constexpr int ChoiceCount = 3;
std::int32_t SizeOfChoice(std::int32_t choice);
std::int32_t CategoryOfChoice(std::int32_t choice);
// The fewest clue columns and rows the game window shows for a choice.
TClueDepths MinDepthsOfChoice(std::int32_t choice);

// Computes the clue lists of every line from the board's Solution (rows and
// columns 0..Size-1; row and column Size must be unpainted) and clears the
// rest of both clue arrays. The depths start at `minimum` and grow to the
// largest run count of a row and of a column.
TClueDepths ComputeClues(TBoard& board, TClueDepths minimum);

// Replaces the board's puzzle with a fresh one of the chosen size: reseeds
// `random` with `msOfDay`, draws the picture, resets the field and the
// bookmark, and computes the clues. Throws std::out_of_range for a choice
// outside 0..2.
TClueDepths NewPuzzle(std::int32_t choice, TBoard& board, TCellGrid& bookmark, TRandom& random,
                      std::uint32_t msOfDay);
