// tessellon-puzzle: generates one puzzle from a fixed seed and prints it, with no window.
//
//   tessellon-puzzle CHOICE SEED [HINTS]
//   tessellon-puzzle --help | --version
//
// CHOICE is the size choice 0, 1 or 2 (8, 10 or 15 cells); SEED replaces the
// time of day that seeds the generator; HINTS hints are given one after the
// other on the untouched field, with the same generator.
#include "core/Moves.h"
#include "core/Puzzle.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr const char* UsageText =
    "usage: tessellon-puzzle CHOICE SEED [HINTS]\n"
    "       tessellon-puzzle --help | --version\n"
    "Prints the puzzle that SEED gives, its clues, and the cells that HINTS hints reveal.\n"
    "  CHOICE  0, 1 or 2 for a field of 8x8, 10x10 or 15x15 cells\n"
    "  SEED    0..4294967295, in place of the time of day in milliseconds\n"
    "  HINTS   0..225, none when left out\n"
    "The manual page tessellon-puzzle(6) tells more.\n";

// One positional argument: its name in the usage text and its largest value.
struct TArgument {
    const char* Name;
    std::uint32_t Max;
};
constexpr TArgument Arguments[] = {
    {"CHOICE", ChoiceCount - 1}, {"SEED", UINT32_MAX}, {"HINTS", 225}};
constexpr int RequiredArguments = 2;
constexpr int ArgumentCount = sizeof(Arguments) / sizeof(Arguments[0]);

bool ParseNumber(std::string_view text, std::uint32_t max, std::uint32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && value <= max;
}

// Says what is wrong, then how the program is called; the status of a usage error.
int UsageError(const std::string& what) {
    std::fprintf(stderr, "tessellon-puzzle: %s\n%s", what.c_str(), UsageText);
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
    const int given = argc > 0 ? argc - 1 : 0;
    if (given == 1 && std::string_view(argv[1]) == "--help") {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (given == 1 && std::string_view(argv[1]) == "--version") {
        std::puts("tessellon-puzzle " TESSELLON_VERSION);
        return 0;
    }
    // The first wrong argument is the one named: a bad value before a wrong count.
    std::uint32_t values[ArgumentCount] = {};
    for (int i = 0; i < given && i < ArgumentCount; ++i) {
        const std::string_view text = argv[i + 1];
        if (text == "--help" || text == "--version") {
            return UsageError("'" + std::string(text) + "' must be the only argument");
        }
        if (text.starts_with("--")) {
            return UsageError("unknown option '" + std::string(text) + "'");
        }
        if (!ParseNumber(text, Arguments[i].Max, values[i])) {
            return UsageError(std::string(Arguments[i].Name) + " must be a number from 0 to " +
                              std::to_string(Arguments[i].Max) + ", not '" + std::string(text) +
                              "'");
        }
    }
    if (given < RequiredArguments) {
        return UsageError(std::string("missing ") + Arguments[given].Name);
    }
    if (given > ArgumentCount) {
        return UsageError("unexpected argument '" + std::string(argv[ArgumentCount + 1]) + "'");
    }
    const std::uint32_t choice = values[0];
    const std::uint32_t seed = values[1];
    const std::uint32_t hints = values[2];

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
