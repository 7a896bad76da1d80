// Moves, field actions and hints are the whole game without a window.
#include "core/Moves.h"
#include "BoardFixtures.h"
#include "core/Puzzle.h"

#include <gtest/gtest.h>

namespace {

TBoard SmallPuzzle() {
    return BoardFromPicture({
        "##......",
        "........",
        "..#.....",
        "........",
        "........",
        "........",
        "........",
        ".......#",
    });
}

} // namespace

struct TMoveCase {
    TCellState Before;
    TMarkButton Button;
    TCellState After;
};

// Each button sets its own mark, takes it away again, and overrides the other's.
TEST(Moves, ButtonsSetAndTakeAwayTheirMarks) {
    const TMoveCase cases[] = {
        {csUndecided, mbPaint, csFilled}, {csFilled, mbPaint, csUndecided},
        {csEmpty, mbPaint, csFilled},     {csUndecided, mbMark, csEmpty},
        {csEmpty, mbMark, csUndecided},   {csFilled, mbMark, csEmpty},
    };
    for (const TMoveCase& tc : cases) {
        TBoard board = SmallPuzzle();
        board.Cells[3][4] = tc.Before;
        // The window knows whether the cell already showed this button's mark.
        const bool wasSet = (tc.Button == mbPaint && tc.Before == csFilled) ||
                            (tc.Button == mbMark && tc.Before == csEmpty);
        std::uint8_t solved = 0;
        EXPECT_FALSE(ApplyMove(board, 3, 4, tc.Button, wasSet, solved));
        EXPECT_EQ(board.Cells[3][4], tc.After) << tc.Before << " button " << tc.Button;
    }
}

// The move that completes the picture must report the win at once.
TEST(Moves, FinalMoveSolvesTheField) {
    TBoard board = SmallPuzzle();
    std::uint8_t solved = 0;
    EXPECT_FALSE(ApplyMove(board, 0, 0, mbPaint, false, solved));
    EXPECT_FALSE(ApplyMove(board, 1, 0, mbPaint, false, solved));
    EXPECT_FALSE(ApplyMove(board, 2, 2, mbPaint, false, solved));
    EXPECT_FALSE(ApplyMove(board, 5, 5, mbMark, false, solved));
    EXPECT_TRUE(ApplyMove(board, 7, 7, mbPaint, false, solved));
    EXPECT_EQ(solved, 0);
}

// Clear keeps the bookmark; returning brings back the saved field; before any bookmark it clears.
TEST(Moves, BookmarkSurvivesClearAndStartsEmpty) {
    TBoard board = SmallPuzzle();
    TCellGrid bookmark{};
    board.Cells[0][0] = csFilled;
    board.Cells[4][4] = csEmpty;

    ReturnToBookmark(board, bookmark);
    EXPECT_EQ(board.Cells, TCellGrid{}) << "an unset bookmark is an untouched field";

    board.Cells[0][0] = csFilled;
    board.Cells[4][4] = csEmpty;
    const TCellGrid saved = board.Cells;
    SetBookmark(board, bookmark);
    ClearField(board);
    EXPECT_EQ(board.Cells, TCellGrid{});
    board.Cells[6][6] = csFilled;
    ReturnToBookmark(board, bookmark);
    EXPECT_EQ(board.Cells, saved);
}

// Field actions touch only the N x N field: the sentinel line stays unpainted.
TEST(Moves, FieldActionsStayInsideTheField) {
    TBoard board = SmallPuzzle();
    TCellGrid bookmark{};
    for (auto& col : bookmark) {
        col.fill(csFilled);
    }
    ReturnToBookmark(board, bookmark);
    for (int i = 0; i <= board.Size; ++i) {
        EXPECT_EQ(board.Cells[board.Size][i], csUndecided);
        EXPECT_EQ(board.Cells[i][board.Size], csUndecided);
    }
}

