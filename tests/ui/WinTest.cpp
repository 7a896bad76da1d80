// Window tests of the win sequence: the closing animation, the new champion and the dialogs.
#include "WinHelpers.h"

#include "records/ChampionsFile.h"
#include "records/Cp1251.h"
#include "toolkit/Timer.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace tk;

namespace {

using TCells = std::vector<std::pair<int, int>>;

// The expected animation: rings from the outside in, each walked clockwise from its top-left
// corner along its top, right, bottom and left edges.
TCells RingOrder(int n) {
    TCells order;
    for (int ring = 0; ring < n / 2; ++ring) {
        const int first = ring;
        const int last = n - 1 - ring;
        for (int col = first; col < last; ++col)
            order.emplace_back(col, first);
        for (int row = first; row < last; ++row)
            order.emplace_back(last, row);
        for (int col = last; col > first; --col)
            order.emplace_back(col, last);
        for (int row = last; row > first; --row)
            order.emplace_back(first, row);
    }
    return order;
}

} // namespace

class TWinTest : public TGameTest {
protected:
    // Marks every cell the picture leaves blank as empty, so that no cell shows the up
    // picture before the animation turns it.
    void MarkBlankCells() {
        const TBoard& board = Form1->Board;
        for (int col = 0; col < board.Size; ++col)
            for (int row = 0; row < board.Size; ++row)
                if (board.Solution[col][row] == 0)
                    ClickCell(mbRight, col, row);
    }

    // Records, every 30 ms of the clock, which cells have newly turned to the up picture.
    void RecordAnimation(TCells& order, std::function<void()> atEachStep = {}) {
        Recorder = std::make_unique<TTimer>();
        Recorder->SetInterval(30);
        Recorder->OnTimer = [this, &order, atEachStep] {
            const TBoard& board = Form1->Board;
            const TBitmap* up = &Form1->CellImage(ciUp);
            for (int col = 0; col < board.Size; ++col)
                for (int row = 0; row < board.Size; ++row)
                    if (Form2->StringGrid1->Objects(col, row) == up &&
                        std::find(order.begin(), order.end(), std::pair(col, row)) == order.end())
                        order.emplace_back(col, row);
            if (atEachStep)
                atEachStep();
        };
    }

    void TearDown() override {
        Recorder.reset();
        TGameTest::TearDown();
    }

    std::unique_ptr<TTimer> Recorder;
};

using WinSequence = TWinTest;

// The animation turns every ring cell once, clockwise from the outside in, one cell per
// 30 ms step, and leaves the cells' states as the player left them.
TEST_F(WinSequence, TheAnimationWalksTheRingsClockwiseAndKeepsTheStates) {
    StartProgram();
    const struct {
        int Choice;
        int Steps;
    } cases[] = {{0, 64}, {1, 100}, {2, 224}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Steps);
        StartGame(c.Choice, 4711);
        const int n = Form1->Board.Size;
        MarkBlankCells();
        TWinDialogs seen;
        AnswerWinDialogs(*Answers, seen, std::string(), false, CategoryOfChoice(c.Choice));
        TCells order;
        RecordAnimation(order);
        const std::uint64_t before = Clock->Elapsed();
        PaintSolution();
        Recorder.reset();
        EXPECT_EQ(order, RingOrder(n));
        EXPECT_EQ(static_cast<int>(order.size()), c.Steps);
        EXPECT_GE(Clock->Elapsed() - before, 30u * c.Steps);
        EXPECT_TRUE(Form1->Visible());
        const TBoard& board = Form1->Board;
        for (int col = 0; col < n; ++col)
            for (int row = 0; row < n; ++row)
                ASSERT_EQ(board.Cells[col][row], board.Solution[col][row] ? csFilled : csEmpty);
        if (n == 15) {
            const char* centre = board.Solution[7][7] ? "checked.bmp" : "empty.bmp";
            Form2->Show(); // to look at the field as it was left
            EXPECT_TRUE(CellShows(*Form2->StringGrid1, 7, 7, centre));
            Form2->Hide();
        }
    }
}

