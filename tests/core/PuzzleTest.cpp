// A new puzzle must give clues that match its picture and a clean field.
#include "core/Puzzle.h"
#include "BoardFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TChoiceCase {
    std::int32_t Choice;
    std::int32_t Size;
    std::int32_t MinDepth;
    std::int32_t MaxRuns; // a line of N cells has at most (N + 1) div 2 runs
};

const TChoiceCase ChoiceCases[] = {{0, 8, 4, 4}, {1, 10, 4, 5}, {2, 15, 5, 8}};
const std::uint32_t Seeds[] = {0, 1, 12345, 45'296'789, 86'399'999};

} // namespace

// Every line's clue list must be its runs, and the depths must follow the busiest line.
TEST(Puzzle, CluesAreTheRunsOfThePictureForEverySizeAndSeed) {
    for (const TChoiceCase& tc : ChoiceCases) {
        for (std::uint32_t seed : Seeds) {
            SCOPED_TRACE(testing::Message() << "choice " << tc.Choice << " seed " << seed);
            TBoard board;
            TCellGrid bookmark;
            for (auto& col : bookmark) {
                col.fill(csFilled); // must be cleared
            }
            TRandom random;
            const TClueDepths depths = NewPuzzle(tc.Choice, board, bookmark, random, seed);
            const int n = tc.Size;
            ASSERT_EQ(board.Size, n);

            int maxColRuns = 0;
            int maxRowRuns = 0;
            for (int i = 0; i < n; ++i) {
                std::vector<bool> col;
                std::vector<bool> row;
                for (int j = 0; j < n; ++j) {
                    col.push_back(board.Solution[i][j] == 1);
                    row.push_back(board.Solution[j][i] == 1);
                }
                EXPECT_EQ(ColClueList(board, i), RunsOf(col)) << "column " << i;
                EXPECT_EQ(RowClueList(board, i), RunsOf(row)) << "row " << i;
                maxColRuns = std::max<int>(maxColRuns, RunsOf(col).size());
                maxRowRuns = std::max<int>(maxRowRuns, RunsOf(row).size());
            }
            EXPECT_EQ(depths.ColClueDepth, std::max(tc.MinDepth, maxColRuns));
            EXPECT_EQ(depths.RowClueDepth, std::max(tc.MinDepth, maxRowRuns));
            EXPECT_LE(depths.ColClueDepth, tc.MaxRuns);
            EXPECT_LE(depths.RowClueDepth, tc.MaxRuns);

            // The sentinel lines and everything past the clue lists are zero.
            for (int j = 0; j <= n; ++j) {
                EXPECT_EQ(board.Solution[n][j], 0);
                EXPECT_EQ(board.Solution[j][n], 0);
                EXPECT_EQ(board.Cells[n][j], csUndecided);
                EXPECT_EQ(board.Cells[j][n], csUndecided);
            }
            for (int k = 0; k < GridDim; ++k) {
                EXPECT_EQ(board.ColClues[n][k], 0);
                EXPECT_EQ(board.RowClues[k][n], 0);
            }
            for (int c = 0; c < n; ++c) {
                for (int r = 0; r < n; ++r) {
                    ASSERT_TRUE(board.Solution[c][r] == 0 || board.Solution[c][r] == 1);
                    ASSERT_EQ(board.Cells[c][r], csUndecided);
                }
            }
            for (const auto& col : bookmark) {
                for (TCellState s : col) {
                    ASSERT_EQ(s, csUndecided);
                }
            }
        }
    }
}

// The same seed must give the same puzzle: window tests rely on it.
TEST(Puzzle, ASeedAlwaysGivesTheSamePicture) {
    TBoard a;
    TBoard b;
    TCellGrid bookmark{};
    TRandom random;
    NewPuzzle(2, a, bookmark, random, 777);
    random.Random(100); // whatever happened in between does not matter
    NewPuzzle(2, b, bookmark, random, 777);
    EXPECT_EQ(a.Solution, b.Solution);
    EXPECT_EQ(a.RowClues, b.RowClues);
}

