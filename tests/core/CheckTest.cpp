// The check decides the end of every game: it must accept exactly the fields that match the clues.
#include "core/Check.h"
#include "BoardFixtures.h"
#include "core/Moves.h"

#include <gtest/gtest.h>

namespace {

// Painted at (0, 0) and (1, 1); painting (1, 0) and (0, 1) instead gives the
// same clues, so the field has two solutions.
const std::vector<std::string> Ambiguous = {
    "#.......", ".#......", "........", "........", "........", "........", "........", "........",
};

std::uint8_t Check(const TBoard& board, std::uint8_t before) {
    std::uint8_t solved = before;
    CheckField(board.Size, board.Cells, board.ColClues, board.RowClues, solved);
    return solved;
}

} // namespace

struct TCheckCase {
    const char* Name;
    void (*Mark)(TBoard&);
    bool Solved;
};

// Accepting the picture, other paintings with the same clues, and ignoring empty marks.
TEST(Check, FieldsAreJudgedByTheirCluesOnly) {
    const std::vector<TCheckCase> cases = {
        {"the picture itself", [](TBoard& b) { PaintPicture(b); }, true},
        {"the other painting with the same clues",
         [](TBoard& b) {
             b.Cells[1][0] = csFilled;
             b.Cells[0][1] = csFilled;
         },
         true},
        {"the picture with every other cell marked empty",
         [](TBoard& b) {
             PaintPicture(b);
             for (int c = 0; c < b.Size; ++c) {
                 for (int r = 0; r < b.Size; ++r) {
                     if (b.Cells[c][r] == csUndecided) {
                         b.Cells[c][r] = csEmpty;
                     }
                 }
             }
         },
         true},
        {"empty marks on the picture's cells are not paint",
         [](TBoard& b) {
             b.Cells[0][0] = csEmpty;
             b.Cells[1][1] = csEmpty;
         },
         false},
        {"an untouched field", [](TBoard&) {}, false},
        {"one cell missing",
         [](TBoard& b) {
             PaintPicture(b);
             b.Cells[1][1] = csUndecided;
         },
         false},
    };
    for (const TCheckCase& tc : cases) {
        TBoard board = BoardFromPicture(Ambiguous);
        tc.Mark(board);
        EXPECT_EQ(Check(board, 0), tc.Solved ? 1 : 0) << tc.Name;
    }
}

// Joining two runs or painting a line that should stay empty must fail.
TEST(Check, ExtraPaintFailsItsLine) {
    TBoard board = BoardFromPicture({
        "##.#....",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "#.......",
    });
    PaintPicture(board);
    ASSERT_EQ(Check(board, 0), 1);

    board.Cells[2][0] = csFilled; // row 0: 2, 1 becomes 4
    EXPECT_EQ(Check(board, 0), 0);
    board.Cells[2][0] = csUndecided;

    board.Cells[5][4] = csFilled; // row 4 has no runs at all
    EXPECT_EQ(Check(board, 0), 0);
}

// Callers read Solved after the call: a column failure leaves it alone, a row failure clears it.
TEST(Check, SolvedFlagIsWrittenOnlyAsTheCheckPromises) {
    // Column failure: column 0 of this field has a run the clues lack.
    TBoard board = BoardFromPicture(Ambiguous);
    board.Cells[0][5] = csFilled;
    EXPECT_EQ(Check(board, 7), 7) << "a failing column returns before writing";

    // Row failure with every column right: the paint moves within its columns.
    TBoard rows = BoardFromPicture({
        "#.......",
        "........",
        ".#......",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    rows.Cells[0][0] = csFilled;
    rows.Cells[1][0] = csFilled; // column 1 has one run of 1 either way
    EXPECT_EQ(Check(rows, 7), 0) << "a failing row writes 0";
}

// The check takes copies: it must leave the board exactly as it was.
TEST(Check, CheckChangesNothingOnTheBoard) {
    TBoard board = BoardFromPicture(Ambiguous);
    PaintPicture(board);
    const TBoard before = board;
    Check(board, 0);
    EXPECT_EQ(board.Cells, before.Cells);
    EXPECT_EQ(board.RowClues, before.RowClues);
    EXPECT_EQ(board.ColClues, before.ColClues);
}

// The game runs this after every move: it reports the win once and resets the flag.
TEST(Check, RunCheckReportsTheWinAndResetsTheFlag) {
    TBoard board = BoardFromPicture(Ambiguous);
    std::uint8_t solved = 5;
    EXPECT_FALSE(RunCheck(board, solved));
    EXPECT_EQ(solved, 0);
    PaintPicture(board);
    EXPECT_TRUE(RunCheck(board, solved));
    EXPECT_EQ(solved, 0);
}
