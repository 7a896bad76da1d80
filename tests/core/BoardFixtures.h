// Boards drawn by hand for the core tests, and an independent run counter.
#pragma once

#include "core/Board.h"
#include "core/Puzzle.h"

#include <string>
#include <vector>

// A board whose picture is given as rows of '#' (painted) and '.', top row
// first, with its clues computed and its field untouched.
inline TBoard BoardFromPicture(const std::vector<std::string>& rows) {
    TBoard board;
    board.Size = static_cast<std::int32_t>(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            board.Solution[c][r] = rows[r][c] == '#' ? 1 : 0;
        }
    }
    ComputeClues(board, {0, 0});
    return board;
}

// Run lengths of a line of flags, counted the plain way, to check the clue
// scan against something that shares no code with it.
inline std::vector<int> RunsOf(const std::vector<bool>& line) {
    std::vector<int> runs;
    bool inRun = false;
    for (bool painted : line) {
        if (painted && !inRun) {
            runs.push_back(0);
        }
        if (painted) {
            ++runs.back();
        }
        inRun = painted;
    }
    return runs;
}

inline std::vector<int> ColClueList(const TBoard& board, int c) {
    std::vector<int> list;
    for (int k = 0; k < GridDim && board.ColClues[c][k] != 0; ++k) {
        list.push_back(board.ColClues[c][k]);
    }
    return list;
}

inline std::vector<int> RowClueList(const TBoard& board, int r) {
    std::vector<int> list;
    for (int k = 0; k < GridDim && board.RowClues[k][r] != 0; ++k) {
        list.push_back(board.RowClues[k][r]);
    }
    return list;
}

// Paints the player's field exactly where the picture is painted.
inline void PaintPicture(TBoard& board) {
    for (int c = 0; c < board.Size; ++c) {
        for (int r = 0; r < board.Size; ++r) {
            board.Cells[c][r] = board.Solution[c][r] == 1 ? csFilled : csUndecided;
        }
    }
}