// The 15 x 15 pictures are denser (3/5) than the smaller ones (1/2).
TEST(Puzzle, TheLargestSizeIsPaintedMoreDensely) {
    TRandom random;
    TCellGrid bookmark{};
    for (const TChoiceCase& tc : ChoiceCases) {
        long painted = 0;
        long cells = 0;
        for (std::uint32_t seed = 0; seed < 400; ++seed) {
            TBoard board;
            NewPuzzle(tc.Choice, board, bookmark, random, seed * 7919u);
            for (int c = 0; c < tc.Size; ++c) {
                for (int r = 0; r < tc.Size; ++r) {
                    painted += board.Solution[c][r];
                    ++cells;
                }
            }
        }
        const double share = static_cast<double>(painted) / cells;
        EXPECT_NEAR(share, tc.Size > 10 ? 0.6 : 0.5, 0.02) << "size " << tc.Size;
    }
}

// A smaller puzzle after a larger one must not read what the larger one left.
TEST(Puzzle, SmallPuzzleAfterLargeOneIgnoresLeftoverCells) {
    TBoard board;
    TCellGrid bookmark{};
    TRandom random;
    NewPuzzle(2, board, bookmark, random, 4242);
    PaintPicture(board);
    const TBoard after15 = board;

    NewPuzzle(0, board, bookmark, random, 99);
    for (int c = 0; c < GridDim; ++c) {
        for (int r = 0; r < GridDim; ++r) {
            if (c > 8 || r > 8) {
                EXPECT_EQ(board.Solution[c][r], after15.Solution[c][r]) << c << "," << r;
            }
        }
    }
    TBoard fresh8;
    NewPuzzle(0, fresh8, bookmark, random, 99);
    EXPECT_EQ(board.ColClues, fresh8.ColClues);
    EXPECT_EQ(board.RowClues, fresh8.RowClues);
}

struct TClueCase {
    const char* Name;
    std::vector<std::string> Picture;
    int Line;      // the line whose list is checked
    bool IsColumn; // column or row
    std::vector<int> Expected;
};

// Hand-drawn lines: runs at the edges close, empty lines have no list.
TEST(Puzzle, HandDrawnLinesGiveTheirRuns) {
    std::vector<std::string> col10(10, "..........");
    for (int r : {0, 1, 2, 9}) {
        col10[r][4] = '#';
    }
    for (int r : {7, 8, 9}) {
        col10[r][6] = '#';
    }
    const std::vector<TClueCase> cases = {
        {"column painted at rows 0,1,2,9", col10, 4, true, {3, 1}},
        {"run reaching the bottom edge", col10, 6, true, {3}},
        {"empty line", col10, 0, true, {}},
        {"full row",
         {"########", "........", "........", "........", "........", "........", "........",
          "........"},
         0,
         false,
         {8}},
        {"row reaching the right edge",
         {"..##..##", "........", "........", "........", "........", "........", "........",
          "........"},
         0,
         false,
         {2, 2}},
    };
    for (const TClueCase& tc : cases) {
        const TBoard board = BoardFromPicture(tc.Picture);
        EXPECT_EQ(tc.IsColumn ? ColClueList(board, tc.Line) : RowClueList(board, tc.Line),
                  tc.Expected)
            << tc.Name;
    }
}

// A line with more runs than the minimum widens its clue grid; others keep the minimum.
TEST(Puzzle, BusiestLineRaisesOnlyItsOwnDepth) {
    std::vector<std::string> picture(10, "..........");
    picture[3] = "#.#.#.#.#.";
    TBoard board = BoardFromPicture(picture);
    TClueDepths depths = ComputeClues(board, MinDepthsOfChoice(1));
    EXPECT_EQ(depths.RowClueDepth, 5);
    EXPECT_EQ(depths.ColClueDepth, 4);

    for (int r = 0; r < 10; ++r) {
        picture[r] = r % 2 == 0 ? "#........." : "..........";
    }
    board = BoardFromPicture(picture);
    depths = ComputeClues(board, MinDepthsOfChoice(1));
    EXPECT_EQ(depths.RowClueDepth, 4);
    EXPECT_EQ(depths.ColClueDepth, 5);
}

// Only the three menu items exist; anything else is a caller's fault, not a puzzle.
TEST(Puzzle, ChoiceOutsideTheMenuIsRejected) {
    TBoard board;
    TCellGrid bookmark{};
    TRandom random;
    EXPECT_THROW(NewPuzzle(3, board, bookmark, random, 0), std::out_of_range);
    EXPECT_THROW(NewPuzzle(-1, board, bookmark, random, 0), std::out_of_range);
    EXPECT_EQ(SizeOfChoice(2), 15);
    EXPECT_EQ(CategoryOfChoice(0), 1);
}
