// Whether the player's painted cells give exactly the clues of every line.
#pragma once

#include "Board.h"

#include <cstdint>

// Tests the player's field against the clues (not against the hidden
// picture): only csFilled counts as painted. The arrays are taken as copies.
// The caller sets `Solved` to 0 first: a failing column returns without
// writing it, a failing row writes 0, a full match writes 1.
void CheckField(std::int32_t Size, TCellGrid Cells, TIntGrid ColClues, TIntGrid RowClues,
                std::uint8_t& Solved);