// A hint reveals the truth of a cell that is undecided or wrong, never a right one, for 9 s.
TEST(Moves, HintRevealsOnlyUndecidedOrWrongCells) {
    TRandom random(2024);
    for (int round = 0; round < 200; ++round) {
        TBoard board;
        TCellGrid bookmark{};
        NewPuzzle(round % 3, board, bookmark, random, 1000u + round);
        const int n = board.Size;
        // Mark most cells right and a few wrong; leave one undecided.
        for (int c = 0; c < n; ++c) {
            for (int r = 0; r < n; ++r) {
                const bool painted = board.Solution[c][r] == 1;
                board.Cells[c][r] = painted ? csFilled : csEmpty;
            }
        }
        board.Cells[1][2] = board.Solution[1][2] == 1 ? csEmpty : csFilled; // wrong
        board.Cells[n - 1][0] = csUndecided;
        const TCellGrid before = board.Cells;

        std::uint32_t startTick = 5000; // the cost wraps below zero
        std::uint8_t solved = 0;
        const THintResult hint = GiveHint(board, random, startTick, solved);
        ASSERT_TRUE(hint.Given);
        const bool atWrong = hint.Column == 1 && hint.Row == 2;
        const bool atUndecided = hint.Column == n - 1 && hint.Row == 0;
        ASSERT_TRUE(atWrong || atUndecided) << hint.Column << "," << hint.Row;
        EXPECT_EQ(board.Cells[hint.Column][hint.Row],
                  board.Solution[hint.Column][hint.Row] == 1 ? csFilled : csEmpty);
        EXPECT_EQ(startTick, 5000u - 9000u);
        for (int c = 0; c < n; ++c) {
            for (int r = 0; r < n; ++r) {
                if (c != hint.Column || r != hint.Row) {
                    ASSERT_EQ(board.Cells[c][r], before[c][r]);
                }
            }
        }
    }
}

// On an untouched field the hint may pick any cell and shows unpainted ones as empty.
TEST(Moves, HintOnUntouchedFieldRevealsEmptyCellsToo) {
    TRandom random(7);
    bool sawEmpty = false;
    bool sawFilled = false;
    for (int round = 0; round < 50; ++round) {
        TBoard board;
        TCellGrid bookmark{};
        NewPuzzle(0, board, bookmark, random, 500u + round);
        std::uint32_t startTick = 100'000;
        std::uint8_t solved = 0;
        const THintResult hint = GiveHint(board, random, startTick, solved);
        ASSERT_TRUE(hint.Given);
        const TCellState shown = board.Cells[hint.Column][hint.Row];
        (shown == csEmpty ? sawEmpty : sawFilled) = true;
        EXPECT_EQ(shown, board.Solution[hint.Column][hint.Row] == 1 ? csFilled : csEmpty);
    }
    EXPECT_TRUE(sawEmpty);
    EXPECT_TRUE(sawFilled);
}

// A game can be finished by hints alone, and the last hint reports the win.
TEST(Moves, HintsAloneFinishTheGame) {
    TRandom random(31337);
    TBoard board;
    TCellGrid bookmark{};
    NewPuzzle(1, board, bookmark, random, 8080);
    std::uint32_t startTick = 0;
    std::uint8_t solved = 0;
    int hints = 0;
    THintResult hint;
    do {
        hint = GiveHint(board, random, startTick, solved);
        ASSERT_TRUE(hint.Given);
        ++hints;
    } while (!hint.Solved && hints < 200);
    EXPECT_TRUE(hint.Solved);
    EXPECT_EQ(startTick, static_cast<std::uint32_t>(0u - 9000u * hints));
}

// With nothing left to reveal a hint must neither loop for ever nor cost time.
TEST(Moves, HintOnAFieldWithEveryCellRightChangesNothing) {
    TBoard board = SmallPuzzle();
    for (int c = 0; c < board.Size; ++c) {
        for (int r = 0; r < board.Size; ++r) {
            board.Cells[c][r] = board.Solution[c][r] == 1 ? csFilled : csEmpty;
        }
    }
    const TCellGrid before = board.Cells;
    TRandom random(1);
    std::uint32_t startTick = 12'345;
    std::uint8_t solved = 0;
    const THintResult hint = GiveHint(board, random, startTick, solved);
    EXPECT_FALSE(hint.Given);
    EXPECT_EQ(board.Cells, before);
    EXPECT_EQ(startTick, 12'345u);
    EXPECT_EQ(random.Seed, 1u) << "no draws were made";
}
