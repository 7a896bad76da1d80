// Making a new random puzzle with its clues.
#include "Puzzle.h"

#include "Runs.h"

#include <algorithm>
#include <stdexcept>

namespace {

struct TSizeRule {
    std::int32_t Size;
    std::int32_t MinDepth; // both clue grids show at least this many runs
};

constexpr TSizeRule SizeRules[ChoiceCount] = {{8, 4}, {10, 4}, {15, 5}};

const TSizeRule& RuleOfChoice(std::int32_t choice) {
    if (choice < 0 || choice >= ChoiceCount) {
        throw std::out_of_range("size choice out of range");
    }
    return SizeRules[choice];
}

} // namespace

std::int32_t SizeOfChoice(std::int32_t choice) {
    return RuleOfChoice(choice).Size;
}

std::int32_t CategoryOfChoice(std::int32_t choice) {
    RuleOfChoice(choice); // rejects a choice outside the menu
    return choice + 1;
}

TClueDepths MinDepthsOfChoice(std::int32_t choice) {
    const TSizeRule& rule = RuleOfChoice(choice);
    return {rule.MinDepth, rule.MinDepth};
}

TClueDepths NewPuzzle(std::int32_t choice, TBoard& board, TCellGrid& bookmark, TRandom& random,
                      std::uint32_t msOfDay) {
    const TSizeRule& rule = RuleOfChoice(choice);
    const std::int32_t n = rule.Size;
    board.Size = n;
    bookmark = {};

    random.Randomize(msOfDay);
    // Column outer, row inner, sentinel row and column included: this order
    // fixes which draw paints which cell, so a seed always gives one picture.
    for (std::int32_t c = 0; c <= n; ++c) {
        for (std::int32_t r = 0; r <= n; ++r) {
            std::int32_t v = 0;
            if (c < n && r < n) {
                v = static_cast<std::int32_t>(random.Random(2));
                // The largest size gets denser pictures: 3/5 instead of 1/2.
                if (n > 10 && v == 0 && random.Random(5) == 0) {
                    v = 1;
                }
            }
            board.Solution[c][r] = v;
            board.Cells[c][r] = csUndecided;
        }
    }

    return ComputeClues(board, MinDepthsOfChoice(choice));
}

TClueDepths ComputeClues(TBoard& board, TClueDepths minimum) {
    const std::int32_t n = board.Size;
    TClueDepths depths = minimum;
    board.RowClues = {};
    board.ColClues = {};
    for (std::int32_t c = 0; c < n; ++c) {
        const std::int32_t runs = ScanRuns(
            n, [&](std::int32_t r) { return board.Solution[c][r] == 1; },
            [&](std::int32_t k) -> std::int32_t& { return board.ColClues[c][k]; });
        depths.ColClueDepth = std::max(depths.ColClueDepth, runs);
    }
    for (std::int32_t r = 0; r < n; ++r) {
        const std::int32_t runs = ScanRuns(
            n, [&](std::int32_t c) { return board.Solution[c][r] == 1; },
            [&](std::int32_t k) -> std::int32_t& { return board.RowClues[k][r]; });
        depths.RowClueDepth = std::max(depths.RowClueDepth, runs);
    }
    return depths;
}