// A better time asks for the name; what the player answers decides what the table keeps,
// and the hall of fame follows either way.
TEST_F(WinSequence, TheNameDialogEntersTheChampionAsTyped) {
    StartProgram();
    const struct {
        const char* Name;
        std::string Typed;
        bool Accept;
        std::string Stored; // Windows-1251 bytes
    } cases[] = {
        {"cancel keeps the table", "Вася", false, Utf8ToCp1251("Неизвестен")},
        {"a Cyrillic name", "Вася", true, "\xC2\xE0\xF1\xFF"},
        {"30 characters enter as 20", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬ", true,
         Utf8ToCp1251("АБВГДЕЁЖЗИЙКЛМНОПРСТ")},
        {"characters the code page lacks", "Zoë🙂", true, "Zo??"},
        {"an empty name", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form1->Champions = TChampions{};
        Form2->RecordsChanged = 0;
        StartGame(0, 2024);
        Clock->Advance(7500); // the clock shows 7; the half second is not counted
        TWinDialogs seen;
        AnswerWinDialogs(*Answers, seen, c.Typed, c.Accept, 1);
        PaintSolution();
        EXPECT_EQ(Answers->Pending(), 0u);
        EXPECT_EQ(seen.Caption, "Вы сделали это!");
        EXPECT_EQ(seen.Prompt, std::vector<std::string>{"Введите ваше имя для доски почета:"});
        EXPECT_EQ(seen.InitialText, "");
        EXPECT_EQ(seen.MaxLength, 255);
        EXPECT_EQ(Form1->Champions[1].Name, c.Stored);
        EXPECT_EQ(Form1->Champions[1].Time, c.Accept ? 7 : 999);
        EXPECT_EQ(Form2->RecordsChanged, c.Accept ? 1 : 0);
        EXPECT_EQ(seen.FameName, Cp1251ToUtf8(c.Stored));
        EXPECT_EQ(seen.FameTime, c.Accept ? "7" : "999");
        EXPECT_TRUE(Form1->Visible());
    }
}

// Equal times do not count: no dialog at all, the table stays.
TEST_F(WinSequence, AnEqualTimeShowsNoDialog) {
    StartProgram();
    Form1->Champions[2].Time = 4;
    StartGame(1, 77);
    Clock->Advance(4000);
    PaintSolution();
    EXPECT_EQ(Answers->Opened(), 0);
    EXPECT_EQ(Form1->Champions[2].Time, 4);
    EXPECT_EQ(Form2->RecordsChanged, 0);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form2->Visible());
}

// Closing the game window during the animation ends the program cleanly, keeping a new
// champion, and nothing of the game is touched afterwards.
TEST_F(WinSequence, ClosingTheWindowDuringTheAnimationEndsTheProgramAndSaves) {
    StartProgram();
    StartGame(0, 55);
    EnterChampion(Form1->Champions, 3, 100, "Ann", Form2->RecordsChanged);
    MarkBlankCells();
    TCells order;
    RecordAnimation(order, [&order] {
        if (order.size() == 10)
            drv::CloseWindow(*Form2);
    });
    PaintSolution();
    Recorder.reset();
    EXPECT_EQ(order.size(), 10u) << "the animation stops with the window";
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_EQ(Answers->Opened(), 0);
    const TChampionsImage expected = FormatChampions(Form1->Champions);
    EXPECT_EQ(ReadFile(WorkFile("tsl.cfg")), std::string(expected.begin(), expected.end()));
}

// A reset from the main menu's hall of fame shows the defaults at once and reaches the file.
TEST_F(WinSequence, AResetInTheHallOfFameShowsTheDefaultsAndIsWrittenAtExit) {
    {
        TChampions champions;
        champions[1] = TChampion{"Ann", 12};
        const TChampionsImage image = FormatChampions(champions);
        WriteFile(WorkFile("tsl.cfg"), std::string(image.begin(), image.end()));
    }
    StartProgram();
    ASSERT_EQ(Form1->Champions[1].Name, "Ann");
    std::string afterReset;
    Answers->Add([&afterReset] {
        auto* fame = dynamic_cast<TOKBottomDlg*>(drv::ModalForm());
        ASSERT_NE(fame, nullptr);
        EXPECT_EQ(fame->Label2->Caption(), "Ann");
        drv::Click(*fame->CancelBtn);
        afterReset = fame->Label2->Caption() + " " + fame->Label3->Caption();
        EXPECT_TRUE(fame->Visible());
        drv::Click(*fame->OKBtn);
    });
    drv::Click(*Form1->BitBtn2);
    EXPECT_EQ(afterReset, "Неизвестен 999");
    EXPECT_EQ(Form2->RecordsChanged, 1);
    EXPECT_TRUE(Form1->Close());
    const TChampionsImage defaults = FormatChampions(TChampions{});
    EXPECT_EQ(ReadFile(WorkFile("tsl.cfg")), std::string(defaults.begin(), defaults.end()));
}
