// How long a new puzzle and one solution check take.
#include "core/Check.h"
#include "core/Puzzle.h"

#include <benchmark/benchmark.h>

static void BM_NewPuzzle(benchmark::State& state) {
    const auto choice = static_cast<std::int32_t>(state.range(0));
    TBoard board;
    TCellGrid bookmark{};
    TRandom random;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NewPuzzle(choice, board, bookmark, random, ++seed));
        benchmark::ClobberMemory();
    }
    state.SetLabel("size " + std::to_string(SizeOfChoice(choice)));
}
BENCHMARK(BM_NewPuzzle)->Arg(0)->Arg(1)->Arg(2);

// The worst case: a solved 15 x 15 field, so every line is scanned and compared.
static void BM_CheckFieldSolved15(benchmark::State& state) {
    TBoard board;
    TCellGrid bookmark{};
    TRandom random;
    NewPuzzle(2, board, bookmark, random, 12345);
    for (int c = 0; c < board.Size; ++c) {
        for (int r = 0; r < board.Size; ++r) {
            board.Cells[c][r] = board.Solution[c][r] == 1 ? csFilled : csEmpty;
        }
    }
    for (auto _ : state) {
        std::uint8_t solved = 0;
        CheckField(board.Size, board.Cells, board.ColClues, board.RowClues, solved);
        benchmark::DoNotOptimize(solved);
    }
}
BENCHMARK(BM_CheckFieldSolved15);
