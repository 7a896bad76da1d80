// Window tests of the hall of fame dialog: layout, the champions it shows, reset and closing.
#include "WindowFixture.h"

#include "records/Champions.h"
#include "records/Cp1251.h"
#include "toolkit/Canvas.h"
#include "ui/Unit4.h"

#include <memory>
#include <string>
#include <vector>

using namespace tk;

namespace {

class THallOfFameDialogTest : public TWindowTest {
protected:
    // A fresh dialog bound to the test's table, as the game window makes one for each showing.
    std::unique_ptr<TOKBottomDlg> MakeDialog() {
        auto dialog = MakeForm<TOKBottomDlg>();
        dialog->Bind(Champions, RecordsChanged);
        return dialog;
    }

    static TChampions SomeChampions() {
        TChampions champions;
        champions[1] = {Utf8ToCp1251("Аня"), 5};
        champions[2] = {"Bob", 123};
        champions[3] = {Utf8ToCp1251("Пётр"), 998};
        return champions;
    }

    // The three lines as shown: name and time of each category.
    static std::vector<std::string> ShownLines(const TOKBottomDlg& dialog) {
        return {dialog.Label2->Caption(), dialog.Label3->Caption(), dialog.Label5->Caption(),
                dialog.Label6->Caption(), dialog.Label8->Caption(), dialog.Label9->Caption()};
    }

    static const std::vector<std::string>& DefaultLines() {
        static const std::vector<std::string> lines{"Неизвестен", "999",        "Неизвестен",
                                                    "999",        "Неизвестен", "999"};
        return lines;
    }

