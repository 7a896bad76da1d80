// The solution check.
#include "Check.h"

#include "Runs.h"

void CheckField(std::int32_t Size, TCellGrid Cells, TIntGrid ColClues, TIntGrid RowClues,
                std::uint8_t& Solved) {
    const std::int32_t n = Size;
    TIntGrid colRuns{};
    TIntGrid rowRuns{};

    // k + 1 entries are compared: the runs found and the zero after them, so
    // that a line with fewer or more runs than its clue fails too.
    for (std::int32_t c = 0; c < n; ++c) {
        const std::int32_t k = ScanRuns(
            n, [&](std::int32_t r) { return Cells[c][r] == csFilled; },
            [&](std::int32_t j) -> std::int32_t& { return colRuns[c][j]; });
        for (std::int32_t j = 0; j <= k; ++j) {
            if (colRuns[c][j] != ColClues[c][j]) {
                return;
            }
        }
    }
    // Row n is the sentinel: it has no runs and its clue list is all zeros.
    for (std::int32_t r = 0; r <= n; ++r) {
        const std::int32_t k = ScanRuns(
            n, [&](std::int32_t c) { return Cells[c][r] == csFilled; },
            [&](std::int32_t j) -> std::int32_t& { return rowRuns[j][r]; });
        for (std::int32_t j = 0; j <= k; ++j) {
            if (rowRuns[j][r] != RowClues[j][r]) {
                Solved = 0;
                return;
            }
        }
    }
    Solved = 1;
}
