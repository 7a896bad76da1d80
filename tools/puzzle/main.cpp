// tessellon-puzzle: generates one puzzle from a fixed seed and prints it, with no window.
//
//   tessellon-puzzle CHOICE SEED [HINTS]
//
// CHOICE is the size choice 0, 1 or 2 (8, 10 or 15 cells); SEED replaces the
// time of day that seeds the generator; HINTS hints are given one after the
// other on the untouched field, with the same generator.
#include "core/Moves.h"
#include "core/Puzzle.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

bool ParseNumber(std::string_view text, std::uint32_t max, std::uint32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && value <= max;
}

int Usage() {
    std::fprintf(stderr, "usage: tessellon-puzzle CHOICE SEED [HINTS]\n"
                         "  CHOICE 0, 1 or 2 (8x8, 10x10, 15x15); SEED 0..4294967295;"
                         " HINTS 0..225\n");
    return 2;
}

void PrintList(const char* kind, int line, const std::int32_t* first, int stride) {
    std::printf("%s %d:", kind, line);
    for (int k = 0; k < GridDim && first[k * stride] != 0; ++k) {
        std::printf(" %d", first[k * stride]);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        return Usage();
    }
    std::uint32_t choice = 0;
    std::uint32_t seed = 0;
    std::uint32_t hints = 0;
    if (!ParseNumber(argv[1], ChoiceCount - 1, choice) || !ParseNumber(argv[2], UINT32_MAX, seed) ||
        (argc == 4 && !ParseNumber(argv[3], 225, hints))) {
        return Usage();
    }

    TBoard board;
    TCellGrid bookmark{};
    TRandom random;
    const TClueDepths depths =
        NewPuzzle(static_cast<std::int32_t>(choice), board, bookmark, random, seed);
    const int n = board.Size;

    std::printf("size %d rowdepth %d coldepth %d\n", n, depths.RowClueDepth, depths.ColClueDepth);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            std::putchar(board.Solution[c][r] == 1 ? '#' : '.');
        }
        std::putchar('\n');
    }
    for (int r = 0; r < n; ++r) {
        PrintList("row", r, &board.RowClues[0][r], GridDim);
    }
    for (int c = 0; c < n; ++c) {
        PrintList("col", c, &board.ColClues[c][0], 1);
    }

    std::uint32_t startTick = 0;
    std::uint8_t solved = 0;
    for (std::uint32_t i = 0; i < hints; ++i) {
        const THintResult hint = GiveHint(board, random, startTick, solved);
        if (!hint.Given) {
            break;
        }
        std::printf("hint %d %d\n", hint.Column, hint.Row);
    }
    return 0;
}
