// Window tests of the game clock and the progress bar in the status line.
#include "GameFixture.h"

#include "toolkit/Canvas.h"

using namespace tk;

namespace {

// Row of the bar inside the status bar (its rectangle runs from 3 to the height less 2).
constexpr int BarRow = 10;

// Pixels of the status bar as it is on screen.
TBitmap StatusPicture() {
    return drv::Grab(*Form2->StatusBar1);
}

// A colour as a grabbed pixel shows it.
std::uint32_t Pixel(TColor color) {
    return 0xFF000000u | color.Rgb();
}

// Pixels of the bar's row, right of panel 0, that show the bar's colour now and did not on
// the freshly shown bar (whose bevels may share that colour).
int BarPixels(const TBitmap& picture, const TBitmap& fresh) {
    const std::uint32_t shadow = Pixel(clBtnShadow);
    int count = 0;
    for (int x = Form2->StatusBar1->PanelWidth(0); x < picture.Width(); ++x)
        if (picture.Pixel(x, BarRow) == shadow && fresh.Pixel(x, BarRow) != shadow)
            ++count;
    return count;
}

} // namespace

using GameClock = TGameTest;

// The clock counts whole seconds from the start, beside the champion's time.
TEST_F(GameClock, ThePanelsShowTheSecondsAndTheChampionsTime) {
    StartProgram();
    StartGame(1, 10);
    EXPECT_EQ(Form2->StatusBar1->PanelText(0), "0");
    EXPECT_EQ(Form2->StatusBar1->PanelText(2), "999");
    Clock->Advance(1000);
    EXPECT_EQ(Form2->StatusBar1->PanelText(0), "1");
    Clock->Advance(2500);
    EXPECT_EQ(Form2->StatusBar1->PanelText(0), "3");
    EXPECT_EQ(Form2->ElapsedSeconds, 3);
}

// A hint costs 9 seconds: the clock jumps by 10 at the next tick.
TEST_F(GameClock, AHintMakesTheClockJumpByTenAtTheNextTick) {
    StartProgram();
    StartGame(1, 10);
    Clock->Advance(1000);
    ASSERT_EQ(Form2->StatusBar1->PanelText(0), "1");
    ClickSector(5);
    EXPECT_EQ(Form2->StatusBar1->PanelText(0), "1") << "the clock changes only at ticks";
    Clock->Advance(1000);
    EXPECT_EQ(Form2->StatusBar1->PanelText(0), "11");
}

// The tick count wraps after 49.7 days; a game across the wrap must still count up.
TEST_F(GameClock, TheClockCountsOnAcrossTheTickCountWrap) {
    Clock->SetTickCount(0xFFFFFFFFu - 1500u);
    StartProgram();
    StartGame(0, 10);
    for (const char* expected : {"1", "2", "3"}) {
        Clock->Advance(1000);
        EXPECT_EQ(Form2->StatusBar1->PanelText(0), expected);
    }
}

// The bar measures the clock against the record; it is wiped once the record is beaten and
// not drawn again.
TEST_F(GameClock, TheBarGrowsWithTheFractionOfTheRecordAndIsWipedBeyondIt) {
    StartProgram();
    Form1->Champions[2].Time = 100;
    StartGame(1, 10);
    const int panel = Form2->StatusBar1->PanelWidth(1);
    const int left = Form2->StatusBar1->PanelWidth(0) + 1;
    ASSERT_EQ(panel, Form2->ClientWidth() / 3);
    const TBitmap fresh = StatusPicture();
    const struct {
        int Seconds;
        int Width;
    } cases[] = {
        {1, panel / 100}, {25, panel / 4}, {50, panel / 2}, {99, panel * 99 / 100}, {100, panel}};
    int now = 0;
    for (const auto& c : cases) {
        Clock->Advance((c.Seconds - now) * 1000);
        now = c.Seconds;
        // The bar covers exactly [left, left + width) x [3, height - 2); beyond it the status
        // bar is as shown at the start.
        const TBitmap shown = StatusPicture();
        const TRect bar = Rect(left, 3, c.Width, shown.Height() - 5);
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = left; x < shown.Width(); ++x)
                ASSERT_EQ(shown.Pixel(x, y),
                          bar.Contains(x, y) ? Pixel(clBtnShadow) : fresh.Pixel(x, y))
                    << c.Seconds << " s, x " << x << ", y " << y;
    }
    ASSERT_EQ(Form2->ProgressActive, 1);

    Clock->Advance(1000);
    EXPECT_EQ(Form2->ProgressActive, 0);
    const TBitmap wiped = StatusPicture();
    for (int x = left; x < left + panel; ++x)
        ASSERT_EQ(wiped.Pixel(x, BarRow), Pixel(clBtnFace)) << x;
    Clock->Advance(5000);
    EXPECT_EQ(BarPixels(StatusPicture(), fresh), 0);
    EXPECT_EQ(Form2->StatusBar1->PanelText(0), "106");
}

// A record of 0 or less (a damaged file) must not divide by zero: the bar counts as
// exceeded at the first tick.
TEST_F(GameClock, ARecordOfZeroOrLessWipesTheBarAtTheFirstTick) {
    StartProgram();
    for (int record : {0, -5}) {
        SCOPED_TRACE(record);
        Form1->Champions[1].Time = record;
        StartGame(0, 10);
        const TBitmap fresh = StatusPicture();
        EXPECT_EQ(Form2->ProgressActive, 1);
        Clock->Advance(1000);
        EXPECT_EQ(Form2->ProgressActive, 0);
        Clock->Advance(1000);
        EXPECT_EQ(BarPixels(StatusPicture(), fresh), 0);
        ClickSector(1);
    }
}

// The clock goes on while a dialog of the game is open; only the win stops it.
TEST_F(GameClock, TheClockKeepsCountingWhileTheAboutBoxIsOpen) {
    StartProgram();
    StartGame(1, 10);
    Answers->Add([this] {
        Clock->Advance(3000);
        EXPECT_EQ(Form2->StatusBar1->PanelText(0), "3");
        drv::CloseModal();
    });
    ClickSector(7);
    EXPECT_EQ(Answers->Pending(), 0u);
    EXPECT_EQ(Form2->ElapsedSeconds, 3);
}
