// Whole games played through the windows only, from the main menu to the champions file.
#include "WinHelpers.h"

using namespace tk;

namespace {

// One record of the champions file as the player's results should leave it.
std::string Record(const std::string& nameCp1251, std::int32_t time) {
    std::string record(28, '\0');
    record[0] = static_cast<char>(nameCp1251.size());
    record.replace(1, nameCp1251.size(), nameCp1251);
    const auto t = static_cast<std::uint32_t>(time);
    for (int i = 0; i < 4; ++i)
        record[24 + i] = static_cast<char>((t >> (8 * i)) & 0xFF);
    return record;
}

} // namespace

class TWholeGameTest : public TGameTest {
protected:
    // Chooses the size with its radio button and presses "Поехали", as the player does.
    void StartBySize(int choice, std::uint32_t seed) {
        Clock->SetTimeOfDay(seed);
        const TRect item = Form1->RadioGroup1->ItemRect(choice);
        drv::Click(*Form1->RadioGroup1, mbLeft, item.Left + 8, (item.Top + item.Bottom) / 2);
        drv::Click(*Form1->BitBtn1);
        Pump();
        ASSERT_TRUE(Form2->Visible());
        ASSERT_EQ(Form1->Board.Size, SizeOfChoice(choice));
    }

    // Plays a game by clicks: a few slips corrected, then the picture painted.
    void PlayToTheEnd(int seconds) {
        const TBoard& board = Form1->Board;
        Clock->Advance(static_cast<std::uint32_t>(seconds) * 1000);
        // A blank cell marked, a painted one marked by mistake and taken back.
        for (int col = 0; col < board.Size; ++col)
            if (board.Solution[col][0] == 0) {
                ClickCell(mbRight, col, 0);
                break;
            }
        for (int col = 0; col < board.Size; ++col)
            if (board.Solution[col][1] == 1) {
                ClickCell(mbRight, col, 1);
                ClickCell(mbRight, col, 1);
                break;
            }
        PaintSolution();
    }
};

using WholeGame = TWholeGameTest;

// The whole road of the game: three sizes won by painting, one by hints alone, the names
// typed in Cyrillic, and the file written at exit holds exactly those records.
TEST_F(WholeGame, GamesOfEverySizeEndInTheHallOfFameAndTheChampionsFile) {
    StartProgram();
    const struct {
        int Choice;
        std::uint32_t Seed;
        int Seconds;
        std::string Name;
        std::string NameCp1251;
    } games[] = {
        {0, 36000000, 30, "Вася", "\xC2\xE0\xF1\xFF"},
        {1, 43200000, 45, "Пётр", "\xCF\xB8\xF2\xF0"},
        {2, 50400000, 120, "Ёжик", "\xA8\xE6\xE8\xEA"},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.Seconds);
        StartBySize(game.Choice, game.Seed);
        TWinDialogs seen;
        const int category = CategoryOfChoice(game.Choice);
        AnswerWinDialogs(*Answers, seen, game.Name, true, category);
        PlayToTheEnd(game.Seconds);
        EXPECT_EQ(Answers->Pending(), 0u);
        EXPECT_EQ(seen.FameName, game.Name);
        EXPECT_EQ(seen.FameTime, std::to_string(game.Seconds));
        EXPECT_TRUE(Form1->Visible());
        EXPECT_FALSE(Form2->Visible());
        const int n = Form1->Board.Size;
        Form2->Show(); // the field as the animation left it: every ring cell raised
        for (int col = 0; col < n; ++col)
            for (int row = 0; row < n; ++row)
                if (n % 2 == 0 || col != n / 2 || row != n / 2) {
                    ASSERT_TRUE(CellShows(*Form2->StringGrid1, col, row, "up.bmp"));
                }
        Form2->Hide();
    }

    // A game finished with hints only: each costs 9 seconds, so the time is no record.
    const int opened = Answers->Opened();
    StartBySize(0, 61200000);
    int hints = 0;
    while (Form2->Visible() && hints <= 64) {
        ClickSector(5);
        ++hints;
        Clock->Advance(1000);
    }
    EXPECT_FALSE(Form2->Visible()) << "the hints solved the puzzle";
    EXPECT_LE(hints, 64);
    EXPECT_EQ(Answers->Opened(), opened);

    drv::CloseWindow(*Form1); // the main menu's close box
    Pump();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(ReadFile(WorkFile("tsl.cfg")), Record(games[0].NameCp1251, 30) +
                                                 Record(games[1].NameCp1251, 45) +
                                                 Record(games[2].NameCp1251, 120));
}