    TChampions Champions;
    std::uint8_t RecordsChanged = 0;
};

using HallOfFameDialog = THallOfFameDialogTest;

// The dialog must look as designed: a misplaced control overlaps or hides the champions.
TEST_F(HallOfFameDialog, DialogHasItsLayoutCaptionsAndButtons) {
    auto dialog = MakeDialog();
    dialog->Show();
    Pump();

    EXPECT_EQ(dialog->Caption(), "Доска почета");
    EXPECT_EQ(dialog->BorderStyle(), bsDialog);
    EXPECT_EQ(dialog->Position(), poScreenCenter);
    EXPECT_EQ(dialog->ClientWidth(), 313);
    EXPECT_EQ(dialog->ClientHeight(), 176);
    EXPECT_EQ(dialog->GroupBox1->Caption(), "Чемпионы по категориям");
    EXPECT_EQ(dialog->CancelBtn->Caption(), "Сброс результатов");
    // A Latin O and a Cyrillic Ka, as the button has always read.
    EXPECT_EQ(dialog->OKBtn->Caption(), "O\xD0\x9A");

    TOKBottomDlg& d = *dialog;
    const std::vector<TControlPlace> places{
        {"GroupBox1", d.GroupBox1, &d, Rect(8, 8, 297, 121)},
        {"Label1", d.Label1, d.GroupBox1, Rect(24, 24, 0, 0)},
        {"Label2", d.Label2, d.GroupBox1, Rect(128, 24, 81, 13)},
        {"Label3", d.Label3, d.GroupBox1, Rect(216, 24, 0, 0)},
        {"Label4", d.Label4, d.GroupBox1, Rect(24, 56, 0, 0)},
        {"Label5", d.Label5, d.GroupBox1, Rect(128, 56, 81, 13)},
        {"Label6", d.Label6, d.GroupBox1, Rect(216, 56, 0, 0)},
        {"Label7", d.Label7, d.GroupBox1, Rect(24, 88, 0, 0)},
        {"Label8", d.Label8, d.GroupBox1, Rect(128, 88, 81, 13)},
        {"Label9", d.Label9, d.GroupBox1, Rect(216, 88, 0, 0)},
        {"CancelBtn", d.CancelBtn, &d, Rect(63, 140, 114, 25)},
        {"OKBtn", d.OKBtn, &d, Rect(192, 140, 114, 25)},
    };
    ExpectPlaces(places);
    EXPECT_EQ(d.Label1->Caption(), "Новички:");
    EXPECT_EQ(d.Label4->Caption(), "Любители:");
    EXPECT_EQ(d.Label7->Caption(), "Профессионылы:");

    // OK is the default button and has the focus, reset comes after it in tab order.
    EXPECT_TRUE(d.OKBtn->Default());
    EXPECT_FALSE(d.CancelBtn->Default());
    EXPECT_EQ(drv::FocusedControl(), d.OKBtn);
    drv::Key(drv::vkTab);
    EXPECT_EQ(drv::FocusedControl(), d.CancelBtn);
}

// What the player reads must be the bound table: Windows-1251 names decoded, times in
// decimal, time labels as wide as their text.
TEST_F(HallOfFameDialog, ShowsTheBoundTableWithCyrillicNames) {
    {
        auto dialog = MakeDialog();
        EXPECT_EQ(ShownLines(*dialog), DefaultLines());
    }
    Champions = SomeChampions();
    auto dialog = MakeDialog();
    dialog->Show();
    Pump();
    EXPECT_EQ(ShownLines(*dialog),
              (std::vector<std::string>{"Аня", "5", "Bob", "123", "Пётр", "998"}));
    const TFont font = dialog->Label3->Font();
    EXPECT_EQ(dialog->Label3->Width(), TextExtent(font, "5").X);
    EXPECT_EQ(dialog->Label6->Width(), TextExtent(font, "123").X);
    EXPECT_EQ(RecordsChanged, 0) << "showing the table changes nothing";
}

// A long name must not run into the time beside it: the name label clips at 81 pixels.
TEST_F(HallOfFameDialog, LongNameIsClippedAtTheNameColumn) {
    std::string longName; // twenty wide letters "Ш"
    for (int i = 0; i < 20; ++i)
        longName += "Ш";
    Champions[2] = {Utf8ToCp1251(longName), 42};
    auto dialog = MakeDialog();
    dialog->Show();
    Pump();

    TLabel& name = *dialog->Label5;
    ASSERT_EQ(name.Caption(), longName);
    EXPECT_EQ(name.Width(), 81);
    ASSERT_GT(TextExtent(name.Font(), longName).X, 81 + 20)
        << "the fixture's name must be longer than the column";

    // Between the name column's end (x 209) and the time (x 216) only background shows,
    // on every row of the clipped line, exactly as on the empty row below it.
    const TBitmap box = drv::Grab(*dialog->GroupBox1);
    for (int x = 128 + 81; x < 216; ++x) {
        const std::uint32_t background = box.Pixel(x, 72);
        for (int y = 56; y < 56 + 13; ++y)
            ASSERT_EQ(box.Pixel(x, y), background) << "text at " << x << "," << y;
    }
}

// Reset must empty the table at once, show it, mark it for saving, and leave the
// dialog open so the player sees the result.
TEST_F(HallOfFameDialog, ResetShowsDefaultsAtOnceAndKeepsTheDialogOpen) {
    Champions = SomeChampions();
    auto dialog = MakeDialog();
    bool checked = false;
    Answers->Add([&] {
        ASSERT_EQ(drv::ModalForm(), dialog.get());
        drv::Click(*dialog->CancelBtn);
        Pump();
        EXPECT_EQ(ShownLines(*dialog), DefaultLines());
        EXPECT_TRUE(dialog->Visible());
        EXPECT_EQ(drv::ModalForm(), dialog.get());
        EXPECT_EQ(Champions, TChampions{});
        EXPECT_EQ(RecordsChanged, 1);
        checked = true;
        drv::Click(*dialog->OKBtn);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(Champions, TChampions{});
    EXPECT_EQ(RecordsChanged, 1);

    // The next showing of the reset table shows the defaults too.
    EXPECT_EQ(ShownLines(*MakeDialog()), DefaultLines());
}

// Enter, the OK button and the close box all close the dialog and never reset the table.
TEST_F(HallOfFameDialog, EnterOkAndCloseBoxCloseWithoutReset) {
    struct TCase {
        const char* Name;
        std::function<void(TOKBottomDlg&)> Close;
        TModalResult Result;
    };
    const std::vector<TCase> cases{
        {"Enter on the focused OK",
         [](TOKBottomDlg& d) {
             ASSERT_EQ(drv::FocusedControl(), d.OKBtn);
             drv::Key(drv::vkReturn);
         },
         mrOk},
        {"keypad Enter on the dialog", [](TOKBottomDlg& d) { drv::Key(d, drv::vkKeypadEnter); },
         mrOk},
        {"OK clicked", [](TOKBottomDlg& d) { drv::Click(*d.OKBtn); }, mrOk},
        {"close box", [](TOKBottomDlg&) { drv::CloseModal(); }, mrCancel},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Champions = SomeChampions();
        RecordsChanged = 0;
        auto dialog = MakeDialog();
        Answers->Add([&] { c.Close(*dialog); });
        EXPECT_EQ(dialog->ShowModal(), c.Result);
        EXPECT_FALSE(dialog->Visible());
        EXPECT_EQ(Champions, SomeChampions());
        EXPECT_EQ(RecordsChanged, 0);
    }
}

} // namespace
